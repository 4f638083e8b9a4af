// One sector of an editor room, for one pass, into the 3D view's faces: the
// floor or ceiling face, the wall pieces rising from the room bottom or
// hanging from its top, and the diagonal walls of a split floor. Every face
// carries a pick tag that names its face record.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/pick_tag.h"
#include "scene/project.h"

class tr_scene;

// What the room view decided for one sector and pass.
struct tsector_view {
  int16_t Pass = 0;                         // 0 floor pass; else ceiling pass
  std::array<float, 4> Corners{};           // c1..c4, base included
  int32_t Base = 0;                         // Floor or Ceiling of the sector
  std::array<uint16_t, 4> SideTexture{};    // view texture per side; 0 no wall
  std::array<uint16_t, 2> FaceTexture{};    // quad or triangle A, triangle B; 0 not drawn
  std::array<TColor, 4> SideColour{};
  TColor FaceColour = 0;
  float RoomHeight = 0.0f;
};

// The face record that the three face bytes of a sector tag name: wall group
// 4 x Upper + FaceKind entry Entry for kinds 0..3, the floor (Upper 0) or
// ceiling (Upper 1) records for kind 4 (entry 0 the first, 1 the second).
// Null for any other combination.
const tface_texture* TaggedFace(const tcuarto_sector& sector, const TPickTag& tag);

// Emits the sector's faces for view.Pass into the scene's drawing layer. The
// caller fills the tag's kind, room, row and column; the face bytes are set
// here face by face. X, Y, Z: the sector's corner (X, Z) and the room bottom
// (floor pass) or top (ceiling pass), scene units.
void EmitSectorFaces(tr_scene& scene, const tcuarto_sector& sector, TPickTag& tag, float X, float Y, float Z,
                     const tsector_view& view, int split);
