// Unsaved work on File > Exit, through the real program under X driven by
// xdotool and its session file: a room made after a save, then Exit asks
// "Save changes to the project?"; Cancel keeps the program running, No ends
// it with the file as it was, Yes writes the room, which reads back; a
// project only opened ends without a question.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "editor/x_available.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "editor/session/program_session.h"

namespace {

using session_test::ClickAt;
using session_test::FocusWindow;
using session_test::TSessionLines;
using session_test::Xdo;

class UnsavedWorkOnX : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (const std::string why = editor_test::XUnavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path() + '/';
    const QString program = QStringLiteral(GLOAMIX_PROGRAM);
    ASSERT_TRUE(QFile::copy(program, folder_ + "gloamix"));
    QFile(folder_ + "gloamix").setPermissions(QFile::permissions(program));
    const QDir resources(QStringLiteral(GLOAMIX_SOURCE_DIR "/resources"));
    for (const QString& f : resources.entryList(QDir::Files)) QFile::copy(resources.filePath(f), folder_ + f);
    project_ = folder_ + "w.glx";
  }

  void TearDown() override
  {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(10000);
    }
  }

  // Starts the program with a fresh session file.
  void Start()
  {
    const QString file = folder_ + QStringLiteral("session%1.txt").arg(++runs_);
    session_ = TSessionLines(file);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GLOAMIX_TEST_SESSION"), file);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(folder_);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(folder_ + "gloamix", {});
    ASSERT_TRUE(program_.waitForStarted(30000));
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=Main_Form"), 0, 120000), 0) << "the main window never showed";
  }

  void Click(const QString& control)
  {
    const QRect r = session_.ScreenRect(control);
    ASSERT_FALSE(r.isEmpty()) << "no rectangle for " << control.toStdString();
    ASSERT_TRUE(ClickAt(r.center())) << control.toStdString();
  }

  // A File menu entry by its accelerator.
  void FileMenu(const char* letter)
  {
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

  // The project's name typed into the file dialog the last command opened.
  void NameFile(int mark)
  {
    const int shown = session_.WaitFor(QStringLiteral("window=QFileDialog"), mark);
    ASSERT_GE(shown, 0) << "no file dialog";
    ASSERT_TRUE(FocusWindow(session_.WinId(QStringLiteral("QFileDialog"))));
    QThread::msleep(300);
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), project_}));
    for (int attempt = 0; attempt < 3; ++attempt) {
      ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("Return")}));
      if (session_.WaitFor(QStringLiteral("hidden=QFileDialog"), shown, 2000) >= 0) return;
    }
    FAIL() << "the file dialog did not take the name";
  }

  // Rooms "New" and its dialog's OK: one room of the dialog's size.
  void NewRoom()
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Main_Form/Button23")));
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=Fadd_rooms"), mark), 0) << "no room dialog";
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fadd_rooms/Button1")));
    ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=Fadd_rooms"), mark), 0) << "the room dialog stayed";
  }

  // File > Exit, the question answered by the button of that name.
  void ExitAnswering(const char* button)
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu("e"));
    ASSERT_GE(session_.WaitFor(QStringLiteral("message=Save changes to the project?"), mark), 0) << "no question";
    ASSERT_GE(session_.WaitFor(QStringLiteral("window=Fmessages"), mark), 0);
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fmessages/") + QString::fromLatin1(button)));
    ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=Fmessages"), mark), 0);
  }

  void ExpectEndedWell()
  {
    ASSERT_TRUE(program_.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
  }

  QByteArray Saved() const
  {
    QFile f(project_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_{QStringLiteral("/tmp/gx-XXXXXX")};
  QString folder_;
  QString project_;
  QProcess program_;
  TSessionLines session_{QString()};
  int runs_ = 0;
};

TEST_F(UnsavedWorkOnX, ExitAsksAndCancelNoAndYesDoWhatTheySay)
{
  // A room made after Save As: Exit asks; Cancel keeps the program running.
  ASSERT_NO_FATAL_FAILURE(Start());
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("a"));
  ASSERT_NO_FATAL_FAILURE(NameFile(mark));
  ASSERT_GE(session_.WaitFor(QStringLiteral("status1=Level Saved as w.glx"), mark), 0);
  const QByteArray empty = Saved();
  ASSERT_FALSE(empty.isEmpty());
  ASSERT_NO_FATAL_FAILURE(NewRoom());
  ASSERT_NO_FATAL_FAILURE(ExitAnswering("Button2"));
  EXPECT_FALSE(program_.waitForFinished(2000)) << "Cancel ended the program";
  // No: the program ends and the file is as it was.
  ASSERT_NO_FATAL_FAILURE(ExitAnswering("Button4"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell());
  EXPECT_EQ(Saved(), empty);

  // Opened again, with no question first; a room made; Yes writes it.
  ASSERT_NO_FATAL_FAILURE(Start());
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
  ASSERT_NO_FATAL_FAILURE(NameFile(mark));
  ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=fstatus"), mark), 0) << "the project was not read";
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));
  ASSERT_NO_FATAL_FAILURE(NewRoom());
  ASSERT_NO_FATAL_FAILURE(ExitAnswering("Button3"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell());
  tcuarto_list read;
  ASSERT_EQ(LoadProject(read, project_.toStdString()), 0);
  EXPECT_EQ(read.RoomCount, 1) << "Yes did not save the room";
  const QByteArray written = Saved();

  // Opened and left alone: Exit asks nothing.
  ASSERT_NO_FATAL_FAILURE(Start());
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
  ASSERT_NO_FATAL_FAILURE(NameFile(mark));
  ASSERT_GE(session_.WaitFor(QStringLiteral("hidden=fstatus"), mark), 0) << "the project was not read";
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("e"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell());
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));
  EXPECT_EQ(Saved(), written);
}

}  // namespace
