// Room properties: the reset question, Cancel's rule, the caption, objects
// left outside a smaller grid, and the alternate-room pairing.
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

// Each test starts with room 1 at 10, 32, 10, sized 11 by 11 sectors with Height 3.
class PropertiesTest : public RoomTest {
 protected:
  PropertiesTest() { SetRoom(1, 10, 32, 10, 11, 11, 3); }
};

TEST_F(PropertiesTest, TheDialogShowsTheRoomUnderItsOwnCaptionAndReturnsToTheOther)
{
  Room(1).Name.assign("Hall");
  Room(1).Sky = 1;
  Room(1).LaraColour = 0x123456;
  dialog = [](TRoomDialogFields&) { return false; };
  rooms.Properties();
  // The dialog shows inner sizes: Width 11 less the two walls gives 9. The caption changes for
  // this call only and returns to kAddRoomCaption.
  EXPECT_EQ(lastShown.Caption, kRoomPropertiesCaption);
  EXPECT_TRUE(lastShown.ReBuildShown);
  EXPECT_FALSE(lastShown.ReBuild);
  EXPECT_EQ(lastShown.Name, "Hall");
  EXPECT_EQ(lastShown.Width, 9);
  EXPECT_TRUE(lastShown.Sky);
  EXPECT_EQ(lastShown.LaraColour, 0x123456u);
  EXPECT_EQ(rooms.Dialog.Caption, kAddRoomCaption);
  // ReBuild stays shown for the next uses.
  EXPECT_TRUE(rooms.Dialog.ReBuildShown);
}

// One dialog edit, whether the reset question is expected, how it is answered, and the size and
// grid expected afterwards.
struct PropertyCase {
  const char* what;
  std::function<void(TRoomDialogFields&)> edit;
  bool asks;
  bool confirm;
  int wantWidth, wantDepth, wantHeight;
  bool gridReset;
};

TEST_F(PropertiesTest, TheResetQuestionAndItsAnswers)
{
  // Only a size change or ReBuild asks the question. On OK, a Width of 10 becomes 12 with walls;
  // on Cancel, the size stays 11 and the edited floor stays at −2. The name is applied either way.
  const PropertyCase cases[] = {
      {"name only", [](TRoomDialogFields& f) { f.Name = "Cave"; }, false, true, 11, 11, 3, false},
      {"width, OK", [](TRoomDialogFields& f) { f.Name = "Cave"; f.Width = 10; }, true, true, 12, 11, 3, true},
      {"width, Cancel", [](TRoomDialogFields& f) { f.Name = "Cave"; f.Width = 10; f.Water = true; }, true, false,
       11, 11, 3, false},
      {"height, Cancel", [](TRoomDialogFields& f) { f.Name = "Cave"; f.Height = 5; }, true, false, 11, 11, 3, false},
      {"rebuild, OK", [](TRoomDialogFields& f) { f.Name = "Cave"; f.ReBuild = true; }, true, true, 11, 11, 3, true},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetRoom(1, 10, 32, 10, 11, 11, 3);
    Room(1).Name.assign("Hall");
    Room(1).Water = 0;
    At(1, 4, 4).Floor = -2;  // an edit the reset would undo
    questions.clear();
    // The warning goes through Confirm, is recorded in questions and is answered with confirm.
    confirm = c.confirm;
    UndoRoom = Room(1);
    UndoRoomNumber = 1;
    dialog = [&](TRoomDialogFields& f) {
      c.edit(f);
      return true;
    };
    rooms.Properties();
    EXPECT_EQ(questions, c.asks ? std::vector<std::string>{"WARNING: ROOM WILL BE RESETED!. CONTINUE? "}
                                : std::vector<std::string>{});
    EXPECT_EQ(Room(1).Name.str(), "Cave");  // applied however the question ended
    EXPECT_EQ(lines.at(0), "Cave");
    EXPECT_EQ(Room(1).Width, c.wantWidth);
    EXPECT_EQ(Room(1).Depth, c.wantDepth);
    EXPECT_EQ(Room(1).Height, c.wantHeight);
    // Sectors hold one more column than Width, because index 0 goes unused.
    EXPECT_EQ(Room(1).Sectors.size(), static_cast<size_t>(c.wantWidth) + 1);
    EXPECT_EQ(At(1, 4, 4).Floor, c.gridReset ? 0 : -2);
    // UndoRoom is emptied in every case, asked or not.
    EXPECT_EQ(UndoRoom.Depth, 0);
  }
}

TEST_F(PropertiesTest, CancelOfTheQuestionKeepsTheNewFlags)
{
  confirm = false;
  dialog = [](TRoomDialogFields& f) {
    f.Depth = 4;
    f.Quicksand = true;
    f.AmbientLevel = 3;
    return true;
  };
  rooms.Properties();
  // Cancel keeps the old size of Depth 11, yet the flags and ambient level from the dialog are
  // applied.
  EXPECT_EQ(Room(1).Depth, 11);
  EXPECT_EQ(Room(1).Quicksand, 1);
  EXPECT_EQ(Room(1).AmbientLevel, 3);
}

TEST_F(PropertiesTest, CancelOfTheDialogChangesNothing)
{
  const auto before = Payload();
  dialog = [](TRoomDialogFields& f) {
    f.Width = 3;
    f.Name = "x";
    return false;
  };
  rooms.Properties();
  EXPECT_EQ(Payload(), before);
  EXPECT_TRUE(questions.empty());
}

