/*
 * Recording doubles for the view input tests. The view and host append one text line per call to a
 * log shared with the test, and picks answer with the tag the test placed in the view.
 * RecordAllHandlers fills each handler slot with a lambda that logs its name and arguments in the
 * same text forms the tables expect. InputTest wires one log into the view, the host and the
 * handlers, and builds a 12-room project with room 1 current. Take returns and empties that log,
 * so each check covers only the calls since the previous one.
 */
#include "recording_input.h"

#include <sstream>

#include "scene/room_ops.h"

namespace input_test {

namespace {

// Default stream formatting uses six significant digits, so the float 0.1 widened to double prints
// as "0.1" and -0.1 as "-0.1", matching the wheel test.
std::string Num(double v)
{
  std::ostringstream s;
  s << v;
  return s.str();
}

// Only the arrows and the page keys get names; any other key is logged as its numeric code.
std::string KeyName(TKeyCode key)
{
  switch (key) {
    case vk::Up:
      return "Up";
    case vk::Down:
      return "Down";
    case vk::Left:
      return "Left";
    case vk::Right:
      return "Right";
    case vk::Prior:
      return "PgUp";
    case vk::Next:
      return "PgDn";
    default:
      return std::to_string(key);
  }
}

// The order is fixed as Shift, Ctrl, Alt, so C | S prints "ShiftCtrl" whichever way the flags were
// combined. No flag gives "-", as in "StepSectorHeight Up -".
std::string ShiftName(TShiftState s)
{
  std::string name;
  if (s & ssShift) name += "Shift";
  if (s & ssCtrl) name += "Ctrl";
  if (s & ssAlt) name += "Alt";
  return name.empty() ? "-" : name;
}

// Two flags are concatenated in the logs. For example, AdjustItem with Shift but no Ctrl logs
// "10".
std::string Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

void TRecordingView::MoveBy(float a, float b, float c)
{
  log_.push_back("MoveBy " + Num(a) + " " + Num(b) + " " + Num(c));
}

// The minimum, maximum and offset go to box[0..2], box[3..5] and box[6..8]. Only the call's name
// is logged.
void TRecordingView::SetSceneBox(const double minimum[3], const double maximum[3], const double offset[3])
{
  for (int i = 0; i < 3; ++i) {
    box[i] = minimum[i];
    box[3 + i] = maximum[i];
    box[6 + i] = offset[i];
  }
  log_.push_back("SetSceneBox");
}

void TRecordingView::SetBackColor(uint32_t colour) { log_.push_back("SetBackColor " + std::to_string(colour)); }

// The suffix records which hidden-face mode was asked for. The test's tag is copied out even when
// its Kind is 0, and only a nonzero Kind counts as a hit.
bool TRecordingView::Pick(int x, int y, TPickTag& tag, THiddenFaces hiddenFaces)
{
  const char* hidden = hiddenFaces == THiddenFaces::AsDrawn       ? " with hidden faces as drawn ones"
                       : hiddenFaces == THiddenFaces::BehindDrawn ? " with hidden faces behind drawn ones"
                                                                  : "";
  log_.push_back("Pick " + std::to_string(x) + "," + std::to_string(y) + hidden);
  tag = under;
  return tag.Kind != 0;
}

bool TRecordingView::PickInSlot(int x, int y, TPickTag& tag, int slot)
{
  log_.push_back("PickInSlot " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(slot));
  tag = under;
  return tag.Kind != 0;
}

// Unlike SetButtonDown, which changes the held state silently, a press both marks the button down
// and logs it.
void TRecordingHost::PressButton(std::string_view name)
{
  down.insert(std::string(name));
  log_.push_back("press " + std::string(name));
}

void TRecordingHost::SetButtonDown(std::string_view name, bool isDown)
{
  if (isDown)
    down.insert(std::string(name));
  else
    down.erase(std::string(name));
}

void TRecordingHost::SetStatusText(int panel, const std::string& text)
{
  log_.push_back("status " + std::to_string(panel) + " " + text);
}

// One factory per handler signature builds logging lambdas. Each captures the log by reference,
// which is safe in InputTest because there the log is declared before input, so it outlives the
// handlers. Names are string literals, so the captured pointers stay valid.
void RecordAllHandlers(TViewHandlers& h, TLog& log)
{
  auto action = [&log](const char* name) { return [&log, name] { log.push_back(name); }; };
  auto key = [&log](const char* name) {
    return [&log, name](TKeyCode k) { log.push_back(std::string(name) + " " + KeyName(k)); };
  };
  auto keyShift = [&log](const char* name) {
    return [&log, name](TKeyCode k, TShiftState s) {
      log.push_back(std::string(name) + " " + KeyName(k) + " " + ShiftName(s));
    };
  };
  // The shift and ctrl booleans print as two digits, with the shift flag first.
  auto keyAdjust = [&log](const char* name) {
    return [&log, name](TKeyCode k, bool shift, bool ctrl) {
      log.push_back(std::string(name) + " " + KeyName(k) + " " + Flag(shift) + Flag(ctrl));
    };
  };
  auto step = [&log](const char* name) {
    return [&log, name](int n) { log.push_back(std::string(name) + " " + std::to_string(n)); };
  };
  h.ClickFloorShape = action("ClickFloorShape");
  h.ClickCeilingShape = action("ClickCeilingShape");
  h.StepSectorHeight = keyShift("StepSectorHeight");
  h.MoveWallBreak = keyShift("MoveWallBreak");
  h.ClickMarkSector = [&log](bool alt) { log.push_back("ClickMarkSector " + Flag(alt)); };
  h.RaiseMarkedFloor = step("RaiseMarkedFloor");
  h.RaiseMarkedCeiling = step("RaiseMarkedCeiling");
  h.ClickPickTexture = action("ClickPickTexture");
  h.ClickApplyTexture = action("ClickApplyTexture");
  h.ToggleFaceFlag = action("ToggleFaceFlag");
  h.CycleFaceRotation = action("CycleFaceRotation");
  h.ClickPasteFloorBlock = action("ClickPasteFloorBlock");
  h.ClickPasteCeilingBlock = action("ClickPasteCeilingBlock");
  h.ClickSetStartSector = action("ClickSetStartSector");
  h.SetSectorDoorRoom = action("SetSectorDoorRoom");
  h.AddLight = action("AddLight");
  h.MoveLight = action("MoveLight");
  h.SelectLight = action("SelectLight");
  h.CloneLight = action("CloneLight");
  h.AdjustLightHeight = keyShift("AdjustLightHeight");
  h.MoveLightByKey = key("MoveLightByKey");
  h.AdjustGamma = key("AdjustGamma");
  h.AddOrnament = action("AddOrnament");
  h.MoveOrnament = action("MoveOrnament");
  h.SelectOrnament = action("SelectOrnament");
  h.AdjustOrnament = keyAdjust("AdjustOrnament");
  h.TurnOrnament = action("TurnOrnament");
  h.AddItem = action("AddItem");
  h.MoveItem = action("MoveItem");
  h.SelectItem = action("SelectItem");
  h.AdjustItem = keyAdjust("AdjustItem");
  h.TurnItem = action("TurnItem");
  h.ResetItemPlacement = action("ResetItemPlacement");
  h.AddCamera = action("AddCamera");
  h.MoveCamera = action("MoveCamera");
  h.SelectCamera = action("SelectCamera");
  h.AdjustCameraHeight = keyShift("AdjustCameraHeight");
  h.AddFlybyCamera = action("AddFlybyCamera");
  h.MoveFlybyCamera = action("MoveFlybyCamera");
  h.SelectFlybyCamera = action("SelectFlybyCamera");
  h.TurnFlybyYaw = keyShift("TurnFlybyYaw");
  h.TurnFlybyPitch = keyShift("TurnFlybyPitch");
  h.AdjustFlybyHeight = step("AdjustFlybyHeight");
  h.AddSoundSource = action("AddSoundSource");
  h.MoveSoundSource = action("MoveSoundSource");
  h.SelectSoundSource = action("SelectSoundSource");
  h.AdjustSoundHeight = keyShift("AdjustSoundHeight");
  h.AddPortal = action("AddPortal");
  h.MovePortal = action("MovePortal");
  h.SelectPortal = action("SelectPortal");
  h.AdjustPortalElevation = key("AdjustPortalElevation");
  h.PickTriggerItem = [&log](bool alt, bool ctrl) { log.push_back("PickTriggerItem " + Flag(alt) + Flag(ctrl)); };
  h.DrawSectorGrid = action("DrawSectorGrid");
  h.ShowSelectedBlock = action("ShowSelectedBlock");
  h.CenterMapOnRoom = action("CenterMapOnRoom");
}

// Twelve default rooms make indexes up to 11 valid. The handlers are filled only after input
// exists, since they live in its Handlers member.
InputTest::InputTest()
{
  project.Rooms.assign(12, tcuarto{});
  project.CurrentRoom = 1;
  scene.Project = &project;
  input = std::make_unique<TViewInput>(scene, project, view, host);
  RecordAllHandlers(input->Handlers, log);
}

// Room 0 is left as constructed. Rooms 1 and 2 get their sizes before ResetRoom is called on each.
void InputTest::MakeRooms()
{
  project.RoomCount = 2;
  for (int r = 1; r <= 2; ++r) {
    project.Rooms[static_cast<size_t>(r)].Width = 6;
    project.Rooms[static_cast<size_t>(r)].Depth = 5;
    project.Rooms[static_cast<size_t>(r)].Height = 3;
    ResetRoom(project.Rooms[static_cast<size_t>(r)]);
  }
}

// The swap hands over the recorded lines and leaves the shared log empty for the next step.
TLog InputTest::Take()
{
  TLog taken;
  taken.swap(log);
  return taken;
}

}  // namespace input_test
