// The 2D views in a real window under X, driven by xdotool: a drag on the
// room map moves the current room, a Shift drag leaves the band, and a
// screenshot shows the map's rooms and the grid's cells where they belong.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "editor/editor_fixture.h"
#include "editor/x_fixture.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/colors.h"
#include "editor/views2d/views2d_support.h"
#include "graphics/qt/dib_host.h"
#include "platform/picture/picture.h"

namespace {

using editor_test::EditorFixture;
using namespace views2d;
using views2d_test::AddRoom;
using views2d_test::Shown;

class Views2DOnX : public editor_test::XFixture {
 protected:
  using XFixture::At;
  TBitmap Screenshot()
  {
    QTest::qWait(200);
    const QString file = programFolder + QStringLiteral("screen.png");
    EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    // Kept for a look when asked for.
    const QString keep = qEnvironmentVariable("GLOAMIX_VIEWS2D_SNAPSHOTS");
    if (!keep.isEmpty()) QFile::copy(file, keep + QStringLiteral("/screen.png"));
    return LoadPicture(file.toStdString());
  }
  // A map pixel on the screen, at the map's scroll positions.
  QPoint MapPoint(TMain_Form& form, int32_t x, int32_t y) const
  {
    return form.GR_Image1->mapToGlobal(
        QPoint(x - form.GR_ScrollBar1->value() + 3, y - form.GR_ScrollBar2->value() + 3));
  }
  static TColor ScreenPixel(const TBitmap& screen, const QPoint& p) { return screen.Canvas().Pixel(p.x(), p.y()); }
};

TEST_F(Views2DOnX, DraggingOnTheMapAndWhatTheScreenShows)
{
  TMain_Form& form = Start();
  tcuarto& first = AddRoom(Project, 5, 5, 10, 10);
  first.Sectors[5][3].WallDoorRoom = 2;  // a door on the right side, row 3
  first.Sectors[2][2].FloorDoorRoom = 2;
  first.Sectors[3][3].Floor = 3;  // solid
  AddRoom(Project, 6, 4, 20, 12);
  Project.CurrentRoom = 1;
  Project.NeighbourRoom = 2;
  form.Views2D->Redraw2DViews();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  auto* mapButton = form.Registered().Get<QAbstractButton>("SpeedButton1");
  Xdo(At(mapButton->mapToGlobal(mapButton->rect().center())) << QStringLiteral("click") << QStringLiteral("1"));
  ASSERT_TRUE(Settle([&] { return form.GR_Image1->isVisible(); }));
  EXPECT_EQ(form.GR_ScrollBar1->value(), 32);
  EXPECT_EQ(form.GR_ScrollBar2->value(), 602);

  // Press on inner cell (13, 13), move in steps to (18, 15), release.
  const QPoint press = MapPoint(form, 125, 1075);
  QStringList drag = At(press);
  drag << QStringLiteral("mousedown") << QStringLiteral("1");
  for (int step = 1; step <= 5; ++step)
    drag << At(MapPoint(form, 125 + 10 * step, 1075 - 4 * step)) << QStringLiteral("sleep") << QStringLiteral("0.05");
  drag << QStringLiteral("mouseup") << QStringLiteral("1");
  Xdo(drag);
  ASSERT_TRUE(Settle([&] { return !form.Views2D->Views.ViewMouseDown && Project.Rooms[1].X == 15; }))
      << "room at " << Project.Rooms[1].X << "," << Project.Rooms[1].Z;
  EXPECT_EQ(Project.Rooms[1].Z, 12);

  const TBitmap screen = Screenshot();
  // The current room red at its new place (map x 160..190, y 1040..1070),
  // nothing red at the old one, its door stretch yellow, the neighbour sky
  // blue.
  EXPECT_EQ(ScreenPixel(screen, MapPoint(form, 175, 1055)), Shown(kRed));
  EXPECT_EQ(ScreenPixel(screen, MapPoint(form, 160, 1055)), Shown(kBlack));
  EXPECT_NE(ScreenPixel(screen, MapPoint(form, 125, 1085)), Shown(kRed));
  EXPECT_EQ(ScreenPixel(screen, MapPoint(form, 190, 1053)), Shown(kYellow));
  EXPECT_EQ(ScreenPixel(screen, MapPoint(form, 240, 1060)), Shown(kSkyBlue));
  // The grid: sector (1, 1) aqua, (2, 2) a door, (3, 3) solid.
  const auto grid = [&](int x, int y) { return ScreenPixel(screen, form.GR_Image2->mapToGlobal(QPoint(x + 3, y + 3))); };
  EXPECT_EQ(grid(84, 114), Shown(kAqua));
  EXPECT_EQ(grid(94, 104), Shown(kBlack));
  EXPECT_EQ(grid(104, 94), Shown(kGray));

  // A Shift drag on empty map leaves the band.
  const QPoint from = MapPoint(form, 400, 900);
  const QPoint to = MapPoint(form, 460, 950);
  Xdo(QStringList{QStringLiteral("keydown"), QStringLiteral("shift")} << At(from) << QStringLiteral("mousedown")
      << QStringLiteral("1") << At(QPoint(from.x() + 20, from.y() + 20)) << At(to) << QStringLiteral("mouseup")
      << QStringLiteral("1") << QStringLiteral("keyup") << QStringLiteral("shift"));
  ASSERT_TRUE(Settle([&] { return form.Views2D->MapView->BandShown(); }));
  const QPoint f = form.GR_Image1->mapFromGlobal(from);
  const QPoint t = form.GR_Image1->mapFromGlobal(to);
  EXPECT_EQ(form.Views2D->MapView->RubberBand(), Rect(f.x(), f.y(), t.x(), t.y()));
  EXPECT_EQ(Project.Rooms[1].X, 15);
  Close();
}

TEST_F(Views2DOnX, ScrollBarsMoveTheMapAndThePanelShowsThePickedTile)
{
  TMain_Form& form = Start();
  AddRoom(Project, 5, 5, 40, 40);
  Project.CurrentRoom = 1;
  form.Views2D->Redraw2DViews();
  // A picture of two pages (the left half page 0, the right half page 1).
  QImage picture(512, 256, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QString pictureName = programFolder + QStringLiteral("p.bmp");
  ASSERT_TRUE(picture.save(pictureName, "BMP"));
  user.fileNames.push_back(pictureName);
  form.OpenTtextures1->trigger();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // A click on a tile of page 1: column 2, row 1 of the page.
  const QPoint tile = form.PT_Image1->mapToGlobal(QPoint(3 + 150, 3 + 256 + 100));
  Xdo(At(tile) << QStringLiteral("click") << QStringLiteral("1"));
  ASSERT_TRUE(Settle([&] { return form.Views2D->Panel.CurrentTexturePage == 1; }));
  EXPECT_EQ(form.Views2D->Panel.CurrentTextureRect, Rect(129, 65, 192, 128));
  TBitmap screen = Screenshot();
  const auto panel = [&](int x, int y) { return ScreenPixel(screen, form.PT_Image1->mapToGlobal(QPoint(x + 3, y + 3))); };
  EXPECT_EQ(panel(64, 30), Shown(kWhite));   // a line every 64 pixels
  EXPECT_EQ(panel(30, 64), Shown(kWhite));
  EXPECT_EQ(panel(30, 256), Shown(kAqua));   // the page border
  EXPECT_EQ(panel(30, 30), Shown(kBlack));
  EXPECT_EQ(panel(129, 256 + 90), Shown(kLime));  // the outline of the tile
  EXPECT_EQ(panel(191, 256 + 90), Shown(kLime));
  EXPECT_EQ(panel(150, 256 + 65), Shown(kLime));

  // The map: centred, then one step of the horizontal bar's arrow.
  auto* mapButton = form.Registered().Get<QAbstractButton>("SpeedButton1");
  Xdo(At(mapButton->mapToGlobal(mapButton->rect().center())) << QStringLiteral("click") << QStringLiteral("1"));
  ASSERT_TRUE(Settle([&] { return form.GR_Image1->isVisible(); }));
  const int before = form.GR_ScrollBar1->value();
  EXPECT_EQ(before, 152);
  const QRect bar = form.GR_ScrollBar1->rect();
  Xdo(At(form.GR_ScrollBar1->mapToGlobal(QPoint(bar.right() - 4, bar.center().y()))) << QStringLiteral("click")
      << QStringLiteral("1"));
  ASSERT_TRUE(Settle([&] { return form.GR_ScrollBar1->value() != before; }));
  EXPECT_EQ(form.GR_ScrollBar1->value(), before + 50);
  screen = Screenshot();
  // The room (map x 410..440, y 759..789) follows the scroll position: it is
  // red where the new position shows it, not where the old one did.
  EXPECT_EQ(ScreenPixel(screen, MapPoint(form, 425, 775)), Shown(kRed));
  const QPoint stale = form.GR_Image1->mapToGlobal(QPoint(425 - before + 3, 775 - form.GR_ScrollBar2->value() + 3));
  EXPECT_NE(ScreenPixel(screen, stale), Shown(kRed));

  // Releasing the switch brings the 3D panel and the texture panel back.
  Xdo(At(mapButton->mapToGlobal(mapButton->rect().center())) << QStringLiteral("click") << QStringLiteral("1"));
  ASSERT_TRUE(Settle([&] { return form.PT_Image1->isVisible(); }));
  EXPECT_TRUE(form.Panel1()->isVisible());
  EXPECT_FALSE(form.GR_Image1->isVisible());
  Close();
}

}  // namespace
