// Clone, the room clipboard and the copied-room list.
#include <functional>

#include "editor/sector/editor_state.h"
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

class ClonePasteTest : public RoomTest {
 protected:
  ClonePasteTest()
  {
    SetRoom(1, 10, 32, 10, 6, 5, 3);
    Room(1).Name.assign("First");
    // A wall door to room 2 on the right border and a floor door inside.
    At(1, 6, 3).WallDoorRoom = 2;
    At(1, 6, 3).Floor = 0;
    At(1, 3, 3).FloorDoorRoom = 2;
    At(1, 4, 2).CeilingDoorRoom = 2;
    Room(1).PortalCount = 2;
    Room(1).CurrentPortal = 1;
    Room(1).LightCount = 1;
    Room(1).Lights[1].Height = 7;
    At(1, 2, 2).Floor = -1;
  }
  void ExpectNoDoors(int room)
  {
    const tcuarto& r = Room(room);
    for (int c = 1; c <= r.Width; ++c)
      for (int w = 1; w <= r.Depth; ++w) {
        const tcuarto_sector& s = At(room, c, w);
        EXPECT_EQ(s.WallDoorRoom + s.FloorDoorRoom + s.CeilingDoorRoom, 0) << c << "," << w;
        if (c == 1 || w == 1 || c == r.Width || w == r.Depth) {
          EXPECT_EQ(s.Floor, r.Height) << c << "," << w;
        }
      }
    EXPECT_EQ(r.PortalCount, 0);
    EXPECT_EQ(r.CurrentPortal, 0);
  }
};

TEST_F(ClonePasteTest, CloneIsOneSectorOffWithoutDoorsAndBecomesCurrent)
{
  rooms.Clone();
  ASSERT_EQ(project.RoomCount, 3);
  const tcuarto& c = Room(3);
  EXPECT_EQ(c.Name.str(), "Room #3");
  EXPECT_EQ(c.X, 11);
  EXPECT_EQ(c.Z, 11);
  EXPECT_EQ(c.Y, 32);
  ExpectNoDoors(3);
  EXPECT_EQ(At(3, 2, 2).Floor, -1);
  EXPECT_EQ(c.LightCount, 1);
  EXPECT_EQ(c.Lights[1].Height, 7);
  EXPECT_EQ(project.CurrentRoom, 3);
  EXPECT_EQ(scene.CurrentRoom, 3);
  EXPECT_EQ(selectedLine, 2);
  EXPECT_EQ(lines.back(), "Room #3");
  // The source keeps its doors.
  EXPECT_EQ(At(1, 6, 3).WallDoorRoom, 2);
}

TEST_F(ClonePasteTest, CloneAtTheMapsEdgeStaysInTheMap)
{
  Room(1).X = 120;
  Room(1).Z = 120;
  rooms.Clone();
  EXPECT_EQ(Room(3).X, 120);
  EXPECT_EQ(Room(3).Z, 120);
}

TEST_F(ClonePasteTest, CommandsThatNeedARoomDoNothingWithoutOne)
{
  project.RoomCount = 0;
  const auto before = Payload();
  RoomClipboard = Room(1);
  rooms.Clone();
  rooms.CopyRoom();
  rooms.PasteRoom();
  rooms.Properties();
  rooms.SendTo(TSendTo::Front);
  rooms.CopiedAddNew();
  EXPECT_TRUE(rooms.CopiedNames.empty());
  rooms.CopiedRooms.push_back(Room(1));
  rooms.CopiedNames.push_back("kept");
  rooms.CopiedReplace(0);
  rooms.CopiedPaste(0);
  rooms.CopiedDelete(0);
  EXPECT_EQ(rooms.CopiedNames, std::vector<std::string>{"kept"});
  EXPECT_EQ(Payload(), before);
  EXPECT_EQ(dialogRuns, 0);
}

