// Doors whose portals would not meet the room they lead to, or would have no
// portal back, and floor and ceiling doors to no room: found before the
// build, with the sector named.
#include "builder/door_pairs.h"

#include <gtest/gtest.h>

#include <functional>

#include "pipeline_fixture.h"
#include "scene/room_ops.h"

namespace {

// Returns the editor sector at column x, row z of room r, indexing Sectors by column first;
// nothing is checked, so callers keep r, x and z inside the project and the room's grid.
tcuarto_sector& At(tcuarto_list& p, int r, int x, int z)
{
  return p.Rooms[static_cast<size_t>(r)].Sectors[static_cast<size_t>(x)][static_cast<size_t>(z)];
}

// The first refusal over all rooms, in the build's order.
std::string FirstRefusal(const tcuarto_list& p)
{
  // Rooms are numbered from 1 through RoomCount inclusive, so Rooms[0] is never checked. The first
  // non-empty reason wins, so a row expects the refusal of the lowest-numbered room that has one;
  // the "other way round" row reports room 2 because room 1 has no door there.
  for (int r = 1; r <= p.RoomCount; ++r) {
    std::string reason = CheckDoorPairs(p, r);
    if (!reason.empty()) return reason;
  }
  // An empty string means every room passed.
  return {};
}

// Links both rooms to each other but leaves any earlier partner of either room pointing back. That
// is why one row clears room 1's AlternateRoom itself before pairing room 2 with room 4.
void Pair(tcuarto_list& p, int first, int second)
{
  p.Rooms[static_cast<size_t>(first)].AlternateRoom = static_cast<int16_t>(second);
  p.Rooms[static_cast<size_t>(second)].AlternateRoom = static_cast<int16_t>(first);
}

// Rooms 1 and 2 joined by a wall door at row 2.
void Join(tcuarto_list& p)
{
  // Each door sector lies on an inside column of the other room, which is what lets the pair meet.
  // Room 1's column 5 lies on room 2's column 2, and room 2's column 1 on room 1's column 4.
  At(p, 1, 5, 2).WallDoorRoom = 2;
  At(p, 2, 1, 2).WallDoorRoom = 1;
}

// Rooms 1 and 2 an alternate pair where room 1 stands, room 3 beside them
// where room 2 stood, and a wall door at row 2 from each room of the pair to
// room 3; room 3's door names `named`.
void JoinPair(tcuarto_list& p, int named)
{
  // Room 2 is moved onto room 1's X, and room 3 is placed at room 2's old X and the same Y. Both
  // rooms of the pair carry a door to room 3 at column 5. The rows with `named` 1 and `named` 2
  // both pass, so room 3's single door may name either room of the pair.
  p.Rooms[2].X = 0;
  p.Rooms[3].X = 3;
  p.Rooms[3].Y = 4;
  Pair(p, 1, 2);
  At(p, 1, 5, 2).WallDoorRoom = 3;
  At(p, 2, 5, 2).WallDoorRoom = 3;
  At(p, 3, 1, 2).WallDoorRoom = static_cast<uint8_t>(named);
}

// The room dialog's reset of a room, to a new width or the same.
void Reset(tcuarto_list& p, int r, uint16_t width)
{
  // The width is set before ResetRoom runs. In the rows below, a reset room has lost its door to
  // room 3: at the same width the door is "not matched", and at width 6 room 3's door no longer
  // meets it at all. Both refusals are reported on room 3, whose door names the other room of the
  // pair and is also checked against that room's alternate.
  p.Rooms[static_cast<size_t>(r)].Width = width;
  ResetRoom(p.Rooms[static_cast<size_t>(r)]);
}

TEST(DoorPairs, DoorsThatDoNotMeetOrHaveNoWayBackAreNamed)
{
  // Rooms 1 and 2 of 5 x 4 side by side along x (room 2 at X 3, so room 1's
  // column 5 lies on room 2's column 2 and room 2's column 1 on room 1's
  // column 4); room 3 of 5 x 4 directly below room 1; room 4 elsewhere.
  const struct {
    const char* what;
    std::function<void(tcuarto_list&)> doors;
    // The expected first refusal, empty when none is expected. A wall door to room 9, past
    // RoomCount, expects none, while floor and ceiling doors to a missing room are refused.
    std::string reason;
  } rows[] = {
      {"no door", [](tcuarto_list&) {}, ""},
      {"a wall door both ways", Join, ""},
      {"a wall door one way", [](tcuarto_list& p) { At(p, 1, 5, 2).WallDoorRoom = 2; },
       "Room 1, column 5, row 2: the wall door to room 2 is not matched in room 2"},
      {"the other way round", [](tcuarto_list& p) { At(p, 2, 1, 3).WallDoorRoom = 1; },
       "Room 2, column 1, row 3: the wall door to room 1 is not matched in room 1"},
      {"a wall door whose partner sector is off the grid", [](tcuarto_list& p) { At(p, 1, 3, 1).WallDoorRoom = 2; },
       "Room 1, column 3, row 1: the wall door to room 2 does not meet room 2"},
      {"a wall door inside the room", [](tcuarto_list& p) { At(p, 1, 3, 2).WallDoorRoom = 2; },
       "Room 1, column 3, row 2: the wall door to room 2 does not meet room 2"},
      {"a wall door on a corner, matched",
       [](tcuarto_list& p) {
         // Corner sectors are refused as "does not meet" even when both rooms carry the door.
         At(p, 1, 5, 1).WallDoorRoom = 2;
         At(p, 2, 1, 1).WallDoorRoom = 1;
       },
       "Room 1, column 5, row 1: the wall door to room 2 does not meet room 2"},
      {"a wall door to itself", [](tcuarto_list& p) { At(p, 2, 1, 2).WallDoorRoom = 2; },
       "Room 2, column 1, row 2: the wall door to room 2 does not meet room 2"},
      {"doors moved apart: room 1 sent to the right of room 2",
       [](tcuarto_list& p) {
         Join(p);
         // At X 6 room 1 lies to the right of room 2, so its column 5 is off room 2.
         p.Rooms[1].X = 6;
       },
       "Room 1, column 5, row 2: the wall door to room 2 does not meet room 2"},
      {"doors moved apart: room 1 sent up onto room 2",
       [](tcuarto_list& p) {
         Join(p);
         // Room 1 now has room 2's X and a higher Y, so the two rooms no longer stand side by
         // side.
         p.Rooms[1].X = 3;
         p.Rooms[1].Y = 7;
       },
       "Room 1, column 5, row 2: the wall door to room 2 does not meet room 2"},
      {"a floor door both ways",
       [](tcuarto_list& p) {
         // Room 3 shares room 1's X, so the ceiling door back uses the same column and row.
         At(p, 1, 2, 2).FloorDoorRoom = 3;
         At(p, 3, 2, 2).CeilingDoorRoom = 1;
       },
       ""},
      {"a floor door one way", [](tcuarto_list& p) { At(p, 1, 3, 2).FloorDoorRoom = 3; },
       "Room 1, column 3, row 2: the floor door to room 3 is not matched in room 3"},
      {"a ceiling door one way", [](tcuarto_list& p) { At(p, 3, 2, 3).CeilingDoorRoom = 1; },
       "Room 3, column 2, row 3: the ceiling door to room 1 is not matched in room 1"},
      {"a floor door moved apart: room 3 sent one unit down",
       [](tcuarto_list& p) {
         At(p, 1, 2, 2).FloorDoorRoom = 3;
         At(p, 3, 2, 2).CeilingDoorRoom = 1;
         // Room 3 is moved from Y 1 to Y 0; the doors stay matched by place but no longer meet.
         p.Rooms[3].Y = 0;
       },
       "Room 1, column 2, row 2: the floor door to room 3 does not meet room 3"},
      {"a floor door over the border ring of the room below",
       [](tcuarto_list& p) {
         At(p, 1, 2, 2).FloorDoorRoom = 3;
         At(p, 3, 1, 2).CeilingDoorRoom = 1;
         // With room 3 at X 1, room 1's column 2 lies over room 3's column 1, the border ring; a
         // ceiling door placed there does not make the doors meet.
         p.Rooms[3].X = 1;
       },
       "Room 1, column 2, row 2: the floor door to room 3 does not meet room 3"},
      {"a wall door to a room that does not exist", [](tcuarto_list& p) { At(p, 1, 5, 2).WallDoorRoom = 9; }, ""},
      {"a floor door to a room that does not exist", [](tcuarto_list& p) { At(p, 1, 3, 2).FloorDoorRoom = 5; },
       "Room 1, column 3, row 2: the floor door leads to room 5, which the project does not have"},
      {"a ceiling door in a corner to a room that does not exist",
       [](tcuarto_list& p) { At(p, 2, 5, 4).CeilingDoorRoom = 251; },
       "Room 2, column 5, row 4: the ceiling door leads to room 251, which the project does not have"},
      {"an alternate pair with doors on both, room 3's naming the first room", [](tcuarto_list& p) { JoinPair(p, 1); },
       ""},
      {"an alternate pair with doors on both, room 3's naming the second room",
       [](tcuarto_list& p) { JoinPair(p, 2); }, ""},
      {"the pair's first room reset to a new width, room 3's door naming the second",
       [](tcuarto_list& p) {
         JoinPair(p, 2);
         Reset(p, 1, 6);
       },
       "Room 3, column 1, row 2: the wall door to room 2 does not meet room 1, the alternate room of room 2"},
      {"the pair's first room reset, room 3's door naming the second",
       [](tcuarto_list& p) {
         JoinPair(p, 2);
         Reset(p, 1, 5);
       },
       "Room 3, column 1, row 2: the wall door to room 2 is not matched in room 1, the alternate room of room 2"},
      {"the pair's second room reset, room 3's door naming the first",
       [](tcuarto_list& p) {
         JoinPair(p, 1);
         Reset(p, 2, 5);
       },
       "Room 3, column 1, row 2: the wall door to room 1 is not matched in room 2, the alternate room of room 1"},
      {"the pair's second room paired with a room elsewhere",
       [](tcuarto_list& p) {
         JoinPair(p, 2);
         // Pair does not undo room 1's earlier link to room 2, so the test clears it here.
         p.Rooms[1].AlternateRoom = 0;
         Pair(p, 2, 4);
       },
       "Room 1, column 5, row 2: the wall door to room 3 is not matched in room 3, whose door there leads to room 2"},
      {"a room paired with a room elsewhere",
       [](tcuarto_list& p) {
         Join(p);
         // Room 4 stays at X 20. Room 1's door to room 2 must also meet room 2's alternate, and it
         // does not.
         Pair(p, 2, 4);
       },
       "Room 1, column 5, row 2: the wall door to room 2 does not meet room 4, the alternate room of room 2"},
      {"a room paired with a room in its place, doors on both",
       [](tcuarto_list& p) {
         Join(p);
         Pair(p, 2, 4);
         // Moving room 4 into room 2's place and giving it the door back lets the door meet both
         // rooms of the pair.
         p.Rooms[4].X = 3;
         At(p, 4, 1, 2).WallDoorRoom = 1;
       },
       ""},
      {"an alternate pair below, floor and ceiling doors on both",
       [](tcuarto_list& p) {
         // Room 4 is placed on room 3 and paired with it. Room 1's floor door names room 4, and
         // both rooms below carry a ceiling door back.
         p.Rooms[4].X = 0;
         p.Rooms[4].Y = 1;
         Pair(p, 3, 4);
         At(p, 1, 2, 2).FloorDoorRoom = 4;
         At(p, 3, 2, 2).CeilingDoorRoom = 1;
         At(p, 4, 2, 2).CeilingDoorRoom = 1;
       },
       ""},
      {"an alternate pair below, the second room without its ceiling door",
       [](tcuarto_list& p) {
         p.Rooms[4].X = 0;
         p.Rooms[4].Y = 1;
         Pair(p, 3, 4);
         // Room 4 has no ceiling door, so the floor door to room 3 is refused against room 4.
         At(p, 1, 2, 2).FloorDoorRoom = 3;
         At(p, 3, 2, 2).CeilingDoorRoom = 1;
       },
       "Room 1, column 2, row 2: the floor door to room 3 is not matched in room 4, the alternate room of room 3"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row starts from a fresh project. The placements below and a Z of 0 for every room give
    // the layout described above, so each row changes only its own doors and moves.
    tcuarto_list p = MakeProject(4, 5, 4, 3);
    p.Rooms[1].X = 0;
    p.Rooms[2].X = 3;
    p.Rooms[3].X = 0;
    p.Rooms[4].X = 20;
    p.Rooms[1].Y = 4;
    p.Rooms[2].Y = 4;
    p.Rooms[3].Y = 1;
    p.Rooms[4].Y = 4;
    for (int k = 1; k <= 4; ++k) p.Rooms[static_cast<size_t>(k)].Z = 0;
    r.doors(p);
    EXPECT_EQ(FirstRefusal(p), r.reason);
  }
}

}  // namespace
