// The box-pruned room line of sight gives exactly the answers of the test
// that tries every face: on a made room with steps, slopes, walls, slivers
// and faces of both windings, on segments that graze edges, end on faces or
// lie in a face's plane, and on the rooms of real levels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "build_fixture.h"
#include "level/build/room_sight.h"

namespace {

using build_test::MakeLevel;

struct TSegment {
  float sx, sy, sz, ex, ey, ez;  // sectors; y the world height / 1024 (down)
};

// Places vertices by position, each once.
class TRoomMaker {
 public:
  explicit TRoomMaker(troom& room) : room_(room) {}
  uint16_t At(int x, int y, int z) {
    const auto key = std::make_tuple(x, y, z);
    auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    const auto i = static_cast<uint16_t>(room_.NumVertices++);
    room_.Vertices[i] = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z), 0};
    index_[key] = i;
    return i;
  }
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) { room_.Rectangles[room_.NumRectangles++] = {{a, b, c, d}, 0}; }
  void Triangle(uint16_t a, uint16_t b, uint16_t c) { room_.Triangles[room_.NumTriangles++] = {{a, b, c}, 0}; }

 private:
  troom& room_;
  std::map<std::tuple<int, int, int>, uint16_t> index_;
};

int FloorAt(int cx, int cz) { return -(cx >= 3 ? 256 : 0) - (cz >= 4 ? cz * 128 : 0) - (cx == 1 && cz == 1 ? 300 : 0); }

constexpr int kCeiling = -3072;

// Room 0, 6 x 6 sectors far from the world origin: a stepped and sloped
// floor (some quads twisted), a ceiling of the other winding, four walls,
// an upright step face, a sliver, a flat triangle, one triangle listed with
// both windings and a face that names a missing vertex.
std::unique_ptr<Ttrlevel> MadeRoom() {
  auto level = MakeLevel(TR4, 1);
  troom& room = level->Rooms[0];
  room.X = 200 * 1024;
  room.Z = 150 * 1024;
  TRoomMaker m(room);
  for (int x = 0; x < 6; ++x) {
    for (int z = 0; z < 6; ++z) {
      const int x0 = x * 1024, x1 = x0 + 1024, z0 = z * 1024, z1 = z0 + 1024;
      m.Quad(m.At(x0, FloorAt(x, z), z0), m.At(x1, FloorAt(x + 1, z), z0), m.At(x1, FloorAt(x + 1, z + 1), z1),
             m.At(x0, FloorAt(x, z + 1), z1));
      m.Quad(m.At(x0, kCeiling, z1), m.At(x1, kCeiling, z1), m.At(x1, kCeiling, z0), m.At(x0, kCeiling, z0));
    }
  }
  for (int i = 0; i < 6; ++i) {
    const int a = i * 1024, b = a + 1024;
    m.Quad(m.At(a, FloorAt(i, 0), 0), m.At(b, FloorAt(i + 1, 0), 0), m.At(b, kCeiling, 0), m.At(a, kCeiling, 0));
    m.Quad(m.At(b, FloorAt(i + 1, 6), 6144), m.At(a, FloorAt(i, 6), 6144), m.At(a, kCeiling, 6144),
           m.At(b, kCeiling, 6144));
    m.Quad(m.At(0, FloorAt(0, i + 1), b), m.At(0, FloorAt(0, i), a), m.At(0, kCeiling, a), m.At(0, kCeiling, b));
    m.Quad(m.At(6144, FloorAt(6, i), a), m.At(6144, FloorAt(6, i + 1), b), m.At(6144, kCeiling, b),
           m.At(6144, kCeiling, a));
  }
  m.Quad(m.At(3072, -256, 1024), m.At(3072, -256, 3072), m.At(3072, -1024, 3072), m.At(3072, -1024, 1024));
  m.Triangle(m.At(1024, -500, 2048), m.At(5120, -500, 2049), m.At(3072, -500, 2048));    // sliver
  m.Triangle(m.At(1024, -1500, 1024), m.At(2048, -1500, 2048), m.At(3072, -1500, 3072));  // flat
  const uint16_t a = m.At(4096, -2000, 4096), b = m.At(5120, -2000, 4096), c = m.At(4096, -1000, 5120);
  m.Triangle(a, b, c);
  m.Triangle(a, c, b);
  room.Rectangles[room.NumRectangles++] = {{a, b, static_cast<uint16_t>(room.NumVertices + 5), c}, 0};
  return level;
}

