// The parsed form of a level's object meshes: one tmesh_entry per mesh with
// fixed-capacity arrays. Ttrlevel::ParseMeshes fills it, Ttrlevel::StoreMeshes
// writes it back into the mesh words and mesh pointers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level.h"

inline constexpr std::size_t kMeshMaxVertices = 501;
inline constexpr std::size_t kMeshMaxTexturedRectangles = 501;
inline constexpr std::size_t kMeshMaxFaces = 301;  // the other face lists

using tmesh_vector = std::array<int16_t, 3>;  // x, y, z

// Four vertex indices (0-based), the texture or colour word, and from version
// code 6 one more word.
struct tmesh_rectangle {
  std::array<uint16_t, 4> Vertices{};
  uint16_t Texture = 0;
  uint16_t Extra = 0;
};

struct tmesh_triangle {
  std::array<uint16_t, 3> Vertices{};
  uint16_t Texture = 0;
  uint16_t Extra = 0;
};

struct tmesh_entry {
  int32_t Offset = 0;  // byte offset of the mesh in the level's mesh words
  tmesh_vector Centre{};
  int32_t Radius = 0;
  int16_t NumVertices = 0;
  std::array<tmesh_vector, kMeshMaxVertices> Vertices{};
  // 0 or more: that many normals; negative: minus the number of lights.
  int16_t NumNormals = 0;
  std::array<tmesh_vector, kMeshMaxVertices> Normals{};
  std::array<int16_t, kMeshMaxVertices> Lights{};
  int16_t NumTexturedRectangles = 0;
  std::array<tmesh_rectangle, kMeshMaxTexturedRectangles> TexturedRectangles{};
  int16_t NumTexturedTriangles = 0;
  std::array<tmesh_triangle, kMeshMaxFaces> TexturedTriangles{};
  int16_t NumColouredRectangles = 0;  // 0 from code 6
  std::array<tmesh_rectangle, kMeshMaxFaces> ColouredRectangles{};
  int16_t NumColouredTriangles = 0;  // 0 from code 6
  std::array<tmesh_triangle, kMeshMaxFaces> ColouredTriangles{};
  // min x, y, z, max x, y, z over the face vertices as (x/100, -y/100, -z/100)
  std::array<double, 6> Bounds{};
  std::array<double, 3> CentringOffset{};  // minus the centre of the bounds
  uint8_t SourceFlag = 0;
};

class Tmesh_list {
 public:
  int32_t Count = 0;
  std::vector<tmesh_entry> Meshes;  // in mesh-word order
  std::vector<int32_t> PointerMesh;  // per mesh pointer: the mesh it names
  uint8_t State = 0;
  // Skin substitution.
  uint32_t SkinFirstPointer = 0;
  uint32_t SkinExemptMoveable = 0;
  uint32_t SkinExemptMesh = 0;
};

// Index of the first mesh whose offset equals the value; 0 when none does.
int32_t FindMeshByOffset(const Tmesh_list& list, int32_t offset);
