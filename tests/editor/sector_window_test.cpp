// Sector editing inside the real main window, on Qt's off-screen platform
// with the plain panel: the Geometry tab's controls, a floor shaped by a
// click and keys, the grid's Wall button, a texture click, the Edit menu's
// Undo and Redo, and the shortcuts while a spin box has the focus.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <string>

#include "editor/main_views2d.h"
#include "editor/sector/sector_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/views2d/colors.h"
#include "editor/views2d/views2d_support.h"
#include "graphics/qt/dib_host.h"
#include "editor_fixture.h"
#include "scene/project_payload.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

const TColor kGridRed = views2d_test::Shown(views2d::kRed);
const TColor kGridGray = views2d_test::Shown(views2d::kGray);

class SectorWindowTest : public EditorFixture {
 protected:
  TMain_Form& StartShown()
  {
    TMain_Form& main = EditorFixture::StartShown(view);
    OneRoom(main, 6, 5);
    // Every click hits the floor of the sector (x / 10, y / 10).
    view->PickHook = [](int x, int y, TPickTag& tag, int) {
      tag.Kind = 1;
      tag.Room = 1;
      tag.Column = static_cast<uint8_t>(x / 10);
      tag.Row = static_cast<uint8_t>(y / 10);
      tag.FaceKind = 4;
      return true;
    };
    return main;
  }
  template <class T>
  T* Control(TMain_Form& main, const char* name)
  {
    T* c = main.Registered().Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  tcuarto_sector& At(int column, int row)
  {
    return Project.Rooms[1].Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }

  TPlainMainView* view = nullptr;
};

TEST_F(SectorWindowTest, TheControlsStartAsTheWindowIsCreated)
{
  TMain_Form& main = StartShown();
  EXPECT_TRUE(Control<QAbstractButton>(main, "SpeedButton5")->isChecked());
  EXPECT_EQ(Control<QAbstractButton>(main, "SpeedButton3")->text(), "WALL");
  EXPECT_TRUE(Control<QAbstractButton>(main, "RadioButton3")->isChecked());
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit12")->maximum(), 7);
  EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit20")->maximum(), 15);
  EXPECT_TRUE(Control<QAbstractButton>(main, "RadioButton7")->isChecked());
  EXPECT_EQ(Control<QComboBox>(main, "ComboBox2")->count(), 3);
  EXPECT_TRUE(Control<QAbstractButton>(main, "SpeedButton63")->isCheckable());
  for (const char* name : {"SpeedButton64", "SpeedButton65", "SpeedButton66", "SpeedButton69", "SpeedButton72",
                           "SpeedButton74", "Button10", "Button11", "Button20", "Button21", "Button22", "Button29",
                           "CheckBox7", "CheckBox11", "RadioButton10", "SpeedButton11", "SpeedButton12",
                           "SpeedButton46"})
    EXPECT_NE(main.Registered().Get<QWidget>(name), nullptr) << name;
  EXPECT_EQ(main.Sector().CurrentShape, 1);
}

TEST_F(SectorWindowTest, AFloorShapedByAClickAndKeysThenUndoneAndRedone)
{
  TMain_Form& main = StartShown();
  const auto before = EncodeProjectPayload(Project);
  Control<QAbstractButton>(main, "SpeedButton13")->click();  // shape 6
  Control<QAbstractButton>(main, "RadioButton4")->click();   // Left-Right
  Control<QSpinBox>(main, "SpinEdit12")->setValue(1);
  EXPECT_FALSE(main.HasActiveControl()) << "the selector's change gives the keys back to the view";
  QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
  EXPECT_EQ(At(3, 3).Floor, 1);
  EXPECT_EQ(At(3, 3).FloorShape, (std::array<int8_t, 4>{0, 0, 2, 4}));
  EXPECT_EQ(main.StatusText(2), "Room:1 Column:3 Row:3");
  QTest::keyClick(&main, Qt::Key_Up);
  QTest::keyClick(&main, Qt::Key_Up);
  EXPECT_EQ(At(3, 3).Floor, 3);
  const auto shaped = EncodeProjectPayload(Project);
  // Undo goes back to the snapshot of the click (the steps take none).
  main.Registered().Get<QAction>("Undo1")->trigger();
  EXPECT_EQ(EncodeProjectPayload(Project), before);
  main.Registered().Get<QAction>("Redo1")->trigger();
  EXPECT_EQ(EncodeProjectPayload(Project), shaped);
}

TEST_F(SectorWindowTest, TheGridSelectionMadeAWallAndAnInvalidBlockReported)
{
  TMain_Form& main = StartShown();
  main.Input().SelectedBlock = {2, 2, 3, 4};
  Control<QAbstractButton>(main, "Button11")->click();
  for (int c = 2; c <= 3; ++c)
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(At(c, r).Floor, 3);
  EXPECT_EQ(At(4, 2).Floor, 0);
  main.Input().SelectedBlock = {2, 2, 9, 4};
  Control<QAbstractButton>(main, "Button10")->click();
  EXPECT_EQ(At(2, 2).Floor, 3);
}

TEST_F(SectorWindowTest, ABlockDraggedInTheViewShowsOnTheGridAndTheGridButtonsUseIt)
{
  TMain_Form& main = StartShown();
  main.Views2D->Redraw2DViews();
  TDIBHostWidget* grid = main.GR_Image2;
  // The block (2, 2)..(4, 3) covers grid surface x 79..109, y 89..109,
  // shown 3 pixels inside the host.
  const QPoint edges[] = {{82, 100}, {112, 100}, {95, 92}, {95, 112}};
  for (const QPoint& p : edges) EXPECT_NE(grid->ShownPixel(p.x(), p.y()), kGridRed) << "before the drag";

  // A middle-button drag over the floors of (2, 2) to (4, 3).
  QTest::mousePress(main.Panel1(), Qt::MiddleButton, Qt::NoModifier, QPoint(25, 25));
  QTest::mouseMove(main.Panel1(), QPoint(45, 35));
  QTest::mouseRelease(main.Panel1(), Qt::MiddleButton, Qt::NoModifier, QPoint(45, 35));
  EXPECT_EQ(main.Input().SelectedBlock, (std::array<int, 4>{2, 2, 4, 3}));
  EXPECT_EQ(main.Views2D->Views.Grid.SelectedBlock, (std::array<int32_t, 4>{2, 2, 4, 3}));
  for (const QPoint& p : edges) EXPECT_EQ(grid->ShownPixel(p.x(), p.y()), kGridRed) << p.x() << "," << p.y();
  EXPECT_NE(grid->ShownPixel(87, 104), kGridRed) << "inside the block";
  EXPECT_NE(grid->ShownPixel(122, 100), kGridRed) << "right of the block";

  // "Wall" walls the dragged block, and the grid shows its cells solid.
  Control<QAbstractButton>(main, "Button11")->click();
  for (int c = 1; c <= 5; ++c)
    for (int r = 1; r <= 4; ++r)
      EXPECT_EQ(At(c, r).Floor, c >= 2 && c <= 4 && r >= 2 && r <= 3 ? 3 : (c == 1 || r == 1 ? 3 : 0))
          << c << "," << r;
  EXPECT_EQ(grid->ShownPixel(87, 104), kGridGray);

  // A press on the grid takes the selection back from the drag.
  QTest::mousePress(grid, Qt::RightButton, Qt::NoModifier, QPoint(117, 104));
  QTest::mouseRelease(grid, Qt::RightButton, Qt::NoModifier, QPoint(117, 104));
  EXPECT_EQ(main.Input().SelectedBlock, (std::array<int, 4>{5, 2, 5, 2}));
}

TEST_F(SectorWindowTest, TexturingModeAClickTexturesAFaceAndTheAttributeBoxFeedsIt)
{
  TMain_Form& main = StartShown();
  Control<QAbstractButton>(main, "SpeedButton63")->click();
  EXPECT_EQ(main.Session().MainScene.Mode, EditorMode::Texturing);
  Control<QComboBox>(main, "ComboBox2")->setCurrentIndex(1);
  main.Views2D->Panel.CurrentTexturePage = 0;
  main.Views2D->Panel.CurrentTextureRect = TRect{0, 0, 64, 64};
  QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 45));
  EXPECT_EQ(At(2, 4).FloorFace.Texture, 1);
  EXPECT_EQ(At(2, 4).FloorFace.Attributes, 1);
  EXPECT_EQ(At(2, 4).FloorFace.UV[2].u, 0.25f);
  // Leaving the mode puts the attribute back to "Opaque".
  Control<QAbstractButton>(main, "SpeedButton63")->click();
  EXPECT_EQ(Control<QComboBox>(main, "ComboBox2")->currentIndex(), 0);
  EXPECT_EQ(main.Sector().CurrentAttribute(), 0);
}

