// Unsaved work on File > Exit, through the real program under X driven by
// xdotool and its session file: a room made after a save, then Exit asks
// "Save changes to the project?"; Cancel keeps the program running, No ends
// it with the file as it was, Yes writes the room, which reads back; a
// project only opened ends without a question.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "program_fixture.h"
#include "scene/project.h"
#include "scene/project_file.h"

namespace {

using session_test::TProgramSession;

class UnsavedWorkOnX : public TProgramSession {
 protected:
  void SetUp() override
  {
    TProgramSession::SetUp();
    project_ = folder_ + "w.glx";
  }

  // File > Exit, the question answered by the button of that name.
  void ExitAnswering(const char* button)
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu("e"));
    ASSERT_NO_FATAL_FAILURE(
        AnswerMessage(mark, QStringLiteral("Save changes to the project?"), QString::fromLatin1(button)));
  }

  // File > Open Project with the test's project, read whole.
  void OpenProject()
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, project_));
    ASSERT_TRUE(Awaited("the project read", QStringLiteral("hidden=fstatus"), mark));
    EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark)) << "a question before the project was opened";
  }

  void ExpectEndedWell()
  {
    ASSERT_TRUE(program_.waitForFinished(kWaitMs)) << "the program did not end";
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
  }

  QByteArray Saved() const
  {
    QFile f(project_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QString project_;
};

TEST_F(UnsavedWorkOnX, ExitAsksAndCancelNoAndYesDoWhatTheySay)
{
  // A room made after Save As: Exit asks; Cancel keeps the program running.
  Step("save as, a room, Exit, Cancel");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(SaveAs(project_));
  const QByteArray empty = Saved();
  ASSERT_FALSE(empty.isEmpty());
  ASSERT_NO_FATAL_FAILURE(NewRoom(3, 3, QStringLiteral("Hall")));
  ASSERT_NO_FATAL_FAILURE(ExitAnswering("Button2"));
  // The program still takes input: Cancel ended nothing.
  ASSERT_NO_FATAL_FAILURE(Sync());
  EXPECT_EQ(program_.state(), QProcess::Running) << "Cancel ended the program";
  // No: the program ends and the file is as it was.
  Step("Exit, No");
  ASSERT_NO_FATAL_FAILURE(ExitAnswering("Button4"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell());
  EXPECT_EQ(Saved(), empty);

  // Opened again, with no question first; a room made; Yes writes it.
  Step("open, a room, Exit, Yes");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenProject());
  ASSERT_NO_FATAL_FAILURE(NewRoom(3, 3, QStringLiteral("Hall")));
  ASSERT_NO_FATAL_FAILURE(ExitAnswering("Button3"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell());
  tcuarto_list read;
  ASSERT_EQ(LoadProject(read, project_.toStdString()), 0);
  EXPECT_EQ(read.RoomCount, 1) << "Yes did not save the room";
  const QByteArray written = Saved();

  // Opened and left alone: Exit asks nothing.
  Step("open, Exit");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenProject());
  const int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("e"));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell());
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));
  EXPECT_EQ(Saved(), written);
}

}  // namespace
