// Arches and the vault written into the ceiling records.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "editor/tools/generators.h"
#include "room_fixture.h"

namespace {

// "base:split:front,back,left,right" of a sector's ceiling.
std::string Ceiling(const tcuarto_sector& s) {
  // Joining every ceiling field into one string lets a single EXPECT_EQ compare the whole ceiling
  // and print all of it when it fails.
  return std::to_string(s.Ceiling) + ":" + std::to_string(s.CeilingSplit) + ":" + std::to_string(s.CeilingShape[0]) +
         "," + std::to_string(s.CeilingShape[1]) + "," + std::to_string(s.CeilingShape[2]) + "," +
         std::to_string(s.CeilingShape[3]);
}

// Each case starts from base 7, yet no expected base keeps that 7: the base comes out as the count
// of whole 4-click units taken off the chosen edges. For AlongX {9,9,6,10} the smaller side drop
// is 6, which holds one unit, so left and right each lose 4 and the base is 1. For All {8,9,3,8}
// the minimum is 3, which holds no whole unit, so the base is 0 and the drops stay.
TEST(SettleCeilingUnits, MovesWholeUnitsOfTheGivenDropsIntoTheBase) {
  struct Case {
    TSettle Values;
    std::array<int8_t, 4> Shape;
    std::string Want;
  };
  // The last case takes -1 unit from left -5 and right 3, leaving -1 and 7, so a negative minimum
  // counts whole units toward zero (-5/4 gives -1).
  for (const Case& k : {Case{TSettle::AlongX, {9, 9, 6, 10}, "1:0:9,9,2,6"},
                        Case{TSettle::AlongZ, {10, 6, 1, 1}, "1:0:6,2,1,1"},
                        Case{TSettle::All, {8, 9, 12, 8}, "2:0:0,1,4,0"},
                        Case{TSettle::All, {8, 9, 3, 8}, "0:0:8,9,3,8"},
                        Case{TSettle::AlongX, {0, 0, -5, 3}, "-1:0:0,0,-1,7"}}) {
    tcuarto_sector s;
    s.Ceiling = 7;
    s.CeilingShape = k.Shape;
    SettleCeilingUnits(s, k.Values);
    EXPECT_EQ(Ceiling(s), k.Want);
  }
}

// Only columns 2 to 4 and 6 to 7 of rows 2 to 4 change. Column 5, the border columns and rows 1
// and 5 must equal the copy taken before the call.
TEST(MakeArch, ArchOneAcrossARoomEightColumnsWide) {
  tcuarto room = MakeRoom(8, 5, 4);
  const tcuarto before = room;
  MakeArch(room, TArchAxis::X, 0, 1);
  // Indexed by column, so entry 0 is unused and a null entry means the column is left as it was.
  // Each left drop equals the right drop of the column before it (3, 1, 0, then 0, 1), so
  // neighbouring sectors meet without a step.
  const char* const want[9] = {nullptr, nullptr, "0:0:0,0,6,3", "0:0:0,0,3,1", "0:0:0,0,1,0", nullptr,
                               "0:0:0,0,0,1", "0:0:0,0,1,2", nullptr};
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 8; ++c) {
      const bool inner = r >= 2 && r <= 4 && want[c] != nullptr;
      if (inner)
        EXPECT_EQ(Ceiling(At(room, c, r)), want[c]) << "sector " << c << "," << r;
      else
        EXPECT_EQ(At(room, c, r), At(before, c, r)) << "sector " << c << "," << r;
    }
}

// The arch built along x on an 11x6 room must equal the one built along z on a 6x11 room, with
// column and row swapped and left/right read as front/back.
TEST(MakeArch, ArchTwoIsArchOneTurnedOntoTheOtherAxis) {
  tcuarto alongX = MakeRoom(11, 6, 5);
  tcuarto alongZ = MakeRoom(6, 11, 5);
  MakeArch(alongX, TArchAxis::X, 2, 5);
  MakeArch(alongZ, TArchAxis::Z, 2, 5);
  for (int c = 1; c <= 11; ++c)
    for (int r = 1; r <= 6; ++r) {
      const tcuarto_sector& x = At(alongX, c, r);
      // Swapping c and r here is what lines up the same arch position in the two rooms.
      const tcuarto_sector& z = At(alongZ, r, c);
      EXPECT_EQ(x.Ceiling, z.Ceiling);
      EXPECT_EQ(x.CeilingShape[2], z.CeilingShape[0]);  // left / front
      EXPECT_EQ(x.CeilingShape[3], z.CeilingShape[1]);  // right / back
    }
  // Steps of 1/3 (drops 1, 1, 1, 2) and of 1/6 (drops 1, 1, 1, 1).
  EXPECT_EQ(Ceiling(At(alongX, 5, 3)), "0:0:0,0,1,0");
  // Column 2 is deeper at its left edge (5 against 3) and column 10 is deeper at its right edge (4
  // against 3), so each end of the arch is deepest toward its own border.
  EXPECT_EQ(Ceiling(At(alongX, 2, 3)), "0:0:0,0,5,3");
  EXPECT_EQ(Ceiling(At(alongX, 10, 3)), "0:0:0,0,3,4");
}

