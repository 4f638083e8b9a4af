#include "level/build/line_of_sight.h"

#include <algorithm>

namespace {

// False when the index names no vertex of the room.
bool Corner(const troom& room, uint16_t index, TVector3& out) {
  if (index >= room.NumVertices || index >= room.Vertices.size()) return false;
  const troom_vertex& v = room.Vertices[index];
  out = {static_cast<float>(room.X + v.X) / 1024.0f, static_cast<float>(-v.Y) / 1024.0f,
         static_cast<float>(room.Z + v.Z) / 1024.0f};
  return true;
}

// Visits the triangle a-b-c unless a corner is missing; stops the walk (true)
// when visit says so.
template <class Visit>
bool VisitTriangle(const troom& room, uint16_t a, uint16_t b, uint16_t c, Visit& visit) {
  TSightTriangle t{};
  if (!Corner(room, a, t[0]) || !Corner(room, b, t[1]) || !Corner(room, c, t[2])) return false;
  return visit(t);
}

// Every triangle of the room in face order until visit returns true; true
// when it did.
template <class Visit>
bool WalkTriangles(const troom& room, Visit visit) {
  const std::size_t rectangles = std::min<std::size_t>(room.NumRectangles, room.Rectangles.size());
  for (std::size_t i = 0; i < rectangles; ++i) {
    const auto& v = room.Rectangles[i].Vertices;
    if (VisitTriangle(room, v[0], v[1], v[2], visit) || VisitTriangle(room, v[0], v[2], v[3], visit)) return true;
  }
  const std::size_t triangles = std::min<std::size_t>(room.NumTriangles, room.Triangles.size());
  for (std::size_t i = 0; i < triangles; ++i) {
    const auto& v = room.Triangles[i].Vertices;
    if (VisitTriangle(room, v[0], v[1], v[2], visit)) return true;
  }
  return false;
}

}  // namespace

void ForEachSightTriangle(const troom& room, const std::function<void(const TSightTriangle&)>& visit) {
  WalkTriangles(room, [&](const TSightTriangle& t) {
    visit(t);
    return false;
  });
}

bool TriangleBlocksSight(const TVector3& start, const TVector3& end, const TSightTriangle& corners) {
  for (const TVector3& corner : corners) {
    if (corner.x == end.x && corner.y == end.y && corner.z == end.z) return false;
  }
  // A face shadows from either side: the segment test counts only the drawn
  // side (as picking wants), so the face is also tried turned round.
  float fraction = 0.0f;
  return SegmentHitsTriangle(start, end, corners[0], corners[1], corners[2], fraction) ||
         SegmentHitsTriangle(start, end, corners[0], corners[2], corners[1], fraction);
}

bool RoomLineOfSight(const Ttrlevel& level, int32_t room, float startX, float startY, float startZ,
                     float endX, float endY, float endZ) {
  if (room < 0 || room >= static_cast<int32_t>(level.Rooms.size())) return true;
  const TVector3 start{startX, -startY, startZ}, end{endX, -endY, endZ};
  return !WalkTriangles(level.Rooms[static_cast<std::size_t>(room)],
                        [&](const TSightTriangle& t) { return TriangleBlocksSight(start, end, t); });
}
