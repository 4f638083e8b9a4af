// AI boxes and overlaps on small rooms, box words by version code, the touch
// test, and the limits of the box and overlap formats.
#include <gtest/gtest.h>

#include <vector>

#include "build_fixture.h"
#include "level/build/boxes.h"

namespace {

using build_test::MakeLevel;
using build_test::Sector;
using build_test::ShapeRoom;
using build_test::WallAll;
using build_test::WallRing;

// Reads one box's overlap list. The list starts at the box's OverlapIndex, which is cast through
// uint16_t so that an index above 0x7FFF is not read as negative. It ends at the first entry with
// the 0x8000 bit set, or at the end of Overlaps if no entry has it.
std::vector<uint16_t> OverlapList(const Ttrlevel& level, std::size_t box) {
  std::vector<uint16_t> list;
  for (std::size_t i = static_cast<uint16_t>(level.BoxesTR1[box].OverlapIndex); i < level.Overlaps.size(); ++i) {
    list.push_back(level.Overlaps[i]);
    if ((level.Overlaps[i] & 0x8000) != 0) break;
  }
  return list;
}

// One version code with the box words it should produce: the word for a sector with no box, and
// the words of the first two boxes.
struct TCodeCase {
  int32_t code;
  uint16_t noBox;
  uint16_t firstBox;   // the box word of box 0
  uint16_t secondBox;  // the box word of box 1
};

class BoxWordsByCode : public ::testing::TestWithParam<TCodeCase> {};

// A room that is wall everywhere gets no box and no zone, and every one of its sectors carries the
// version's no-box word.
TEST_P(BoxWordsByCode, AllWallRoomAddsNoBox) {
  auto level = MakeLevel(GetParam().code, 1);
  ShapeRoom(*level, 0, 5, 4);
  WallAll(*level, 0);
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  EXPECT_EQ(level->NumBoxes, 0u);
  EXPECT_EQ(level->NumZones, 0u);
  for (int32_t x = 1; x <= 5; ++x) {
    for (int32_t z = 1; z <= 4; ++z) EXPECT_EQ(Sector(*level, 0, x, z).BoxIndex, GetParam().noBox);
  }
}

TEST_P(BoxWordsByCode, FlatInteriorIsOneBox) {
  auto level = MakeLevel(GetParam().code, 1);
  // A 6 by 6 room placed at x 2048 and z 3072, with a walled ring and a 4 by 4 open interior at
  // floor -2.
  ShapeRoom(*level, 0, 6, 6, 2048, 3072);
  WallRing(*level, 0);
  for (int32_t x = 2; x <= 5; ++x) {
    for (int32_t z = 2; z <= 5; ++z) {
      Sector(*level, 0, x, z).Floor = -2;
      // A BoxIndex set before building seeds the zone of the box built there.
      Sector(*level, 0, x, z).BoxIndex = 3;  // zone 3
    }
  }
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 1u);
  const tlevel_box_world& box = level->BoxesTR1[0];
  // Sectors are numbered from 1, and sector x covers (x-1)*1024 to x*1024 from the room's corner,
  // so the interior 2..5 spans 1024 to 5*1024.
  EXPECT_EQ(box.XMin, 2048 + 1024);
  EXPECT_EQ(box.XMax, 2048 + 5 * 1024);
  EXPECT_EQ(box.ZMin, 3072 + 1024);
  EXPECT_EQ(box.ZMax, 3072 + 5 * 1024);
  // The box floor is the sector floor times 256: -2 becomes -512.
  EXPECT_EQ(box.Floor, -512);
  ASSERT_EQ(level->NumZones, 1u);
  // The seeded zone 3 shows up in zone arrays 1, 2, 7 and 10, while arrays 3, 4, 8 and 9 stay 0.
  for (int number : {1, 2, 7, 10}) EXPECT_EQ(level->Zones[number - 1][0], 3) << number;
  for (int number : {3, 4, 8, 9}) EXPECT_EQ(level->Zones[number - 1][0], 0) << number;
  EXPECT_EQ(level->Zones[4][0], 0);  // room 0
  EXPECT_EQ(level->Zones[5][0], 0);  // not on the ring
  for (int32_t x = 1; x <= 6; ++x) {
    for (int32_t z = 1; z <= 6; ++z) {
      const bool inside = x >= 2 && x <= 5 && z >= 2 && z <= 5;
      // Interior sectors carry the first box word and ring sectors carry the no-box word.
      EXPECT_EQ(Sector(*level, 0, x, z).BoxIndex, inside ? GetParam().firstBox : GetParam().noBox) << x << "," << z;
    }
  }
}