TEST_F(PropertiesTest, AHigherRoomIsKeptUnderTheTopOfTheLevel)
{
  SetRoom(1, 10, 61, 10, 11, 11, 3);
  dialog = [](TRoomDialogFields& f) {
    f.Height = 5;
    return true;
  };
  rooms.Properties();
  EXPECT_EQ(Room(1).Height, 5);
  // Y 61 with the new Height 5 would reach 66, so Y drops to 64 − 5 = 59, and the position edits
  // show it.
  EXPECT_EQ(Room(1).Y, 59);
  EXPECT_EQ(positions.back()[1], 59);
}

struct ShrinkCase {
  int column, row;          // where the objects stood
  int wantColumn, wantRow;  // where they stand after the room became 5 x 4
  int startColumn, startRow;
};

TEST_F(PropertiesTest, ObjectsOutsideASmallerGridMoveOntoTheNearestInnerSector)
{
  // The new 5 by 4 room has inner columns 2..4 and rows 2..3, so column 9 goes to 4 and row 10
  // goes to 3. A start sector that lay outside goes to 2, 2 instead.
  const ShrinkCase cases[] = {
      {3, 3, 3, 3, 3, 3},    // inside: untouched
      {9, 3, 4, 3, 2, 2},    // right of the grid
      {3, 10, 3, 3, 2, 2},   // in front of it
      {10, 10, 4, 3, 2, 2},  // both
  };
  for (const ShrinkCase& c : cases) {
    SCOPED_TRACE(c.column * 100 + c.row);
    SetRoom(1, 10, 32, 10, 11, 11, 3);
    PlaceObjects(1, c.column, c.row);
    project.Items[2].Room = 2;  // another room's object stays where it is
    project.Items[2].Column = 9;
    project.Items[2].Row = 9;
    project.ItemCount = 2;
    dialog = [](TRoomDialogFields& f) {
      f.Width = 3;
      f.Depth = 2;
      return true;
    };
    rooms.Properties();
    ASSERT_EQ(Room(1).Width, 5);
    EXPECT_EQ(project.Items[1].Column, c.wantColumn);
    EXPECT_EQ(project.Items[1].Row, c.wantRow);
    EXPECT_EQ(project.Cameras[1].Column, c.wantColumn);
    EXPECT_EQ(project.Cameras[1].Row, c.wantRow);
    EXPECT_EQ(project.Flybys[1].Column, c.wantColumn);
    EXPECT_EQ(project.Sounds[1].Row, c.wantRow);
    EXPECT_EQ(project.StartSector, (std::array<int16_t, 3>{1, static_cast<int16_t>(c.startColumn),
                                                           static_cast<int16_t>(c.startRow)}));
    EXPECT_EQ(project.Items[2].Column, 9);
  }
}

// The current room, the value typed as its alternate room, and every room's AlternateRoom before
// and after.
struct PairCase {
  const char* what;
  std::array<int, 6> before;  // AlternateRoom of rooms 1..5 (index 0 unused)
  int room;
  int value;
  std::array<int, 6> after;
};

TEST_F(PropertiesTest, TheAlternatePairStaysSymmetric)
{
  AddRooms(5);
  // Pairs are kept two-sided. Moving room 2 from 4 to 5 clears 4 and sets 5. Taking room 3 from
  // room 1 clears room 1. Room 2's own number, or one above the five rooms, is ignored. A partner
  // that pointed at room 1 is pointed back at 2.
  const PairCase cases[] = {
      {"set", {0, 0, 0, 0, 0, 0}, 2, 4, {0, 0, 4, 0, 2, 0}},
      {"cleared", {0, 0, 4, 0, 2, 0}, 2, 0, {0, 0, 0, 0, 0, 0}},
      {"moved", {0, 0, 4, 0, 2, 0}, 2, 5, {0, 0, 5, 0, 0, 2}},
      {"partner had a partner", {0, 3, 0, 1, 0, 0}, 2, 3, {0, 0, 3, 2, 0, 0}},
      {"own number", {0, 0, 4, 0, 2, 0}, 2, 2, {0, 0, 4, 0, 2, 0}},
      {"above the rooms", {0, 0, 4, 0, 2, 0}, 2, 9, {0, 0, 4, 0, 2, 0}},
      {"above, no partner", {0, 0, 0, 0, 0, 0}, 2, 9, {0, 0, 0, 0, 0, 0}},
      {"same again", {0, 0, 4, 0, 2, 0}, 2, 4, {0, 0, 4, 0, 2, 0}},
      {"partner pointed elsewhere", {0, 0, 4, 0, 1, 0}, 2, 4, {0, 0, 4, 0, 2, 0}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Index 0 of the tables is unused, so rooms 1..5 read their own slots.
    for (int r = 1; r <= 5; ++r) Room(r).AlternateRoom = static_cast<int16_t>(c.before[static_cast<size_t>(r)]);
    project.CurrentRoom = static_cast<uint8_t>(c.room);
    dialog = [&](TRoomDialogFields& f) {
      f.AlternateRoom = c.value;
      return true;
    };
    rooms.Properties();
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(Room(r).AlternateRoom, c.after[static_cast<size_t>(r)]) << "room " << r;
  }
}

}  // namespace
}  // namespace rooms_test
