// "Door" and "Clear Door" against the sector records: every refusal leaves
// both rooms as they were, every door is written into both rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "door_fixture.h"

namespace door_test {
namespace {

// kHidden is the texture value a door writes on a face it hides. kCurrent is the fixture's page 5
// stored as 6.
constexpr uint16_t kHidden = 9999;
constexpr uint16_t kCurrent = 6;  // page 5 of the texture panel, stored + 1

// creating picks Door over ClearDoor. arrange, when set, runs after the default rooms are placed
// and may move a room or change the neighbour.
struct Refusal {
  const char* what;
  bool creating;
  std::array<int, 4> block;
  std::function<void()> arrange;
  std::string_view message;
};

class DoorRefusals : public DoorTest {
 protected:
  // Places rooms 1 to 3 afresh with room 2 as neighbour, runs the extra setup, holds
  // SpeedButton40, sets the block and runs the command. A refusal must still leave the project
  // unchanged, show one message, redraw once and log a rebuild.
  void Run(const Refusal& r)
  {
    SCOPED_TRACE(r.what);
    Place(1, kRoom1);
    Place(2, kRoom2);
    Place(3, kRoom3);
    project.CurrentRoom = 1;
    Neighbour(2);
    if (r.arrange) r.arrange();
    host.down = {"SpeedButton40"};
    Block(r.block[0], r.block[1], r.block[2], r.block[3]);
    messages.clear();
    log.clear();
    redraws = 0;
    // Taken after arrange and the block, so only the command's own changes would show.
    const std::vector<uint8_t> before = Payload();
    if (r.creating) doors.Door();
    else doors.ClearDoor();
    EXPECT_EQ(Payload(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], r.message);
    // Door releases the triangle button it found even when it refuses;
    // Clear Door leaves the buttons alone.
    EXPECT_EQ(host.down.count("SpeedButton40"), r.creating ? 0u : 1u);
    // The views are refreshed after a refusal too.
    EXPECT_EQ(redraws, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "Rebuild"), log.end());
  }
};

TEST_F(DoorRefusals, EveryRefusalLeavesBothRoomsAsTheyWere)
{
  // Both helpers return closures, so the table stores setup that Run executes later, after its
  // default Place calls.
  auto at = [this](int room, TRoomPlace p) { return [this, room, p] { Place(room, p); }; };
  auto neighbour = [this](int room) { return [this, room] { Neighbour(room); }; };
  // Each differs from kRoom2 or kRoom3 in one coordinate: tooFar has X 19 for 18, above has Y 35
  // for 32, shifted has Z 14 for 10, notBelow has Y 30 for 29.
  const TRoomPlace tooFar{19, 32, 10, 10, 10, 3};
  const TRoomPlace above{18, 35, 10, 10, 10, 3};
  const TRoomPlace shifted{18, 32, 14, 10, 10, 3};
  const TRoomPlace notBelow{12, 30, 12, 7, 7, 3};
  // A creating row expects Door's message and a clear row expects ClearDoor's, which differs for
  // the same fault. One example is kInvalidDoorPositionNoStop against kInvalidCleanPosition for a
  // block across the border.
  const Refusal rows[] = {
      {"block on a corner", true, {10, 1, 10, 4}, nullptr, kInvalidDoorPosition},
      {"block on a corner, clear", false, {10, 1, 10, 4}, nullptr, kInvalidCleanPosition},
      {"second corner on a corner", true, {10, 4, 10, 10}, nullptr, kInvalidDoorPosition},
      {"column outside the room", true, {11, 3, 11, 4}, nullptr, kInvalidDoorPosition},
      {"column 0", false, {0, 3, 0, 4}, nullptr, kInvalidCleanPosition},
      {"row outside the room", true, {3, 11, 4, 11}, nullptr, kInvalidDoorPosition},
      {"no block at all", true, {0, 0, 0, 0}, nullptr, kInvalidDoorPosition},
      {"block across the border", true, {9, 3, 10, 4}, nullptr, kInvalidDoorPositionNoStop},
      {"block across the border, clear", false, {9, 3, 10, 4}, nullptr, kInvalidCleanPosition},
      {"block along two borders", true, {1, 2, 2, 1}, nullptr, kInvalidDoorPositionNoStop},
      {"neighbour one sector too far", true, {10, 3, 10, 6}, at(2, tooFar), kConnectError},
      {"neighbour one sector too far, clear", false, {10, 3, 10, 6}, at(2, tooFar), kPositionsError},
      {"neighbour above the shared heights", true, {10, 3, 10, 6}, at(2, above), kConnectError},
      {"neighbour 0", true, {10, 3, 10, 6}, neighbour(0), kConnectError},
      {"neighbour is the current room", true, {10, 3, 10, 6}, neighbour(1), kConnectError},
      {"neighbour past the rooms", false, {10, 3, 10, 6}, neighbour(9), kPositionsError},
      {"wrong side for the neighbour", true, {1, 3, 1, 6}, nullptr, kConnectError},
      {"matched sectors outside the neighbour", true, {10, 3, 10, 6}, at(2, shifted), kWallCreateError},
      {"matched sectors outside the neighbour, clear", false, {10, 3, 10, 6}, at(2, shifted), kCleanError},
      {"floor door over a room not directly below", true, {4, 4, 5, 5},
       [&] {
         Place(3, notBelow);
         Neighbour(3);
       }, kConnectError},
      {"floor door, clear, not directly below", false, {4, 4, 5, 5},
       [&] {
         Place(3, notBelow);
         Neighbour(3);
       }, kPositionsError},
      {"floor door past the room below", true, {2, 4, 5, 5}, neighbour(3), kFloorCreateError},
      {"floor door past the room below, clear", false, {4, 4, 5, 9}, neighbour(3), kCleanError},
  };
  for (const Refusal& r : rows) Run(r);
}

// With no rooms both commands return at once: no message, the held button stays down and nothing
// is redrawn.
TEST_F(DoorTest, NothingHappensWithoutARoom)
{
  project.RoomCount = 0;
  host.down = {"SpeedButton39"};
  const std::vector<uint8_t> before = Payload();
  doors.Door();
  doors.ClearDoor();
  EXPECT_EQ(Payload(), before);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(host.down.count("SpeedButton39"), 1u);
  EXPECT_EQ(redraws, 0);
}

// The wall doors of the worked examples: both rooms' sectors of the piece,
// and no other sector of either room names a door.
struct WallCase {
  const char* what;
  TRoomPlace second;
  std::array<int, 4> block;
  std::array<int, 4> matched;  // the neighbour's piece (x1, z1, x2, z2)
  // Expected Floor and Ceiling of room 1's door sectors, then of the neighbour's matched sectors.
  int floor1, ceiling1, floor2, ceiling2;
};

// Counts every entry of the sector array with a nonzero wall door byte, so a door written anywhere
// outside the piece also raises the count.
int CountWallDoors(const tcuarto& room)
{
  int n = 0;
  for (const auto& column : room.Sectors)
    for (const tcuarto_sector& s : column) n += s.WallDoorRoom != 0;
  return n;
}

TEST_F(DoorTest, WallDoorsAreWrittenIntoBothRooms)
{
  // Matched rows follow the rooms' offsets. For example, in the "lower and taller" row the
  // neighbour's Z is 12 against 10, so room 1 rows 4 to 7 meet rows 2 to 5. Its Y is 30 against
  // 32, so its door sectors get Floor 2.
  const WallCase rows[] = {
      {"right side, same height", kRoom2, {10, 3, 10, 6}, {1, 3, 1, 6}, 0, 0, 0, 0},
      {"right side, dragged upwards", kRoom2, {10, 6, 10, 3}, {1, 3, 1, 6}, 0, 0, 0, 0},
      {"right side, neighbour one unit up", {18, 33, 10, 10, 10, 3}, {10, 3, 10, 6}, {1, 3, 1, 6}, 1, 0, 0, 1},
      {"right side, neighbour lower and taller", {18, 30, 12, 10, 10, 5}, {10, 4, 10, 7}, {1, 2, 1, 5}, 0, 0, 2, 0},
      {"left side", {3, 32, 11, 9, 10, 3}, {1, 4, 1, 5}, {9, 3, 9, 4}, 0, 0, 0, 0},
      {"back row", {11, 32, 3, 10, 9, 3}, {3, 1, 5, 1}, {2, 9, 4, 9}, 0, 0, 0, 0},
      {"front row, short neighbour", {12, 33, 18, 6, 6, 1}, {4, 10, 6, 10}, {2, 1, 4, 1}, 1, 1, 0, 0},
  };
  for (const WallCase& w : rows) {
    SCOPED_TRACE(w.what);
    Place(1, kRoom1);
    Place(2, w.second);
    Neighbour(2);
    Block(w.block[0], w.block[1], w.block[2], w.block[3]);
    messages.clear();
    doors.Door();
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
    // Block sectors on one line. For example, (10,3)-(10,6) gives 0 + 3 + 1 = 4. This holds only
    // because a wall block lies in one column or row.
    const int pieces = std::abs(w.block[0] - w.block[2]) + std::abs(w.block[1] - w.block[3]) + 1;
    EXPECT_EQ(CountWallDoors(Room(1)), pieces);
    EXPECT_EQ(CountWallDoors(Room(2)), pieces);
    // min and max make the upward-dragged block cover the same sectors.
    for (int x = std::min(w.block[0], w.block[2]); x <= std::max(w.block[0], w.block[2]); ++x)
      for (int z = std::min(w.block[1], w.block[3]); z <= std::max(w.block[1], w.block[3]); ++z) {
        EXPECT_EQ(At(1, x, z).WallDoorRoom, 2);
        EXPECT_EQ(At(1, x, z).Floor, w.floor1);
        EXPECT_EQ(At(1, x, z).Ceiling, w.ceiling1);
      }
    for (int x = w.matched[0]; x <= w.matched[2]; ++x)
      for (int z = w.matched[1]; z <= w.matched[3]; ++z) {
        EXPECT_EQ(At(2, x, z).WallDoorRoom, 1) << x << "," << z;
        EXPECT_EQ(At(2, x, z).Floor, w.floor2);
        EXPECT_EQ(At(2, x, z).Ceiling, w.ceiling2);
      }

    // Clear Door makes both sides solid wall again, as a reset made them.
    doors.ClearDoor();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(CountWallDoors(Room(1)), 0);
    EXPECT_EQ(CountWallDoors(Room(2)), 0);
    // After clearing, room 1's sector floor equals the room height and the neighbour's ceiling is
    // 0, as ResetRoom leaves a border wall.
    EXPECT_EQ(At(1, w.block[0], w.block[1]).Floor, Room(1).Height);
    EXPECT_EQ(At(2, w.matched[0], w.matched[1]).Floor, Room(2).Height);
    EXPECT_EQ(At(2, w.matched[0], w.matched[1]).Ceiling, 0);
  }
}

// Room 3 lies at X 12, Z 12 against room 1's X 10, Z 10, so room 1 columns and rows 4 to 5 sit
// over room 3's 2 to 3. The preset Floor 2 and Ceiling 1 show that the door zeroes those heights.
TEST_F(DoorTest, AFloorDoorHidesTheFloorAboveAndTheCeilingBelow)
{
  Place(3, kRoom3);
  Neighbour(3);
  At(1, 4, 4).Floor = 2;
  At(3, 2, 2).Ceiling = 1;
  // Corners given in reverse, normalised like the wall blocks.
  Block(5, 5, 4, 4);
  doors.Door();
  EXPECT_TRUE(messages.empty());
  for (int x = 1; x <= 10; ++x)
    for (int z = 1; z <= 10; ++z) {
      const bool in = x >= 4 && x <= 5 && z >= 4 && z <= 5;
      EXPECT_EQ(At(1, x, z).FloorDoorRoom, in ? 3 : 0) << x << "," << z;
      if (in) {
        EXPECT_EQ(At(1, x, z).Floor, 0);
        EXPECT_EQ(At(1, x, z).FloorFace.Texture, kHidden);
      }
    }
  for (int x = 1; x <= 7; ++x)
    for (int z = 1; z <= 7; ++z) {
      const bool in = x >= 2 && x <= 3 && z >= 2 && z <= 3;
      EXPECT_EQ(At(3, x, z).CeilingDoorRoom, in ? 1 : 0) << x << "," << z;
      if (in) {
        EXPECT_EQ(At(3, x, z).Ceiling, 0);
        EXPECT_EQ(At(3, x, z).CeilingFace.Texture, kHidden);
      }
    }
  // Clear Door gives back the current texture and no door.
  doors.ClearDoor();
  EXPECT_EQ(At(1, 4, 4).FloorDoorRoom, 0);
  EXPECT_EQ(At(1, 4, 4).FloorFace.Texture, kCurrent);
  EXPECT_EQ(At(3, 3, 3).CeilingDoorRoom, 0);
  EXPECT_EQ(At(3, 3, 3).CeilingFace.Texture, kCurrent);
}

struct TriangleCase {
  const char* button;
  // split and the two halves are expected on the floor sector and on the matching ceiling sector
  // below.
  uint8_t split, floorHalf, ceilingHalf;
  int floorOpen, ceilingOpen;  // face entry hidden: 0 first, 1 second
};

// For each button, Door on one sector sets the split and door half that button selects and hides
// one triangle's face entry. The other entry gets the current texture. The preset shapes show that
// the first two corners are zeroed while the rest are kept.
TEST_F(DoorTest, TriangleButtonsChooseTheSplitAndTheOpenTriangle)
{
  const TriangleCase rows[] = {
      {"SpeedButton39", 1, 0, 1, 1, 1},
      {"SpeedButton40", 2, 1, 0, 0, 0},
      {"SpeedButton41", 2, 0, 1, 1, 1},
      {"SpeedButton42", 1, 1, 0, 0, 0},
  };
  for (const TriangleCase& t : rows) {
    SCOPED_TRACE(t.button);
    Place(1, kRoom1);
    Place(3, kRoom3);
    Neighbour(3);
    At(1, 4, 4).FloorShape = {2, 3, 1, 1};
    At(3, 2, 2).CeilingShape = {1, 2, 1, 1};
    host.down = {t.button};
    Block(4, 4, 4, 4);
    doors.Door();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(host.down.empty());
    const tcuarto_sector& f = At(1, 4, 4);
    EXPECT_EQ(f.FloorDoorRoom, 3);
    EXPECT_EQ(f.FloorSplit, t.split);
    EXPECT_EQ(f.FloorDoorHalf, t.floorHalf);
    EXPECT_EQ((t.floorOpen == 0 ? f.FloorFace : f.FloorFace2).Texture, kHidden);
    EXPECT_EQ((t.floorOpen == 0 ? f.FloorFace2 : f.FloorFace).Texture, kCurrent);
    EXPECT_EQ(f.FloorShape[0], 0);
    EXPECT_EQ(f.FloorShape[1], 0);
    EXPECT_EQ(f.FloorShape[2], 1);  // left and right are kept
    const tcuarto_sector& c = At(3, 2, 2);
    EXPECT_EQ(c.CeilingDoorRoom, 1);
    EXPECT_EQ(c.CeilingSplit, t.split);
    EXPECT_EQ(c.CeilingDoorHalf, t.ceilingHalf);
    EXPECT_EQ((t.ceilingOpen == 0 ? c.CeilingFace : c.CeilingFace2).Texture, kHidden);
    EXPECT_EQ((t.ceilingOpen == 0 ? c.CeilingFace2 : c.CeilingFace).Texture, kCurrent);
    EXPECT_EQ(c.CeilingShape[0], 0);
    EXPECT_EQ(c.CeilingShape[1], 0);
    // The ceiling keeps index 3, as the floor keeps index 2.
    EXPECT_EQ(c.CeilingShape[3], 1);
  }
}

// Rooms 1 and 3 are not placed again between rows, so each Door rewrites the same sector. In each
// row the values and the released button belong to one button only: 42 over 41, 39 over 40, 40
// over 41.
TEST_F(DoorTest, TriangleButtonsAreTestedInTheirOrderAndOnlyTheFirstIsReleased)
{
  const struct {
    std::set<std::string> down;
    uint8_t split, half;
    std::set<std::string> after;
  } rows[] = {
      {{"SpeedButton41", "SpeedButton42"}, 1, 1, {"SpeedButton41"}},
      {{"SpeedButton40", "SpeedButton39"}, 1, 0, {"SpeedButton40"}},
      {{"SpeedButton41", "SpeedButton40"}, 2, 1, {"SpeedButton41"}},
  };
  Place(3, kRoom3);
  Neighbour(3);
  for (const auto& r : rows) {
    host.down = r.down;
    Block(4, 4, 4, 4);
    doors.Door();
    EXPECT_EQ(At(1, 4, 4).FloorSplit, r.split);
    EXPECT_EQ(At(1, 4, 4).FloorDoorHalf, r.half);
    EXPECT_EQ(host.down, r.after);
  }
  // Clear Door works on whole sectors and leaves the buttons alone.
  host.down = {"SpeedButton39"};
  doors.ClearDoor();
  EXPECT_EQ(At(1, 4, 4).FloorSplit, 0);
  EXPECT_EQ(At(1, 4, 4).FloorDoorRoom, 0);
  EXPECT_EQ(host.down.count("SpeedButton39"), 1u);
}

// A snapshot of room 1 or room 2 is dropped by Door, while one of room 3 survives. A later Undo
// therefore never reverts one side of the new door, and both door bytes remain.
TEST_F(DoorTest, ADoorEmptiesUndoCopiesOfEitherRoomOnly)
{
  const struct {
    int snapshotRoom;
    bool emptied;
  } rows[] = {{1, true}, {2, true}, {3, false}};
  Place(3, kRoom3);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.snapshotRoom);
    Place(1, kRoom1);
    Place(2, kRoom2);
    sectors.Snapshot(r.snapshotRoom);
    Block(10, 3, 10, 6);
    doors.Door();
    // An emptied undo copy shows as Depth 0 and room number 0.
    EXPECT_EQ(UndoRoom.Depth == 0, r.emptied);
    EXPECT_EQ(UndoRoomNumber, r.emptied ? 0 : r.snapshotRoom);
    // Undo now cannot take back one side of the door.
    sectors.Undo();
    EXPECT_EQ(At(1, 10, 3).WallDoorRoom, 2);
    EXPECT_EQ(At(2, 1, 3).WallDoorRoom, 1);
  }
}

}  // namespace
}  // namespace door_test
