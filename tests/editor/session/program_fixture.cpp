#include "program_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <iostream>

#include "editor/x_available.h"
#include "scene/room_ops.h"

namespace session_test {

tcuarto MakeRoom(const std::string& name, int x, int z, int width, int depth)
{
  tcuarto room;
  room.Name.assign(name);
  room.Width = static_cast<uint16_t>(width);
  room.Depth = static_cast<uint16_t>(depth);
  room.Height = 3;
  room.X = x;
  room.Z = z;
  room.Y = 20;
  room.AmbientLevel = 31;
  room.AmbientColour = 0x00FFFFFF;
  room.LaraLight = -1;
  room.SpotLight = -1;
  room.EndMark = kEndMark;
  ResetRoom(room);
  return room;
}

namespace {

// The hints that the status bar shows with the pointer over the two buttons
// that Sync moves it between.
const char* const kHints[][2] = {
    {"Main_Form/SpeedButton45", "Center camere over current room (3d and 2d map)"},
    {"Main_Form/SpeedButton47", "Hide all neigbors rooms (3d map only)"},
};
// The pages of the main window in their tabs' order.
const QStringList& PageOrder()
{
  static const QStringList order{QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                                 QStringLiteral("TabSheet5"), QStringLiteral("TabSheet6"), QStringLiteral("TabSheet4"),
                                 QStringLiteral("TabSheet7")};
  return order;
}

QStringList At(const QPoint& p) { return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; }

}  // namespace



void TProgramSession::SetUp()
{
  if (const std::string why = editor_test::XUnavailable(); !why.empty()) GTEST_SKIP() << why;
  // Stored paths must stay under 100 bytes: a short folder.
  ASSERT_TRUE(dir_.isValid());
  folder_ = dir_.path() + '/';
  for (const char* program : {GLOAMIX_PROGRAM, TEXGRIND_PROGRAM}) {
    const QString from = QString::fromLatin1(program);
    const QString to = folder_ + QFileInfo(from).fileName();
    ASSERT_TRUE(QFile::copy(from, to)) << program;
    QFile(to).setPermissions(QFile::permissions(from));
  }
  const QDir resources(QStringLiteral(GLOAMIX_SOURCE_DIR "/resources"));
  for (const QString& f : resources.entryList(QDir::Files)) QFile::copy(resources.filePath(f), folder_ + f);
  // The screenshots are taken and read back in the run's own folder: a run
  // of the same build on another display at the same time writes its own.
  shots_ = folder_ + "shots/";
  ASSERT_TRUE(QDir().mkpath(shots_));
  session_ = TSessionLines(folder_ + "session.txt");
}

void TProgramSession::TearDown()
{
  if (folder_.isEmpty()) return;  // skipped
  // A failed run keeps the screen as the program left it.
  if (HasFailure()) Screenshot(shots_ + "failure.png");
  if (program_.state() != QProcess::NotRunning) {
    program_.kill();
    program_.waitForFinished(10000);
  }
  QFile::copy(folder_ + "session.txt", shots_ + "session.txt");
  KeepShots();
}

// The screenshots and the session file go to the build folder: a passed
// run's in place of the last run's of its level, a failed run's to a folder
// of their own, which later runs leave alone. A failure's report names the
// step and shows the session's last lines.

void TProgramSession::KeepShots()
{
  const QString level = RunName();
  const QString kept = QStringLiteral(GLOAMIX_SESSION_OUTPUT "/") +
                       (HasFailure() ? QStringLiteral("failed-%1-%2-%3")
                                           .arg(level,
                                                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")))
                                           .arg(QCoreApplication::applicationPid())
                                     : level) +
                       '/';
  QDir(kept).removeRecursively();
  QDir().mkpath(kept);
  for (const QString& f : QDir(shots_).entryList(QDir::Files)) QFile::copy(shots_ + f, kept + f);
  if (!HasFailure()) return;
  std::cout << "[ session  ] failed in the step: " << step_ << "\n[ session  ] its screenshots and session file: "
            << kept.toStdString() << "\n[ session  ] the last lines of the session file:\n"
            << session_.Tail(kTailLines).toStdString() << std::endl;
}

::testing::AssertionResult TProgramSession::Awaited(const char* what, const QString& line, int from, int ms,
                                                       bool prefix)
{
  found_ = session_.WaitFor(line, from, ms, prefix);
  if (found_ >= 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "step \"" << step_ << "\": the wait for " << what << " (a line \""
                                       << line.toStdString() << (prefix ? "...\"" : "\"") << " from line " << from
                                       << " on) ended after " << ms << " ms; the last lines of the session file:\n"
                                       << session_.Tail(kTailLines).toStdString();
}


void TProgramSession::Start()
{
  // A program started again writes a session file of its own; the one
  // before is kept with the screenshots.
  if (starts_ > 0) {
    QFile::copy(folder_ + "session.txt", shots_ + QStringLiteral("session-%1.txt").arg(starts_));
    QFile::remove(folder_ + "session.txt");
  }
  ++starts_;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GLOAMIX_TEST_SESSION"), folder_ + "session.txt");
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The X and OpenGL client libraries keep a few allocations to the end.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  program_.setProcessEnvironment(env);
  program_.setWorkingDirectory(folder_);
  program_.setProcessChannelMode(QProcess::ForwardedChannels);
  program_.start(folder_ + "gloamix", {});
  ASSERT_TRUE(program_.waitForStarted(kWaitMs)) << "the program did not start";
  ASSERT_TRUE(Awaited("the main window", QStringLiteral("window=Main_Form"), 0, 2 * kWaitMs));
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("Main_Form"), found_));
}

void TProgramSession::AwaitExposed(const QString& window, int from)
{
  ASSERT_TRUE(Awaited("the window on the screen", QStringLiteral("exposed=") + window, from));
}

void TProgramSession::Focus(const QString& window)
{
  const qulonglong id = session_.WinId(window);
  ASSERT_NE(id, 0u) << "step \"" << step_ << "\": no window id for " << window.toStdString();
  // Without a window manager the focus is given directly; X refuses it to a
  // window it does not show, so it is asked for until X reports it given.
  // Keys and shortcuts reach the window only once the program has taken it
  // as its active window. Should X keep the keyboard on the window while
  // the program does not follow (a change of focus while a dialog closes
  // can leave it with no active window), the keyboard goes to the root and
  // back, so that X tells the program again.
  QElapsedTimer clock;
  clock.start();
  QElapsedTimer given;
  bool held = false;
  const bool managed = WindowManagerRunning();
  while (clock.elapsed() < kWaitMs) {
    if (FocusedWindow() != id) {
      // A window manager is asked to activate the window (it raises it and
      // gives it the keyboard); without one X is told to give the keyboard.
      Xdo({managed ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"), QString::number(id)});
      held = false;
    } else if (session_.ActiveWindow() == window) {
      return;
    } else if (!held) {
      given.start();
      held = true;
    } else if (given.elapsed() > kActivationMs) {
      std::cout << "[ session  ] X gave the keyboard to " << window.toStdString()
                << " but the program has not taken it as its active window: the keyboard goes to the root and back"
                << std::endl;
      Xdo({QStringLiteral("windowfocus"), QString::number(RootWindow())});
      held = false;
    }
    QThread::msleep(50);
  }
  FAIL() << "step \"" << step_ << "\": " << window.toStdString() << " did not become the active window (X's focus "
         << FocusedWindow() << ", the window " << id << ", the program's active window \""
         << session_.ActiveWindow().toStdString() << "\")\n"
         << session_.Tail(kTailLines).toStdString();
}

void TProgramSession::Click(const QString& control, const QString& key)
{
  const QRect r = session_.ScreenRect(control, key);
  ASSERT_FALSE(r.isEmpty()) << "step \"" << step_ << "\": no place for " << control.toStdString();
  ASSERT_TRUE(ClickAt(r.center())) << control.toStdString();
}

void TProgramSession::Press(const QString& button)
{
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(button));
  ASSERT_TRUE(Awaited("the click handled", QStringLiteral("clicked=") + button, mark));
}

void TProgramSession::ClickForStatus(const QPoint& at, const QString& panel, QString& answer)
{
  const int tried = session_.Mark();
  ASSERT_TRUE(ClickAt(at));
  ASSERT_NO_FATAL_FAILURE(Sync());
  const QStringList answers = LinesOf(session_, panel, tried);
  answer = answers.isEmpty() ? QString() : answers.last();
}

void TProgramSession::Sync()
{
  // The pointer goes to whichever of the two buttons it is not over: the
  // status bar shows a hint when the pointer comes onto its control.
  QPoint pointer;
  ASSERT_TRUE(PointerPlace(pointer));
  for (const auto& [control, hint] : kHints) {
    const QRect r = session_.ScreenRect(QString::fromLatin1(control));
    ASSERT_FALSE(r.isEmpty()) << "step \"" << step_ << "\": no place for " << control;
    if (r.contains(pointer)) continue;
    const int mark = session_.Mark();
    ASSERT_TRUE(Xdo(At(r.center())));
    ASSERT_TRUE(Awaited("the program to handle every input sent before: the pointer's hint",
                        QStringLiteral("status0=") + QString::fromLatin1(hint), mark));
    return;
  }
}

void TProgramSession::FileMenu(const char* letter)
{
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
  const int mark = session_.Mark();
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("alt+f")}));
  // The letter goes to the menu once it is open.
  ASSERT_TRUE(Awaited("the File menu", QStringLiteral("window=QMenu"), mark));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QString::fromLatin1(letter)}));
}

