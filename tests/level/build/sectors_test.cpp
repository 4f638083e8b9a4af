// Sector index, floor and ceiling bytes, height inversion and the walk down
// through rooms below, loops of room-below links included.
#include <gtest/gtest.h>

#include "build_fixture.h"

namespace {

using build_test::MakeLevel;
using build_test::Sector;
using build_test::ShapeRoom;

// From the cases, the index is one-based and x-major: (x - 1) * NumZSectors + z. So (2, 1) with 4
// z sectors gives 5, and (6, 4) gives 24. Column 0 gives the same index as column 1: (0, 3) gives
// 3.
TEST(SectorIndex, TableOfCases) {
  troom room;
  room.NumXSectors = 6;
  room.NumZSectors = 4;
  struct TCase {
    uint8_t x, z;
    uint16_t index;
  };
  for (const TCase c : {TCase{1, 1, 1}, TCase{1, 4, 4}, TCase{2, 1, 5}, TCase{6, 4, 24}, TCase{0, 3, 3}}) {
    EXPECT_EQ(SectorIndex(room, c.x, c.z), c.index) << int{c.x} << "," << int{c.z};
  }
}

TEST(SectorBytes, FloorAndCeilingOfASector) {
  auto level = MakeLevel(TR1, 1);
  ShapeRoom(*level, 0, 3, 5);
  Sector(*level, 0, 2, 4).Floor = -9;
  Sector(*level, 0, 2, 4).Ceiling = -30;
  const troom& room = level->Rooms[0];
  EXPECT_EQ(SectorFloorByte(room, 2, 4), -9);
  EXPECT_EQ(SectorCeilingByte(room, 2, 4), -30);
  // Column 0 reads the same sector as column 1, as in SectorIndex.
  EXPECT_EQ(SectorFloorByte(room, 0, 4), SectorFloorByte(room, 1, 4));
  // An index past the grid's capacity reads as a wall.
  EXPECT_EQ(SectorFloorByte(room, 255, 255), kWallFloor);
}

// From the cases, the result is 127 - v kept to its low byte. 128 gives -1, that is 255; -1 gives
// 128; -129 gives 256, that is 0. The loop checks that both forms agree over -600..600, so either
// can replace the other.
TEST(InvertHeight127, BothFormsGiveOneByte) {
  struct TCase {
    int32_t v;
    uint8_t byte;
  };
  for (const TCase c : {TCase{0, 127}, TCase{127, 0}, TCase{128, 255}, TCase{-1, 128}, TCase{-129, 0}, TCase{4, 123}}) {
    EXPECT_EQ(InvertHeight127(c.v), c.byte) << c.v;
  }
  for (int32_t v = -600; v <= 600; ++v) EXPECT_EQ(InvertHeight127(v), InvertHeight127b(v)) << v;
}

// Three rooms stacked: 0 on top, 1 in the middle (shifted one column to +x),
// 2 at the bottom.
std::unique_ptr<Ttrlevel> Stack() {
  // ShapeRoom's last two arguments place each room. The links below show room 1 offset by one
  // column in x from room 0, and room 2 by one row in z from room 1.
  auto level = MakeLevel(TR1, 3);
  ShapeRoom(*level, 0, 4, 4, 0, 0);
  ShapeRoom(*level, 1, 4, 4, 1024, 0);
  ShapeRoom(*level, 2, 4, 4, 1024, 1024);
  return level;
}

// Both links are followed. The call returns true and rewrites room, x and z to the last sector
// reached. BoxBelowSector reports that sector's box, 77.
TEST(FollowRoomBelow, WalksToTheLowestSector) {
  auto level = Stack();
  Sector(*level, 0, 3, 2).RoomBelow = 1;  // -> room 1 (2, 2)
  Sector(*level, 1, 2, 2).RoomBelow = 2;  // -> room 2 (2, 1)
  Sector(*level, 2, 2, 1).BoxIndex = 77;
  int32_t room = 0, x = 3, z = 2;
  EXPECT_TRUE(FollowRoomBelow(*level, room, x, z));
  EXPECT_EQ(room, 2);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(BoxBelowSector(*level, 0, 3, 2), 77);
}

TEST(FollowRoomBelow, NoLinkOrAFirstStepOutsideChangesNothing) {
  auto level = Stack();
  int32_t room = 0, x = 2, z = 2;
  EXPECT_FALSE(FollowRoomBelow(*level, room, x, z));
  // Without a link there is no box below, shown as 0xFFFF.
  EXPECT_EQ(BoxBelowSector(*level, 0, 2, 2), 0xFFFF);
  // The link leads into column 0 of room 1, outside its grid. The walk returns false and leaves
  // room, x and z as they were.
  Sector(*level, 0, 1, 1).RoomBelow = 1;  // -> room 1 column 0: outside
  room = 0, x = 1, z = 1;
  EXPECT_FALSE(FollowRoomBelow(*level, room, x, z));
  EXPECT_EQ(room, 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(BoxBelowSector(*level, 0, 1, 1), 0xFFFF);
  // A link to a room number the level does not have also ends the walk with false.
  Sector(*level, 0, 2, 3).RoomBelow = 9;  // no such room
  room = 0, x = 2, z = 3;
  EXPECT_FALSE(FollowRoomBelow(*level, room, x, z));
}

// When the second step leads outside, the walk still returns true and stops at room 1 (2, 1).
// BoxBelowSector nevertheless reports no box for that start.
TEST(FollowRoomBelow, ALaterStepOutsideKeepsTheLastSectorReached) {
  auto level = Stack();
  Sector(*level, 0, 3, 1).RoomBelow = 1;  // -> room 1 (2, 1)
  Sector(*level, 1, 2, 1).RoomBelow = 2;  // -> room 2 (2, 0): outside
  int32_t room = 0, x = 3, z = 1;
  EXPECT_TRUE(FollowRoomBelow(*level, room, x, z));
  EXPECT_EQ(room, 1);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(BoxBelowSector(*level, 0, 3, 1), 0xFFFF);
}

// Each room's sector (2, 2) links to the next room, mod the room count: one room links to itself,
// two link to each other, three form a ring. The walk must end, return false, leave its inputs
// unchanged and report no box.
TEST(FollowRoomBelow, LoopsOfRoomLinksEnd) {
  struct TCase {
    const char* name;
    int32_t rooms;
  };
  for (const TCase c : {TCase{"a room below itself", 1}, TCase{"two rooms below each other", 2},
                        TCase{"a ring of three rooms", 3}}) {
    auto level = MakeLevel(TR1, static_cast<uint16_t>(c.rooms));
    for (int32_t r = 0; r < c.rooms; ++r) {
      ShapeRoom(*level, r, 3, 3);
      Sector(*level, r, 2, 2).RoomBelow = static_cast<uint8_t>((r + 1) % c.rooms);
    }
    int32_t room = 0, x = 2, z = 2;
    EXPECT_FALSE(FollowRoomBelow(*level, room, x, z)) << c.name;
    EXPECT_EQ(room, 0) << c.name;
    EXPECT_EQ(BoxBelowSector(*level, 0, 2, 2), 0xFFFF) << c.name;
  }
}

}  // namespace
