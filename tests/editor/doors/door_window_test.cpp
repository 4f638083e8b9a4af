// The door controls inside the real main window, on Qt's off-screen platform
// with the plain panel: the buttons of the "2D Grid" box, a door made with
// "Door", the triangle buttons' group, and Rooms > Delete with its question.
#include <QAbstractButton>
#include <QAction>
#include <QSpinBox>
#include <QListWidget>
#include <QTest>

#include "editor/main_form.h"
#include "editor/translator/qt/control_registry.h"
#include "editor_fixture.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

class DoorWindowTest : public EditorFixture {
 protected:
  TMain_Form& StartWithRooms(int count)
  {
    TMain_Form& main = EditorFixture::StartShown(view);
    Project.RoomCount = static_cast<uint8_t>(count);
    Project.Rooms.resize(12);
    for (int r = 1; r <= count; ++r) {
      tcuarto& room = Project.Rooms[static_cast<size_t>(r)];
      room.X = 10 + (r - 1) * 8;
      room.Y = 32;
      room.Z = 10;
      room.Width = room.Depth = 10;
      room.Height = 3;
      ResetRoom(room);
      main.ListBox4->addItem(QStringLiteral("Room #%1").arg(r));
    }
    Project.CurrentRoom = 1;
    Project.NeighbourRoom = 2;
    main.Session().MainScene.CurrentRoom = 1;
    return main;
  }
  template <class T>
  T* Control(TMain_Form& main, const char* name)
  {
    T* c = main.Registered().Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  tcuarto_sector& At(int room, int column, int row)
  {
    return Project.Rooms[static_cast<size_t>(room)].Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }

  TPlainMainView* view = nullptr;
};

TEST_F(DoorWindowTest, TheDoorButtonsAreInTheGridBox)
{
  TMain_Form& main = StartWithRooms(2);
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } buttons[] = {
      {"Button9", "Door", "Put door room-connect  data"},
      {"Button19", "Clear Door", "Clear door room-connect  data"},
  };
  for (const auto& b : buttons) {
    auto* button = Control<QAbstractButton>(main, b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
    EXPECT_EQ(button->statusTip(), QString::fromUtf8(b.hint));
  }
  // The triangle buttons: at most one down, and none need be.
  QAbstractButton* b40 = Control<QAbstractButton>(main, "SpeedButton40");
  QAbstractButton* b41 = Control<QAbstractButton>(main, "SpeedButton41");
  ASSERT_TRUE(b40 && b41);
  EXPECT_EQ(b40->statusTip(), QStringLiteral("Select Triangular door room-conect data"));
  b40->click();
  b41->click();
  EXPECT_FALSE(b40->isChecked());
  EXPECT_TRUE(b41->isChecked());
  b41->click();
  for (const char* name : {"SpeedButton39", "SpeedButton40", "SpeedButton41", "SpeedButton42"})
    EXPECT_FALSE(Control<QAbstractButton>(main, name)->isChecked()) << name;
}

TEST_F(DoorWindowTest, DoorJoinsTheCurrentAndTheNeighbourRoom)
{
  TMain_Form& main = StartWithRooms(2);
  main.Input().SelectedBlock = {10, 3, 10, 6};
  Control<QAbstractButton>(main, "Button9")->click();
  for (int z = 3; z <= 6; ++z) {
    EXPECT_EQ(At(1, 10, z).WallDoorRoom, 2);
    EXPECT_EQ(At(2, 1, z).WallDoorRoom, 1);
  }
  Control<QAbstractButton>(main, "Button19")->click();
  EXPECT_EQ(At(1, 10, 3).WallDoorRoom, 0);
  EXPECT_EQ(At(2, 1, 3).Floor, 3);
  // A refused door shows its message and still releases the triangle button.
  Control<QAbstractButton>(main, "SpeedButton42")->click();
  main.Input().SelectedBlock = {10, 1, 10, 4};
  user.modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  Control<QAbstractButton>(main, "Button9")->click();
  EXPECT_FALSE(Control<QAbstractButton>(main, "SpeedButton42")->isChecked());
  EXPECT_EQ(user.modalShown.size(), 1u);
}

TEST_F(DoorWindowTest, DeleteAsksAndRemovesTheLastRoomAndItsLine)
{
  TMain_Form& main = StartWithRooms(3);
  QAction* remove = Control<QAction>(main, "Delete1");
  ASSERT_NE(remove, nullptr);
  // Cancel keeps the room.
  remove->trigger();
  EXPECT_EQ(Project.RoomCount, 3);
  EXPECT_EQ(main.ListBox4->count(), 3);
  user.modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  remove->trigger();
  EXPECT_EQ(Project.RoomCount, 2);
  EXPECT_EQ(main.ListBox4->count(), 2);
  EXPECT_EQ(main.ListBox4->currentRow(), 1);
  EXPECT_EQ(Project.CurrentRoom, 2);
  EXPECT_EQ(main.Session().MainScene.CurrentRoom, 2);
  // The Rooms group's "Delete" does the same.
  auto* button = Control<QAbstractButton>(main, "Button25");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Delete"));
  EXPECT_EQ(button->statusTip(), QStringLiteral("Delete last room"));
  user.modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  button->click();
  EXPECT_EQ(Project.RoomCount, 1);
  EXPECT_EQ(main.ListBox4->count(), 1);
  // The last remaining room stays, without a question.
  const size_t asked = user.modalShown.size();
  button->click();
  EXPECT_EQ(Project.RoomCount, 1);
  EXPECT_EQ(user.modalShown.size(), asked);
}

// The "Neigh" box after a delete shows the neighbour the delete left: 0 for
// the room just deleted, any other room as it was.
TEST_F(DoorWindowTest, DeleteLeavesTheNeighbourBoxValid)
{
  struct TCase {
    int current, neighbour;  // before the delete of room 3
    int shown;               // the neighbour after it
  };
  const TCase cases[] = {{1, 3, 0}, {2, 3, 0}, {3, 1, 1}, {1, 2, 2}, {2, 1, 1}, {3, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.current << ", neighbour " << c.neighbour);
    TMain_Form& main = StartWithRooms(3);
    auto* spin = Control<QSpinBox>(main, "SpinEdit11");
    ASSERT_NE(spin, nullptr);
    Project.CurrentRoom = static_cast<uint8_t>(c.current);
    main.Session().MainScene.CurrentRoom = c.current;
    spin->setValue(c.neighbour == 1 ? 2 : 1);  // a change, so that the box's handler runs
    spin->setValue(c.neighbour);
    ASSERT_EQ(Project.NeighbourRoom, c.neighbour);
    user.modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    Control<QAbstractButton>(main, "Button25")->click();
    ASSERT_EQ(Project.RoomCount, 2);
    EXPECT_EQ(Project.NeighbourRoom, c.shown);
    EXPECT_EQ(spin->value(), c.shown);
    Close();
  }
}

}  // namespace
}  // namespace editor_test
