// The 3D view's input road inside the real main window, on Qt's off-screen
// platform with the plain panel: the key map, keys and the focus rule,
// clicks on the panel with injected picks, the wheel, the view switches and
// the CENTER button.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "editor/key_map.h"
#include "editor/translator/qt/control_registry.h"
#include "editor_fixture.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

// Each Qt key must map to its listed code; keys with no code here (a punctuation key, an accented
// letter, the unknown key) must give 0.
TEST(KeyMap, QtKeysBecomeTheVirtualKeyCodes)
{
  const struct {
    int qt;
    TKeyCode vk;
  } cases[] = {
      {Qt::Key_Escape, 0x1B},   {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},  {Qt::Key_Space, 0x20},
      {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},  {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},
      {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E}, {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},
      {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},   {Qt::Key_0, 0x30},
      {Qt::Key_9, 0x39},        {Qt::Key_A, 0x41},      {Qt::Key_Q, 0x51},      {Qt::Key_S, 0x53},
      {Qt::Key_W, 0x57},        {Qt::Key_Z, 0x5A},      {Qt::Key_F1, 0x70},     {Qt::Key_F10, 0x79},
      {Qt::Key_F12, 0x7B},      {Qt::Key_Exclam, 0},    {Qt::Key_Agrave, 0},    {Qt::Key_unknown, 0},
  };
  // On a failure, the Qt key is printed in hex so the failing row can be found.
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.qt), c.vk) << std::hex << c.qt;
}

// Drives the real main window; the tests use `view` only after StartShown, which receives it, and
// `calls` records the road's handlers in the order they run.
class ViewInputWindowTest : public EditorFixture {
 protected:
  TMain_Form& StartShown() { return EditorFixture::StartShown(view); }

  tr_scene& Scene() { return editor->Main().Session().MainScene; }

  TPlainMainView* view = nullptr;
  std::vector<std::string> calls;
};

// A key reaches the key road only when no control has the focus, and a click on the panel is what
// clears that focus.
TEST_F(ViewInputWindowTest, AClickOnThePanelTakesTheFocusSoThatKeysReachTheKeyRoad)
{
  TMain_Form& main = StartShown();
  main.Input().Handlers.StepSectorHeight = [this](TKeyCode key, TShiftState shift) {
    calls.push_back("step " + std::to_string(key) + " " + std::to_string(shift));
  };
  main.Input().Handlers.ClickFloorShape = [this] { calls.push_back("floor"); };
  // A fake pick for a plain click: slot -1, and the pointer's x and y become the tag's column and
  // row, so the pick result can be checked against the click point.
  view->PickHook = [](int x, int y, TPickTag& tag, int slot) {
    EXPECT_EQ(slot, -1);
    tag.Kind = 1;
    tag.Row = static_cast<uint8_t>(y);
    tag.Column = static_cast<uint8_t>(x);
    return true;
  };

  // With the list focused, HasActiveControl is true and the Up key must run no handler.
  main.ListBox4->setFocus();
  ASSERT_TRUE(main.HasActiveControl());
  QTest::keyClick(&main, Qt::Key_Up);
  EXPECT_TRUE(calls.empty()) << "a list has the focus: the key is ignored";

  // The left click at (12, 34) runs the floor handler and stores the faked pick, so Column is 12
  // and Row is 34.
  QTest::mouseClick(main.Panel1(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 34));
  EXPECT_FALSE(main.HasActiveControl());
  EXPECT_EQ(main.Input().PickResult.Column, 12);
  EXPECT_EQ(main.Input().PickResult.Row, 34);
  QTest::keyClick(&main, Qt::Key_Down, Qt::ShiftModifier);
  // Down with Shift reaches the step handler as key 40 (the key map's code for Down) and shift
  // state 1, after the click's "floor" entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"floor", "step 40 1"}));

  // A right click runs nothing of the road but still takes the focus.
  main.ListBox4->setFocus();
  // The right click must add no entry, so calls keeps its two entries.
  QTest::mouseClick(main.Panel1(), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_FALSE(main.HasActiveControl());
  EXPECT_EQ(calls.size(), 2u);
}

// A middle-button drag from (20, 30) to (50, 60) selects a block of cells in the room made by
// OneRoom.
TEST_F(ViewInputWindowTest, ABlockDragOnThePanelSelectsTheCurrentRoomsSectors)
{
  TMain_Form& main = StartShown();
  OneRoom(main, 8, 8);
  // Picks during the drag use slot 2, and dividing by 10 turns pixels into cells: the press gives
  // (2, 3) and the release gives (5, 6), the expected block {2, 3, 5, 6}.
  view->PickHook = [](int x, int y, TPickTag& tag, int slot) {
    EXPECT_EQ(slot, 2);
    tag.Kind = 1;
    tag.Column = static_cast<uint8_t>(x / 10);
    tag.Row = static_cast<uint8_t>(y / 10);
    return true;
  };
  QWidget* panel = main.Panel1();
  QTest::mousePress(panel, Qt::MiddleButton, Qt::NoModifier, QPoint(20, 30));
  QTest::mouseMove(panel, QPoint(50, 60));
  // A move event with the middle button held.
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), panel->mapToGlobal(QPointF(50, 60)), Qt::NoButton,
                   Qt::MiddleButton, Qt::NoModifier);
  // QTest::mouseMove carries no held buttons, so this event states the middle button held, for the
  // drag to extend.
  QApplication::sendEvent(panel, &move);
  QTest::mouseRelease(panel, Qt::MiddleButton, Qt::NoModifier, QPoint(50, 60));
  EXPECT_EQ(main.Input().SelectedBlock, (std::array<int, 4>{2, 3, 5, 6}));
  EXPECT_EQ(main.Input().LastPickRoom, 1);
  EXPECT_FALSE(main.Input().BlockDragActive);
  // Every layer built during the drag used pick slot 2.
  EXPECT_GE(view->BuiltLayers.size(), 2u);
  for (int slot : view->BuiltLayers) EXPECT_EQ(slot, 2);
}

