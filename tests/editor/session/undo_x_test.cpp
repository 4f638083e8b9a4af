// Undo and Redo through the real program under X (the test scripts run it
// under a window manager), as a level builder meets them: Redo after a new
// edit brings nothing back, in one room and in the room shown beside it;
// the Up presses after a shape click that changed nothing go back with
// Ctrl+U; a refused Wall press keeps the shape click before it undoable; an
// ornament placed after a Wall ends the Wall's undo step, so that Undo
// throws neither away; Undo right after a room paste puts back the room
// and the objects the paste moved onto its inner sectors, and Redo moves
// them again; and the room dialog of New after a cancelled Properties of
// an alternate room proposes no alternate room. Each edit is read back
// from the project the program saves.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <map>

#include "edit_session.h"
#include "scene/project_file.h"
#include "scene/project_payload.h"
#include "screen_checks.h"
#include "support/levels_dir.h"

namespace {

using session_test::GridCellPoint;
using session_test::Inner;
using session_test::MakeRoom;
using session_test::SectorAt;
using session_test::TSectorName;

class UndoOnX : public session_test::TEditSession {};

// Shape 1 on sector A, Ctrl+U, shape 2 on sector B, Ctrl+R: the saved room
// keeps B's edit and has no A. Then, with "Neigh" 2 showing room 2 beside
// room 1: shape 2 on A, Ctrl+U, shape 2 on a floor of room 2 picked in the
// 3D view, Ctrl+R: room 2 keeps its place, name and edit, room 1 its own.
TEST_F(UndoOnX, RedoAfterANewEditBringsNothingBack)
{
  tcuarto_list project;
  project.RoomCount = 2;
  project.Rooms.resize(3);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, 7, 7);
  project.Rooms[2] = MakeRoom("Room 2", 15, 10, 7, 7);  // to the right of room 1
  const QString file = Write(project, "redo.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open, Neigh 2, the floors found");
  ASSERT_NO_FATAL_FAILURE(Open(file));
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(2));
  ASSERT_NO_FATAL_FAILURE(Tilt());
  auto floors = Floors(project, 2, 2);
  ASSERT_GE(floors[1].size(), 2u) << "two floors of room 1 not found in the 3D view";
  ASSERT_GE(floors[2].size(), 1u) << "no floor of room 2 found in the 3D view";
  // A is the nearest floor of room 1 and B the farthest: B raised stands
  // behind A on the screen.
  const auto [pointA, a] = floors[1].front();
  const auto [pointB, b] = floors[1].back();
  const auto [pointC, c] = floors[2].front();
  Shot("floors.png");

  Step("one room: shape 1 on A, Ctrl+U, shape 2 on B, Ctrl+R");
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointA, a));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton6")));
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointB, b));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+r")));
  Shot("one-room.png");
  tcuarto_list saved = Saved(file);
  ASSERT_EQ(saved.RoomCount, 2);
  EXPECT_EQ(SectorAt(saved, b).FloorClicks, 3) << "Redo threw the second edit away";
  EXPECT_EQ(SectorAt(saved, a).FloorClicks, 0) << "Redo brought the undone edit back";

  Step("two rooms: shape 2 on A, Ctrl+U, shape 2 on room 2's floor, Ctrl+R");
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointA, a));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointC, c));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+r")));
  Shot("two-rooms.png");
  saved = Saved(file);
  ASSERT_EQ(saved.RoomCount, 2);
  const tcuarto& room2 = saved.Rooms[2];
  EXPECT_EQ(room2.Name.str(), "Room 2");
  EXPECT_EQ(room2.X, 15) << "Redo wrote room 1's copy into room 2";
  EXPECT_EQ(room2.Z, 10);
  EXPECT_EQ(SectorAt(saved, c).FloorClicks, 3) << "Redo threw room 2's edit away";
  EXPECT_EQ(saved.Rooms[1].X, 10);
  EXPECT_EQ(SectorAt(saved, a).FloorClicks, 0);
  EXPECT_EQ(SectorAt(saved, b).FloorClicks, 3);
}

