// The current and neighbour room, the position edits, the Send Room to
// buttons, Swap, the more-neighbours filter and Move Map.
#include <algorithm>

#include "editor/sector/editor_state.h"
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

// Logged finds an entry anywhere in the fixture's log, not only at its end.
class PlacementTest : public RoomTest {
 protected:
  bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// One Send Room to case: the neighbour's place and size, the current room's size, and the X, Y, Z
// expected for the current room.
struct SendCase {
  TSendTo where;
  std::array<int, 6> nb;  // X, Y, Z, Width, Depth, Height
  std::array<int, 3> c;   // the current room's Width, Depth, Height
  std::array<int, 3> want;
};

TEST_F(PlacementTest, SendToPlacesTheRoomAgainstTheNeighbourWithinTheLimits)
{
  // Front and Right go past the neighbour's far side less one shared wall: Z 10 + 11 − 2 = 19, X
  // 10 + 6 − 2 = 14. Back and Left use the current room's size: Z 10 − 5 + 2 = 7, X 10 − 8 + 2 =
  // 4. Up sits on the neighbour's top, 32 + 3 = 35; Down sits below it, 32 − 2 = 30. Each second
  // row is cut to 0..120 for X and Z, and Y is held to 1..64 − Height, so Up from 60 gives 61.
  const SendCase cases[] = {
      {TSendTo::Front, {10, 32, 10, 6, 11, 3}, {6, 5, 3}, {10, 32, 19}},
      {TSendTo::Front, {10, 32, 115, 6, 11, 3}, {6, 5, 3}, {10, 32, 120}},
      {TSendTo::Back, {10, 32, 10, 6, 11, 3}, {6, 5, 3}, {10, 32, 7}},
      {TSendTo::Back, {10, 32, 1, 6, 11, 3}, {6, 5, 3}, {10, 32, 0}},
      {TSendTo::Left, {10, 32, 10, 6, 11, 3}, {8, 5, 3}, {4, 32, 10}},
      {TSendTo::Left, {3, 32, 10, 6, 11, 3}, {8, 5, 3}, {0, 32, 10}},
      {TSendTo::Right, {10, 32, 10, 6, 11, 3}, {8, 5, 3}, {14, 32, 10}},
      {TSendTo::Right, {110, 32, 10, 20, 11, 3}, {8, 5, 3}, {120, 32, 10}},
      {TSendTo::Up, {10, 32, 10, 6, 11, 3}, {6, 5, 3}, {10, 35, 10}},
      {TSendTo::Up, {10, 60, 10, 6, 11, 3}, {6, 5, 3}, {10, 61, 10}},
      {TSendTo::Down, {10, 32, 10, 6, 11, 3}, {6, 5, 2}, {10, 30, 10}},
      {TSendTo::Down, {10, 1, 10, 6, 11, 3}, {6, 5, 2}, {10, 1, 10}},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.where) * 1000 + c.nb[0] + c.nb[1] + c.nb[2]);
    SetRoom(2, c.nb[0], c.nb[1], c.nb[2], c.nb[3], c.nb[4], c.nb[5]);
    SetRoom(1, 50, 20, 50, c.c[0], c.c[1], c.c[2]);
    project.NeighbourRoom = 2;
    positions.clear();
    rooms.SendTo(c.where);
    EXPECT_EQ((std::array<int, 3>{Room(1).X, Room(1).Y, Room(1).Z}), c.want);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), c.want);
  }
}

TEST_F(PlacementTest, SendToWithoutAUsableNeighbourOnlyShowsThePosition)
{
  SetRoom(1, 50, 20, 50, 6, 5, 3);
  // 0 names no room, 1 is the current room itself, and 3 and 200 lie past the two rooms. Each
  // leaves Z at 50 and shows the position exactly once.
  for (int nb : {0, 1, 3, 200}) {
    SCOPED_TRACE(nb);
    project.NeighbourRoom = static_cast<uint8_t>(nb);
    positions.clear();
    rooms.SendTo(TSendTo::Front);
    EXPECT_EQ(Room(1).Z, 50);
    EXPECT_EQ(positions, (std::vector<std::array<int, 3>>{{50, 20, 50}}));
  }
}

struct SpinCase {
  char axis;
  int value;
  int want;
};

TEST_F(PlacementTest, ThePositionSpinEditsKeepTheRoomInTheMapAndTheHeights)
{
  SetRoom(1, 50, 20, 50, 6, 5, 3);
  // X and Z are held to 0..120; Y runs from 1 to 64 − Height, which is 61 for this room of Height
  // 3.
  const SpinCase cases[] = {
      {'x', 70, 70}, {'x', 200, 120}, {'x', -1, 0}, {'z', 9, 9},  {'z', 255, 120},
      {'y', 1, 1},   {'y', 61, 61},   {'y', 64, 61}, {'y', 0, 1},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.axis) + std::to_string(c.value));
    if (c.axis == 'x') rooms.PositionXChange(c.value);
    if (c.axis == 'y') rooms.PositionYChange(c.value);
    if (c.axis == 'z') rooms.PositionZChange(c.value);
    const int got = c.axis == 'x' ? Room(1).X : c.axis == 'y' ? Room(1).Y : Room(1).Z;
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(PlacementTest, ProgrammaticSpinWritesDoNotMoveRooms)
{
  SetRoom(1, 50, 20, 50, 6, 5, 3);
  // The window's spin edits answer every programmatic write with their
  // change handler; the room commands suppress it meanwhile.
  rooms.Hooks.ShowPosition = [this](int, int, int) {
    rooms.PositionXChange(3);
    rooms.PositionYChange(3);
    rooms.PositionZChange(3);
  };
  rooms.Hooks.ShowNeighbour = [this](int) { rooms.NeighbourChange(2); };
  // ShowRoomPosition and a list click both write the edits. The re-entrant calls with 3 and 2 must
  // be dropped while SuppressSpinChange is set, and the flag must be clear again afterwards.
  rooms.ShowRoomPosition();
  project.NeighbourRoom = 0;
  rooms.RoomListClick(0);
  EXPECT_EQ((std::array<int, 3>{Room(1).X, Room(1).Y, Room(1).Z}), (std::array<int, 3>{50, 20, 50}));
  EXPECT_EQ(project.NeighbourRoom, 0);
  EXPECT_FALSE(rooms.SuppressSpinChange);
  rooms.PositionXChange(3);
  EXPECT_EQ(Room(1).X, 3);
}

