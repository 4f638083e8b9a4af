// The ornaments of the rooms (static meshes): add, select, move, replace,
// rotate, delete, the keys and "Update Ornaments".
#include <algorithm>
#include <cmath>

#include "editor/objects/adjust_placed.h"
#include "editor/objects/object_editor.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// Passed through ShowMessageT, so the message prompt translates it.
constexpr const char* kDuplicateOrnament = "Duplicated ornament properties in sector";

tcuarto_ornament& CurrentOrnamentOf(tcuarto& room)
{
  // No range check is made here. Callers first confirm CurrentOrnament with ValidCurrentOrnament
  // or PickIsObject. Entries are numbered from 1 (every loop runs 1..OrnamentCount), so slot 0 is
  // never filled here.
  return room.Ornaments[static_cast<std::size_t>(room.CurrentOrnament)];
}

// Heights are stored unsigned: they stay at 0 and above.
uint16_t OrnamentHeight(int height) { return static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF)); }

// Wraps facings within 0..7: 7+1 gives 0, 6+2 gives 0 and 7+2 gives 1. One subtraction is enough
// for the steps of 1 and 2 used below.
int Facing(int facing, int step) { return facing + step > 7 ? facing + step - 8 : facing + step; }

}  // namespace

void TObjectEditor::ShowOrnamentCount(const tcuarto& room)
{
  StatusCount(1, "Ornaments in room:", room.OrnamentCount);
}

tcuarto* TObjectEditor::OrnamentRoom() const
{
  // A LastPickRoom of 0 means nothing has been picked yet, so the buttons fall back to the current
  // room.
  return RoomOf(project_, input_.LastPickRoom != 0 ? input_.LastPickRoom : project_.CurrentRoom);
}

void TObjectEditor::StaticsMode(bool down)
{
  SetMode(EditorMode::Statics, down);
  // Resets the placement on every mode switch, so the next ornament starts at facing 0, height 0
  // and no offsets.
  panel_.Placement = {};
  input_.RefreshOrnaments();
}

bool TObjectEditor::OrnamentExistsAt(int room, int mesh, int row, int column, int height, int facing, int x,
                                     int y, int z) const
{
  const tcuarto* r = RoomOf(project_, room);
  if (r == nullptr) return false;
  // The count is capped at the capacity, so an oversized count cannot read past the array.
  const int count = std::min<int>(r->OrnamentCount, kMaxOrnaments);
  for (int i = 1; i <= count; ++i) {
    const tcuarto_ornament& o = r->Ornaments[static_cast<std::size_t>(i)];
    // Every placement field must match, but colour and light are not compared. An ornament that
    // differs only in colour still counts as a duplicate.
    if (static_cast<int>(o.Mesh) == mesh && o.Row == row && o.Column == column && o.Height == height &&
        o.Orientation == facing && o.AdjustX == x && o.AdjustY == y && o.AdjustZ == z)
      return true;
  }
  return false;
}

void TObjectEditor::AddOrnament()
{
  if (panel_.Statics.StaticCount <= 0) return;
  tcuarto* room = PickedRoom();
  if (room == nullptr) return;
  const TPickTag& pick = input_.PickResult;
  // A click on an existing ornament makes it current instead of adding one. LastPickRoom is
  // updated so the buttons and keys address that room, but the last column and row keep their old
  // values.
  if (PickIsObject(2, room->OrnamentCount, kMaxOrnaments)) {
    room->CurrentOrnament = static_cast<int16_t>(pick.ObjectIndex);
    input_.RefreshOrnaments();
    input_.LastPickRoom = pick.Room;
    return;
  }
  // Placing needs a sector of an existing room and a selected line in the static list.
  if (!PickIsSector() || panel_.Statics.Selected < 0) return;
  TakePick();
  const TPlacement& p = panel_.Placement;
  // The height is clamped before the duplicate check, so the check compares the values that would
  // be stored: a panel height of -8 is tested and stored as 0.
  const uint16_t height = OrnamentHeight(p.Height);
  const uint16_t facing = static_cast<uint16_t>(p.Facing);
  if (OrnamentExistsAt(pick.Room, panel_.Statics.Selected, pick.Row, pick.Column, height, facing, p.AdjustX,
                       p.AdjustY, p.AdjustZ)) {
    ShowMessageT(kDuplicateOrnament);
    return;
  }
  // A count above capacity is pulled back to the capacity before the add is refused.
  if (room->OrnamentCount >= kMaxOrnaments) {
    room->OrnamentCount = kMaxOrnaments;
    LimitMessage(kMaxOrnaments, " max Ornaments per each room");
    return;
  }
  // The count is raised first because entries start at 1. With 3 ornaments, the new one goes into
  // slot 4.
  ++room->OrnamentCount;
  tcuarto_ornament& o = room->Ornaments[static_cast<std::size_t>(room->OrnamentCount)];
  o.Mesh = static_cast<uint32_t>(panel_.Statics.Selected);
  o.Row = pick.Row;
  o.Column = pick.Column;
  o.Height = height;
  o.Orientation = facing;
  o.AdjustX = p.AdjustX;
  o.AdjustY = p.AdjustY;
  o.AdjustZ = p.AdjustZ;
  o.Colour = panel_.Statics.Colour;
  o.Light = static_cast<int8_t>(panel_.Statics.Light);
  // The new ornament becomes current, so Replace, Rotate, Delete and the keys act on it next.
  room->CurrentOrnament = room->OrnamentCount;
  ShowOrnamentCount(*room);
  input_.RefreshOrnaments();
}