void TProgramSession::AnswerFileDialog(int mark, const QString& file)
{
  ASSERT_TRUE(Awaited("the file dialog", QStringLiteral("window=QFileDialog"), mark));
  const int shown = found_;
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("QFileDialog"), shown));
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("QFileDialog")));
  ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), file}));
  // Return takes the name. The list of the name's completions comes up when
  // the dialog has read the folder, and while it is up, Return only closes
  // it: Return again while the dialog stays. A Return that comes after the
  // dialog has gone reaches the main window, where it does nothing.
  // Keys typed while a window manager moves the keyboard between windows
  // (the dialog shows "inactive=" and "active=" again) can be lost: the
  // name is typed again, over what the field holds, after every second
  // Return that left the dialog up.
  const QString hidden = QStringLiteral("hidden=QFileDialog");
  for (int attempt = 0; attempt < 6; ++attempt) {
    if (attempt > 0 && attempt % 2 == 0) {
      std::cout << "[ session  ] the file dialog stayed after Return: the name typed again" << std::endl;
      ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("QFileDialog")));
      ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
      ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), file}));
    } else if (attempt > 0) {
      std::cout << "[ session  ] the file dialog stayed after Return: Return again" << std::endl;
    }
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Return")}));
    if (session_.WaitFor(hidden, shown, 5000) >= 0) return;
  }
  ASSERT_TRUE(Awaited("the file dialog to take the name", hidden, shown));
}

