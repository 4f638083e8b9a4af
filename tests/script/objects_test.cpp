// Items, cameras, sinks, sound sources, static meshes, alternate rooms and
// single floor-data entries.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/build/sectors.h"
#include "level/profile.h"
#include "script/state.h"
#include "script/targets.h"
#include "script_test_support.h"

namespace {

using script_test::Compile;
using script_test::Error;
using script_test::MakeLevel;
using script_test::MadeFloor;
using script_test::Sector;
using script_test::SectorList;
using Words = std::vector<uint16_t>;

// The centre of sector (3, 4) of room 2 of MakeLevel, on its floor.
constexpr int32_t kX = 2 * 10240 + 2 * 1024 + 512;
// Row 4 starts three sectors in, and room 2 starts two steps of 2048 in: 4096 + 3072 + 512 = 7680.
constexpr int32_t kZ = 2 * 2048 + 3 * 1024 + 512;
const int32_t kY = MadeFloor(3, 4) * 256;

TEST(PutItem, WorkedExampleInATr1Level) {
  Ttrlevel level = MakeLevel(TR1);
  ASSERT_EQ(Compile(level, "Put_Item(2,3,4,0,5,1,0)"), 0) << Error();
  ASSERT_EQ(level.NumItems, 1u);
  // With seven parameters, facing 1 becomes angle 0x4000, the intensity field defaults to 0x10FF
  // and the last field is 0.
  EXPECT_EQ(level.ItemsTR1[0], (tlevel_item_tr1{5, 1, kX, kY, kZ, 0x4000, 0x10FF, 0}));
}

TEST(PutItem, AmountGivesIdenticalItems) {
  Ttrlevel level = MakeLevel(TR1);
  // The ninth parameter is an amount: three identical items are written.
  ASSERT_EQ(Compile(level, "Put_Item(2,3,4,0,5,1,0,0,3)"), 0) << Error();
  ASSERT_EQ(level.NumItems, 3u);
  // With nine parameters the intensity is the room's ambient level (0x14).
  const tlevel_item_tr1 expected{5, 1, kX, kY, kZ, 0x4000, 0x14FF, 0};
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(level.ItemsTR1[i], expected);
  // Amounts of 0 or below write nothing and still succeed, leaving the three from before.
  for (const char* none : {"Put_Item(2,3,4,0,5,1,0,0,0)", "Put_Item(2,3,4,0,5,1,0,0,-4)"}) {
    ASSERT_EQ(Compile(level, none), 0) << Error();
    EXPECT_EQ(level.NumItems, 3u);
  }
}

TEST(PutItem, ClassicFormsByParameterCount) {
  const struct {
    int32_t Code;
    const char* Line;
    tlevel_item_tr1 Expected;
  } cases[] = {
      {TR1, "Put_Item(2,3,4,2,5,2,1,62)", {5, 1, kX, kY - 512, kZ + 512, 0x8000, 0x10FF, 0x3E00}},
      {TR1_TUB, "Put_Item(2,3,4,0,9,3,2,0,1,200)", {9, 1, kX, kY, kZ - 512, 0xC000, 0xC8FF, 0}},
      {TR1, "Put_Item(2,3,4,-1,5,0,9,0,1)", {5, 1, kX, kY + 256, kZ, 0x0000, 0x14FF, 0}},
  };
  // Height counts 256 units upward, so 2 gives kY - 512 and -1 gives kY + 256. Edge 1 moves z by
  // +512, edge 2 by -512, and edge 9 stays at the centre. An eighth parameter of 62 goes into the
  // high byte of the last field (0x3E00), and a tenth of 200 into the high byte of the intensity
  // field (0xC8FF).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    ASSERT_EQ(Compile(level, c.Line), 0) << Error();
    ASSERT_EQ(level.NumItems, 1u);
    EXPECT_EQ(level.ItemsTR1[0], c.Expected);
  }
}

