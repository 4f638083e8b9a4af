// New rooms, properties, clone, the current and neighbour room, the
// position edits, Swap and the more-neighbours filter.
#include "editor/rooms/room_editor.h"

#include <algorithm>

#include "editor/rooms/room_limits.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "scene/room_ops.h"
#include "scene/scene.h"
#include "scene/validity.h"

TRoomEditor::TRoomEditor(tcuarto_list& project, tr_scene& scene, TViewInput& input, TSceneView& view,
                         TViewHost& host, TSectorEditor& sector)
    : project_(project), scene_(scene), input_(input), view_(view), host_(host), sector_(sector)
{
}

std::string NewRoomName(int number) { return "Room #" + std::to_string(number); }

std::string RoomFilterText(const std::string& text)
{
  // Blanks and control characters go from both ends.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  // The reverse search stops at first, so all-blank text gives an empty string before the comma.
  // For example, "  3 5 " becomes "3 5,".
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), blank).base();
  return std::string(first, last) + ",";
}

// ---- helpers -------------------------------------------------------------------

bool TRoomEditor::HasRoom() const { return ValidRoom(project_, project_.CurrentRoom); }

bool TRoomEditor::RoomsFull() const { return project_.RoomCount >= kMaxRooms; }

tcuarto& TRoomEditor::Current() { return project_.Rooms[project_.CurrentRoom]; }

int TRoomEditor::AppendRoom()
{
  // The room count is one byte: callers check RoomsFull first.
  const int n = project_.RoomCount + 1;
  if (project_.Rooms.size() < static_cast<std::size_t>(n) + 1)
    project_.Rooms.resize(static_cast<std::size_t>(n) + kSpareRoomSlots);
  // The slot is reset because a spare slot may still hold an earlier room.
  project_.Rooms[static_cast<std::size_t>(n)] = tcuarto{};
  project_.RoomCount = static_cast<uint8_t>(n);
  return n;
}

void TRoomEditor::ReadDialog()
{
  if (Hooks.ReadRoomDialog) Hooks.ReadRoomDialog(Dialog);
}

void TRoomEditor::ReadDialogForNewRoom()
{
  ReadDialog();
  // A new room starts unpaired, whatever the dialog showed last (another
  // room's Properties, a project opened since).
  Dialog.AlternateRoom = 0;
  Dialog.AlternateGroup = 0;
}

bool TRoomEditor::RunDialog()
{
  // Clamping before and after the hook means the dialog sees in-range values and whatever it
  // returns is brought back into range.
  Dialog.Clamp();
  if (!Hooks.RunRoomDialog) return false;
  const bool ok = Hooks.RunRoomDialog(Dialog);
  Dialog.Clamp();
  return ok;
}

// Without a hook the answer counts as OK.
bool TRoomEditor::Confirm(const std::string& text) { return !Hooks.Confirm || Hooks.Confirm(text); }

void TRoomEditor::Run(const std::function<void()>& hook)
{
  if (hook) hook();
}

void TRoomEditor::SetCurrentRoom(int room)
{
  // The project's and the scene's current room are kept in step.
  project_.CurrentRoom = static_cast<uint8_t>(room);
  scene_.CurrentRoom = room;
}

void TRoomEditor::WriteNeighbour(int room)
{
  // ShowNeighbourRoom writes the spin edit with SuppressSpinChange set, so NeighbourChange does
  // not run for this write.
  project_.NeighbourRoom = static_cast<uint8_t>(room);
  ShowNeighbourRoom();
}

void TRoomEditor::EmptyUndoAndPicks()
{
  ClearUndoRooms();
  input_.LastPickColumn = 0;
  input_.LastPickRow = 0;
}

void TRoomEditor::RebuildPart(uint8_t part)
{
  scene_.Invalidate(part);
  view_.Rebuild();
}

void TRoomEditor::PressCenter() { host_.ClickButton("SpeedButton45"); }

void TRoomEditor::ShowRoomPosition()
{
  if (!HasRoom()) return;
  const tcuarto& c = Current();
  // While the flag is set, the position change handlers return at once and cannot feed the shown
  // values back into the room.
  SuppressSpinChange = true;
  if (Hooks.ShowPosition) Hooks.ShowPosition(c.X, c.Y, c.Z);
  SuppressSpinChange = false;
}

