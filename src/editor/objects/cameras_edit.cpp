// Cameras and sinks, flyby cameras and sound sources of the project, and
// "Clear All Objetcs".
#include <algorithm>

#include "editor/objects/object_editor.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// Callers pass indexes from 1 up to the list's count, the same range that every loop over these
// lists walks, so the count doubles as the index of the last entry.
template <class T, std::size_t N>
T& Entry(TOneBasedArray<T, N>& list, int index)
{
  return list[static_cast<std::size_t>(index)];
}

// Holds a height between 0 and 32767, the top of int16_t: a height of 2 lowered by 4 gives 0, not
// -2.
int16_t HeightAtLeastZero(int height) { return static_cast<int16_t>(std::clamp(height, 0, 0x7FFF)); }

// Yaw and pitch run 0..359: past either end they jump to the other.
int16_t WrapAngle(int angle) { return static_cast<int16_t>(angle > 359 ? 0 : angle < 0 ? 359 : angle); }

}  // namespace

void TObjectEditor::CamerasMode(bool down)
{
  // The mode switches first; then the view of this kind of object is redrawn, as in the two
  // methods that follow.
  SetMode(EditorMode::Cameras, down);
  input_.RefreshCameras();
}

void TObjectEditor::FlybyCamerasMode(bool down)
{
  SetMode(EditorMode::FlybyCameras, down);
  input_.RefreshFlybyCameras();
}

void TObjectEditor::SoundSourcesMode(bool down)
{
  SetMode(EditorMode::SoundSources, down);
  input_.RefreshSoundSources();
}

// ---- cameras and sinks -----------------------------------------------------------

void TObjectEditor::AddCamera()
{
  const TPickTag& pick = input_.PickResult;
  // A click on a camera already in the level (pick kind 4) only makes it the current one and adds
  // nothing.
  if (PickIsObject(4, project_.CameraCount, kMaxCameras)) {
    project_.CurrentCamera = static_cast<int16_t>(pick.ObjectIndex);
    StatusCount(2, "Current Camera/Sink:", project_.CurrentCamera);
    input_.RefreshCameras();
    return;
  }
  // A new camera goes only on a sector of the current room or of the neighbour room; a click
  // anywhere else does nothing.
  if (!PickIsSector() || (pick.Room != project_.CurrentRoom && pick.Room != project_.NeighbourRoom)) return;
  // The pick is taken before the limit test, so it is used up even when the list is full.
  TakePick();
  // A count found above the limit is pulled back to it before the message.
  if (project_.CameraCount >= kMaxCameras) {
    project_.CameraCount = kMaxCameras;
    ShowMessageT("Only 99 max cameras per level");
    return;
  }
  // The count goes up first, and the new entry sits at the new count.
  ++project_.CameraCount;
  tproject_camera& c = Entry(project_.Cameras, project_.CameraCount);
  // Cleared so that nothing left in this slot by an earlier entry carries over.
  c = {};
  c.Room = pick.Room;
  c.Row = pick.Row;
  c.Column = pick.Column;
  c.Kind = static_cast<int16_t>(panel_.Cameras.Kind);
  // Kind 0 starts 4 above the floor; any other kind starts at 0.
  c.Height = c.Kind == 0 ? 4 : 0;
  c.Strength = static_cast<uint16_t>(panel_.Cameras.Strength);
  c.Flags = static_cast<uint16_t>(panel_.Cameras.Flags);
  // The new camera becomes current, so the keys and Replace act on it at once.
  project_.CurrentCamera = project_.CameraCount;
  StatusCount(1, "Cameras in Level:", project_.CameraCount);
  StatusCount(2, "Current Camera/Sink:", project_.CurrentCamera);
  input_.RefreshCameras();
  // The wall label follows the kind: 0 is a camera, anything else a sink.
  TellWall(c.Kind == 0 ? "Camera" : "Sink", project_.CurrentCamera);
}

void TObjectEditor::MoveCamera()
{
  // Moving needs both a picked sector and a valid current camera. Any room is accepted here,
  // unlike Add.
  if (!PickIsSector() || !ValidCurrentCamera(project_)) return;
  TakePick();
  tproject_camera& c = Entry(project_.Cameras, project_.CurrentCamera);
  // Only the room, row and column change; height, kind and settings stay.
  c.Room = input_.PickResult.Room;
  c.Row = input_.PickResult.Row;
  c.Column = input_.PickResult.Column;
  StatusCount(1, "Cameras in Level:", project_.CameraCount);
  StatusCount(2, "Current Camera/Sink:", project_.CurrentCamera);
  input_.RefreshCameras();
  TellWall(c.Kind == 0 ? "Camera" : "Sink", project_.CurrentCamera);
}

