// A level builder's first level, through the real program under X: a new
// project, a base level and a texture picture opened through the file
// dialogs, saved under a new name, a build refused for want of rooms; then
// a project with two rooms joined by a door opened, a floor of it shaped,
// raised and textured through the 3D view, an item and a light placed, a
// trigger made on the item, the project saved again and built, the map
// looked at, and the program left through its menu. The saved projects and
// the built level are read back here and checked; the screen is kept as
// PNGs in the build folder. Every click goes to a control by the name the
// program wrote into its session file.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>

#include "build_projects.h"
#include "built_level_check.h"
#include "level/build/sectors.h"
#include "level/level.h"
#include "program_session.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "support/levels_dir.h"

namespace session_test {
namespace {

struct TFamily {
  const char* base;       // in the levels folder
  const char* extension;  // of the level built
  int32_t versionCode;
};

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

// Pixels of exactly that colour in the rectangle of the screenshot.
int CountColour(const QImage& screen, const QRect& area, QRgb colour)
{
  int count = 0;
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += (screen.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
  return count;
}

// A point of the rectangle in the middle of a red patch (red, with no
// green or blue, over 3 x 3 pixels); a null point when there is none.
QPoint RedPoint(const QImage& screen, const QRect& area)
{
  const auto red = [&screen](int x, int y) {
    const QColor c = screen.pixelColor(x, y);
    return c.red() > 100 && c.green() < 40 && c.blue() < 40;
  };
  const QRect inside = area.intersected(screen.rect()).adjusted(1, 1, -1, -1);
  for (int y = inside.bottom(); y >= inside.top(); --y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      bool patch = true;
      for (int dy = -1; dy <= 1 && patch; ++dy)
        for (int dx = -1; dx <= 1 && patch; ++dx) patch = red(x + dx, y + dy);
      if (patch) return QPoint(x, y);
    }
  }
  return {};
}

// Whether the rectangle holds a solid square of that colour, `size` wide:
// a filled cell, not a one-pixel line.
bool HasSolidSquare(const QImage& screen, const QRect& area, QRgb colour, int size)
{
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y + size - 1 <= inside.bottom(); ++y) {
    for (int x = inside.left(); x + size - 1 <= inside.right(); ++x) {
      bool solid = true;
      for (int dy = 0; dy < size && solid; ++dy)
        for (int dx = 0; dx < size && solid; ++dx)
          solid = (screen.pixel(x + dx, y + dy) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
      if (solid) return true;
    }
  }
  return false;
}

class FirstLevel : public ::testing::TestWithParam<TFamily> {
 protected:
  void SetUp() override
  {
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "no X display (the tests run under xvfb-run)";
    for (const char* tool : {"xdotool", "import"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    // The file dialog answers with the clean, absolute name; the levels
    // folder may be named through "..".
    base_ = QFileInfo(QString::fromStdString(RealLevelPath(GetParam().base))).canonicalFilePath();
    if (!QFile::exists(base_)) GTEST_SKIP() << "no level file " << GetParam().base;
    // Stored paths must stay under 100 characters: a short folder.
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path() + '/';
    ASSERT_LT(base_.size(), 100);
    for (const char* program : {GLOAMIX_PROGRAM, TEXGRIND_PROGRAM}) {
      const QString from = QString::fromLatin1(program);
      const QString to = folder_ + QFileInfo(from).fileName();
      ASSERT_TRUE(QFile::copy(from, to)) << program;
      QFile(to).setPermissions(QFile::permissions(from));
    }
    const QDir resources(QStringLiteral(GLOAMIX_SOURCE_DIR "/resources"));
    for (const QString& f : resources.entryList(QDir::Files)) QFile::copy(resources.filePath(f), folder_ + f);
    ASSERT_TRUE(WriteTexturePicture(folder_ + "tex.png"));
    shots_ = QStringLiteral(GLOAMIX_SESSION_OUTPUT "/") + QFileInfo(base_).completeBaseName() + '/';
    QDir().mkpath(shots_);
    for (const QString& f : QDir(shots_).entryList(QDir::Files)) QFile::remove(shots_ + f);
  }

  void TearDown() override
  {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(10000);
    }
    // The session file stays beside the screenshots for a failed run.
    QFile::copy(folder_ + "session.txt", shots_ + "session.txt");
  }

  void Start()
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GLOAMIX_TEST_SESSION"), folder_ + "session.txt");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X and OpenGL client libraries keep a few allocations to the end.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(folder_);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(folder_ + "gloamix", {});
    ASSERT_TRUE(program_.waitForStarted(30000));
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=Main_Form"), 0, 120000), 0) << "the main window never showed";
  }

