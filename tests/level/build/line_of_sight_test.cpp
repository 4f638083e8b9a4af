// Room line of sight: faces of the room block, a face's own corner is passed
// over, other rooms never block.
#include <gtest/gtest.h>

#include "build_fixture.h"
#include "level/build/line_of_sight.h"

namespace {

using build_test::MakeLevel;

// Room 0 at world origin (2048, 0, 1024) holds one upright square face in the
// plane z = 2 sectors (world), from x = 2 to 3 and y = 0 to 1 sector up. Room 1
// is empty and lies elsewhere.
std::unique_ptr<Ttrlevel> OneWall(bool asTriangles) {
  auto level = MakeLevel(TR2, 2);
  troom& room = level->Rooms[0];
  room.X = 2048;
  room.Z = 1024;
  room.NumVertices = 4;
  room.Vertices[0] = {0, 0, 1024, 0};
  room.Vertices[1] = {1024, 0, 1024, 0};
  room.Vertices[2] = {1024, -1024, 1024, 0};
  room.Vertices[3] = {0, -1024, 1024, 0};
  if (asTriangles) {
    room.NumTriangles = 2;
    room.Triangles[0] = {{0, 1, 2}, 0};
    room.Triangles[1] = {{0, 2, 3}, 0};
  } else {
    room.NumRectangles = 1;
    room.Rectangles[0] = {{0, 1, 2, 3}, 0};
  }
  return level;
}

struct TSightCase {
  const char* name;
  int32_t room;
  float sx, sy, sz, ex, ey, ez;  // sectors; y is the world height / 1024 (down)
  bool clear;
};

TEST(RoomLineOfSight, TableOfCases) {
  const TSightCase cases[] = {
      {"through the face from its drawn side", 0, 2.75f, -0.25f, 3.0f, 2.75f, -0.25f, 1.0f, false},
      {"through the face's other triangle", 0, 2.25f, -0.75f, 3.0f, 2.25f, -0.75f, 1.0f, false},
      {"through the face from behind (a face blocks from either side)", 0, 2.75f, -0.25f, 1.0f, 2.75f, -0.25f, 3.0f,
       false},
      {"through the other triangle from behind", 0, 2.25f, -0.75f, 1.0f, 2.25f, -0.75f, 3.0f, false},
      {"from behind, ending on the face", 0, 2.75f, -0.25f, 1.0f, 2.75f, -0.25f, 2.0f, false},
      {"from behind, ending before the face", 0, 2.75f, -0.25f, 1.0f, 2.75f, -0.25f, 1.5f, true},
      {"beside the face", 0, 3.5f, -0.5f, 3.0f, 3.5f, -0.5f, 1.0f, true},
      {"ending before the face", 0, 2.75f, -0.25f, 3.0f, 2.75f, -0.25f, 2.5f, true},
      {"ending on the face, not on a corner", 0, 2.75f, -0.25f, 3.0f, 2.75f, -0.25f, 2.0f, false},
      {"ending on a corner of the face", 0, 2.5f, -0.5f, 3.0f, 3.0f, -1.0f, 2.0f, true},
      {"the same segment in another room", 1, 2.75f, -0.25f, 3.0f, 2.75f, -0.25f, 1.0f, true},
      {"a room that does not exist", 7, 2.75f, -0.25f, 3.0f, 2.75f, -0.25f, 1.0f, true},
  };

  for (bool asTriangles : {false, true}) {
    auto level = OneWall(asTriangles);
    for (const TSightCase& c : cases) {
      EXPECT_EQ(RoomLineOfSight(*level, c.room, c.sx, c.sy, c.sz, c.ex, c.ey, c.ez), c.clear)
          << c.name << (asTriangles ? " (triangles)" : " (rectangle)");
    }
  }
}

TEST(RoomLineOfSight, FaceWithTheEndAsCornerIsSkippedButOthersStillBlock) {
  auto level = OneWall(false);
  troom& room = level->Rooms[0];
  // A second face in front of the first (z = 2.5 sectors), sharing no corner
  // with the end point.
  room.NumVertices = 8;
  room.Vertices[4] = {0, 0, 1536, 0};
  room.Vertices[5] = {1024, 0, 1536, 0};
  room.Vertices[6] = {1024, -1024, 1536, 0};
  room.Vertices[7] = {0, -1024, 1536, 0};
  room.NumRectangles = 2;
  room.Rectangles[1] = {{4, 5, 6, 7}, 0};
  // The end point is corner 2 of the first face; the second face lies between.
  EXPECT_FALSE(RoomLineOfSight(*level, 0, 2.5f, -0.75f, 3.0f, 3.0f, -1.0f, 2.0f));
  room.NumRectangles = 1;
  EXPECT_TRUE(RoomLineOfSight(*level, 0, 2.5f, -0.75f, 3.0f, 3.0f, -1.0f, 2.0f));
}

TEST(RoomLineOfSight, RoomWithoutFacesIsAlwaysClear) {
  auto level = MakeLevel(TR1, 1);
  level->Rooms[0].NumVertices = 3;
  EXPECT_TRUE(RoomLineOfSight(*level, 0, 0, 0, 0, 10, 10, 10));
}

TEST(RoomLineOfSight, FacesNamingMissingVerticesBlockNothing) {
  auto level = OneWall(false);
  level->Rooms[0].NumVertices = 3;  // corner 3 is gone
  // Triangle 0-1-2 still blocks its half; the half that needs corner 3 does not.
  EXPECT_FALSE(RoomLineOfSight(*level, 0, 2.9f, -0.1f, 3.0f, 2.9f, -0.1f, 1.0f));
  EXPECT_TRUE(RoomLineOfSight(*level, 0, 2.1f, -0.9f, 3.0f, 2.1f, -0.9f, 1.0f));
}

}  // namespace