TEST_F(SectorWindowTest, UndoShortcutWhileASpinBoxHasTheFocus)
{
  TMain_Form& main = StartShown();
  const auto before = EncodeProjectPayload(Project);
  QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
  ASSERT_NE(EncodeProjectPayload(Project), before);
  QSpinBox* spin = Control<QSpinBox>(main, "SpinEdit13");
  spin->setFocus();
  QTest::keyClick(spin, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(EncodeProjectPayload(Project), before);
}

TEST_F(SectorWindowTest, ACtrlPickShowsTheFacesTextureAndTheSectorsZoneAndFootsteps)
{
  TMain_Form& main = StartShown();
  At(2, 3).StepSound = 0x52;  // zone 5, "Metal"
  At(2, 3).FloorFace.Texture = 3;
  At(2, 3).FloorFace.Attributes = 0x81;
  At(2, 3).FloorFace.UV = {{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.75f}}};
  At(4, 2).StepSound = 0x17;  // zone 1, a sound without a button
  const auto before = EncodeProjectPayload(Project);
  const struct {
    QPoint at;
    int zone;
    const char* radio;  // the chosen footstep button, or none
  } cases[] = {{{25, 35}, 5, "RadioButton9"}, {{45, 25}, 1, nullptr}, {{35, 35}, 0, "RadioButton7"}};
  for (const auto& c : cases) {
    QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::ControlModifier, c.at);
    EXPECT_EQ(Control<QSpinBox>(main, "SpinEdit20")->value(), c.zone) << c.at.x();
    for (const char* radio : {"RadioButton7", "RadioButton8", "RadioButton9", "RadioButton10"})
      EXPECT_EQ(Control<QAbstractButton>(main, radio)->isChecked(), c.radio != nullptr && std::string(radio) == c.radio)
          << c.at.x() << " " << radio;
    if (c.zone == 5) {
      EXPECT_EQ(main.Views2D->Panel.CurrentTexturePage, 2);
      EXPECT_EQ(main.Views2D->Panel.CurrentTextureRect, (TRect{64, 128, 128, 192}));
      EXPECT_EQ(Control<QComboBox>(main, "ComboBox2")->currentIndex(), 1);
      EXPECT_TRUE(Control<QAbstractButton>(main, "CheckBox5")->isChecked());
    }
  }
  EXPECT_EQ(main.StatusText(2), "Room:1 Column:3 Row:3");
  EXPECT_EQ(EncodeProjectPayload(Project), before) << "a pick changes nothing";
}

