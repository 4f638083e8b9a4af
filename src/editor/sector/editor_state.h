// Editing state that lives for the whole run beside the project: the undo
// and redo copies of one room and the room clipboard.
#pragma once

#include "scene/project.h"

extern tcuarto UndoRoom;
extern tcuarto RedoRoom;
extern tcuarto RoomClipboard;
extern int UndoRoomNumber;

// Empties the undo and redo copies (another room became current, a new
// project, an opened project).
void ClearUndoRooms();
