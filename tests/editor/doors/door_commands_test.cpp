// The one-sector room side, the "this room only" clears and Help > "check".
#include <gtest/gtest.h>

#include <string>

#include "door_fixture.h"

namespace door_test {
namespace {

// Resets the whole pick tag before filling it, so nothing from an earlier pick survives. Each
// value is narrowed to uint8_t, so a column of 11 reaches the command as 11 and the command itself
// must refuse it.
void PickSector(TViewInput& input, int kind, int room, int column, int row)
{
  input.PickResult = TPickTag{};
  input.PickResult.Kind = static_cast<uint8_t>(kind);
  input.PickResult.Room = static_cast<uint8_t>(room);
  input.PickResult.Column = static_cast<uint8_t>(column);
  input.PickResult.Row = static_cast<uint8_t>(row);
}

// With room 3 placed the project has three rooms. A side is accepted when it is 0 or another
// existing room, for example room 2 with side 3. A refused row must leave the encoded project byte
// for byte the same, show exactly kInvalidRoomSide and take no undo snapshot.
TEST_F(DoorTest, RoomSideSetsOneSectorOrIsRefused)
{
  Place(3, kRoom3);
  const struct {
    const char* what;
    int kind, room, column, row, side;
    bool accepted;
  } rows[] = {
      {"a room of the project", 1, 1, 5, 5, 2, true},
      {"the highest room", 1, 2, 1, 4, 3, true},
      {"0 clears it", 1, 1, 5, 5, 0, true},
      {"the picked room itself", 1, 1, 5, 5, 1, false},
      {"above the room count", 1, 1, 5, 5, 4, false},
      {"below 0", 1, 1, 5, 5, -1, false},
      {"not a sector face", 2, 1, 5, 5, 2, false},
      {"a sector outside the grid", 1, 1, 11, 5, 2, false},
      {"a room that does not exist", 1, 7, 2, 2, 2, false},
  };
  // Gives the sector a non-default door byte, so the first row's undo check compares against a
  // value the command really overwrites.
  At(1, 5, 5).WallDoorRoom = 3;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row starts with no snapshot, no last pick and no message, so the checks below see only
    // this row's effect.
    ClearUndoRooms();
    input->LastPickRoom = 0;
    messages.clear();
    PickSector(*input, r.kind, r.room, r.column, r.row);
    roomSide = r.side;
    const std::vector<uint8_t> before = Payload();
    // Only accepted rows read the old byte, so At is never called with a refused row's out-of-grid
    // column or missing room.
    const uint8_t old = r.accepted ? At(r.room, r.column, r.row).WallDoorRoom : 0;
    doors.SetSectorDoorRoom();
    if (!r.accepted) {
      EXPECT_EQ(Payload(), before);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], kInvalidRoomSide);
      EXPECT_EQ(UndoRoomNumber, 0);
      continue;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(At(r.room, r.column, r.row).WallDoorRoom, r.side);
    EXPECT_EQ(UndoRoomNumber, r.room);
    // The undo copy holds the sector as it was before the command, at the same column and row.
    EXPECT_EQ(UndoRoom.Sectors[static_cast<size_t>(r.column)][static_cast<size_t>(r.row)].WallDoorRoom, old);
    EXPECT_EQ(input->LastPickRoom, r.room);
    EXPECT_EQ(input->LastPickColumn, r.column);
    EXPECT_EQ(input->LastPickRow, r.row);
  }
}

// Goes through the handler the door editor installed on the input in the fixture constructor, not
// through the editor directly.
TEST_F(DoorTest, TheInputRoadReachesRoomSide)
{
  PickSector(*input, 1, 1, 4, 4);
  roomSide = 2;
  input->Handlers.SetSectorDoorRoom();
  EXPECT_EQ(At(1, 4, 4).WallDoorRoom, 2);
}

