// Objects placed in a real window under X, driven by xdotool: with a real
// base level opened from the File menu, a light, a camera and items (one of
// them on a wall) are placed by clicks on the 3D panel, the project is saved
// with Ctrl+S, and the saved file holds them at the sectors clicked. (The panel is the plain
// one, its picks given by position.)
#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <memory>

#include "editor/editor_fixture.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/views2d_support.h"
#include "editor/x_fixture.h"
#include "level/level.h"
#include "scene/project_file.h"
#include "scene/session.h"

namespace {

using views2d_test::AddRoom;

class ObjectsOnX : public editor_test::XFixture {
 protected:
  // A click on the page tab of that caption, after the tab bar's arrows
  // have brought it into sight.
  static void ClickPage(TMain_Form& form, const char* caption)
  {
    QTabBar* bar = form.PageControl1->tabBar();
    int page = -1;
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i) == QLatin1String(caption)) page = i;
    ASSERT_GE(page, 0) << "no page " << caption;
    const auto shown = [bar, page] { return bar->rect().contains(bar->tabRect(page)); };
    for (int tries = 0; tries < 10 && !shown(); ++tries) {
      QToolButton* arrow = nullptr;
      for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible() && b->arrowType() == (bar->tabRect(page).left() < 0 ? Qt::LeftArrow : Qt::RightArrow))
          arrow = b;
      ASSERT_NE(arrow, nullptr) << "no tab bar arrow";
      Click(arrow, arrow->rect().center());
      QTest::qWait(100);
    }
    ASSERT_TRUE(shown()) << caption;
    Click(bar, bar->tabRect(page).center());
    ASSERT_TRUE(Settle([&form, page] { return form.PageControl1->currentIndex() == page; })) << caption;
  }
  static void Keys(const char* keys) { Xdo({QStringLiteral("key"), QString::fromLatin1(keys)}); }
  // The panel point that picks the floor of sector (column, row).
  static QPoint SectorPoint(int column, int row) { return QPoint(column * 50 + 25, row * 50 + 25); }
};

TEST_F(ObjectsOnX, ALightACameraAndAnItemPlacedByClicksAreSaved)
{
  TMain_Form& form = Start();
  tcuarto& made = AddRoom(Project, 8, 8, 10, 10);
  // Sector (1, 2) a wall: its floor raised to its ceiling.
  made.Sectors[1][2].Floor = static_cast<int8_t>(made.Height);
  Project.CurrentRoom = 1;
  tr_scene& scene = form.Session().MainScene;
  scene.CurrentRoom = 1;
  form.Views2D->Redraw2DViews();
  auto* view = dynamic_cast<TPlainMainView*>(form.MainView());
  ASSERT_NE(view, nullptr);
  PickSectorsByPosition(*view, 1);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // File > Open Base level, by clicks on the menu bar and the menu.
  user.fileNames.push_back(editor_test::LevelsDir() + QStringLiteral("tr1-test.phd"));
  QMenuBar* bar = form.menuBar();
  Click(bar, bar->actionGeometry(form.File1->menuAction()).center());
  ASSERT_TRUE(Settle([&] { return form.File1->isVisible(); }));
  Click(form.File1, form.File1->actionGeometry(form.OpenBaselevel1).center());
  ASSERT_TRUE(Settle([&] { return form.Session().BaseLevel != nullptr && form.ListBox2->count() > 1; }));
  ASSERT_EQ(user.fileRequests.size(), 1u);
  ASSERT_TRUE(Settle([&] { return !form.File1->isVisible(); }));

  // A light on sector (2, 3), with the brightness the page shows.
  ClickPage(form, "More #1");
  ClickButton(form, "SpeedButton48");
  ASSERT_TRUE(Settle([&] { return scene.Mode == EditorMode::Lights; }));
  Click(form.Panel1(), SectorPoint(2, 3));
  ASSERT_TRUE(Settle([&] { return Project.Rooms[1].LightCount == 1; }));

  // A camera on sector (4, 4).
  ClickButton(form, "SpeedButton26");
  ASSERT_TRUE(Settle([&] { return scene.Mode == EditorMode::Cameras; }));
  Click(form.Panel1(), SectorPoint(4, 4));
  ASSERT_TRUE(Settle([&] { return Project.CameraCount == 1; }));

  // The second moveable of the list, then an item on sector (3, 2).
  ClickPage(form, "Objects");
  ASSERT_TRUE(Settle([&] { return form.ListBox2->isVisible(); }));
  QListWidget* list = form.ListBox2;
  list->scrollToItem(list->item(1));
  Click(list->viewport(), list->visualItemRect(list->item(1)).center());
  ASSERT_TRUE(Settle([&] { return list->currentRow() == 1; }));
  ClickButton(form, "SpeedButton20");
  ASSERT_TRUE(Settle([&] { return scene.Mode == EditorMode::Items; }));
  Click(form.Panel1(), SectorPoint(3, 2));
  ASSERT_TRUE(Settle([&] { return Project.ItemCount == 1; }));
  EXPECT_TRUE(user.plainMessages.empty());
  // One on the border wall's sector (1, 2) is placed too, and a message
  // names the wall, which the 3D view will not show it in.
  Click(form.Panel1(), SectorPoint(1, 2));
  ASSERT_TRUE(Settle([&] { return Project.ItemCount == 2; }));
  ASSERT_TRUE(Settle([&] { return user.plainMessages.size() == 1; }));
  EXPECT_TRUE(user.plainMessages[0].startsWith(
      QStringLiteral("Item 2 is in a wall sector (room 1, column 1, row 2). The build places it")))
      << user.plainMessages[0].toStdString();

  // Ctrl+S on a new project asks for the name and saves.
  const QString path = programFolder + QStringLiteral("placed.glx");
  user.fileNames.push_back(path);
  Click(form.Panel1(), QPoint(2, 2));  // picks nothing
  Keys("ctrl+s");
  ASSERT_TRUE(Settle([&] { return QFile::exists(path) && form.ProjectFileName == path; }));
  const uint32_t objectId = form.Session().BaseLevel->Moveables[1].ObjectId;
  Close();

  auto saved = std::make_unique<tcuarto_list>();
  ASSERT_EQ(LoadProject(*saved, path.toStdString()), 0);
  ASSERT_GE(saved->RoomCount, 1);
  const tcuarto& room = saved->Rooms[1];
  ASSERT_EQ(room.LightCount, 1);
  EXPECT_EQ(room.Lights[1].Column, 2);
  EXPECT_EQ(room.Lights[1].Row, 3);
  EXPECT_EQ(room.Lights[1].Brightness, 4);
  ASSERT_EQ(saved->CameraCount, 1);
  EXPECT_EQ(saved->Cameras[1].Room, 1);
  EXPECT_EQ(saved->Cameras[1].Column, 4);
  EXPECT_EQ(saved->Cameras[1].Row, 4);
  EXPECT_EQ(saved->Cameras[1].Kind, 0);
  EXPECT_EQ(saved->Cameras[1].Height, 4);
  ASSERT_EQ(saved->ItemCount, 2);
  EXPECT_EQ(saved->Items[2].Column, 1);
  EXPECT_EQ(saved->Items[2].Row, 2);
  EXPECT_EQ(saved->Items[1].Room, 1);
  EXPECT_EQ(saved->Items[1].Column, 3);
  EXPECT_EQ(saved->Items[1].Row, 2);
  EXPECT_EQ(static_cast<uint32_t>(saved->Items[1].Moveable), objectId & 0xFFFFu);
  EXPECT_EQ(saved->Items[1].Id, 1u);
}

}  // namespace
