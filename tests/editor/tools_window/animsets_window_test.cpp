// The Anim Text tab and the preview window in the real main window: sets and
// frames taken from the texture panel's selection, the preview's play order
// and its attribute box.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

#include "editor/fanimated_preview.h"
#include "editor/main_animsets.h"
#include "editor/main_views2d.h"
#include "tools_fixture.h"

namespace editor_test {
namespace {

class AnimSetsWindowTest : public ToolsWindowFixture {
 protected:
  void Select(TMain_Form& main, int page, TRect rect)
  {
    main.Views2D->Panel.CurrentTexturePage = page;
    main.Views2D->Panel.CurrentTextureRect = rect;
  }
  QStringList Lines(QListWidget* list)
  {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
};

TEST_F(AnimSetsWindowTest, AFrameIsTheSelectionAndGivesItBack)
{
  TMain_Form& main = StartWithRoom();
  TAnimSetsTab& tab = main.AnimSets();
  Click(main, "SpeedButton49");
  EXPECT_EQ(Lines(main.ListBox8), QStringList{QStringLiteral("Animated Set #1")});
  EXPECT_EQ(main.ListBox8->currentRow(), 0);
  Select(main, 1, {64, 0, 128, 64});
  Control<QComboBox>(main, "ComboBox2")->setCurrentIndex(1);
  Click(main, "SpeedButton52");
  ASSERT_EQ(Project.AnimSetCount, 1);
  ASSERT_EQ(Project.AnimSets[1].FrameCount, 1);
  const tface_texture& f = Project.AnimSets[1].Frames[1];
  EXPECT_EQ(f.Texture, 2);
  EXPECT_EQ(f.UV[0].u, 0.25f);
  EXPECT_EQ(f.UV[0].v, 0.0f);
  EXPECT_EQ(f.UV[2].u, 0.5f);
  EXPECT_EQ(f.UV[2].v, 0.25f);
  EXPECT_EQ(f.Attributes, 1);
  EXPECT_EQ(Lines(tab.ListBox9), QStringList{QStringLiteral("Frame #1")});

  // Without a texture picture the frame names no page: the selection stays.
  Select(main, 0, {0, 0, 32, 32});
  tab.ListBox9->setCurrentRow(-1);
  tab.ListBox9->setCurrentRow(0);
  EXPECT_EQ(main.Views2D->Panel.CurrentTexturePage, 0);
  EXPECT_EQ(main.Views2D->Panel.CurrentTextureRect.Right, 32);

  // With two pages, page 2's rectangle in red: the frame's picture is cut
  // from it and selecting the frame gives the selection back.
  TBitmap& picture = main.Views2D->Panel.TexturePicture;
  picture = TBitmap(256, 512, pf16bit);
  for (int y = 256; y < 320; ++y)
    for (int x = 64; x < 128; ++x) picture.SetPixelValue(x, y, 0xF800);
  Select(main, 1, {64, 0, 128, 64});
  Click(main, "SpeedButton71");  // the frame taken again, with its picture
  Select(main, 0, {0, 0, 32, 32});
  Control<QComboBox>(main, "ComboBox2")->setCurrentIndex(0);
  tab.ListBox9->setCurrentRow(-1);
  tab.ListBox9->setCurrentRow(0);
  TFAnimated_preview* preview = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = dynamic_cast<TFAnimated_preview*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  const QImage shown = preview->Image1->pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(65, 65));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(63, 63), qRgb(255, 0, 0));
  EXPECT_EQ(main.Views2D->Panel.CurrentTexturePage, 1);
  EXPECT_EQ(main.Views2D->Panel.CurrentTextureRect.Left, 64);
  EXPECT_EQ(main.Views2D->Panel.CurrentTextureRect.Right, 128);
  EXPECT_EQ(main.Views2D->Panel.CurrentTextureRect.Bottom, 64);
  // The replaced frame took the attribute box as it was (1).
  EXPECT_EQ(Control<QComboBox>(main, "ComboBox2")->currentIndex(), 1);
}

TEST_F(AnimSetsWindowTest, ThePreviewPlaysTheFramesInOrder)
{
  TMain_Form& main = StartWithRoom();
  TAnimSetsTab& tab = main.AnimSets();
  Click(main, "SpeedButton49");
  // Three frames of three sizes, so that each picture shows which it is.
  const int sides[] = {64, 32, 16};
  for (int side : sides) {
    Select(main, 0, {0, 0, side, side});
    Click(main, "SpeedButton52");
  }
  ASSERT_EQ(Project.AnimSets[1].FrameCount, 3);
  auto* button = Control<QToolButton>(main, "SpeedButton51");
  button->click();
  TFAnimated_preview* preview = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = dynamic_cast<TFAnimated_preview*>(w)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->pos(), QPoint(4, 6));
  EXPECT_TRUE(preview->Timer1->isActive());
  EXPECT_EQ(preview->Timer1->interval(), 60);
  std::vector<int> shown;
  for (int tick = 0; tick < 5; ++tick) {
    preview->Timer1Timer();
    shown.push_back(preview->Image2->pixmap().width());
  }
  EXPECT_EQ(shown, (std::vector<int>{65, 33, 17, 65, 33}));

