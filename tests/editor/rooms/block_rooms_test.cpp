// Bound Room and MkRoom: the block, the sides, the limits and the door.
#include "editor/sector/editor_state.h"
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

class BlockRoomsTest : public RoomTest {};

struct BoundCase {
  const char* what;
  std::array<int, 4> block;  // column, row, column, row as dragged
  bool shown, confirm;
  int wantWidth, wantDepth;  // 0: the room stays as it was
};

TEST_F(BlockRoomsTest, BoundRoomCutsTheRoomToTheBlockOffTheBorder)
{
  const BoundCase cases[] = {
      {"border to border", {1, 3, 12, 5}, true, true, 12, 5},
      {"dragged backwards", {12, 5, 1, 3}, true, true, 12, 5},
      {"inner block", {4, 4, 6, 7}, true, true, 5, 6},
      {"a stale block reaching past the grid", {2, 2, 30, 30}, true, true, 12, 12},
      {"one column wide", {3, 3, 3, 8}, true, true, 0, 0},
      {"the border column alone", {1, 1, 1, 12}, true, true, 0, 0},
      {"the far border column alone", {12, 2, 12, 9}, true, true, 0, 0},
      {"wholly outside", {20, 20, 30, 30}, true, true, 0, 0},
      {"no highlight", {4, 4, 6, 7}, false, true, 0, 0},
      {"cancelled", {4, 4, 6, 7}, true, false, 0, 0},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetRoom(1, 10, 20, 10, 12, 12, 3);
    for (int col = 1; col <= 12; ++col)
      for (int row = 1; row <= 12; ++row) {
        At(1, col, row).FloorClicks = static_cast<int8_t>(col);
        At(1, col, row).CeilingClicks = static_cast<int8_t>(row);
      }
    At(1, 5, 5).FloorDoorRoom = 2;
    const tcuarto before = Room(1);
    const auto payload = Payload();
    Highlight(c.block[0], c.block[1], c.block[2], c.block[3], c.shown);
    confirm = c.confirm;
    questions.clear();
    rooms.BoundRoom();
    EXPECT_EQ(questions.size(), c.shown ? 1u : 0u);
    if (c.wantWidth == 0) {
      EXPECT_EQ(Payload(), payload);
      continue;
    }
    const tcuarto& r = Room(1);
    ASSERT_EQ(r.Width, c.wantWidth);
    ASSERT_EQ(r.Depth, c.wantDepth);
    ASSERT_EQ(r.Sectors.size(), static_cast<size_t>(c.wantWidth) + 1);
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Z, 10);
    const int x1 = std::max(2, std::min(c.block[0], c.block[2]));
    const int z1 = std::max(2, std::min(c.block[1], c.block[3]));
    // The kept sectors move to the first inner column and row; the ring is wall.
    for (int col = 2; col < r.Width; ++col)
      for (int row = 2; row < r.Depth; ++row)
      {
        EXPECT_EQ(At(1, col, row).FloorClicks, x1 + col - 2) << col << "," << row;
        EXPECT_EQ(At(1, col, row).CeilingClicks, z1 + row - 2) << col << "," << row;
      }
    EXPECT_EQ(At(1, 1, 2).Floor, 3);
    EXPECT_EQ(At(1, 1, 2).FloorClicks, 0);
    // The copied block names no room; the last pick is the room's corner.
    EXPECT_EQ(editor.CopiedBlock[0], 0);
    EXPECT_EQ(input->LastPickRoom, 1);
    EXPECT_EQ(input->LastPickColumn, 2);
    EXPECT_EQ(input->LastPickRow, r.Depth - 1);
    // Undo brings the room back.
    editor.Undo();
    EXPECT_EQ(Room(1), before);
  }
}

TEST_F(BlockRoomsTest, BoundRoomTakesTheObjectsWithTheirSectors)
{
  SetRoom(1, 10, 20, 10, 12, 12, 3);
  PlaceObjects(1, 5, 6);
  Highlight(4, 4, 6, 7, true);
  rooms.BoundRoom();
  ASSERT_EQ(Room(1).Width, 5);
  EXPECT_EQ(project.Items[1].Column, 3);
  EXPECT_EQ(project.Items[1].Row, 4);
  EXPECT_EQ(project.StartSector, (std::array<int16_t, 3>{1, 3, 4}));
  // An object outside the kept block goes onto the nearest inner sector.
  SetRoom(1, 10, 20, 10, 12, 12, 3);
  PlaceObjects(1, 11, 2);
  Highlight(4, 4, 6, 7, true);
  rooms.BoundRoom();
  EXPECT_EQ(project.Cameras[1].Column, 4);
  EXPECT_EQ(project.Cameras[1].Row, 2);
  EXPECT_EQ(project.StartSector, (std::array<int16_t, 3>{1, 2, 2}));
}