  void Click(const QString& control, const QString& key = QStringLiteral("control"))
  {
    const QRect r = session_.ScreenRect(control, key);
    ASSERT_FALSE(r.isEmpty()) << "no rectangle for " << control.toStdString();
    ASSERT_TRUE(ClickAt(r.center())) << control.toStdString();
  }

  // Opens a File menu entry by its accelerator, the main window focused.
  void FileMenu(const char* letter)
  {
    // The letter goes to the menu only once it is open.
    const int mark = session_.Mark();
    int open = -1;
    for (int attempt = 0; attempt < 5 && open < 0; ++attempt) {
      ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("Main_Form"))));
      ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("alt+f")}));
      open = session_.WaitFor(QStringLiteral("window=QMenu"), mark, 3000);
    }
    ASSERT_GE(open, 0) << "the File menu did not open";
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QString::fromLatin1(letter)}));
  }

  // Types a file name into the file dialog that the last command opened.
  void AnswerFileDialog(int mark, const QString& file)
  {
    const int shown = session_.WaitFor(QStringLiteral("window=QFileDialog"), mark);
    ASSERT_GE(shown, 0) << "no file dialog";
    ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("QFileDialog"))));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), file}));
    // The first Return may only take the completer's choice.
    for (int attempt = 0; attempt < 3; ++attempt) {
      ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Return")}));
      if (session_.WaitFor(QStringLiteral("hidden=QFileDialog"), shown, 2000) >= 0) return;
    }
    FAIL() << "the file dialog did not take " << file.toStdString();
  }

  // Answers the message window with OK, after checking its text.
  void AnswerMessage(int mark, const QString& text)
  {
    ASSERT_GE(session_.WaitFor(QStringLiteral("message=") + text, mark), 0) << text.toStdString();
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=Fmessages"), mark), 0);
    Click(QStringLiteral("Fmessages/Button1"));
    ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=Fmessages"), mark), 0);
  }

  void SaveAs(const QString& file)
  {
    const int mark = session_.Mark();
    FileMenu("a");
    AnswerFileDialog(mark, file);
    ASSERT_GE(session_.WaitFor(QStringLiteral("status1=Level Saved as ") + QFileInfo(file).fileName(), mark), 0);
  }

  // File > Build Level: the new level's name typed into the dialog, then
  // its Build Level button.
  void Build(const QString& out)
  {
    const int mark = session_.Mark();
    FileMenu("l");
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=fbuild"), mark), 0);
    ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("fbuild"))));
    Click(QStringLiteral("fbuild/Edit4"));
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), out}));
    Click(QStringLiteral("fbuild/Button3"));
    ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=fbuild"), mark), 0);
  }

  // Brings the main window's page to the front. The tab bar shows only
  // some of its seven tabs, and its scroll arrows are no registered
  // controls: the wheel over the tab of the page in front turns the pages
  // one at a time, each then named in the session file.
  void ShowPage(const QString& sheet)
  {
    static const QStringList order{QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                                   QStringLiteral("TabSheet5"), QStringLiteral("TabSheet6"), QStringLiteral("TabSheet4"),
                                   QStringLiteral("TabSheet7")};
    const QString window = QStringLiteral("Main_Form/");
    const int target = static_cast<int>(order.indexOf(sheet));
    ASSERT_GE(target, 0) << sheet.toStdString();
    for (int step = 0; step < 2 * order.size(); ++step) {
      const int front = static_cast<int>(order.indexOf(session_.Last(QStringLiteral("page")).mid(window.size())));
      ASSERT_GE(front, 0) << "no page in front";
      if (front == target) return;
      const QRect tab = session_.ScreenRect(window + order[front], QStringLiteral("tab"));
      ASSERT_FALSE(tab.isEmpty()) << "the tab of the page in front is out of sight";
      const int mark = session_.Mark();
      // Button 5 (the wheel turned down) brings the next page, 4 the one before.
      ASSERT_TRUE(ClickAt(tab.center(), target > front ? 5 : 4));
      ASSERT_GE(session_.WaitFor(QStringLiteral("page="), mark, 3000, true), 0) << "the wheel turned no page";
    }
    FAIL() << "the page " << sheet.toStdString() << " never came to the front";
  }

  QString Shot(const char* name)
  {
    const QString file = shots_ + QString::fromLatin1(name);
    QThread::msleep(500);
    EXPECT_TRUE(Screenshot(file));
    return file;
  }

  QTemporaryDir dir_{QStringLiteral("/tmp/gx-XXXXXX")};
  QString folder_;
  QString base_;
  QString shots_;
  QProcess program_;
  TSessionLines session_{QString()};
};