void TRoomEditor::ShowNeighbourRoom()
{
  SuppressSpinChange = true;
  if (Hooks.ShowNeighbour) Hooks.ShowNeighbour(project_.NeighbourRoom);
  SuppressSpinChange = false;
}

void TRoomEditor::ApplyRoomDialog(int room)
{
  tcuarto& r = project_.Rooms[static_cast<std::size_t>(room)];
  // The previous partner is read before the write so PairAlternate receives it.
  const int old = r.AlternateRoom;
  WriteRoomFields(Dialog, r);
  PairAlternate(room, old);
}

// ---- New, Properties, Clone -------------------------------------------------------

void TRoomEditor::NewRoom()
{
  if (RoomsFull()) return;
  ReadDialogForNewRoom();
  TRect band;
  if (Hooks.TakeMapBand && Hooks.TakeMapBand(band))
    NewRoomFromBand(band);
  else if (HasRoom())
    PlaceNewRoom();
  // The name uses RoomCount + 1, the number AppendRoom will give the room.
  Dialog.Name = NewRoomName(project_.RoomCount + 1);
  // Nothing is appended unless the dialog ends with OK.
  if (!RunDialog()) return;
  const int n = AppendRoom();
  if (Hooks.AddRoomLine) Hooks.AddRoomLine(Dialog.Name);
  SetCurrentRoom(n);
  // The room before the new one becomes the neighbour; for new room 6, that is room 5.
  WriteNeighbour(n - 1);
  ApplyRoomDialog(n);
  scene_.ResetRoom(n);
  PressCenter();
  if (Hooks.SelectRoomLine) Hooks.SelectRoomLine(n - 1);
  ShowRoomPosition();
  Run(Hooks.Redraw2DViews);
  EmptyUndoAndPicks();
}

void TRoomEditor::Properties()
{
  if (!HasRoom()) return;
  ReadDialog();
  const int number = project_.CurrentRoom;
  // The copy is used to detect a size change and to restore the old size if the reset is refused.
  const tcuarto before = Current();
  FillRoomDialog(before, Dialog);
  Dialog.ReBuild = false;
  Dialog.ReBuildShown = true;
  Dialog.Caption = kRoomPropertiesCaption;
  const bool ok = RunDialog();
  // The caption goes back to the add-room text whatever the outcome, ready for the next New.
  Dialog.Caption = kAddRoomCaption;
  if (!ok) {
    // The room's pairing is no value for the next dialog.
    Dialog.AlternateRoom = 0;
    Dialog.AlternateGroup = 0;
    return;
  }
  ApplyRoomDialog(number);
  tcuarto& room = project_.Rooms[static_cast<std::size_t>(number)];
  // A change in any dimension asks the reset question, as a ReBuild tick does.
  const bool resized = room.Depth != before.Depth || room.Width != before.Width || room.Height != before.Height;
  if (Dialog.ReBuild || resized) {
    if (Confirm("WARNING: ROOM WILL BE RESETED!. CONTINUE? ")) {
      scene_.ResetRoom(number);
      KeepObjectsInRoom(project_, number);
    } else {
      // A refusal reverts only the size; the other dialog values stay written.
      room.Depth = before.Depth;
      room.Width = before.Width;
      room.Height = before.Height;
      // Y was kept under the new height's top; the old height may need less.
      room.Y = ClampRoomY(room.Y, room.Height);
    }
  }
  ShowRoomPosition();
  if (Hooks.SetRoomLine) Hooks.SetRoomLine(number - 1, room.Name.str());
  PressCenter();
  Run(Hooks.Redraw2DViews);
  EmptyUndoAndPicks();
}

void ClearRoomDoors(tcuarto& room)
{
  room.PortalCount = 0;
  room.CurrentPortal = 0;
  // The low byte of the height becomes the signed floor value of the border; Height 3 gives 3.
  const auto wall = static_cast<int8_t>(static_cast<uint8_t>(room.Height & 0xFF));
  // Sectors run from 1 to Width and 1 to Depth, bounded also by the vector sizes; the border is
  // where c or r is at 1 or at the far end.
  for (std::size_t c = 1; c < room.Sectors.size() && c <= room.Width; ++c) {
    auto& column = room.Sectors[c];
    for (std::size_t r = 1; r < column.size() && r <= room.Depth; ++r) {
      tcuarto_sector& s = column[r];
      s.CeilingDoorRoom = 0;
      s.WallDoorRoom = 0;
      s.FloorDoorRoom = 0;
      if (c == 1 || c == room.Width || r == 1 || r == room.Depth) s.Floor = wall;
    }
  }
}

