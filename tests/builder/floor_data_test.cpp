/*
 * Tests the sector floor-data steps of build_steps. Each test builds a TBuildFixture for one game
 * code and adds rooms. It then sets editor sector fields and calls steps directly on a context, in
 * the order the build would. Afterwards it checks the words written for a sector, the game
 * sector's height byte or BoxIndex, and the report's Refused flag and Lines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "builder_fixture.h"

namespace {

using builder_test::TBuildFixture;
using Words = std::vector<uint16_t>;

// One surface example. `ceiling` chooses which set of editor fields gets split, clicks, shape and
// doorRoom. `words` are the expected floor-data words of the sector, empty for no entry.
// `byteChange` is the expected shift of the game sector's height byte.
struct TSurfaceCase {
  const char* what;
  int32_t code;
  bool ceiling;
  uint8_t split;
  int8_t clicks;
  std::array<int8_t, 4> shape;
  uint8_t doorRoom;
  Words words;
  int byteChange;
};

class SectorSurfaces : public testing::TestWithParam<TSurfaceCase> {};

TEST_P(SectorSurfaces, EntryAndHeightByte) {
  const TSurfaceCase& k = GetParam();
  TBuildFixture fx(k.code);
  const int32_t room = fx.AddRoom(4, 4, 3);
  tcuarto_sector& s = fx.Sector(room, 2, 2);
  // Only the chosen surface is set, so the other stays at the fixture's defaults.
  if (k.ceiling) {
    s.CeilingSplit = k.split;
    s.CeilingClicks = k.clicks;
    s.CeilingShape = k.shape;
    s.CeilingDoorRoom = k.doorRoom;
  } else {
    s.FloorSplit = k.split;
    s.FloorClicks = k.clicks;
    s.FloorShape = k.shape;
    s.FloorDoorRoom = k.doorRoom;
  }
  troom_sector& g = fx.GameSector(room, 2, 2);
  // Known starting heights let byteChange be read as a difference. For example, the "floor slant"
  // row ends with Floor at 8, giving -2.
  g.Floor = 10;
  g.Ceiling = -20;
  TBuildContext c = fx.Context();
  // All four steps run for every case. Each case expects at most one entry, so the words show
  // which step answered and that the others wrote nothing.
  build_steps::AddFloorSlant(c, room, 2, 2);
  build_steps::AddCeilingSlant(c, room, 2, 2);
  build_steps::AddFloorSplit(c, room, 2, 2);
  build_steps::AddCeilingSplit(c, room, 2, 2);
  EXPECT_FALSE(fx.report.Refused) << fx.Lines();
  // A FloorDataIndex of 0 stands for no entry and is compared against empty Words.
  EXPECT_EQ(g.FloorDataIndex != 0 ? fx.SectorWords(room, 2, 2) : Words{}, k.words);
  EXPECT_EQ(k.ceiling ? g.Ceiling + 20 : g.Floor - 10, k.byteChange);
}

// The rows include edge cases that must write nothing and keep the byte. A split with code TR2_TRG
// writes nothing. So does a split tip of 20 clicks, and a slant whose byte change would pass -128.
INSTANTIATE_TEST_SUITE_P(
    Examples, SectorSurfaces,
    testing::Values(
        TSurfaceCase{"floor slant", TR2, false, 0, 0, {0, 0, 0, 2}, 0, {0x8002, 0x0002}, -2},
        TSurfaceCase{"floor slant folded", TR2, false, 0, 0, {-1, 0, 0, 0}, 0, {0x8002, 0x0100}, 0},
        TSurfaceCase{"ceiling slant", TR2, true, 0, 0, {0, 0, 0, 2}, 0, {0x8003, 0x00FE}, 2},
        TSurfaceCase{"flat", TR3, false, 0, 3, {0, 0, 0, 0}, 0, {}, 0},
        TSurfaceCase{"floor split", TR3, false, 1, 0, {4, 0, 0, 0}, 0, {0x8088, 0x0400}, -4},
        TSurfaceCase{"floor split door", TR3, false, 1, 0, {4, 0, 0, 0}, 5, {0x808E, 0x0400}, -4},
        TSurfaceCase{"floor split before code 5", TR2_TRG, false, 1, 0, {4, 0, 0, 0}, 0, {}, 0},
        TSurfaceCase{"ceiling split", TR3, true, 1, 0, {4, 0, 0, 0}, 0, {0x838A, 0x0400}, 4},
        TSurfaceCase{"floor split kind 2", TR3, false, 2, 0, {0, 0, 2, 2}, 0, {0x8000 | 7 | 14 * 32 | 512 | 14 * 1024 | 16384, 0x0202}, -2},
        // A tip 20 clicks up leaves the 4-bit field: left out, byte kept.
        TSurfaceCase{"split out of range", TR3, false, 1, 0, {20, 0, 0, 0}, 0, {}, 0},
        // 10 - 254 would pass -128.
        TSurfaceCase{"slant byte would wrap", TR2, false, 0, 0, {0, 127, 0, 127}, 0, {}, 0}),
    [](const testing::TestParamInfo<TSurfaceCase>& param) {
      // Test names may hold only letters, digits and underscores, so spaces in `what` become
      // underscores.
      std::string name = param.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// An out-of-range split tip is left out without refusing the build, but exactly one report line
// names the sector.
TEST(SectorFloorData, LeftOutEntriesAreNoted) {
  TBuildFixture fx(TR3);
  const int32_t room = fx.AddRoom(4, 4, 3);
  fx.Sector(room, 2, 2).FloorSplit = 1;
  fx.Sector(room, 2, 2).FloorShape = {20, 0, 0, 0};
  TBuildContext c = fx.Context();
  build_steps::AddFloorSplit(c, room, 2, 2);
  EXPECT_FALSE(fx.report.Refused);
  ASSERT_EQ(fx.report.Lines.size(), 1u);
  EXPECT_NE(fx.report.Lines[0].find("room 1, column 2, row 2"), std::string::npos) << fx.report.Lines[0];
}

TEST(SectorFloorData, StepSounds) {
  struct TCase {
    int32_t code;
    uint8_t sound;
    uint16_t box;
  };
  // Every case starts from BoxIndex 0x0125. With TR3, sound 0 leaves it as it was, and with
  // TR2_TRG, sound 1 leaves it too.
  for (const TCase& k : {TCase{TR3, 1, 0x012C}, TCase{TR3, 0, 0x0125}, TCase{TR3, 15, 0x012F},
                         TCase{TR3, 0x32, 0x012D}, TCase{TR2_TRG, 1, 0x0125}}) {
    TBuildFixture fx(k.code);
    const int32_t room = fx.AddRoom(4, 4, 3);
    fx.Sector(room, 2, 3).StepSound = k.sound;
    fx.GameSector(room, 2, 3).BoxIndex = 0x0125;
    TBuildContext c = fx.Context();
    build_steps::SetStepMaterial(c, room, 2, 3);
    // int{} makes the sound print as a number rather than a character.
    EXPECT_EQ(fx.GameSector(room, 2, 3).BoxIndex, k.box) << int{k.sound};
  }
}

TEST(SectorFloorData, ClimbDeathAndMonkeyLandWhereTheRoomsBelowEnd) {
  TBuildFixture fx(TR3);
  const int32_t upper = fx.AddRoom(4, 4, 3);
  const int32_t lower = fx.AddRoom(4, 4, 3);
  // With a room below set, the climb, death and monkey entries of sector 2, 2 land in the lower
  // room's sector at the same column and row. The upper sector gets no index.
  fx.GameSector(upper, 2, 2).RoomBelow = static_cast<uint8_t>(lower - 1);
  tcuarto_sector& s = fx.Sector(upper, 2, 2);
  s.ClimbBits = 5;
  s.Death = 1;
  s.Monkey = 1;
  // Sector 3, 3 has no room below, so its climb entry stays in the upper room as a single word.
  fx.Sector(upper, 3, 3).ClimbBits = 5;
  TBuildContext c = fx.Context();
  build_steps::AddClimbData(c, upper, 2, 2);
  build_steps::AddDeathData(c, upper, 2, 2);
  build_steps::AddMonkeyData(c, upper, 2, 2);
  build_steps::AddClimbData(c, upper, 3, 3);
  EXPECT_EQ(fx.GameSector(upper, 2, 2).FloorDataIndex, 0);
  EXPECT_EQ(fx.SectorWords(lower, 2, 2), (Words{0x0506, 0x0005, 0x8013}));
  EXPECT_EQ(fx.SectorWords(upper, 3, 3), (Words{0x8506}));
}

// On a sector that opens through its wall the game reads the room behind at
// the same place, so death and monkey-swing go there; the door sector keeps
// its portal entry alone.
TEST(SectorFloorData, DeathAndMonkeyOnADoorSectorGoToTheRoomBehind) {
  TBuildFixture fx(TR3);
  const int32_t one = fx.AddRoom(5, 4, 3);
  // Room two starts at X 3 * 1024, so room one's column 5 and room two's column 1 are the
  // wall-door pair.
  const int32_t two = fx.AddRoom(4, 4, 3, 3 * 1024, 0);
  fx.Sector(one, 5, 2).WallDoorRoom = static_cast<uint8_t>(two);
  fx.Sector(two, 1, 2).WallDoorRoom = static_cast<uint8_t>(one);
  tcuarto_sector& door = fx.Sector(two, 1, 2);
  door.Death = 1;
  door.Monkey = 1;
  fx.Sector(one, 5, 2).Death = 1;
  TBuildContext c = fx.Context();
  // In the build's order: room by room, each sector's portal entry first.
  for (const auto& [room, column] : {std::pair{one, 5}, std::pair{two, 1}}) {
    build_steps::AddWallPortal(c, room, column, 2);
    build_steps::AddDeathData(c, room, column, 2);
    build_steps::AddMonkeyData(c, room, column, 2);
  }
  // Each door sector keeps only its portal entry. Room one's death goes to room two's column 2,
  // and room two's death and monkey go to room one's column 4, with no report lines.
  EXPECT_EQ(fx.SectorWords(one, 5, 2), (Words{0x8001, 1}));
  EXPECT_EQ(fx.SectorWords(two, 1, 2), (Words{0x8001, 0}));
  EXPECT_EQ(fx.SectorWords(one, 4, 2), (Words{0x0005, 0x8013}));
  EXPECT_EQ(fx.SectorWords(two, 2, 2), (Words{0x8005}));
  EXPECT_EQ(fx.Lines(), "");
}

TEST(SectorFloorData, MonkeySwingNeedsCodeFive) {
  TBuildFixture fx(TR2);
  const int32_t room = fx.AddRoom(4, 4, 3);
  fx.Sector(room, 2, 2).Monkey = 1;
  TBuildContext c = fx.Context();
  build_steps::AddMonkeyData(c, room, 2, 2);
  EXPECT_EQ(fx.GameSector(room, 2, 2).FloorDataIndex, 0);
}

TEST(SectorFloorData, AFullFloorDataRefusesTheBuild) {
  TBuildFixture fx(TR2);
  const int32_t room = fx.AddRoom(4, 4, 3);
  fx.Sector(room, 2, 2).Death = 1;
  // The floor data is already at 0x10000 words, so the death entry cannot be added. The build is
  // refused and the sector keeps index 0.
  fx.level->SetFloorDataLength(0x10000);
  TBuildContext c = fx.Context();
  build_steps::AddDeathData(c, room, 2, 2);
  EXPECT_TRUE(fx.report.Refused);
  EXPECT_EQ(fx.GameSector(room, 2, 2).FloorDataIndex, 0);
}

TEST(SectorFloorData, SectorsOutsideTheGridRefuse) {
  TBuildFixture fx(TR2);
  const int32_t room = fx.AddRoom(4, 4, 3);
  TBuildContext c = fx.Context();
  // Column 5 lies outside a room made with AddRoom(4, 4, 3), and the step refuses rather than
  // writing.
  build_steps::AddFloorSlant(c, room, 5, 1);
  EXPECT_TRUE(fx.report.Refused);
}

}  // namespace