TEST(PutItem, LaterFormsByVersionAndParameterCount) {
  const struct {
    int32_t Code;
    const char* Line;
    tlevel_item Expected;
  } cases[] = {
      {TR2, "Put_Item(2,3,4,0,5,1,0)", {5, 1, kX, kY, kZ, 0x4000, 0xFF10, 0xFF0F, 0}},
      {TR2_TRG, "Put_Item(2,3,4,0,5,0,3,1,1,200)", {5, 1, kX - 512, kY, kZ, 0, 0xFFC8, 0xFF0F, 0x0100}},
      {TR3, "Put_Item(2,3,4,0,5,3,4,0,1,31,16,8)", {5, 1, kX + 512, kY, kZ, 0xC000, 0x221F, 0x221F, 0}},
      {TR3, "Put_Item(2,3,4,0,5,1,0,0,1,10)", {5, 1, kX, kY, kZ, 0x4000, 0x294A, 0x294A, 0}},
      {TR3, "Put_Item(2,3,4,0,5,1,0,0,1,10,20)", {5, 1, kX, kY, kZ, 0x4000, 0x2A8A, 0x2A8A, 0}},
      {TR3, "Put_Item(2,3,4,0,5,1,0)", {5, 1, kX, kY, kZ, 0x4000, 0x4210, 0x4210, 0}},
      {TR4, "Put_Item(2,3,4,0,5,1,0,0,1,16,16,16,1234)", {5, 1, kX, kY, kZ, 0x4000, 0xFF10, 1234, 0}},
      {TR4, "Put_Item(2,3,4,0,5,1,0)", {5, 1, kX, kY, kZ, 0x4000, 0xFF10, 0, 0}},
      {TRC, "Put_Item(2,3,4,0,5,1,0,0,1,16,16,16,-2)", {5, 1, kX, kY, kZ, 0x4000, 0xFF10, 0xFFFE, 0}},
      {TRC, "Put_Item(2,3,4,0,5,1,0,0,1,16,16)", {5, 1, kX, kY, kZ, 0x4000, 0xFF10, 0, 0}},
  };
  // TR2 and TR2_TRG put the intensity in the low byte (0xFF10 by default, 0xFFC8 for 200), and
  // edge 3 moves x by -512. TR3 packs v1 + v2 × 32 + v3 × 1024 into both fields: 31, 16, 8 gives
  // 0x221F, a lone 10 fills all three (0x294A), a missing third copies the first (0x2A8A), and
  // with no values all three are 16.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    ASSERT_EQ(Compile(level, c.Line), 0) << Error();
    ASSERT_EQ(level.NumItems, 1u);
    // In TR4 and TRC the thirteenth parameter fills the second intensity field as 16 bits, so -2
    // gives 0xFFFE. Without it the field is 0.
    EXPECT_EQ(level.Items[0], c.Expected);
  }
}

// Facing x 64 is taken as a byte: whole turns added or taken away change
// nothing.
TEST(Facing, CountsQuarterTurnsModuloAWholeTurn) {
  const struct {
    const char* Facing;
    uint16_t Angle;
  } cases[] = {
      {"0", 0x0000},  {"3", 0xC000},  {"4", 0x0000},          {"5", 0x4000},
      {"-1", 0xC000}, {"-6", 0x8000}, {"2147483647", 0xC000}, {"-2147483648", 0x0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Facing);
    Ttrlevel level = MakeLevel(TR2);
    // One facing is given to both an item and a static mesh, and both must get the same angle.
    // Only the facing modulo 4 counts: 5 gives 0x4000, -1 gives 0xC000, -6 gives 0x8000, and the
    // ends of the 32-bit range give 0xC000 and 0.
    ASSERT_EQ(Compile(level, std::string("Put_Item(2,3,4,0,5,") + c.Facing + ",0)\nPut_Static_Mesh(2,3,4,0,7," +
                                 c.Facing + ")\n"),
              0)
        << Error();
    ASSERT_EQ(level.NumItems, 1u);
    EXPECT_EQ(level.Items[0].Angle, c.Angle);
    ASSERT_EQ(level.Rooms[1].NumStatics, 1);
    EXPECT_EQ(level.Rooms[1].Statics20[0].Rotation, c.Angle);
  }
}

TEST(PutItem, ParametersOfAnEarlierLineAreNotUsed) {
  Ttrlevel level = MakeLevel(TR4);
  // The second line has seven parameters, so the 200, the colours and the 999 of the first line
  // must not carry over into the second item.
  ASSERT_EQ(Compile(level, "Put_Item(2,3,4,0,5,1,0,200,1,30,30,30,999)\nPut_Item(2,3,4,0,5,1,0)\n"), 0) << Error();
  ASSERT_EQ(level.NumItems, 2u);
  EXPECT_EQ(level.Items[1], (tlevel_item{5, 1, kX, kY, kZ, 0x4000, 0xFF10, 0, 0}));
}

TEST(PutItem, TheItemListHasALimit) {
  Ttrlevel level = MakeLevel(TR1);
  level.SetItemCount(65534);
  // Starting from 65534 items, an amount of 2 would pass 65535, so the whole line is refused and
  // neither item is added. A single item reaching 65535 is still accepted.
  EXPECT_EQ(Compile(level, "Put_Item(2,3,4,0,5,1,0,0,2)"), -1);
  EXPECT_EQ(Error(), "Too many items in level:->Put_Item(2,3,4,0,5,1,0,0,2)");
  EXPECT_EQ(level.NumItems, 65534u);
  ASSERT_EQ(Compile(level, "Put_Item(2,3,4,0,5,1,0,0,1)"), 0) << Error();
  EXPECT_EQ(level.NumItems, 65535u);
}