// Height 1 is 4 clicks. With 1.0f the drops grow by one per sector: column 2 goes 0 to 1 and
// column 3 goes 1 to 3. A further drop of 3 would reach 6, not below 4, so the build stops there.
TEST(BuildArch, StopsBeforeADropReachesTheRoomsHeight) {
  tcuarto room = MakeRoom(12, 3, 1);
  const tcuarto before = room;
  // The returned 2 equals the number of sectors written, columns 2 and 3.
  EXPECT_EQ(BuildArch(room, TArchAxis::X, 2, 2, 11, 1.0f), 2);
  EXPECT_EQ(Ceiling(At(room, 2, 2)), "0:0:0,0,0,1");
  EXPECT_EQ(Ceiling(At(room, 3, 2)), "0:0:0,0,1,3");
  // Every column after the last written one must be unchanged.
  for (int c = 4; c <= 12; ++c) EXPECT_EQ(At(room, c, 2), At(before, c, 2));
}

TEST(BuildArch, HalfStepsDropOneOneTwoTwoAndSettleIntoUnits) {
  tcuarto room = MakeRoom(3, 12, 5);
  const tcuarto before = room;
  // Downward along z the outer edge is the front; drops 1, 1, 2, 2, 3, 3, 4
  // reach 16 clicks, and the next (20) would reach the room's height.
  EXPECT_EQ(BuildArch(room, TArchAxis::Z, 2, 11, 2, 0.5f), 7);
  const char* const want[] = {"0:0:1,0,0,0", "0:0:2,1,0,0", "0:0:4,2,0,0", "1:0:2,0,0,0",
                              "1:0:5,2,0,0", "2:0:4,1,0,0", "3:0:4,0,0,0"};
  // want[k] belongs to row 11 - k, walking from the starting row toward row 2.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Ceiling(At(room, 2, 11 - k)), want[k]) << k;
  // Rows 2 to 4 lie past the stopping point and must keep their sectors.
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(At(room, 2, r), At(before, 2, r));
}

TEST(BuildVault, TellsWhenTheRoomIsNotSquare) {
  tcuarto square = MakeRoom(12, 12, 3);
  tcuarto oblong = MakeRoom(10, 12, 3);
  EXPECT_TRUE(BuildVault(square, 0, 0));
  EXPECT_FALSE(BuildVault(oblong, 0, 0));
  // The false result only reports that the room is not square: the oblong room's sectors still
  // differ from those of a fresh room.
  EXPECT_NE(oblong.Sectors, MakeRoom(10, 12, 3).Sectors) << "the vault is built all the same";
}

TEST(BuildVault, SevenBySevenRoom) {
  tcuarto room = MakeRoom(7, 7, 4);
  const tcuarto before = room;
  // The expected table is indexed [row - 2][column - 2]. The outer ring drops 3 toward the border
  // and the next ring drops 1. The four corner sectors of each ring use splits 1 and 2 so that
  // their diagonals run toward the crown.
  EXPECT_TRUE(BuildVault(room, 0, 0));
  // Rows 2..6, columns 2..6; the crown sector keeps its ceiling.
  const char* const want[5][5] = {
      {"0:1:3,3,3,1", "0:0:3,1,0,0", "0:0:3,1,0,0", "0:0:3,1,0,0", "0:2:3,3,1,3"},
      {"0:0:0,0,3,1", "0:1:1,1,1,0", "0:0:1,0,0,0", "0:2:1,1,0,1", "0:0:0,0,1,3"},
      {"0:0:0,0,3,1", "0:0:0,0,1,0", nullptr, "0:0:0,0,0,1", "0:0:0,0,1,3"},
      {"0:0:0,0,3,1", "0:2:1,1,1,0", "0:0:0,1,0,0", "0:1:1,1,0,1", "0:0:0,0,1,3"},
      {"0:2:3,3,3,1", "0:0:1,3,0,0", "0:0:1,3,0,0", "0:0:1,3,0,0", "0:1:3,3,1,3"},
  };
  for (int r = 2; r <= 6; ++r)
    for (int c = 2; c <= 6; ++c) {
      // A null entry marks the crown at (4,4), which must equal its state before the call.
      const char* w = want[r - 2][c - 2];
      if (w == nullptr)
        EXPECT_EQ(At(room, c, r), At(before, c, r));
      else
        EXPECT_EQ(Ceiling(At(room, c, r)), w) << "sector " << c << "," << r;
    }
}

