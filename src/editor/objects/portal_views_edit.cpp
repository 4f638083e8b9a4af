// The manual portal views of the rooms: add, move, select, replace, delete
// and the elevation keys.
#include <algorithm>

#include "editor/objects/object_editor.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// No range check is made here, so callers first confirm CurrentPortal with ValidCurrentPortal or
// PickIsObject. Portals are numbered from 1, like ornaments.
tcuarto_portal& CurrentPortalOf(tcuarto& room) { return room.Portals[room.CurrentPortal]; }

}  // namespace

void TObjectEditor::ShowPortalStatus(const tcuarto& room)
{
  StatusCount(1, "Portals in room:", room.PortalCount);
  StatusCount(2, "Current Portal:", room.CurrentPortal);
}

void TObjectEditor::PortalsMode(bool down)
{
  SetMode(EditorMode::Portals, down);
  // The count is shown only when the mode is entered. The current-room view is invalidated either
  // way.
  if (down)
    if (const tcuarto* room = CurrentRoom()) StatusCount(1, "Manual portals in Room:", room->PortalCount);
  scene_.Invalidate(ViewPart::CurrentRoom);
  input_.RefreshPortals();
}

// The target of a view: another room that exists.
static bool ValidPortalTarget(const tcuarto_list& project, int ownRoom, int target)
{
  // Rejects 0, the view's own room and any number past RoomCount. With 10 rooms, target 11 is
  // refused, and room 3 cannot target 3.
  return target >= 1 && target != ownRoom && target <= project.RoomCount;
}

void TObjectEditor::AddPortal()
{
  tcuarto* room = PickedRoom();
  if (room == nullptr) return;
  const TPickTag& pick = input_.PickResult;
  // A click on an existing portal view makes it current and reports it on panel 2. Nothing is
  // added.
  if (PickIsObject(6, room->PortalCount, kMaxPortals)) {
    room->CurrentPortal = static_cast<uint8_t>(pick.ObjectIndex);
    input_.RefreshPortals();
    StatusCount(2, "Current Portal:", room->CurrentPortal);
    input_.LastPickRoom = pick.Room;
    return;
  }
  // Views are added only to sectors of the current room.
  if (!PickIsSector() || pick.Room != project_.CurrentRoom) return;
  if (!ValidPortalTarget(project_, pick.Room, panel_.Portals.TargetRoom)) {
    ShowMessageT("Invalid portal view room number");
    return;
  }
  TakePick();
  if (room->PortalCount >= kMaxPortals) {
    // Nothing changes: the undo step before stays.
    room->PortalCount = kMaxPortals;
    LimitMessage(kMaxPortals, " max portals per each room");
    return;
  }
  // The lambda captures room and pick by reference, so the undo prompt must run it before
  // AddPortal returns.
  UndoStep(pick.Room, [&] {
    ++room->PortalCount;
    tcuarto_portal& v = room->Portals[room->PortalCount];
    v.Facing = static_cast<uint8_t>(panel_.Portals.Side);
    v.TargetRoom = static_cast<uint8_t>(panel_.Portals.TargetRoom);
    v.Width = static_cast<uint16_t>(panel_.Portals.Width);
    v.Height = static_cast<uint16_t>(panel_.Portals.Length);
    // A new view starts with no lift, and AdjustPortalElevation changes it afterwards.
    v.Lift = 0;
    v.Row = pick.Row;
    v.Column = pick.Column;
    room->CurrentPortal = room->PortalCount;
  });
  ShowPortalStatus(*room);
  input_.RefreshPortals();
}

void TObjectEditor::MovePortal()
{
  tcuarto* room = PickedRoom();
  if (room == nullptr || !PickIsSector() || input_.PickResult.Room != project_.CurrentRoom) return;
  // The pick is taken before the validity check, so a click with no valid current portal still
  // becomes the last pick.
  TakePick();
  if (!ValidCurrentPortal(*room)) return;
  UndoStep(input_.PickResult.Room, [&] {
    tcuarto_portal& v = CurrentPortalOf(*room);
    v.Row = input_.PickResult.Row;
    v.Column = input_.PickResult.Column;
  });
  ShowPortalStatus(*room);
  input_.RefreshPortals();
}

void TObjectEditor::SelectPortal()
{
  tcuarto* room = PickedRoom();
  if (room == nullptr) return;
  const TPickTag& pick = input_.PickResult;
  if (PickIsSector()) {
    // A sector click copies the sector's WallDoorRoom into RoomSide and leaves the current portal
    // unchanged.
    panel_.Portals.RoomSide = SectorOf(*room, pick.Column, pick.Row)->WallDoorRoom;
    Notify(prompts_.PanelChanged);
    return;
  }
  if (!PickIsObject(6, room->PortalCount, kMaxPortals)) return;
  // Unlike AddPortal, selecting does not update LastPickRoom.
  room->CurrentPortal = static_cast<uint8_t>(pick.ObjectIndex);
  const tcuarto_portal& v = CurrentPortalOf(*room);
  panel_.Portals.Side = v.Facing;
  panel_.Portals.TargetRoom = v.TargetRoom;
  panel_.Portals.Width = v.Width;
  // The view's Height goes to the panel field that the "Height" box shows, named Length.
  panel_.Portals.Length = v.Height;
  Notify(prompts_.PanelChanged);
  ShowPortalStatus(*room);
  input_.RefreshPortals();
}

void TObjectEditor::ReplacePortal()
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentPortal(*room)) return;
  // The view's own room is the current room, so a target equal to it is refused.
  if (!ValidPortalTarget(project_, project_.CurrentRoom, panel_.Portals.TargetRoom)) {
    ShowMessageT("Invalid portal view room number");
    return;
  }
  tcuarto_portal& v = CurrentPortalOf(*room);
  v.Facing = static_cast<uint8_t>(panel_.Portals.Side);
  v.TargetRoom = static_cast<uint8_t>(panel_.Portals.TargetRoom);
  v.Width = static_cast<uint16_t>(panel_.Portals.Width);
  v.Height = static_cast<uint16_t>(panel_.Portals.Length);
  input_.RefreshPortals();
  host_.ClearActiveControl();
}

void TObjectEditor::DeletePortal()
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentPortal(*room)) return;
  // Deletes by swapping, as with ornaments: the last view fills the current slot and the count
  // drops.
  CurrentPortalOf(*room) = room->Portals[room->PortalCount];
  --room->PortalCount;
  room->CurrentPortal = std::min(room->CurrentPortal, room->PortalCount);
  StatusCount(1, "Portals in room:", room->PortalCount);
  input_.RefreshPortals();
  host_.ClearActiveControl();
}

void TObjectEditor::AdjustPortalElevation(TKeyCode key)
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentPortal(*room)) return;
  tcuarto_portal& v = CurrentPortalOf(*room);
  // The byte wraps.
  v.Lift = static_cast<int8_t>(v.Lift + (key == vk::Up ? 1 : -1));
  input_.RefreshPortals();
}
