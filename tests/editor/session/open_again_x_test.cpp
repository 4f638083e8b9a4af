// A textured TR4 project with items, through the real program under X (the
// test scripts run it under a window manager): a build, File > Open
// Textures of the same picture and a build by F10 pressed in the status
// window's log, File > Open Base level of the same base and a build again
// each write the bytes glxbuild writes from the saved project; with the
// keyboard in the status window's log (a click into it), Ctrl+O, F10 and
// Ctrl+S run their commands; after File > Open Textures of another picture
// the 3D view shows the faces in it at once, with the camera where it was.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include "level/level.h"
#include "program_fixture.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"
#include "support/levels_dir.h"

namespace {

using session_test::Xdo;

// An upright rectangle on page `texture` with the corner pixels x0..x1, y0..y1.
void SetRect(tface_texture& face, uint16_t texture, int x0, int y0, int x1, int y1)
{
  face.Texture = texture;
  auto c = [](int pixel) { return static_cast<float>(pixel + 1) / 256.0f; };
  face.UV = {tuv{c(x0), c(y0)}, tuv{c(x1), c(y0)}, tuv{c(x1), c(y1)}, tuv{c(x0), c(y1)}};
}

QByteArray Bytes(const QString& file)
{
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OpenAgainOnX : public session_test::TProgramSession {
 protected:
  // One room of 5 x 5 sectors, every face textured from page 1, two of the
  // level's moveables as items, the TR4 test level as the base level and a
  // blue picture: the project saved beside the program. False without level
  // files.
  bool MakeProject()
  {
    base_ = QString::fromStdString(RealLevelPath("tr4-test.tr4"));
    Ttrlevel level;
    if (level.LoadFromFile(base_.toStdString()) != kLevelReadOk || level.NumMoveables < 3) return false;
    for (const auto& [name, colour] : {std::pair{"blue.bmp", QColor(40, 80, 230)}, std::pair{"red.bmp", QColor(230, 40, 40)}}) {
      QImage picture(256, 256, QImage::Format_RGB888);
      picture.fill(colour);
      EXPECT_TRUE(picture.save(folder_ + name));
    }
    tcuarto_list project;
    project.RoomCount = 1;
    project.CurrentRoom = 1;
    project.Rooms.resize(12);
    tcuarto& room = project.Rooms[1];
    room.Width = 5;
    room.Depth = 5;
    room.Height = 3;
    room.Y = 20;
    room.AmbientLevel = 31;
    room.AmbientColour = 0x00FFFFFF;
    room.LaraLight = -1;
    room.SpotLight = -1;
    ResetRoom(room);
    for (auto& column : room.Sectors) {
      for (tcuarto_sector& s : column) {
        SetRect(s.FloorFace, 1, 0, 0, 63, 63);
        SetRect(s.CeilingFace, 1, 64, 0, 127, 63);
        for (tface_texture& wall : s.WallFaces) SetRect(wall, 1, 128, 64, 191, 127);
      }
    }
    project.ItemCount = 2;
    for (int i = 1; i <= 2; ++i) {
      tproject_item& item = project.Items[static_cast<std::size_t>(i)];
      item.Id = static_cast<uint32_t>(i);
      item.Room = 1;
      item.Column = static_cast<int16_t>(2 + i);
      item.Row = 3;
      item.Moveable = static_cast<int16_t>(level.Moveables[static_cast<std::size_t>(i)].ObjectId);
      item.Amount = 1;
    }
    project.NextItemId = 3;
    project.StartSector = {1, 2, 2};
    project.BaseLevelFile.assign(base_.toStdString());
    project.TextureFile.assign((folder_ + "blue.bmp").toStdString());
    int counter = 1;
    EXPECT_TRUE(SaveProject(project, (folder_ + "m.glx").toStdString(), 0, 1, counter));
    // glxbuild beside the program, with the same side files.
    const QString glxbuild = QStringLiteral(GLXBUILD_PROGRAM);
    EXPECT_TRUE(QFile::copy(glxbuild, folder_ + "glxbuild"));
    QFile(folder_ + "glxbuild").setPermissions(QFile::permissions(glxbuild));
    return true;
  }

  void OpenFile(const char* letter, const QString& file, const char* what)
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu(letter));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, file));
    if (std::string(letter) != "t") {
      ASSERT_TRUE(Awaited(what, QStringLiteral("hidden=fstatus"), mark));
    }
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // Waits for the build started after `mark` to end.
  void AwaitDone(int mark)
  {
    ASSERT_TRUE(Awaited("the build done", QStringLiteral("log=***** DONE *****"), mark));
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // The status window, open after a build, moved to the right of the 3D
  // view, where it covers neither the view nor the buttons Sync points at;
  // it stays there for the next builds.
  void MoveStatusAside()
  {
    const qulonglong id = session_.WinId(QStringLiteral("fstatus"));
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(Xdo({QStringLiteral("windowmove"), QString::number(id), QStringLiteral("745"), QStringLiteral("20")}));
    QElapsedTimer clock;
    clock.start();
    QPoint place;
    while (!(session_test::WindowPlace(id, place) && place.x() >= 745) && clock.elapsed() < kWaitMs) QThread::msleep(50);
    ASSERT_GE(place.x(), 745) << "the status window was not moved";
  }

  // The keyboard in the status window's log: a click into it, as a user
  // clicks to scroll it.
  void ClickIntoTheLog()
  {
    ASSERT_NE(session_.Last(QStringLiteral("hidden")), QStringLiteral("fstatus")) << "the status window is closed";
    ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("fstatus")));
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fstatus/Memo1")));
    ASSERT_NO_FATAL_FAILURE(Sync());
    ASSERT_EQ(session_.ActiveWindow(), QStringLiteral("fstatus"));
  }

  // How much of the 3D view shows a colour near the picture's (the
  // channel `strong` well above the other two).
  double ShareOf(const QImage& screen, int strong) const
  {
    const QRect view = session_.ScreenRect(QStringLiteral("Main_Form/Panel1")) & screen.rect();
    if (view.isEmpty()) return 0;
    int hits = 0;
    for (int y = view.top(); y <= view.bottom(); y += 2) {
      for (int x = view.left(); x <= view.right(); x += 2) {
        const QColor c = screen.pixelColor(x, y);
        const int channels[3] = {c.red(), c.green(), c.blue()};
        const int s = channels[strong];
        if (s > 100 && s > channels[(strong + 1) % 3] + 60 && s > channels[(strong + 2) % 3] + 60) ++hits;
      }
    }
    return static_cast<double>(hits) / ((view.width() / 2 + 1) * (view.height() / 2 + 1));
  }

  QString base_;
};

