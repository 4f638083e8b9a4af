// The session file as a test driving the program reads it: the program
// appends an entry at a time, and the reader may come in the middle of one.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "program_session.h"

namespace session_test {
namespace {

class SessionLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Appends the bytes to the session file, as the program does.
  void Write(const QByteArray& bytes)
  {
    QFile out(file_);
    ASSERT_TRUE(out.open(QIODevice::Append));
    ASSERT_EQ(out.write(bytes), bytes.size());
  }
  QTemporaryDir dir_;
  QString file_ = dir_.path() + QStringLiteral("/session.txt");
  TSessionLines lines_{file_};
};

TEST_F(SessionLinesTest, ALineBeingWrittenCountsOnceItEnds)
{
  Write("window=QFileDialog\nwinid=QFileDialog/20");
  EXPECT_EQ(lines_.Read(), QStringList{QStringLiteral("window=QFileDialog")});
  EXPECT_EQ(lines_.WinId(QStringLiteral("QFileDialog")), 0u) << "a window id read before its end";
  EXPECT_EQ(lines_.WaitFor(QStringLiteral("winid=QFileDialog/20"), 0, 0), -1);
  EXPECT_EQ(lines_.WaitFor(QStringLiteral("winid=QFileDialog/"), 0, 0, true), -1);
  Write("97152\npage=Main_Form/TabShe");
  EXPECT_EQ(lines_.WinId(QStringLiteral("QFileDialog")), 2097152u);
  EXPECT_TRUE(lines_.Last(QStringLiteral("page")).isEmpty()) << "a page read before its end";
  Write("et3\n");
  EXPECT_EQ(lines_.Last(QStringLiteral("page")), QStringLiteral("Main_Form/TabSheet3"));
  EXPECT_EQ(lines_.Mark(), 3);
}

TEST_F(SessionLinesTest, TheTailLeavesOutControlPlaces)
{
  Write("window=Fmessages\ncontrol=Fmessages/Button1 1,2,3,4 shown\ntab=Main_Form/TabSheet1 8,262,79,25 shown\n"
        "message=Duplicated Item properties at sector\nstatus1=Num Items in Level:1\n");
  EXPECT_EQ(lines_.Tail(2),
            QStringLiteral("message=Duplicated Item properties at sector\nstatus1=Num Items in Level:1"));
  EXPECT_EQ(lines_.Tail(5), QStringLiteral("window=Fmessages\nmessage=Duplicated Item properties at sector\n"
                                           "status1=Num Items in Level:1"));
}

TEST_F(SessionLinesTest, TheActiveWindowIsTheLastNamedActiveAndNotSinceInactive)
{
  struct Case {
    const char* lines;
    const char* active;
  };
  // The program may name the window that becomes active before or after
  // the one that stops being so.
  for (const Case& c : {Case{"", ""}, Case{"active=Main_Form\n", "Main_Form"},
                        Case{"inactive=Main_Form\nactive=QFileDialog\n", "QFileDialog"},
                        Case{"active=QFileDialog\ninactive=Main_Form\n", "QFileDialog"},
                        Case{"inactive=QFileDialog\n", ""}, Case{"active=Main_Form\ninactive=QFileDialog\n", "Main_Form"},
                        Case{"active=Main_Form\ninactive=Main_Form\nexposed=Main_Form\n", ""}}) {
    QFile::remove(file_);
    Write("window=Main_Form\n");
    Write(c.lines);
    EXPECT_EQ(lines_.ActiveWindow(), QString::fromLatin1(c.active)) << c.lines;
  }
}

}  // namespace
}  // namespace session_test
