// A level builder's first level, through the real program under X: a new
// project, a base level and a texture picture opened through the file
// dialogs, saved under a new name, a build refused for want of rooms; then
// two rooms made through "New" and its dialog, a floor textured, shaped and
// raised through the 3D view, a block walled and made climbable and a door
// made through the sector grid, an item and a light placed, a trigger made
// on the item, the project saved, built and saved again, the map looked at,
// and the program left through its menu. The saved projects and the built
// level are read back here and checked; the screen is kept as PNGs in the
// build folder. Every click goes to a control by the name the program wrote
// into its session file.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>

#include "build_projects.h"
#include "built_level_check.h"
#include "editor/views2d/sector_grid.h"
#include "editor/x_available.h"
#include "graphics/dib/dib_viewport.h"
#include "level/build/sectors.h"
#include "level/level.h"
#include "program_session.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "support/levels_dir.h"

namespace session_test {
namespace {

// Both rooms: sectors inside the walls each way, and with the border ring.
constexpr int kInner = 5;
constexpr int kSide = kInner + 2;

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

// Whether the middle half of the rectangle shows something drawn on the 3D
// view's white: faces without a texture are white too, so a few hundredths
// of other colours (edges, textures, objects) are enough.
bool ShowsSomething(const QImage& screen, const QRect& area)
{
  if (screen.isNull()) return false;
  const QRect middle(area.center() - QPoint(area.width() / 4, area.height() / 4), area.size() / 2);
  QSet<QRgb> colours;
  int drawn = 0, all = 0;
  for (int y = middle.top(); y <= middle.bottom(); y += 2) {
    for (int x = middle.left(); x <= middle.right(); x += 2) {
      const QRgb c = screen.pixel(x, y) & 0xFFFFFFu;
      colours.insert(c);
      drawn += c != 0xFFFFFFu;
      ++all;
    }
  }
  return colours.size() > 2 && drawn * 20 >= all;
}

// The bounds of the pixels of the rectangle near that colour.
QRect ColourBounds(const QImage& screen, const QRect& area, const QColor& colour)
{
  QRect bounds;
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = screen.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 16)
        bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The screen point in the middle of a cell of the sector grid shown at
// `grid`, for a room of that size (columns and rows counted from 1, the
// border ring included).
QPoint GridCellPoint(const QRect& grid, int width, int depth, int column, int row)
{
  tcuarto room;
  room.Width = static_cast<uint16_t>(width);
  room.Depth = static_cast<uint16_t>(depth);
  const TRect cell = TGridFrame(room).Cell(column - 1, row - 1);
  const int inset = TDIBUltraviewport::kImageInset;
  return grid.topLeft() + QPoint((cell.Left + cell.Right) / 2 + inset, (cell.Top + cell.Bottom) / 2 + inset);
}

class FirstLevel : public ::testing::TestWithParam<TFamily> {
 protected:
  void SetUp() override
  {
    if (const std::string why = editor_test::XUnavailable(); !why.empty()) GTEST_SKIP() << why;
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

  // Clicks at the point until the session shows the line after the mark
  // (a click can be lost while the program is busy); the line's index, or -1.
  int ClickUntil(const QPoint& at, const QString& line, int mark, bool prefix = false)
  {
    int found = -1;
    for (int attempt = 0; attempt < 5 && found < 0; ++attempt) {
      if (!ClickAt(at)) {
        ADD_FAILURE() << "xdotool could not click";
        return -1;
      }
      found = session_.WaitFor(line, mark, 8000, prefix);
    }
    return found;
  }

  // Clicks into a text or spin box and replaces what it holds.
  void TypeInto(const QString& control, const QString& text)
  {
    ASSERT_NO_FATAL_FAILURE(Click(control));
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text}));
  }