TEST_F(OpenAgainOnX, BuildsAfterOpeningAgainKeysBesideTheStatusLogAndTheViewAfterOpenTextures)
{
  if (!MakeProject()) GTEST_SKIP() << "no level files";
  constexpr int kRed = 0, kBlue = 2;
  constexpr double kShown = 0.05;  // of the 3D view
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open the project");
  ASSERT_NO_FATAL_FAILURE(OpenFile("o", folder_ + "m.glx", "the project read"));
  Step("render textured");
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton44")));
  ShotUntil("blue.png", "the faces in the blue picture", [&](const QImage& s) { return ShareOf(s, kBlue) > kShown; });

  Step("build A");
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(folder_ + "a.tr4"));
  ASSERT_TRUE(Awaited("the build done", QStringLiteral("log=***** DONE *****"), mark));
  ASSERT_NO_FATAL_FAILURE(MoveStatusAside());
  ASSERT_NO_FATAL_FAILURE(Sync());

  Step("Open Textures of the same picture");
  ASSERT_NO_FATAL_FAILURE(OpenFile("t", folder_ + "blue.bmp", "the picture read"));

  // The build wrote its numbers into the project: Ctrl+O asks first, and
  // the question is cancelled.
  Step("Ctrl+O in the status log");
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheLog());
  mark = session_.Mark();
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+o")}));
  ASSERT_NO_FATAL_FAILURE(AnswerMessage(mark, QStringLiteral("Save changes to the project?"), QStringLiteral("Button2")));

  // F10 opens the build dialog, whose build is build B.
  Step("F10 in the status log: build B");
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheLog());
  mark = session_.Mark();
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("F10")}));
  ASSERT_TRUE(Awaited("the build dialog by F10 in the status log", QStringLiteral("window=fbuild"), mark));
  const int shown = Found();
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("fbuild"), shown));
  ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("fbuild")));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fbuild/Edit4")));
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
  ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), folder_ + "b.tr4"}));
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("fbuild/Button3")));
  ASSERT_TRUE(Awaited("the build dialog closed", QStringLiteral("hidden=fbuild"), shown));
  ASSERT_NO_FATAL_FAILURE(AwaitDone(mark));
  // The step was done again, and said so.
  EXPECT_GE(session_.WaitFor(QStringLiteral("log=Adding Textures from movables,ornaments and sprites..."), mark, 0), 0);

  Step("Ctrl+S in the status log");
  ASSERT_NO_FATAL_FAILURE(ClickIntoTheLog());
  mark = session_.Mark();
  ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}));
  ASSERT_TRUE(Awaited("the save by Ctrl+S in the status log", QStringLiteral("status1=Level Saved as m.glx"), mark));

  Step("Open Base level of the same base, build C");
  ASSERT_NO_FATAL_FAILURE(OpenFile("b", base_, "the base level read"));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(folder_ + "c.tr4"));
  ASSERT_NO_FATAL_FAILURE(AwaitDone(mark));

  Step("glxbuild of the saved project");
  QProcess glxbuild;
  glxbuild.setWorkingDirectory(folder_);
  glxbuild.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  glxbuild.start(folder_ + "glxbuild", {folder_ + "m.glx", folder_ + "g.tr4"});
  ASSERT_TRUE(glxbuild.waitForFinished(kWaitMs));
  ASSERT_EQ(glxbuild.exitCode(), 0);
  const QByteArray want = Bytes(folder_ + "g.tr4");
  ASSERT_FALSE(want.isEmpty());
  for (const char* built : {"a.tr4", "b.tr4", "c.tr4"}) {
    const QByteArray got = Bytes(folder_ + built);
    EXPECT_TRUE(got == want) << built << ": " << got.size() << " bytes, glxbuild's " << want.size();
  }

  // The view is drawn again with the new picture, the camera unmoved.
  Step("Open Textures of another picture");
  ASSERT_NO_FATAL_FAILURE(OpenFile("t", folder_ + "red.bmp", "the picture read"));
  ShotUntil("red.png", "the faces in the red picture", [&](const QImage& s) { return ShareOf(s, kRed) > kShown; });
}

}  // namespace