void TObjectEditor::MoveOrnament()
{
  if (panel_.Statics.StaticCount <= 0) return;
  tcuarto* room = PickedRoom();
  // Moves the current ornament of the picked room only, so an ornament never changes rooms this
  // way.
  if (room == nullptr || !PickIsSector() || !ValidCurrentOrnament(*room)) return;
  const TPickTag& pick = input_.PickResult;
  tcuarto_ornament& o = CurrentOrnamentOf(*room);
  // The ornament itself is not skipped: a click on its own sector is a
  // duplicate too.
  if (OrnamentExistsAt(pick.Room, static_cast<int>(o.Mesh), pick.Row, pick.Column, o.Height, o.Orientation,
                       o.AdjustX, o.AdjustY, o.AdjustZ)) {
    ShowMessageT(kDuplicateOrnament);
    return;
  }
  // The pick is taken only after the duplicate check, so a refused move leaves the last pick as it
  // was.
  TakePick();
  o.Row = pick.Row;
  o.Column = pick.Column;
  ShowOrnamentCount(*room);
  input_.RefreshOrnaments();
}

void TObjectEditor::SelectOrnament()
{
  tcuarto* room = PickedRoom();
  if (room == nullptr || !PickIsObject(2, room->OrnamentCount, kMaxOrnaments)) return;
  input_.LastPickRoom = input_.PickResult.Room;
  room->CurrentOrnament = static_cast<int16_t>(input_.PickResult.ObjectIndex);
  const tcuarto_ornament& o = CurrentOrnamentOf(*room);
  // A mesh the base level does not hold selects no line.
  panel_.Statics.Selected = static_cast<int>(o.Mesh) < panel_.Statics.StaticCount ? static_cast<int>(o.Mesh) : -1;
  // Copies the ornament's facing, height and offsets back into the panel, so a following Add
  // places a copy with the same placement.
  panel_.Placement = {o.Orientation, o.Height, o.AdjustX, o.AdjustY, o.AdjustZ};
  panel_.Statics.Colour = o.Colour;
  panel_.Statics.Light = o.Light;
  Notify(prompts_.PanelChanged);
  ShowOrnamentCount(*room);
  // The preview is centred when the Auto box is checked and only redrawn otherwise.
  Notify(panel_.StaticsAuto ? prompts_.CentreStaticPreview : prompts_.RedrawStaticPreview);
  input_.RefreshOrnaments();
}

void TObjectEditor::ShowStaticPreview()
{
  Notify(panel_.StaticsAuto ? prompts_.CentreStaticPreview : prompts_.RedrawStaticPreview);
}

void TObjectEditor::StaticListClick()
{
  ShowStaticPreview();
  // Choosing another list line clears the height and the offsets but keeps the facing.
  panel_.Placement.Height = 0;
  panel_.Placement.AdjustX = panel_.Placement.AdjustY = panel_.Placement.AdjustZ = 0;
}

void TObjectEditor::ReplaceOrnament()
{
  tcuarto* room = OrnamentRoom();
  // Replace keeps the position and placement, changing only mesh, colour and light. It refuses
  // when no list line is selected.
  if (room == nullptr || !ValidCurrentOrnament(*room) || panel_.Statics.Selected < 0) return;
  tcuarto_ornament& o = CurrentOrnamentOf(*room);
  o.Mesh = static_cast<uint32_t>(panel_.Statics.Selected);
  o.Colour = panel_.Statics.Colour;
  o.Light = static_cast<int8_t>(panel_.Statics.Light);
  input_.RefreshOrnaments();
  host_.ClearActiveControl();
}

