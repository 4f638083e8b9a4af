// One step of undo of room edits: a snapshot copies the room before the
// edit; Undo and Redo swap the room between the two states.
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "scene/room_ops.h"

void TSectorEditor::Snapshot(int room)
{
  const tcuarto* r = RoomOf(project_, room);
  if (r == nullptr) return;
  CopyRoom(*r, UndoRoom);
  UndoRoomNumber = room;
}

void TSectorEditor::Undo()
{
  tcuarto* r = RoomOf(project_, UndoRoomNumber);
  // A room deleted since the snapshot has no state to go back to.
  if (UndoRoom.Depth == 0 || r == nullptr) return;
  CopyRoom(*r, RedoRoom);
  CopyRoom(UndoRoom, *r);
  input_.RefreshRoom(UndoRoomNumber);
}

void TSectorEditor::Redo()
{
  tcuarto* r = RoomOf(project_, UndoRoomNumber);
  if (RedoRoom.Depth == 0 || r == nullptr) return;
  CopyRoom(*r, UndoRoom);
  CopyRoom(RedoRoom, *r);
  input_.RefreshRoom(UndoRoomNumber);
}