TEST_F(ClonePasteTest, PasteKeepsNameAndPlaceClearsDoorsAndUndoBringsTheRoomBack)
{
  rooms.CopyRoom();
  project.CurrentRoom = 2;
  SetRoom(2, 40, 10, 50, 8, 8, 2);
  Room(2).Name.assign("Second");
  const tcuarto before = Room(2);
  rooms.PasteRoom();
  const tcuarto& r = Room(2);
  EXPECT_EQ(r.Name.str(), "Second");
  EXPECT_EQ(r.X, 40);
  EXPECT_EQ(r.Y, 10);
  EXPECT_EQ(r.Z, 50);
  EXPECT_EQ(r.Width, 6);
  EXPECT_EQ(r.Height, 3);
  EXPECT_EQ(At(2, 2, 2).Floor, -1);
  ExpectNoDoors(2);
  editor.Undo();
  EXPECT_EQ(Room(2), before);
}

struct PastedObjectCase {
  const char* what;
  int column, row;          // where the objects stood in the 8 x 8 room
  int wantColumn, wantRow;  // where they stand in the pasted 6 x 5 room
  int startColumn, startRow;
};

// The paste of a smaller room moves the objects that stood outside its inner
// sectors onto the nearest inner one, never into its walls; Undo right after
// it puts the room and every object back, Redo moves them again.
TEST_F(ClonePasteTest, PastedRoomKeepsItsObjectsOnInnerSectorsAndUndoPutsThemBack)
{
  const PastedObjectCase cases[] = {
      {"inside", 3, 3, 3, 3, 3, 3},
      {"on the new border row", 4, 5, 4, 4, 2, 2},
      {"on the new border column", 6, 3, 5, 3, 2, 2},
      {"outside the new grid", 7, 7, 5, 4, 2, 2},
  };
  rooms.CopyRoom();
  for (const PastedObjectCase& c : cases) {
    SCOPED_TRACE(c.what);
    project.CurrentRoom = 2;
    SetRoom(2, 40, 10, 50, 8, 8, 2);
    PlaceObjects(2, c.column, c.row);
    ClearUndoRooms();
    const auto before = Payload();
    rooms.PasteRoom();
    const auto pasted = Payload();
    ASSERT_EQ(Room(2).Depth, 5);
    EXPECT_EQ(project.Items[1].Column, c.wantColumn);
    EXPECT_EQ(project.Items[1].Row, c.wantRow);
    EXPECT_EQ(project.Cameras[1].Column, c.wantColumn);
    EXPECT_EQ(project.Flybys[1].Row, c.wantRow);
    EXPECT_EQ(project.Sounds[1].Column, c.wantColumn);
    EXPECT_EQ(project.StartSector, (std::array<int16_t, 3>{2, static_cast<int16_t>(c.startColumn),
                                                           static_cast<int16_t>(c.startRow)}));
    editor.Undo();
    EXPECT_EQ(Payload(), before) << "Undo left the room or an object as the paste made it";
    editor.Redo();
    EXPECT_EQ(Payload(), pasted);
  }
}

