// A message raised while a build runs comes above the status window, which
// stays on top of the program's windows: through the real program under X,
// a build whose mesh file cannot be read shows "Error en MSH file!" in the
// message window; X stacks it above the status window, it asks a window
// manager to keep it above as the status window does, it takes the
// keyboard, and a click on its OK button answers it; the build then ends
// with "***** DONE *****".
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStringList>

#include "program_fixture.h"
#include "scene/project.h"
#include "scene/project_file.h"
#include "scene/room_ops.h"
#include "support/levels_dir.h"

namespace {

using session_test::TProgramSession;

using session_test::StackingOrder;
using session_test::WindowStates;

class BuildMessageOnX : public TProgramSession {};

TEST_F(BuildMessageOnX, AMessageDuringABuildIsAboveTheStatusWindowAndAnswered)
{
  const std::string base = RealLevelPath("tr1-test.phd");
  if (!QFile::exists(QString::fromStdString(base))) GTEST_SKIP() << "no level files";
  Step("project");
  // One room, a texture picture of one page, the TR1 test level as the
  // base level, and a mesh file that is no mesh file.
  QImage picture(256, 256, QImage::Format_RGB888);
  picture.fill(QColor(90, 140, 200));
  ASSERT_TRUE(picture.save(folder_ + "tex.bmp"));
  QFile mesh(folder_ + "rooms.msh");
  ASSERT_TRUE(mesh.open(QIODevice::WriteOnly));
  mesh.write("this is no mesh file\n");
  mesh.close();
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
  project.MeshesFile.assign((folder_ + "rooms.msh").toStdString());
  const QString glx = folder_ + "m.glx";
  int counter = 1;
  ASSERT_TRUE(SaveProject(project, glx.toStdString(), 0, 1, counter));

  ASSERT_NO_FATAL_FAILURE(Start());
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
  ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, glx));
  ASSERT_TRUE(Awaited("the project read", QStringLiteral("hidden=fstatus"), mark));

  Step("build");
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Build(folder_ + "out.phd"));
  ASSERT_TRUE(Awaited("the status window", QStringLiteral("exposed=fstatus"), mark));
  ASSERT_TRUE(Awaited("the message", QStringLiteral("message=Error en MSH file!"), mark));
  ASSERT_TRUE(Awaited("the message window", QStringLiteral("window=Fmessages"), mark));
  const int shown = Found();
  ASSERT_NO_FATAL_FAILURE(AwaitExposed(QStringLiteral("Fmessages"), shown));
  // The message has the keyboard: keys go to it, not to the status window.
  ASSERT_TRUE(Awaited("the message active", QStringLiteral("active=Fmessages"), shown));
  Shot("build-message.png");

  Step("stacking");
  const qulonglong message = session_.WinId(QStringLiteral("Fmessages"));
  const qulonglong status = session_.WinId(QStringLiteral("fstatus"));
  ASSERT_NE(message, 0u);
  ASSERT_NE(status, 0u);
  const QList<qulonglong> order = StackingOrder();
  ASSERT_TRUE(order.contains(message) && order.contains(status)) << "xwininfo did not list both windows";
  EXPECT_GT(order.indexOf(message), order.indexOf(status)) << "the message is below the status window";
  // A window manager keeps the status window in the layer of windows that
  // stay above the others: the message must be in that layer too, or it
  // opens behind the status window however X stacks it without one.
  EXPECT_TRUE(WindowStates(status).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
  EXPECT_TRUE(WindowStates(message).contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
      << "the message does not stay above: " << WindowStates(message).join(' ').toStdString();

  Step("answer");
  ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Fmessages/Button1")));
  ASSERT_TRUE(Awaited("the message window closed", QStringLiteral("hidden=Fmessages"), shown));
  ASSERT_TRUE(Awaited("the build done", QStringLiteral("log=***** DONE *****"), shown));
  EXPECT_TRUE(QFile::exists(folder_ + "out.phd"));
}

}  // namespace
