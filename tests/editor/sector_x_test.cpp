// Sector editing in a real window under X, driven by xdotool: a floor
// shaped by a click on the 3D panel and the Up key, a face textured in
// Texturing mode, a block right-dragged on the sector grid and made a wall,
// then undone and redone by the keys, a block dragged in the 3D panel shown
// on the grid, Select-mode marks lifted by Q and a face turned by Alt
// clicks. (The panel is the plain one: its picks are injected.)
#include <QAbstractButton>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "editor/editor_fixture.h"
#include "editor/x_fixture.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/sector/sector_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/colors.h"
#include "editor/views2d/views2d_support.h"
#include "graphics/qt/dib_host.h"
#include "platform/picture/picture.h"
#include "scene/project_file.h"
#include "scene/project_payload.h"
#include "scene/session.h"

namespace {

using editor_test::EditorFixture;
using namespace views2d;
using views2d_test::AddRoom;
using views2d_test::Shown;

class SectorOnX : public editor_test::XFixture {
 protected:
  using XFixture::At;
  TBitmap Screenshot(const char* name)
  {
    QTest::qWait(200);
    const QString file = programFolder + QString::fromLatin1(name);
    EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    const QString keep = qEnvironmentVariable("GLOAMIX_SECTOR_SNAPSHOTS");
    if (!keep.isEmpty()) QFile::copy(file, keep + '/' + QString::fromLatin1(name));
    return LoadPicture(file.toStdString());
  }
  tcuarto_sector& At(int column, int row)
  {
    return Project.Rooms[1].Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }
  // The 5 x 5 room that the tests edit, current, with its grid drawn; a
  // press at (x, y) of the 3D panel hits the floor of sector (x / 50, y / 50).
  TMain_Form& StartWithRoom()
  {
    TMain_Form& form = Start();
    AddRoom(Project, 5, 5, 10, 10);
    Project.CurrentRoom = 1;
    form.Session().MainScene.CurrentRoom = 1;
    form.Views2D->Redraw2DViews();
    auto* view = dynamic_cast<TPlainMainView*>(form.MainView());
    EXPECT_NE(view, nullptr);
    if (view != nullptr) PickSectorsByPosition(*view, 1);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  // The middle of sector (column, row)'s cell on the screen. The room is 5
  // x 5, so the frame offsets are 8 and 8: the cell's surface pixels are x
  // (column + 7) * 10 .. + 9 and y 120 - 10 row .. + 9, shown 3 pixels
  // inside the grid's host.
  static QPoint GridCell(TMain_Form& form, int column, int row)
  {
    return form.GR_Image2->mapToGlobal(QPoint(3 + (column + 7) * 10 + 5, 3 + 120 - 10 * row + 5));
  }
  // File > Save As under the name, then the file read back.
  void SaveAndRead(TMain_Form& form, const char* name, tcuarto_list& read)
  {
    const QString saved = programFolder + QString::fromLatin1(name);
    user.fileNames.push_back(saved);
    form.SaveAs1Click();
    ASSERT_EQ(LoadProject(read, saved.toStdString()), 0) << name;
  }
  // A button held from one screen point to another, through a few moves.
  static void Drag(const char* button, const QPoint& from, const QPoint& to)
  {
    QStringList drag = At(from);
    drag << QStringLiteral("mousedown") << QString::fromLatin1(button);
    for (int step = 1; step <= 4; ++step) {
      const QPoint p = from + (to - from) * step / 4;
      drag << At(p) << QStringLiteral("sleep") << QStringLiteral("0.05");
    }
    drag << QStringLiteral("mouseup") << QString::fromLatin1(button);
    Xdo(drag);
  }
};

TEST_F(SectorOnX, ShapeByClickAndKeysThenTextureAFace)
{
  TMain_Form& form = StartWithRoom();
  ASSERT_FALSE(HasFailure());

  // Shape 6, then a click on sector (3, 3) and Up twice.
  ClickButton(form, "SpeedButton13");
  ASSERT_TRUE(Settle([&] { return form.Sector().CurrentShape == 6; }));
  Click(form.Panel1(), QPoint(175, 175));
  ASSERT_TRUE(Settle([&] { return At(3, 3).FloorShape[1] == 4; }));
  EXPECT_EQ(At(3, 3).FloorShape[0], 2);
  Xdo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up")});
  ASSERT_TRUE(Settle([&] { return At(3, 3).Floor == 2; }));
  EXPECT_EQ(form.StatusText(2), "Room:1 Column:3 Row:3");

  // Texturing mode: a click textures the floor of sector (2, 3).
  form.Views2D->Panel.CurrentTexturePage = 1;
  form.Views2D->Panel.CurrentTextureRect = TRect{0, 0, 64, 64};
  ClickButton(form, "SpeedButton63");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Texturing; }));
  Click(form.Panel1(), QPoint(125, 175));
  ASSERT_TRUE(Settle([&] { return At(2, 3).FloorFace.Texture == 2; }));
  EXPECT_EQ(At(2, 3).FloorFace.UV[1].u, 0.25f);
  ClickButton(form, "SpeedButton63");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Geometry; }));

  // The saved project holds the shaped floor and the textured face.
  tcuarto_list read;
  SaveAndRead(form, "shaped.glx", read);
  ASSERT_EQ(read.RoomCount, 1);
  const auto& sectors = read.Rooms[1].Sectors;
  EXPECT_EQ(sectors[3][3].Floor, 2);
  EXPECT_EQ(sectors[3][3].FloorShape, (std::array<int8_t, 4>{2, 4, 0, 0}));
  EXPECT_EQ(sectors[2][3].FloorFace.Texture, 2);
  EXPECT_EQ(EncodeProjectPayload(read), EncodeProjectPayload(Project));
  Close();
}