void TObjectEditor::RotateOrnament()
{
  if (panel_.Statics.StaticCount <= 0) return;
  tcuarto* room = OrnamentRoom();
  if (room == nullptr || !ValidCurrentOrnament(*room)) return;
  tcuarto_ornament& o = CurrentOrnamentOf(*room);
  // The button turns the ornament by one step and the key (TurnOrnament) by two, so facing 6
  // becomes 7 here but 0 there. The panel's facing follows.
  o.Orientation = static_cast<uint16_t>(Facing(o.Orientation, 1));
  panel_.Placement.Facing = o.Orientation;
  input_.RefreshOrnaments();
  host_.ClearActiveControl();
}

void TObjectEditor::DeleteOrnament()
{
  tcuarto* room = OrnamentRoom();
  if (room == nullptr || !ValidCurrentOrnament(*room)) return;
  // Deletes by swapping: the last ornament is copied into the current slot and the count drops, so
  // the former last ornament takes the current number. Deleting the last one copies it onto
  // itself.
  CurrentOrnamentOf(*room) = room->Ornaments[static_cast<std::size_t>(room->OrnamentCount)];
  --room->OrnamentCount;
  // Keeps the current index within the new count. Deleting the last of 5 leaves 4 current, and
  // deleting the only one leaves 0.
  room->CurrentOrnament = std::min(room->CurrentOrnament, room->OrnamentCount);
  ShowOrnamentCount(*room);
  input_.RefreshOrnaments();
  host_.ClearActiveControl();
}

void TObjectEditor::AdjustOrnament(TKeyCode key, bool shift, bool ctrl)
{
  // The keys address the last picked room only.
  tcuarto* room = RoomOf(project_, input_.LastPickRoom);
  // Does nothing when nothing has been picked yet, because LastPickRoom 0 is not resolved to the
  // current room here.
  if (room == nullptr || !ValidCurrentOrnament(*room)) return;
  tcuarto_ornament& o = CurrentOrnamentOf(*room);
  AdjustPlaced(o, key, shift, ctrl);
  input_.RefreshOrnaments();
}

void TObjectEditor::TurnOrnament()
{
  if (panel_.Statics.StaticCount <= 0) return;
  tcuarto* room = RoomOf(project_, input_.LastPickRoom);
  if (room == nullptr || !ValidCurrentOrnament(*room)) return;
  tcuarto_ornament& o = CurrentOrnamentOf(*room);
  o.Orientation = static_cast<uint16_t>(Facing(o.Orientation, 2));
  panel_.Placement.Facing = o.Orientation;
  input_.RefreshOrnaments();
}

void TObjectEditor::UpdateOrnaments()
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentLight(*room)) return;
  const tcuarto_light& light = room->Lights[static_cast<std::size_t>(room->CurrentLight)];
  // The darkest value reached, one below the ambient level minus the light's brightness: ambient
  // 20 with brightness 4 gives 15.
  const int16_t base = static_cast<int16_t>(room->AmbientLevel - light.Brightness - 1);
  const int count = std::min<int>(room->OrnamentCount, kMaxOrnaments);
  for (int i = 1; i <= count; ++i) {
    tcuarto_ornament& o = room->Ornaments[static_cast<std::size_t>(i)];
    const float dx = static_cast<float>(o.Column) - static_cast<float>(light.Column);
    // Height differences are scaled by a quarter before they are combined with the column and row
    // differences.
    const float dy = static_cast<float>(o.Height) / 4.0f - static_cast<float>(light.Height) / 4.0f;
    const float dz = static_cast<float>(o.Row) - static_cast<float>(light.Row);
    // Subtracting FallOff makes d zero at the edge of the light's reach and negative inside it.
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz) - static_cast<float>(light.FallOff);
    // Ornaments beyond the falloff keep their colour and light.
    if (d > 0.0f) continue;
    o.Colour = light.Colour;
    // Light is trunc(base + d). With base 15 and falloff 2, distance 0.5 gives d -1.5, so the
    // light is 13, and the edge gives 15. The path through uint8_t keeps the low byte, so 200
    // would become -56.
    o.Light = static_cast<int8_t>(static_cast<uint8_t>(static_cast<int>(std::trunc(static_cast<float>(base) + d))));
  }
  // Only the current room is refreshed, which is the only room this routine changes.
  input_.RefreshRoom(project_.CurrentRoom);
}