TEST(CameraAndSink, ShareOneList) {
  Ttrlevel level = MakeLevel(TR2);
  ASSERT_EQ(Compile(level,
                    "Add_Camera(2,3,4,1)\n"
                    "Add_Camera(2,3,4,0,5)\n"
                    "Add_Sink(2,3,4,0,300)\n"
                    "Add_Sink(2,3,4,2,300,7)\n"),
            0)
      << Error();
  // Cameras and sinks go into the one Cameras list in the order of their lines. Each height step
  // raises y by 256, and a camera's fifth parameter goes into the last field.
  ASSERT_EQ(level.NumCameras, 4u);
  EXPECT_EQ(level.Cameras[0], (tlevel_camera{kX, kY - 256, kZ, 1, 0}));
  EXPECT_EQ(level.Cameras[1], (tlevel_camera{kX, kY, kZ, 1, 5}));
  // A sink's fifth parameter, 300, takes the field that holds 1 for each camera here, and its
  // sixth fills the last field.
  EXPECT_EQ(level.Cameras[2], (tlevel_camera{kX, kY, kZ, 300, 0}));
  EXPECT_EQ(level.Cameras[3], (tlevel_camera{kX, kY - 512, kZ, 300, 7}));
}

TEST(SoundSource, TakesItsParametersUnchanged) {
  Ttrlevel level = MakeLevel(TR3);
  ASSERT_EQ(Compile(level, "Put_Sound_Source(2,3,4,1,120,64)"), 0) << Error();
  ASSERT_EQ(level.NumSoundSources, 1u);
  // Height 1 lifts the source 256 units; the sound number and the last value are stored as
  // written.
  EXPECT_EQ(level.SoundSources[0], (tsound_source{kX, kY - 256, kZ, 120, 64}));
}

// The y and x of the one object a line wrote into MakeLevel's level.
std::pair<int32_t, int32_t> PlacedYX(const Ttrlevel& level) {
  // Items are checked first, then cameras, sound sources and room 2's statics, since each case
  // writes only one of them. The item and static arrays used depend on whether the version is
  // TR1_TUB or earlier.
  if (level.NumItems == 1) {
    return level.VersionCode <= TR1_TUB ? std::pair{level.ItemsTR1[0].Y, level.ItemsTR1[0].X}
                                        : std::pair{level.Items[0].Y, level.Items[0].X};
  }
  if (level.NumCameras == 1) return {level.Cameras[0].Y, level.Cameras[0].X};
  if (level.NumSoundSources == 1) return {level.SoundSources[0].Y, level.SoundSources[0].X};
  const troom& room = level.Rooms[1];
  // A room with no statics, or with several, gives {0, 0}, which no case expects.
  if (room.NumStatics != 1) return {0, 0};
  return level.VersionCode <= TR1_TUB ? std::pair{room.Statics[0].Y, room.Statics[0].X}
                                      : std::pair{room.Statics20[0].Y, room.Statics20[0].X};
}

