// The key road of the main window and the mouse wheel.
#include <string>

#include "editor/input/run_handler.h"
#include "editor/input/view_input.h"
#include "scene/scene.h"

namespace {

// The four arrow keys; IsUpDown is the vertical pair, used where a routine steps a height or a
// pitch.
bool IsArrow(TKeyCode key) { return key == vk::Left || key == vk::Up || key == vk::Right || key == vk::Down; }
bool IsUpDown(TKeyCode key) { return key == vk::Up || key == vk::Down; }

}  // namespace

// Writes the gamma into status panel 1; Home calls it in Geometry and Lights modes.
void TViewInput::ShowGamma()
{
  host_.SetStatusText(1, "Gama value:" + std::to_string(scene_.Gamma));
}

void TViewInput::KeyDown(TKeyCode key, TShiftState shift)
{
  const EditorMode mode = scene_.Mode;
  // Escape ends here in every mode, so no mode row ever sees it: in Select it clicks
  // SpeedButton12, elsewhere it only rebuilds the current-room layer and draws a frame, without
  // rebuilding the scene.
  if (key == vk::Escape) {
    if (mode == EditorMode::Select) {
      host_.ClickButton("SpeedButton12");
    } else {
      // Building the layer again clears the red block faces and the hit flag.
      view_.BuildLayer(SceneLayer::CurrentRoom);
      view_.Render();
    }
    return;
  }
  const bool ctrl = (shift & ssCtrl) != 0;
  const bool alt = (shift & ssAlt) != 0;
  // Heights step before the mode table, which runs after them as well.
  if (IsUpDown(key) && !ctrl && !alt && (mode == EditorMode::Geometry || mode == EditorMode::Select))
    RunHandler(Handlers.StepSectorHeight, key, shift);
  // Ctrl+Up/Down moves the wall break in every mode, and the mode table still runs: in Lights the
  // same press also reaches MoveLightByKey, and in Cameras, FlybyCameras and SoundSources it
  // reaches their height or pitch routine.
  if (IsUpDown(key) && ctrl && !alt) RunHandler(Handlers.MoveWallBreak, key, shift);
  RunModeKeys(key, shift);
}

// Each test in a case is its own if, so one key can run several rows. Alt is never tested here,
// and Shift and Ctrl reach the routines only as passed.
void TViewInput::RunModeKeys(TKeyCode key, TShiftState shift)
{
  const bool shiftDown = (shift & ssShift) != 0;
  const bool ctrl = (shift & ssCtrl) != 0;
  const TViewHandlers& h = Handlers;
  switch (scene_.Mode) {
    case EditorMode::Geometry:
      if (key == vk::Prior || key == vk::Next) RunHandler(h.AdjustGamma, key);
      if (key == vk::Home) ShowGamma();
      break;
    case EditorMode::Select:
      // While red block faces show and Shift is up, every key press in Select first clicks
      // SpeedButton61, as a Select click does, and then the key's own row runs.
      if (BlockHighlightShown() && !shiftDown) host_.ClickButton("SpeedButton61");
      // Return cycles the slope mark; Space, below, cycles the split mark.
      if (key == vk::Return) CycleSlopeMark(false);
      if (key == vk::Letter('Q')) RunHandler(h.RaiseMarkedFloor, +1);
      if (key == vk::Letter('A')) RunHandler(h.RaiseMarkedFloor, -1);
      if (key == vk::Letter('W')) RunHandler(h.RaiseMarkedCeiling, -1);
      if (key == vk::Letter('S')) RunHandler(h.RaiseMarkedCeiling, +1);
      if (key == vk::Space) CycleSplitMark();
      break;
    case EditorMode::Items:
      if (IsArrow(key)) RunHandler(h.AdjustItem, key, shiftDown, ctrl);
      if (key == vk::Return) RunHandler(h.TurnItem);
      if (key == vk::Delete) host_.ClickButton("Button1");
      if (key == vk::Next) RunHandler(h.ResetItemPlacement);
      break;
    case EditorMode::Cameras:
      if (IsUpDown(key)) RunHandler(h.AdjustCameraHeight, key, shift);
      if (key == vk::Delete) host_.ClickButton("Button7");
      break;
    case EditorMode::Lights:
      // Ctrl is left out so that Ctrl+Up/Down in Lights moves the light through MoveLightByKey
      // instead of changing its height.
      if (IsUpDown(key) && !ctrl) RunHandler(h.AdjustLightHeight, key, shift);
      if (key == vk::Delete) host_.ClickButton("Button27");
      if (key == vk::Prior || key == vk::Next) RunHandler(h.AdjustGamma, key);
      if (key == vk::Home) ShowGamma();
      if (IsArrow(key) && ctrl) RunHandler(h.MoveLightByKey, key);
      break;
    case EditorMode::Statics:
      if (IsArrow(key)) RunHandler(h.AdjustOrnament, key, shiftDown, ctrl);
      if (key == vk::Return) RunHandler(h.TurnOrnament);
      if (key == vk::Delete) host_.ClickButton("Button4");
      break;
    case EditorMode::Portals:
      if (IsArrow(key)) RunHandler(h.AdjustPortalElevation, key);
      if (key == vk::Delete) host_.ClickButton("Button31");
      break;
    case EditorMode::FlybyCameras:
      if (key == vk::Left || key == vk::Right) RunHandler(h.TurnFlybyYaw, key, shift);
      if (IsUpDown(key)) RunHandler(h.TurnFlybyPitch, key, shift);
      if (key == vk::Letter('Q')) RunHandler(h.AdjustFlybyHeight, +1);
      if (key == vk::Letter('A')) RunHandler(h.AdjustFlybyHeight, -1);
      if (key == vk::Delete) host_.ClickButton("Button34");
      break;
    case EditorMode::SoundSources:
      if (IsUpDown(key)) RunHandler(h.AdjustSoundHeight, key, shift);
      if (key == vk::Delete) host_.ClickButton("Button35");
      break;
    default:
      // Texturing and Triggers have no keys of their own.
      break;
  }
}

// A down step adds 0.1 to the three scale factors and the camera distance, and WheelUp subtracts
// it; only a frame is drawn, and the scene is not rebuilt.
void TViewInput::WheelDown()
{
  view_.MoveBy(0.1f, 0.1f, 0.1f);
  view_.Render();
}

void TViewInput::WheelUp()
{
  view_.MoveBy(-0.1f, -0.1f, -0.1f);
  view_.Render();
}