TEST_P(BoxWordsByCode, SecondBoxWord) {
  auto level = MakeLevel(GetParam().code, 1);
  ShapeRoom(*level, 0, 4, 3);
  WallRing(*level, 0);
  Sector(*level, 0, 3, 2).Floor = -4;  // two boxes in the one interior row
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 2u);
  EXPECT_EQ(Sector(*level, 0, 2, 2).BoxIndex, GetParam().firstBox);
  EXPECT_EQ(Sector(*level, 0, 3, 2).BoxIndex, GetParam().secondBox);
}

// Up to TR2_TRG, a box word is the box index itself and 0xFFFF means no box. From TR3 on, the word
// is the index shifted left by four with low bits 5, so box 1 is 0x0015, and no box is 0x7FF6.
INSTANTIATE_TEST_SUITE_P(Codes, BoxWordsByCode,
                         ::testing::Values(TCodeCase{TR1, 0xFFFF, 0x0000, 0x0001},
                                           TCodeCase{TR1_TUB, 0xFFFF, 0x0000, 0x0001},
                                           TCodeCase{TR2, 0xFFFF, 0x0000, 0x0001},
                                           TCodeCase{TR2_TRG, 0xFFFF, 0x0000, 0x0001},
                                           TCodeCase{TR3, 0x7FF6, 0x0005, 0x0015},
                                           TCodeCase{TR4, 0x7FF6, 0x0005, 0x0015},
                                           TCodeCase{TRC, 0x7FF6, 0x0005, 0x0015}));

TEST(BuildBoxes, SteppedRowJoinsWithinOneClickOfTheFirstSector) {
  auto level = MakeLevel(TR1, 1);
  ShapeRoom(*level, 0, 6, 3, 0, 0);
  WallRing(*level, 0);
  // Floors fall by 1 per sector along the row x 2 to 5.
  const int8_t floors[] = {0, -1, -2, -3};
  for (int32_t i = 0; i < 4; ++i) Sector(*level, 0, 2 + i, 2).Floor = floors[i];
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  // A sector joins a box while its floor is within 1 of the box's first sector. Floors 0 and -1
  // make box 0 at floor 0, and -2 and -3 make box 1 at -2, stored as -512.
  ASSERT_EQ(level->NumBoxes, 2u);
  EXPECT_EQ(level->BoxesTR1[0].XMin, 1024);
  EXPECT_EQ(level->BoxesTR1[0].XMax, 3 * 1024);
  EXPECT_EQ(level->BoxesTR1[0].Floor, 0);
  EXPECT_EQ(level->BoxesTR1[1].XMin, 3 * 1024);
  EXPECT_EQ(level->BoxesTR1[1].XMax, 5 * 1024);
  EXPECT_EQ(level->BoxesTR1[1].Floor, -512);
  EXPECT_EQ(Sector(*level, 0, 3, 2).BoxIndex, 0);
  EXPECT_EQ(Sector(*level, 0, 4, 2).BoxIndex, 1);
}

TEST(BuildBoxes, BoxTakesTheShortestColumnAlongZ) {
  auto level = MakeLevel(TR1, 1);
  ShapeRoom(*level, 0, 5, 6);
  WallRing(*level, 0);
  // The pillar is wall at x 3, z 4, inside the 3 by 4 interior.
  Sector(*level, 0, 3, 4).Floor = kWallFloor;  // a pillar in the middle column
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  // First box: x 2..4, z 2..3 (column 3 stops before the pillar).
  const tlevel_box_world& first = level->BoxesTR1[0];
  EXPECT_EQ(first.XMin, 1024);
  EXPECT_EQ(first.XMax, 4 * 1024);
  EXPECT_EQ(first.ZMin, 1024);
  // The first box spans x 2..4 but only z 2..3, the rows that every column shares before column 3
  // reaches the pillar.
  EXPECT_EQ(first.ZMax, 3 * 1024);
  // Every open interior sector has a box; the pillar has none.
  for (int32_t x = 2; x <= 4; ++x) {
    for (int32_t z = 2; z <= 5; ++z) {
      const uint16_t word = Sector(*level, 0, x, z).BoxIndex;
      if (x == 3 && z == 4) {
        EXPECT_EQ(word, 0xFFFF);
      } else {
        EXPECT_LT(word, level->NumBoxes) << x << "," << z;
      }
    }
  }
}

