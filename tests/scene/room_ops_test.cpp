// Room copy, room reset, corner heights and default texture coordinates.
#include "scene/room_ops.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

#include "project_fixtures.h"

namespace {

// Each row gives a split kind, a base height, a click count and the four shape values s0 to s3,
// then the four corner heights expected back.
struct CornerCase {
  int split, base, clicks, s0, s1, s2, s3;
  double c1, c2, c3, c4;
};

TEST(CornerHeights, TableOfSplitKinds) {
  // The rows fit this rule: each corner is the base, plus a quarter of the clicks, plus a quarter
  // of each shape value that raises that corner. In row one, 1 + 2/4 gives 1.5 on every corner,
  // and s0 = 4 adds 1 to the first two corners, so the result is 2.5, 2.5, 1.5, 1.5. Under split 1
  // each corner takes a single value instead: s2, s1, s3 and s0 in quarters, which gives 0.75,
  // 0.5, 1.0, 0.25.
  const CornerCase cases[] = {
      {0, 1, 2, 4, 0, 0, 0, 2.5, 2.5, 1.5, 1.5},          // front edge raised
      {1, 0, 0, 1, 2, 3, 4, 0.75, 0.5, 1.0, 0.25},        // one raise per corner
      {2, 0, 0, 1, 2, 3, 4, 0.25, 1.0, 0.5, 0.75},
      {0, 0, 0, 0, 0, 2, 6, 0.5, 1.5, 1.5, 0.5},          // slope along x
      {0, -2, -1, 0, 4, 0, 0, -2.25, -2.25, -1.25, -1.25},
      {1, 3, 1, -1, -2, -3, -4, 2.5, 2.75, 2.25, 3.0},
  };
  for (const CornerCase& c : cases) {
    // Starting every corner at -9 exposes any corner the call fails to write.
    double h[4] = {-9, -9, -9, -9};
    CornerHeights(c.split, c.base, c.clicks, c.s0, c.s1, c.s2, c.s3, h[0], h[1], h[2], h[3]);
    EXPECT_DOUBLE_EQ(h[0], c.c1) << "split " << c.split << " s " << c.s0 << c.s1 << c.s2 << c.s3;
    EXPECT_DOUBLE_EQ(h[1], c.c2);
    EXPECT_DOUBLE_EQ(h[2], c.c3);
    EXPECT_DOUBLE_EQ(h[3], c.c4);
  }
}

TEST(CornerHeights, OtherSplitKindsLeaveTheCallersValues) {
  // Split kinds outside 0 to 2, including a negative one and 255, must leave all four outputs
  // exactly as the caller set them.
  for (int split : {3, 255, -1}) {
    double h1 = 1.5, h2 = -2.0, h3 = 7.25, h4 = 0.0;
    CornerHeights(split, 4, 4, 4, 4, 4, 4, h1, h2, h3, h4);
    EXPECT_EQ(h1, 1.5);
    EXPECT_EQ(h2, -2.0);
    EXPECT_EQ(h3, 7.25);
    EXPECT_EQ(h4, 0.0);
  }
}

TEST(DefaultFaceUVs, GivesTheUnitSquareAndKeepsTheRest) {
  // Every field except the UVs gets an unusual value, so the test catches a reset that touches
  // more than the texture coordinates.
  tface_texture f;
  f.Texture = kHiddenTexture;
  f.Flip = 1;
  f.Rotation = 3;
  f.Attributes = 0x82;
  f.ObjectTexture = 77;
  f.UV[2] = {0.3f, 0.4f};
  DefaultFaceUVs(f);
  EXPECT_EQ(f.Texture, kHiddenTexture);
  EXPECT_EQ(f.Flip, 1);
  EXPECT_EQ(f.Rotation, 3);
  EXPECT_EQ(f.Attributes, 0x82);
  EXPECT_EQ(f.ObjectTexture, 77);
  EXPECT_EQ(f.UV[0], (tuv{0, 0}));
  EXPECT_EQ(f.UV[1], (tuv{1, 0}));
  EXPECT_EQ(f.UV[2], (tuv{1, 1}));
  EXPECT_EQ(f.UV[3], (tuv{0, 1}));
}

// Counts across every column as the grid stands, so a ragged grid is counted correctly.
std::size_t SectorCount(const tcuarto& room) {
  std::size_t n = 0;
  for (const auto& column : room.Sectors) n += column.size();
  return n;
}

TEST(CopyRoom, GivesTheCopyItsOwnGrid) {
  // A 5 by 4 room holds 6 columns of 5 sectors, which is where the 30 checked below comes from.
  const tcuarto a = MakeRoom(5, 4, 3, 1);
  tcuarto b = MakeRoom(9, 9, 1, 2);
  CopyRoom(a, b);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(SectorCount(b), 6u * 5u);
  // Writes through the copy must not reach the source, which shows the grid was duplicated and not
  // shared.
  const tcuarto_sector before = a.Sectors[2][2];
  b.Sectors[2][2].Floor = 9;
  b.Sectors[2][2].FloorFace.Texture = 123;
  EXPECT_EQ(a.Sectors[2][2], before);
  EXPECT_NE(a.Sectors[2][2], b.Sectors[2][2]);
}

TEST(CopyRoom, FillsMissingSectorsWithBlanks) {
  tcuarto a = MakeRoom(4, 4, 2, 3);
  a.Sectors.resize(3);  // a grid shorter than the room says
  a.Sectors[1].resize(2);
  tcuarto b;
  CopyRoom(a, b);
  // The copy's grid size follows Width and Depth (5 by 5), not the short source grid, and every
  // sector the source lacks comes back as a default sector.
  ASSERT_EQ(b.Sectors.size(), 5u);
  for (const auto& column : b.Sectors) EXPECT_EQ(column.size(), 5u);
  EXPECT_EQ(b.Sectors[1][1], a.Sectors[1][1]);
  EXPECT_EQ(b.Sectors[1][3], tcuarto_sector{});
  EXPECT_EQ(b.Sectors[2][4], a.Sectors[2][4]);
  EXPECT_EQ(b.Sectors[4][4], tcuarto_sector{});
}

TEST(CopyRoom, OntoItselfKeepsTheRoomWhole) {
  tcuarto a = MakeRoom(6, 3, 2, 4);
  const tcuarto before = a;
  // Here the source and the destination are the same object.
  CopyRoom(a, a);
  EXPECT_TRUE(a == before);
}

TEST(ResetRoom, ThreeByThreeRoomOfHeight3) {
  tcuarto room = MakeRoom(3, 3, 3, 5);
  // The door halves are set before the reset and must survive it, while heights, shapes and faces
  // are cleared.
  room.Sectors[2][2].CeilingDoorHalf = 1;
  room.Sectors[1][3].FloorDoorHalf = 1;
  room.LightCount = 5;
  room.Lights[5].FallOff = 9;
  const tcuarto before = room;
  ResetRoom(room);
  EXPECT_EQ(room.LightCount, 0);
  EXPECT_EQ(room.PortalCount, 0);
  EXPECT_EQ(room.OrnamentCount, 0);
  EXPECT_EQ(room.Lights[5].FallOff, 9);  // the entries stay in their slots
  // A 3 by 3 room has a 4 by 4 grid, which is 16 sectors.
  EXPECT_EQ(SectorCount(room), 16u);
  for (std::size_t c = 1; c <= 3; ++c) {
    for (std::size_t r = 1; r <= 3; ++r) {
      const tcuarto_sector& s = room.Sectors[c][r];
      const bool middle = c == 2 && r == 2;
      // In this room only the middle sector comes back with floor 0; the other sectors take the
      // room height, 3.
      EXPECT_EQ(s.Floor, middle ? 0 : 3) << c << "," << r;
      EXPECT_EQ(s.Ceiling, 0);
      EXPECT_EQ(s.FloorClicks, 0);
      EXPECT_EQ(s.FloorShape, (std::array<int8_t, 4>{}));
      EXPECT_EQ(s.FloorSplit, 0);
      EXPECT_EQ(s.StepSound, 0);
      EXPECT_EQ(s.Trigger, 0);
      for (float b : s.FloorWallBreaks) EXPECT_EQ(b, 1.0f);
      for (float b : s.CeilingWallBreaks) EXPECT_EQ(b, 1.0f);
      // Floor and wall faces get the unit-square UVs, while both ceiling faces are cleared to a
      // default face.
      EXPECT_EQ(s.FloorFace.UV[2], (tuv{1, 1}));
      EXPECT_EQ(s.FloorFace2.UV[1], (tuv{1, 0}));
      EXPECT_EQ(s.FloorFace.Texture, 0);
      EXPECT_EQ(s.WallFaces[47].UV[3], (tuv{0, 1}));
      EXPECT_EQ(s.CeilingFace, tface_texture{});
      EXPECT_EQ(s.CeilingFace2, tface_texture{});
      EXPECT_EQ(s.FloorDoorHalf, before.Sectors[c][r].FloorDoorHalf);
      EXPECT_EQ(s.CeilingDoorHalf, before.Sectors[c][r].CeilingDoorHalf);
    }
  }
  EXPECT_EQ(room.Sectors[2][2].CeilingDoorHalf, 1);
  // Fields other than the grid and the object counts stay.
  EXPECT_EQ(room.Name, before.Name);
  EXPECT_EQ(room.X, before.X);
  EXPECT_EQ(room.AmbientLevel, before.AmbientLevel);
  EXPECT_EQ(room.CurrentLight, before.CurrentLight);
  EXPECT_EQ(room.WaterScheme, before.WaterScheme);
}

TEST(ResetRoom, ResizesTheGridToTheRoomsNewSize) {
  tcuarto room = MakeRoom(3, 3, 2, 6);
  // Width and Depth change without touching the grid, so the reset itself must resize it to 6
  // columns of 5. The edge sectors checked below get the height 2, and the inner one gets 0.
  room.Width = 5;
  room.Depth = 4;
  ResetRoom(room);
  ASSERT_EQ(room.Sectors.size(), 6u);
  for (const auto& column : room.Sectors) EXPECT_EQ(column.size(), 5u);
  EXPECT_EQ(room.Sectors[5][2].Floor, 2);
  EXPECT_EQ(room.Sectors[3][2].Floor, 0);
  EXPECT_EQ(room.Sectors[3][4].Floor, 2);
}

TEST(ResetRoom, ByNumberOnlyTouchesExistingRooms) {
  tcuarto_list p = MakeFullProject(2);
  tr_scene scene;
  scene.Project = &p;
  p.Rooms[2].Sectors[2][2].Floor = 1;
  p.Rooms[1].LightCount = 1;
  scene.ResetRoom(2);
  EXPECT_EQ(p.Rooms[2].Sectors[2][2].Floor, 0);
  EXPECT_EQ(p.Rooms[1].LightCount, 1);
  const tcuarto_list copy = p;
  // Rooms are numbered from 1, so 0 and 3 fall outside this two-room project and must change
  // nothing.
  scene.ResetRoom(0);
  scene.ResetRoom(3);
  EXPECT_TRUE(p.Rooms[1] == copy.Rooms[1]);
  EXPECT_TRUE(p.Rooms[2] == copy.Rooms[2]);
}

TEST(CentreOnRoom, BoxAndTranslationOfTheCurrentRoom) {
  tcuarto_list p = MakeFullProject(2);
  p.Rooms[2].X = 4;
  p.Rooms[2].Z = 2;
  p.Rooms[2].Y = -1;
  tr_scene scene;
  scene.Project = &p;
  scene.CurrentRoom = 2;
  // The call is expected to return 0 and to copy the room extent's box and translation into the
  // scene.
  EXPECT_EQ(scene.CentreOnRoom(), 0.0f);
  const TRoomExtent e = RoomExtent(p.Rooms[2]);
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(scene.BoxMin[a], e.Min[a]);
    EXPECT_EQ(scene.BoxMax[a], e.Max[a]);
    EXPECT_EQ(scene.Translation[a], e.Translation[a]);
  }
  EXPECT_EQ(scene.BoxMin[0], 4);
  // A stale current room leaves the scene as it was.
  scene.CurrentRoom = 3;
  // This marker value would be overwritten if the call did anything.
  scene.Translation[0] = 99;
  scene.CentreOnRoom();
  EXPECT_EQ(scene.Translation[0], 99);
}

TEST(RoomExtent, BoxAndCentreOfTheRoom) {
  tcuarto room;
  room.X = 4;
  room.Z = 2;
  room.Y = -1;
  room.Width = 5;
  room.Depth = 3;
  room.Height = 2;
  const TRoomExtent e = RoomExtent(room);
  // Min is the room's position and Max adds the size: x runs from 4 to 9 and y from -1 to 1. z
  // runs negative, from -(2 + 3) = -5 to -2.
  EXPECT_EQ(e.Min[0], 4);
  EXPECT_EQ(e.Max[0], 9);
  EXPECT_EQ(e.Min[1], -1);
  EXPECT_EQ(e.Max[1], 1);
  EXPECT_EQ(e.Min[2], -5);
  EXPECT_EQ(e.Max[2], -2);
  // The translation is minus the box centre: -(4 + 9)/2 = -6.5, -(-1 + 1)/2 = 0 and -(-5 - 2)/2 =
  // 3.5.
  EXPECT_EQ(e.Translation[0], -6.5);
  EXPECT_EQ(e.Translation[1], 0.0);
  EXPECT_EQ(e.Translation[2], 3.5);
}

}  // namespace
