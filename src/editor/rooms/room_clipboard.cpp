// The room clipboard (Rooms > Copy and Paste) and the copied-room list.
#include "editor/rooms/room_editor.h"
#include "editor/rooms/room_limits.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/room_ops.h"
#include "scene/scene.h"

void TRoomEditor::PasteStoredRoom(const tcuarto& stored)
{
  if (!HasRoom() || stored.Depth == 0) return;
  const int number = project_.CurrentRoom;
  // One undo step: the room and the objects the paste moves.
  TUndoStep step(project_, number);
  // The stored room may be an entry of the list itself: copy it first.
  const tcuarto source = stored;
  tcuarto& room = Current();
  const tcuarto old = room;
  ::CopyRoom(source, room);
  // The pasted room keeps the name and the place of the room it replaces,
  // and its alternate partner, which still points at this room: the
  // stored room's partner points at the room it was copied from.
  room.Name = old.Name;
  room.X = old.X;
  room.Y = ClampRoomY(old.Y, room.Height);
  room.Z = old.Z;
  room.AlternateRoom = old.AlternateRoom;
  ClearRoomDoors(room);
  KeepObjectsInRoom(project_, number);
}

void TRoomEditor::CopyRoom()
{
  if (HasRoom()) ::CopyRoom(Current(), RoomClipboard);
}

void TRoomEditor::PasteRoom()
{
  if (!HasRoom() || RoomClipboard.Depth == 0) return;
  PasteStoredRoom(RoomClipboard);
  Run(Hooks.Redraw2DViews);
  RebuildPart(ViewPart::CurrentRoom);
}

namespace {

bool ValidLine(const std::vector<std::string>& names, const std::vector<tcuarto>& rooms, int line)
{
  return line >= 0 && static_cast<std::size_t>(line) < names.size() && names.size() == rooms.size();
}

}  // namespace

void TRoomEditor::CopiedAddNew()
{
  if (!HasRoom()) return;
  CopiedRooms.emplace_back();
  CopiedNames.push_back(Current().Name.str());
  ::CopyRoom(Current(), CopiedRooms.back());
}

void TRoomEditor::CopiedReplace(int line)
{
  if (!HasRoom() || !ValidLine(CopiedNames, CopiedRooms, line)) return;
  const auto i = static_cast<std::size_t>(line);
  CopiedNames[i] = Current().Name.str();
  ::CopyRoom(Current(), CopiedRooms[i]);
}

void TRoomEditor::CopiedDelete(int line)
{
  if (!HasRoom() || !ValidLine(CopiedNames, CopiedRooms, line)) return;
  // The last entry takes the deleted entry's place.
  const auto i = static_cast<std::size_t>(line);
  CopiedNames[i] = CopiedNames.back();
  CopiedNames.pop_back();
  if (i != CopiedRooms.size() - 1) ::CopyRoom(CopiedRooms.back(), CopiedRooms[i]);
  CopiedRooms.resize(CopiedNames.size());
}

void TRoomEditor::CopiedPaste(int line)
{
  if (!HasRoom() || !ValidLine(CopiedNames, CopiedRooms, line)) return;
  PasteStoredRoom(CopiedRooms[static_cast<std::size_t>(line)]);
  PressCenter();
}
