// The real program under X: its window, its settings file, and what it says
// when there is no OpenGL. Each run gets a program folder of its own with a
// copy of the program and its side files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "editor/ini.h"

namespace {

// Whether a window manager runs on the display (it says so on the root
// window): it then puts a frame of its own around the program's window.
bool WindowManagerRunning()
{
  QProcess prop;
  prop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  if (!prop.waitForFinished(15000) || prop.exitCode() != 0) return false;
  return QString::fromLatin1(prop.readAllStandardOutput()).contains(QStringLiteral("window id"));
}

// The build puts the repacker and the side files in the editor's own folder,
// where a build started from the editor looks for them.
TEST(ProgramFolder, HoldsTheRepackerAndTheSideFilesBesideTheEditor)
{
  const QFileInfo editor(QStringLiteral(GLOAMIX_PROGRAM));
  const QDir folder = editor.absoluteDir();
  const QFileInfo repacker(folder.filePath(QStringLiteral("texgrind")));
  EXPECT_TRUE(repacker.isFile());
  EXPECT_TRUE(repacker.isExecutable());
  for (const char* side : {"solid.bmp", "colored.bmp", "gridmap.bmp", "readme.txt", "Kguide.txt", "trcatalog.xml"})
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QString::fromLatin1(side)))) << side;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "no X display (CI runs the tests under xvfb-run)";
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path() + '/';
    const QString exe = QStringLiteral(GLOAMIX_PROGRAM);
    ASSERT_TRUE(QFile::copy(exe, folder_ + "gloamix"));
    QFile(folder_ + "gloamix").setPermissions(QFile::permissions(exe));
    const QDir resources(QStringLiteral(GLOAMIX_SOURCE_DIR "/resources"));
    for (const QString& f : resources.entryList(QDir::Files)) QFile::copy(resources.filePath(f), folder_ + f);
  }

  // Runs the program until it closes itself; returns its report lines.
  QStringList Run(const QStringList& extraEnv = {})
  {
    QFile::remove(folder_ + "report.txt");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GLOAMIX_TEST_REPORT"), folder_ + "report.txt");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X and OpenGL client libraries keep a few allocations to the end.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    for (const QString& e : extraEnv) env.insert(e.section('=', 0, 0), e.section('=', 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QDir::tempPath());
    p.start(folder_ + "gloamix", {});
    EXPECT_TRUE(p.waitForFinished(120000)) << "the program did not end";
    exitCode_ = p.exitCode();
    QFile report(folder_ + "report.txt");
    if (!report.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(report.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  TIniFile Ini() const { return TIniFile((folder_ + "Gloamix.ini").toStdString()); }

  QTemporaryDir dir_;
  QString folder_;
  int exitCode_ = -1;
};

TEST_F(ProgramTest, TheWindowComesUpAndClosingWritesTheSettingsWhichTheNextStartReads)
{
  const QStringList report = Run();
  EXPECT_EQ(exitCode_, 0);
  EXPECT_TRUE(report.contains(QStringLiteral("title=Gloamix"))) << report.join('\n').toStdString();
  // At the screen's top left, 1031 x 769 with its frame; a window manager
  // draws a frame of its own around it.
  const auto frame = std::find_if(report.begin(), report.end(),
                                  [](const QString& line) { return line.startsWith(QStringLiteral("frame=")); });
  ASSERT_NE(frame, report.end()) << report.join('\n').toStdString();
  if (WindowManagerRunning()) {
    const QStringList n = frame->mid(6).split(',');
    ASSERT_EQ(n.size(), 4);
    EXPECT_EQ(n[0] + ',' + n[1], QStringLiteral("0,0")) << frame->toStdString();
    EXPECT_GE(n[2].toInt(), 1031) << frame->toStdString();
    EXPECT_GE(n[3].toInt(), 769) << frame->toStdString();
  } else {
    EXPECT_EQ(*frame, QStringLiteral("frame=0,0,1031,769"));
  }
  EXPECT_TRUE(report.contains(QStringLiteral("menus=&File,&View,&Edit,&Rooms,&Help")));
  EXPECT_TRUE(report.contains(QStringLiteral("statusbar=1")));
  for (const QString& line : report) EXPECT_FALSE(line.startsWith(QStringLiteral("message="))) << line.toStdString();
  ASSERT_TRUE(QFile::exists(folder_ + "Gloamix.ini"));
  EXPECT_EQ(Ini().ReadString("Version", "Version", ""), "Gloamix 2.0");
  EXPECT_EQ(Ini().ReadString("factors", "rotation", ""), "50");

  {
    TIniFile ini = Ini();
    ini.WriteFloat("factors", "rotation", 33.5);
    ini.WriteInteger("miscelaneos", "depth", 12);
    ini.WriteInteger("Recent Files", "count", 1);
    ini.WriteString("Recent files", "File name0", "/p/level.glx");
    ASSERT_TRUE(ini.UpdateFile());
  }
  Run();
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(Ini().ReadString("factors", "rotation", ""), "33.5");
  EXPECT_EQ(Ini().ReadInteger("miscelaneos", "depth", 0), 12);
  EXPECT_EQ(Ini().ReadString("Recent files", "File name0", ""), "/p/level.glx");
}

TEST_F(ProgramTest, WithoutOpenGLTheProgramSaysSoAndEnds)
{
  const QStringList report = Run({QStringLiteral("QT_XCB_GL_INTEGRATION=none")});
  EXPECT_EQ(report, QStringList{QStringLiteral("message=Initializing DirectX 8.1 Fail!!")});
  EXPECT_NE(exitCode_, 0);
  EXPECT_FALSE(QFile::exists(folder_ + "Gloamix.ini"));
}

}  // namespace