void TProgramSession::AnswerMessage(int mark, const QString& text, const QString& button)
{
  ASSERT_TRUE(Awaited("the message", QStringLiteral("message=") + text, mark));
  ASSERT_TRUE(Awaited("the message window", QStringLiteral("window=Fmessages"), mark));
  const int shown = found_;
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("Fmessages"), shown));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fmessages/") + button));
  ASSERT_TRUE(Awaited("the message window closed", QStringLiteral("hidden=Fmessages"), shown));
}

void TProgramSession::SaveAs(const QString& file)
{
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("a"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, file));
  ASSERT_TRUE(Awaited("the save", QStringLiteral("status1=Level Saved as ") + QFileInfo(file).fileName(), mark));
}

void TProgramSession::Save(const QString& name)
{
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
  const int mark = session_.Mark();
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}));
  ASSERT_TRUE(Awaited("the save by Ctrl+S", QStringLiteral("status1=Level Saved as ") + name, mark));
}

void TProgramSession::Build(const QString& out)
{
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("l"));
  ASSERT_TRUE(Awaited("the build dialog", QStringLiteral("window=fbuild"), mark));
  const int shown = found_;
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("fbuild"), shown));
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("fbuild")));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fbuild/Edit4")));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
  ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), out}));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fbuild/Button3")));
  ASSERT_TRUE(Awaited("the build dialog closed", QStringLiteral("hidden=fbuild"), shown));
}

void TProgramSession::TypeInto(const QString& control, const QString& text)
{
  ASSERT_NO_FATAL_FAILURE(Click(control));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
  ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text}));
}

