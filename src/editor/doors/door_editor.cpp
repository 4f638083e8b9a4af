// What the door commands share, the one-sector room side, the "this room
// only" clears and Help > "check".
#include "editor/doors/door_editor.h"

#include <algorithm>
#include <bitset>

#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/scene.h"
#include "scene/validity.h"

TDoorEditor::TDoorEditor(tcuarto_list& project, tr_scene& scene, TViewInput& input, TSceneView& view,
                         TViewHost& host, TSectorEditor& sectors)
    : project_(project), scene_(scene), input_(input), view_(view), host_(host), sectors_(sectors)
{
}

void TDoorEditor::InstallHandlers()
{
  // The lambda captures this, so the editor must outlive the input object's handler slot.
  input_.Handlers.SetSectorDoorRoom = [this] { SetSectorDoorRoom(); };
}

void TDoorEditor::Message(std::string_view text)
{
  // Without a ShowMessage hook the message is dropped without any notice.
  if (Hooks.ShowMessage) Hooks.ShowMessage(std::string(text));
}

void TDoorEditor::RefreshDoorViews()
{
  if (Hooks.Redraw2D) Hooks.Redraw2D();
  // Both the current and the neighbour room parts are invalidated, because a door write changes
  // sectors in both rooms.
  scene_.Invalidate(ViewPart::CurrentRoom);
  scene_.Invalidate(ViewPart::NeighbourRoom);
  view_.Rebuild();
}

void TDoorEditor::SetSectorDoorRoom()
{
  const TPickTag p = input_.PickResult;
  // Without a RoomSide hook the value is 0, which passes the checks and clears the sector's wall
  // door link.
  const int value = Hooks.RoomSide ? Hooks.RoomSide() : 0;
  tcuarto* room = RoomOf(project_, p.Room);
  tcuarto_sector* sector = room != nullptr ? SectorOf(*room, p.Column, p.Row) : nullptr;
  // The pick must be of kind 1 and land on a real sector. The value may be 0 (no door) or any
  // existing room other than the picked one. For example, with 5 rooms and room 3 picked, 3 and 6
  // are refused, while 0 to 2 and 4 to 5 are accepted.
  if (p.Kind != 1 || sector == nullptr || value == p.Room || value < 0 || value > project_.RoomCount) {
    Message(kInvalidRoomSide);
    return;
  }
  input_.LastPickRoom = p.Room;
  input_.LastPickColumn = p.Column;
  input_.LastPickRow = p.Row;
  {
    TUndoStep step(project_, p.Room);
    sector->WallDoorRoom = static_cast<uint8_t>(value);
  }
  input_.RefreshRoom(p.Room);
}

void TDoorEditor::ClearThisRoomOnly(bool ceiling)
{
  if (project_.RoomCount == 0) return;
  tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  if (room == nullptr) return;
  const std::array<int, 4>& b = input_.SelectedBlock;
  TSectorBlock block{b[0], b[1], b[2], b[3]};
  // Only the part of the block that lies on the grid is cleared.
  if (!BoundBlock(*room, block)) return;
  input_.LastPickRoom = project_.CurrentRoom;
  {
    TUndoStep step(project_, project_.CurrentRoom);
    // The loops run only over the bounded block, so each SectorOf result is dereferenced without a
    // null check.
    for (int x = block.Column1; x <= block.Column2; ++x)
      for (int z = block.Row1; z <= block.Row2; ++z) {
        tcuarto_sector& s = *SectorOf(*room, x, z);
        (ceiling ? s.CeilingDoorRoom : s.FloorDoorRoom) = 0;
      }
  }
  // Only a floor clear redraws the 2D views. A ceiling clear just invalidates the current room
  // part before the rebuild.
  if (!ceiling && Hooks.Redraw2D) Hooks.Redraw2D();
  scene_.Invalidate(ViewPart::CurrentRoom);
  view_.Rebuild();
}

void TDoorEditor::ClearFloorDoorThisRoomOnly() { ClearThisRoomOnly(false); }

void TDoorEditor::ClearCeilingDoorThisRoomOnly() { ClearThisRoomOnly(true); }

void TDoorEditor::Check()
{
  const tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  // There is one bit per byte value, 0 to 255, so a room named by many sectors, or by more than
  // one of the three door bytes, appears once.
  std::bitset<256> named;
  if (room != nullptr) {
    for (int x = 1; x <= room->Width; ++x)
      for (int z = 1; z <= room->Depth; ++z) {
        if (!ValidSector(*room, x, z)) continue;
        const tcuarto_sector& s = room->Sectors[static_cast<size_t>(x)][static_cast<size_t>(z)];
        named.set(s.CeilingDoorRoom);
        named.set(s.WallDoorRoom);
        named.set(s.FloorDoorRoom);
      }
  }
  std::string text;
  // Room 0 means no door and is left out. Rooms are listed in rising order, each followed by a
  // comma. For example, if rooms 4 and 2 are named, the text is "2,4,". A room without doors gives
  // an empty text.
  for (int r = 1; r <= 255; ++r)
    if (named.test(static_cast<size_t>(r))) text += std::to_string(r) + ",";
  if (Hooks.ShowMoreNeighbours) Hooks.ShowMoreNeighbours(text);
}