void TObjectEditor::SelectCamera()
{
  // Only a click on a camera (pick kind 4) selects.
  if (!PickIsObject(4, project_.CameraCount, kMaxCameras)) return;
  project_.CurrentCamera = static_cast<int16_t>(input_.PickResult.ObjectIndex);
  const tproject_camera& c = Entry(project_.Cameras, project_.CurrentCamera);
  // The panel has two kinds: any nonzero kind on the camera shows as 1.
  panel_.Cameras.Kind = c.Kind == 0 ? 0 : 1;
  panel_.Cameras.Strength = c.Strength;
  panel_.Cameras.Flags = c.Flags;
  // The panel is told to redraw, so that it shows the values just copied in.
  Notify(prompts_.PanelChanged);
  StatusCount(1, "Cameras in Level:", project_.CameraCount);
  StatusCount(2, "Current Camera/Sink:", project_.CurrentCamera);
  input_.RefreshCameras();
}

void TObjectEditor::ReplaceCamera()
{
  // The panel's kind, strength and flags go into the current camera; its place and height stay as
  // they are.
  if (!ValidCurrentCamera(project_)) return;
  tproject_camera& c = Entry(project_.Cameras, project_.CurrentCamera);
  c.Kind = static_cast<int16_t>(panel_.Cameras.Kind);
  c.Strength = static_cast<uint16_t>(panel_.Cameras.Strength);
  c.Flags = static_cast<uint16_t>(panel_.Cameras.Flags);
  input_.RefreshCameras();
  // Focus leaves the panel control, so that the next keys go to the view.
  host_.ClearActiveControl();
}

void TObjectEditor::DeleteCamera()
{
  if (project_.CameraCount <= 0) return;
  // The count first comes down to the limit if it is above it, then drops by one: 5 cameras become
  // 4. No entries are moved.
  project_.CameraCount = static_cast<int16_t>(std::min<int>(project_.CameraCount, kMaxCameras) - 1);
  // Keeps the current camera at or below the new count: current 5 with a count of 4 becomes 4.
  project_.CurrentCamera = std::min(project_.CurrentCamera, project_.CameraCount);
  StatusCount(1, "Cameras in Level:", project_.CameraCount);
  StatusCount(2, "Current Cameras:", project_.CurrentCamera);
  input_.RefreshCameras();
  host_.ClearActiveControl();
}

void TObjectEditor::AdjustCameraHeight(TKeyCode key, TShiftState shift)
{
  if (!ValidCurrentCamera(project_)) return;
  tproject_camera& c = Entry(project_.Cameras, project_.CurrentCamera);
  // Shift moves by 4, a plain key by 1.
  const int step = (shift & ssShift) != 0 ? 4 : 1;
  // Up raises the height and any other key lowers it: height 2 with Shift+Down gives -2, held at
  // 0.
  c.Height = HeightAtLeastZero(c.Height + (key == vk::Up ? step : -step));
  input_.RefreshCameras();
}

// ---- flyby cameras -----------------------------------------------------------------