TVector3 Sectors(const troom& room, const troom_vertex& v) {
  return {static_cast<float>(room.X + v.X) / 1024.0f, static_cast<float>(v.Y) / 1024.0f,
          static_cast<float>(room.Z + v.Z) / 1024.0f};
}

// Segments from points inside the room to every vertex and to the middle of
// every face edge; along every face edge, past both ends; crossing each
// face in its own plane; ending on face centres; and random ones on a fine
// grid.
std::vector<TSegment> Segments(const troom& room) {
  std::vector<TSegment> out;
  std::vector<TVector3> points;
  for (uint32_t i = 0; i < room.NumVertices; ++i) points.push_back(Sectors(room, room.Vertices[i]));
  const float x0 = static_cast<float>(room.X) / 1024.0f, z0 = static_cast<float>(room.Z) / 1024.0f;
  std::vector<TVector3> lights;
  for (float fx : {0.5f, 2.5f, 3.0f, 5.5f}) {
    for (float fy : {-0.25f, -1.0f, -2.0f}) {
      for (float fz : {0.5f, 2.0f, 4.5f}) lights.push_back({x0 + fx, fy, z0 + fz});
    }
  }
  for (const TVector3& l : lights) {
    for (const TVector3& p : points) out.push_back({l.x, l.y, l.z, p.x, p.y, p.z});
  }
  const auto faceEdges = [&](const uint16_t* v, int n) {
    for (int k = 0; k < n; ++k) {
      if (v[k] >= room.NumVertices || v[(k + 1) % n] >= room.NumVertices) continue;
      const TVector3 a = Sectors(room, room.Vertices[v[k]]), b = Sectors(room, room.Vertices[v[(k + 1) % n]]);
      const TVector3 d{b.x - a.x, b.y - a.y, b.z - a.z};
      out.push_back({a.x - d.x * 0.5f, a.y - d.y * 0.5f, a.z - d.z * 0.5f, b.x + d.x * 0.5f, b.y + d.y * 0.5f,
                     b.z + d.z * 0.5f});
      out.push_back({a.x, a.y, a.z, b.x, b.y, b.z});
      const TVector3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
      for (const TVector3& l : lights) out.push_back({l.x, l.y, l.z, mid.x, mid.y, mid.z});
    }
    if (n == 4 && v[0] < room.NumVertices && v[2] < room.NumVertices) {
      // Corner to corner across the face, in its plane, and past it.
      const TVector3 a = Sectors(room, room.Vertices[v[0]]), c = Sectors(room, room.Vertices[v[2]]);
      out.push_back({a.x, a.y, a.z, c.x, c.y, c.z});
      out.push_back({c.x, c.y, c.z, a.x, a.y, a.z});
      const TVector3 centre{(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f, (a.z + c.z) * 0.5f};
      for (const TVector3& l : lights) out.push_back({l.x, l.y, l.z, centre.x, centre.y, centre.z});
    }
  };
  for (uint16_t f = 0; f < room.NumRectangles; ++f) faceEdges(room.Rectangles[f].Vertices.data(), 4);
  for (uint16_t f = 0; f < room.NumTriangles; ++f) faceEdges(room.Triangles[f].Vertices.data(), 3);
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> grid(-64, 7 * 64);
  std::uniform_int_distribution<int> height(-4 * 64, 64);
  for (int i = 0; i < 3000; ++i) {
    out.push_back({x0 + static_cast<float>(grid(random)) / 64.0f, static_cast<float>(height(random)) / 64.0f,
                   z0 + static_cast<float>(grid(random)) / 64.0f, x0 + static_cast<float>(grid(random)) / 64.0f,
                   static_cast<float>(height(random)) / 64.0f, z0 + static_cast<float>(grid(random)) / 64.0f});
  }
  return out;
}

struct TAgreement {
  int Blocked = 0, Clear = 0, Differ = 0;
};

TAgreement Compare(const Ttrlevel& level, int32_t room, const std::vector<TSegment>& segments) {
  const TRoomSight sight(level, room);
  TAgreement a;
  for (const TSegment& s : segments) {
    const bool want = RoomLineOfSight(level, room, s.sx, s.sy, s.sz, s.ex, s.ey, s.ez);
    const bool got = sight.Clear(s.sx, s.sy, s.sz, s.ex, s.ey, s.ez);
    (want ? a.Clear : a.Blocked)++;
    if (got != want) {
      ++a.Differ;
      ADD_FAILURE() << "room " << room << ": (" << s.sx << ", " << s.sy << ", " << s.sz << ") to (" << s.ex << ", "
                    << s.ey << ", " << s.ez << ") clear " << want << ", pruned " << got;
    }
  }
  return a;
}

TEST(RoomSight, AgreesWithEveryFaceTestOnAMadeRoom) {
  const auto level = MadeRoom();
  const std::vector<TSegment> segments = Segments(level->Rooms[0]);
  const TAgreement a = Compare(*level, 0, segments);
  EXPECT_EQ(a.Differ, 0);
  // Both answers are common, so agreement says something.
  EXPECT_GT(a.Blocked, static_cast<int>(segments.size()) / 10);
  EXPECT_GT(a.Clear, static_cast<int>(segments.size()) / 10);
}

TEST(RoomSight, AgreesOnOddSegments) {
  const auto level = MadeRoom();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  const troom& room = level->Rooms[0];
  const TVector3 v0 = Sectors(room, room.Vertices[0]);
  const std::vector<TSegment> segments{
      {202.5f, -1.0f, 152.5f, 202.5f, -1.0f, 152.5f},  // no length
      {v0.x, v0.y, v0.z, v0.x, v0.y, v0.z},              // no length, on a corner
      {nan, -1.0f, 152.5f, 202.5f, -1.0f, 152.5f},
      {202.5f, -1.0f, 152.5f, 202.5f, nan, 152.5f},
      {inf, -1.0f, 152.5f, 202.5f, -1.0f, 152.5f},
      {-inf, -1.0f, 152.5f, inf, -1.0f, 152.5f},
      {-big, -1.0f, 152.5f, big, -1.0f, 152.5f},
      {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},                // far from the room
      {202.5f, -1.0f, 152.5f, 1.0e30f, -1.0f, 1.0e30f},   // leaving far away
  };
  EXPECT_EQ(Compare(*level, 0, segments).Differ, 0);
}

TEST(RoomSight, RoomsOutsideTheLevelAndEmptyRoomsAreClear) {
  const auto level = MadeRoom();
  for (int32_t room : {-1, 1, 7}) {
    const TRoomSight sight(*level, room);
    EXPECT_TRUE(sight.Clear(202.5f, -1.0f, 152.5f, 202.5f, 1.0f, 152.5f)) << room;
  }
  const TRoomSight sight(*level, 0);
  EXPECT_FALSE(sight.Clear(202.5f, -1.0f, 152.5f, 202.5f, 1.0f, 152.5f));  // through the floor
}

// Every room of three real levels, from three points inside each room to a
// spread of its vertices and face edges.
TEST(RoomSight, AgreesWithEveryFaceTestOnRealRooms) {
  for (const char* name : {"tr1-test.phd", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(name);
    auto level = std::make_unique<Ttrlevel>();
    ASSERT_EQ(level->LoadFromFile(build_test::LevelsDir() + "/" + name), kLevelReadOk);
    TAgreement all;
    for (uint16_t r = 0; r < level->NumRooms; ++r) {
      const troom& room = level->Rooms[r];
      if (room.NumVertices == 0) continue;
      std::vector<TSegment> segments;
      const TVector3 first = Sectors(room, room.Vertices[0]);
      const TVector3 last = Sectors(room, room.Vertices[room.NumVertices - 1]);
      const TVector3 inside{(first.x + last.x) * 0.5f, (first.y + last.y) * 0.5f - 0.5f, (first.z + last.z) * 0.5f};
      const std::size_t step = std::max<std::size_t>(1, room.NumVertices / 40);
      for (std::size_t i = 0; i < room.NumVertices; i += step) {
        const TVector3 p = Sectors(room, room.Vertices[i]);
        const TVector3 q = Sectors(room, room.Vertices[(i + 1) % room.NumVertices]);
        for (const TVector3& from : {inside, first, last}) segments.push_back({from.x, from.y, from.z, p.x, p.y, p.z});
        segments.push_back({p.x, p.y, p.z, q.x, q.y, q.z});
        segments.push_back({2 * p.x - q.x, 2 * p.y - q.y, 2 * p.z - q.z, 2 * q.x - p.x, 2 * q.y - p.y, 2 * q.z - p.z});
      }
      const TAgreement a = Compare(*level, r, segments);
      all.Blocked += a.Blocked;
      all.Clear += a.Clear;
      all.Differ += a.Differ;
    }
    EXPECT_EQ(all.Differ, 0);
    EXPECT_GT(all.Blocked, 0);
    EXPECT_GT(all.Clear, 0);
  }
}

}  // namespace