TEST_F(PlacementTest, TheNeighbourNamesAnotherRoomOrNone)
{
  AddRooms(4);
  // With four rooms and room 1 current, values above 4 fall to 4, while negatives and 1, the
  // current room, fall to 0.
  const std::pair<int, int> cases[] = {{3, 3}, {0, 0}, {4, 4}, {1, 0}, {5, 4}, {255, 4}, {-2, 0}};
  for (auto [value, want] : cases) {
    SCOPED_TRACE(value);
    neighbours.clear();
    rooms.NeighbourChange(value);
    EXPECT_EQ(project.NeighbourRoom, want);
    // A corrected value goes back into the spin edit.
    if (value != want) {
      EXPECT_EQ(neighbours, std::vector<int>{want});
    }
  }
}

TEST_F(PlacementTest, AListClickWithoutALineIsIgnored)
{
  project.CurrentRoom = 2;
  UndoRoom = Room(1);
  const auto before = Payload();
  rooms.RoomListClick(-1);
  // List indexes are zero-based, so index 2 lies past rooms 1 and 2.
  rooms.RoomListClick(2);  // past the rooms
  EXPECT_EQ(project.CurrentRoom, 2);
  // UndoRoom still holds room 1's copy, of Depth 5, so the ignored clicks did not clear it.
  EXPECT_EQ(UndoRoom.Depth, 5);
  EXPECT_EQ(Payload(), before);
}

TEST_F(PlacementTest, AListClickMakesTheRoomCurrentAndEmptiesTheUndoCopies)
{
  UndoRoom = Room(1);
  RedoRoom = Room(1);
  input->LastPickColumn = 4;
  input->LastPickRow = 4;
  Take();
  // Index 1 is room 2; the click drops both undo copies and the last pick.
  rooms.RoomListClick(1);
  EXPECT_EQ(project.CurrentRoom, 2);
  EXPECT_EQ(scene.CurrentRoom, 2);
  EXPECT_EQ(UndoRoom.Depth, 0);
  EXPECT_EQ(RedoRoom.Depth, 0);
  EXPECT_EQ(input->LastPickColumn, 0);
  EXPECT_FALSE(Logged("click SpeedButton45"));
  // The click of SpeedButton45 is logged only once SpeedButton47 is in host.down.
  host.down.insert("SpeedButton47");
  rooms.RoomListClick(0);
  EXPECT_TRUE(Logged("click SpeedButton45"));
}

TEST_F(PlacementTest, SwapExchangesTheCurrentAndTheNeighbourRoom)
{
  project.NeighbourRoom = 2;
  rooms.Swap();
  EXPECT_EQ(project.CurrentRoom, 2);
  EXPECT_EQ(project.NeighbourRoom, 1);
  EXPECT_EQ(selectedLine, 1);
  // Not with a neighbour that names no room, nor with one room.
  project.NeighbourRoom = 0;
  rooms.Swap();
  EXPECT_EQ(project.CurrentRoom, 2);
  project.NeighbourRoom = 1;
  project.RoomCount = 1;
  rooms.Swap();
  EXPECT_EQ(project.CurrentRoom, 2);
}

TEST_F(PlacementTest, TheMoreNeighboursTextIsTrimmedAndEndsWithAComma)
{
  const std::pair<const char*, const char*> cases[] = {
      {"1,2,3 ", "1,2,3,"}, {"\t 4-6\r\n", "4-6,"}, {"", ","}, {"ALL", "ALL,"}, {" 7 ,8", "7 ,8,"}};
  for (auto [text, want] : cases) {
    rooms.ShowMoreNeighbours(text);
    EXPECT_EQ(scene.RoomFilter, want);
  }
}

TEST_F(PlacementTest, MoveMapMovesEveryRoomAsOneInsideTheMap)
{
  SetRoom(1, 10, 20, 10, 6, 5, 3);
  SetRoom(2, 40, 30, 100, 6, 5, 5);
  // Every room moves by one shared offset, cut so that none leaves the map. +200 in X is cut to
  // +80, so room 2 reaches 120. +100 in Y is cut to +29, so room 2's Y 59 plus Height 5 reaches
  // 64. −500 in Y is cut to −19, so room 1 reaches 1.
  struct Case {
    std::array<int, 3> offset;
    std::array<int, 6> want;  // X, Y, Z of rooms 1 and 2
  } cases[] = {
      {{0, 0, 0}, {10, 20, 10, 40, 30, 100}},
      {{5, -3, 2}, {15, 17, 12, 45, 27, 102}},
      {{200, 100, 100}, {90, 49, 30, 120, 59, 120}},
      {{-500, -500, -500}, {0, 1, 0, 30, 11, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset[0]);
    Take();
    rooms.MoveMap(c.offset[0], c.offset[1], c.offset[2]);
    EXPECT_EQ((std::array<int, 6>{Room(1).X, Room(1).Y, Room(1).Z, Room(2).X, Room(2).Y, Room(2).Z}), c.want);
    EXPECT_TRUE(Logged("click SpeedButton45"));
  }
}

}  // namespace
}  // namespace rooms_test