// Bound Room of an 8 x 8 room to columns 3..6 and rows 3..6: the kept
// sectors become the inner sectors of a 6 x 6 room. The objects go with their
// sectors, and those that would stand in the new walls onto the nearest
// inner sector; Undo right after it puts the room and the objects back, and
// Redo moves them again.
TEST_F(BlockRoomsTest, BoundRoomKeepsObjectsOnInnerSectorsAndUndoPutsThemBack)
{
  const struct {
    int column, row;          // in the 8 x 8 room
    int wantColumn, wantRow;  // in the 6 x 6 room
  } cases[] = {{4, 4, 3, 3}, {6, 6, 5, 5}, {2, 4, 2, 3}, {7, 7, 5, 5}, {4, 8, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column * 10 + c.row);
    SetRoom(1, 10, 20, 10, 8, 8, 3);
    PlaceObjects(1, c.column, c.row);
    ClearUndoRooms();
    const auto before = Payload();
    Highlight(3, 3, 6, 6, true);
    rooms.BoundRoom();
    ASSERT_EQ(Room(1).Width, 6);
    ASSERT_EQ(Room(1).Depth, 6);
    const auto bound = Payload();
    EXPECT_EQ(project.Items[1].Column, c.wantColumn);
    EXPECT_EQ(project.Items[1].Row, c.wantRow);
    EXPECT_EQ(project.Cameras[1].Column, c.wantColumn);
    EXPECT_EQ(project.Sounds[1].Row, c.wantRow);
    const bool inner = c.wantColumn == c.column - 1 && c.wantRow == c.row - 1;
    EXPECT_EQ(project.StartSector,
              (std::array<int16_t, 3>{1, static_cast<int16_t>(inner ? c.wantColumn : 2),
                                      static_cast<int16_t>(inner ? c.wantRow : 2)}));
    editor.Undo();
    EXPECT_EQ(Payload(), before) << "Undo left the room or an object as Bound Room made it";
    editor.Redo();
    EXPECT_EQ(Payload(), bound);
  }
}

struct MkCase {
  const char* what;
  std::array<int, 4> block;
  std::array<int, 6> want;  // X, Y, Z, Width, Depth, Height of the new room
};

TEST_F(BlockRoomsTest, MkRoomBuildsTheJoinedRoomOnTheBlocksSide)
{
  const MkCase cases[] = {
      {"front", {4, 7, 6, 7}, {12, 32, 15, 5, 4, 2}},
      {"right", {8, 2, 8, 4}, {16, 32, 10, 6, 5, 2}},
      {"left", {1, 4, 1, 2}, {6, 32, 10, 6, 5, 2}},
      {"back", {5, 1, 3, 1}, {11, 32, 8, 5, 4, 2}},
      {"below", {4, 4, 6, 6}, {12, 30, 12, 5, 5, 2}},
      {"corner: back wins over left", {1, 1, 1, 1}, {9, 32, 8, 3, 4, 2}},
      {"corner: right wins over front", {8, 7, 8, 7}, {16, 32, 15, 6, 3, 2}},
      {"stale block cut to the grid", {4, 4, 6, 30}, {12, 30, 12, 5, 6, 2}},
  };
  for (const MkCase& c : cases) {
    SCOPED_TRACE(c.what);
    project.RoomCount = 2;
    project.CurrentRoom = 1;
    project.NeighbourRoom = 0;
    Room(2).AlternateRoom = 0;
    SetRoom(1, 10, 32, 10, 8, 7, 3);
    doorClicks = 0;
    rooms.Dialog.Width = 4;
    rooms.Dialog.Depth = 2;
    dialog = [](TRoomDialogFields& f) {
      f.Height = 2;
      f.AlternateRoom = 2;
      return true;
    };
    Highlight(c.block[0], c.block[1], c.block[2], c.block[3], true);
    rooms.MkRoom();
    ASSERT_EQ(project.RoomCount, 3);
    EXPECT_EQ(lastShown.Name, "Room #3");
    const tcuarto& r = Room(3);
    EXPECT_EQ((std::array<int, 6>{r.X, r.Y, r.Z, r.Width, r.Depth, r.Height}), c.want);
    EXPECT_EQ(r.EndMark, kEndMark);
    EXPECT_EQ(r.Sectors.size(), static_cast<size_t>(r.Width) + 1);
    EXPECT_EQ(lines.back(), "Room #3");
    EXPECT_EQ(project.CurrentRoom, 1);
    EXPECT_EQ(project.NeighbourRoom, 3);
    EXPECT_EQ(doorClicks, 1);
    // No alternate pairing on this road.
    EXPECT_EQ(r.AlternateRoom, 2);
    EXPECT_EQ(Room(2).AlternateRoom, 0);
    lines.pop_back();
  }
}

struct MkRefusal {
  const char* what;
  std::array<int, 4> block;
  int roomX, roomY;
  bool shown, ok;
  bool message;
};

TEST_F(BlockRoomsTest, MkRoomMakesNothingWhereTheRoomCannotStand)
{
  const MkRefusal cases[] = {
      {"below the level's lowest base", {4, 4, 6, 6}, 10, 2, true, true, true},
      {"left of the map", {1, 2, 1, 4}, 0, 32, true, true, true},
      {"no highlight", {4, 4, 6, 6}, 10, 32, false, true, false},
      {"cancelled", {4, 4, 6, 6}, 10, 32, true, false, false},
  };
  for (const MkRefusal& c : cases) {
    SCOPED_TRACE(c.what);
    SetRoom(1, c.roomX, c.roomY, 10, 8, 7, 3);
    shownMessages.clear();
    doorClicks = 0;
    const bool ok = c.ok;
    dialog = [ok](TRoomDialogFields& f) {
      f.Height = 2;
      return ok;
    };
    Highlight(c.block[0], c.block[1], c.block[2], c.block[3], c.shown);
    const auto before = Payload();
    rooms.MkRoom();
    EXPECT_EQ(project.RoomCount, 2);
    EXPECT_EQ(Payload(), before);
    EXPECT_EQ(doorClicks, 0);
    EXPECT_EQ(shownMessages.size(), c.message ? 1u : 0u);
  }
}

}  // namespace
}  // namespace rooms_test