  // Rooms > New through the Rooms group's button: the room dialog answered
  // with the sectors inside the walls and a name, then OK.
  void NewRoom(int depth, int width, const QString& name)
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button23")));
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=Fadd_rooms"), mark), 0) << "no room dialog";
    ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("Fadd_rooms"))));
    QThread::msleep(300);
    ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Fadd_rooms/SpinEdit1"), QString::number(depth)));
    ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Fadd_rooms/SpinEdit2"), QString::number(width)));
    ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Fadd_rooms/Edit1"), name));
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fadd_rooms/Button1")));
    ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=Fadd_rooms"), mark), 0) << "the room dialog stayed";
    QThread::msleep(300);
  }

  // A drag with the right button held, with motion events on the way as a
  // hand makes them.
  static void RightDrag(const QPoint& a, const QPoint& b)
  {
    const auto move = [](const QPoint& p) {
      return Xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    };
    ASSERT_TRUE(move(a));
    ASSERT_TRUE(Xdo({QStringLiteral("mousedown"), QStringLiteral("3")}));
    for (int step = 1; step <= 4; ++step) {
      QThread::msleep(60);
      ASSERT_TRUE(move(a + (b - a) * step / 4));
    }
    QThread::msleep(60);
    ASSERT_TRUE(Xdo({QStringLiteral("mouseup"), QStringLiteral("3")}));
    QThread::msleep(200);
  }

  // A right drag over the sector grid from one cell to another of the
  // current room, which selects that block.
  void GridBlock(int width, int depth, QPoint from, QPoint to)
  {
    const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
    ASSERT_FALSE(grid.isEmpty());
    ASSERT_NO_FATAL_FAILURE(RightDrag(GridCellPoint(grid, width, depth, from.x(), from.y()),
                                      GridCellPoint(grid, width, depth, to.x(), to.y())));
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

  // Two rooms through "New" and its dialog: the first 5 x 5 sectors inside
  // its walls, the second proposed in front of it, current, with the first
  // as its neighbour.
  ASSERT_NO_FATAL_FAILURE(NewRoom(kInner, kInner, QStringLiteral("Hall")));
  ASSERT_NO_FATAL_FAILURE(NewRoom(kInner, kInner, QStringLiteral("Court")));
  QThread::msleep(1000);  // a few frames of the 3D view
  const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
  ASSERT_FALSE(panel.isEmpty());
  {
    const QImage screen(Shot("rooms.png"));
    EXPECT_TRUE(ShowsSomething(screen, panel)) << "the 3D view shows one colour: no room drawn";
  }

  // Room 1's back wall stands in front of room 2 from where the camera
  // looks: "Hide Neighbors" leaves room 2 alone in the 3D view.
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton47")));
  QThread::msleep(500);
  // The camera looks level along the room: a right drag down the view tilts
  // it to look down on the floor.
  ASSERT_NO_FATAL_FAILURE(RightDrag(panel.center(), panel.center() + QPoint(0, 40)));

  // A Ctrl click on room 2's floor in the 3D view names the sector. The
  // floor shows below the middle: at three quarters of the height, a little
  // higher or lower when that misses.
  QPoint floorPoint;
  mark = session_.Mark();
  int picked = -1;
  const auto ctrlClick = [](const QPoint& p) {
    return Xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("keydown"),
                QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("keyup"),
                QStringLiteral("ctrl")});
  };
  for (const int percent : {75, 70, 80, 65, 85, 60, 90}) {
    floorPoint = QPoint(panel.center().x(), panel.top() + panel.height() * percent / 100);
    // Ctrl picks the face's texture and names the sector, changing
    // nothing; a plain click would give the floor the shape pressed.
    ASSERT_TRUE(ctrlClick(floorPoint));
    picked = session_.WaitFor(QStringLiteral("status2=Room:2 Column:"), mark, 2000, true);
    if (picked >= 0) break;
  }
  ASSERT_GE(picked, 0) << "no click hit room 2; the last pick: " << session_.Last(QStringLiteral("status2")).toStdString();
  // A slow answer may belong to an earlier height: the point kept is asked
  // once more, and the last answer, once the program has settled, counts
  // (it handles the clicks in order).
  mark = session_.Mark();
  ASSERT_TRUE(ctrlClick(floorPoint));
  ASSERT_GE(session_.WaitFor(QStringLiteral("status2=Room:2 Column:"), mark, 5000, true), 0)
      << "the floor point no longer hits room 2";
  QThread::msleep(500);
  const QString answer = session_.Last(QStringLiteral("status2"));
  ASSERT_TRUE(answer.startsWith(QStringLiteral("Room:2 Column:"))) << answer.toStdString();
  const QStringList where = answer.split(' ');
  ASSERT_EQ(where.size(), 3);
  const int column = where[1].section(':', 1).toInt();
  const int row = where[2].section(':', 1).toInt();
  // Texture that floor, while it is flat and shows its top to the camera:
  // the second tile of page 0's first row, Texturing mode, a click on the
  // floor, Texturing mode off.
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

  // Shape that floor: shape 2 and a second click; Up twice raises it.
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton6")));
  ASSERT_TRUE(ClickAt(floorPoint));
  QThread::msleep(300);
  ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("Main_Form"))));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up")}));
  QThread::msleep(300);

  // The second road to a floor: a block dragged on the sector grid, made a
  // wall. The block is the inner corner of room 2 farthest from the shaped
  // sector, clear of the row behind the door to come.
  const int wallColumn = column <= kSide / 2 ? kSide - 2 : 2;
  const int wallRow = row <= kSide / 2 ? kSide - 2 : 3;
  const QPoint wallFrom(wallColumn, wallRow);
  const QPoint wallTo(wallColumn + 1, wallRow + 1);
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(GridBlock(kSide, kSide, wallFrom, wallTo));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button11")));
  QThread::msleep(300);
  // The wall's side that faces the room's middle made climbable: "Front"
  // for the back block, "Back" for the front one, then "Climb" on the same
  // block.
  const bool climbFront = wallRow == kSide - 2;
  ASSERT_NO_FATAL_FAILURE(Click(climbFront ? QStringLiteral("Main_Form/CheckBox7") : QStringLiteral("Main_Form/CheckBox8")));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button20")));
  QThread::msleep(300);
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  // The door: on the grid, room 2's front border row (row 1, which lies on
  // room 1's last inner row) dragged from column 2 to 4 with the right
  // button held, then "Door". Its cells turn black.
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(GridBlock(kSide, kSide, QPoint(2, 1), QPoint(4, 1)));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button9")));
  QThread::msleep(300);
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark)) << "the door was refused";
  {
    const QImage screen(Shot("door.png"));
    const QRect grid = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2"));
    for (int c = 2; c <= 4; ++c) {
      const QPoint cell = GridCellPoint(grid, kSide, kSide, c, 1);
      EXPECT_TRUE(HasSolidSquare(screen, QRect(cell - QPoint(3, 3), QSize(7, 7)), qRgb(0, 0, 0), 5))
          << "door cell " << c << " is not black on the grid";
    }
  }

  // An item: the Objects tab, Items mode, the first name of the list, a
  // click on the floor.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet3")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton20")));
  ASSERT_GE(session_.WaitFor(QStringLiteral("window=Fitems"), mark), 0) << "Items mode did not start";
  const QRect names = session_.ScreenRect(QStringLiteral("Main_Form/ListBox2"));
  ASSERT_FALSE(names.isEmpty());
  ASSERT_TRUE(ClickAt(names.topLeft() + QPoint(30, 8)));
  const int placed = ClickUntil(floorPoint, QStringLiteral("status1=Num Items in Level:1"), mark);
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
  const int lit = ClickUntil(lightPoint, QStringLiteral("status1=Lights in room:1"), mark);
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
    const int hit = session_.WaitFor(QStringLiteral("status1="), tried, 5000, true);
    if (hit < 0) continue;
    const QString text = session_.Read()[hit].section('=', 1);
    itemMarked = text.startsWith(QStringLiteral("Item:<"));
    if (text.startsWith(QStringLiteral("Room:"))) {
      const int again = session_.Mark();
      ASSERT_TRUE(ClickAt(at));
      ASSERT_GE(session_.WaitFor(QStringLiteral("status1=") + text, again, 5000), 0) << "the mark was not taken back";
    }
  }
  ASSERT_TRUE(itemMarked) << "no click hit the item's marker";
  mark = session_.Mark();
  const int marked = ClickUntil(floorPoint, QStringLiteral("status1=Room:2 Column:"), mark, true);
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

  // Both rooms in the 3D view again.
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton47")));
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
  // Saved again: the build wrote its fields (climb bits, the faces' object
  // textures, the new level's name) into the project.
  mark = session_.Mark();
  ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("Main_Form"))));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}));
  ASSERT_GE(session_.WaitFor(QStringLiteral("status1=Level Saved as s.glx"), mark), 0) << "Ctrl+S did not save";
  QFile::copy(folder_ + "s.glx", shots_ + "s.glx");

  // The screen after the build: the 3D view shows the rooms (not one
  // colour over its middle), the status bar has its texts, the sector grid
  // still shows the door cells in black.
  {
    const QImage screen(afterBuild);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(ShowsSomething(screen, panel)) << "the 3D view shows one colour: no room drawn";
    EXPECT_TRUE(HasSolidSquare(screen, session_.ScreenRect(QStringLiteral("Main_Form/GR_Image2")), qRgb(0, 0, 0), 5))
        << "no door cell on the sector grid";
  }
  EXPECT_FALSE(session_.Last(QStringLiteral("status1")).isEmpty());

  // The 2D map: room 2 (current) red, room 1 (its neighbour) sky blue, 10
  // pixels a sector: room 2 lies 5 sectors further back, so 50 pixels
  // higher, at the same left edge; the door's stretch between them yellow.
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/SpeedButton1")));
  {
    const QRect area = session_.ScreenRect(QStringLiteral("Main_Form/GR_Image1"));
    QImage map;
    // The map is drawn by the view's timer: a few tries.
    for (int attempt = 0; attempt < 5; ++attempt) {
      map = QImage(Shot("map.png"));
      if (CountColour(map, area, qRgb(255, 0, 0)) > 40) break;
    }
    // The map's surface keeps 5-6-5 colours: sky blue comes back near.
    const QRect red = ColourBounds(map, area, QColor(255, 0, 0));
    const QRect sky = ColourBounds(map, area, QColor(166, 202, 240));
    const QRect yellow = ColourBounds(map, area, QColor(255, 255, 0));
    ASSERT_FALSE(red.isEmpty()) << "room 2 is not drawn red on the map";
    ASSERT_FALSE(sky.isEmpty()) << "room 1 is not drawn sky blue on the map";
    ASSERT_FALSE(yellow.isEmpty()) << "no door stretch on the map";
    const int side = 10 * kInner;
    EXPECT_NEAR(red.width(), side, 2);
    EXPECT_NEAR(sky.width(), side, 2);
    EXPECT_NEAR(red.left(), sky.left(), 1);
    EXPECT_NEAR(sky.top() - red.top(), side, 1);
    // The door: columns 2 to 4 of room 2's front row, between the two.
    EXPECT_NEAR(yellow.left(), red.left() - 1, 2);
    EXPECT_NEAR(yellow.width(), 30, 2);
    EXPECT_NEAR(yellow.center().y(), red.bottom() + 1, 2);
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
  const tcuarto& hall = saved.Rooms[1];
  const tcuarto& court = saved.Rooms[2];
  EXPECT_EQ(hall.Name.str(), "Hall");
  EXPECT_EQ(court.Name.str(), "Court");
  for (const tcuarto* room : {&hall, &court}) {
    EXPECT_EQ(room->Width, kSide);
    EXPECT_EQ(room->Depth, kSide);
  }
  // "New" proposed room 2 in front of room 1, two rows overlapping.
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
  // Up twice steps the base by two.
  EXPECT_EQ(shaped.FloorClicks, 3) << "the floor was not given shape 2";
  EXPECT_EQ(shaped.Floor, 2) << "Up twice did not raise the floor's base by 2";
  EXPECT_EQ(shaped.FloorFace.Texture, 1) << "the floor was not textured from page 0";
  // The tile's corners, in page pixels: x 64 to 128, y 0 to 64.
  EXPECT_NEAR(shaped.FloorFace.UV[0].u * 256, 64, 1);
  EXPECT_NEAR(shaped.FloorFace.UV[0].v * 256, 0, 1);
  EXPECT_NEAR(shaped.FloorFace.UV[1].u * 256, 128, 1);
  EXPECT_NEAR(shaped.FloorFace.UV[2].v * 256, 64, 1);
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
  TBuildExpectation expect;
  expect.Rooms = 2;
  expect.Portals = 2;  // one each way through the door
  expect.ItemsAdded = saved.Items[1].Amount;  // the item and its copies
  CheckBuiltLevel(level, expect, false);
  // The build's fields in the project saved after it.
  EXPECT_EQ(QString::fromStdString(saved.NewLevelFile.str()), out);
  EXPECT_LT(shaped.FloorFace.ObjectTexture, level.NumObjectTextures);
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