TEST_P(FirstLevel, NewProjectBaseTextureSaveBuildAndExit)
{
  const TFamily& family = GetParam();
  session_ = TSessionLines(folder_ + "session.txt");
  ASSERT_NO_FATAL_FAILURE(Start());

  // New project: a beep, then the question.
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("n"));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("Do you want to clear from memory the projec?")));

  // The base level through its file dialog: the log tells the work done.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("b"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, base_));
  ASSERT_GE(session_.WaitFor(QStringLiteral("log=Building Movables..."), mark, 60000), 0);
  ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=fstatus"), mark, 60000), 0);
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  // The texture picture.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("t"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, folder_ + "tex.png"));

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

  // With no room the build is refused, and says so.
  const QString out = folder_ + "out" + QString::fromLatin1(family.extension);
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(out));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("There is not any room to build in the level")));
  EXPECT_FALSE(QFile::exists(out));

  // A project of two rooms joined by a door, on this base and picture.
  TBuildProject door = MakeBuildProjects()[1];
  ASSERT_EQ(door.Name, "door");
  door.Project.BaseLevelFile.assign(base_.toStdString());
  door.Project.TextureFile.assign((folder_ + "tex.png").toStdString());
  door.Project.Rooms[1].Name.assign("Hall");
  door.Project.Rooms[2].Name.assign("Court");
  // As adding the rooms leaves it: room 2 current.
  door.Project.CurrentRoom = 2;
  ASSERT_TRUE(SaveBuildProject(door.Project, (folder_ + "door.glx").toStdString()));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, folder_ + "door.glx"));
  const int movables = session_.WaitFor(QStringLiteral("log=Building Movables..."), mark, 60000);
  ASSERT_GE(movables, 0);
  ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=fstatus"), movables, 60000), 0);
  QThread::msleep(1000);  // a few frames of the 3D view

  // Shape a floor: a click on room 2's floor in the 3D view names the
  // sector; shape 2 and a second click shape it; Up twice raises it.
  const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
  ASSERT_FALSE(panel.isEmpty());
  const QPoint floorPoint(panel.center().x(), panel.top() + panel.height() * 3 / 4);
  mark = session_.Mark();
  int picked = -1;
  for (int attempt = 0; attempt < 5 && picked < 0; ++attempt) {
    ASSERT_TRUE(ClickAt(floorPoint));
    picked = session_.WaitFor(QStringLiteral("status2=Room:2 Column:"), mark, 3000, true);
  }
  ASSERT_GE(picked, 0) << "the click did not hit room 2";
  const QStringList where = session_.Read()[picked].section('=', 1).split(' ');
  ASSERT_EQ(where.size(), 3);
  const int column = where[1].section(':', 1).toInt();
  const int row = where[2].section(':', 1).toInt();
  const tcuarto_sector& before = door.Project.Rooms[2].Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton6")));
  ASSERT_TRUE(ClickAt(floorPoint));
  QThread::msleep(300);
  ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("Main_Form"))));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up")}));

  // Texture that floor: the second tile of page 0's first row, Texturing
  // mode, a click on the floor, Texturing mode off.
  const QRect tiles = session_.ScreenRect(QStringLiteral("Main_Form/PT_Image1"));
  ASSERT_FALSE(tiles.isEmpty());
  ASSERT_TRUE(ClickAt(tiles.topLeft() + QPoint(2 + 64 + 10, 2 + 10)));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton63")));
  QThread::msleep(300);
  ASSERT_TRUE(ClickAt(floorPoint));
  QThread::msleep(300);
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton44")));  // Render Textured
  const QString textured = Shot("textured.png");
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton63")));
  {
    // The tile's colour (through the 5-6-5 pages) now shows in the 3D view.
    const QImage screen(textured);
    const QColor tile = TileColour(0, 1, 0);
    int near = 0;
    const QRect inside = panel.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
      for (int x = inside.left(); x <= inside.right(); x += 2) {
        const QColor c = screen.pixelColor(x, y);
        near += std::abs(c.red() - tile.red()) + std::abs(c.green() - tile.green()) + std::abs(c.blue() - tile.blue()) < 30;
      }
    }
    EXPECT_GT(near, 20) << "the tile's colour is not on the floor";
    // The texture panel outlines the picked tile in lime.
    EXPECT_GT(CountColour(screen, tiles, qRgb(0, 255, 0)), 100) << "no lime outline at the picked tile";
  }
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  // An item: the Objects tab, Items mode, the first name of the list, a
  // click on the floor.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet3")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton20")));
  ASSERT_GE(session_.WaitFor(QStringLiteral("window=Fitems"), mark), 0) << "Items mode did not start";
  const QRect names = session_.ScreenRect(QStringLiteral("Main_Form/ListBox2"));
  ASSERT_FALSE(names.isEmpty());
  ASSERT_TRUE(ClickAt(names.topLeft() + QPoint(30, 8)));
  int placed = -1;
  for (int attempt = 0; attempt < 5 && placed < 0; ++attempt) {
    ASSERT_TRUE(ClickAt(floorPoint));
    placed = session_.WaitFor(QStringLiteral("status1=Num Items in Level:1"), mark, 3000);
  }
  EXPECT_GE(placed, 0) << "no item placed";
  // In Items mode the current item is drawn red: where it shows is where
  // a click picks it.
  const QPoint itemPoint = RedPoint(QImage(Shot("item.png")), panel);
  ASSERT_FALSE(itemPoint.isNull()) << "the item is not drawn";
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton20")));
  ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=Fitems"), mark), 0) << "Items mode did not end";
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  // A light: the More #1 page, Lights mode, a click on the floor beside
  // the item.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet4")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton48")));
  const QPoint lightPoint = floorPoint + QPoint(panel.width() / 6, 0);
  int lit = -1;
  for (int attempt = 0; attempt < 5 && lit < 0; ++attempt) {
    ASSERT_TRUE(ClickAt(lightPoint));
    lit = session_.WaitFor(QStringLiteral("status1=Lights in room:1"), mark, 3000);
  }
  EXPECT_GE(lit, 0) << "no light placed";
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton48")));
  QThread::msleep(300);
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  // A trigger: Triggers mode, the item's marker clicked to mark the item
  // (a click that hits the floor instead marks the sector: a second click
  // unmarks it, and the next try goes a few pixels up), the floor first
  // clicked marked, and the quick "Do_Activate" button.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet5")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton32")));
  Shot("triggers.png");
  bool itemMarked = false;
  for (int up = 0; up <= 8 && !itemMarked; up += 2) {
    const QPoint at = itemPoint - QPoint(0, up);
    const int tried = session_.Mark();
    ASSERT_TRUE(ClickAt(at));
    const int hit = session_.WaitFor(QStringLiteral("status1="), tried, 3000, true);
    if (hit < 0) continue;
    const QString text = session_.Read()[hit].section('=', 1);
    itemMarked = text.startsWith(QStringLiteral("Item:<"));
    if (text.startsWith(QStringLiteral("Room:"))) {
      const int again = session_.Mark();
      ASSERT_TRUE(ClickAt(at));
      ASSERT_GE(session_.WaitFor(QStringLiteral("status1=") + text, again, 3000), 0) << "the mark was not taken back";
    }
  }
  ASSERT_TRUE(itemMarked) << "no click hit the item's marker";
  mark = session_.Mark();
  int marked = -1;
  for (int attempt = 0; attempt < 5 && marked < 0; ++attempt) {
    ASSERT_TRUE(ClickAt(floorPoint));
    marked = session_.WaitFor(QStringLiteral("status1=Room:2 Column:"), mark, 3000, true);
  }
  ASSERT_GE(marked, 0) << "the floor click hit no sector of room 2";
  const QStringList markedAt = session_.Read()[marked].section('=', 1).split(' ');
  ASSERT_EQ(markedAt.size(), 3);
  const int markedColumn = markedAt[1].section(':', 1).toInt();
  const int markedRow = markedAt[2].section(':', 1).toInt();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton33")));
  QThread::msleep(300);
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton32")));
  QThread::msleep(300);
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  ASSERT_NO_FATAL_FAILURE(SaveAs(folder_ + "s.glx"));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  // The build: its log ends with DONE; the status window is closed by its
  // button.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(out));
  ASSERT_GE(session_.WaitFor(QStringLiteral("log=***** DONE *****"), mark, 180000), 0) << "the build did not finish";
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));
  Shot("build-log.png");
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fstatus/Button1")));
  ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=fstatus"), mark), 0);
  const QString afterBuild = Shot("after-build.png");
  QFile::copy(folder_ + "s.glx", shots_ + "s.glx");

  // The screen after the build: the 3D view shows the rooms (not one
  // colour over its middle), the status bar has its texts.
  {
    const QImage screen(afterBuild);
    ASSERT_FALSE(screen.isNull());
    const QRect middle(panel.center() - QPoint(panel.width() / 4, panel.height() / 4), panel.size() / 2);
    QSet<QRgb> colours;
    for (int y = middle.top(); y <= middle.bottom(); y += 4)
      for (int x = middle.left(); x <= middle.right(); x += 4) colours.insert(screen.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "the 3D view shows one colour: no room drawn";
  }
  EXPECT_FALSE(session_.Last(QStringLiteral("status1")).isEmpty());
  {
    // The sector grid shows the door cells of room 2 in black.
    const QImage screen(afterBuild);
    EXPECT_TRUE(HasSolidSquare(screen, session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2")), qRgb(0, 0, 0), 5))
        << "no door cell on the sector grid";
  }

  // The 2D map: room 2 (current) red, room 1 aqua (an opened project has
  // no neighbour room, which would be sky blue), the door stretch yellow.
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton1")));
  {
    const QRect area = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image1"));
    QImage map;
    // The map is drawn by the view's timer: a few tries.
    for (int attempt = 0; attempt < 5; ++attempt) {
      map = QImage(Shot("map.png"));
      if (CountColour(map, area, qRgb(255, 0, 0)) > 40) break;
    }
    EXPECT_GT(CountColour(map, area, qRgb(255, 0, 0)), 40) << "room 2 is not drawn red on the map";
    EXPECT_GT(CountColour(map, area, qRgb(0, 255, 255)), 40) << "room 1 is not drawn aqua on the map";
  }
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton1")));

  // File > Exit: the program ends well and writes its settings.
  ASSERT_NO_FATAL_FAILURE(FileMenu("e"));
  ASSERT_TRUE(program_.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(folder_ + "Gloamix.ini"));

  // The saved project: both rooms, the door bytes and the base level.
  tcuarto_list saved;
  ASSERT_EQ(LoadProject(saved, (folder_ + "s.glx").toStdString()), 0);
  ASSERT_EQ(saved.RoomCount, 2);
  EXPECT_EQ(saved.Rooms[1].Width, door.Project.Rooms[1].Width);
  EXPECT_EQ(saved.Rooms[2].Depth, door.Project.Rooms[2].Depth);
  EXPECT_EQ(saved.Rooms[1].Sectors[saved.Rooms[1].Width][2].WallDoorRoom, 2);
  EXPECT_EQ(saved.Rooms[2].Sectors[1][2].WallDoorRoom, 1);
  EXPECT_EQ(QString::fromStdString(saved.BaseLevelFile.str()), base_);
  const tcuarto_sector& shaped = saved.Rooms[2].Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  // Shape 2 takes its base from the selector (0) and raises by three clicks;
  // Up twice steps the base by two.
  EXPECT_EQ(shaped.FloorClicks, 3) << "the floor was not given shape 2";
  EXPECT_EQ(shaped.Floor, 2) << "Up twice did not raise the floor's base by 2";
  EXPECT_EQ(before.FloorClicks, 0);
  EXPECT_EQ(shaped.FloorFace.Texture, 1) << "the floor was not textured from page 0";
  ASSERT_EQ(saved.ItemCount, 1);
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
  EXPECT_EQ(saved.Rooms[2].Sectors[static_cast<std::size_t>(markedColumn)][static_cast<std::size_t>(markedRow)].Trigger, 1);

  // The built level reads back, of the base's game, with a portal each way
  // and every index in range.
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(out.toStdString()), kLevelReadOk);
  EXPECT_EQ(level.VersionCode, family.versionCode);
  TBuildExpectation expect = door.Expect;
  expect.ItemsAdded = saved.Items[1].Amount;  // the item and its copies
  CheckBuiltLevel(level, expect, false);
  // The marked sector's floor data holds the trigger, naming the item by its
  // level index (the player's default item is level item 0).
  ASSERT_EQ(level.NumRooms, 2);
  const troom_sector* built = SectorAt(level.Rooms[1], markedColumn, markedRow);
  ASSERT_NE(built, nullptr);
  const TTriggerEntry activate{0, -1, {1}};
  EXPECT_EQ(TriggerEntryAt(level, built->FloorDataIndex), activate);
}

INSTANTIATE_TEST_SUITE_P(Families, FirstLevel,
                         ::testing::Values(TFamily{"tr1-test.phd", ".phd", TR1}, TFamily{"tr2-test.tr2", ".tr2", TR2},
                                           TFamily{"tr3-test.tr2", ".tr2", TR3}, TFamily{"tr4-test.tr4", ".tr4", TR4},
                                           TFamily{"trc-test.trc", ".trc", TRC}),
                         [](const ::testing::TestParamInfo<TFamily>& param) {
                           return std::string(param.param.base).substr(0, 3);
                         });

}  // namespace
}  // namespace session_test
