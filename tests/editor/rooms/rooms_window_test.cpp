// The room controls inside the real main window on Qt's off-screen platform:
// the room dialog through the modal hook, Properties and its question, the
// copied-room list beside the window, Move Map, the position spin edits and
// the Send Room to buttons.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "editor/fadd_rooms.h"
#include "editor/fcopied.h"
#include "editor/fmovemap.h"
#include "editor/rooms/room_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

// Drives the room controls of the real main window through the control registry, with each modal
// dialog answered by a callback queued on `user.modal` before the click that opens it.
// `AnswerRoomDialog` queues the room dialog's answer, `NewRoom` builds on it to make a room with a
// given position through the New button, and the tests read the outcome back from the project's
// rooms, the room list and the spin edits. The queued answers are used in the order the window
// opens its dialogs, so a test that expects a question after the dialog queues both answers first.
class RoomsWindowTest : public EditorFixture {
 protected:
  TMain_Form& StartWindow() { return EditorFixture::StartShown(view); }
  template <class T>
  T* Control(TMain_Form& main, const char* name)
  {
    // Looks the control up by its registered name; a missing name is reported as a failure that
    // carries the name.
    T* c = main.Registered().Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // The editor owns one room dialog and reuses it for both New and Properties, so its fields and
  // title carry over from one use to the next.
  TFadd_rooms& Dialog() { return *editor->Forms().Fadd_rooms; }
  // Answers the room dialog: fills it with `fill`, then OK or CANCEL.
  void AnswerRoomDialog(std::function<void(TFadd_rooms&)> fill, bool ok)
  {
    // The callback takes the place of the dialog's own event loop; the `dynamic_cast` throws if a
    // different dialog is opened first, so the order of queued answers must match the order of
    // dialogs.
    user.modal.push_back([fill, ok](QDialog& d) {
      auto& dialog = dynamic_cast<TFadd_rooms&>(d);
      fill(dialog);
      return static_cast<int>(ok ? QDialog::Accepted : QDialog::Rejected);
    });
  }
  // Makes a room through the New button with the dialog's values.
  void NewRoom(TMain_Form& main, int x, int y, int z)
  {
    // SpinEdit10, SpinEdit3 and SpinEdit11 take x, y and z here, and every other field keeps
    // whatever the dialog last held.
    AnswerRoomDialog(
        [=](TFadd_rooms& d) {
          d.SpinEdit10->setValue(x);
          d.SpinEdit3->setValue(y);
          d.SpinEdit11->setValue(z);
        },
        true);
    Control<QPushButton>(main, "Button23")->click();
  }
  // Indexed by the room number as it stands, so the first room made is `Room(1)`.
  tcuarto& Room(int r) { return Project.Rooms[static_cast<size_t>(r)]; }

  TPlainMainView* view = nullptr;
};

// The stored room is compared with what was typed, but the sizes are not copied one to one: the
// spin values 4, 6 and 5 become the Width 8, Depth 6 and Height 5 asserted below.
TEST_F(RoomsWindowTest, TheRoomDialogMakesARoomWithEveryField)
{
  TMain_Form& main = StartWindow();
  QString caption;
  QSize size;
  bool rebuildShown = true;
  AnswerRoomDialog(
      [&](TFadd_rooms& d) {
        caption = d.windowTitle();
        size = d.size();
        // New hides the rebuild check box, while Properties shows it (see the next test).
        rebuildShown = !d.CheckBox5->isHidden();
        d.SpinEdit1->setValue(4);
        d.SpinEdit2->setValue(6);
        d.SpinEdit4->setValue(5);
        d.SpinEdit3->setValue(63);
        d.Edit1->setText(QStringLiteral("Hall"));
        d.CheckBox2->setChecked(true);
        d.SpinEdit13->setValue(12);
        d.ColorBox3->SetColour(0x00FF00);
        d.SpinEdit7->setValue(7);
        d.SpinEdit6->setValue(3);
      },
      true);
  Control<QPushButton>(main, "Button23")->click();
  EXPECT_EQ(caption, QStringLiteral("Add new room"));
  EXPECT_EQ(size, QSize(351, 423));
  EXPECT_FALSE(rebuildShown);
  ASSERT_EQ(Project.RoomCount, 1);
  const tcuarto& r = Room(1);
  EXPECT_EQ(r.Name.str(), "Hall");
  EXPECT_EQ(r.Depth, 6);
  EXPECT_EQ(r.Width, 8);
  EXPECT_EQ(r.Height, 5);
  EXPECT_EQ(r.Y, 59);  // under the level's top
  EXPECT_EQ(r.Sky, 1);
  EXPECT_EQ(r.LaraLight, 12);
  EXPECT_EQ(r.SpotColour, 0x00FF00u);
  EXPECT_EQ(r.WaterScheme, 7);
  EXPECT_EQ(r.AlternateGroup, 3);
  EXPECT_EQ(r.EndMark, kEndMark);
  ASSERT_EQ(main.ListBox4->count(), 1);
  EXPECT_EQ(main.ListBox4->item(0)->text(), QStringLiteral("Hall"));
  EXPECT_EQ(main.ListBox4->currentRow(), 0);
  // After OK the new room is the selected one, and its Y is written back into the window's own
  // spin edit.
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit9")->value(), 59);
  // The dialog keeps its last values for the next use.
  EXPECT_EQ(Dialog().SpinEdit13->value(), 12);
  // Values written by code are clamped to each spin edit's range.
  TRoomDialogFields wild;
  wild.X = 500;
  wild.Y = -3;
  wild.WaterScheme = 99999;
  // Writes the fields by code rather than by typing. 500 is lowered to 120, -3 is raised to 1, and
  // 99999 is lowered to 65535, each to the bound of its spin edit.
  Dialog().Show(wild);
  EXPECT_EQ(Dialog().SpinEdit10->value(), 120);
  EXPECT_EQ(Dialog().SpinEdit3->value(), 1);
  EXPECT_EQ(Dialog().SpinEdit7->value(), 65535);
}

TEST_F(RoomsWindowTest, PropertiesAsksBeforeResettingAndCancelKeepsTheSize)
{
  TMain_Form& main = StartWindow();
  NewRoom(main, 10, 20, 10);
  ASSERT_EQ(Project.RoomCount, 1);
  const uint16_t width = Room(1).Width;
  QString caption;
  bool rebuildShown = false;
  AnswerRoomDialog(
      [&](TFadd_rooms& d) {
        caption = d.windowTitle();
        rebuildShown = !d.CheckBox5->isHidden();
        d.Edit1->setText(QStringLiteral("Renamed"));
        // Growing the size is what makes Properties ask before it resets the room; the Cancel
        // queued below answers that question.
        d.SpinEdit2->setValue(d.SpinEdit2->value() + 1);
        d.CheckBox1->setChecked(true);
      },
      true);
  user.modal.push_back(Cancel());  // the reset question
  user.modalShown.clear();
  Control<QPushButton>(main, "Button24")->click();
  EXPECT_EQ(caption, QStringLiteral("Room Properties"));
  EXPECT_TRUE(rebuildShown);
  // Exactly two modal dialogs were opened, the room dialog and then the question, so the question
  // is asked only after OK.
  EXPECT_EQ(user.modalShown, (std::vector<QString>{QStringLiteral("Fadd_rooms"), QStringLiteral("Fmessages")}));
  // The size change is dropped with the cancelled question, while the name and the CheckBox1 water
  // flag set in the same dialog are still stored.
  EXPECT_EQ(Room(1).Width, width);
  EXPECT_EQ(Room(1).Name.str(), "Renamed");
  EXPECT_EQ(Room(1).Water, 1);
  EXPECT_EQ(main.ListBox4->item(0)->text(), QStringLiteral("Renamed"));
  // Properties gives the shared dialog back its New title when it is done.
  EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Add new room"));
}

TEST_F(RoomsWindowTest, TheCopiedRoomListStaysBesideTheWindowWithoutBlockingIt)
{
  TMain_Form& main = StartWindow();
  QAction* open = Control<QAction>(main, "CopyTo1");
  TFcopied& copied = *editor->Forms().Fcopied;
  // With no room in the project, triggering the action leaves the list hidden.
  open->trigger();
  EXPECT_FALSE(copied.isVisible());  // no room yet
  NewRoom(main, 10, 20, 10);
  user.modalShown.clear();
  open->trigger();
  ASSERT_TRUE(copied.isVisible());
  EXPECT_FALSE(copied.isModal());
  EXPECT_TRUE(copied.windowFlags() & Qt::WindowStaysOnTopHint);
  // No modal dialog is opened, so the main window keeps taking input while the list stays on top.
  EXPECT_TRUE(user.modalShown.empty());
  // SpeedButton1 adds the current room to the list under that room's name.
  copied.SpeedButton1->click();
  ASSERT_EQ(copied.ListBox1->count(), 1);
  EXPECT_EQ(copied.ListBox1->item(0)->text().toStdString(), Room(1).Name.str());
  // The main window goes on working while the list is open.
  Control<QAction>(main, "Clone1")->trigger();
  EXPECT_EQ(Project.RoomCount, 2);
  copied.ListBox1->setCurrentRow(0);
  // Pastes the listed room over the current room, which the clone made room 2; room 2 then has the
  // name and X asserted below.
  copied.SpeedButton4->click();
  EXPECT_EQ(Room(2).Name.str(), "Room #2");
  EXPECT_EQ(Room(2).X, 11);
  copied.SpeedButton5->click();
  EXPECT_FALSE(copied.isVisible());
}

TEST_F(RoomsWindowTest, MoveMapThroughItsDialogKeepsTheOffsets)
{
  TMain_Form& main = StartWindow();
  NewRoom(main, 10, 20, 10);
  QAction* moveMap = Control<QAction>(main, "MoveMap1");
  user.modal.push_back([](QDialog& d) {
    auto& m = dynamic_cast<Tfmovemap&>(d);
    m.SpinEdit1->setValue(3);
    m.SpinEdit2->setValue(-2);
    m.SpinEdit3->setValue(5);
    return static_cast<int>(QDialog::Accepted);
  });
  moveMap->trigger();
  // Each axis is shifted by its offset: 10+3=13, 20-2=18 and 10+5=15.
  EXPECT_EQ(Room(1).X, 13);
  EXPECT_EQ(Room(1).Y, 18);
  EXPECT_EQ(Room(1).Z, 15);
  int kept = 0;
  user.modal.push_back([&](QDialog& d) {
    kept = dynamic_cast<Tfmovemap&>(d).SpinEdit1->value();
    return static_cast<int>(QDialog::Rejected);
  });
  // The second run shows the dialog still holding 3, and rejecting it leaves the room where it
  // was.
  moveMap->trigger();
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(Room(1).X, 13);
}

TEST_F(RoomsWindowTest, SpinEditsWrittenByTheProgramDoNotMoveRooms)
{
  TMain_Form& main = StartWindow();
  NewRoom(main, 10, 20, 10);
  NewRoom(main, 40, 30, 50);
  ASSERT_EQ(Project.RoomCount, 2);
  // Selecting room 1 writes its position into the spin edits.
  main.ListBox4->setCurrentRow(0);
  EXPECT_EQ(Project.CurrentRoom, 1);
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit8")->value(), 10);
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit10")->value(), 10);
  EXPECT_EQ(Room(2).X, 40);
  EXPECT_EQ(Room(2).Z, 50);
  EXPECT_EQ(Room(1).X, 10);
  // The user's own change moves the current room, within the map.
  Control<QSpinBox>(main, "SpinEdit8")->setValue(200);
  EXPECT_EQ(Room(1).X, 120);
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit8")->value(), 120);
  // The neighbour spin names another room or none.
  Control<QSpinBox>(main, "SpinEdit11")->setValue(2);
  EXPECT_EQ(Project.NeighbourRoom, 2);
  // The current room cannot be its own neighbour, so 1 becomes 0 (none) and the spin edit shows 0.
  Control<QSpinBox>(main, "SpinEdit11")->setValue(1);
  EXPECT_EQ(Project.NeighbourRoom, 0);
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit11")->value(), 0);
  // 9 lies past the last room and ends at 2, the highest room number.
  Control<QSpinBox>(main, "SpinEdit11")->setValue(9);
  EXPECT_EQ(Project.NeighbourRoom, 2);
}

TEST_F(RoomsWindowTest, TheLeftAndRightButtonsDoWhatTheirHintsSay)
{
  TMain_Form& main = StartWindow();
  NewRoom(main, 40, 20, 40);
  NewRoom(main, 60, 20, 60);
  // Row 1 makes room 2 current, and its neighbour is then set to room 1.
  main.ListBox4->setCurrentRow(1);
  Control<QSpinBox>(main, "SpinEdit11")->setValue(1);
  auto* left = Control<QToolButton>(main, "SpeedButton57");
  auto* right = Control<QToolButton>(main, "SpeedButton58");
  EXPECT_EQ(left->statusTip(), QStringLiteral("Send Room to Left"));
  EXPECT_EQ(right->statusTip(), QStringLiteral("Send Room to Right"));
  left->click();
  // Left puts room 2 so that its right edge overlaps room 1's left edge by two columns: X = 40 -
  // width + 2, with Z unchanged.
  EXPECT_EQ(Room(2).X, 40 - Room(2).Width + 2);
  EXPECT_EQ(Room(2).Z, 40);
  // The menu action of the same name does what the Right button does: X = 40 + room 1's width - 2.
  Control<QAction>(main, "SendtoRight2")->trigger();
  EXPECT_EQ(Room(2).X, 40 + Room(1).Width - 2);
}

TEST_F(RoomsWindowTest, TheNewButtonsMenuChoosesWhereTheRoomIsProposed)
{
  TMain_Form& main = StartWindow();
  NewRoom(main, 10, 20, 10);
  // Choosing Up in the New button's menu checks it and unchecks Front, so only one placement is
  // chosen at a time.
  Control<QAction>(main, "SendtoUp1")->trigger();
  EXPECT_TRUE(Control<QAction>(main, "SendtoUp1")->isChecked());
  EXPECT_FALSE(Control<QAction>(main, "Front1")->isChecked());
  int proposedY = 0;
  AnswerRoomDialog([&](TFadd_rooms& d) { proposedY = d.SpinEdit3->value(); }, false);
  Control<QAction>(main, "AddRoom1")->trigger();
  // The dialog proposes a Y one room height above room 1 (20 + its height); Cancel then makes no
  // room.
  EXPECT_EQ(proposedY, 20 + Room(1).Height);
  EXPECT_EQ(Project.RoomCount, 1);
}

}  // namespace
}  // namespace editor_test
