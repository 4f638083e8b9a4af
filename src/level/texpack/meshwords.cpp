/*
 * Finds, in a level's raw mesh words, the word index of each textured face's texture word, and
 * later rewrites those words in place. LocateMeshTextureWords checks the mesh pointers, then steps
 * through the words one mesh at a time. It records each texture word's position and, per mesh, its
 * byte offset and face counts. RewriteMeshTextureWords must be given the result of that walk over
 * the same level. It passes each located word through the callback and then copies the new words
 * into the parsed mesh list, matching meshes by byte offset.
 */
#include "level/texpack/meshwords.h"

#include <algorithm>
#include <map>

#include "level/level.h"
#include "level/mesh_list.h"

namespace {

// A list count of the mesh words: records of `size` words each. Negative
// counts hold no records, as the mesh list reads them.
std::size_t Records(uint16_t word, std::size_t size) {
  // A count word is read as signed: 0xFFFF is -1 and gives no records, while 3 with size 3 gives 9
  // words.
  const auto n = static_cast<int16_t>(word);
  return n > 0 ? static_cast<std::size_t>(n) * size : 0;
}

}  // namespace

bool LocateMeshTextureWords(const Ttrlevel& level, TMeshTextureWords& words, std::string* why) {
  words.Positions.clear();
  words.Meshes.clear();
  // The walk stops at the smaller of the stated count and the words actually held, so neither can
  // be overrun.
  const std::size_t end = std::min<std::size_t>(level.NumMeshData, level.MeshData.size());
  const std::vector<uint16_t>& data = level.MeshData;
  // Faces from TR4 on carry one more word each (quad 6, triangle 5 instead of 5, 4), which shifts
  // every record stride below.
  const bool modern = level.VersionCode >= TR4;
  auto fail = [why](const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
  };

  const std::size_t pointers = std::min<std::size_t>(level.NumMeshPointers, level.MeshPointers.size());
  for (std::size_t i = 0; i < pointers; ++i) {
    const int32_t p = level.MeshPointers[i];
    // Mesh pointers are byte offsets and the words are 2 bytes each, so the limit is end * 2.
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
    // A negative count means lights: -8 skips 8 words, whereas 8 normals skip 24.
    w += 1 + (normals >= 0 ? 3 * static_cast<std::size_t>(normals) : static_cast<std::size_t>(-normals));
    if (w >= end) return past("normals");
    TMeshFaceWords mesh;
    // Stored in bytes so RewriteMeshTextureWords can match it against the mesh list's entry
    // offsets.
    mesh.Offset = static_cast<uint32_t>(start * 2);
    mesh.First = static_cast<uint32_t>(words.Positions.size());
    const std::size_t quad = modern ? 6 : 5, triangle = modern ? 5 : 4;
    const std::size_t quads = Records(data[w], 1);
    // The check uses > rather than >= because a run of quads may end exactly at end; the triangle
    // count check just below then catches it.
    if (++w + quads * quad > end) return past("textured quads");
    // The texture word follows the quad's four vertex indices, hence w + 4; a triangle has three,
    // hence w + 3.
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
      if (w > end) return past("coloured triangles");
    }
    mesh.Quads = static_cast<uint32_t>(quads);
    mesh.Triangles = static_cast<uint32_t>(triangles);
    words.Meshes.push_back(mesh);
    // Rounds the mesh up to a 4-byte boundary measured from its own start, so a mesh of 13 words
    // is padded to 14.
    if ((w - start) % 2 != 0) w = std::min(w + 1, end);
  }
  return true;
}

void RewriteMeshTextureWords(Ttrlevel& level, const TMeshTextureWords& words, Tmesh_list* meshes,
                             const std::function<uint16_t(uint16_t)>& rewrite) {
  // Relies on every position lying inside MeshData, as it does when the positions come from
  // locating this level.
  for (const uint32_t at : words.Positions) level.MeshData[at] = rewrite(level.MeshData[at]);
  if (meshes == nullptr) return;
  // The parsed list holds the same words, as far as its capacities go.
  std::map<int32_t, const TMeshFaceWords*> by_offset;
  for (const TMeshFaceWords& mesh : words.Meshes) by_offset[static_cast<int32_t>(mesh.Offset)] = &mesh;
  // Bounded by both the count and the vector's size.
  const int32_t count = std::min<int32_t>(meshes->Count, static_cast<int32_t>(meshes->Meshes.size()));
  for (int32_t i = 0; i < count; ++i) {
    tmesh_entry& entry = meshes->Meshes[static_cast<std::size_t>(i)];
    // Entries whose offset matches no located mesh are left as they are.
    const auto found = by_offset.find(entry.Offset);
    if (found == by_offset.end()) continue;
    const TMeshFaceWords& mesh = *found->second;
    // The entry's count is clamped to zero when negative and also limited by the located quads and
    // the entry's capacity, so each bound holds.
    const auto quads = std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(entry.NumTexturedRectangles, 0)),
                                             std::min<std::size_t>(mesh.Quads, entry.TexturedRectangles.size()));
    for (std::size_t k = 0; k < quads; ++k)
      entry.TexturedRectangles[k].Texture = level.MeshData[words.Positions[mesh.First + k]];
    const auto triangles = std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(entry.NumTexturedTriangles, 0)),
                                                 std::min<std::size_t>(mesh.Triangles, entry.TexturedTriangles.size()));
    for (std::size_t k = 0; k < triangles; ++k)
      entry.TexturedTriangles[k].Texture = level.MeshData[words.Positions[mesh.First + mesh.Quads + k]];
  }
}