TEST_F(SectorWindowTest, ASpinBoxWithTheFocusKeepsCtrlCAndCtrlVButNotTheOtherShortcuts)
{
  TMain_Form& main = StartShown();
  // A block dragged over (2, 2)..(3, 3), then a click on (4, 3) that shapes
  // it (a snapshot) and becomes the paste anchor.
  QTest::mousePress(main.Panel1(), Qt::MiddleButton, Qt::NoModifier, QPoint(25, 25));
  QTest::mouseMove(main.Panel1(), QPoint(35, 35));
  QTest::mouseRelease(main.Panel1(), Qt::MiddleButton, Qt::NoModifier, QPoint(35, 35));
  At(2, 2).Floor = 2;
  At(2, 3).Ceiling = 1;
  QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(45, 35));
  const auto shaped = EncodeProjectPayload(Project);
  QSpinBox* spin = Control<QSpinBox>(main, "SpinEdit12");

  // The focused spin box takes Ctrl+C and Ctrl+V as its own text keys: no
  // block is recorded or pasted.
  spin->setFocus();
  QTest::keyClick(spin, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(main.Sector().CopiedBlock, (std::array<int, 5>{}));
  main.Sector().CopiedBlock = {1, 2, 2, 3, 3};
  QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(EncodeProjectPayload(Project), shaped);
  // Ctrl+Alt+V means nothing to the box: the ceiling paste runs, (2, 3)
  // landing on the anchor (4, 3).
  QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(At(4, 3).Ceiling, 1);
  EXPECT_EQ(At(4, 3).Floor, 0) << "the ceiling part only";
  const auto pasted = EncodeProjectPayload(Project);
  // Undo and Redo work whatever has the focus.
  QTest::keyClick(spin, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(EncodeProjectPayload(Project), shaped);
  QTest::keyClick(spin, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(EncodeProjectPayload(Project), pasted);

  // Without a focused control Ctrl+C records the dragged block (room, lowest
  // row, lowest column, highest row, highest column) and Ctrl+V pastes its
  // floors: the block's highest row on the anchor's row.
  main.Sector().CopiedBlock = {};
  spin->clearFocus();
  ASSERT_FALSE(main.HasActiveControl());
  QTest::keyClick(&main, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(main.Sector().CopiedBlock, (std::array<int, 5>{1, 2, 2, 3, 3}));
  QTest::keyClick(&main, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(At(4, 2).Floor, 2);  // from (2, 2)
  EXPECT_EQ(At(4, 3).Floor, 0);  // from (2, 3)
}

}  // namespace
}  // namespace editor_test
