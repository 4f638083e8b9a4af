// One-sided doors, and floor and ceiling doors to no room: found before the
// build, with the sector named.
#include "builder/door_pairs.h"

#include <gtest/gtest.h>

#include <functional>

#include "pipeline_fixture.h"

namespace {

tcuarto_sector& At(tcuarto_list& p, int r, int x, int z)
{
  return p.Rooms[static_cast<size_t>(r)].Sectors[static_cast<size_t>(x)][static_cast<size_t>(z)];
}

TEST(DoorPairs, OneSidedDoorsAreNamed)
{
  // Rooms 1 and 2 of 5 x 4 side by side along x (room 2 at X 3, so room 1's
  // column 5 lies on room 2's column 2 and room 2's column 1 on room 1's
  // column 4); room 3 of 5 x 4 directly below room 1.
  const struct {
    const char* what;
    std::function<void(tcuarto_list&)> doors;
    int room;
    std::string reason;
  } rows[] = {
      {"no door", [](tcuarto_list&) {}, 1, ""},
      {"a wall door both ways",
       [](tcuarto_list& p) {
         At(p, 1, 5, 2).WallDoorRoom = 2;
         At(p, 2, 1, 2).WallDoorRoom = 1;
       },
       1, ""},
      {"a wall door one way", [](tcuarto_list& p) { At(p, 1, 5, 2).WallDoorRoom = 2; }, 1,
       "Room 1, column 5, row 2: the wall door to room 2 is not matched in room 2"},
      {"the other way round", [](tcuarto_list& p) { At(p, 2, 1, 3).WallDoorRoom = 1; }, 2,
       "Room 2, column 1, row 3: the wall door to room 1 is not matched in room 1"},
      {"a wall door whose partner sector is off the grid", [](tcuarto_list& p) { At(p, 1, 3, 1).WallDoorRoom = 2; },
       1, ""},
      {"a floor door both ways",
       [](tcuarto_list& p) {
         At(p, 1, 2, 2).FloorDoorRoom = 3;
         At(p, 3, 2, 2).CeilingDoorRoom = 1;
       },
       1, ""},
      {"a floor door one way", [](tcuarto_list& p) { At(p, 1, 3, 2).FloorDoorRoom = 3; }, 1,
       "Room 1, column 3, row 2: the floor door to room 3 is not matched in room 3"},
      {"a ceiling door one way", [](tcuarto_list& p) { At(p, 3, 2, 3).CeilingDoorRoom = 1; }, 3,
       "Room 3, column 2, row 3: the ceiling door to room 1 is not matched in room 1"},
      {"a wall door to a room that does not exist", [](tcuarto_list& p) { At(p, 1, 5, 2).WallDoorRoom = 9; }, 1, ""},
      {"a floor door to a room that does not exist", [](tcuarto_list& p) { At(p, 1, 3, 2).FloorDoorRoom = 4; }, 1,
       "Room 1, column 3, row 2: the floor door leads to room 4, which the project does not have"},
      {"a ceiling door in a corner to a room that does not exist",
       [](tcuarto_list& p) { At(p, 2, 5, 4).CeilingDoorRoom = 251; }, 2,
       "Room 2, column 5, row 4: the ceiling door leads to room 251, which the project does not have"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    tcuarto_list p = MakeProject(3, 5, 4, 3);
    p.Rooms[1].X = 0;
    p.Rooms[2].X = 3;
    p.Rooms[3].X = 0;
    p.Rooms[1].Y = 4;
    p.Rooms[2].Y = 4;
    p.Rooms[3].Y = 1;
    for (int k = 1; k <= 3; ++k) p.Rooms[static_cast<size_t>(k)].Z = 0;
    r.doors(p);
    EXPECT_EQ(CheckDoorPairs(p, r.room), r.reason);
  }
}

}  // namespace
