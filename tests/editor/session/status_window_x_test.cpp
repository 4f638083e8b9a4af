// The status window after a build, through the real program under X (the
// test scripts run it under a window manager; it runs without one as well):
// five builds in a row show it at one place, its title bar on the screen;
// F10 right after a build opens the build dialog above it, with the
// keyboard, and its Build Level button answers; with "optimize textures" on,
// a repacker that is missing, fails or is killed leaves the level written
// and its reason in the log, before the last line, and a repacker that
// leaves a process behind does not keep the build from ending.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStringList>
#include <csignal>
#include <iostream>

#include "level/level.h"
#include "program_fixture.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"
#include "support/levels_dir.h"

namespace {

using session_test::FocusedWindow;
using session_test::FrameRect;
using session_test::StackingOrder;
using session_test::WindowManagerRunning;
using session_test::WorkArea;
using session_test::Xdo;

class StatusWindowOnX : public session_test::TProgramSession {
 protected:
  // One room, a picture of one page and the TR1 test level as the base
  // level: the project saved beside the program. False without level files.
  bool MakeProject()
  {
    const std::string base = RealLevelPath("tr1-test.phd");
    if (!QFile::exists(QString::fromStdString(base))) return false;
    QImage picture(256, 256, QImage::Format_RGB888);
    picture.fill(QColor(90, 140, 200));
    EXPECT_TRUE(picture.save(folder_ + "tex.bmp"));
    tcuarto_list project;
    project.RoomCount = 1;
    project.CurrentRoom = 1;
    project.Rooms.resize(12);
    project.Rooms[1].Width = 5;
    project.Rooms[1].Depth = 5;
    project.Rooms[1].Height = 3;
    project.Rooms[1].Y = 20;
    ResetRoom(project.Rooms[1]);
    project.BaseLevelFile.assign(base);
    project.TextureFile.assign((folder_ + "tex.bmp").toStdString());
    int counter = 1;
    EXPECT_TRUE(SaveProject(project, (folder_ + "m.glx").toStdString(), 0, 1, counter));
    return true;
  }

  // "Optimize Textures after compiling" on, and the real repacker kept
  // under another name: the test puts its own repacker in its place.
  void OptimizeWithTheRealRepackerAway()
  {
    QFile ini(folder_ + "Gloamix.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[miscelaneos]\noptimize_textures=1\n");
    ini.close();
    ASSERT_TRUE(QFile::rename(folder_ + "texgrind", folder_ + "texgrind-real"));
  }

  void OpenProject()
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, folder_ + "m.glx"));
    ASSERT_TRUE(Awaited("the project read", QStringLiteral("hidden=fstatus"), mark));
  }

  // F10 with the main window focused, as a user presses it: the build
  // dialog opens above every other window of the program, the status
  // window too, and takes the keyboard by itself; its Build Level button
  // builds.
  void BuildByF10()
  {
    ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
    const int mark = session_.Mark();
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("F10")}));
    ASSERT_TRUE(Awaited("the build dialog", QStringLiteral("window=fbuild"), mark));
    const int shown = Found();
    ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("fbuild"), shown));
    ASSERT_TRUE(Awaited("the build dialog active by itself", QStringLiteral("active=fbuild"), shown));
    const qulonglong dialog = session_.WinId(QStringLiteral("fbuild"));
    EXPECT_EQ(FocusedWindow(), dialog) << "the keyboard is not with the build dialog";
    const qulonglong status = session_.WinId(QStringLiteral("fstatus"));
    if (session_.Last(QStringLiteral("hidden")) != QStringLiteral("fstatus") && status != 0) {
      // The status window is open: the dialog stands above it.
      const QList<qulonglong> order = StackingOrder();
      ASSERT_TRUE(order.contains(dialog) && order.contains(status)) << "the stacking order lists not both windows";
      EXPECT_GT(order.indexOf(dialog), order.indexOf(status)) << "the build dialog is under the status window";
      // A window manager keeps a window that asks to stay above over the
      // others: the status window no longer asks while the dialog is open.
      if (WindowManagerRunning()) {
        EXPECT_FALSE(session_test::WindowStates(status).contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
            << "the status window keeps above the modal build dialog";
      }
    }
    Shot("f10-dialog.png");
    // A click where the button is: it reaches the button only when no window
    // covers it.
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fbuild/Button3")));
    ASSERT_TRUE(Awaited("the build dialog's Build Level", QStringLiteral("hidden=fbuild"), shown));
  }

  // Waits for the build started after `mark` to end and for the status
  // window on the screen; the index of the last log line.
  int AwaitDone(int mark)
  {
    EXPECT_TRUE(Awaited("the build done", QStringLiteral("log=***** DONE *****"), mark));
    const int done = Found();
    Sync();
    return done;
  }

  // The status window's frame, as X and the window manager have it, with
  // its title bar inside the screen's work area.
  QRect StatusFrame(const char* when)
  {
    const QRect frame = FrameRect(session_.WinId(QStringLiteral("fstatus")));
    const QRect area = WorkArea();
    EXPECT_FALSE(frame.isEmpty()) << when;
    EXPECT_FALSE(area.isEmpty()) << when;
    EXPECT_TRUE(area.contains(frame.topLeft()) && area.contains(frame.topRight()))
        << when << ": the status window's title bar is off the screen: frame " << frame.x() << ',' << frame.y() << ' '
        << frame.width() << 'x' << frame.height() << " in the work area " << area.width() << 'x' << area.height();
    return frame;
  }
};