// A shape click, then a number typed into "Neigh" (the one it shows), and
// Ctrl+U with the keyboard still in the box: the menu key undoes the shape
// click, where the box would have taken it to clear its line.
TEST_F(UndoOnX, CtrlUWhileTheNeighbourBoxHasTheKeyboardUndoes)
{
  tcuarto_list project;
  project.RoomCount = 2;
  project.Rooms.resize(3);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, 7, 7);
  project.Rooms[2] = MakeRoom("Room 2", 15, 10, 7, 7);
  const QString file = Write(project, "neigh.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open, Neigh 2, a floor found");
  ASSERT_NO_FATAL_FAILURE(Open(file));
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(2));
  ASSERT_NO_FATAL_FAILURE(Tilt());
  auto floors = Floors(project, 1, 1);
  ASSERT_FALSE(floors[1].empty()) << "no floor of room 1 found in the 3D view";
  const auto [pointA, a] = floors[1].front();

  Step("a shape click, Neigh 2 typed again, Ctrl+U");
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointA, a));
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(2));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  const tcuarto_list saved = Saved(file);
  EXPECT_EQ(SectorAt(saved, a).FloorClicks, 0) << "Ctrl+U did not take the shape click back";
}

// Shape 11 clicked on a new floor, which is flat at 0 already, so that the
// click changes nothing; Up twice, Ctrl+U: the saved project is as it was
// before the click, byte for byte. Ctrl+R raises the floor again.
TEST_F(UndoOnX, UpAfterAShapeClickThatChangedNothingGoesBackWithCtrlU)
{
  tcuarto_list project;
  project.RoomCount = 1;
  project.Rooms.resize(2);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, 7, 7);
  const QString file = Write(project, "flat.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open, a floor found");
  ASSERT_NO_FATAL_FAILURE(Open(file));
  ASSERT_NO_FATAL_FAILURE(Tilt());
  auto floors = Floors(project, 1, 1);
  ASSERT_FALSE(floors[1].empty()) << "no floor of room 1 found in the 3D view";
  const auto [pointA, a] = floors[1].front();
  const tcuarto_list before = Saved(file);
  ASSERT_EQ(SectorAt(before, a).Floor, 0);

  Step("shape 11 on the flat floor, Up twice, Ctrl+U");
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton18")));
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointA, a));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("Up")));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("Up")));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  tcuarto_list saved = Saved(file);
  EXPECT_EQ(SectorAt(saved, a).Floor, 0) << "Ctrl+U did not take the raise back";
  EXPECT_EQ(EncodeProjectPayload(saved), EncodeProjectPayload(before)) << "Ctrl+U did not give the project back";

  Step("Ctrl+R");
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+r")));
  saved = Saved(file);
  EXPECT_EQ(SectorAt(saved, a).Floor, 2) << "Ctrl+R did not raise the floor again";
}

