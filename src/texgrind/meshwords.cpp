/*
 * Walks a level's raw 16-bit mesh words mesh by mesh, from the start, skipping headers, vertices,
 * normals and, before TR4, coloured faces. For each mesh it records the word index of every
 * textured face's texture word, its byte offset and its face counts. Any count that would run past
 * the data stops the walk with a message.
 */
#include "texgrind/meshwords.h"

#include <algorithm>

#include "level/level.h"

namespace {

// A list count of the mesh words: records of `size` words each. Negative
// counts hold no records, as the mesh list reads them.
std::size_t Records(uint16_t word, std::size_t size) {
  const auto n = static_cast<int16_t>(word);
  return n > 0 ? static_cast<std::size_t>(n) * size : 0;
}

}  // namespace

bool LocateMeshTextureWords(const Ttrlevel& level, TMeshTextureWords& words, std::string* why) {
  words.Positions.clear();
  words.Meshes.clear();
  // Reads are bounded by both the stated count and the vector's real size.
  const std::size_t end = std::min<std::size_t>(level.NumMeshData, level.MeshData.size());
  const std::vector<uint16_t>& data = level.MeshData;
  const bool modern = level.VersionCode >= TR4;
  auto fail = [why](const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
  };

  const std::size_t pointers = std::min<std::size_t>(level.NumMeshPointers, level.MeshPointers.size());
  for (std::size_t i = 0; i < pointers; ++i) {
    const int32_t p = level.MeshPointers[i];
    // Mesh pointers count bytes, so with 100 words a pointer must lie below 200.
    if (p < 0 || static_cast<std::size_t>(p) >= end * 2)
      return fail("mesh pointer " + std::to_string(i) + " (" + std::to_string(p) + ") lies outside the mesh words");
  }

  std::size_t w = 0;
  for (std::size_t m = 0; w < end; ++m) {
    const std::size_t start = w;
    auto past = [&](const char* what) {
      return fail("mesh " + std::to_string(m) + ": its " + what + " run past the mesh words");
    };
    // Centre (3 words) and radius (2), then the vertex count and vertices.
    w += 5;
    if (w >= end) return past("header words");
    w += 1 + Records(data[w], 3);
    if (w >= end) return past("vertices");
    // Normals when the count is 0 or more, else one light word per vertex.
    const auto normals = static_cast<int16_t>(data[w]);
    // A count of 4 takes 1 + 12 words, and a count of -4 takes 1 + 4.
    w += 1 + (normals >= 0 ? 3 * static_cast<std::size_t>(normals) : static_cast<std::size_t>(-normals));
    if (w >= end) return past("normals");
    TMeshFaceWords mesh;
    mesh.Offset = static_cast<uint32_t>(start * 2);
    mesh.First = static_cast<uint32_t>(words.Positions.size());
    // TR4 and later faces carry one more word per record.
    const std::size_t quad = modern ? 6 : 5, triangle = modern ? 5 : 4;
    const std::size_t quads = Records(data[w], 1);
    if (++w + quads * quad > end) return past("textured quads");
    // The texture word follows a quad's four vertex indices and a triangle's three.
    for (std::size_t i = 0; i < quads; ++i, w += quad) words.Positions.push_back(static_cast<uint32_t>(w + 4));
    if (w >= end) return past("textured triangles");
    const std::size_t triangles = Records(data[w], 1);
    if (++w + triangles * triangle > end) return past("textured triangles");
    for (std::size_t i = 0; i < triangles; ++i, w += triangle) words.Positions.push_back(static_cast<uint32_t>(w + 3));
    if (!modern) {
      // Coloured quads (5 words) and coloured triangles (4 words).
      if (w >= end) return past("coloured quads");
      w += 1 + Records(data[w], 5);
      if (w >= end) return past("coloured triangles");
      w += 1 + Records(data[w], 4);
      // The last mesh may end exactly at end.
      if (w > end) return past("coloured triangles");
    }
    mesh.Quads = static_cast<uint32_t>(quads);
    mesh.Triangles = static_cast<uint32_t>(triangles);
    words.Meshes.push_back(mesh);
    // An odd mesh length gets one padding word, so that each mesh spans a whole number of
    // four-byte units. For example, 37 words become 38.
    if ((w - start) % 2 != 0) w = std::min(w + 1, end);
  }
  return true;
}