void TObjectEditor::AddFlybyCamera()
{
  const TPickTag& pick = input_.PickResult;
  // A click on a flyby camera (pick kind 7) only makes it current.
  if (PickIsObject(7, project_.FlybyCount, kMaxFlybys)) {
    project_.CurrentFlyby = static_cast<int16_t>(pick.ObjectIndex);
    StatusCount(2, "Current FlybyCamera:", project_.CurrentFlyby);
    StatusCount(1, "Flyby Cameras in Level:", project_.FlybyCount);
    input_.RefreshFlybyCameras();
    return;
  }
  // As with cameras, a new flyby goes only in the current or the neighbour room.
  if (!PickIsSector() || (pick.Room != project_.CurrentRoom && pick.Room != project_.NeighbourRoom)) return;
  TakePick();
  if (project_.FlybyCount >= kMaxFlybys) {
    project_.FlybyCount = kMaxFlybys;
    ShowMessageT("Only 128 max flybycameras per level");
    return;
  }
  // The panel group is both read and changed here: its number moves on after use.
  TFlybyGroup& g = panel_.Flybys;
  ++project_.FlybyCount;
  tproject_flyby& f = Entry(project_.Flybys, project_.FlybyCount);
  f = {};
  f.Room = pick.Room;
  f.Column = pick.Column;
  f.Row = pick.Row;
  // Number and sequence are cast to a byte, so panel values above 255 keep only their low byte.
  f.Number = static_cast<uint8_t>(g.Number);
  f.Sequence = static_cast<uint8_t>(g.Sequence);
  // The panel number moves on so the next flyby gets the next one: panel 3 gives this flyby 3 and
  // then shows 4.
  ++g.Number;
  f.Timer = static_cast<uint16_t>(g.Timer);
  f.Speed = static_cast<int16_t>(g.Speed);
  f.Roll = static_cast<int16_t>(g.Roll);
  f.Fov = static_cast<int16_t>(g.Fov);
  // Aim and height carry over from the entry just before in the list, so a path keeps its line of
  // sight. The very first flyby gets height 4, and the reset above leaves its pitch and yaw at 0.
  if (project_.FlybyCount > 1) {
    // The one added before it in the list, not the current one.
    const tproject_flyby& before = Entry(project_.Flybys, project_.FlybyCount - 1);
    f.Pitch = before.Pitch;
    f.Yaw = before.Yaw;
    f.Height = before.Height;
  } else {
    f.Height = 4;
  }
  // Each checked box n sets bit n: boxes 0 and 2 give 1 + 4 = 5.
  for (std::size_t n = 0; n < g.Flags.size(); ++n)
    if (g.Flags[n]) f.Flags = static_cast<uint16_t>(f.Flags | (1u << n));
  project_.CurrentFlyby = project_.FlybyCount;
  // Needed because the panel number was moved on above.
  Notify(prompts_.PanelChanged);
  StatusCount(1, "FlybyCameras in Level:", project_.FlybyCount);
  StatusCount(2, "Current FlybyCamera:", project_.CurrentFlyby);
  input_.RefreshFlybyCameras();
  TellWall("Flyby camera", project_.CurrentFlyby);
}

void TObjectEditor::MoveFlybyCamera()
{
  // Only the sector changes; aim, height and settings stay.
  if (!PickIsSector() || !ValidCurrentFlyby(project_)) return;
  TakePick();
  tproject_flyby& f = Entry(project_.Flybys, project_.CurrentFlyby);
  f.Room = input_.PickResult.Room;
  f.Row = input_.PickResult.Row;
  f.Column = input_.PickResult.Column;
  StatusCount(1, "Total Flyby Cameras in Level:", project_.FlybyCount);
  StatusCount(2, "Current FlybyCamera:", project_.CurrentFlyby);
  input_.RefreshFlybyCameras();
  TellWall("Flyby camera", project_.CurrentFlyby);
}

void TObjectEditor::SelectFlybyCamera()
{
  // Only a click on a flyby (pick kind 7) selects.
  if (!PickIsObject(7, project_.FlybyCount, kMaxFlybys)) return;
  project_.CurrentFlyby = static_cast<int16_t>(input_.PickResult.ObjectIndex);
  const tproject_flyby& f = Entry(project_.Flybys, project_.CurrentFlyby);
  TFlybyGroup& g = panel_.Flybys;
  g.Number = f.Number;
  g.Sequence = f.Sequence;
  g.Timer = f.Timer;
  g.Speed = f.Speed;
  g.Roll = f.Roll;
  g.Fov = static_cast<uint16_t>(f.Fov);
  // Unpacks the flags as AddFlybyCamera packs them: bit n checks box n.
  for (std::size_t n = 0; n < g.Flags.size(); ++n) g.Flags[n] = (f.Flags & (1u << n)) != 0;
  Notify(prompts_.PanelChanged);
  StatusCount(1, "Flyby Cameras in Level:", project_.FlybyCount);
  StatusCount(2, "Current FlybyCamera:", project_.CurrentFlyby);
  input_.RefreshFlybyCameras();
}

void TObjectEditor::ReplaceFlybyCamera()
{
  // Unlike Add, Replace leaves the panel number as it is, and keeps the place, aim and height.
  if (!ValidCurrentFlyby(project_)) return;
  tproject_flyby& f = Entry(project_.Flybys, project_.CurrentFlyby);
  const TFlybyGroup& g = panel_.Flybys;
  f.Number = static_cast<uint8_t>(g.Number);
  f.Sequence = static_cast<uint8_t>(g.Sequence);
  f.Timer = static_cast<uint16_t>(g.Timer);
  f.Speed = static_cast<int16_t>(g.Speed);
  f.Roll = static_cast<int16_t>(g.Roll);
  f.Fov = static_cast<int16_t>(g.Fov);
  // Cleared first so that an unchecked box also clears its bit; OR-ing alone would only ever set
  // bits.
  f.Flags = 0;
  for (std::size_t n = 0; n < g.Flags.size(); ++n)
    if (g.Flags[n]) f.Flags = static_cast<uint16_t>(f.Flags | (1u << n));
  input_.RefreshFlybyCameras();
  host_.ClearActiveControl();
}