// A real floor door from room 1 down to room 3 is made first. Then both kinds of door byte are
// overwritten with 2 in both rooms. Clearing one kind in room 1 must zero only that kind inside
// the block and leave room 3 whole.
TEST_F(DoorTest, ThisRoomOnlyClearsOneKindOfDoorByteInTheBlock)
{
  Place(3, kRoom3);
  Neighbour(3);
  Block(4, 4, 5, 5);
  doors.Door();
  ASSERT_EQ(At(1, 4, 4).FloorDoorRoom, 3);
  for (bool ceiling : {false, true}) {
    SCOPED_TRACE(ceiling);
    // Both kinds of byte set everywhere in rooms 1 and 3.
    for (int r : {1, 3})
      for (int x = 1; x <= Room(r).Width; ++x)
        for (int z = 1; z <= Room(r).Depth; ++z) At(r, x, z).FloorDoorRoom = At(r, x, z).CeilingDoorRoom = 2;
    // Copy of room 3 taken before the clear and compared whole afterwards.
    const tcuarto other = Room(3);
    project.CurrentRoom = 1;
    // Corners (6,7) and (3,2) are given in reverse order. The clear must still cover columns 3 to
    // 6 and rows 2 to 7, as the loop below checks.
    Block(6, 7, 3, 2);  // dragged backwards
    redraws = 0;
    if (ceiling) doors.ClearCeilingDoorThisRoomOnly();
    else doors.ClearFloorDoorThisRoomOnly();
    for (int x = 1; x <= 10; ++x)
      for (int z = 1; z <= 10; ++z) {
        const bool in = x >= 3 && x <= 6 && z >= 2 && z <= 7;
        const tcuarto_sector& s = At(1, x, z);
        EXPECT_EQ(ceiling ? s.CeilingDoorRoom : s.FloorDoorRoom, in ? 0 : 2) << x << "," << z;
        EXPECT_EQ(ceiling ? s.FloorDoorRoom : s.CeilingDoorRoom, 2);
      }
    EXPECT_EQ(Room(3), other);
    // The clear snapshots room 1 for undo and records it as the last pick room.
    EXPECT_EQ(UndoRoomNumber, 1);
    EXPECT_EQ(input->LastPickRoom, 1);
    // The floor clear draws the 2D views again; the ceiling clear only the 3D view.
    EXPECT_EQ(redraws, ceiling ? 0 : 1);
  }
  // Heights and textures are not touched: the hidden floor stays hidden.
  EXPECT_EQ(At(1, 4, 4).FloorFace.Texture, 9999);
}

// The block (9,9)-(14,12) runs past the 10 x 10 grid. Only columns 9 to 10 and rows 9 to 10 are
// cleared, and column 8 keeps its byte.
TEST_F(DoorTest, ThisRoomOnlyCutsTheBlockToTheGrid)
{
  for (int x = 1; x <= 10; ++x)
    for (int z = 1; z <= 10; ++z) At(1, x, z).FloorDoorRoom = 2;
  Block(9, 9, 14, 12);
  doors.ClearFloorDoorThisRoomOnly();
  EXPECT_EQ(At(1, 9, 9).FloorDoorRoom, 0);
  EXPECT_EQ(At(1, 10, 10).FloorDoorRoom, 0);
  EXPECT_EQ(At(1, 8, 9).FloorDoorRoom, 2);
  // A block wholly outside changes nothing and takes no snapshot.
  ClearUndoRooms();
  const std::vector<uint8_t> before = Payload();
  Block(12, 12, 14, 14);
  doors.ClearFloorDoorThisRoomOnly();
  EXPECT_EQ(Payload(), before);
  EXPECT_EQ(UndoRoomNumber, 0);
}

// Check collects the distinct rooms named by any wall, floor or ceiling door byte of room 1. It
// writes them in ascending order, each followed by a comma, for example 5, 2, 7 becomes "2,5,7,".
// With no door the text is empty.
TEST_F(DoorTest, CheckListsTheRoomsTheDoorsName)
{
  const struct {
    const char* what;
    std::vector<std::array<int, 4>> doors;  // column, row, kind (0 wall, 1 floor, 2 ceiling), room
    std::string text;
  } rows[] = {
      {"no door", {}, ""},
      {"wall doors to 5 and 2, a floor door to 7", {{10, 3, 0, 5}, {1, 4, 0, 2}, {4, 4, 1, 7}}, "2,5,7,"},
      {"the same room twice", {{10, 3, 0, 9}, {10, 4, 0, 9}}, "9,"},
      {"corners and the highest number", {{1, 1, 2, 255}, {10, 10, 0, 1}, {5, 5, 2, 12}}, "1,12,255,"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Placing room 1 again resets its sectors, so doors from the previous row are gone.
    Place(1, kRoom1);
    for (const auto& d : r.doors) {
      tcuarto_sector& s = At(1, d[0], d[1]);
      (d[2] == 0 ? s.WallDoorRoom : d[2] == 1 ? s.FloorDoorRoom : s.CeilingDoorRoom) = static_cast<uint8_t>(d[3]);
    }
    // Preset text proves Check replaces it even when it has nothing to list.
    moreNeighbours = "old text";
    doors.Check();
    EXPECT_EQ(moreNeighbours, r.text);
  }
}

}  // namespace
}  // namespace door_test