TEST_F(SectorOnX, ABlockDraggedOnTheGridMadeAWallThenUndoneAndRedone)
{
  TMain_Form& form = StartWithRoom();
  ASSERT_FALSE(HasFailure());
  const auto before = EncodeProjectPayload(Project);

  // The right button held from sector (2, 2) to sector (3, 3) of the grid.
  Drag("3", GridCell(form, 2, 2), GridCell(form, 3, 3));
  const auto& block = form.Views2D->Views.Grid.SelectedBlock;
  // (The events are still queued when xdotool returns: wait for them.)
  EXPECT_TRUE(Settle([&] { return block == std::array<int32_t, 4>{2, 2, 3, 3}; }))
      << block[0] << "," << block[1] << " " << block[2] << "," << block[3];
  ASSERT_TRUE(Settle([&] { return !form.Views2D->Views.ViewMouseDown; }));
  EXPECT_EQ(form.Input().SelectedBlock, (std::array<int, 4>{2, 2, 3, 3}));
  EXPECT_EQ(EncodeProjectPayload(Project), before) << "a right drag only selects";

  // "Wall": the four sectors rise to the room's height, nothing else moves.
  ClickButton(form, "Button11");
  ASSERT_TRUE(Settle([&] { return At(3, 3).Floor == 3; }));
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 5; ++r)
      EXPECT_EQ(At(c, r).Floor, c >= 2 && c <= 3 && r >= 2 && r <= 3 ? 3 : 0) << c << "," << r;
  const auto walled = EncodeProjectPayload(Project);
  TBitmap screen = Screenshot("sector-wall.png");
  const auto shown = [&](int column, int row) {
    const QPoint p = GridCell(form, column, row);
    return screen.Canvas().Pixel(p.x(), p.y());
  };
  for (const auto& cell : {std::array{2, 2}, std::array{2, 3}, std::array{3, 2}, std::array{3, 3}})
    EXPECT_EQ(shown(cell[0], cell[1]), Shown(kGray)) << cell[0] << "," << cell[1];
  EXPECT_EQ(shown(4, 4), Shown(kAqua));
  EXPECT_EQ(shown(1, 3), Shown(kAqua));

  // Ctrl+U gives the room back as it was, byte for byte; the grid follows.
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+u")});
  ASSERT_TRUE(Settle([&] { return EncodeProjectPayload(Project) == before; }));
  screen = Screenshot("sector-undo.png");
  for (const auto& cell : {std::array{2, 2}, std::array{3, 3}})
    EXPECT_EQ(shown(cell[0], cell[1]), Shown(kAqua)) << cell[0] << "," << cell[1];
  // Ctrl+R puts the wall back.
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+r")});
  ASSERT_TRUE(Settle([&] { return EncodeProjectPayload(Project) == walled; }));

  // The saved project holds the walled room.
  tcuarto_list read;
  SaveAndRead(form, "walled.glx", read);
  ASSERT_EQ(read.RoomCount, 1);
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 5; ++r)
      EXPECT_EQ(read.Rooms[1].Sectors[static_cast<size_t>(c)][static_cast<size_t>(r)].Floor, At(c, r).Floor)
          << c << "," << r;
  EXPECT_EQ(EncodeProjectPayload(read), walled);
  Close();
}