void TObjectEditor::DeleteFlybyCamera()
{
  if (project_.FlybyCount <= 0) return;
  // As for cameras, the count drops by one (first pulled down to the limit) and the entries stay
  // in place.
  project_.FlybyCount = static_cast<int16_t>(std::min<int>(project_.FlybyCount, kMaxFlybys) - 1);
  project_.CurrentFlyby = std::min(project_.CurrentFlyby, project_.FlybyCount);
  StatusCount(1, "Flyby Cameras in Level:", project_.FlybyCount);
  input_.RefreshFlybyCameras();
  host_.ClearActiveControl();
}

void TObjectEditor::TurnFlybyYaw(TKeyCode key, TShiftState shift)
{
  if (!ValidCurrentFlyby(project_)) return;
  tproject_flyby& f = Entry(project_.Flybys, project_.CurrentFlyby);
  // Here Shift gives the fine step of 1 and a plain key 10, the other way round from the heights.
  const int step = (shift & ssShift) != 0 ? 1 : 10;
  // Left adds and any other key subtracts. Yaw 355 plus 10 is 365, and WrapAngle turns it into 0,
  // not 5; yaw 5 minus 10 is -5, which becomes 359.
  f.Yaw = WrapAngle(f.Yaw + (key == vk::Left ? step : -step));
  input_.RefreshFlybyCameras();
}

void TObjectEditor::TurnFlybyPitch(TKeyCode key, TShiftState shift)
{
  if (!ValidCurrentFlyby(project_)) return;
  tproject_flyby& f = Entry(project_.Flybys, project_.CurrentFlyby);
  const int step = (shift & ssShift) != 0 ? 1 : 10;
  // Down adds and any other key subtracts, wrapping as for yaw.
  f.Pitch = WrapAngle(f.Pitch + (key == vk::Down ? step : -step));
  input_.RefreshFlybyCameras();
}

void TObjectEditor::AdjustFlybyHeight(int delta)
{
  if (!ValidCurrentFlyby(project_)) return;
  tproject_flyby& f = Entry(project_.Flybys, project_.CurrentFlyby);
  // The caller picks the step and its sign; the result is held between 0 and 32767.
  f.Height = HeightAtLeastZero(f.Height + delta);
  input_.RefreshFlybyCameras();
}

// ---- sound sources -------------------------------------------------------------------

void TObjectEditor::AddSoundSource()
{
  const TPickTag& pick = input_.PickResult;
  // A click on a sound source (pick kind 8) only makes it current.
  if (PickIsObject(8, project_.SoundCount, kMaxSounds)) {
    project_.CurrentSound = static_cast<int16_t>(pick.ObjectIndex);
    StatusCount(2, "Current Sound Source:", project_.CurrentSound);
    input_.RefreshSoundSources();
    return;
  }
  // New sources go only in the current or the neighbour room.
  if (!PickIsSector() || (pick.Room != project_.CurrentRoom && pick.Room != project_.NeighbourRoom)) return;
  TakePick();
  if (project_.SoundCount >= kMaxSounds) {
    project_.SoundCount = kMaxSounds;
    ShowMessageT("Only 128 max Sound Sources per level");
    return;
  }
  ++project_.SoundCount;
  tproject_sound& s = Entry(project_.Sounds, project_.SoundCount);
  s = {};
  s.Room = pick.Room;
  s.Column = pick.Column;
  s.Row = pick.Row;
  s.Sound = static_cast<uint16_t>(panel_.Sounds.Sound);
  // The panel's flags value is stored as the source's kind, and SelectSoundSource reads it back
  // the same way.
  s.Kind = static_cast<int16_t>(panel_.Sounds.Flags);
  project_.CurrentSound = project_.SoundCount;
  StatusCount(1, "Sound Sources in Level:", project_.SoundCount);
  StatusCount(2, "Current Sound Source:", project_.CurrentSound);
  input_.RefreshSoundSources();
  TellWall("Sound source", project_.CurrentSound);
}

void TObjectEditor::MoveSoundSource()
{
  // Only the sector changes; the sound, kind and height stay.
  if (!PickIsSector() || !ValidCurrentSound(project_)) return;
  TakePick();
  tproject_sound& s = Entry(project_.Sounds, project_.CurrentSound);
  s.Room = input_.PickResult.Room;
  s.Row = input_.PickResult.Row;
  s.Column = input_.PickResult.Column;
  StatusCount(1, "Sound Sources in Level:", project_.SoundCount);
  StatusCount(2, "Current Sound Source:", project_.CurrentSound);
  input_.RefreshSoundSources();
  TellWall("Sound source", project_.CurrentSound);
}

