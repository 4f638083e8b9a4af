#include "scene/validity.h"

#include <gtest/gtest.h>

#include "scene/room_ops.h"

namespace {

// Two rooms: 1 of 5 columns by 4 rows, 2 of 3 by 3; room slot 3 exists in
// the array (a spare) but not in the count.
tcuarto_list TwoRooms() {
  tcuarto_list p;
  p.RoomCount = 2;
  p.Rooms.resize(4);
  p.Rooms[1].Width = 5;
  p.Rooms[1].Depth = 4;
  p.Rooms[2].Width = 3;
  p.Rooms[2].Depth = 3;
  p.Rooms[3].Width = 3;
  p.Rooms[3].Depth = 3;
  for (int r = 1; r <= 3; ++r) ResetRoom(p.Rooms[static_cast<size_t>(r)]);
  return p;
}

}  // namespace

TEST(Validity, RoomsAndSectors) {
  tcuarto_list p = TwoRooms();
  struct Case {
    int room, column, row;
    bool room_ok, sector_ok;
  };
  const Case cases[] = {
      {1, 1, 1, true, true},   {1, 5, 4, true, true},   {1, 6, 4, true, false}, {1, 5, 5, true, false},
      {1, 0, 1, true, false},  {1, 1, 0, true, false},  {1, -1, 2, true, false}, {2, 3, 3, true, true},
      {2, 4, 3, true, false},  {0, 1, 1, false, false}, {3, 1, 1, false, false}, {-4, 1, 1, false, false},
      {256, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidRoom(p, c.room), c.room_ok) << c.room;
    EXPECT_EQ(ValidSector(p, c.room, c.column, c.row), c.sector_ok) << c.room << ' ' << c.column << ' ' << c.row;
    EXPECT_EQ(RoomOf(p, c.room) != nullptr, c.room_ok);
  }
  // A count beyond the room array (a damaged project) is not trusted.
  p.RoomCount = 9;
  EXPECT_FALSE(ValidRoom(p, 5));
  // A room whose grid is smaller than its size fields says.
  tcuarto& room = p.Rooms[1];
  room.Width = 8;
  EXPECT_FALSE(ValidSector(room, 7, 1));
  EXPECT_EQ(SectorOf(room, 7, 1), nullptr);
  EXPECT_NE(SectorOf(room, 5, 1), nullptr);
}

TEST(Validity, CurrentIndices) {
  struct Case {
    int index, count;
    size_t capacity;
    bool ok;
  };
  const Case cases[] = {{1, 1, 10, true},  {0, 1, 10, false},  {2, 1, 10, false}, {-1, 5, 10, false},
                        {10, 12, 10, true}, {11, 12, 10, false}, {1, 0, 10, false}, {1, -3, 10, false}};
  for (const Case& c : cases) EXPECT_EQ(ValidIndex(c.index, c.count, c.capacity), c.ok) << c.index << '/' << c.count;

  tcuarto_list p = TwoRooms();
  p.ItemCount = 3;
  p.CurrentItem = 3;
  p.TriggerItem = 4;
  EXPECT_TRUE(ValidCurrentItem(p));
  EXPECT_FALSE(ValidTriggerItem(p));
  p.TriggerCount = 2;  // but no trigger records
  EXPECT_FALSE(ValidTrigger(p, 1));
  p.Triggers.resize(2);
  EXPECT_TRUE(ValidTrigger(p, 2));
  p.Rooms[1].LightCount = 2;
  p.Rooms[1].CurrentLight = 3;
  EXPECT_FALSE(ValidCurrentLight(p.Rooms[1]));
  p.CurrentRoom = 1;
  for (int n : {0, 1, 3}) {
    p.NeighbourRoom = static_cast<uint8_t>(n);
    EXPECT_FALSE(ValidNeighbour(p)) << n;
  }
  p.NeighbourRoom = 2;
  EXPECT_TRUE(ValidNeighbour(p));
}

TEST(Validity, BlocksAreBoundedToTheGrid) {
  const tcuarto_list p = TwoRooms();
  const tcuarto& room = p.Rooms[2];  // 3 x 3
  struct Case {
    TSectorBlock in;
    bool ok;
    TSectorBlock out;
  };
  const Case cases[] = {
      {{1, 1, 3, 3}, true, {1, 1, 3, 3}},
      {{3, 3, 1, 2}, true, {1, 2, 3, 3}},          // corners sorted
      {{2, 2, 9, 7}, true, {2, 2, 3, 3}},          // a rectangle of a larger room
      {{0, -2, 2, 2}, true, {1, 1, 2, 2}},
      {{4, 4, 9, 9}, false, {4, 4, 9, 9}},         // wholly outside: unchanged
      {{-3, 1, 0, 2}, false, {-3, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    TSectorBlock b = c.in;
    EXPECT_EQ(BoundBlock(room, b), c.ok);
    EXPECT_EQ(b, c.out);
  }
  // Copied blocks: room, lowest row, lowest column, highest row, highest column.
  EXPECT_TRUE(ValidCopiedBlock(p, {1, 1, 1, 4, 5}));
  EXPECT_FALSE(ValidCopiedBlock(p, {1, 1, 1, 5, 5}));
  EXPECT_FALSE(ValidCopiedBlock(p, {2, 1, 1, 4, 5}));
  EXPECT_FALSE(ValidCopiedBlock(p, {0, 0, 0, 0, 0}));
  EXPECT_FALSE(ValidCopiedBlock(p, {1, 3, 1, 2, 2}));
}

// A room's place fits a level when, along each axis, its near side and its
// far side (position + size) at 1024 world units fit 32 bits; the map's
// 0..120 plays no part.
TEST(Validity, RoomsWithinTheLevelCoordinates) {
  struct Case {
    int32_t x, y, z;
    bool fits;
  };
  // The room is 5 columns, 4 rows and 3 units high.
  const Case cases[] = {
      {10, 1, 20, true},
      {5000, 30, -90000, true},                 // off the map
      {2097151 - 5, 0, 2097151 - 4, true},      // far sides at the last unit that fits
      {2097151 - 4, 0, 0, false},
      {0, 0, 2097151 - 3, false},
      {-2097152, -2097152, -2097152, true},     // near sides at the lowest
      {-2097153, 0, 0, false},
      {0, 0, -2097153, false},
      {2097152, 1, 0, false},
      {0, 1, -16777216, false},
      {0, 536870912, 0, false},
      {0, -536870912, 0, false},
      {0, 2097151 - 3, 0, true},
      {0, 2097151 - 2, 0, false},
      {INT32_MAX, INT32_MAX, INT32_MIN, false},
      {INT32_MIN, INT32_MIN, INT32_MAX, false},
  };
  tcuarto_list p = TwoRooms();
  tcuarto& room = p.Rooms[1];
  room.Height = 3;
  for (const Case& c : cases) {
    room.X = c.x;
    room.Y = c.y;
    room.Z = c.z;
    EXPECT_EQ(RoomFitsLevelCoordinates(room), c.fits) << c.x << ' ' << c.y << ' ' << c.z;
    // The project keeps the room, so that it can be moved back.
    EXPECT_TRUE(ValidRoom(p, 1));
  }
}