TEST_F(StatusWindowOnX, FiveBuildsInARowAndF10RightAfterABuild)
{
  if (!MakeProject()) GTEST_SKIP() << "no level files";
  std::cout << "[ session  ] window manager: " << (WindowManagerRunning() ? "yes" : "none") << std::endl;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenProject());

  Step("first build");
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(folder_ + "out.phd"));
  ASSERT_TRUE(Awaited("the status window", QStringLiteral("exposed=fstatus"), mark));
  AwaitDone(mark);
  const QRect first = StatusFrame("the first build");
  Shot("build-1.png");

  for (int build = 2; build <= 5; ++build) {
    const std::string step = "build " + std::to_string(build);
    Step(step.c_str());
    // The status window closed by its OK after builds 1 to 3; after build 4
    // it is left open, and F10 comes right after it.
    if (build <= 4) {
      mark = session_.Mark();
      ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("fstatus/Button1")));
      ASSERT_TRUE(Awaited("the status window closed", QStringLiteral("hidden=fstatus"), mark));
    }
    mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(BuildByF10());
    AwaitDone(mark);
    EXPECT_EQ(StatusFrame(step.c_str()), first) << step << ": the status window moved";
    Shot(("build-" + std::to_string(build) + ".png").c_str());
  }
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromFile((folder_ + "out.phd").toStdString()), kLevelReadOk);
}

TEST_F(StatusWindowOnX, AMissingFailingOrKilledRepackerIsToldInTheLog)
{
  if (!MakeProject()) GTEST_SKIP() << "no level files";
  ASSERT_NO_FATAL_FAILURE(OptimizeWithTheRealRepackerAway());
  const QString out = folder_ + "out.phd";
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenProject());

  struct TCase {
    const char* name;
    const char* script;  // the repacker; none: missing
    const char* line;    // the start of the log line before DONE
  };
  const TCase cases[] = {
      {"missing", nullptr, "not repacked: Texgrind tool is not found at Gloamix folder!"},
      // The real repacker, told to write where no folder is: it fails with
      // its exit code and its reasons.
      {"failing",
       "#!/bin/sh\nunset DISPLAY WAYLAND_DISPLAY\nexec \"$(dirname \"$0\")/texgrind-real\" \"$1\" "
       "/no/such/folder/out.phd\n",
       "not repacked: the repacker failed (exit 5): There is a error trying to save this file"},
      {"killed", "#!/bin/sh\necho 'killed by the test' >&2\nkill -KILL $$\n",
       "not repacked: the repacker was ended by signal 9 (SIGKILL): killed by the test"},
  };
  bool first = true;
  for (const TCase& c : cases) {
    Step(c.name);
    QFile::remove(folder_ + "texgrind");
    if (c.script != nullptr) {
      QFile script(folder_ + "texgrind");
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write(c.script);
      script.close();
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QFile::remove(out);
    const int mark = session_.Mark();
    if (first) {
      ASSERT_NO_FATAL_FAILURE(Build(out));
    } else {
      ASSERT_NO_FATAL_FAILURE(BuildByF10());
    }
    first = false;
    if (c.script == nullptr) {
      ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("Texgrind tool is not found at Gloamix folder!")));
    }
    ASSERT_TRUE(Awaited("the reason in the log", QStringLiteral("log=") + QString::fromUtf8(c.line), mark, kWaitMs, true));
    const int reason = Found();
    const int done = AwaitDone(mark);
    EXPECT_LT(reason, done);
    // The reason is the last log line before DONE.
    const QStringList lines = session_.Read();
    for (int i = reason + 1; i < done; ++i)
      EXPECT_FALSE(lines[i].startsWith(QStringLiteral("log="))) << lines[i].toStdString();
    Shot((std::string("repacker-") + c.name + ".png").c_str());
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(out.toStdString()), kLevelReadOk) << c.name;
  }
}

