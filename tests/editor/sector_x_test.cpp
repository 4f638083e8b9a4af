// Sector editing in a real window under X, driven by xdotool: a floor
// shaped by a click on the 3D panel and the Up key, a face textured in
// Texturing mode. (The panel is the plain one: its picks are injected.)
#include <QAbstractButton>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "editor/editor_fixture.h"
#include "editor/x_fixture.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/sector/sector_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/colors.h"
#include "editor/views2d/views2d_support.h"
#include "graphics/qt/dib_host.h"
#include "platform/picture/picture.h"
#include "scene/project_payload.h"
#include "scene/session.h"

namespace {

using editor_test::EditorFixture;
using namespace views2d;
using views2d_test::AddRoom;
using views2d_test::Shown;

class SectorOnX : public editor_test::XFixture {
 protected:
  using XFixture::At;
  static void Click(QWidget* w, const QPoint& local)
  {
    Xdo(At(w->mapToGlobal(local)) << QStringLiteral("click") << QStringLiteral("1"));
  }
  static void ClickButton(TMain_Form& form, const char* name)
  {
    auto* b = form.Registered().Get<QAbstractButton>(name);
    ASSERT_NE(b, nullptr) << name;
    Click(b, b->rect().center());
  }
  static bool Settle(const std::function<bool()>& done)
  {
    for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(50);
    return done();
  }
  TBitmap Screenshot(const char* name)
  {
    QTest::qWait(200);
    const QString file = programFolder + QString::fromLatin1(name);
    EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    const QString keep = qEnvironmentVariable("GLOAMIX_SECTOR_SNAPSHOTS");
    if (!keep.isEmpty()) QFile::copy(file, keep + '/' + QString::fromLatin1(name));
    return LoadPicture(file.toStdString());
  }
  tcuarto_sector& At(int column, int row)
  {
    return Project.Rooms[1].Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }
};

TEST_F(SectorOnX, ShapeByClickAndKeysThenTextureAFace)
{
  TMain_Form& form = Start();
  AddRoom(Project, 5, 5, 10, 10);
  Project.CurrentRoom = 1;
  form.Session().MainScene.CurrentRoom = 1;
  form.Views2D->Redraw2DViews();
  auto* view = dynamic_cast<TPlainMainView*>(form.MainView());
  ASSERT_NE(view, nullptr);
  // A press at (x, y) of the panel hits the floor of sector (x / 50, y / 50).
  view->PickHook = [](int x, int y, TPickTag& tag, int) {
    tag.Kind = 1;
    tag.Room = 1;
    tag.Column = static_cast<uint8_t>(x / 50);
    tag.Row = static_cast<uint8_t>(y / 50);
    tag.FaceKind = 4;
    return true;
  };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // Shape 6, then a click on sector (3, 3) and Up twice.
  ClickButton(form, "SpeedButton13");
  ASSERT_TRUE(Settle([&] { return form.Sector().CurrentShape == 6; }));
  Click(form.Panel1(), QPoint(175, 175));
  ASSERT_TRUE(Settle([&] { return At(3, 3).FloorShape[1] == 4; }));
  EXPECT_EQ(At(3, 3).FloorShape[0], 2);
  Xdo({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up")});
  ASSERT_TRUE(Settle([&] { return At(3, 3).Floor == 2; }));
  EXPECT_EQ(form.StatusText(2), "Room:1 Column:3 Row:3");

  // Texturing mode: a click textures the floor of sector (2, 3).
  form.Views2D->Panel.CurrentTexturePage = 1;
  form.Views2D->Panel.CurrentTextureRect = TRect{0, 0, 64, 64};
  ClickButton(form, "SpeedButton63");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Texturing; }));
  Click(form.Panel1(), QPoint(125, 175));
  ASSERT_TRUE(Settle([&] { return At(2, 3).FloorFace.Texture == 2; }));
  EXPECT_EQ(At(2, 3).FloorFace.UV[1].u, 0.25f);
  ClickButton(form, "SpeedButton63");
  ASSERT_TRUE(Settle([&] { return form.Session().MainScene.Mode == EditorMode::Geometry; }));

  Close();
}

}  // namespace
