// A trigger made by clicks in a real window under X, driven by xdotool:
// Triggers mode, an item's marker and a floor sector marked on the 3D panel,
// the quick "Do_Activate" button, Ctrl+S; the saved project holds the
// trigger. (The panel is the plain one: its picks are injected.)
#include <QTabWidget>

#include "editor/main_form.h"
#include "editor/x_fixture.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace {

class TriggersOnX : public editor_test::XFixture {};

TEST_F(TriggersOnX, ATriggerForAnItemMadeByClicksIsSaved)
{
  TMain_Form& form = Start();
  Project.RoomCount = 1;
  Project.CurrentRoom = 1;
  Project.Rooms.resize(12);
  tcuarto& room = Project.Rooms[1];
  room.Width = 6;
  room.Depth = 6;
  room.Height = 4;
  ResetRoom(room);
  Project.ItemCount = 1;
  Project.Items[1].Id = 7;
  Project.Items[1].Room = 1;
  Project.Items[1].Column = 2;
  Project.Items[1].Row = 2;
  form.Session().MainScene.CurrentRoom = 1;
  auto* view = dynamic_cast<TPlainMainView*>(form.MainView());
  ASSERT_NE(view, nullptr);
  // Left of x = 100 the panel shows item 1's marker; elsewhere a press hits
  // the floor of sector (x / 50, y / 50).
  view->PickHook = [](int x, int y, TPickTag& tag, int) {
    if (x < 100) {
      tag.Kind = 3;
      tag.Room = 1;
      tag.ObjectIndex = 1;
    } else {
      tag.Kind = 1;
      tag.Room = 1;
      tag.Column = static_cast<uint8_t>(x / 50);
      tag.Row = static_cast<uint8_t>(y / 50);
      tag.FaceKind = 4;
    }
    return true;
  };
  form.ProjectFileName = programFolder + QStringLiteral("clicked.glx");
  form.PageControl1->setCurrentIndex(3);  // the Triggers tab
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  ClickButton(form, "SpeedButton32");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Triggers; }));
  Click(form.Panel1(), QPoint(50, 50));
  ASSERT_TRUE(Settle([&] { return Project.Items[1].TriggerMark == 1; }));
  EXPECT_EQ(form.StatusText(1), QStringLiteral("Item:<7>"));
  Click(form.Panel1(), QPoint(175, 225));
  ASSERT_TRUE(Settle([&] { return room.Sectors[3][4].Marked == 1; }));
  ClickButton(form, "SpeedButton33");
  ASSERT_TRUE(Settle([&] { return Project.TriggerCount == 1; }));
  EXPECT_EQ(room.Sectors[3][4].Trigger, 1);

  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
  ASSERT_TRUE(Settle([&] { return form.StatusText(1).startsWith(QStringLiteral("Level Saved as")); }));

  tcuarto_list saved;
  ASSERT_EQ(LoadProject(saved, form.ProjectFileName.toStdString()), 0);
  ASSERT_EQ(saved.TriggerCount, 1);
  const tproject_trigger& t = saved.Triggers[0];
  EXPECT_EQ(t.Kind, 0);
  EXPECT_EQ(t.Text.str(), "1.- Do_Activate");
  ASSERT_EQ(t.CommandCount, 1);
  EXPECT_EQ(t.Commands[1].Kind, 0);
  EXPECT_EQ(t.Commands[1].Value, 7);
  EXPECT_EQ(saved.Rooms[1].Sectors[3][4].Trigger, 1);
  EXPECT_EQ(saved.Rooms[1].Sectors[3][3].Trigger, 0);
  EXPECT_EQ(saved.Items[1].TriggerMark, 0);
  Close();
}

}  // namespace