// Column 5 is the centre of the 9x9 room. Each row there gets its own texture, trigger and floor,
// and the door fields are placed on (4,2), so the test can see what the fill copies and what it
// keeps.
TEST(BuildVault, TheFillRepeatsTheCrossSectorsButKeepsEachSectorsDoors) {
  tcuarto room = MakeRoom(9, 9, 4);
  for (int r = 1; r <= 9; ++r) {
    tcuarto_sector& s = At(room, 5, r);
    s.FloorFace.Texture = static_cast<uint16_t>(10 + r);
    s.Marked = 1;
    s.ClimbFront = 1;
    s.Trigger = static_cast<uint16_t>(r);
    s.FloorShape = {1, 2, 0, 0};
    s.FloorDoorRoom = 3;
  }
  // The target gets door values in all five door fields, so the test can check that the fill
  // leaves them in place.
  tcuarto_sector& target = At(room, 4, 2);
  target.FloorDoorRoom = 7;
  target.CeilingDoorRoom = 8;
  target.WallDoorRoom = 9;
  target.FloorDoorHalf = 1;
  target.CeilingDoorHalf = 2;
  BuildVault(room, 1, 1);
  const tcuarto_sector& source = At(room, 5, 2);
  for (const int c : {3, 4}) {
    const tcuarto_sector& s = At(room, c, 2);
    EXPECT_EQ(Ceiling(s), Ceiling(source));
    EXPECT_EQ(s.FloorFace, source.FloorFace);
    EXPECT_EQ(s.Marked, 1);
    EXPECT_EQ(s.ClimbFront, 1);
    // Trigger 2 is the value written into row 2 of column 5, so the fill copies from the same row.
    EXPECT_EQ(s.Trigger, 2);
    EXPECT_EQ(s.FloorShape, source.FloorShape);
  }
  // Column 3 had no floor door and does not take the source's FloorDoorRoom 3.
  EXPECT_EQ(At(room, 3, 2).FloorDoorRoom, 0);
  EXPECT_EQ(target.FloorDoorRoom, 7);
  EXPECT_EQ(target.CeilingDoorRoom, 8);
  EXPECT_EQ(target.WallDoorRoom, 9);
  EXPECT_EQ(target.FloorDoorHalf, 1);
  EXPECT_EQ(target.CeilingDoorHalf, 2);
  EXPECT_EQ(At(room, 2, 2).CeilingSplit, 1) << "the diagonal sector is not filled over";
}

// Every arch and vault on every room size: the border ring keeps its sectors
// and no ceiling drops to the room's height.
TEST(ArchesAndVault, EveryRoomSizeKeepsTheBorderAndStaysAboveTheFloor) {
  // All three builders run on every width and depth in the allowed range, at both the lowest and
  // the highest room height.
  enum class Kind { Arch1, Arch2, Vault };
  for (const Kind kind : {Kind::Arch1, Kind::Arch2, Kind::Vault})
    for (int width = kMinRoomSide; width <= kMaxRoomSide; ++width)
      for (int depth = kMinRoomSide; depth <= kMaxRoomSide; ++depth)
        for (const int height : {kMinRoomHeight, kMaxRoomHeight}) {
          tcuarto room = MakeRoom(width, depth, height);
          const tcuarto before = room;
          if (kind == Kind::Arch1) MakeArch(room, TArchAxis::X, 0, 0);
          if (kind == Kind::Arch2) MakeArch(room, TArchAxis::Z, 0, 0);
          if (kind == Kind::Vault) BuildVault(room, 0, 0);
          SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " room " + std::to_string(width) + "x" +
                       std::to_string(depth) + " height " + std::to_string(height));
          for (int c = 1; c <= width; ++c)
            for (int r = 1; r <= depth; ++r) {
              const tcuarto_sector& s = At(room, c, r);
              if (c == 1 || r == 1 || c == width || r == depth) {
                // ASSERT leaves the test at the first bad sector, so one faulty size does not
                // flood the output.
                ASSERT_EQ(s, At(before, c, r)) << "border " << c << "," << r;
                continue;
              }
              // A ceiling's depth in clicks is 4 per base unit plus its largest edge drop, and it
              // must stay below 4 clicks per unit of room height.
              const int deepest = 4 * s.Ceiling + *std::max_element(s.CeilingShape.begin(), s.CeilingShape.end());
              ASSERT_LT(deepest, 4 * height) << "sector " << c << "," << r << " " << Ceiling(s);
              // The builders must leave CeilingClicks at 0.
              ASSERT_EQ(s.CeilingClicks, 0);
            }
        }
}

}  // namespace
