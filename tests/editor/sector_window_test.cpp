// Sector editing inside the real main window, on Qt's off-screen platform
// with the plain panel: the Geometry tab's controls, a floor shaped by a
// click and keys, the grid's Wall button, a texture click, the Edit menu's
// Undo and Redo, and the shortcuts while a spin box has the focus.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include "editor/main_views2d.h"
#include "editor/sector/sector_editor.h"
#include "editor/translator/qt/control_registry.h"
#include "editor_fixture.h"
#include "scene/project_payload.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

class SectorWindowTest : public EditorFixture {
 protected:
  TMain_Form& StartShown()
  {
    TMain_Form& main = EditorFixture::StartShown(view);
    Project.RoomCount = 1;
    Project.CurrentRoom = 1;
    Project.Rooms.resize(12);
    Project.Rooms[1].Width = 6;
    Project.Rooms[1].Depth = 5;
    Project.Rooms[1].Height = 3;
    ResetRoom(Project.Rooms[1]);
    main.Session().MainScene.CurrentRoom = 1;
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

}  // namespace
}  // namespace editor_test
