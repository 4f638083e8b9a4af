// The mouse road of the 3D view: which routine a press runs for each mode,
// keys and pick, and the block drag.
#include "recording_input.h"

namespace input_test {
namespace {

// L, the left button, is ORed into most rows. The rows for the right and middle buttons pass
// ssRight or ssMiddle instead.
constexpr TShiftState L = ssLeft;
constexpr TShiftState S = ssShift;
constexpr TShiftState C = ssCtrl;
constexpr TShiftState A = ssAlt;

// One press-and-release row. It gives the mode, the buttons and modifiers, the pick answer, the
// highlight, the toggle buttons held down, and the exact log.
struct PressCase {
  const char* what;
  EditorMode mode;
  TShiftState shift;
  uint8_t kind;   // what the pick hits (0 nothing)
  uint8_t upper;  // 1: a face hanging from the ceiling
  bool highlight;  // the red block faces are shown
  std::vector<std::string> down;  // toggle buttons that are down
  TLog expected;
};

class MouseRoadTest : public InputTest {
 protected:
  // Everything a row sets is overwritten on each call, so nothing carries over from the previous
  // row. The down set is replaced, and the pick tag is reset and then given the row's Kind and
  // Upper. Row and Column are fixed at 2 and 3.
  void Run(const PressCase& c)
  {
    scene.Mode = c.mode;
    host.down = std::set<std::string>(c.down.begin(), c.down.end());
    scene.Layers.Items[SceneLayer::CurrentRoom].HighlightHit = c.highlight;
    view.under = TPickTag{};
    view.under.Kind = c.kind;
    view.under.Upper = c.upper;
    view.under.Row = 2;
    view.under.Column = 3;
    // The count is taken before the press, so the check after the release demands exactly one
    // focus clear for the pair.
    const int cleared = host.focusCleared;
    input->MouseDown(c.shift, 10, 20);
    // The release gets the same modifier keys with the three mouse-button bits masked off.
    input->MouseUp(c.shift & ~(ssLeft | ssMiddle | ssRight), 10, 20);
    EXPECT_EQ(Take(), c.expected) << c.what;
    EXPECT_EQ(host.focusCleared, cleared + 1) << c.what << ": the press takes the focus from the controls";
  }
};

const TLog kPick = {"Pick 10,20"};
// Texturing clicks alone reach the hidden faces too, and there a hidden face
// meets the faces at its depth as a drawn one does.
const TLog kPickHidden = {"Pick 10,20 with hidden faces as drawn ones"};
// The expected log puts the pick line first and then the routines in the order the press must run
// them.
TLog Picked(std::initializer_list<std::string> run, const TLog& pick = kPick)
{
  TLog log = pick;
  log.insert(log.end(), run);
  return log;
}
TLog PickedHidden(std::initializer_list<std::string> run) { return Picked(run, kPickHidden); }
// A block drag that starts over a sector: restricted pick, the one buffer,
// one frame.
const TLog kDrag = {"PickInSlot 10,20 2", "BuildLayer 2", "Render"};
// Select and Triggers rows only start a Shift drag with their toggle button down. The "button up"
// rows, which use kNone, expect only the pick.
const std::vector<std::string> kNone;
const std::vector<std::string> kSelectDown = {"SpeedButton11"};
const std::vector<std::string> kTriggersDown = {"SpeedButton32"};

// In Geometry, Shift or an upper face turns a floor routine into the ceiling one. Ctrl alone picks
// the texture on either face. Ctrl Alt sets the start sector only with Shift or an upper face.
// Ctrl Shift without Alt starts a drag. Kind 0 runs nothing after the pick, Kind 3 still runs the
// floor routine, the right button does not even pick, and the middle button drags.
TEST_F(MouseRoadTest, GeometryModeRowsAndTheUpperPartCountingAsShift)
{
  const EditorMode G = EditorMode::Geometry;
  const PressCase cases[] = {
      {"none on a floor", G, L, 1, 0, false, kNone, Picked({"ClickFloorShape"})},
      {"Shift on a floor", G, L | S, 1, 0, false, kNone, Picked({"ClickCeilingShape"})},
      {"none on an upper face", G, L, 1, 1, false, kNone, Picked({"ClickCeilingShape"})},
      {"Ctrl on a floor", G, L | C, 1, 0, false, kNone, Picked({"ClickPickTexture"})},
      {"Ctrl on an upper face", G, L | C, 1, 1, false, kNone, Picked({"ClickPickTexture"})},
      {"Alt on a floor", G, L | A, 1, 0, false, kNone, Picked({"ClickPasteFloorBlock"})},
      {"Alt on an upper face", G, L | A, 1, 1, false, kNone, Picked({"ClickPasteCeilingBlock"})},
      {"Alt Shift on a floor", G, L | A | S, 1, 0, false, kNone, Picked({"ClickPasteCeilingBlock"})},
      {"Ctrl Alt Shift", G, L | C | A | S, 1, 0, false, kNone, Picked({"ClickSetStartSector"})},
      {"Ctrl Alt on an upper face", G, L | C | A, 1, 1, false, kNone, Picked({"ClickSetStartSector"})},
      {"Ctrl Alt on a floor does nothing", G, L | C | A, 1, 0, false, kNone, kPick},
      {"Ctrl Shift starts a block drag", G, L | C | S, 1, 0, false, kNone, kDrag},
      {"Ctrl Shift Alt is no drag", G, L | C | S | A, 1, 0, false, kNone, Picked({"ClickSetStartSector"})},
      {"nothing under the pointer", G, L, 0, 0, false, kNone, kPick},
      {"an object under the pointer", G, L, 3, 0, false, kNone, Picked({"ClickFloorShape"})},
      {"the right button runs nothing", G, ssRight, 1, 0, false, kNone, {}},
      {"the middle button drags a block", G, ssMiddle, 1, 0, false, kNone, kDrag},
  };
  for (const PressCase& c : cases) Run(c);
}

// Unlike Geometry, an upper face does not count as Shift here. Without Shift and with the block
// shown, the click comes first, and Ctrl adds the shape routine before the mark. Ctrl Alt stops
// after the click. Alt passes 1 to ClickMarkSector.
TEST_F(MouseRoadTest, SelectModeRowsRunInTheirOrderSoOnePressCanRunTwo)
{
  const EditorMode M = EditorMode::Select;
  const PressCase cases[] = {
      {"none, block shown", M, L, 1, 0, true, kSelectDown, Picked({"click SpeedButton61", "ClickMarkSector 0"})},
      {"none, no block", M, L, 1, 0, false, kSelectDown, Picked({"ClickMarkSector 0"})},
      {"Alt, block shown", M, L | A, 1, 0, true, kSelectDown, Picked({"click SpeedButton61", "ClickMarkSector 1"})},
      {"Ctrl, block shown", M, L | C, 1, 0, true, kSelectDown,
       Picked({"click SpeedButton61", "ClickFloorShape", "ClickMarkSector 0"})},
      {"Ctrl, no block", M, L | C, 1, 0, false, kSelectDown, Picked({"ClickFloorShape", "ClickMarkSector 0"})},
      {"Ctrl Alt, block shown", M, L | C | A, 1, 0, true, kSelectDown, Picked({"click SpeedButton61"})},
      {"Ctrl Shift", M, L | C | S, 1, 0, true, kSelectDown, Picked({"ClickCeilingShape", "ClickMarkSector 0"})},
      {"Shift drags a block", M, L | S, 1, 0, true, kSelectDown, kDrag},
      {"Shift with the button up picks", M, L | S, 1, 0, true, kNone, kPick},
      {"an upper face is no Shift here", M, L, 1, 1, false, kSelectDown, Picked({"ClickMarkSector 0"})},
  };
  for (const PressCase& c : cases) Run(c);
}

// Every object mode maps no modifier to add, Shift to move and Ctrl to select, and an upper face
// still means add. Alt and Ctrl Shift run nothing after the pick, except where the rows after the
// loop give them a routine.
TEST_F(MouseRoadTest, ObjectModesAddMoveAndSelect)
{
  struct Mode {
    EditorMode mode;
    const char* add;
    const char* move;
    const char* select;
  } modes[] = {
      {EditorMode::Items, "AddItem", "MoveItem", "SelectItem"},
      {EditorMode::Cameras, "AddCamera", "MoveCamera", "SelectCamera"},
      {EditorMode::Lights, "AddLight", "MoveLight", "SelectLight"},
      {EditorMode::Statics, "AddOrnament", "MoveOrnament", "SelectOrnament"},
      {EditorMode::Portals, "AddPortal", "MovePortal", "SelectPortal"},
      {EditorMode::FlybyCameras, "AddFlybyCamera", "MoveFlybyCamera", "SelectFlybyCamera"},
      {EditorMode::SoundSources, "AddSoundSource", "MoveSoundSource", "SelectSoundSource"},
  };
  for (const Mode& m : modes) {
    Run({"none", m.mode, L, 1, 0, false, kNone, Picked({m.add})});
    Run({"Shift", m.mode, L | S, 2, 0, false, kNone, Picked({m.move})});
    Run({"Ctrl", m.mode, L | C, 3, 0, false, kNone, Picked({m.select})});
    Run({"an upper face is no Shift", m.mode, L, 1, 1, false, kNone, Picked({m.add})});
    // Lights is skipped here because Alt clones a light there (checked below with Kind 5).
    if (m.mode != EditorMode::Lights) Run({"Alt", m.mode, L | A, 1, 0, false, kNone, kPick});
    // Portals is skipped because Ctrl Shift sets the sector's door room there; adding Alt runs
    // nothing.
    if (m.mode != EditorMode::Portals) Run({"Ctrl Shift", m.mode, L | C | S, 1, 0, false, kNone, kPick});
  }
  Run({"Lights Alt", EditorMode::Lights, L | A, 5, 0, false, kNone, Picked({"CloneLight"})});
  Run({"Portals Ctrl Shift", EditorMode::Portals, L | C | S, 1, 0, false, kNone, Picked({"SetSectorDoorRoom"})});
  Run({"Portals Ctrl Shift Alt", EditorMode::Portals, L | C | S | A, 1, 0, false, kNone, kPick});
}

// Texturing rows pick with hidden faces and Ctrl Alt runs nothing after the pick. PickTriggerItem
// is logged with the Alt flag then the Ctrl flag. A Triggers Shift drag needs SpeedButton32 down.
// A mode cast from 11 only picks.
TEST_F(MouseRoadTest, TexturingTriggersAndUnknownModes)
{
  const EditorMode T = EditorMode::Texturing;
  const EditorMode R = EditorMode::Triggers;
  const PressCase cases[] = {
      {"Texturing none", T, L, 1, 0, false, kNone, PickedHidden({"ClickApplyTexture"})},
      {"Texturing Shift", T, L | S, 1, 0, false, kNone, PickedHidden({"ToggleFaceFlag"})},
      {"Texturing Alt", T, L | A, 1, 0, false, kNone, PickedHidden({"CycleFaceRotation"})},
      {"Texturing Ctrl", T, L | C, 1, 0, false, kNone, PickedHidden({"ClickPickTexture"})},
      {"Texturing Ctrl Alt", T, L | C | A, 1, 0, false, kNone, kPickHidden},
      {"Triggers none", R, L, 1, 0, false, kTriggersDown, Picked({"PickTriggerItem 00"})},
      {"Triggers Alt", R, L | A, 3, 0, false, kTriggersDown, Picked({"PickTriggerItem 10"})},
      {"Triggers Ctrl", R, L | C, 3, 0, false, kTriggersDown, Picked({"PickTriggerItem 01"})},
      {"Triggers Ctrl Alt", R, L | C | A, 3, 0, false, kTriggersDown, Picked({"PickTriggerItem 11"})},
      {"Triggers Shift drags", R, L | S, 1, 0, false, kTriggersDown, kDrag},
      {"Triggers Shift, button up", R, L | S, 1, 0, false, kNone, kPick},
      {"a mode past the last", static_cast<EditorMode>(11), L, 1, 0, false, kNone, kPick},
  };
  for (const PressCase& c : cases) Run(c);
}

// Trace of a drag. The press on row 3, column 4 sets the rectangle to 3,4,3,4 (start row and
// column, end row and column). A move over row 2, column 6 changes only the end, giving 3,4,2,6.
// On release the pairs swap to column-then-row, giving 4,3,6,2. They stay in drag order rather
// than sorted (sorted would be 4,2,6,3). The last pick takes the end corner and the current room,
// 1.
TEST_F(MouseRoadTest, ABlockDragHighlightsTheCurrentRoomsSectorsAndSelectsThemOnRelease)
{
  MakeRooms();
  scene.Mode = EditorMode::Geometry;
  Tvbuffer& layer = scene.Layers.Items[SceneLayer::CurrentRoom];
  view.under.Kind = 1;
  view.under.Row = 3;
  view.under.Column = 4;
  input->MouseDown(L | S | C, 5, 6);
  EXPECT_TRUE(input->BlockDragActive);
  EXPECT_TRUE(input->ViewMouseDown);
  EXPECT_TRUE(layer.Highlight);
  EXPECT_EQ(std::vector<int>(layer.HighlightRect, layer.HighlightRect + 4), (std::vector<int>{3, 4, 3, 4}));
  EXPECT_EQ(Take(), (TLog{"PickInSlot 5,6 2", "BuildLayer 2", "Render"}));

  view.under.Row = 2;
  view.under.Column = 6;
  input->MouseMove(L | S | C, 7, 8);
  EXPECT_EQ(std::vector<int>(layer.HighlightRect, layer.HighlightRect + 4), (std::vector<int>{3, 4, 2, 6}));
  EXPECT_EQ(Take(), (TLog{"PickInSlot 7,8 2", "BuildLayer 2", "Render"}));
  // Over an object or nothing the rectangle stays and nothing is drawn.
  view.under.Kind = 3;
  input->MouseMove(L | S | C, 9, 9);
  view.under.Kind = 0;
  input->MouseMove(L | S | C, 9, 9);
  EXPECT_EQ(std::vector<int>(layer.HighlightRect, layer.HighlightRect + 4), (std::vector<int>{3, 4, 2, 6}));
  EXPECT_EQ(Take(), (TLog{"PickInSlot 9,9 2", "PickInSlot 9,9 2"}));

  input->MouseUp(0, 9, 9);
  EXPECT_FALSE(input->BlockDragActive);
  EXPECT_FALSE(input->ViewMouseDown);
  EXPECT_FALSE(layer.Highlight);
  EXPECT_EQ(input->SelectedBlock, (std::array<int, 4>{4, 3, 6, 2}));
  EXPECT_EQ(input->LastPickRoom, 1);
  EXPECT_EQ(input->LastPickColumn, 6);
  EXPECT_EQ(input->LastPickRow, 2);
  EXPECT_EQ(Take(), (TLog{"ShowSelectedBlock"})) << "the release only shows the block on the grid";

  // Moves and releases without a drag do nothing.
  input->MouseMove(L, 1, 1);
  input->MouseUp(0, 1, 1);
  EXPECT_TRUE(Take().empty());
}

// A middle press over nothing keeps whatever rectangle the layer already holds and selects it on
// release. The rooms from MakeRooms have 6 columns and 5 rows. Row 6, column 7 and row 0 are each
// refused, and the first case's selection of 2,2,6,5 remains.
TEST_F(MouseRoadTest, ADragThatStartsOverNothingKeepsTheRectangleAndSelectsItOnlyInsideThisRoom)
{
  MakeRooms();
  Tvbuffer& layer = scene.Layers.Items[SceneLayer::CurrentRoom];
  struct Case {
    const char* what;
    std::array<int, 4> rect;  // left in the layer: row, column, row, column
    std::array<int, 4> selected;
    int lastRoom, lastColumn, lastRow;
    TLog log;  // the grid shows a block only when it was taken
  } cases[] = {
      // The rectangle of an earlier drag is copied as it is.
      {"inside the grid", {2, 2, 5, 6}, {2, 2, 6, 5}, 1, 6, 5, {"PickInSlot 1,1 2", "ShowSelectedBlock"}},
      // One left over from a larger room: the selection stays as it was.
      {"a row past the grid", {2, 2, 6, 6}, {2, 2, 6, 5}, 1, 6, 5, {"PickInSlot 1,1 2"}},
      {"a column past the grid", {1, 7, 1, 1}, {2, 2, 6, 5}, 1, 6, 5, {"PickInSlot 1,1 2"}},
      {"row 0", {0, 1, 1, 1}, {2, 2, 6, 5}, 1, 6, 5, {"PickInSlot 1,1 2"}},
  };
  for (const Case& c : cases) {
    // Each row writes the leftover rectangle straight into the layer before the press.
    std::copy(c.rect.begin(), c.rect.end(), layer.HighlightRect);
    view.under = TPickTag{};
    input->MouseDown(ssMiddle, 1, 1);
    input->MouseUp(0, 1, 1);
    EXPECT_EQ(input->SelectedBlock, c.selected) << c.what;
    EXPECT_EQ(input->LastPickRoom, c.lastRoom) << c.what;
    EXPECT_EQ(input->LastPickColumn, c.lastColumn) << c.what;
    EXPECT_EQ(input->LastPickRow, c.lastRow) << c.what;
    EXPECT_EQ(Take(), c.log) << c.what;
  }
  // Without a valid current room nothing is selected.
  project.CurrentRoom = 3;
  std::copy(cases[0].rect.begin(), cases[0].rect.end(), layer.HighlightRect);
  // Zeroing the selection first means an unchanged zero proves the release wrote nothing.
  input->SelectedBlock = {};
  input->MouseDown(ssMiddle, 1, 1);
  input->MouseUp(0, 1, 1);
  EXPECT_EQ(input->SelectedBlock, (std::array<int, 4>{}));
  EXPECT_EQ(Take(), (TLog{"PickInSlot 1,1 2"}));
}

}  // namespace
}  // namespace input_test
