/*
 * Keeps a room's sector grid in step with its size and does the shared room edits: copying a room,
 * resetting its sectors from one template while keeping the door halves, sloped corner heights
 * from click counts, and a room's extent and centring translation. CopyRoom and ResetRoom both
 * leave the grid at Width + 1 by Depth + 1.
 */
#include "scene/room_ops.h"

namespace {

// Gives the room a grid of Width + 1 columns of Depth + 1 sectors, keeping
// the sectors it has and adding blank ones.
void SizeGrid(tcuarto& room) {
  // Slot 0 on each axis exists but ResetRoom never touches it, since it walks 1..Width and
  // 1..Depth. For example, Width 4 gives columns 0..4.
  room.Sectors.resize(room.Width + 1u);
  for (auto& column : room.Sectors) column.resize(room.Depth + 1u);
}

// A sector as a reset leaves it, before the door halves and the border.
tcuarto_sector ResetSectorTemplate() {
  tcuarto_sector s{};
  for (auto& face : s.WallFaces) DefaultFaceUVs(face);
  DefaultFaceUVs(s.FloorFace);
  DefaultFaceUVs(s.FloorFace2);
  s.FloorWallBreaks.fill(1.0f);
  s.CeilingWallBreaks.fill(1.0f);
  return s;
}

}  // namespace

void CopyRoom(const tcuarto& source, tcuarto& destination) {
  if (&source == &destination) return;
  destination = source;  // the grid is copied, not shared
  SizeGrid(destination);
}

void ResetRoom(tcuarto& room) {
  SizeGrid(room);
  static const tcuarto_sector fresh = ResetSectorTemplate();
  // The low byte of Height, read as signed: Height 20 gives 20 and Height 200 gives -56.
  const auto wall = static_cast<int8_t>(static_cast<uint8_t>(room.Height & 0xFF));
  for (std::size_t c = 1; c <= room.Width; ++c) {
    for (std::size_t r = 1; r <= room.Depth; ++r) {
      tcuarto_sector& s = room.Sectors[c][r];
      // The door halves survive the reset; every other sector field comes from the template.
      const uint8_t floor_half = s.FloorDoorHalf;
      const uint8_t ceiling_half = s.CeilingDoorHalf;
      s = fresh;
      s.FloorDoorHalf = floor_half;
      s.CeilingDoorHalf = ceiling_half;
      if (c == 1 || c == room.Width || r == 1 || r == room.Depth) s.Floor = wall;
    }
  }
  // Only the counts are zeroed; the list entries stay in place.
  room.PortalCount = 0;
  room.OrnamentCount = 0;
  room.LightCount = 0;
}

void CornerHeights(int split, int base, int clicks, int s0, int s1, int s2, int s3, double& c1,
                   double& c2, double& c3, double& c4) {
  constexpr float kClick = 0.25f;
  // In kind 0, base 2, clicks 4, s0 1 and s2 2 give c1 = 2 + 7 × 0.25 = 3.75.
  const auto height = [&](int sum) { return base + static_cast<double>(sum * kClick); };
  switch (split) {
    case 0:
      c1 = height(clicks + s0 + s2);
      c2 = height(clicks + s0 + s3);
      c3 = height(clicks + s1 + s3);
      c4 = height(clicks + s1 + s2);
      break;
    case 1:
      c1 = height(clicks + s2);
      c2 = height(clicks + s1);
      c3 = height(clicks + s3);
      c4 = height(clicks + s0);
      break;
    case 2:
      c1 = height(clicks + s0);
      c2 = height(clicks + s3);
      c3 = height(clicks + s1);
      c4 = height(clicks + s2);
      break;
    default:
      break;
  }
}

void DefaultFaceUVs(tface_texture& face) {
  face.UV = {tuv{0.0f, 0.0f}, tuv{1.0f, 0.0f}, tuv{1.0f, 1.0f}, tuv{0.0f, 1.0f}};
}

TRoomExtent RoomExtent(const tcuarto& room) {
  TRoomExtent e;
  const int64_t x = room.X, y = room.Y, z = room.Z;
  const float min[3] = {static_cast<float>(x), static_cast<float>(y),
                        static_cast<float>(-z - room.Depth)};
  const float max[3] = {static_cast<float>(x + room.Width), static_cast<float>(y + room.Height),
                        static_cast<float>(-z)};
  for (int axis = 0; axis < 3; ++axis) {
    e.Min[axis] = min[axis];
    e.Max[axis] = max[axis];
    // For X 2 and Width 4: min 2, max 6, centre 4, translation -4.
    const float half = (max[axis] - min[axis]) / 2.0f;
    const float centre = min[axis] + half;
    e.Translation[axis] = -centre;
  }
  return e;
}