TEST(BuildBoxes, ZonesNeverShareABoxOrAnOverlap) {
  auto level = MakeLevel(TR1, 1);
  ShapeRoom(*level, 0, 6, 3);
  WallRing(*level, 0);
  // Seeding zone 1 on the last two interior sectors sets them apart from the rest, which stay in
  // zone 0.
  Sector(*level, 0, 4, 2).BoxIndex = 1;
  Sector(*level, 0, 5, 2).BoxIndex = 1;
  ASSERT_EQ(BuildLevelBoxes(*level), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 2u);
  EXPECT_EQ(level->Zones[0][0], 0);
  EXPECT_EQ(level->Zones[0][1], 1);
  // Each box, in its own zone, lists only itself with the end flag set: 0x8000 is box 0 and 0x8001
  // is box 1.
  EXPECT_EQ(OverlapList(*level, 0), (std::vector<uint16_t>{0x8000}));
  EXPECT_EQ(OverlapList(*level, 1), (std::vector<uint16_t>{0x8001}));
}

TEST(BuildBoxes, RoomBelowSectorsStartNoBox) {
  auto level = MakeLevel(TR3, 1);
  ShapeRoom(*level, 0, 4, 3);
  WallRing(*level, 0);
  // A sector with a room below does not start a box, so the box begins at x 3, which is 2048, and
  // this sector keeps TR3's no-box word.
  Sector(*level, 0, 2, 2).RoomBelow = 7;
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 1u);
  EXPECT_EQ(level->BoxesTR1[0].XMin, 2 * 1024);
  EXPECT_EQ(Sector(*level, 0, 2, 2).BoxIndex, 0x7FF6);
}

// Two rooms side by side along x; A's last column and B's first column lie
// on the same world column and are open on both rooms' rings.
std::unique_ptr<Ttrlevel> TwoJoinedRooms() {
  // Room B's origin at 3*1024 puts its sector x 1 on world x 3072..4096, the same span as A's
  // sector x 4.
  auto level = MakeLevel(TR1, 2);
  ShapeRoom(*level, 0, 4, 3, 0, 0);
  ShapeRoom(*level, 1, 4, 3, 3 * 1024, 0);
  for (int32_t r : {0, 1}) {
    WallRing(*level, r);
  }
  // Floor 0 opens one ring sector in each room on the shared column; their ceilings stay at
  // kWallFloor.
  Sector(*level, 0, 4, 2).Floor = 0;
  Sector(*level, 1, 1, 2).Floor = 0;
  return level;
}

TEST(BuildOverlaps, TwoJoinedRoomsOverlapThroughTheirBorderBoxes) {
  auto level = TwoJoinedRooms();
  ASSERT_EQ(BuildLevelBoxes(*level), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 4u);
  // Boxes: 0 = A x2..3, 1 = A x4 (ring), 2 = B x1 (ring), 3 = B x2..3.
  EXPECT_EQ(level->BoxesTR1[1].XMin, 3072);
  EXPECT_EQ(level->BoxesTR1[2].XMin, 3072);
  EXPECT_EQ(level->BoxesTR1[3].XMax, 6144);
  // Each list starts with the box itself and ends with the flagged entry. Box 0 ends at 3072, so
  // it touches both border boxes 1 and 2, which start there. Boxes 1 and 2 cover the same
  // rectangle and do not list each other.
  EXPECT_EQ(OverlapList(*level, 0), (std::vector<uint16_t>{0, 1, 0x8002}));
  EXPECT_EQ(OverlapList(*level, 1), (std::vector<uint16_t>{1, 0, 0x8003}));
  EXPECT_EQ(OverlapList(*level, 2), (std::vector<uint16_t>{2, 0, 0x8003}));
  EXPECT_EQ(OverlapList(*level, 3), (std::vector<uint16_t>{3, 1, 0x8002}));
  // Four lists of three entries make 12, so box b's list starts at 3 * b.
  EXPECT_EQ(level->NumOverlaps, 12u);
  for (std::size_t b = 0; b < 4; ++b) EXPECT_EQ(level->BoxesTR1[b].OverlapIndex, static_cast<int16_t>(3 * b));
  // After the overlaps, zone arrays 5 and 6 hold the zone number again.
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_EQ(level->Zones[4][b], level->Zones[0][b]);
    EXPECT_EQ(level->Zones[5][b], level->Zones[0][b]);
  }
}