// A shape click, then "Wall" with no block selected, which is refused: Ctrl+U
// takes the shape click back. Then a block walled up and an ornament placed
// in the same room (Statics tab, a base level's static mesh): Ctrl+U leaves
// both, the wall and the ornament.
TEST_F(UndoOnX, ARefusedWallAndAnOrnamentTakeNothingAway)
{
  const QString base = QFileInfo(QString::fromStdString(RealLevelPath("tr1-test.phd"))).canonicalFilePath();
  if (base.isEmpty()) GTEST_SKIP() << "no level file tr1-test.phd";
  ASSERT_LT(base.size(), 100);
  constexpr int kSide = 7;
  tcuarto_list project;
  project.RoomCount = 1;
  project.Rooms.resize(2);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, kSide, kSide);
  project.BaseLevelFile.assign(base.toStdString());
  const QString file = Write(project, "wall.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open with its base level, a floor found");
  ASSERT_NO_FATAL_FAILURE(Open(file, true));
  ASSERT_NO_FATAL_FAILURE(Tilt());
  auto floors = Floors(project, 1, 1);
  ASSERT_FALSE(floors[1].empty()) << "no floor of room 1 found in the 3D view";
  const auto [pointA, a] = floors[1].front();

  Step("a shape click, a refused Wall, Ctrl+U");
  ASSERT_NO_FATAL_FAILURE(ShapeClick(pointA, a));
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button11")));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("Not valid sectors for applying Wall.")));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  tcuarto_list saved = Saved(file);
  EXPECT_EQ(SectorAt(saved, a).FloorClicks, 0) << "Ctrl+U did not take the shape click back";

  Step("a Wall on a block, an ornament, Ctrl+U");
  const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
  ASSERT_FALSE(grid.isEmpty());
  ASSERT_NO_FATAL_FAILURE(
      RightDrag(GridCellPoint(grid, kSide, kSide, 2, 2), GridCellPoint(grid, kSide, kSide, 3, 3)));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/Button11")));
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet2")));
  const QRect statics = session_.ScreenRect(QStringLiteral("Main_Form/ListBox1"));
  ASSERT_FALSE(statics.isEmpty());
  // The base level made the list's first line current; a click on it.
  ASSERT_TRUE(Awaited("the static meshes listed", QStringLiteral("selected=Main_Form/ListBox1 0 "), 0, kWaitMs, true));
  ASSERT_TRUE(session_test::ClickAt(statics.topLeft() + QPoint(30, 8)));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton19")));
  mark = session_.Mark();
  ASSERT_TRUE(session_test::ClickAt(pointA));
  ASSERT_TRUE(Awaited("the ornament placed", QStringLiteral("status1=Ornaments in room:1"), mark));
  Shot("ornament.png");
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton19")));
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  saved = Saved(file);
  for (const auto& [column, row] : {std::pair{2, 2}, std::pair{3, 3}})
    EXPECT_EQ(SectorAt(saved, {1, column, row}).Floor, 3) << "Ctrl+U took the Wall away at " << column << "," << row;
  EXPECT_EQ(saved.Rooms[1].OrnamentCount, 1) << "Ctrl+U took the ornament away";
}

// Room 2 (8 x 6) copied and pasted over room 1 (8 x 8), which holds an item,
// a camera and the start sector on row 7 and a sound source on row 6: they
// go onto row 5, the last inner row of the pasted room. Ctrl+U puts back the
// room and all of them; Ctrl+R moves them again.
TEST_F(UndoOnX, UndoOfARoomPastePutsBackTheObjectsItMoved)
{
  tcuarto_list project;
  project.RoomCount = 2;
  project.Rooms.resize(3);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, 8, 8);
  project.Rooms[2] = MakeRoom("Room 2", 30, 10, 8, 6);
  project.Rooms[2].Sectors[3][3].FloorClicks = 2;
  project.ItemCount = 1;
  project.Items[1] = tproject_item{};
  project.Items[1].Id = 1;
  project.Items[1].Room = 1;
  project.Items[1].Column = 4;
  project.Items[1].Row = 7;
  project.Items[1].Amount = 1;
  project.NextItemId = 1;
  project.CameraCount = 1;
  project.Cameras[1] = tproject_camera{0, 1, 3, 7, 0, 0, 0};
  project.SoundCount = 1;
  project.Sounds[1].Room = 1;
  project.Sounds[1].Column = 5;
  project.Sounds[1].Row = 6;
  project.StartSector = {1, 4, 7};
  const QString file = Write(project, "paste.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Open(file));

  Step("room 2 current and copied, room 1 current and pasted over");
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(2));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton54")));  // Swap
  ASSERT_NO_FATAL_FAILURE(RoomsMenu(4));                                       // Copy
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton54")));
  ASSERT_NO_FATAL_FAILURE(RoomsMenu(5));  // Paste
  ASSERT_NO_FATAL_FAILURE(KeysToTheView());
  Shot("pasted.png");
  tcuarto_list saved = Saved(file);
  const tcuarto& pasted = saved.Rooms[1];
  ASSERT_EQ(pasted.Depth, 6) << "room 1 is not room 2's copy";
  EXPECT_EQ(pasted.Name.str(), "Room 1");
  EXPECT_EQ(pasted.Sectors[3][3].FloorClicks, 2);
  EXPECT_EQ(saved.Items[1].Row, 5);
  EXPECT_EQ(saved.Cameras[1].Row, 5);
  EXPECT_EQ(saved.Sounds[1].Row, 5) << "the sound source stands in the wall";
  EXPECT_TRUE(Inner(pasted, saved.StartSector[1], saved.StartSector[2]));
  EXPECT_TRUE(Inner(pasted, saved.Items[1].Column, saved.Items[1].Row));
  EXPECT_TRUE(Inner(pasted, saved.Cameras[1].Column, saved.Cameras[1].Row));
  EXPECT_TRUE(Inner(pasted, saved.Sounds[1].Column, saved.Sounds[1].Row));
  const tcuarto_list afterPaste = saved;

  Step("Ctrl+U");
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  saved = Saved(file);
  EXPECT_EQ(saved.Rooms[1].Depth, 8);
  EXPECT_EQ(saved.Rooms[1].Sectors[3][3].FloorClicks, 0);
  EXPECT_EQ(saved.Items[1].Column, 4);
  EXPECT_EQ(saved.Items[1].Row, 7) << "Ctrl+U left the item where the paste put it";
  EXPECT_EQ(saved.Cameras[1].Row, 7) << "Ctrl+U left the camera where the paste put it";
  EXPECT_EQ(saved.Sounds[1].Row, 6);
  EXPECT_EQ(saved.StartSector, (std::array<int16_t, 3>{1, 4, 7}));

  Step("Ctrl+R");
  ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+r")));
  saved = Saved(file);
  EXPECT_EQ(saved.Rooms[1], afterPaste.Rooms[1]);
  EXPECT_EQ(saved.Items[1], afterPaste.Items[1]);
  EXPECT_EQ(saved.Cameras[1], afterPaste.Cameras[1]);
  EXPECT_EQ(saved.Sounds[1], afterPaste.Sounds[1]);
  EXPECT_EQ(saved.StartSector, afterPaste.StartSector);
}

