// The key road: Esc, the height steps before the mode table, the mode
// table, the letters with and without Shift, and the wheel.
#include "recording_input.h"

namespace input_test {
namespace {

// S, C and A alias the shift flags so the case tables stay short. The letter codes are named KA
// and KS because A and S already name Alt and Shift.
constexpr TShiftState S = ssShift;
constexpr TShiftState C = ssCtrl;
constexpr TShiftState A = ssAlt;
constexpr TKeyCode Q = vk::Letter('Q');
constexpr TKeyCode KA = vk::Letter('A');
constexpr TKeyCode W = vk::Letter('W');
constexpr TKeyCode KS = vk::Letter('S');

// One row of a key table: the mode set before the press, the key and its modifiers, whether the
// current room's layer has its hit highlight on (the "block shown" rows), and the exact log that
// one press must leave.
struct KeyCase {
  const char* what;
  EditorMode mode;
  TKeyCode key;
  TShiftState shift;
  bool highlight;
  TLog expected;
};

class KeyRoadTest : public InputTest {
 protected:
  // Take empties the log, so each row is compared only with the calls its own press made. The
  // row's label is streamed into a failing check.
  void Run(const KeyCase& c)
  {
    scene.Mode = c.mode;
    scene.Layers.Items[SceneLayer::CurrentRoom].HighlightHit = c.highlight;
    input->KeyDown(c.key, c.shift);
    EXPECT_EQ(Take(), c.expected) << c.what;
  }
};

// Each Esc row expects only the click in Select mode, with or without Shift. In every other mode
// it expects BuildLayer 2 then Render, even with Ctrl held and the highlight off (the Items row).
TEST_F(KeyRoadTest, EscResetsInSelectModeAndRebuildsTheBlockLayerElsewhere)
{
  const KeyCase cases[] = {
      {"Select", EditorMode::Select, vk::Escape, 0, true, {"click SpeedButton12"}},
      {"Select, Shift", EditorMode::Select, vk::Escape, S, true, {"click SpeedButton12"}},
      {"Geometry", EditorMode::Geometry, vk::Escape, 0, true, {"BuildLayer 2", "Render"}},
      {"Items", EditorMode::Items, vk::Escape, C, false, {"BuildLayer 2", "Render"}},
      {"Triggers", EditorMode::Triggers, vk::Escape, 0, true, {"BuildLayer 2", "Render"}},
  };
  for (const KeyCase& c : cases) Run(c);
}

// Up and Down step the height only without Ctrl, and move the wall break only with Ctrl. Alt stops
// both (both Alt rows expect nothing), and Left is no height key. The mode table still runs
// afterwards: Items Ctrl Shift Up logs MoveWallBreak and then AdjustItem, and Lights Ctrl Up logs
// MoveWallBreak and then MoveLightByKey. In Select with the block shown, the click follows the
// height step unless Shift is held.
TEST_F(KeyRoadTest, UpAndDownStepHeightsBeforeTheModeTableWhichStillRuns)
{
  const EditorMode G = EditorMode::Geometry;
  const EditorMode M = EditorMode::Select;
  const EditorMode Li = EditorMode::Lights;
  const KeyCase cases[] = {
      {"Geometry Up", G, vk::Up, 0, false, {"StepSectorHeight Up -"}},
      {"Geometry Shift Down", G, vk::Down, S, false, {"StepSectorHeight Down Shift"}},
      {"Geometry Ctrl Up", G, vk::Up, C, false, {"MoveWallBreak Up Ctrl"}},
      {"Geometry Ctrl Shift Down", G, vk::Down, C | S, false, {"MoveWallBreak Down ShiftCtrl"}},
      {"Geometry Alt Up", G, vk::Up, A, false, {}},
      {"Geometry Ctrl Alt Up", G, vk::Up, C | A, false, {}},
      {"Geometry Left", G, vk::Left, 0, false, {}},
      {"Select Up, block shown", M, vk::Up, 0, true, {"StepSectorHeight Up -", "click SpeedButton61"}},
      {"Select Shift Up, block shown", M, vk::Up, S, true, {"StepSectorHeight Up Shift"}},
      {"Texturing Up", EditorMode::Texturing, vk::Up, 0, false, {}},
      {"Texturing Ctrl Up", EditorMode::Texturing, vk::Up, C, false, {"MoveWallBreak Up Ctrl"}},
      {"Items Up", EditorMode::Items, vk::Up, 0, false, {"AdjustItem Up 00"}},
      {"Items Ctrl Shift Up", EditorMode::Items, vk::Up, C | S, false, {"MoveWallBreak Up ShiftCtrl", "AdjustItem Up 11"}},
      {"Lights Up", Li, vk::Up, 0, false, {"AdjustLightHeight Up -"}},
      {"Lights Ctrl Up moves the seam and the light", Li, vk::Up, C, false,
       {"MoveWallBreak Up Ctrl", "MoveLightByKey Up"}},
      {"Lights Ctrl Left", Li, vk::Left, C, false, {"MoveLightByKey Left"}},
      {"Lights Left", Li, vk::Left, 0, false, {}},
  };
  for (const KeyCase& c : cases) Run(c);
}

// In Select, Q and A raise the marked floor by +1 and -1, and W and S move the ceiling by -1 and
// +1. Shift changes neither. In Flyby, only Q and A act. With the block shown, Z still logs the
// click, so the click comes before any letter is matched.
TEST_F(KeyRoadTest, LettersCountWithAndWithoutShift)
{
  const EditorMode M = EditorMode::Select;
  const EditorMode F = EditorMode::FlybyCameras;
  const KeyCase cases[] = {
      {"Select Q", M, Q, 0, false, {"RaiseMarkedFloor 1"}},
      {"Select Shift Q", M, Q, S, false, {"RaiseMarkedFloor 1"}},
      {"Select A", M, KA, 0, false, {"RaiseMarkedFloor -1"}},
      {"Select Shift A", M, KA, S, false, {"RaiseMarkedFloor -1"}},
      {"Select W", M, W, 0, false, {"RaiseMarkedCeiling -1"}},
      {"Select Shift W", M, W, S, false, {"RaiseMarkedCeiling -1"}},
      {"Select S", M, KS, 0, false, {"RaiseMarkedCeiling 1"}},
      {"Select Shift S", M, KS, S, false, {"RaiseMarkedCeiling 1"}},
      // The block is selected first, unless Shift is held.
      {"Select Q, block shown", M, Q, 0, true, {"click SpeedButton61", "RaiseMarkedFloor 1"}},
      {"Select Shift Q, block shown", M, Q, S, true, {"RaiseMarkedFloor 1"}},
      {"Select any key, block shown", M, vk::Letter('Z'), 0, true, {"click SpeedButton61"}},
      {"Select Z", M, vk::Letter('Z'), 0, false, {}},
      {"Flyby Q", F, Q, 0, false, {"AdjustFlybyHeight 1"}},
      {"Flyby Shift Q", F, Q, S, false, {"AdjustFlybyHeight 1"}},
      {"Flyby A", F, KA, 0, false, {"AdjustFlybyHeight -1"}},
      {"Flyby Shift A", F, KA, S, false, {"AdjustFlybyHeight -1"}},
      {"Flyby W", F, W, 0, false, {}},
      {"Geometry Q", EditorMode::Geometry, Q, 0, false, {}},
      {"Lights Q", EditorMode::Lights, Q, S, false, {}},
  };
  for (const KeyCase& c : cases) Run(c);
}

TEST_F(KeyRoadTest, TheModeTable)
{
  // A known gamma lets the Home rows check that the status text carries the current value, 7.
  scene.Gamma = 7;
  // Rows with an empty log mark keys that a mode leaves alone. Examples are Items PgUp (PgDn
  // resets the placement), Delete in Texturing and Geometry, and Enter in Triggers. The mode cast
  // from 12 checks that an out-of-range mode runs nothing.
  const KeyCase cases[] = {
      {"Geometry PgUp", EditorMode::Geometry, vk::Prior, 0, false, {"AdjustGamma PgUp"}},
      {"Geometry PgDn", EditorMode::Geometry, vk::Next, 0, false, {"AdjustGamma PgDn"}},
      {"Geometry Home", EditorMode::Geometry, vk::Home, 0, false, {"status 1 Gama value:7"}},
      {"Lights PgUp", EditorMode::Lights, vk::Prior, 0, false, {"AdjustGamma PgUp"}},
      {"Lights Home", EditorMode::Lights, vk::Home, 0, false, {"status 1 Gama value:7"}},
      {"Items Left", EditorMode::Items, vk::Left, S, false, {"AdjustItem Left 10"}},
      {"Items Right Ctrl", EditorMode::Items, vk::Right, C, false, {"AdjustItem Right 01"}},
      {"Items Enter", EditorMode::Items, vk::Return, 0, false, {"TurnItem"}},
      {"Items Delete", EditorMode::Items, vk::Delete, 0, false, {"click Button1"}},
      {"Items PgDn", EditorMode::Items, vk::Next, 0, false, {"ResetItemPlacement"}},
      {"Items PgUp", EditorMode::Items, vk::Prior, 0, false, {}},
      {"Cameras Down", EditorMode::Cameras, vk::Down, S, false, {"AdjustCameraHeight Down Shift"}},
      {"Cameras Left", EditorMode::Cameras, vk::Left, 0, false, {}},
      {"Cameras Delete", EditorMode::Cameras, vk::Delete, 0, false, {"click Button7"}},
      {"Lights Delete", EditorMode::Lights, vk::Delete, 0, false, {"click Button27"}},
      {"Statics Right", EditorMode::Statics, vk::Right, S | C, false, {"AdjustOrnament Right 11"}},
      {"Statics Enter", EditorMode::Statics, vk::Return, 0, false, {"TurnOrnament"}},
      {"Statics Delete", EditorMode::Statics, vk::Delete, 0, false, {"click Button4"}},
      {"Portals Left", EditorMode::Portals, vk::Left, 0, false, {"AdjustPortalElevation Left"}},
      {"Portals Delete", EditorMode::Portals, vk::Delete, 0, false, {"click Button31"}},
      {"Flyby Left", EditorMode::FlybyCameras, vk::Left, S, false, {"TurnFlybyYaw Left Shift"}},
      {"Flyby Down", EditorMode::FlybyCameras, vk::Down, 0, false, {"TurnFlybyPitch Down -"}},
      {"Flyby Delete", EditorMode::FlybyCameras, vk::Delete, 0, false, {"click Button34"}},
      {"Sounds Up", EditorMode::SoundSources, vk::Up, 0, false, {"AdjustSoundHeight Up -"}},
      {"Sounds Delete", EditorMode::SoundSources, vk::Delete, 0, false, {"click Button35"}},
      {"Texturing Delete", EditorMode::Texturing, vk::Delete, 0, false, {}},
      {"Triggers Enter", EditorMode::Triggers, vk::Return, 0, false, {}},
      {"Geometry Delete", EditorMode::Geometry, vk::Delete, 0, false, {}},
      {"a mode past the last", static_cast<EditorMode>(12), vk::Delete, 0, false, {}},
  };
  for (const KeyCase& c : cases) Run(c);
}

// Enter and Space step their marks through 1, 2, 3, 4 and wrap to 0. Six presses from 0 therefore
// give 1, 2, 3, 4, 0, 1.
TEST_F(KeyRoadTest, EnterAndSpaceCycleTheSlopeAndSplitMarksInSelectMode)
{
  MakeRooms();
  scene.Mode = EditorMode::Select;
  std::vector<int> slopes, splits;
  for (int i = 0; i < 6; ++i) {
    input->KeyDown(vk::Return, 0);
    slopes.push_back(scene.SlopeMark);
  }
  EXPECT_EQ(slopes, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(scene.SplitMark, 0);
  // The slope mark refreshes the room (grid and view), then the room again.
  const TLog once = {"DrawSectorGrid", "Rebuild", "Rebuild"};
  TLog expected;
  // The expected log is the three-call group repeated once per Enter press, six groups in all.
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(Take(), expected);
  for (int i = 0; i < 6; ++i) {
    input->KeyDown(vk::Space, 0);
    splits.push_back(scene.SplitMark);
  }
  EXPECT_EQ(splits, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  // Space leaves exactly one Rebuild per press, without the grid redraw that Enter adds.
  EXPECT_EQ(Take(), TLog(6, "Rebuild"));
  // With the split flag the slope mark cycles the split mark.
  scene.Dirty.fill(false);
  // After the six Space presses SplitMark is 1, so this call moves it to 2. SlopeMark keeps the 1
  // left by the Enter loop.
  input->CycleSlopeMark(true);
  EXPECT_EQ(scene.SplitMark, 2);
  EXPECT_EQ(scene.SlopeMark, 1);
  EXPECT_TRUE(scene.Dirty[ViewPart::CurrentRoom]);
  EXPECT_FALSE(scene.Dirty[ViewPart::OtherRooms]);
}

// The dirty flags are cleared first, so the loop below proves the wheel marks no view part.
// WheelDown moves by +0.1 on each axis and WheelUp by -0.1, and each is followed by one Render.
TEST_F(KeyRoadTest, TheWheelZoomsByATenthAndOnlyRenders)
{
  scene.Dirty.fill(false);
  input->WheelDown();
  input->WheelUp();
  EXPECT_EQ(Take(), (TLog{"MoveBy 0.1 0.1 0.1", "Render", "MoveBy -0.1 -0.1 -0.1", "Render"}));
  for (bool dirty : scene.Dirty) EXPECT_FALSE(dirty);
}

}  // namespace
}  // namespace input_test