TEST(BuildOverlaps, InteriorBoxesOfDifferentRoomsDoNotOverlap) {
  auto level = MakeLevel(TR1, 2);
  // Two rooms whose interiors touch along x but whose boxes are not on a ring.
  ShapeRoom(*level, 0, 4, 4, 0, 0);
  // Room 1 at x 2048 puts its interior at 3072..5120, beginning where room 0's interior ends.
  ShapeRoom(*level, 1, 4, 4, 2 * 1024, 0);
  WallRing(*level, 0);
  WallRing(*level, 1);
  ASSERT_EQ(BuildLevelBoxes(*level), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 2u);
  ASSERT_EQ(level->BoxesTR1[0].XMax, 3072);
  ASSERT_EQ(level->BoxesTR1[1].XMin, 3072);
  EXPECT_TRUE(BoxesTouch(level->BoxesTR1[0], level->BoxesTR1[1]));
  // The boxes touch, yet neither lists the other.
  EXPECT_EQ(OverlapList(*level, 0), (std::vector<uint16_t>{0x8000}));
  EXPECT_EQ(OverlapList(*level, 1), (std::vector<uint16_t>{0x8001}));
}

TEST(BuildOverlaps, SectorsWithARoomBelowTakeTheBoxWhereTheWalkEnds) {
  for (int32_t code : {TR1, TR3}) {
    auto level = MakeLevel(code, 2);
    ShapeRoom(*level, 0, 4, 4, 0, 0);          // upper room
    ShapeRoom(*level, 1, 4, 4, 1024, 0);       // lower room, one column to +x
    WallRing(*level, 0);
    WallRing(*level, 1);
    Sector(*level, 0, 3, 2).RoomBelow = 1;     // world column 3 -> lower x 2
    Sector(*level, 0, 3, 3).RoomBelow = 1;
    Sector(*level, 1, 2, 3).Floor = -8;        // a box of its own below
    Sector(*level, 0, 2, 2).RoomBelow = 1;     // world column 2 -> lower x 1 (ring wall)
    Sector(*level, 1, 1, 2).RoomBelow = 0;     // ... which leads back up: a loop
    ASSERT_EQ(BuildLevelBoxes(*level), kBoxesOk) << code;
    const uint16_t none = code >= TR3 ? 0x7FF6 : 0xFFFF;
    // Each upper sector takes the box of the lower sector where its walk ends. Floor -8 gives
    // lower (2,3) a box of its own, so the two upper sectors get different boxes.
    EXPECT_EQ(Sector(*level, 0, 3, 2).BoxIndex, Sector(*level, 1, 2, 2).BoxIndex) << code;
    EXPECT_EQ(Sector(*level, 0, 3, 3).BoxIndex, Sector(*level, 1, 2, 3).BoxIndex) << code;
    EXPECT_NE(Sector(*level, 0, 3, 2).BoxIndex, Sector(*level, 0, 3, 3).BoxIndex) << code;
    // The walk from upper x 2 goes to lower x 1 and back up again, so that sector gets the
    // version's no-box word.
    EXPECT_EQ(Sector(*level, 0, 2, 2).BoxIndex, none) << code;
  }
}

TEST(BuildOverlaps, WalkLeavingTheGridGivesNoBox) {
  for (int32_t code : {TR2, TR4}) {
    auto level = MakeLevel(code, 2);
    ShapeRoom(*level, 0, 4, 4, 0, 0);
    ShapeRoom(*level, 1, 2, 2, 8 * 1024, 0);  // far away: every step leaves it
    WallRing(*level, 0);
    Sector(*level, 0, 2, 2).RoomBelow = 1;
    ASSERT_EQ(BuildLevelBoxes(*level), kBoxesOk);
    EXPECT_EQ(Sector(*level, 0, 2, 2).BoxIndex, code >= TR3 ? 0x7FF6 : 0xFFFF) << code;
  }
}

struct TTouchCase {
  const char* name;
  tlevel_box_world a, b;
  bool touch;
};

