#include "level/build/line_of_sight.h"

#include <algorithm>
#include <array>

#include "graphics/ray_tests.h"

namespace {

class TFaceTest {
 public:
  TFaceTest(const troom& room, const TVector3& start, const TVector3& end)
      : room_(room), start_(start), end_(end) {}

  // False when a corner index names no vertex of the room: such a face has
  // no place and blocks nothing.
  bool Corner(uint16_t index, TVector3& out) const {
    if (index >= room_.NumVertices || index >= room_.Vertices.size()) return false;
    const troom_vertex& v = room_.Vertices[index];
    out = {static_cast<float>(room_.X + v.X) / 1024.0f, static_cast<float>(-v.Y) / 1024.0f,
           static_cast<float>(room_.Z + v.Z) / 1024.0f};
    return true;
  }

  bool Blocks(uint16_t a, uint16_t b, uint16_t c) const {
    std::array<TVector3, 3> corners{};
    if (!Corner(a, corners[0]) || !Corner(b, corners[1]) || !Corner(c, corners[2])) return false;
    for (const TVector3& corner : corners) {
      if (corner.x == end_.x && corner.y == end_.y && corner.z == end_.z) return false;
    }
    // A face shadows from either side: the segment test counts only the
    // drawn side (as picking wants), so the face is also tried turned round.
    float fraction = 0.0f;
    return SegmentHitsTriangle(start_, end_, corners[0], corners[1], corners[2], fraction) ||
           SegmentHitsTriangle(start_, end_, corners[0], corners[2], corners[1], fraction);
  }

 private:
  const troom& room_;
  TVector3 start_, end_;
};

}  // namespace

bool RoomLineOfSight(const Ttrlevel& level, int32_t room, float startX, float startY, float startZ,
                     float endX, float endY, float endZ) {
  if (room < 0 || room >= static_cast<int32_t>(level.Rooms.size())) return true;
  const troom& r = level.Rooms[static_cast<std::size_t>(room)];
  const TFaceTest test(r, TVector3{startX, -startY, startZ}, TVector3{endX, -endY, endZ});
  const std::size_t rectangles = std::min<std::size_t>(r.NumRectangles, r.Rectangles.size());
  for (std::size_t i = 0; i < rectangles; ++i) {
    const auto& v = r.Rectangles[i].Vertices;
    if (test.Blocks(v[0], v[1], v[2]) || test.Blocks(v[0], v[2], v[3])) return false;
  }
  const std::size_t triangles = std::min<std::size_t>(r.NumTriangles, r.Triangles.size());
  for (std::size_t i = 0; i < triangles; ++i) {
    const auto& v = r.Triangles[i].Vertices;
    if (test.Blocks(v[0], v[1], v[2])) return false;
  }
  return true;
}