  // The preview's attribute box sets the selected frame's attribute.
  tab.ListBox9->setCurrentRow(1);
  preview->ComboBox2Change(2);
  EXPECT_EQ(Project.AnimSets[1].Frames[2].Attributes, 2);
  EXPECT_EQ(Control<QComboBox>(main, "ComboBox2")->currentIndex(), 2);

  // Closed by its close box: the timer stops, the button stays down.
  preview->close();
  EXPECT_FALSE(preview->Timer1->isActive());
  EXPECT_TRUE(button->isChecked());
}

TEST_F(AnimSetsWindowTest, DeletingASetRenumbersTheLinesAfterTheQuestion)
{
  TMain_Form& main = StartWithRoom();
  for (int s = 0; s < 3; ++s) Click(main, "SpeedButton49");
  main.ListBox8->setCurrentRow(1);
  user.modal.push_back(Cancel());
  Click(main, "SpeedButton50");
  EXPECT_EQ(Project.AnimSetCount, 3);
  user.modal.push_back(Accept());
  Click(main, "SpeedButton50");
  EXPECT_EQ(Project.AnimSetCount, 2);
  EXPECT_EQ(Lines(main.ListBox8), (QStringList{QStringLiteral("Animated Set #1"), QStringLiteral("Animated Set #2")}));
  EXPECT_EQ(main.ListBox8->currentRow(), 0);
  user.modal.push_back(Accept());
  main.AnimSets().Clearall1->trigger();
  EXPECT_EQ(Project.AnimSetCount, 0);
  EXPECT_EQ(main.ListBox8->count(), 0);
}

TEST_F(AnimSetsWindowTest, OpeningAProjectShowsTheFirstSetsFrames)
{
  TMain_Form& main = StartWithRoom();
  TAnimSetsTab& tab = main.AnimSets();
  Click(main, "SpeedButton49");
  Click(main, "SpeedButton52");
  Click(main, "SpeedButton52");
  Click(main, "SpeedButton49");
  Click(main, "SpeedButton52");
  ASSERT_EQ(main.ListBox8->currentRow(), 1);
  const QString file = programFolder + QStringLiteral("sets.glx");
  ASSERT_TRUE(main.SaveProjectAs(file));
  main.OpenProject(file);
  EXPECT_EQ(Lines(main.ListBox8), (QStringList{QStringLiteral("Animated Set #1"), QStringLiteral("Animated Set #2")}));
  EXPECT_EQ(main.ListBox8->currentRow(), 0);
  EXPECT_EQ(Lines(tab.ListBox9), (QStringList{QStringLiteral("Frame #1"), QStringLiteral("Frame #2")}));
  EXPECT_EQ(tab.ListBox9->currentRow(), 0);
  EXPECT_EQ(tab.Editor().PreviewSet, 1);
}

}  // namespace
}  // namespace editor_test