TEST(BoxesTouch, TableOfCases) {
  // tlevel_box_world starts with its z bounds, so the helper takes x first and reorders the
  // values.
  auto box = [](int32_t x1, int32_t x2, int32_t z1, int32_t z2, int16_t floor = 0) {
    return tlevel_box_world{z1, z2, x1, x2, floor, 0};
  };
  // The two corner rows show that the result depends on which box comes first. A diagonal corner
  // does not count as touching, and neither does a box against an identical rectangle.
  const TTouchCase cases[] = {
      {"b beyond a's high z edge", box(0, 2048, 0, 1024), box(1024, 3072, 1024, 2048), true},
      {"b before a's low z edge", box(0, 2048, 1024, 2048), box(0, 1024, 0, 1024), true},
      {"b before a's low x edge", box(1024, 2048, 0, 2048), box(0, 1024, 1024, 3072), true},
      {"b beyond a's high x edge", box(0, 1024, 0, 2048), box(1024, 2048, 0, 1024), true},
      {"floors play no part", box(0, 1024, 0, 1024, -4096), box(1024, 2048, 0, 1024, 2048), true},
      {"apart along x", box(0, 1024, 0, 1024), box(2048, 3072, 0, 1024), false},
      {"same rectangle", box(0, 1024, 0, 1024), box(0, 1024, 0, 1024), false},
      {"corner beyond high x, b ends where a begins along z", box(0, 1024, 1024, 2048),
       box(1024, 2048, 0, 1024), true},
      {"the same corner seen from the other box", box(1024, 2048, 0, 1024), box(0, 1024, 1024, 2048), false},
      {"diagonal corner toward high x and z", box(0, 1024, 0, 1024), box(1024, 2048, 1024, 2048), false},
  };
  for (const TTouchCase& c : cases) EXPECT_EQ(BoxesTouch(c.a, c.b), c.touch) << c.name;
}

TEST(BuildBoxes, RefusesMissingRoomsAndOversizedGrids) {
  auto level = MakeLevel(TR1, 1);
  ShapeRoom(*level, 0, 4, 4);
  // Room numbers outside 0..NumRooms-1 are refused.
  EXPECT_EQ(BuildBoxes(*level, -1), kBoxesNoSuchRoom);
  EXPECT_EQ(BuildBoxes(*level, 1), kBoxesNoSuchRoom);
  level->Rooms[0].NumXSectors = 30;
  level->Rooms[0].NumZSectors = 30;  // 900 sectors: more than a room holds
  // The refused room adds no boxes.
  EXPECT_EQ(BuildBoxes(*level, 0), kBoxesRoomTooLarge);
  EXPECT_EQ(level->NumBoxes, 0u);
}

TEST(BuildBoxes, RoomsWiderThanTwentySectorsAreCovered) {
  auto level = MakeLevel(TR1, 1);
  // A 25 by 10 room with a wall ring gets one box ending at x 24*1024 and z 9*1024, so boxes are
  // not limited to 20 sectors across.
  ShapeRoom(*level, 0, 25, 10);
  WallRing(*level, 0);
  ASSERT_EQ(BuildBoxes(*level, 0), kBoxesOk);
  ASSERT_EQ(level->NumBoxes, 1u);
  EXPECT_EQ(level->BoxesTR1[0].XMax, 24 * 1024);
  EXPECT_EQ(level->BoxesTR1[0].ZMax, 9 * 1024);
}

struct TLimitCase {
  int32_t code;
  uint32_t before;     // boxes already in the level
  uint8_t result;
  uint16_t lastWord;   // box word of the room's last box on success
};