// An object moved or deleted after the paste ends its undo step: Undo then
// leaves the objects and the room as they are.
TEST_F(ClonePasteTest, AnObjectEditedAfterThePasteEndsItsStep)
{
  rooms.CopyRoom();
  const struct {
    const char* what;
    std::function<void()> edit;
  } edits[] = {
      {"the item moved", [this] { project.Items[1].Column = 2; }},
      {"the camera deleted", [this] { project.CameraCount = 0; }},
      {"the start sector set", [this] { project.StartSector = {1, 2, 2}; }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    project.CurrentRoom = 2;
    SetRoom(2, 40, 10, 50, 8, 8, 2);
    PlaceObjects(2, 7, 7);
    rooms.PasteRoom();
    e.edit();
    const auto edited = Payload();
    editor.Undo();
    EXPECT_EQ(Payload(), edited);
    editor.Redo();
    EXPECT_EQ(Payload(), edited);
  }
}

// Alternate pairs stay two-sided: a clone has no partner of its own, and a
// paste keeps the replaced room's partner, which points at it, instead of
// the copied room's, which points at the copied room.
TEST_F(ClonePasteTest, AlternatePairsStayTwoSided)
{
  AddRooms(4);
  const auto pair = [this](int a, int b) {
    Room(a).AlternateRoom = static_cast<int16_t>(b);
    Room(b).AlternateRoom = static_cast<int16_t>(a);
  };
  pair(1, 3);
  pair(2, 4);
  const auto expectPairs = [this](const char* after) {
    EXPECT_EQ(Room(1).AlternateRoom, 3) << after;
    EXPECT_EQ(Room(3).AlternateRoom, 1) << after;
    EXPECT_EQ(Room(2).AlternateRoom, 4) << after;
    EXPECT_EQ(Room(4).AlternateRoom, 2) << after;
  };

  project.CurrentRoom = 1;
  rooms.Clone();
  ASSERT_EQ(project.RoomCount, 5);
  EXPECT_EQ(Room(5).AlternateRoom, 0);
  expectPairs("Clone");

  project.CurrentRoom = 1;
  rooms.CopyRoom();
  rooms.CopiedAddNew();
  project.CurrentRoom = 2;
  rooms.PasteRoom();
  expectPairs("Paste");
  rooms.CopiedPaste(0);
  expectPairs("the copied list's Paste");
  // The stored copies keep what they copied.
  EXPECT_EQ(RoomClipboard.AlternateRoom, 3);
  EXPECT_EQ(rooms.CopiedRooms[0].AlternateRoom, 3);
}

TEST_F(ClonePasteTest, PasteOfATallerRoomKeepsItUnderTheTop)
{
  Room(1).Height = 5;
  rooms.CopyRoom();
  project.CurrentRoom = 2;
  SetRoom(2, 40, 61, 50, 8, 8, 2);
  rooms.PasteRoom();
  EXPECT_EQ(Room(2).Y, 59);
}

TEST_F(ClonePasteTest, PasteWithAnEmptyClipboardDoesNothing)
{
  RoomClipboard = tcuarto{};
  const auto before = Payload();
  rooms.PasteRoom();
  EXPECT_EQ(Payload(), before);
  EXPECT_EQ(UndoRoom.Depth, 0);
}

TEST_F(ClonePasteTest, TheCopiedListDeleteMovesTheLastEntryIntoTheGap)
{
  const char* names[] = {"A", "B", "C"};
  for (const char* n : names) {
    Room(1).Name.assign(n);
    Room(1).AmbientLevel = static_cast<int16_t>(n[0]);
    rooms.CopiedAddNew();
  }
  ASSERT_EQ(rooms.CopiedNames, (std::vector<std::string>{"A", "B", "C"}));
  rooms.CopiedDelete(0);
  EXPECT_EQ(rooms.CopiedNames, (std::vector<std::string>{"C", "B"}));
  ASSERT_EQ(rooms.CopiedRooms.size(), 2u);
  EXPECT_EQ(rooms.CopiedRooms[0].AmbientLevel, 'C');
  EXPECT_EQ(rooms.CopiedRooms[1].AmbientLevel, 'B');
  rooms.CopiedDelete(1);
  EXPECT_EQ(rooms.CopiedNames, std::vector<std::string>{"C"});
  // No selected line, or one past the list: nothing.
  rooms.CopiedDelete(-1);
  rooms.CopiedDelete(1);
  rooms.CopiedReplace(5);
  rooms.CopiedPaste(-1);
  EXPECT_EQ(rooms.CopiedNames, std::vector<std::string>{"C"});
}

TEST_F(ClonePasteTest, TheCopiedListReplacesAndPastesIntoTheCurrentRoom)
{
  rooms.CopiedAddNew();
  Room(1).AmbientLevel = 9;
  Room(1).Name.assign("Later");
  rooms.CopiedReplace(0);
  EXPECT_EQ(rooms.CopiedNames, std::vector<std::string>{"Later"});
  EXPECT_EQ(rooms.CopiedRooms[0].AmbientLevel, 9);
  project.CurrentRoom = 2;
  Room(2).Name.assign("Two");
  Take();
  rooms.CopiedPaste(0);
  EXPECT_EQ(Room(2).AmbientLevel, 9);
  EXPECT_EQ(Room(2).Name.str(), "Two");
  ExpectNoDoors(2);
  const auto taken = Take();
  EXPECT_NE(std::find(taken.begin(), taken.end(), "click SpeedButton45"), taken.end());
  // The stored entry keeps its doors: only the pasted room loses them.
  EXPECT_EQ(rooms.CopiedRooms[0].Sectors[6][3].WallDoorRoom, 2);
}

}  // namespace
}  // namespace rooms_test
