/*
 * Checks how build_steps::BuildRoomStatics turns a room's ornaments into game statics. TOrnaments
 * builds one 4 x 4 room at X 2048, Z 1024 with ambient 10, static meshes of ids 30 and 31, and a
 * floor byte of -4 at column 2, row 3. Add appends an ornament and Build runs the step. The tests
 * check placement, light and colour per version code, and which ornaments are left out.
 */
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "foundation/pixels.h"
#include "level/build/sectors.h"

namespace {

using builder_test::TBuildFixture;

struct TOrnaments {
  TBuildFixture fx;
  explicit TOrnaments(int32_t code) : fx(code) {
    fx.AddRoom(4, 4, 3, 2048, 1024);
    fx.level->SetStaticMeshCount(2);
    fx.level->StaticMeshes[0].Id = 30;
    fx.level->StaticMeshes[1].Id = 31;
    fx.Room(1).AmbientLevel = 10;
    fx.Room(1).AmbientColour = 0x204080;
    fx.GameSector(1, 2, 3).Floor = -4;
  }
  tcuarto_ornament& Add(uint32_t mesh) {
    tcuarto& r = fx.Room(1);
    ++r.OrnamentCount;
    tcuarto_ornament& o = r.Ornaments[static_cast<std::size_t>(r.OrnamentCount)];
    // Ornament slots count from 1, so the count is raised before it indexes the slot; the defaults
    // put the ornament at column 2, row 3, height 1 with light 5.
    o = tcuarto_ornament{mesh, 3, 2, 1, 1, 0, 0, 0, 0x808080, 5};
    return o;
  }
  void Build() {
    TBuildContext c = fx.Context();
    build_steps::BuildRoomStatics(c, 1);
  }
};

TEST(Statics, PlacementFacingAndOffsets) {
  TOrnaments t(TR1);
  tcuarto_ornament& o = t.Add(1);
  o.AdjustX = -3;
  o.AdjustY = 5;
  o.AdjustZ = 5;
  o.Orientation = 1;
  t.Build();
  ASSERT_EQ(t.fx.Game(1).NumStatics, 1);
  const troom_static& s = t.fx.Game(1).Statics[0];
  // Room X 2048, plus 1024 for column 2 and 512 to reach the sector's middle; AdjustX -3 moves by
  // tenths of 1024, giving -307 after truncation. Z is worked the same way for row 3, and AdjustZ
  // 5 adds 512.
  EXPECT_EQ(s.X, 2048 + 1024 + 512 - 307);
  EXPECT_EQ(s.Z, 1024 + 2048 + 512 + 512);
  // Floor byte -4 gives -1024; height 1 lifts by 256 and AdjustY 5 by 512 more, since up is
  // negative Y.
  EXPECT_EQ(s.Y, -4 * 256 - 256 - 512);
  // Orientation 1 gives 8192, light 5 gives 5 * 256, and mesh index 1 gives the second mesh's id,
  // 31.
  EXPECT_EQ(s.Rotation, 8192);
  EXPECT_EQ(s.Intensity, 5 * 256);
  EXPECT_EQ(s.MeshId, 31);
}

TEST(Statics, LightAndColourPerVersionCode) {
  uint32_t shaded = 0x204080;
  ShadeColor(shaded, 10);
  // The ambient colour shaded by level 10, with each channel cut to 5 bits and packed red, green,
  // blue from bit 10 down.
  const uint16_t colour = static_cast<uint16_t>((((shaded >> 16) & 0xFF) >> 3) << 10 |
                                                (((shaded >> 8) & 0xFF) >> 3) << 5 | ((shaded & 0xFF) >> 3));
  struct TCase {
    int32_t code;
    uint16_t at14, at16;
  };
  // Light -1 takes the room's ambient: TR2 writes 10 * 256 = 2560 in both fields, TR2_TRG and TR4
  // write the packed colour in both, and TRC writes the colour, then 1.
  for (const TCase& k : {TCase{TR2, 2560, 2560}, TCase{TR2_TRG, colour, colour}, TCase{TR4, colour, colour},
                         TCase{TRC, colour, 1}}) {
    TOrnaments t(k.code);
    t.Add(0).Light = -1;
    t.Build();
    const troom_static20& s = t.fx.Game(1).Statics20[0];
    EXPECT_EQ(s.Intensity1, k.at14) << k.code;
    EXPECT_EQ(s.Intensity2, k.at16) << k.code;
    EXPECT_EQ(s.MeshId, 30);
  }
  TOrnaments t(TR1);
  t.Add(0).Light = -1;
  t.Build();
  EXPECT_EQ(t.fx.Game(1).Statics[0].Intensity, 2560);
}

TEST(Statics, AMissingMeshEndsTheRoom) {
  TOrnaments t(TR2);
  t.Add(0);
  t.Add(1);
  t.Add(2);
  t.Add(0);
  t.Build();
  // Mesh index 2 has no static mesh: the two statics before it stay, one line is reported, and the
  // last ornament is not placed.
  EXPECT_EQ(t.fx.Game(1).NumStatics, 2);
  EXPECT_EQ(t.fx.report.Lines.size(), 1u);
}

TEST(Statics, OrnamentsOffTheGridOrPastTheCapacityAreLeftOut) {
  TOrnaments t(TR2);
  t.Add(0).Column = 9;
  t.Add(0);
  // With 127 statics already present, the second ornament makes 128 and the third is left out;
  // together with the off-grid first, that gives two lines.
  t.fx.Game(1).NumStatics = 127;
  t.Add(0);
  t.Build();
  EXPECT_EQ(t.fx.Game(1).NumStatics, 128);
  EXPECT_EQ(t.fx.report.Lines.size(), 2u);
  EXPECT_FALSE(t.fx.report.Refused);
}

// An ornament on a wall sector (floor byte -127) stands at its height above
// the room's bottom, with a line naming it; one on a floor keeps its floor
// byte.
TEST(Statics, AnOrnamentOnAWallStandsOnTheRoomsBottom) {
  for (const int32_t code : {TR1, TR4}) {
    SCOPED_TRACE(code);
    TOrnaments t(code);
    t.fx.Game(1).YBottom = 512;
    t.fx.GameSector(1, 1, 3).Floor = kWallFloor;
    t.Add(0);  // column 2, row 3, height 1: the floor of byte -4
    tcuarto_ornament& wall = t.Add(1);
    wall.Column = 1;
    wall.AdjustY = 5;
    t.Build();
    ASSERT_EQ(t.fx.Game(1).NumStatics, 2);
    EXPECT_FALSE(t.fx.report.Refused);
    EXPECT_EQ(t.fx.Lines(), "room 1, column 1, row 3: ornament 2 is in a wall sector, placed at its height above "
                            "the room's base floor\n");
    const int32_t floorY = code == TR1 ? t.fx.Game(1).Statics[0].Y : t.fx.Game(1).Statics20[0].Y;
    const int32_t wallY = code == TR1 ? t.fx.Game(1).Statics[1].Y : t.fx.Game(1).Statics20[1].Y;
    const int32_t wallX = code == TR1 ? t.fx.Game(1).Statics[1].X : t.fx.Game(1).Statics20[1].X;
    EXPECT_EQ(floorY, -4 * 256 - 256);
    EXPECT_EQ(wallY, 512 - 256 - 512);
    EXPECT_EQ(wallX, 2048 + 512);  // the wall's own column
  }
}

}  // namespace
