/*
 * Holds the run-wide undo and clipboard state. ClearUndoRooms empties the undo and redo copies,
 * keeps the clipboard and still advances the step count.
 */
#include "editor/sector/editor_state.h"

tcuarto UndoRoom;
tcuarto RedoRoom;
tcuarto RoomClipboard;
int UndoRoomNumber = 0;
TUndoObjects UndoObjects;
unsigned UndoStepCount = 0;

void ClearUndoRooms()
{
  UndoRoom = tcuarto{};
  RedoRoom = tcuarto{};
  UndoRoomNumber = 0;
  UndoObjects = TUndoObjects{};
  ++UndoStepCount;
}
