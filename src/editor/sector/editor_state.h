// Editing state that lives for the whole run beside the project: the undo
// and redo copies of one room and the room clipboard.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scene/project.h"

// The one undo step: the room before the last snapshotted edit (UndoRoom)
// and as that edit left it (RedoRoom), and the room's number. Undo puts
// UndoRoom back, Redo RedoRoom (see undo_step.h).
extern tcuarto UndoRoom;
extern tcuarto RedoRoom;
extern tcuarto RoomClipboard;
extern int UndoRoomNumber;

// One record of the project's object lists that an undo step changed, at its
// place in the list (1-based), as it was before and after the step.
template <class T>
struct TObjectChange {
  int Index = 0;
  T Before{};
  T After{};
  bool operator==(const TObjectChange&) const = default;
};

// What an undo step changed of one object list: the count before and after
// and the records that differ.
template <class T>
struct TListChange {
  int16_t CountBefore = 0;
  int16_t CountAfter = 0;
  std::vector<TObjectChange<T>> Records;
  bool Changed() const { return CountBefore != CountAfter || !Records.empty(); }
  bool operator==(const TListChange&) const = default;
};

// What the last snapshotted edit changed of the project beside the room: the
// objects it moved with the room (the room paste and Bound Room move items,
// cameras, flyby cameras, sound sources and the start sector that stood in
// the room) and the last-used textures ("TFloor", "TWall", "TCeiling").
struct TUndoObjects {
  TListChange<tproject_item> Items;
  TListChange<tproject_camera> Cameras;
  TListChange<tproject_flyby> Flybys;
  TListChange<tproject_sound> Sounds;
  bool StartChanged = false;
  std::array<int16_t, 3> StartBefore{};
  std::array<int16_t, 3> StartAfter{};
  bool LastTexturesChanged = false;
  std::array<uint8_t, 30> LastTexturesBefore{};
  std::array<uint8_t, 30> LastTexturesAfter{};
  bool Changed() const
  {
    return Items.Changed() || Cameras.Changed() || Flybys.Changed() || Sounds.Changed() || StartChanged ||
           LastTexturesChanged;
  }
  bool operator==(const TUndoObjects&) const = default;
};
extern TUndoObjects UndoObjects;
// Counts the undo steps taken and emptied through the run: a step is known
// by the count it got.
extern unsigned UndoStepCount;

// Empties the undo and redo copies (another room became current, a new
// project, an opened project, an edit the copies could not take back).
void ClearUndoRooms();
