// Triggers mode in a real window under X, driven by xdotool. A trigger made
// by clicks: Triggers mode, an item's marker and a floor sector marked on
// the 3D panel, the quick "Do_Activate" button, Ctrl+S; the saved project
// holds the trigger. And the mode's button on the screen: "Enable" drawn
// down while Triggers mode is on, and with View > AutoMode the Geometry
// tab, brought to the front by a click on its header, ends the mode, so
// that the next floor click shapes the floor. (The panel is the plain one:
// its picks are injected.)
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <string>

#include "editor/main_form.h"
#include "editor/sector/sector_editor.h"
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

// How bright X shows the button at a point inside it, off its caption.
int Shade(const QImage& screen, const QAbstractButton& button)
{
  return qGray(screen.pixel(button.mapToGlobal(QPoint(3, button.height() / 2))));
}

class ModesOnX : public TriggersOnX {
 protected:
  QAbstractButton& Button(TMain_Form& form, const char* name)
  {
    auto* b = form.Registered().Get<QAbstractButton>(name);
    EXPECT_NE(b, nullptr) << name;
    return *b;
  }
  // Brings the page to the front by a click on its header; the tab bar's
  // arrows bring the header into sight first.
  void ShowPage(TMain_Form& form, int page)
  {
    QTabBar* bar = form.PageControl1->tabBar();
    for (int i = 0; i < 7 && !bar->rect().contains(bar->tabRect(page)); ++i) {
      auto* arrow = bar->findChild<QToolButton*>(bar->tabRect(page).left() < 0 ? QStringLiteral("ScrollLeftButton")
                                                                                  : QStringLiteral("ScrollRightButton"));
      ASSERT_NE(arrow, nullptr);
      const QRect before = bar->tabRect(page);
      Click(arrow, arrow->rect().center());
      ASSERT_TRUE(Settle([&] { return bar->tabRect(page) != before; })) << "the arrow did not scroll the tabs";
    }
    Click(bar, bar->tabRect(page).center());
    ASSERT_TRUE(Settle([&] { return form.PageControl1->currentIndex() == page; })) << "page " << page;
  }
  // The whole screen as X shows it, kept beside the test for a look.
  QImage Shot(TMain_Form& form, const char* name)
  {
    // Off the buttons, so that none is drawn hovered.
    Xdo(At(form.Panel1()->mapToGlobal(QPoint(20, 20))));
    QTest::qWait(300);
    const QString file = QStringLiteral(QT_TESTCASE_BUILDDIR "/") + QString::fromLatin1(name);
    QFile::remove(file);
    EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    const QImage screen(file);
    EXPECT_FALSE(screen.isNull()) << file.toStdString();
    return screen;
  }
  // The mode is `mode` and no mode button but `down` is down.
  void ExpectMode(TMain_Form& form, EditorMode mode, const char* down)
  {
    EXPECT_EQ(form.Session().MainScene.Mode, mode);
    for (const char* name : {"SpeedButton11", "SpeedButton63", "SpeedButton19", "SpeedButton26", "SpeedButton48",
                             "SpeedButton20", "SpeedButton32", "SpeedButton70", "SpeedButton93", "SpeedButton94"})
      EXPECT_EQ(Button(form, name).isChecked(), down != nullptr && std::string(down) == name) << name;
  }
};

TEST_F(ModesOnX, EnableIsDrawnDownInTriggersModeAndTheGeometryTabEndsTheMode)
{
  TMain_Form& form = Start();
  OneRoom(form, 6, 6);
  auto* view = dynamic_cast<TPlainMainView*>(form.MainView());
  ASSERT_NE(view, nullptr);
  PickSectorsByPosition(*view, 1);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  tcuarto& room = Project.Rooms[1];

  // Triggers mode: "Enable" of the Triggers page, drawn down beside the "X"
  // that is up.
  ASSERT_NO_FATAL_FAILURE(ShowPage(form, 3));
  ClickButton(form, "SpeedButton32");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Triggers; }));
  ExpectMode(form, EditorMode::Triggers, "SpeedButton32");
  QImage screen = Shot(form, "triggers-enable-down.png");
  // Plainly darker, as a pressed push button is; not the faint shade of a
  // checked tool button in the style's own look.
  EXPECT_LT(Shade(screen, Button(form, "SpeedButton32")) + 50, Shade(screen, Button(form, "SpeedButton98")))
      << "\"Enable\" is not drawn down";
  // A floor click marks the sector.
  Click(form.Panel1(), QPoint(175, 175));
  ASSERT_TRUE(Settle([&] { return room.Sectors[3][3].Marked == 1; }));

  // With View > AutoMode the Geometry tab ends Triggers mode: the next floor
  // click, with shape 6 of that page, shapes the floor.
  form.AutoMode1->trigger();
  ASSERT_TRUE(form.AutoMode1->isChecked());
  ASSERT_NO_FATAL_FAILURE(ShowPage(form, 0));
  ExpectMode(form, EditorMode::Geometry, nullptr);
  ClickButton(form, "SpeedButton13");
  ASSERT_TRUE(Settle([&] { return form.Sector().CurrentShape == 6; }));
  Click(form.Panel1(), QPoint(225, 175));
  ASSERT_TRUE(Settle([&] { return room.Sectors[4][3].FloorShape[1] == 4; }));
  EXPECT_EQ(room.Sectors[4][3].Marked, 0);
  EXPECT_EQ(room.Sectors[3][3].Marked, 1);

  // Select mode, then the More #1 page, whose tab starts Lights mode: the
  // Select button comes up, and stays up on the Geometry page.
  ClickButton(form, "SpeedButton11");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Select; }));
  ASSERT_NO_FATAL_FAILURE(ShowPage(form, 5));
  ExpectMode(form, EditorMode::Lights, "SpeedButton48");
  ASSERT_NO_FATAL_FAILURE(ShowPage(form, 0));
  ExpectMode(form, EditorMode::Geometry, nullptr);
  screen = Shot(form, "geometry-select-up.png");
  EXPECT_GE(Shade(screen, Button(form, "SpeedButton11")) + 8, Shade(screen, Button(form, "SpeedButton12")))
      << "\"Select Mode\" is drawn down beside \"Reset All\"";
  Close();
}

}  // namespace