void TObjectEditor::SelectSoundSource()
{
  if (!PickIsObject(8, project_.SoundCount, kMaxSounds)) return;
  project_.CurrentSound = static_cast<int16_t>(input_.PickResult.ObjectIndex);
  const tproject_sound& s = Entry(project_.Sounds, project_.CurrentSound);
  panel_.Sounds.Sound = s.Sound;
  // The reverse of the store in AddSoundSource: the kind fills the panel's flags.
  panel_.Sounds.Flags = s.Kind;
  Notify(prompts_.PanelChanged);
  StatusCount(1, "Sound Sources in Level:", project_.SoundCount);
  StatusCount(2, "Current Sound Source:", project_.CurrentSound);
  input_.RefreshSoundSources();
}

void TObjectEditor::ReplaceSoundSource()
{
  // Only the sound and kind change.
  if (!ValidCurrentSound(project_)) return;
  tproject_sound& s = Entry(project_.Sounds, project_.CurrentSound);
  s.Sound = static_cast<uint16_t>(panel_.Sounds.Sound);
  s.Kind = static_cast<int16_t>(panel_.Sounds.Flags);
  input_.RefreshSoundSources();
  host_.ClearActiveControl();
}

void TObjectEditor::DeleteSoundSource()
{
  if (!ValidCurrentSound(project_)) return;
  // The last entry is copied over the current one before the count drops, so the list stays packed
  // from 1; when the current one is the last, it copies onto itself.
  Entry(project_.Sounds, project_.CurrentSound) = Entry(project_.Sounds, project_.SoundCount);
  --project_.SoundCount;
  // With 3 sources and number 3 deleted, the count becomes 2 and so does the current one.
  project_.CurrentSound = std::min(project_.CurrentSound, project_.SoundCount);
  StatusCount(1, "Sound Sources in Level:", project_.SoundCount);
  StatusCount(2, "Current sound source:", project_.CurrentSound);
  input_.RefreshSoundSources();
  host_.ClearActiveControl();
}

void TObjectEditor::AdjustSoundHeight(TKeyCode key, TShiftState shift)
{
  if (!ValidCurrentSound(project_)) return;
  tproject_sound& s = Entry(project_.Sounds, project_.CurrentSound);
  const int step = (shift & ssShift) != 0 ? 4 : 1;
  // Same steps as the camera height: Shift 4, else 1, Up raises, and the result is held at 0 or
  // more.
  s.Height = HeightAtLeastZero(s.Height + (key == vk::Up ? step : -step));
  input_.RefreshSoundSources();
}

// ---- Clear All Objetcs -------------------------------------------------------------------

void TObjectEditor::ClearAllObjects()
{
  // The beep comes before the question.
  Notify(prompts_.Beep);
  // With no confirm callback set, the method returns here and nothing is cleared.
  if (!prompts_.ConfirmT ||
      !prompts_.ConfirmT(Translate(
          "WARNING!!!, THIS WILL ERASE ALL ITEMS, STATIC MESH, TRIGERS, CAMERAS, SOUND SOURCES, ARE YOU SURE?")))
    return;
  // A second question decides whether the rooms' ornaments go too; the first answer alone leaves
  // them.
  const bool ornaments = prompts_.ConfirmT(Translate("Clear Static mesh from project too?"));
  // Counts are set to zero and the entries stay in their arrays; only the trigger list itself is
  // emptied.
  project_.ItemCount = 0;
  project_.TriggerCount = 0;
  project_.Triggers.clear();
  project_.CameraCount = 0;
  project_.FlybyCount = 0;
  project_.SoundCount = 0;
  // Rooms run from 1 to the room count; a room that RoomOf cannot give is skipped.
  for (int r = 1; r <= project_.RoomCount; ++r) {
    tcuarto* room = RoomOf(project_, r);
    if (room == nullptr) continue;
    if (ornaments) room->OrnamentCount = room->CurrentOrnament = 0;
    // Every sector's trigger reference goes back to 0, so that none points into the emptied
    // trigger list.
    for (int c = 1; c <= room->Width; ++c)
      for (int w = 1; w <= room->Depth; ++w)
        if (tcuarto_sector* s = SectorOf(*room, c, w)) s->Trigger = 0;
  }
  // The trigger lists shown on screen are told to empty as well.
  Notify(prompts_.ClearTriggerLists);
  project_.CurrentItem = 0;
  // The trigger item is an index into the item list, which is now empty, so it is reset with the
  // current item.
  project_.TriggerItem = 0;
  Notify(prompts_.CentreViews);
}