// The wheel is sent to the window handle while a list has the focus, so zooming does not depend on
// the focus.
TEST_F(ViewInputWindowTest, TheWheelAnywhereOnTheWindowZoomsAndOnlyRenders)
{
  TMain_Form& main = StartShown();
  main.ListBox4->setFocus();
  const int rebuilds = view->Rebuilds;
  auto wheel = [&](int delta) {
    const QPointF at(300, 300);
    QWheelEvent e(at, main.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(main.windowHandle(), &e);
  };
  wheel(-120);
  wheel(120);
  ASSERT_EQ(view->Moves.size(), 2u);
  // A delta of -120 moves the view by +0.1 on every axis; a delta of +120 moves it by -0.1.
  EXPECT_EQ(view->Moves[0], (std::array<float, 3>{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(view->Moves[1], (std::array<float, 3>{-0.1f, -0.1f, -0.1f}));
  EXPECT_EQ(view->Renders, 2);
  // Zooming renders once per wheel step and never rebuilds the scene.
  EXPECT_EQ(view->Rebuilds, rebuilds);
}

TEST_F(ViewInputWindowTest, ViewSwitchesAndCenterReachTheScene)
{
  TMain_Form& main = StartShown();
  TControlRegistry& reg = editor->Registry();
  // The switches are found by their names in the control registry; the ASSERT stops the test
  // before any null pointer is used.
  auto* hideCeiling = qobject_cast<QAction*>(reg.Find("Main_Form", "HideCeiling1"));
  auto* black = qobject_cast<QAction*>(reg.Find("Main_Form", "BlackBackground1"));
  auto* textured = qobject_cast<QPushButton*>(reg.Find("Main_Form", "SpeedButton44"));
  auto* light = qobject_cast<QPushButton*>(reg.Find("Main_Form", "SpeedButton67"));
  ASSERT_TRUE(hideCeiling && black && textured && light);
  const int rebuilds = view->Rebuilds;
  hideCeiling->trigger();
  EXPECT_TRUE(Scene().HideCeiling);
  hideCeiling->trigger();
  EXPECT_FALSE(Scene().HideCeiling);
  // Each toggle of HideCeiling rebuilds the scene once, so two toggles add exactly 2.
  EXPECT_EQ(view->Rebuilds, rebuilds + 2);
  black->trigger();
  EXPECT_EQ(view->BackColor, 0u);
  EXPECT_EQ(view->Rebuilds, rebuilds + 2) << "the background only renders";
  EXPECT_TRUE(textured->isCheckable());
  textured->click();
  EXPECT_TRUE(Scene().Textured);
  light->click();
  EXPECT_TRUE(Scene().RoomLighting);
  light->click();
  EXPECT_FALSE(Scene().RoomLighting);

  // After the room is moved to X 3, the CENTER button must fit the view once to a non-empty box
  // whose seventh value matches the scene's X translation.
  OneRoom(main, 4, 6);
  Project.Rooms[1].X = 3;
  main.SpeedButton45->click();
  EXPECT_EQ(view->Fits, 1);
  EXPECT_LT(view->SceneBox[0], view->SceneBox[3]);
  EXPECT_EQ(view->SceneBox[6], Scene().Translation[0]);
}

TEST_F(ViewInputWindowTest, TheTabChangeClearsDoubleSideAndTheSceneWaitsWhileThePanelIsHidden)
{
  TMain_Form& main = StartShown();
  auto* doubleSide = qobject_cast<QCheckBox*>(editor->Registry().Find("Main_Form", "CheckBox5"));
  ASSERT_NE(doubleSide, nullptr);
  doubleSide->setChecked(true);
  // Switching to tab index 2 must uncheck the double-side box.
  main.PageControl1->setCurrentIndex(2);
  EXPECT_FALSE(doubleSide->isChecked());

  Scene().Dirty.fill(true);
  // While the panel is hidden, building leaves the current room's part dirty; once the panel is
  // shown, the same call builds it and clears the flag.
  main.Panel1()->hide();
  view->OnBuildScene();
  EXPECT_TRUE(Scene().Dirty[ViewPart::CurrentRoom]);
  main.Panel1()->show();
  view->OnBuildScene();
  EXPECT_FALSE(Scene().Dirty[ViewPart::CurrentRoom]);
}

}  // namespace
}  // namespace editor_test
