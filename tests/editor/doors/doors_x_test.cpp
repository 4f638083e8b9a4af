// Doors in the real program under X, driven by xdotool: of two adjoining
// rooms (placed by code, or made with "New" twice), a left click on the
// grid's border cell that faces the other room makes a door, File > Save As
// writes the project, and the saved file read back holds the door in both
// rooms.
#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <functional>

#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/sector_grid.h"
#include "editor/x_fixture.h"
#include "graphics/qt/dib_host.h"
#include "scene/project_file.h"
#include "scene/session.h"
#include "views2d/views2d_support.h"

namespace {

using views2d_test::AddRoom;

class DoorsOnX : public editor_test::XFixture {
 protected:
  void ClickDoorSaveAndCheck(TMain_Form& form, int c, int n);
};

// A border sector of room c, not a corner, whose wall door to room n the
// positions allow: c's border line on n's last inner line, the matched
// sector inside n's inner range.
bool DoorCell(const tcuarto& c, const tcuarto& n, int& column, int& row)
{
  const int W = c.Width, D = c.Depth;
  for (int x = 1; x <= W; ++x)
    for (int z = 1; z <= D; ++z) {
      if ((x == 1 || x == W) && (z == 1 || z == D)) continue;
      bool placed = false;
      int along = 0, low = 0, high = 0;
      if (x == 1 || x == W) {
        placed = x == 1 ? n.X == c.X - n.Width + 2 : n.X == c.X + W - 2;
        along = c.Z - n.Z + z;
        high = n.Depth - 1;
      } else if (z == 1 || z == D) {
        placed = z == 1 ? n.Z == c.Z - n.Depth + 2 : n.Z == c.Z + D - 2;
        along = c.X - n.X + x;
        high = n.Width - 1;
      } else {
        continue;
      }
      low = 2;
      if (placed && along >= low && along <= high) {
        column = x;
        row = z;
        return true;
      }
    }
  return false;
}

// Current room c and neighbour n: a left click on the grid's cell that faces
// n makes the door; File > Save As by its shortcut; the saved file read back
// holds the door on both sides.
void DoorsOnX::ClickDoorSaveAndCheck(TMain_Form& form, int c, int n)
{
  const tcuarto& current = Project.Rooms[static_cast<size_t>(c)];
  const tcuarto& neighbour = Project.Rooms[static_cast<size_t>(n)];
  int column = 0, row = 0;
  ASSERT_TRUE(DoorCell(current, neighbour, column, row))
      << "rooms at " << current.X << "," << current.Z << " and " << neighbour.X << "," << neighbour.Z;

  // A left click on the cell selects it and runs Door.
  form.Views2D->Redraw2DViews();
  const TRect cell = TGridFrame(current).Cell(column - 1, row - 1);
  Click(form.GR_Image2, QPoint((cell.Left + cell.Right) / 2 + 3, (cell.Top + cell.Bottom) / 2 + 3));
  ASSERT_TRUE(Settle([&] { return current.Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)].WallDoorRoom == n; }))
      << "cell " << column << "," << row;

  // File > Save As by its shortcut.
  const QString file = programFolder + QStringLiteral("doors.glx");
  user.fileNames.push_back(file);
  form.activateWindow();
  Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
  ASSERT_TRUE(Settle([&] { return QFile::exists(file); }));

  tcuarto_list saved;
  ASSERT_EQ(LoadProject(saved, file.toStdString()), 0);
  ASSERT_EQ(saved.RoomCount, 2);
  const tcuarto& a = saved.Rooms[static_cast<size_t>(c)];
  const tcuarto& b = saved.Rooms[static_cast<size_t>(n)];
  EXPECT_EQ(a.Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)].WallDoorRoom, n);
  int partner = 0;
  for (const auto& col : b.Sectors)
    for (const tcuarto_sector& s : col) partner += s.WallDoorRoom == c;
  EXPECT_EQ(partner, 1);
}

TEST_F(DoorsOnX, TwoRoomsJoinedByAGridClickThenSavedAndReadBack)
{
  TMain_Form& form = Start();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Room 2 beside room 1 on the right, with the two-sector overlap.
  AddRoom(Project, 5, 5, 10, 10);
  AddRoom(Project, 6, 5, 13, 9);
  Project.CurrentRoom = 2;
  Project.NeighbourRoom = 1;
  form.Session().MainScene.CurrentRoom = 2;
  const int c = 2, n = 1;
  ClickDoorSaveAndCheck(form, c, n);
  Close();
}

TEST_F(DoorsOnX, TwoNewRoomsJoinedByAGridClickThenSavedAndReadBack)
{
  TMain_Form& form = Start();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // "New" twice, the room dialog answered OK each time: the second room
  // is placed against the first and becomes current, the first its
  // neighbour.
  for (int made = 1; made <= 2; ++made) {
    user.modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    ClickButton(form, "Button23");
    ASSERT_TRUE(Settle([&] { return Project.RoomCount == made; })) << "room " << made;
  }
  ASSERT_EQ(Project.CurrentRoom, 2);
  ASSERT_EQ(Project.NeighbourRoom, 1);
  ClickDoorSaveAndCheck(form, 2, 1);
  Close();
}

}  // namespace