void TProgramSession::TypeNeighbour(int room)
{
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
  ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Main_Form/SpinEdit11"), QString::number(room)));
  ASSERT_NO_FATAL_FAILURE(Sync());
}

void TProgramSession::NewRoom(int depth, int width, const QString& name)
{
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button23")));
  ASSERT_TRUE(Awaited("the room dialog", QStringLiteral("window=Fadd_rooms"), mark));
  const int shown = found_;
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("Fadd_rooms"), shown));
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Fadd_rooms")));
  ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Fadd_rooms/SpinEdit1"), QString::number(depth)));
  ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Fadd_rooms/SpinEdit2"), QString::number(width)));
  ASSERT_NO_FATAL_FAILURE(TypeInto(QStringLiteral("Fadd_rooms/Edit1"), name));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fadd_rooms/Button1")));
  ASSERT_TRUE(Awaited("the room dialog closed", QStringLiteral("hidden=Fadd_rooms"), shown));
  ASSERT_TRUE(Awaited("the room made", QStringLiteral("clicked=Main_Form/Button23"), mark));
}

void TProgramSession::RightDrag(const QPoint& a, const QPoint& b)
{
  // The program takes the events in the order sent: no pause is needed
  // between them.
  QStringList args = At(a);
  args << QStringLiteral("mousedown") << QStringLiteral("3");
  for (int step = 1; step <= 4; ++step) args << At(a + (b - a) * step / 4);
  args << QStringLiteral("mouseup") << QStringLiteral("3");
  ASSERT_TRUE(Xdo(args));
}


void TProgramSession::ShowPage(const QString& sheet)
{
  const QString window = QStringLiteral("Main_Form/");
  const QStringList& order = PageOrder();
  const int target = static_cast<int>(order.indexOf(sheet));
  ASSERT_GE(target, 0) << sheet.toStdString();
  const QRect view = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
  ASSERT_FALSE(view.isEmpty());
  for (int step = 0; step < 2 * order.size(); ++step) {
    const int front = static_cast<int>(order.indexOf(session_.Last(QStringLiteral("page")).mid(window.size())));
    ASSERT_GE(front, 0) << "step \"" << step_ << "\": no page in front";
    if (front == target) return;
    const int mark = session_.Mark();
    const QRect header = session_.ScreenRect(window + sheet, QStringLiteral("tab"));
    if (!header.isEmpty()) {
      // The page's tab in sight: a click on it.
      ASSERT_TRUE(ClickAt(header.center()));
    } else {
      // Its tab behind the tab bar's scroll arrows (no registered
      // controls): the wheel over the tab in front turns the pages one at a
      // time, button 5 (the wheel turned down) to the next page, 4 to the
      // one before. The window zooms the 3D view with every turn of the
      // wheel: a turn the other way over the 3D view keeps its zoom.
      const QRect tab = session_.ScreenRect(window + order[front], QStringLiteral("tab"));
      ASSERT_FALSE(tab.isEmpty()) << "step \"" << step_ << "\": the tab of the page in front is out of sight";
      const bool next = target > front;
      ASSERT_TRUE(ClickAt(tab.center(), next ? 5 : 4));
      ASSERT_TRUE(ClickAt(view.center(), next ? 4 : 5));
    }
    ASSERT_TRUE(Awaited("a page brought to the front", QStringLiteral("page="), mark, kWaitMs, true));
  }
  FAIL() << "step \"" << step_ << "\": the page " << sheet.toStdString() << " never came to the front";
}


QString TProgramSession::RunName() const
{
  return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

QString TProgramSession::Shot(const char* name)
{
  const QString file = shots_ + QString::fromLatin1(name);
  EXPECT_TRUE(Screenshot(file)) << name;
  return file;
}

QImage TProgramSession::ShotUntil(const char* name, const char* what,
                                     const std::function<bool(const QImage&)>& shows)
{
  QElapsedTimer clock;
  clock.start();
  QImage screen;
  do {
    screen = QImage(Shot(name));
    if (!screen.isNull() && shows(screen)) return screen;
  } while (clock.elapsed() < kWaitMs);
  ADD_FAILURE() << "step \"" << step_ << "\": the screen did not show " << what << " within " << kWaitMs
                << " ms (" << name << ")";
  return screen;
}

}  // namespace session_test