TEST_F(SectorOnX, ABlockDraggedInThePanelShowsOnTheGrid)
{
  TMain_Form& form = StartWithRoom();
  ASSERT_FALSE(HasFailure());
  // The middle button held over the floors of (2, 4) to (3, 2).
  const QPoint from = form.Panel1()->mapToGlobal(QPoint(125, 225));
  const QPoint to = form.Panel1()->mapToGlobal(QPoint(175, 125));
  Drag("2", from, to);
  EXPECT_TRUE(Settle([&] { return form.Input().SelectedBlock == std::array<int, 4>{2, 4, 3, 2}; }));
  ASSERT_TRUE(Settle([&] { return !form.Input().BlockDragActive; }));
  EXPECT_EQ(form.Views2D->Views.Grid.SelectedBlock, (std::array<int32_t, 4>{2, 4, 3, 2}));
  // The grid outlines the block: its left edge lies on the line left of
  // column 2 (surface x 89), its top on the line above row 4 (y 79).
  const TBitmap screen = Screenshot("sector-3d-block.png");
  const auto grid = [&](int x, int y) {
    const QPoint p = form.GR_Image2->mapToGlobal(QPoint(3 + x, 3 + y));
    return screen.Canvas().Pixel(p.x(), p.y());
  };
  EXPECT_EQ(grid(89, 95), Shown(kRed));
  EXPECT_EQ(grid(109, 95), Shown(kRed));
  EXPECT_EQ(grid(95, 79), Shown(kRed));
  EXPECT_EQ(grid(95, 109), Shown(kRed));
  EXPECT_NE(grid(79, 95), Shown(kRed));
  EXPECT_NE(grid(95, 115), Shown(kRed));
  Close();
}

TEST_F(SectorOnX, SelectModeMarksAndQRaisesThenAnAltClickTurnsAFace)
{
  TMain_Form& form = StartWithRoom();
  ASSERT_FALSE(HasFailure());
  // Select mode: clicks mark (2, 2) and (3, 2), Q three times lifts both
  // floors by three clicks (the slope mark 0 chooses the raise).
  ClickButton(form, "SpeedButton11");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Select; }));
  Click(form.Panel1(), QPoint(125, 125));
  Click(form.Panel1(), QPoint(175, 125));
  ASSERT_TRUE(Settle([&] { return At(2, 2).Marked == 1 && At(3, 2).Marked == 1; }));
  Xdo({QStringLiteral("key"), QStringLiteral("q"), QStringLiteral("q"), QStringLiteral("q")});
  ASSERT_TRUE(Settle([&] { return At(2, 2).FloorClicks == 3 && At(3, 2).FloorClicks == 3; }));
  EXPECT_EQ(At(3, 3).FloorClicks, 0) << "unmarked";
  // Up steps every marked floor a whole unit, Shift+Down lowers their
  // ceilings a unit (ceilings count downward).
  Xdo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("shift+Down")});
  ASSERT_TRUE(Settle([&] { return At(2, 2).Ceiling == 1 && At(3, 2).Ceiling == 1; }));
  EXPECT_EQ(At(2, 2).Floor, 1);
  EXPECT_EQ(At(3, 2).Floor, 1);
  EXPECT_EQ(At(3, 3).Floor, 0) << "unmarked";
  EXPECT_EQ(At(3, 3).Ceiling, 0) << "unmarked";
  // Releasing Select mode clears the marks; no step took a snapshot.
  ClickButton(form, "SpeedButton11");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Geometry; }));
  EXPECT_EQ(At(2, 2).Marked, 0);
  EXPECT_EQ(At(2, 2).FloorClicks, 3);

  // Texturing mode: two Alt clicks turn the floor of (2, 3) twice, and one
  // Undo takes back one turn.
  ClickButton(form, "SpeedButton63");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Texturing; }));
  const QPoint face = form.Panel1()->mapToGlobal(QPoint(125, 175));
  for (int turn = 1; turn <= 2; ++turn) {
    Xdo(At(face) << QStringLiteral("keydown") << QStringLiteral("alt") << QStringLiteral("click") << QStringLiteral("1")
                 << QStringLiteral("keyup") << QStringLiteral("alt"));
    ASSERT_TRUE(Settle([&] { return At(2, 3).FloorFace.Rotation == turn; })) << turn;
  }
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+u")});
  ASSERT_TRUE(Settle([&] { return At(2, 3).FloorFace.Rotation == 1; }));
  Close();
}

}  // namespace
