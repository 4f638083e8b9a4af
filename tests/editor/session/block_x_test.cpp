// The block a command acts on is the block the views show, in the real
// program under X: a sector picked by a middle click in the 3D view shows
// red there and outlined on the sector grid; a block then right-dragged on
// the grid takes its place in both views, red in the 3D view, and "FShape"
// and "TFloor" change that block and nothing of the first (each undone
// before the next).
#include <gtest/gtest.h>

#include <QImage>

#include "edit_session.h"
#include "screen_checks.h"

namespace {

using session_test::GridCellPoint;
using session_test::MakeRoom;
using session_test::RedPoint;
using session_test::SectorAt;
using session_test::TSectorName;

class BlocksOnX : public session_test::TEditSession {
 protected:
  // Whether the screenshot shows red faces under the point.
  static bool RedAt(const QImage& screen, const QPoint& p)
  {
    return !RedPoint(screen, QRect(p - QPoint(5, 5), QSize(11, 11))).isNull();
  }
};

TEST_F(BlocksOnX, AGridBlockAfterA3DBlockIsTheOneShownAndChanged)
{
  constexpr int kSide = 7;
  tcuarto_list project;
  project.RoomCount = 1;
  project.Rooms.resize(2);
  project.Rooms[1] = MakeRoom("Room 1", 10, 10, kSide, kSide);
  const QString file = Write(project, "blocks.glx");
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open, two floors found");
  ASSERT_NO_FATAL_FAILURE(Open(file));
  ASSERT_NO_FATAL_FAILURE(Tilt());
  auto floors = Floors(project, 1, 2);
  ASSERT_GE(floors[1].size(), 2u) << "two floors of room 1 not found in the 3D view";
  const auto [pointA, a] = floors[1][0];
  const auto [pointB, b] = floors[1][1];
  const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
  ASSERT_FALSE(grid.isEmpty());
  // Shape 6 for "FShape": a floor that rises toward two of its edges.
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton13")));
  // "Texture Zero" for "TFloor": the faces it textures become invisible.
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton46")));

  const struct {
    const char* what;
    const char* button;
    bool (*changed)(const tcuarto_sector& before, const tcuarto_sector& after);
  } commands[] = {
      {"FShape", "Main_Form/SpeedButton72",
       [](const tcuarto_sector& x, const tcuarto_sector& y) { return x.FloorShape != y.FloorShape; }},
      {"TFloor", "Main_Form/SpeedButton64",
       [](const tcuarto_sector& x, const tcuarto_sector& y) { return !(x.FloorFace == y.FloorFace); }},
  };
  const tcuarto_list before = Saved(file);
  for (const auto& command : commands) {
    SCOPED_TRACE(command.what);
    Step("a middle click on floor A in the 3D view");
    ASSERT_TRUE(session_test::ClickAt(pointA, 2));
    ASSERT_NO_FATAL_FAILURE(Sync());
    QImage screen(Shot("block-3d.png"));
    ASSERT_TRUE(RedAt(screen, pointA)) << "the 3D view does not show A red";

    Step("a right drag on the grid over B alone");
    const QPoint cell = GridCellPoint(grid, kSide, kSide, b.column, b.row);
    ASSERT_NO_FATAL_FAILURE(RightDrag(cell, cell));
    ASSERT_NO_FATAL_FAILURE(Sync());
    screen = QImage(Shot("block-grid.png"));
    EXPECT_TRUE(RedAt(screen, pointB)) << "the 3D view does not show the grid's block red";
    EXPECT_FALSE(RedAt(screen, pointA)) << "the 3D view still shows A red";

    Step("the command");
    ASSERT_NO_FATAL_FAILURE(Press(QString::fromLatin1(command.button)));
    const tcuarto_list after = Saved(file);
    EXPECT_TRUE(command.changed(SectorAt(before, b), SectorAt(after, b))) << "B, the block shown, is unchanged";
    EXPECT_FALSE(command.changed(SectorAt(before, a), SectorAt(after, a))) << "A changed, no longer shown";
    // Undone, so that the next command finds the floors where they were.
    ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+u")));
  }
}

}  // namespace