// Rooms 2 and 3 an alternate pair of group 1, room 2 current: its Properties
// (showing 3 and 1) cancelled, then New: the new room is unpaired and the
// pair stays.
TEST_F(UndoOnX, NewAfterACancelledPropertiesOfAnAlternateRoomIsUnpaired)
{
  tcuarto_list project;
  project.RoomCount = 3;
  project.Rooms.resize(4);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, 7, 7);
  project.Rooms[2] = MakeRoom("Room 2", 10, 30, 7, 7);
  project.Rooms[3] = MakeRoom("Room 3", 10, 30, 7, 7);
  project.Rooms[2].AlternateRoom = 3;
  project.Rooms[2].AlternateGroup = 1;
  project.Rooms[3].AlternateRoom = 2;
  project.Rooms[3].AlternateGroup = 1;
  project.CurrentRoom = 2;
  const QString file = Write(project, "pair.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Open(file));

  Step("room 2's Properties, Cancel");
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button24")));
  ASSERT_TRUE(Awaited("the room dialog", QStringLiteral("window=Fadd_rooms"), mark));
  const int shown = Found();
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("Fadd_rooms"), shown));
  Shot("properties.png");
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fadd_rooms/Button2")));
  ASSERT_TRUE(Awaited("the room dialog closed", QStringLiteral("hidden=Fadd_rooms"), shown));

  Step("New");
  ASSERT_NO_FATAL_FAILURE(NewRoom(3, 3, QStringLiteral("Fresh")));
  const tcuarto_list saved = Saved(file);
  ASSERT_EQ(saved.RoomCount, 4);
  EXPECT_EQ(saved.Rooms[4].Name.str(), "Fresh");
  EXPECT_EQ(saved.Rooms[4].AlternateRoom, 0) << "the new room took room 2's alternate room";
  EXPECT_EQ(saved.Rooms[4].AlternateGroup, 0);
  EXPECT_EQ(saved.Rooms[2].AlternateRoom, 3);
  EXPECT_EQ(saved.Rooms[3].AlternateRoom, 2);
}

}  // namespace

