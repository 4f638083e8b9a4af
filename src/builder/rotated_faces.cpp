// Rotated faces: the turn counts the room geometry kept are applied by
// moving each face's vertex indices on, one place per quarter turn.
#include <algorithm>

#include "builder/build_steps.h"

namespace build_steps {
namespace {

template <class Face, class Turns>
void TurnFaces(Face& faces, uint16_t count, const Turns& turns) {
  for (uint16_t i = 0; i < count; ++i) {
    auto& v = faces[i].Vertices;
    for (uint8_t t = turns[i]; t != 0; --t) std::rotate(v.rbegin(), v.rbegin() + 1, v.rend());
  }
}

}  // namespace

void FixRotatedFaces(TBuildContext& c) {
  Ttrlevel& level = c.Level;
  if (level.Gauge != nullptr) level.Gauge->SetMaximum(c.Project.RoomCount);
  level.SetGauge(0);
  const auto rooms = std::min<std::size_t>(level.NumRooms, level.Rooms.size());
  for (std::size_t r = 0; r < rooms; ++r) {
    troom& room = level.Rooms[r];
    TurnFaces(room.Rectangles, std::min<uint16_t>(room.NumRectangles, kRoomMaxRectangles), room.RectangleTurns);
    TurnFaces(room.Triangles, std::min<uint16_t>(room.NumTriangles, kRoomMaxTriangles), room.TriangleTurns);
    level.SetGauge(static_cast<int32_t>(r));
  }
  level.SetGauge(0);
}

}  // namespace build_steps
