// The one step of undo and redo of room edits.
//
// An edit that can be undone runs inside a step:
//
//   {
//     TUndoStep step(project, room);  // the snapshot of the room
//     ... edit the room, move the objects that stand in it ...
//   }                                 // the step ends
//
// The snapshot copies the room into UndoRoom and empties the redo side, so
// that Redo after a new edit brings nothing back. When the step ends, the
// room as the edit left it goes into RedoRoom, and the records of items,
// cameras, flyby cameras, sound sources, the start sector and the three
// last-used textures that the edit changed go into UndoObjects. An edit that changed nothing takes no step:
// the step before it stays as it was. A step begun inside another is part of
// the outer one.
//
// Undo and Redo give back exactly what the step changed and nothing else:
// they act only while the room and the objects are as the step left them
// (Undo) or as Undo left them (Redo). Any other change of the room since
// then, by an edit that takes no step of its own (a light, an ornament, a
// door, the Q/A/W/S block tools, ...), ends the step: Undo and Redo then do
// nothing, and the edit stays. Two kinds of values are no edit: the user's
// selection (sector marks, the current light, ornament and manual portal
// view), which Undo and Redo leave as the user set it since, and what a
// level build writes back into the project (climb bits, object-texture
// numbers, the items' level indices).
#pragma once

#include <memory>

#include "editor/sector/editor_state.h"
#include "scene/project.h"

class TUndoStep {
 public:
  TUndoStep() = default;
  TUndoStep(tcuarto_list& project, int room) { Begin(project, room); }
  ~TUndoStep() { End(); }
  TUndoStep(const TUndoStep&) = delete;
  TUndoStep& operator=(const TUndoStep&) = delete;

  // The snapshot of the room (nothing when the room does not exist or a step
  // is already open).
  void Begin(tcuarto_list& project, int room);
  // The end of the edit; nothing when the step was not begun.
  void End();
  // After End: whether the edit took the step (it changed something).
  bool Taken() const { return taken_; }

 private:
  // The project's placed objects as the step found them.
  struct TPlaced {
    int16_t ItemCount = 0, CameraCount = 0, FlybyCount = 0, SoundCount = 0;
    decltype(tcuarto_list::Items) Items;
    decltype(tcuarto_list::Cameras) Cameras;
    decltype(tcuarto_list::Flybys) Flybys;
    decltype(tcuarto_list::Sounds) Sounds;
    std::array<int16_t, 3> StartSector{};
    std::array<uint8_t, 30> LastTextures{};
  };

  tcuarto_list* project_ = nullptr;
  int room_ = 0;
  bool open_ = false;
  bool taken_ = false;
  std::unique_ptr<TPlaced> placed_;
  // The step this one replaces, given back when the edit changes nothing.
  tcuarto keptUndo_, keptRedo_;
  int keptNumber_ = 0;
  TUndoObjects keptObjects_;
};

// A snapshot of the room as it is now, as a step that ends at once (before
// and after alike): Undo and Redo then give back this state of the room as
// long as nothing changes it.
void TakeUndoSnapshot(const tcuarto_list& project, int room);

// Whether two states of a room differ by no edit: the selection and what a
// level build writes back aside.
bool SameRoomContent(const tcuarto& a, const tcuarto& b);

// Whether the last step is of the room and the room (and the objects the
// step changed) are as it left them: Undo would take it back now.
bool UndoStepLive(const tcuarto_list& project, int room);
// The edit just made joins the step of its room, which was live before it:
// the step now ends with the room as it is, and Undo takes both back.
void JoinUndoStep(const tcuarto_list& project, int room);

// Undo and Redo of the last step. Each returns the number of the room it
// changed, 0 when it did nothing; objectsChanged tells whether it moved
// objects of the project back or again.
int UndoRoomStep(tcuarto_list& project, bool* objectsChanged = nullptr);
int RedoRoomStep(tcuarto_list& project, bool* objectsChanged = nullptr);