// Ends the process whose id a file holds, when the test ends whichever way.
class TLeftProcess {
 public:
  explicit TLeftProcess(QString pidFile) : pidFile_(std::move(pidFile)) {}
  ~TLeftProcess() { End(); }
  TLeftProcess(const TLeftProcess&) = delete;
  TLeftProcess& operator=(const TLeftProcess&) = delete;
  // The process's id; 0 when the file names none.
  pid_t Pid() const
  {
    QFile file(pidFile_);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return static_cast<pid_t>(file.readAll().trimmed().toLong());
  }
  void End()
  {
    if (const pid_t pid = Pid(); pid > 0) ::kill(pid, SIGKILL);
    QFile::remove(pidFile_);
  }

 private:
  QString pidFile_;
};

// A repacker that starts a process in the background, which keeps its
// standard error, and then repacks: the build ends when the repacker ends,
// the log ends with DONE and no reason, the level is repacked and reads
// whole. The test ends the process left behind.
TEST_F(StatusWindowOnX, ARepackerThatLeavesAProcessBehindDoesNotKeepTheBuild)
{
  if (!MakeProject()) GTEST_SKIP() << "no level files";
  ASSERT_NO_FATAL_FAILURE(OptimizeWithTheRealRepackerAway());
  const QString pidFile = folder_ + "left.pid";
  TLeftProcess left(pidFile);
  {
    QFile script(folder_ + "texgrind");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nsleep 100000 >/dev/null &\necho $! > '" + pidFile.toStdString() +
                  "'\nunset DISPLAY WAYLAND_DISPLAY\nexec \"$(dirname \"$0\")/texgrind-real\" \"$1\"\n")
                     .c_str());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QString out = folder_ + "out.phd";
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenProject());
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(out));
  const int done = AwaitDone(mark);
  Shot("repacker-left-a-process.png");
  ASSERT_FALSE(HasFailure()) << "the build did not end";
  const pid_t pid = left.Pid();
  ASSERT_GT(pid, 0) << "the repacker left no process";
  EXPECT_EQ(::kill(pid, 0), 0) << "the process left behind ended before the build";
  left.End();
  // DONE is the last line, with no reason before it: the level is repacked.
  const QStringList lines = session_.Read();
  int optimizing = -1;
  for (int i = mark; i < lines.size(); ++i) {
    if (lines[i] == QStringLiteral("log=Optimizing Textures via Optimizer tool...")) optimizing = i;
    EXPECT_FALSE(lines[i].startsWith(QStringLiteral("log=not repacked"))) << lines[i].toStdString();
    EXPECT_FALSE(i > done && lines[i].startsWith(QStringLiteral("log="))) << lines[i].toStdString();
  }
  EXPECT_GT(optimizing, mark) << "the repacker was not started";
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromFile(out.toStdString()), kLevelReadOk);
}

}  // namespace