TEST(BuildBoxes, BoxIndicesNeverReachTheNoBoxValue) {
  // For TR3, the last allowed index is 2046. With 2045 boxes before, the new boxes are 2045 and
  // 2046, and the last word is (2046 << 4) | 5; with 2046 before, the second box would be 2047 and
  // the build is refused. TR1 still accepts 0x7FFF but not 0x8000, and TR2 refuses a box at
  // 0xFFFF.
  const TLimitCase cases[] = {
      {TR3, 2045, kBoxesOk, static_cast<uint16_t>((2046 << 4) | 5)},
      {TR3, 2046, kBoxesTooMany, 0},
      {TRC, 2100, kBoxesTooMany, 0},
      {TR1, 0x7FFE, kBoxesOk, 0x7FFF},
      {TR1, 0x7FFF, kBoxesTooMany, 0},
      {TR2, 0xFFFE, kBoxesTooMany, 0},
  };
  for (const TLimitCase& c : cases) {
    auto level = MakeLevel(c.code, 1);
    ShapeRoom(*level, 0, 4, 3);
    WallRing(*level, 0);
    Sector(*level, 0, 3, 2).Floor = -4;  // two boxes
    level->SetBoxCount(c.before);
    level->SetZoneCount(c.before);
    // A copy of the sector taken before the build, to show that a refused build leaves it
    // unchanged.
    const troom_sector before = Sector(*level, 0, 3, 2);
    EXPECT_EQ(BuildBoxes(*level, 0), c.result) << c.code << " " << c.before;
    if (c.result == kBoxesOk) {
      EXPECT_EQ(level->NumBoxes, c.before + 2);
      EXPECT_EQ(Sector(*level, 0, 3, 2).BoxIndex, c.lastWord);
    } else {
      EXPECT_EQ(level->NumBoxes, c.before);
      EXPECT_EQ(level->NumZones, c.before);
      // A refused room changes neither the counts nor its sectors.
      EXPECT_EQ(Sector(*level, 0, 3, 2), before);
    }
  }
}

TEST(BuildLevelBoxes, StopsAtTheFirstRefusedRoom) {
  auto level = MakeLevel(TR3, 6);
  for (int32_t r = 0; r < 6; ++r) {
    ShapeRoom(*level, r, 20, 20, r * 30 * 1024, 0);
    // Floors two clicks apart on every sector: one box per sector.
    for (int32_t x = 1; x <= 20; ++x) {
      // The rooms have no wall ring, so all 400 sectors of each room are open.
      for (int32_t z = 1; z <= 20; ++z) Sector(*level, r, x, z).Floor = static_cast<int8_t>(((x + z) % 2) * 4);
    }
  }
  // Five rooms make 2000 boxes; the sixth would pass 2047.
  EXPECT_EQ(BuildLevelBoxes(*level), kBoxesTooMany);
  // The boxes of the five accepted rooms stay, and no overlaps are built after the refusal.
  EXPECT_EQ(level->NumBoxes, 2000u);
  EXPECT_EQ(level->NumOverlaps, 0u);
}

// `top` boxes above and `bottom` boxes below one z edge, all of one column:
// every box touches every box of the other group.
void StackedBoxes(Ttrlevel& level, uint32_t top, uint32_t bottom) {
  // Sets the counts directly; the boxes are written below rather than built.
  level.SetBoxCount(top + bottom);
  level.SetZoneCount(top + bottom);
  for (uint32_t i = 0; i < top + bottom; ++i) {
    // Top boxes cover z 0..1024 and bottom boxes cover z 1024..2048, all within x 0..1024.
    level.BoxesTR1[i] = i < top ? tlevel_box_world{0, 1024, 0, 1024, 0, 0} : tlevel_box_world{1024, 2048, 0, 1024, 0, 0};
  }
}

TEST(BuildOverlaps, OverlapIndicesMustFitFourteenBits) {
  struct TCase {
    uint32_t perGroup;
    uint8_t result;
  };
  // Each list holds its own box and every box of the other group.
  for (const TCase c : {TCase{90, kBoxesOk}, TCase{91, kBoxesOverlapsTooLong}}) {
    auto level = MakeLevel(TR1, 0);
    StackedBoxes(*level, c.perGroup, c.perGroup);
    EXPECT_EQ(BuildOverlaps(*level), c.result) << c.perGroup;
    if (c.result == kBoxesOk) {
      EXPECT_EQ(level->NumOverlaps, 2 * c.perGroup * (c.perGroup + 1));
      EXPECT_EQ(level->BoxesTR1[2 * c.perGroup - 1].OverlapIndex,
                static_cast<int16_t>((2 * c.perGroup - 1) * (c.perGroup + 1)));
    } else {
      EXPECT_EQ(level->NumOverlaps, 0u);
      // On refusal, no overlaps are kept and OverlapIndex stays 0.
      EXPECT_EQ(level->BoxesTR1[2 * c.perGroup - 1].OverlapIndex, 0);
    }
  }
}

}  // namespace