void TRoomEditor::Clone()
{
  if (!HasRoom() || RoomsFull()) return;
  const int source = project_.CurrentRoom;
  const int n = AppendRoom();
  tcuarto& room = project_.Rooms[static_cast<std::size_t>(n)];
  ::CopyRoom(project_.Rooms[static_cast<std::size_t>(source)], room);
  room.Name.assign(NewRoomName(n));
  // The clone is moved one map unit along X and Z so it does not sit exactly over its source.
  room.X = ClampRoomXZ(static_cast<int64_t>(room.X) + 1);
  room.Z = ClampRoomXZ(static_cast<int64_t>(room.Z) + 1);
  ClearRoomDoors(room);
  // The source's alternate partner points back at the source alone: a copy
  // naming it too would make a second base room flip onto one alternate.
  room.AlternateRoom = 0;
  if (Hooks.AddRoomLine) Hooks.AddRoomLine(room.Name.str());
  SetCurrentRoom(n);
  if (Hooks.SelectRoomLine) Hooks.SelectRoomLine(n - 1);
  ShowRoomPosition();
  Run(Hooks.Redraw2DViews);
  RebuildPart(ViewPart::CurrentRoom);
}

// ---- current room, neighbour, position ---------------------------------------------

void TRoomEditor::RoomListClick(int line)
{
  // A click that leaves no line selected names no room.
  if (line < 0 || line + 1 > project_.RoomCount) return;
  SetCurrentRoom(line + 1);
  ShowRoomPosition();
  Run(Hooks.Redraw2DViews);
  EmptyUndoAndPicks();
  if (host_.ButtonDown("SpeedButton47"))
    PressCenter();
  else
    RebuildPart(ViewPart::CurrentRoom);
}

void TRoomEditor::NeighbourChange(int value)
{
  if (SuppressSpinChange) return;
  // Only a room of the project other than the current one; 0 for none.
  int room = std::clamp(value, 0, static_cast<int>(project_.RoomCount));
  if (room == project_.CurrentRoom) room = 0;
  if (room != value)
    WriteNeighbour(room);
  else
    project_.NeighbourRoom = static_cast<uint8_t>(room);
  Run(Hooks.DrawRoomMap);
  RebuildPart(ViewPart::NeighbourRoom);
}

void TRoomEditor::MoveOnMap(int32_t tcuarto::*axis, int value)
{
  if (SuppressSpinChange || !HasRoom()) return;
  // The member pointer lets one handler serve both X and Z.
  Current().*axis = ClampRoomXZ(value);
  // A value the map cannot hold goes back into the spin edit corrected.
  if (Current().*axis != value) ShowRoomPosition();
  Run(Hooks.DrawMapHighlights);
  RebuildPart(ViewPart::CurrentRoom);
}

void TRoomEditor::PositionXChange(int value) { MoveOnMap(&tcuarto::X, value); }
void TRoomEditor::PositionZChange(int value) { MoveOnMap(&tcuarto::Z, value); }

void TRoomEditor::PositionYChange(int value)
{
  if (SuppressSpinChange || !HasRoom()) return;
  // Y is limited against the current room's height, and a corrected value is shown again.
  Current().Y = ClampRoomY(value, Current().Height);
  if (Current().Y != value) ShowRoomPosition();
  RebuildPart(ViewPart::CurrentRoom);
}

void TRoomEditor::Swap()
{
  const int nb = project_.NeighbourRoom;
  // The neighbour must name an existing room, and 0 stops Swap.
  if (project_.RoomCount < 2 || nb < 1 || nb > project_.RoomCount) return;
  const int current = project_.CurrentRoom;
  SetCurrentRoom(nb);
  WriteNeighbour(current);
  scene_.Invalidate(ViewPart::NeighbourRoom);
  if (Hooks.SelectRoomLine) Hooks.SelectRoomLine(nb - 1);
  // RoomListClick selects nb again and does the redraw, the undo clearing and the centring or
  // rebuild.
  RoomListClick(nb - 1);
}

void TRoomEditor::ShowMoreNeighbours(const std::string& text)
{
  // The filter is stored, then the whole scene is rebuilt with it.
  scene_.RoomFilter = RoomFilterText(text);
  RebuildPart(ViewPart::All);
}