// A wall sector's floor byte (-127) is no floor: an object the script puts
// there stands at its height above the room's bottom, as the build's own
// objects do, and the build's log names the line. The same line on a floor
// keeps the floor byte.
TEST(ObjectCommands, AnObjectOnAWallStandsOnTheRoomsBottom) {
  constexpr int32_t kBottom = 1024;
  const struct {
    int32_t Code;
    const char* Line;  // on sector (1, 4) of room 2, a wall
    int32_t Height;
    int32_t Dx;  // the edge's shift along x
  } cases[] = {
      {TR1, "Put_Item(2,1,4,0,5,1,0)", 0, 0},
      {TR4, "Put_Item(2,1,4,1,5,1,4)", 1, 512},
      {TR2, "Add_Camera(2,1,4,4)", 4, 0},
      {TR3, "Add_Sink(2,1,4,0,300)", 0, 0},
      {TR4, "Put_Sound_Source(2,1,4,1,120,64)", 1, 0},
      {TR1, "Put_Static_Mesh(2,1,4,2,7,1)", 2, 0},
      {TRC, "Put_Static_Mesh(2,1,4,0,7,1,3)", 0, -512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    for (const bool wall : {true, false}) {
      Ttrlevel level = MakeLevel(c.Code);
      level.Rooms[1].YBottom = kBottom;
      // Room 2's bottom is set to 1024 and sector (1, 4) is made a wall. The expected y is then
      // 1024 minus height × 256 on the wall, and the floor of (3, 4) on the floor run.
      SectorAt(level.Rooms[1], 1, 4)->Floor = kWallFloor;
      std::string line = c.Line;
      // The floor run moves the same line to column 3 and keeps every other parameter.
      if (!wall) line.replace(line.find("2,1,4,"), 6, "2,3,4,");
      ASSERT_EQ(Compile(level, "; first\n" + line), 0) << Error();
      const int32_t floor = wall ? kBottom : MadeFloor(3, 4) * 256;
      // x is the centre of the sector's column in room 2 plus the edge shift, which the wall does
      // not change.
      const int32_t x = 2 * 10240 + (wall ? 0 : 2 * 1024) + 512 + c.Dx;
      EXPECT_EQ(PlacedYX(level), (std::pair{floor - c.Height * 256, x})) << (wall ? "wall" : "floor");
      const std::vector<std::string> notes{
          "script line 2, " + line + ": in a wall sector, placed at its height above the room's base floor"};
      EXPECT_EQ(ScriptNotes, wall ? notes : std::vector<std::string>{});
    }
  }
  // An amount of 0 writes no item, and tells of none.
  Ttrlevel level = MakeLevel(TR1);
  SectorAt(level.Rooms[1], 1, 4)->Floor = kWallFloor;
  ASSERT_EQ(Compile(level, "Put_Item(2,1,4,0,5,1,0,0,0)"), 0) << Error();
  EXPECT_EQ(level.NumItems, 0u);
  EXPECT_TRUE(ScriptNotes.empty());
}

TEST(FloorEntries, KillLaraRawEntriesAndMonkeySwing) {
  const struct {
    int32_t Code;
    const char* Line;
    Words Expected;  // the list of sector (2, 2) of room 1
  } cases[] = {
      {TR1, "Kill_Lara(1,2,2)", {0x8005}},
      {TR1, "Put_Raw_FD(1,2,2,9,3,0)", {0x8309}},
      {TR1, "Put_Raw_FD(1,2,2,9,3,300)", {0x8309, 300}},
      {TR1, "Put_Raw_FD(1,2,2,255,127,-1)", {0xFFFF, 0xFFFF}},
      {TR3, "Monkey_Swing(1,2,2)", {0x8013}},
      {TR4, "Monkey_Swing(1,2,2)", {0x8013}},
      {TR1, "Monkey_Swing(1,2,2)", {}},
      {TR2, "Monkey_Swing(1,2,2)", {}},
      {TR2_TRG, "Monkey_Swing(1,9,9)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    ASSERT_EQ(Compile(level, c.Line), 0) << Error();
    // These lists hold one entry with 0x8000 set in its word. Put_Raw_FD puts its fifth parameter
    // in the high byte and its fourth in the low byte, so 3 and 9 give 0x8309, and a nonzero sixth
    // adds a second word with its 16-bit value (-1 gives 0xFFFF). Monkey_Swing writes 0x8013 only
    // in TR3 and TR4 and is ignored elsewhere, even for a sector off the grid.
    EXPECT_EQ(SectorList(level, 1, 2, 2), c.Expected);
  }
}

TEST(ClimbWall, SendsEachSideToItsNeighbour) {
  Ttrlevel level = MakeLevel(TR1);
  // Mask bit 1 writes to row - 1, bit 2 to column - 1, bit 4 to row + 1 and bit 8 to column + 1.
  // Each neighbour gets one word with 0x80 plus its bit in the high byte and 6 in the low byte, so
  // mask 5 gives 0x8106 at (3, 2) and 0x8406 at (3, 4), and the sector itself gets nothing.
  ASSERT_EQ(Compile(level, "Climb_Wall(1,3,3,5)"), 0) << Error();
  EXPECT_EQ(SectorList(level, 1, 3, 2), (Words{0x8106}));
  EXPECT_EQ(SectorList(level, 1, 3, 4), (Words{0x8406}));
  EXPECT_EQ(Sector(level, 1, 3, 3).FloorDataIndex, 0);
  EXPECT_EQ(Sector(level, 1, 2, 3).FloorDataIndex, 0);

  Ttrlevel all = MakeLevel(TR1);
  // Mask 12 at (1, 1) uses only row + 1 and column + 1, which stay inside the grid.
  ASSERT_EQ(Compile(all, "Climb_Wall(1,3,3,15)\nClimb_Wall(1,1,1,12)"), 0) << Error();
  EXPECT_EQ(SectorList(all, 1, 3, 2), (Words{0x8106}));
  EXPECT_EQ(SectorList(all, 1, 2, 3), (Words{0x8206}));
  EXPECT_EQ(SectorList(all, 1, 3, 4), (Words{0x8406}));
  EXPECT_EQ(SectorList(all, 1, 4, 3), (Words{0x8806}));
  EXPECT_EQ(SectorList(all, 1, 1, 2), (Words{0x8406}));
  EXPECT_EQ(SectorList(all, 1, 2, 1), (Words{0x8806}));
}

TEST(ClimbWall, ANeighbourOutsideTheGridRefusesTheWholeLine) {
  for (const char* line : {"Climb_Wall(1,1,3,2)", "Climb_Wall(1,3,1,5)", "Climb_Wall(1,6,7,12)"}) {
    Ttrlevel level = MakeLevel(TR1);
    // Each line has one side whose neighbour lies off the grid: row 0, column 0, or column 7 and
    // row 8. The sides that would fit are not written either.
    EXPECT_EQ(Compile(level, line), -1) << line;
    EXPECT_EQ(Error(), std::string("Room or sector outside the level:->") + line);
    // Only MakeLevel's one word remains.
    EXPECT_EQ(level.NumFloorData, 1u);
  }
}

// A line whose later append finds the floor data full writes nothing at all,
// neither its earlier appends.
TEST(ClimbWall, AFloorDataTooFullForEveryAppendRefusesTheWholeLine) {
  const struct {
    uint32_t length;  // floor-data words before the line
    const char* line;
    bool fits;
  } cases[] = {
      {0xFFFE, "Climb_Wall(1,3,3,5)", true},    // starts at 0xFFFE and 0xFFFF
      {0xFFFF, "Climb_Wall(1,3,3,5)", false},   // the second would start at 0x10000
      {0xFFFF, "Climb_Wall(1,3,3,1)", true},    // one side: one append
      {0xFFFD, "Climb_Wall(1,3,3,15)", false},  // the fourth would start at 0x10001
      {0xFFFC, "Climb_Wall(1,3,3,15)", true},
  };
  for (const auto& c : cases) {
    Ttrlevel level = MakeLevel(TR1);
    level.SetFloorDataLength(c.length);
    // Each append needs its start index to be at most 0xFFFF. With mask 15, four appends fit only
    // when the length is 0xFFFC or less, and the check covers every append before any is written.
    const int32_t result = Compile(level, c.line);
    if (c.fits) {
      EXPECT_EQ(result, 0) << c.line << " after " << c.length << ": " << Error();
      EXPECT_EQ(SectorList(level, 1, 3, 2), (Words{0x8106})) << c.line;
      continue;
    }
    EXPECT_EQ(result, -1) << c.line << " after " << c.length;
    EXPECT_EQ(Error(), std::string("Floor data full:->") + c.line);
    // After a refusal, the length and all four neighbour indices are as they were.
    EXPECT_EQ(level.NumFloorData, c.length) << c.line;
    for (const auto& [column, row] : {std::pair{3, 2}, {2, 3}, {3, 4}, {4, 3}})
      EXPECT_EQ(Sector(level, 1, column, row).FloorDataIndex, 0) << c.line << " " << column << "," << row;
  }
}

// A neighbour that already holds a list: its append copies the list, so the
// appends after it start further on.
TEST(ClimbWall, ACopiedListCountsTowardsTheRoomTheAppendsNeed) {
  for (const auto& [length, fits] : {std::pair{0xFFFDu, true}, {0xFFFEu, false}}) {
    Ttrlevel level = MakeLevel(TR1);
    ASSERT_EQ(Compile(level, "Kill_Lara(1,3,2)"), 0) << Error();  // a one-word list at row - 1
    const uint16_t index = Sector(level, 1, 3, 2).FloorDataIndex;
    level.SetFloorDataLength(length);
    // Row - 1 first: its list copied and one word more (2 words), then row + 1.
    const int32_t result = Compile(level, "Climb_Wall(1,3,3,5)");
    if (fits) {
      EXPECT_EQ(result, 0) << Error();
      // The copied word loses its 0x8000 bit (0x8005 becomes 0x0005), and the new word ends the
      // list. From 0xFFFD, the pair fills 0xFFFD and 0xFFFE and the row + 1 word fits at 0xFFFF.
      // From 0xFFFE, that word would need 0x10000.
      EXPECT_EQ(SectorList(level, 1, 3, 2), (Words{0x0005, 0x8106}));
      EXPECT_EQ(SectorList(level, 1, 3, 4), (Words{0x8406}));
      continue;
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Error(), "Floor data full:->Climb_Wall(1,3,3,5)");
    // The neighbour keeps the index of its original list.
    EXPECT_EQ(Sector(level, 1, 3, 2).FloorDataIndex, index);
    EXPECT_EQ(Sector(level, 1, 3, 4).FloorDataIndex, 0);
    EXPECT_EQ(level.NumFloorData, length);
  }
}

TEST(PutAlternate, LinksBothRooms) {
  Ttrlevel level = MakeLevel(TR1);
  // Rooms are numbered from 1 on the line and from 0 in AlternateRoom, so rooms 4 and 9 become
  // indices 3 and 8, each naming the other.
  ASSERT_EQ(Compile(level, "Put_Alternate(4,9)"), 0) << Error();
  EXPECT_EQ(level.Rooms[3].AlternateRoom, 8);
  EXPECT_EQ(level.Rooms[8].AlternateRoom, 3);
  // Room 11 lies past the rooms MakeLevel builds and room 0 lies before the first. Neither line
  // changes any room.
  for (const char* line : {"Put_Alternate(4,11)", "Put_Alternate(0,4)"}) {
    Ttrlevel other = MakeLevel(TR1);
    EXPECT_EQ(Compile(other, line), -1);
    EXPECT_EQ(Error(), std::string("Room or sector outside the level:->") + line);
    for (const troom& room : other.Rooms) EXPECT_EQ(room.AlternateRoom, -1);
  }
}

TEST(PutStaticMesh, ClassicForm) {
  Ttrlevel level = MakeLevel(TR1);
  // In the classic form, Rotation takes the facing and the intensity defaults to 0x1400 or takes
  // the eighth parameter in its high byte (200 gives 0xC800). Height 1 lifts y by 256 and edge 1
  // moves z by +512.
  ASSERT_EQ(Compile(level, "Put_Static_Mesh(2,3,4,0,7,1)\nPut_Static_Mesh(2,3,4,1,8,2,1,200)"), 0) << Error();
  const troom& room = level.Rooms[1];
  ASSERT_EQ(room.NumStatics, 2);
  EXPECT_EQ(room.Statics[0], (troom_static{kX, kY, kZ, 0x4000, 0x1400, 7}));
  EXPECT_EQ(room.Statics[1], (troom_static{kX, kY - 256, kZ + 512, 0x8000, 0xC800, 8}));
}

TEST(PutStaticMesh, LaterFormsByVersion) {
  const struct {
    int32_t Code;
    const char* Line;
    troom_static20 Expected;
  } cases[] = {
      {TR2, "Put_Static_Mesh(2,3,4,0,7,0,0,12)", {kX, kY, kZ, 0, 0x0C00, 0x0C00, 7}},
      {TR2, "Put_Static_Mesh(2,3,4,0,7,0)", {kX, kY, kZ, 0, 0x1400, 0x1400, 7}},
      {TR2_TRG, "Put_Static_Mesh(2,3,4,0,7,0,0,12)", {kX, kY, kZ, 0, 12684, 12684, 7}},
      {TR3, "Put_Static_Mesh(2,3,4,0,7,0,2,31,0,1)", {kX, kY, kZ - 512, 0, 1055, 1055, 7}},
      {TR4, "Put_Static_Mesh(2,3,4,0,7,0,0,4,8)", {kX, kY, kZ, 0, 4356, 4356, 7}},
      {TRC, "Put_Static_Mesh(2,3,4,0,7,3,0,31,31,31)", {kX, kY, kZ, 0xC000, 0x7FFF, 1, 7}},
  };
  // TR2 writes the byte form into both intensity fields, so 12 gives 0x0C00. TR2_TRG, TR3 and TR4
  // pack v1 + v2 × 32 + v3 × 1024 into both, and a missing third value copies the first: TR2_TRG's
  // lone 12 gives 12684, TR3's 31, 0, 1 gives 1055, and TR4's 4, 8 gives 4356. In TRC, 31, 31, 31
  // gives 0x7FFF and 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    ASSERT_EQ(Compile(level, c.Line), 0) << Error();
    ASSERT_EQ(level.Rooms[1].NumStatics, 1);
    EXPECT_EQ(level.Rooms[1].Statics20[0], c.Expected);
  }
}

TEST(PutStaticMesh, AFullRoomRefusesTheMesh) {
  Ttrlevel level = MakeLevel(TR2);
  // At RoomStaticCapacity the line is refused and the count is unchanged.
  level.Rooms[1].NumStatics = RoomStaticCapacity();
  EXPECT_EQ(Compile(level, "Put_Static_Mesh(2,3,4,0,7,1)"), -1);
  EXPECT_EQ(Error(), "Too many static meshes in room:->Put_Static_Mesh(2,3,4,0,7,1)");
  EXPECT_EQ(level.Rooms[1].NumStatics, RoomStaticCapacity());
}

// A line refused for its parameters changes nothing in the level.
void ExpectRefused(int32_t code, const std::string& line, const std::string& error) {
  SCOPED_TRACE(line);
  Ttrlevel level = MakeLevel(code);
  EXPECT_EQ(Compile(level, "; first\n" + line), -1);
  EXPECT_EQ(ScriptLineNo, 2);
  EXPECT_EQ(Error(), error);
  EXPECT_EQ(level.NumItems, 0u);
  EXPECT_EQ(level.NumCameras, 0u);
  EXPECT_EQ(level.NumSoundSources, 0u);
  EXPECT_EQ(level.NumFloorData, 1u);
  for (const troom& room : level.Rooms) {
    EXPECT_EQ(room.NumStatics, 0);
    EXPECT_EQ(room.NumLights, 0);
    EXPECT_EQ(room.AlternateRoom, -1);
  }
}

TEST(ObjectCommands, TooFewParametersAreRefused) {
  const struct {
    int32_t Code;
    const char* Line;
  } cases[] = {
      {TR1, "Put_Sound_Source(2,3,4,0,120)"}, {TR1, "Put_Item(2,3,4,0,5,1)"}, {TR1, "Add_Camera(2,3,4)"},
      {TR1, "Add_Sink(2,3,4,0)"},             {TR1, "Kill_Lara(1,2)"},        {TR1, "Put_Raw_FD(1,2,2,9,3)"},
      {TR1, "Put_Alternate(4)"},              {TR1, "Put_Static_Mesh(2,3,4,0,7)"},
      {TR1, "Climb_Wall(1,3,3)"},             {TR2, "Monkey_Swing(1,2)"},     {TR3, "Monkey_Swing()"},
      {TR1, "Put_Spot_Light(1,2,2)"},         {TR4, "Put_RGB_Light(1,2,2,0,255,255)"},
  };
  // Most of these lines stop one parameter short of their shortest form, and all share a message
  // with no line text. Monkey_Swing checks its count even on TR2, where a full line writes
  // nothing, whereas a short Put_RGB_Light passes there.
  for (const auto& c : cases) ExpectRefused(c.Code, c.Line, "Not enough parameters:->");
}

TEST(ObjectCommands, ParametersWiderThanTheirFieldsAreRefused) {
  const struct {
    int32_t Code;
    const char* Line;
  } cases[] = {
      {TR1, "Put_Item(2,3,4,0,70000,1,0)"},
      {TR1, "Put_Item(2,3,4,0,5,1,0,256)"},
      {TR1, "Put_Item(2,3,4,0,5,1,0,0,1,256)"},
      {TR3, "Put_Item(2,3,4,0,5,1,0,0,1,32)"},
      {TR3, "Put_Item(2,3,4,0,5,1,0,0,1,16,16,40)"},
      {TR4, "Put_Item(2,3,4,0,5,1,0,0,1,16,16,16,70000)"},
      {TR1, "Put_Item(2,3,4,9000000,5,1,0)"},
      {TR1, "Put_Sound_Source(2,3,4,0,70000,0)"},
      {TR1, "Put_Sound_Source(2,3,4,0,1,-32769)"},
      {TR1, "Add_Camera(2,3,4,0,-40000)"},
      {TR1, "Add_Sink(2,3,4,0,70000)"},
      {TR1, "Add_Sink(2,3,4,-8388620,1)"},
      {TR1, "Put_Raw_FD(1,2,2,256,0,0)"},
      {TR1, "Put_Raw_FD(1,2,2,0,128,0)"},
      {TR1, "Put_Raw_FD(1,2,2,0,0,65536)"},
      {TR1, "Climb_Wall(1,3,3,16)"},
      {TR1, "Put_Static_Mesh(2,3,4,0,65536,1)"},
      {TR1, "Put_Static_Mesh(2,3,4,0,7,1,0,256)"},
      {TR3, "Put_Static_Mesh(2,3,4,0,7,1,0,16,32)"},
      {TR1, "Put_Spot_Light(1,2,2,0,256)"},
      {TR1, "Put_Spot_Light(1,2,2,0,-1)"},
      {TR1, "Put_Spot_Light(1,2,2,0,16,64)"},
      {TR4, "Put_RGB_Light(1,2,2,0,256,0,0)"},
      {TR4, "Put_RGB_Light(1,2,2,0,0,0,0,128,256)"},
      {TRC, "Put_RGB_Light(1,2,2,0,0,0,0,-1)"},
  };
  // Each case puts one value past its field: an id over 65535, a byte over 255, a channel over 31,
  // a raw second field over 127, a 16-bit value outside its range, a height whose 256-unit steps
  // leave 32 bits, a mask over 15, or a negative intensity. The error quotes the whole line.
  for (const auto& c : cases) ExpectRefused(c.Code, c.Line, std::string("Parameter out of range:->") + c.Line);
}

// An object of a moveable, a static mesh or a sound the level does not
// have is refused on its line, as the build refuses a project item of a
// moveable the base level lacks.
TEST(ObjectCommands, ObjectsTheLevelLacksAreRefused) {
  const struct {
    int32_t Code;
    const char* Line;
    const char* Error;
  } cases[] = {
      {TR1, "Put_Item(2,3,4,0,999,1,0)", "Moveable not in the level:->"},
      {TR4, "Put_Item(2,3,4,0,11,1,0,0,3)", "Moveable not in the level:->"},
      {TRC, "Put_Item(2,3,4,0,-1,1,0)", "Moveable not in the level:->"},
      {TR1, "Put_Static_Mesh(2,3,4,0,77,1)", "Static mesh not in the level:->"},
      {TR3, "Put_Static_Mesh(2,3,4,0,11,1,0,16,16,16)", "Static mesh not in the level:->"},
      {TR1, "Put_Sound_Source(2,3,4,0,256,0)", "Sound not in the level:->"},
      {TR2, "Put_Sound_Source(2,3,4,0,370,0)", "Sound not in the level:->"},
      {TR4, "Put_Sound_Source(2,3,4,0,370,0)", "Sound not in the level:->"},
      {TRC, "Put_Sound_Source(2,3,4,0,450,0)", "Sound not in the level:->"},
      {TRC, "Put_Sound_Source(2,3,4,0,-1,0)", "Sound not in the level:->"},
  };
  // Moveable ids, static mesh ids and sound numbers are checked against what MakeLevel gives each
  // version. Negative ids are refused, and with an amount of 3 the line is still refused as a
  // whole.
  for (const auto& c : cases) ExpectRefused(c.Code, c.Line, std::string(c.Error) + c.Line);
}

TEST(ObjectCommands, ObjectsTheLevelHasArePlaced) {
  const struct {
    int32_t Code;
    const char* Line;
  } cases[] = {
      // The player's object is always there, as for the build's own items.
      {TR1, "Put_Item(2,3,4,0,0,1,0)"},
      {TR4, "Put_Item(2,3,4,0,10,1,0)"},
      // No item is written, so none names the missing moveable.
      {TR1, "Put_Item(2,3,4,0,999,1,0,0,0)"},
      {TR1, "Put_Static_Mesh(2,3,4,0,0,1)"},
      {TRC, "Put_Static_Mesh(2,3,4,0,10,1)"},
      {TR1, "Put_Sound_Source(2,3,4,0,255,0)"},
      {TR2, "Put_Sound_Source(2,3,4,0,369,0)"},
      {TRC, "Put_Sound_Source(2,3,4,0,449,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    // Moveable 0 passes in TR1 and 10 in TR4. Static 0, TRC static 10 and sounds 255, 369 and 449
    // sit at the top of their versions' ranges, one below the numbers refused above.
    EXPECT_EQ(Compile(level, c.Line), 0) << Error();
  }
}

TEST(ObjectCommands, RoomsAndSectorsOutsideTheLevelAreRefused) {
  const struct {
    int32_t Code;
    const char* Line;
  } cases[] = {
      {TR1, "Put_Item(11,3,4,0,5,1,0)"},   {TR1, "Put_Item(0,3,4,0,5,1,0)"},
      {TR1, "Add_Camera(1,7,1,0)"},        {TR1, "Add_Sink(1,1,8,0,1)"},
      {TR1, "Kill_Lara(1,1,8)"},           {TR1, "Kill_Lara(-3,1,1)"},
      {TR1, "Put_Raw_FD(0,2,2,9,3,0)"},    {TR1, "Put_Sound_Source(1,0,2,0,1,1)"},
      {TR1, "Put_Static_Mesh(2,3,0,0,7,1)"}, {TR3, "Monkey_Swing(1,9,1)"},
      {TR1, "Put_Spot_Light(1,2,99,0)"},   {TRC, "Put_RGB_Light(99,2,2,0,0,0,0)"},
  };
  for (const auto& c : cases) {
    // Room 0, a negative room, and rooms or sectors past the grid are refused with the line
    // quoted, and nothing is written.
    ExpectRefused(c.Code, c.Line, std::string("Room or sector outside the level:->") + c.Line);
  }
}

}  // namespace
