// What the window shows after something is opened in place of what was
// there, through the real program under X (the test scripts run it under a
// window manager): the texture panel after File > Open Textures of a shorter
// picture shows no part of the taller one, and the "Neigh" box after File >
// Open Project shows the project's own neighbour room (none: the file keeps
// none), so that a door to the room typed into it is made.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "program_fixture.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "screen_checks.h"

namespace {

using session_test::CountNear;
using session_test::GridCellPoint;
using session_test::MakeRoom;

constexpr int kSide = 7;  // the rooms' columns and rows, the border ring included

class OpenRoadsOnX : public session_test::TProgramSession {
 protected:
  // File > Open Textures (t) or Open Project (o) of the file. The neighbour
  // room is a choice of the user's, as the current room is, not a change to
  // the project: an open after it asks nothing.
  void Open(const char* letter, const QString& file)
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu(letter));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, file));
    if (std::string(letter) == "o") {
      ASSERT_TRUE(Awaited("the project read", QStringLiteral("hidden=fstatus"), mark));
    }
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // Room 1 with room 2 behind it and room 3 to its right, each placed for a
  // wall door to room 1; room 1 current.
  QString ThreeRooms()
  {
    tcuarto_list project;
    project.RoomCount = 3;
    project.CurrentRoom = 1;
    project.Rooms.resize(12);
    const int places[3][2] = {{10, 10}, {10, 10 + kSide - 2}, {10 + kSide - 2, 10}};
    for (int r = 1; r <= 3; ++r) {
      project.Rooms[static_cast<std::size_t>(r)] =
          MakeRoom("Room " + std::to_string(r), places[r - 1][0], places[r - 1][1], kSide, kSide);
    }
    project.StartSector = {1, 2, 2};
    const QString file = folder_ + "three.glx";
    int counter = 1;
    EXPECT_TRUE(SaveProject(project, file.toStdString(), 0, 1, counter));
    return file;
  }

  // The texture panel's image area on the screen: 3 pixels inside the control.
  QRect PanelImage() const
  {
    return session_.ScreenRect(QStringLiteral("Main_Form/PT_Image1")).adjusted(3, 3, -3, -3);
  }

  // The share of every other pixel of the area near the colour.
  static double Share(const QImage& screen, const QRect& area, const QColor& colour)
  {
    const QRect inside = area & screen.rect();
    if (inside.isEmpty()) return 0;
    const int sampled = ((inside.width() + 1) / 2) * ((inside.height() + 1) / 2);
    return static_cast<double>(CountNear(screen, inside, colour, 60)) / sampled;
  }
};

// A picture of 256 x 512 (a blue page above a red one), then one of
// 256 x 256 (green): below the green page the panel shows black, as it does
// when the short picture is the first one opened, and no red.
TEST_F(OpenRoadsOnX, TheTexturePanelAfterAShorterPictureShowsItAlone)
{
  QImage tall(256, 512, QImage::Format_RGB888);
  tall.fill(QColor(30, 60, 220));
  QPainter(&tall).fillRect(0, 256, 256, 256, QColor(220, 30, 30));
  ASSERT_TRUE(tall.save(folder_ + "tall.bmp"));
  QImage shortPicture(256, 256, QImage::Format_RGB888);
  shortPicture.fill(QColor(30, 200, 60));
  ASSERT_TRUE(shortPicture.save(folder_ + "short.bmp"));
  const QColor red(220, 30, 30), green(30, 200, 60), black(0, 0, 0);

  ASSERT_NO_FATAL_FAILURE(Start());
  const QRect image = PanelImage();
  ASSERT_GT(image.height(), 300) << "the panel shows less than a page and a half";
  // Below the first page, as far as the panel shows, and the first page.
  const QRect below(image.left(), image.top() + 260, 256, image.height() - 260);
  const QRect above(image.left(), image.top(), 256, 250);

  Step("Open Textures of the tall picture");
  ASSERT_NO_FATAL_FAILURE(Open("t", folder_ + "tall.bmp"));
  const QRect secondPage(image.left(), image.top() + 260, 256, 240);
  ShotUntil("tall.png", "the red page below the blue one",
            [&](const QImage& s) { return Share(s, secondPage, red) > 0.8; });

  Step("Open Textures of the short picture");
  ASSERT_NO_FATAL_FAILURE(Open("t", folder_ + "short.bmp"));
  const QImage screen = ShotUntil("short.png", "the green page alone", [&](const QImage& s) {
    return Share(s, above, green) > 0.8 && Share(s, below, black) > 0.95;
  });
  EXPECT_EQ(Share(screen, below, red), 0.0) << "the tall picture's second page still shows";
}

// "Neigh" set to 3, then the project opened again: the box shows the
// project's neighbour room (0, none), so that 3 typed into it again makes
// room 3 the neighbour, and Door on room 1's right border makes a door to
// room 3, which Clear Door removes.
TEST_F(OpenRoadsOnX, TheNeighbourBoxAfterAnOpenIsTheProjects)
{
  const QString file = ThreeRooms();
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open the project, Neigh 3");
  ASSERT_NO_FATAL_FAILURE(Open("o", file));
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(3));
  Step("open the project again");
  ASSERT_NO_FATAL_FAILURE(Open("o", file));
  Step("Neigh 3, a door on room 1's right border");
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(3));
  const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
  ASSERT_FALSE(grid.isEmpty());
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(
      RightDrag(GridCellPoint(grid, kSide, kSide, kSide, 3), GridCellPoint(grid, kSide, kSide, kSide, 5)));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/Button9")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark)) << "the door was refused";
  ASSERT_NO_FATAL_FAILURE(Save(QStringLiteral("three.glx")));
  tcuarto_list read;
  ASSERT_EQ(LoadProject(read, file.toStdString()), 0);
  for (int row = 3; row <= 5; ++row) {
    EXPECT_EQ(read.Rooms[1].Sectors[kSide][static_cast<std::size_t>(row)].WallDoorRoom, 3) << "room 1, row " << row;
    EXPECT_EQ(read.Rooms[3].Sectors[1][static_cast<std::size_t>(row)].WallDoorRoom, 1) << "room 3, row " << row;
  }

  Step("Clear Door on the same block");
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/Button19")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark)) << "Clear Door was refused";
  ASSERT_NO_FATAL_FAILURE(Save(QStringLiteral("three.glx")));
  ASSERT_EQ(LoadProject(read, file.toStdString()), 0);
  for (int row = 3; row <= 5; ++row) {
    EXPECT_EQ(read.Rooms[1].Sectors[kSide][static_cast<std::size_t>(row)].WallDoorRoom, 0) << "room 1, row " << row;
    EXPECT_EQ(read.Rooms[3].Sectors[1][static_cast<std::size_t>(row)].WallDoorRoom, 0) << "room 3, row " << row;
  }
}

}  // namespace
