// A level builder's first level, through the real program under X, as the
// README's "Your first level" tells it: a new project, a base level and a
// texture picture opened through the file dialogs (saved under a new name,
// a build refused for want of rooms), two rooms made through "New" and its
// dialog, the camera turned under the room by too long a drag, brought back
// by "CENTER CAMERA" and turned down by the drag the README gives, a floor
// textured in textured rendering, shaped and raised through the 3D view,
// the shape undone and redone by Ctrl+U and Ctrl+R, a block walled and made
// climbable and a door made through the sector grid, an object other than
// the player placed as an item, a light, a trigger on the item, the project
// saved, built and saved again, the map looked at, and the program left
// through its menu. The saved projects and the built level are read back
// and checked; the screen is kept as PNGs in the build folder. Every click
// goes to a control by the name the program wrote into its session file.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

#include "build_projects.h"
#include "built_level_check.h"
#include "first_level_fixture.h"
#include "level/build/sectors.h"
#include "level/level.h"
#include "program_session.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "screen_checks.h"

namespace session_test {
namespace {

// Both rooms: sectors inside the walls each way, and with the border ring.
constexpr int kInner = 5;
constexpr int kSide = kInner + 2;
// The README's drag down that turns the camera to look down on the floor at
// a slant (one radian for every 50 pixels).
constexpr int kTiltPixels = 40;

// The texture picture: 256 x 512, two pages; each 64-pixel row of page 0
// holds four solid tiles of distinct colours, page 1 others again.
QColor TileColour(int page, int column, int row)
{
  return page == 0 ? QColor(40 + 60 * column, 60 + 50 * row, 200) : QColor(220, 40 + 60 * column, 50 + 50 * row);
}

bool WriteTexturePicture(const QString& file)
{
  QImage picture(256, 512, QImage::Format_RGB32);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 256; ++x) picture.setPixelColor(x, y, TileColour(y / 256, x / 64, (y % 256) / 64));
  return picture.save(file, "PNG");
}

using FirstLevel = TFirstLevelSession;

TEST_P(FirstLevel, NewProjectBaseTextureSaveBuildAndExit)
{
  const TFamily& family = GetParam();
  ASSERT_TRUE(WriteTexturePicture(folder_ + "tex.png"));
  ASSERT_NO_FATAL_FAILURE(Start());

  Step("new project");
  // A beep, then the question.
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("n"));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("Do you want to clear from memory the projec?")));

  Step("base level");
  // Through its file dialog: the log tells the work done.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("b"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, base_));
  ASSERT_TRUE(Awaited("the moveables read", QStringLiteral("log=Building Movables..."), mark));
  ASSERT_TRUE(Awaited("the status window closed", QStringLiteral("hidden=fstatus"), Found()));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("texture picture");
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("t"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, folder_ + "tex.png"));

  Step("save as s0.glx");
  // Saved under a new name: the project keeps both files.
  ASSERT_NO_FATAL_FAILURE(SaveAs(folder_ + "s0.glx"));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));
  {
    tcuarto_list saved;
    ASSERT_EQ(LoadProject(saved, (folder_ + "s0.glx").toStdString()), 0);
    EXPECT_EQ(QString::fromStdString(saved.BaseLevelFile.str()), base_);
    EXPECT_EQ(QString::fromStdString(saved.TextureFile.str()), folder_ + "tex.png");
    EXPECT_EQ(saved.RoomCount, 0);
  }

  Step("refused build");
  // With no room the build is refused, and says so.
  const QString out = folder_ + "out" + QString::fromLatin1(family.extension);
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(out));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("There is not any room to build in the level")));
  EXPECT_FALSE(QFile::exists(out));

  Step("two rooms");
  // Through "New" and its dialog: the first 5 x 5 sectors inside its walls,
  // the second proposed behind it (as the README says: above it on the room
  // map, farther from the camera), current, with the first as its neighbour.
  ASSERT_NO_FATAL_FAILURE(NewRoom(kInner, kInner, QStringLiteral("Hall")));
  ASSERT_NO_FATAL_FAILURE(NewRoom(kInner, kInner, QStringLiteral("Court")));
  const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
  ASSERT_FALSE(panel.isEmpty());
  ShotUntil("rooms.png", "the rooms in the 3D view", [&panel](const QImage& s) { return ShowsSomething(s, panel); });

  Step("hide neighbours");
  // Room 1's back wall stands in front of room 2 from where the camera
  // looks: "Hide Neighbors" leaves room 2 alone in the 3D view.
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton47")));

  Step("camera drag");
  // The camera looks level along the room. Too long a drag turns the view
  // under the room; "CENTER CAMERA" brings it back, level over the room;
  // then the README's right drag down the view tilts it to look down on the
  // floor.
  ASSERT_NO_FATAL_FAILURE(RightDrag(panel.center(), panel.center() + QPoint(0, 4 * kTiltPixels)));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton45")));
  ASSERT_NO_FATAL_FAILURE(RightDrag(panel.center(), panel.center() + QPoint(0, kTiltPixels)));

  Step("ctrl click on the floor");
  // A Ctrl click on room 2's floor names the sector, changing nothing (a
  // plain click would give the floor the shape pressed). The floor shows
  // below the middle: at three quarters of the height, a little higher or
  // lower when that misses. A click that hits nothing writes nothing: each
  // answer is read once the program has handled the click.
  QPoint floorPoint;
  TSectorName picked;
  const auto ctrlClick = [](const QPoint& p) {
    return Xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("keydown"),
                QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("keyup"),
                QStringLiteral("ctrl")});
  };
  for (const int percent : {75, 70, 80, 65, 85, 60, 90}) {
    floorPoint = QPoint(panel.center().x(), panel.top() + panel.height() * percent / 100);
    mark = session_.Mark();
    ASSERT_TRUE(ctrlClick(floorPoint));
    ASSERT_NO_FATAL_FAILURE(Sync());
    const QStringList answers = LinesOf(session_, QStringLiteral("status2"), mark);
    if (!answers.isEmpty() && ParseSector(answers.last(), picked) && picked.room == 2) break;
    picked = {};
  }
  ASSERT_EQ(picked.room, 2) << "no click hit room 2; the last pick: "
                            << session_.Last(QStringLiteral("status2")).toStdString();
  const int column = picked.column;
  const int row = picked.row;

  Step("texture the floor");
  // While the floor is flat and shows its top to the camera: "Render
  // Textured" first, then the second tile of page 0's first row, Texturing
  // mode, a click on the floor, Texturing mode off.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton44")));
  const QRect tiles = session_.ScreenRect(QStringLiteral("Main_Form/PT_Image1"));
  ASSERT_FALSE(tiles.isEmpty());
  ASSERT_TRUE(ClickAt(tiles.topLeft() + QPoint(2 + 64 + 10, 2 + 10)));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton63")));
  ASSERT_TRUE(ClickAt(floorPoint));
  // The tile's colour (through the 5-6-5 pages) shows on the floor, and
  // the texture panel outlines the picked tile in lime.
  const QColor tile = TileColour(0, 1, 0);
  ShotUntil("textured.png", "the tile on the floor and its outline", [&](const QImage& s) {
    return CountNear(s, panel, tile, 30) > 20 && CountColour(s, tiles, qRgb(0, 255, 0)) > 100;
  });
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton63")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("shape the floor");
  // Shape 2 and a click on the floor; Up twice raises it.
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton6")));
  ASSERT_TRUE(ClickAt(floorPoint));
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up")}));

  Step("undo and redo");
  // Ctrl+U takes the shape back (the room as it was before that click, the
  // texture kept); a save shows it. Ctrl+R brings the shape back.
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+u")}));
  ASSERT_NO_FATAL_FAILURE(Save(QStringLiteral("s0.glx")));
  {
    tcuarto_list undone;
    ASSERT_EQ(LoadProject(undone, (folder_ + "s0.glx").toStdString()), 0);
    ASSERT_EQ(undone.RoomCount, 2);
    const tcuarto_sector& s = undone.Rooms[2].Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    EXPECT_EQ(s.FloorClicks, 0) << "Ctrl+U did not take the shape back";
    EXPECT_EQ(s.Floor, 0) << "Ctrl+U did not take the raise back";
    EXPECT_EQ(s.FloorFace.Texture, 1) << "Ctrl+U went back past the texturing";
  }
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+r")}));

  Step("wall block");
  // The second road to a floor: a block dragged on the sector grid, made a
  // wall. The block is the inner corner of room 2 farthest from the shaped
  // sector, clear of the row behind the door to come.
  const int wallColumn = column <= kSide / 2 ? kSide - 2 : 2;
  const int wallRow = row <= kSide / 2 ? kSide - 2 : 3;
  const QPoint wallFrom(wallColumn, wallRow);
  const QPoint wallTo(wallColumn + 1, wallRow + 1);
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(GridBlock(kSide, kSide, wallFrom, wallTo));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/Button11")));

  Step("climbable side");
  // The wall's side that faces the room's middle made climbable: "Front"
  // for the back block, "Back" for the front one, then "Climb" on the same
  // block.
  const bool climbFront = wallRow == kSide - 2;
  ASSERT_NO_FATAL_FAILURE(Press(climbFront ? QStringLiteral("Main_Form/CheckBox7") : QStringLiteral("Main_Form/CheckBox8")));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/Button20")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("door");
  // As the README says: with room 2 current, its top row on the sector grid
  // borders no room, and a door there is refused; its bottom row (row 1,
  // the border row that lies on room 1) dragged over inner columns 2 to 4
  // with the right button held, then "Door", makes the door. Its cells turn
  // black.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(GridBlock(kSide, kSide, QPoint(2, kSide), QPoint(4, kSide)));
  // The click is handled once the message is answered.
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button9")));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("Error connecting rooms. Please check neighbor position.")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(GridBlock(kSide, kSide, QPoint(2, 1), QPoint(4, 1)));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/Button9")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark)) << "the door was refused";
  const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
  const auto doorCellsBlack = [&grid](const QImage& s) {
    for (int c = 2; c <= 4; ++c)
      if (!HasSolidSquare(s, QRect(GridCellPoint(grid, kSide, kSide, c, 1) - QPoint(3, 3), QSize(7, 7)), qRgb(0, 0, 0), 5))
        return false;
    return true;
  };
  ShotUntil("door.png", "the door cells black on the grid", doorCellsBlack);

  Step("item");
  // Not the player: the build puts the player on the start sector. Another
  // object of the base level picked in the Objects list, Items mode, a
  // click on the floor.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet3")));
  ASSERT_NO_FATAL_FAILURE(PickObject(QString::fromLatin1(family.object)));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton20")));
  ASSERT_TRUE(Awaited("the item preview (Items mode)", QStringLiteral("window=Fitems"), mark));
  ASSERT_TRUE(ClickAt(floorPoint));
  ASSERT_TRUE(Awaited("the item placed", QStringLiteral("status1=Num Items in Level:1"), mark));
  // In Items mode the current item is drawn red: where it shows is where a
  // click picks it.
  const QPoint itemPoint =
      RedPoint(ShotUntil("item.png", "the item drawn red", [&panel](const QImage& s) { return !RedPoint(s, panel).isNull(); }),
               panel);
  ASSERT_FALSE(itemPoint.isNull()) << "the item is not drawn";
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton20")));
  ASSERT_TRUE(Awaited("the item preview closed", QStringLiteral("hidden=Fitems"), mark));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("light");
  // The More #1 page, Lights mode, a click on the floor beside the item.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet4")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton48")));
  ASSERT_TRUE(ClickAt(floorPoint + QPoint(panel.width() / 6, 0)));
  ASSERT_TRUE(Awaited("the light placed", QStringLiteral("status1=Lights in room:1"), mark));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton48")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("trigger");
  // Triggers mode; a click on the item's marker marks the item (a click
  // that hits the floor instead marks the sector: a second click unmarks
  // it, and the next try goes a few pixels up); a click on the floor it
  // stands on marks that sector (one that hits the item unmarks it: a
  // second click marks it again, and the next try goes a few pixels down);
  // then the quick "Do_Activate" button.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet5")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton32")));
  Shot("triggers.png");
  // The status text a click at the point wrote, empty when it hit nothing.
  const auto triggerClick = [this](const QPoint& at, QString& answer) {
    ClickForStatus(at, QStringLiteral("status1"), answer);
  };
  bool itemMarked = false;
  for (int up = 0; up <= 8 && !itemMarked; up += 2) {
    const QPoint at = itemPoint - QPoint(0, up);
    QString answer;
    ASSERT_NO_FATAL_FAILURE(triggerClick(at, answer));
    itemMarked = answer.startsWith(QStringLiteral("Item:<"));
    if (answer.startsWith(QStringLiteral("Room:"))) {
      QString again;
      ASSERT_NO_FATAL_FAILURE(triggerClick(at, again));
      ASSERT_EQ(again, answer) << "the mark was not taken back";
    }
  }
  ASSERT_TRUE(itemMarked) << "no click hit the item's marker";
  TSectorName marked;
  for (int down = 0; down <= 16 && marked.room == 0; down += 4) {
    const QPoint at = floorPoint + QPoint(0, down);
    QString answer;
    ASSERT_NO_FATAL_FAILURE(triggerClick(at, answer));
    if (answer.startsWith(QStringLiteral("Item:<"))) {
      QString again;
      ASSERT_NO_FATAL_FAILURE(triggerClick(at, again));
      ASSERT_EQ(again, answer) << "the item's mark was not given back";
    } else if (!ParseSector(answer, marked) || marked.room != 2) {
      marked = {};
    }
  }
  ASSERT_EQ(marked.room, 2) << "no floor click marked a sector of room 2";
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton33")));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton32")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("show neighbours, save as s.glx");
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton47")));
  ASSERT_NO_FATAL_FAILURE(SaveAs(folder_ + "s.glx"));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("build");
  // Its log ends with DONE; the status window is closed by its button.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(out));
  ASSERT_TRUE(Awaited("the build's end", QStringLiteral("log=***** DONE *****"), mark, 5 * kWaitMs));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));
  EXPECT_TRUE(LinesOf(session_, QStringLiteral("log"), mark).contains(QStringLiteral("Adding default Lara item...")));
  // The build holds the event loop: the status window is drawn once it ends.
  ASSERT_TRUE(Awaited("the status window on the screen", QStringLiteral("exposed=fstatus"), mark));
  Shot("build-log.png");
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fstatus/Button1")));
  ASSERT_TRUE(Awaited("the status window closed", QStringLiteral("hidden=fstatus"), mark));

  Step("screen after the build");
  // The 3D view shows the rooms (not one colour over its middle), the
  // status bar has its texts, the sector grid still shows the door cells in
  // black.
  ShotUntil("after-build.png", "the rooms drawn and the door cells on the grid",
            [&](const QImage& s) { return ShowsSomething(s, panel) && doorCellsBlack(s); });
  EXPECT_FALSE(session_.Last(QStringLiteral("status1")).isEmpty());

  Step("save after the build");
  // The build wrote its fields (climb bits, the faces' object textures, the
  // new level's name) into the project.
  ASSERT_NO_FATAL_FAILURE(Save(QStringLiteral("s.glx")));
  QFile::copy(folder_ + "s.glx", shots_ + "s.glx");  // kept with the screenshots

  Step("2D map");
  // Room 2 (current) red, room 1 (its neighbour) sky blue, 10 pixels a
  // sector: room 2 lies 5 sectors further back, so 50 pixels higher, at the
  // same left edge; the door's stretch between them yellow. The map's
  // surface keeps 5-6-5 colours: sky blue comes back near.
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton1")));
  {
    const QRect area = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image1"));
    const QColor sky(166, 202, 240);
    const QImage map = ShotUntil("map.png", "both rooms and the door on the map", [&](const QImage& s) {
      return CountColour(s, area, qRgb(255, 0, 0)) > 40 && !ColourBounds(s, area, sky).isEmpty() &&
             !ColourBounds(s, area, QColor(255, 255, 0)).isEmpty();
    });
    const QRect red = ColourBounds(map, area, QColor(255, 0, 0));
    const QRect blue = ColourBounds(map, area, sky);
    const QRect yellow = ColourBounds(map, area, QColor(255, 255, 0));
    ASSERT_FALSE(red.isEmpty()) << "room 2 is not drawn red on the map";
    ASSERT_FALSE(blue.isEmpty()) << "room 1 is not drawn sky blue on the map";
    ASSERT_FALSE(yellow.isEmpty()) << "no door stretch on the map";
    const int side = 10 * kInner;
    EXPECT_NEAR(red.width(), side, 2);
    EXPECT_NEAR(blue.width(), side, 2);
    EXPECT_NEAR(red.left(), blue.left(), 1);
    EXPECT_NEAR(blue.top() - red.top(), side, 1);
    // The door: columns 2 to 4 of room 2's bottom row, between the two.
    EXPECT_NEAR(yellow.left(), red.left() - 1, 2);
    EXPECT_NEAR(yellow.width(), 30, 2);
    EXPECT_NEAR(yellow.center().y(), red.bottom() + 1, 2);
  }
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton1")));

  Step("exit");
  // File > Exit: the program ends well and writes its settings.
  ASSERT_NO_FATAL_FAILURE(FileMenu("e"));
  ASSERT_TRUE(program_.waitForFinished(kWaitMs)) << "the program did not end\n" << session_.Tail(30).toStdString();
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(folder_ + "Gloamix.ini"));

  Step("saved project read back");
  // Both rooms, the door bytes and the base level.
  tcuarto_list saved;
  ASSERT_EQ(LoadProject(saved, (folder_ + "s.glx").toStdString()), 0);
  ASSERT_EQ(saved.RoomCount, 2);
  const tcuarto& hall = saved.Rooms[1];
  const tcuarto& court = saved.Rooms[2];
  EXPECT_EQ(hall.Name.str(), "Hall");
  EXPECT_EQ(court.Name.str(), "Court");
  for (const tcuarto* room : {&hall, &court}) {
    EXPECT_EQ(room->Width, kSide);
    EXPECT_EQ(room->Depth, kSide);
  }
  // "New" proposed room 2 behind room 1 (at a greater Z), two rows
  // overlapping.
  EXPECT_EQ(court.X, hall.X);
  EXPECT_EQ(court.Z, hall.Z + kSide - 2);
  // The door bytes on both sides: room 2's row 1 leads to room 1, room 1's
  // back wall row to room 2, on columns 2 to 4 alone.
  for (std::size_t c = 1; c <= kSide; ++c) {
    const bool door = c >= 2 && c <= 4;
    EXPECT_EQ(court.Sectors[c][1].WallDoorRoom, door ? 1 : 0) << "room 2, column " << c;
    EXPECT_EQ(hall.Sectors[c][kSide].WallDoorRoom, door ? 2 : 0) << "room 1, column " << c;
  }
  // The block dragged on the grid is a wall, climbable on the side chosen.
  for (int c = wallFrom.x(); c <= wallTo.x(); ++c)
    for (int r = wallFrom.y(); r <= wallTo.y(); ++r) {
      const tcuarto_sector& s = court.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      EXPECT_TRUE(s.Floor >= court.Height || s.Ceiling >= court.Height) << "column " << c << ", row " << r << " is no wall";
      EXPECT_EQ(s.ClimbFront != 0, climbFront);
      EXPECT_EQ(s.ClimbBack != 0, !climbFront);
    }
  // The build wrote the climb bits back: a sector whose neighbour in front
  // is climbable on its front gets 1, behind on its back 4; that is the
  // open row before the block and the block's own first row that way.
  for (std::size_t c = 1; c <= kSide; ++c)
    for (std::size_t r = 1; r <= kSide; ++r) {
      const int x = static_cast<int>(c), rowNumber = static_cast<int>(r);
      const bool along = x >= wallFrom.x() && x <= wallTo.x();
      const bool facing = along && rowNumber == (climbFront ? wallFrom.y() - 1 : wallTo.y() + 1);
      const bool inside = along && rowNumber == (climbFront ? wallFrom.y() : wallTo.y());
      const int want = facing || inside ? (climbFront ? 1 : 4) : 0;
      EXPECT_EQ(court.Sectors[c][r].ClimbBits, want) << "room 2, column " << c << ", row " << r;
      EXPECT_EQ(hall.Sectors[c][r].ClimbBits, 0) << "room 1, column " << c << ", row " << r;
    }
  EXPECT_EQ(QString::fromStdString(saved.BaseLevelFile.str()), base_);
  const tcuarto_sector& shaped = saved.Rooms[2].Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  // Shape 2 takes its base from the selector (0) and raises by three clicks;
  // Up twice steps the base by two; Ctrl+R brought both back.
  EXPECT_EQ(shaped.FloorClicks, 3) << "the floor was not given shape 2";
  EXPECT_EQ(shaped.Floor, 2) << "Up twice did not raise the floor's base by 2";
  EXPECT_EQ(shaped.FloorFace.Texture, 1) << "the floor was not textured from page 0";
  // The tile's corners, in page pixels: x 64 to 128, y 0 to 64.
  EXPECT_NEAR(shaped.FloorFace.UV[0].u * 256, 64, 1);
  EXPECT_NEAR(shaped.FloorFace.UV[0].v * 256, 0, 1);
  EXPECT_NEAR(shaped.FloorFace.UV[1].u * 256, 128, 1);
  EXPECT_NEAR(shaped.FloorFace.UV[2].v * 256, 64, 1);
  // The one item: the object picked, not the player, on the shaped sector.
  ASSERT_EQ(saved.ItemCount, 1);
  EXPECT_EQ(saved.Items[1].Moveable, family.objectId);
  EXPECT_EQ(saved.Items[1].Room, 2);
  EXPECT_EQ(saved.Items[1].Column, column);
  EXPECT_EQ(saved.Items[1].Row, row);
  EXPECT_EQ(saved.Rooms[1].LightCount, 0);
  EXPECT_EQ(saved.Rooms[2].LightCount, 1) << "the light is not in room 2";
  // One trigger of kind 0 with one Item command naming the item, on the
  // marked sector alone.
  ASSERT_EQ(saved.TriggerCount, 1);
  const tproject_trigger& trigger = saved.Triggers[0];
  EXPECT_EQ(trigger.Kind, 0);
  ASSERT_EQ(trigger.CommandCount, 1);
  EXPECT_EQ(trigger.Commands[1].Kind, 0);
  EXPECT_EQ(trigger.Commands[1].Value, static_cast<int32_t>(saved.Items[1].Id));
  int triggered = 0;
  for (std::size_t r = 1; r <= static_cast<std::size_t>(saved.RoomCount); ++r) {
    const tcuarto& room = saved.Rooms[r];
    for (std::size_t c = 1; c <= static_cast<std::size_t>(room.Width); ++c)
      for (std::size_t w = 1; w <= static_cast<std::size_t>(room.Depth); ++w) triggered += room.Sectors[c][w].Trigger != 0;
  }
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(saved.Rooms[2].Sectors[static_cast<std::size_t>(marked.column)][static_cast<std::size_t>(marked.row)].Trigger, 1);

  // The built level reads back, of the base's game, with a portal each way
  // and every index in range.
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(out.toStdString()), kLevelReadOk);
  EXPECT_EQ(level.VersionCode, family.versionCode);
  TBuildExpectation expect;
  expect.Rooms = 2;
  expect.Portals = 2;  // one each way through the door
  expect.ItemsAdded = saved.Items[1].Amount;  // the item and its copies
  CheckBuiltLevel(level, expect, false);
  // One player, the build's own, standing in the start sector's room; the
  // item picked after it.
  ASSERT_GE(level.Items.size(), 2u);
  EXPECT_EQ(std::count_if(level.Items.begin(), level.Items.end(), [](const tlevel_item& i) { return i.ObjectId == 0; }), 1)
      << "the level has more than one player";
  EXPECT_EQ(level.Items[0].ObjectId, 0);
  EXPECT_EQ(level.Items[0].Room, saved.StartSector[0] - 1);
  EXPECT_EQ(level.Items[1].ObjectId, family.objectId);
  EXPECT_EQ(level.Items[1].Room, 1);
  // The build's fields in the project saved after it.
  EXPECT_EQ(QString::fromStdString(saved.NewLevelFile.str()), out);
  EXPECT_LT(shaped.FloorFace.ObjectTexture, level.NumObjectTextures);
  // The marked sector's floor data holds the trigger, naming the item by its
  // level index (the player's default item is level item 0).
  ASSERT_EQ(level.NumRooms, 2);
  const troom_sector* built = SectorAt(level.Rooms[1], marked.column, marked.row);
  ASSERT_NE(built, nullptr);
  const TTriggerEntry activate{0, -1, {1}};
  EXPECT_EQ(TriggerEntryAt(level, built->FloorDataIndex), activate);
}

// Each family's object is one that its test level holds and that is no
// player: an enemy near the top of the list.
INSTANTIATE_TEST_SUITE_P(Families, FirstLevel,
                         ::testing::Values(TFamily{"tr1-test.phd", ".phd", TR1, "Wolf", 7},
                                           TFamily{"tr2-test.tr2", ".tr2", TR2, "Masked goon 1", 16},
                                           TFamily{"tr3-test.tr2", ".tr2", TR3, "Monkey", 71},
                                           TFamily{"tr4-test.tr4", ".tr4", TR4, "Dog", 91},
                                           TFamily{"trc-test.trc", ".trc", TRC, "Guard", 37}),
                         [](const ::testing::TestParamInfo<TFamily>& param) {
                           return std::string(param.param.base).substr(0, 3);
                         });

}  // namespace
}  // namespace session_test
