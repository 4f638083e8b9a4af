// Small hand-made levels and meshes for the mesh drawing tests.
#pragma once

#include <memory>

#include "graphics/txgl.h"
#include "level/level.h"
#include "level/mesh_list.h"

namespace draw_test {

inline std::unique_ptr<Ttrlevel> LoadedLevel(int32_t code) {
  auto level = std::make_unique<Ttrlevel>();
  level->LoadedMarker = kLevelLoadedMarker;
  level->VersionCode = code;
  return level;
}

inline tobject_texture Texture(uint16_t tile, std::array<uint8_t, 16> bytes) {
  tobject_texture t;
  t.Tile = tile;
  for (std::size_t i = 0; i < 4; ++i) {
    t.Corners[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
  }
  return t;
}

inline void AddTexture(Ttrlevel& level, const tobject_texture& t) {
  level.ObjectTextures.push_back(t);
  level.NumObjectTextures = static_cast<uint32_t>(level.ObjectTextures.size());
}

// A unit square mesh (game units 0..1024 in x and z at y 0) with one textured
// rectangle, object texture 0.
inline void AddSquareMesh(Tmesh_list& list, int16_t size = 1024) {
  list.Meshes.emplace_back();
  tmesh_entry& m = list.Meshes.back();
  m.NumVertices = 4;
  m.Vertices[0] = {0, 0, 0};
  m.Vertices[1] = {size, 0, 0};
  m.Vertices[2] = {size, 0, size};
  m.Vertices[3] = {0, 0, size};
  m.NumNormals = 4;
  m.NumTexturedRectangles = 1;
  m.TexturedRectangles[0].Vertices = {0, 1, 2, 3};
  m.TexturedRectangles[0].Texture = 0;
  list.Count = static_cast<int32_t>(list.Meshes.size());
}

inline void Prepare(TxGL& gl) {
  gl.LoadIdentity();
  gl.ColorFaceTexture = 5002;
}

}  // namespace draw_test
