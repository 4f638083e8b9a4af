#include "texgrind/meshwords.h"

#include "level/level.h"
#include "level/mesh_list.h"

bool LocateMeshTextureWords(const Ttrlevel& level, const Tmesh_list& meshes, std::vector<uint32_t>& positions,
                            std::string* why) {
  positions.clear();
  const std::size_t end = std::min<std::size_t>(level.NumMeshData, level.MeshData.size());
  const bool modern = level.VersionCode >= TR4;
  auto fail = [why](int32_t m, const char* what) {
    if (why != nullptr) *why = "mesh " + std::to_string(m) + ": " + what;
    return false;
  };
  if (meshes.Count < 0 || static_cast<std::size_t>(meshes.Count) > meshes.Meshes.size())
    return fail(-1, "the mesh list is shorter than its count");
  for (int32_t m = 0; m < meshes.Count; ++m) {
    const tmesh_entry& mesh = meshes.Meshes[static_cast<std::size_t>(m)];
    if (mesh.Offset < 0 || mesh.Offset % 2 != 0) return fail(m, "bad offset");
    std::size_t w = static_cast<std::size_t>(mesh.Offset) / 2 + 5;  // centre, radius
    auto word = [&](std::size_t at, uint16_t& out) {
      if (at >= end) return false;
      out = level.MeshData[at];
      return true;
    };
    uint16_t count = 0;
    if (!word(w, count)) return fail(m, "ends early");
    w += 1 + 3 * std::size_t{static_cast<uint16_t>(std::max<int16_t>(static_cast<int16_t>(count), 0))};
    if (!word(w, count)) return fail(m, "ends early");
    const auto normals = static_cast<int16_t>(count);
    w += 1 + (normals >= 0 ? 3 * static_cast<std::size_t>(normals) : static_cast<std::size_t>(-normals));
    if (!word(w, count)) return fail(m, "ends early");
    if (static_cast<int16_t>(count) != mesh.NumTexturedRectangles) return fail(m, "more quads than it can hold");
    w += 1;
    for (int16_t i = 0; i < mesh.NumTexturedRectangles; ++i, w += modern ? 6 : 5) {
      if (w + 4 >= end) return fail(m, "ends early");
      positions.push_back(static_cast<uint32_t>(w + 4));
    }
    if (!word(w, count)) return fail(m, "ends early");
    if (static_cast<int16_t>(count) != mesh.NumTexturedTriangles) return fail(m, "more triangles than it can hold");
    w += 1;
    for (int16_t i = 0; i < mesh.NumTexturedTriangles; ++i, w += modern ? 5 : 4) {
      if (w + 3 >= end) return fail(m, "ends early");
      positions.push_back(static_cast<uint32_t>(w + 3));
    }
  }
  // The words found are the ones the list holds.
  std::size_t k = 0;
  for (int32_t m = 0; m < meshes.Count; ++m) {
    const tmesh_entry& mesh = meshes.Meshes[static_cast<std::size_t>(m)];
    for (int16_t i = 0; i < mesh.NumTexturedRectangles; ++i, ++k)
      if (level.MeshData[positions[k]] != mesh.TexturedRectangles[static_cast<std::size_t>(i)].Texture)
        return fail(m, "face words do not match");
    for (int16_t i = 0; i < mesh.NumTexturedTriangles; ++i, ++k)
      if (level.MeshData[positions[k]] != mesh.TexturedTriangles[static_cast<std::size_t>(i)].Texture)
        return fail(m, "face words do not match");
  }
  return true;
}
