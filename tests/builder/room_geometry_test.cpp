/*
 * Checks BuildRoomGeometry, which turns a project room's sectors into the game room's vertices,
 * rectangles and triangles, and FixRotatedFaces, which turns face corners by stored counts. Most
 * tests start from TSmallRoom, a 3 x 3 room with one open inner sector and every face textured by
 * TextureRoom, change a few sector fields, and build. Results are read through Spans, which gives
 * each rectangle's lowest and highest y for one texture, so wall pieces are told apart by height.
 * Rooms that cannot be stored are refused with one report line, and nothing of them is written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "builder_fixture.h"

namespace {

using builder_test::TBuildFixture;

// Texture 4 is the one TSmallRoom flags as animated, and ids 5 and 6 are used to pick out single
// faces.
constexpr uint16_t kWall = 1, kFloor = 2, kCeiling = 3, kAnimated = 4;

// Every face record of the room names an object texture: walls 1, floors 2,
// ceilings 3.
void TextureRoom(tcuarto& room) {
  // Sector columns and rows count from 1 and include the border ring.
  for (std::size_t c = 1; c <= room.Width; ++c) {
    for (std::size_t r = 1; r <= room.Depth; ++r) {
      tcuarto_sector& s = room.Sectors[c][r];
      for (tface_texture& f : s.WallFaces) f.ObjectTexture = kWall;
      s.FloorFace.ObjectTexture = s.FloorFace2.ObjectTexture = kFloor;
      s.CeilingFace.ObjectTexture = s.CeilingFace2.ObjectTexture = kCeiling;
    }
  }
}

// The 3 x 3 room of height 2 with its one inner sector open from floor 0 to
// ceiling 0.
struct TSmallRoom {
  TBuildFixture fx;
  int32_t room = 0;
  TSmallRoom() {
    // Eight object textures make ids 0 to 7 valid, so ids 9999 and 10000 in the tests are out of
    // that range.
    fx.level->SetObjectTextureCount(8);
    fx.level->ObjectTextures[kAnimated].Animated = 1;
    room = fx.AddRoom(3, 3, 2);
    fx.Room(room).AmbientLevel = 12;
    TextureRoom(fx.Room(room));
    // The floor lies at y 4096 and y decreases upward, so the room's height of 2 puts the ceiling
    // at 2048.
    fx.Game(room).YBottom = 4096;
  }
  void Build() {
    TBuildContext c = fx.Context();
    build_steps::BuildRoomGeometry(c, room);
  }
};

std::array<troom_vertex, 4> Corners(const troom& g, const troom_rectangle& r) {
  std::array<troom_vertex, 4> v{};
  for (std::size_t i = 0; i < 4; ++i) v[i] = g.Vertices[r.Vertices[i]];
  return v;
}

// (lowest y, highest y) of each rectangle with the texture.
std::multiset<std::pair<int, int>> Spans(const troom& g, uint16_t texture) {
  std::multiset<std::pair<int, int>> spans;
  for (uint16_t i = 0; i < g.NumRectangles; ++i) {
    if (g.Rectangles[i].Texture != texture) continue;
    const auto v = Corners(g, g.Rectangles[i]);
    int lo = v[0].Y, hi = v[0].Y;
    for (const troom_vertex& p : v) {
      lo = std::min<int>(lo, p.Y);
      hi = std::max<int>(hi, p.Y);
    }
    spans.insert({lo, hi});
  }
  return spans;
}

// Eight wall pieces, one floor and one ceiling make 10 rectangles. They share 12 vertices instead
// of using 40.
TEST(RoomGeometry, TheSmallRoomGetsTenRectanglesOnTwelveVertices) {
  TSmallRoom t;
  t.Build();
  const troom& g = t.fx.Game(t.room);
  EXPECT_FALSE(t.fx.report.Refused) << t.fx.Lines();
  EXPECT_EQ(g.NumRectangles, 10);
  EXPECT_EQ(g.NumTriangles, 0);
  EXPECT_EQ(g.NumVertices, 12);
  // The high byte of each vertex's light holds the room's AmbientLevel of 12.
  for (uint16_t i = 0; i < g.NumVertices; ++i) EXPECT_EQ(static_cast<uint16_t>(g.Vertices[i].Light) >> 8, 12);
  // Two wall pieces on each side, the floor at the bottom, the ceiling 2048
  // above it.
  EXPECT_EQ(Spans(g, kWall), (std::multiset<std::pair<int, int>>{{3072, 4096}, {3072, 4096}, {3072, 4096},
                                                                  {3072, 4096}, {2048, 3072}, {2048, 3072},
                                                                  {2048, 3072}, {2048, 3072}}));
  EXPECT_EQ(Spans(g, kFloor), (std::multiset<std::pair<int, int>>{{4096, 4096}}));
  EXPECT_EQ(Spans(g, kCeiling), (std::multiset<std::pair<int, int>>{{2048, 2048}}));
}

struct TGeometryCase {
  const char* what;
  std::function<void(TSmallRoom&)> change;
  uint16_t rectangles;
  uint16_t triangles;
};

class RoomGeometryCases : public testing::TestWithParam<TGeometryCase> {};

TEST_P(RoomGeometryCases, FaceCounts) {
  TSmallRoom t;
  GetParam().change(t);
  t.Build();
  EXPECT_FALSE(t.fx.report.Refused) << t.fx.Lines();
  EXPECT_EQ(t.fx.Game(t.room).NumRectangles, GetParam().rectangles);
  EXPECT_EQ(t.fx.Game(t.room).NumTriangles, GetParam().triangles);
}

// Expected counts against the base of 10. A floor with texture 9999 is left out (9). A
// double-sided wall entry adds a twin (11). Floor 1 and ceiling 1 close the inner sector (0).
// Split floor and ceiling each become two triangles (8 + 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomGeometryCases,
    testing::Values(
        TGeometryCase{"hidden floor", [](TSmallRoom& room) { room.fx.Sector(room.room, 2, 2).FloorFace.ObjectTexture = 9999; },
                      9, 0},
        TGeometryCase{"double-sided wall entry",
                      [](TSmallRoom& room) { room.fx.Sector(room.room, 2, 1).WallFaces[6 * 1 + 0].Attributes = 0x80; }, 11, 0},
        TGeometryCase{"closed sector",
                      [](TSmallRoom& room) {
                        room.fx.Sector(room.room, 2, 2).Floor = 1;
                        room.fx.Sector(room.room, 2, 2).Ceiling = 1;
                      },
                      0, 0},
        // The ring sector (2, 1) opened to floor 0 and ceiling 0: its floor and
        // ceiling, and the corner walls facing it, appear; the walls between
        // it and the inner sector go.
        TGeometryCase{"opened ring sector",
                      [](TSmallRoom& room) {
                        room.fx.Sector(room.room, 2, 1).Floor = 0;
                        room.fx.Sector(room.room, 2, 1).Ceiling = 0;
                      },
                      14, 0},
        // The same as a wall door: no floor, no ceiling, no wall facing it.
        TGeometryCase{"wall door",
                      [](TSmallRoom& room) {
                        room.fx.Sector(room.room, 2, 1).Floor = 0;
                        room.fx.Sector(room.room, 2, 1).Ceiling = 0;
                        room.fx.Sector(room.room, 2, 1).WallDoorRoom = 2;
                      },
                      8, 0},
        TGeometryCase{"split floor and ceiling",
                      [](TSmallRoom& room) {
                        room.fx.Sector(room.room, 2, 2).FloorSplit = 1;
                        room.fx.Sector(room.room, 2, 2).CeilingSplit = 2;
                      },
                      8, 4}),
    [](const testing::TestParamInfo<TGeometryCase>& param) {
      // Names such as "double-sided wall entry" become "double_sided_wall_entry".
      std::string name = param.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// The twin lists the corners as 1, 0, 3, 2, which reverses the winding so the face shows from the
// other side.
TEST(RoomGeometry, ADoubleSidedEntryAddsItsTwinWithCornersTwoOneFourThree) {
  TSmallRoom t;
  t.fx.Sector(t.room, 2, 1).WallFaces[6 * 1 + 0].ObjectTexture = 5;
  t.fx.Sector(t.room, 2, 1).WallFaces[6 * 1 + 0].Attributes = 0x80;
  t.Build();
  const troom& g = t.fx.Game(t.room);
  std::vector<troom_rectangle> fives;
  for (uint16_t i = 0; i < g.NumRectangles; ++i) {
    if (g.Rectangles[i].Texture == 5) fives.push_back(g.Rectangles[i]);
  }
  ASSERT_EQ(fives.size(), 2u);
  const auto& a = fives[0].Vertices;
  EXPECT_EQ(fives[1].Vertices, (std::array<uint16_t, 4>{a[1], a[0], a[3], a[2]}));
  // The twin keeps the plain shade.
  EXPECT_EQ(static_cast<uint16_t>(g.Vertices[a[0]].Light) >> 8, 12);
}

TEST(RoomGeometry, WallBreaksSetThePieceHeights) {
  TSmallRoom t;
  // The ring sector (2, 1) builds the two pieces of the inner sector's low-z
  // wall.
  t.fx.Sector(t.room, 2, 1).FloorWallBreaks[0] = 0.5f;
  t.fx.Sector(t.room, 2, 1).WallFaces[6 * 1 + 0].ObjectTexture = 5;
  t.fx.Sector(t.room, 2, 1).WallFaces[6 * 1 + 1].ObjectTexture = 6;
  t.Build();
  const troom& g = t.fx.Game(t.room);
  EXPECT_EQ(Spans(g, 5), (std::multiset<std::pair<int, int>>{{4096 - 512, 4096}}));
  EXPECT_EQ(Spans(g, 6), (std::multiset<std::pair<int, int>>{{4096 - 2048, 4096 - 512}}));
}

// Floor 1 raises the sector by one whole 1024 piece from 0 to -1024. Two clicks of 256 add a
// closing piece up to -1536, textured through piece 5 of side 3.
TEST(RoomGeometry, ARaisedFloorGetsAWholePieceAndAClosingPiece) {
  TBuildFixture fx;
  fx.level->SetObjectTextureCount(8);
  const int32_t room = fx.AddRoom(4, 3, 2);
  TextureRoom(fx.Room(room));
  tcuarto_sector& raised = fx.Sector(room, 2, 2);
  raised.Floor = 1;
  raised.FloorClicks = 2;
  raised.WallFaces[6 * 3 + 0].ObjectTexture = 5;  // side 3 faces (3, 2) at floor 0
  raised.WallFaces[6 * 3 + 5].ObjectTexture = 6;
  TBuildContext c = fx.Context();
  build_steps::BuildRoomGeometry(c, room);
  const troom& g = fx.Game(room);
  EXPECT_EQ(Spans(g, 5), (std::multiset<std::pair<int, int>>{{-1024, 0}}));
  EXPECT_EQ(Spans(g, 6), (std::multiset<std::pair<int, int>>{{-1536, -1024}}));
}

// In a room of height 5 the split's 15-click tip gives five whole pieces from 0 to -5120. Each
// runs diagonally from (1024, 1024) to (2048, 2048).
TEST(RoomGeometry, ASplitTipFifteenClicksUpMakesADiagonalWall) {
  TBuildFixture fx;
  fx.level->SetObjectTextureCount(8);
  const int32_t room = fx.AddRoom(3, 3, 5);
  TextureRoom(fx.Room(room));
  tcuarto_sector& s = fx.Sector(room, 2, 2);
  s.FloorSplit = 1;
  s.FloorShape = {15, 0, 0, 0};  // corner 4, the first triangle's tip
  for (int k = 0; k < 6; ++k) s.WallFaces[static_cast<std::size_t>(k)].ObjectTexture = 5;  // group 0
  TBuildContext c = fx.Context();
  build_steps::BuildRoomGeometry(c, room);
  const troom& g = fx.Game(room);
  // Five pieces from the floor to the room's top between corners 1 and 3.
  EXPECT_EQ(Spans(g, 5), (std::multiset<std::pair<int, int>>{
                             {-1024, 0}, {-2048, -1024}, {-3072, -2048}, {-4096, -3072}, {-5120, -4096}}));
  for (uint16_t i = 0; i < g.NumRectangles; ++i) {
    if (g.Rectangles[i].Texture != 5) continue;
    const auto v = Corners(g, g.Rectangles[i]);
    EXPECT_EQ(v[0].X, 1024);
    EXPECT_EQ(v[0].Z, 1024);
    EXPECT_EQ(v[1].X, 2048);
    EXPECT_EQ(v[1].Z, 2048);
  }
  // The second triangle stays a triangle.
  uint16_t floors = 0;
  for (uint16_t i = 0; i < g.NumTriangles; ++i) floors += g.Triangles[i].Texture == kFloor ? 1 : 0;
  EXPECT_EQ(floors, 1);
}

// A rotation of 2 survives in RectangleTurns only for the animated texture and is 0 otherwise. In
// both cases the stored texture word matches the bare id.
TEST(RoomGeometry, TurnsAreKeptOnlyForAnimatedTextures) {
  for (const bool animated : {true, false}) {
    TSmallRoom t;
    tface_texture& floor = t.fx.Sector(t.room, 2, 2).FloorFace;
    floor.ObjectTexture = animated ? kAnimated : 5;
    floor.Rotation = 2;
    t.Build();
    const troom& g = t.fx.Game(t.room);
    int found = 0;
    for (uint16_t i = 0; i < g.NumRectangles; ++i) {
      if (g.Rectangles[i].Texture != floor.ObjectTexture) continue;
      ++found;
      EXPECT_EQ(g.RectangleTurns[i], animated ? 2 : 0);
    }
    EXPECT_EQ(found, 1) << "the stored word is the bare index";
  }
}

// Every refusal leaves exactly one report line that names room 1.
TEST(RoomGeometry, RoomsThatDoNotFitAreRefused) {
  struct TCase {
    const char* what;
    std::function<void(TSmallRoom&)> change;
  };
  const TCase cases[] = {
      {"base past six pieces", [](TSmallRoom& t) { t.fx.Sector(t.room, 1, 1).Floor = 7; }},
      {"negative base", [](TSmallRoom& t) { t.fx.Sector(t.room, 2, 2).Ceiling = -1; }},
      {"object texture past 9999", [](TSmallRoom& t) { t.fx.Sector(t.room, 2, 2).FloorFace.ObjectTexture = 10000; }},
      {"corners past 16 bits", [](TSmallRoom& t) { t.fx.Game(t.room).YBottom = 40000; }},
      {"no such game room", [](TSmallRoom& t) { t.fx.level->SetRoomCount(0); }},
  };
  for (const TCase& k : cases) {
    TSmallRoom t;
    k.change(t);
    t.Build();
    EXPECT_TRUE(t.fx.report.Refused) << k.what;
    ASSERT_EQ(t.fx.report.Lines.size(), 1u) << k.what;
    EXPECT_NE(t.fx.report.Lines[0].find("room 1"), std::string::npos) << t.fx.report.Lines[0];
  }
}

// A 20 x 20 chequerboard of open sectors and 5-high pillars over the 18 x 18 inside, with every
// face double-sided, needs more faces than the 3000 the builder allows.
TEST(RoomGeometry, MoreFacesThanThePoolHoldsRefuseTheRoom) {
  TBuildFixture fx;
  fx.level->SetObjectTextureCount(8);
  const int32_t room = fx.AddRoom(20, 20, 5);
  tcuarto& r = fx.Room(room);
  TextureRoom(r);
  // A chequerboard of open sectors and solid pillars, every face
  // double-sided.
  for (std::size_t c = 2; c < 20; ++c) {
    for (std::size_t z = 2; z < 20; ++z) {
      tcuarto_sector& s = r.Sectors[c][z];
      s.Floor = (c + z) % 2 == 0 ? 0 : 5;
      for (tface_texture& f : s.WallFaces) f.Attributes = 0x80;
      s.FloorFace.Attributes = s.CeilingFace.Attributes = 0x80;
    }
  }
  TBuildContext c = fx.Context();
  build_steps::BuildRoomGeometry(c, room);
  EXPECT_TRUE(fx.report.Refused);
  EXPECT_NE(fx.Lines().find("more than 3000 faces"), std::string::npos) << fx.Lines();
  EXPECT_EQ(fx.Game(room).NumRectangles, 0) << "nothing of a refused room is written";
}

// ---- rotated faces ------------------------------------------------------------

TEST(RotatedFaces, FacesTurnByTheirCounts) {
  TBuildFixture fx;
  fx.AddRoom(3, 3, 2);
  troom& g = fx.Game(1);
  g.NumRectangles = 4;
  g.NumTriangles = 4;
  for (uint8_t t = 0; t < 4; ++t) {
    g.Rectangles[t] = {{10, 11, 12, 13}, 7};
    g.RectangleTurns[t] = t;
    g.Triangles[t] = {{7, 8, 9}, 7};
    g.TriangleTurns[t] = t;
  }
  TBuildContext c = fx.Context();
  build_steps::FixRotatedFaces(c);
  const std::array<std::array<uint16_t, 4>, 4> rectangles{
      {{10, 11, 12, 13}, {13, 10, 11, 12}, {12, 13, 10, 11}, {11, 12, 13, 10}}};
  const std::array<std::array<uint16_t, 3>, 4> triangles{{{7, 8, 9}, {9, 7, 8}, {8, 9, 7}, {7, 8, 9}}};
  for (std::size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(g.Rectangles[t].Vertices, rectangles[t]) << t;
    EXPECT_EQ(g.Triangles[t].Vertices, triangles[t]) << t;
    EXPECT_EQ(g.RectangleTurns[t], t) << "the counts are kept";
    EXPECT_EQ(g.Rectangles[t].Texture, 7);
  }
}

}  // namespace
