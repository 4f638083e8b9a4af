// The 2D views in the main window: the "2D MAP" switch, the grid's mouse on
// its host control and Open Textures through the file dialog hook.
#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "editor/editor_fixture.h"
#include "editor/fmessages.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "scene/session.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/views2d_support.h"
#include "graphics/qt/dib_host.h"

namespace {

using editor_test::EditorFixture;
using views2d_test::AddRoom;

constexpr TColor kRed = 0x0000FF;
constexpr TColor kAqua = 0xFFFF00;
constexpr TColor kBlack = 0;
constexpr TColor kWhite = 0xFFFFFF;

class Views2DWindow : public EditorFixture {
 protected:
  QAbstractButton* Button(const char* name)
  {
    return editor->Main().Registered().Get<QAbstractButton>(name);
  }
  // A picture written by Qt: the left 256 columns red, the rest blue.
  QString Picture(int width, int height)
  {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < std::min(width, 256); ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    const QString name = programFolder + QStringLiteral("t%1x%2.bmp").arg(width).arg(height);
    EXPECT_TRUE(image.save(name, "BMP"));
    return name;
  }
};

TEST_F(Views2DWindow, TheMapSwitchShowsTheMapInPlaceOfThe3DViewAndThePanel)
{
  TMain_Form& form = Start();
  AddRoom(Project, 5, 5, 10, 10);
  Project.CurrentRoom = 1;
  form.Views2D->Redraw2DViews();
  EXPECT_EQ(form.GR_Image1->width(), 765);
  EXPECT_TRUE(form.GR_Image1->isHidden());
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton43"}) EXPECT_TRUE(Button(name)->isCheckable());

  Button("SpeedButton1")->click();
  EXPECT_TRUE(form.Panel1()->isHidden());
  EXPECT_FALSE(form.GR_Image1->isHidden());
  EXPECT_FALSE(form.GR_ScrollBar2->isHidden());
  EXPECT_TRUE(form.PT_Image1->isHidden());
  // Centred on the room: (X - 2) * 4 and 1200 - 550 - (Z - 2) * 6.
  EXPECT_EQ(form.GR_ScrollBar1->value(), 32);
  EXPECT_EQ(form.GR_ScrollBar2->value(), 602);
  // The room's inner cells on the map, under the host's points.
  const TRect r = MapRoomRect(Project.Rooms[1]);
  EXPECT_EQ(form.GR_Image1->ShownPixel(r.Left + 5 - 32 + 3, r.Top + 5 - 602 + 3), kRed);

  Button("SpeedButton1")->click();
  EXPECT_FALSE(form.Panel1()->isHidden());
  EXPECT_TRUE(form.GR_Image1->isHidden());
  EXPECT_FALSE(form.PT_Image1->isHidden());

  // Hiding the panel widens the 3D view over its place.
  Button("SpeedButton2")->click();
  EXPECT_TRUE(form.PT_Image1->isHidden());
  EXPECT_EQ(form.Panel1()->width(), 784);
  Button("SpeedButton2")->click();
  EXPECT_FALSE(form.PT_Image1->isHidden());
  EXPECT_EQ(form.Panel1()->width(), 502);
}

TEST_F(Views2DWindow, TheGridTakesTheMouseOfItsHost)
{
  TMain_Form& form = Start();
  AddRoom(Project, 4, 3, 0, 0);
  Project.CurrentRoom = 1;
  Project.Rooms[1].Sectors[2][1].FloorDoorRoom = 2;
  form.Views2D->Redraw2DViews();
  EXPECT_EQ(form.GR_Image2->statusTip(), QStringLiteral("Righ+click= select block sectors, click=put door in single sector"));
  // Sector (1, 1) is the cell x 79..89, y 99..109 of the grid surface,
  // shown 3 pixels inside the host.
  EXPECT_EQ(form.GR_Image2->ShownPixel(85 + 3, 105 + 3), kAqua);
  EXPECT_EQ(form.GR_Image2->ShownPixel(95 + 3, 105 + 3), kBlack);

  QTest::mousePress(form.GR_Image2, Qt::RightButton, {}, QPoint(85, 105));
  EXPECT_EQ(form.Views2D->Views.Grid.SelectedBlock, (std::array<int32_t, 4>{1, 1, 1, 1}));
  QTest::mouseMove(form.GR_Image2, QPoint(105, 85));
  QTest::mouseRelease(form.GR_Image2, Qt::RightButton, {}, QPoint(105, 85));
  EXPECT_EQ(form.Views2D->Views.Grid.SelectedBlock, (std::array<int32_t, 4>{1, 1, 3, 3}));
  EXPECT_FALSE(form.Views2D->Views.ViewMouseDown);
}

TEST_F(Views2DWindow, AGridPressNamesTheCellDrawnUnderThePointer)
{
  TMain_Form& form = Start();
  AddRoom(Project, 4, 3, 0, 0);
  Project.CurrentRoom = 1;
  form.Views2D->Redraw2DViews();
  // Sector (1, 1) is drawn on host pixels x 82..92, y 102..112 (its border
  // lines shared with the neighbours), sector (2, 2) on x 92..102, y 92..102.
  const struct {
    QPoint at;  // a point of the host control
    std::array<int32_t, 2> cell;
  } cases[] = {
      {{83, 103}, {1, 1}},  // the cell's first inner pixel
      {{91, 111}, {1, 1}},  // its last inner pixel
      {{90, 104}, {1, 1}},  // the right edge of the cell, not the next one
      {{85, 111}, {1, 1}},  // the bottom edge, not the row below
      {{93, 101}, {2, 2}},
      {{101, 91}, {2, 3}},
      {{80, 101}, {0, 2}},  // left of the room's cells
  };
  for (const auto& c : cases) {
    QTest::mousePress(form.GR_Image2, Qt::RightButton, {}, c.at);
    QTest::mouseRelease(form.GR_Image2, Qt::RightButton, {}, c.at);
    EXPECT_EQ(form.Views2D->Views.Grid.SelectedBlock, (std::array<int32_t, 4>{c.cell[0], c.cell[1], c.cell[0], c.cell[1]}))
        << c.at.x() << "," << c.at.y();
  }
  // The press's outline lies on the cell the pointer was over.
  QTest::mousePress(form.GR_Image2, Qt::RightButton, {}, QPoint(91, 111));
  EXPECT_EQ(form.GR_Image2->ShownPixel(82, 107), kRed);
  EXPECT_EQ(form.GR_Image2->ShownPixel(92, 107), kRed);
  EXPECT_NE(form.GR_Image2->ShownPixel(102, 107), kRed);
  QTest::mouseRelease(form.GR_Image2, Qt::RightButton, {}, QPoint(91, 111));
}

TEST_F(Views2DWindow, OpenTexturesLoadsThePictureIntoThePanel)
{
  TMain_Form& form = Start();
  form.Session().MainScene.MeshTextureCount = 5;
  const QString name = Picture(512, 256);
  user.fileNames.push_back(name);
  form.OpenTtextures1->trigger();
  ASSERT_EQ(user.fileRequests.size(), 1u);
  EXPECT_TRUE(user.fileRequests[0].filter.contains(QStringLiteral("*.bmp")));
  EXPECT_EQ(form.Session().MainScene.RoomPageCount, 2);
  EXPECT_EQ(form.Session().MainScene.MeshTextureCount, 0);
  EXPECT_EQ(QString::fromStdString(Project.TextureFile.str()), name);
  EXPECT_EQ(form.OpenPictureDialog1Folder + '/', programFolder);
  EXPECT_FALSE(form.Views2D->Panel.NoTexturePicture);
  EXPECT_EQ(form.PT_ScrollBar1->maximum(), 0);  // 512 rows fit the 577 of the panel
  // Page 0 red, with the white line at x 64; the panel shows it 3 pixels in.
  EXPECT_EQ(form.PT_Image1->ShownPixel(3 + 10, 3 + 10), kRed);
  EXPECT_EQ(form.PT_Image1->ShownPixel(3 + 64, 3 + 10), kWhite);
  QTest::mouseClick(form.PT_Image1, Qt::LeftButton, {}, QPoint(3 + 70, 3 + 300));
  EXPECT_EQ(form.Views2D->Panel.CurrentTexturePage, 1);

  // A picture of the wrong size: the message, and nothing changes.
  QString shown;
  user.modal.push_back([&shown](QDialog& d) {
    shown = static_cast<TFmessages&>(d).Label1->text();
    return static_cast<int>(QDialog::Accepted);
  });
  user.fileNames.push_back(Picture(256, 63));
  form.OpenTtextures1->trigger();
  EXPECT_EQ(shown, QStringLiteral("Height must be 64 pixels or more, and Width must be 256 or 512 pixels!"));
  EXPECT_EQ(form.Session().MainScene.RoomPageCount, 2);
  EXPECT_EQ(QString::fromStdString(Project.TextureFile.str()), name);
}

}  // namespace
