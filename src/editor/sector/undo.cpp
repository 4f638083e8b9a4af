// One step of undo of room edits: a step copies the room before the edit and
// after it; Undo and Redo swap the room between the two states while nothing
// else has changed it.
#include <algorithm>
#include <utility>

#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/room_ops.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// Steps open now: a step begun inside another is part of it.
int openSteps = 0;

// ---- the room: content and selection -------------------------------------------

// The room without what is no edit: the selection (marks, the current light,
// ornament and portal view) and the values a build writes back (climb bits,
// object-texture numbers).
tcuarto Content(const tcuarto& room)
{
  tcuarto c = room;
  c.CurrentPortal = 0;
  c.CurrentOrnament = 0;
  c.CurrentLight = 0;
  for (auto& column : c.Sectors)
    for (tcuarto_sector& s : column) {
      s.Marked = 0;
      s.ClimbBits = 0;
      for (tface_texture& f : s.WallFaces) f.ObjectTexture = 0;
      for (tface_texture* f : {&s.FloorFace, &s.FloorFace2, &s.CeilingFace, &s.CeilingFace2}) f->ObjectTexture = 0;
    }
  return c;
}

bool SameContent(const tcuarto& a, const tcuarto& b) { return Content(a) == Content(b); }

bool SameGrid(const tcuarto& a, const tcuarto& b)
{
  if (a.Sectors.size() != b.Sectors.size()) return false;
  for (std::size_t c = 0; c < a.Sectors.size(); ++c)
    if (a.Sectors[c].size() != b.Sectors[c].size()) return false;
  return true;
}

bool SameSelection(const tcuarto& a, const tcuarto& b)
{
  if (a.CurrentPortal != b.CurrentPortal || a.CurrentOrnament != b.CurrentOrnament ||
      a.CurrentLight != b.CurrentLight || !SameGrid(a, b))
    return false;
  for (std::size_t c = 0; c < a.Sectors.size(); ++c)
    for (std::size_t r = 0; r < a.Sectors[c].size(); ++r)
      if (a.Sectors[c][r].Marked != b.Sectors[c][r].Marked) return false;
  return true;
}

// The room takes the selection of another state of itself: the current
// entries cut to its lists, the marks where the grid has kept its size.
void TakeSelection(const tcuarto& from, tcuarto& to)
{
  to.CurrentPortal = std::min(from.CurrentPortal, to.PortalCount);
  to.CurrentOrnament = std::clamp<int16_t>(from.CurrentOrnament, 0, std::max<int16_t>(to.OrnamentCount, 0));
  to.CurrentLight = std::clamp<int16_t>(from.CurrentLight, 0, std::max<int16_t>(to.LightCount, 0));
  if (!SameGrid(from, to)) return;
  for (std::size_t c = 0; c < to.Sectors.size(); ++c)
    for (std::size_t r = 0; r < to.Sectors[c].size(); ++r) to.Sectors[c][r].Marked = from.Sectors[c][r].Marked;
}

// Puts a stored state into the room. The selection made since the step (or
// since the last Undo or Redo) stays; an unchanged selection swaps with the
// rest of the room.
void PutState(tcuarto& room, const tcuarto& state, bool keepSelection)
{
  tcuarto now;
  CopyRoom(room, now);
  CopyRoom(state, room);
  if (keepSelection) TakeSelection(now, room);
}

// ---- the objects ---------------------------------------------------------------

// What a build writes back into an item is no edit.
tproject_item Comparable(tproject_item item)
{
  item.LevelIndex = 0;
  item.TriggerMark = 0;
  return item;
}
template <class T>
const T& Comparable(const T& record)
{
  return record;
}

template <class T>
bool SameRecord(const T& a, const T& b)
{
  return Comparable(a) == Comparable(b);
}

void PutRecord(tproject_item& now, const tproject_item& state)
{
  const uint16_t levelIndex = now.LevelIndex;
  const uint8_t triggerMark = now.TriggerMark;
  now = state;
  now.LevelIndex = levelIndex;
  now.TriggerMark = triggerMark;
}
template <class T>
void PutRecord(T& now, const T& state)
{
  now = state;
}

template <class T, std::size_t N>
int16_t CountOf(int16_t count)
{
  return static_cast<int16_t>(std::clamp<int>(count, 0, static_cast<int>(N)));
}

template <class T, std::size_t N>
TListChange<T> Diff(const TOneBasedArray<T, N>& before, int16_t countBefore, const TOneBasedArray<T, N>& after,
                    int16_t countAfter)
{
  TListChange<T> change;
  change.CountBefore = countBefore;
  change.CountAfter = countAfter;
  const int last = std::max(CountOf<T, N>(countBefore), CountOf<T, N>(countAfter));
  for (int i = 1; i <= last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!(before[k] == after[k])) change.Records.push_back({i, before[k], after[k]});
  }
  return change;
}

// Whether the list is as the step left it (after) or as it found it. A list
// the step left alone may have changed since.
template <class T, std::size_t N>
bool ListAt(const TOneBasedArray<T, N>& list, int16_t count, const TListChange<T>& change, bool after)
{
  if (!change.Changed()) return true;
  if (count != (after ? change.CountAfter : change.CountBefore)) return false;
  return std::all_of(change.Records.begin(), change.Records.end(), [&](const TObjectChange<T>& r) {
    return SameRecord(list[static_cast<std::size_t>(r.Index)], after ? r.After : r.Before);
  });
}

template <class T, std::size_t N>
void PutList(TOneBasedArray<T, N>& list, int16_t& count, const TListChange<T>& change, bool after)
{
  if (!change.Changed()) return;
  count = after ? change.CountAfter : change.CountBefore;
  for (const TObjectChange<T>& r : change.Records)
    PutRecord(list[static_cast<std::size_t>(r.Index)], after ? r.After : r.Before);
}

bool ObjectsAt(const tcuarto_list& p, const TUndoObjects& o, bool after)
{
  return ListAt(p.Items, p.ItemCount, o.Items, after) && ListAt(p.Cameras, p.CameraCount, o.Cameras, after) &&
         ListAt(p.Flybys, p.FlybyCount, o.Flybys, after) && ListAt(p.Sounds, p.SoundCount, o.Sounds, after) &&
         (!o.StartChanged || p.StartSector == (after ? o.StartAfter : o.StartBefore)) &&
         (!o.LastTexturesChanged || p.LastTextures == (after ? o.LastTexturesAfter : o.LastTexturesBefore));
}

void PutObjects(tcuarto_list& p, const TUndoObjects& o, bool after)
{
  PutList(p.Items, p.ItemCount, o.Items, after);
  PutList(p.Cameras, p.CameraCount, o.Cameras, after);
  PutList(p.Flybys, p.FlybyCount, o.Flybys, after);
  PutList(p.Sounds, p.SoundCount, o.Sounds, after);
  if (o.StartChanged) p.StartSector = after ? o.StartAfter : o.StartBefore;
  if (o.LastTexturesChanged) p.LastTextures = after ? o.LastTexturesAfter : o.LastTexturesBefore;
}

// Undo (toAfter false) or Redo (true).
int Swap(tcuarto_list& project, bool toAfter, bool* objectsChanged)
{
  if (objectsChanged != nullptr) *objectsChanged = false;
  tcuarto* room = RoomOf(project, UndoRoomNumber);
  // A room deleted since the snapshot has no state to go back to.
  if (UndoRoom.Depth == 0 || RedoRoom.Depth == 0 || room == nullptr) return 0;
  const tcuarto& from = toAfter ? UndoRoom : RedoRoom;
  const tcuarto& to = toAfter ? RedoRoom : UndoRoom;
  if (!SameContent(*room, from) || !ObjectsAt(project, UndoObjects, !toAfter)) {
    // Already there (Undo pressed twice): nothing to do. Changed since by an
    // edit that took no step: that edit stays, and the step is over.
    if (!SameContent(*room, to) || !ObjectsAt(project, UndoObjects, toAfter)) ClearUndoRooms();
    return 0;
  }
  const bool keepSelection = !SameSelection(*room, from);
  tcuarto now;
  CopyRoom(*room, now);
  PutState(*room, to, keepSelection);
  CopyRoom(now, toAfter ? UndoRoom : RedoRoom);
  PutObjects(project, UndoObjects, toAfter);
  if (objectsChanged != nullptr) *objectsChanged = UndoObjects.Changed();
  return UndoRoomNumber;
}

}  // namespace

// ---- steps ---------------------------------------------------------------------

bool SameRoomContent(const tcuarto& a, const tcuarto& b) { return SameContent(a, b); }

void TUndoStep::Begin(tcuarto_list& project, int room)
{
  const tcuarto* r = RoomOf(project, room);
  if (open_ || openSteps > 0 || r == nullptr) return;
  open_ = true;
  ++openSteps;
  project_ = &project;
  room_ = room;
  keptUndo_ = std::move(UndoRoom);
  keptRedo_ = std::move(RedoRoom);
  keptNumber_ = UndoRoomNumber;
  keptObjects_ = std::move(UndoObjects);
  UndoRoom = tcuarto{};
  RedoRoom = tcuarto{};
  UndoObjects = TUndoObjects{};
  CopyRoom(*r, UndoRoom);
  UndoRoomNumber = room;
  placed_ = std::make_unique<TPlaced>();
  TPlaced& p = *placed_;
  p.ItemCount = project.ItemCount;
  p.CameraCount = project.CameraCount;
  p.FlybyCount = project.FlybyCount;
  p.SoundCount = project.SoundCount;
  p.Items = project.Items;
  p.Cameras = project.Cameras;
  p.Flybys = project.Flybys;
  p.Sounds = project.Sounds;
  p.StartSector = project.StartSector;
  p.LastTextures = project.LastTextures;
}

void TUndoStep::End()
{
  if (!open_) return;
  open_ = false;
  --openSteps;
  // Emptied while the edit ran (it made another room current, ...): no step.
  if (UndoRoomNumber != room_ || UndoRoom.Depth == 0) return;
  const tcuarto_list& project = *project_;
  const tcuarto* r = RoomOf(project, room_);
  if (r == nullptr) {
    ClearUndoRooms();
    return;
  }
  const TPlaced& p = *placed_;
  TUndoObjects& o = UndoObjects;
  o.Items = Diff(p.Items, p.ItemCount, project.Items, project.ItemCount);
  o.Cameras = Diff(p.Cameras, p.CameraCount, project.Cameras, project.CameraCount);
  o.Flybys = Diff(p.Flybys, p.FlybyCount, project.Flybys, project.FlybyCount);
  o.Sounds = Diff(p.Sounds, p.SoundCount, project.Sounds, project.SoundCount);
  o.StartChanged = p.StartSector != project.StartSector;
  o.StartBefore = p.StartSector;
  o.StartAfter = project.StartSector;
  o.LastTexturesChanged = p.LastTextures != project.LastTextures;
  o.LastTexturesBefore = p.LastTextures;
  o.LastTexturesAfter = project.LastTextures;
  if (*r == UndoRoom && !o.Changed()) {
    // Nothing changed: the step before stays, Redo included.
    UndoRoom = std::move(keptUndo_);
    RedoRoom = std::move(keptRedo_);
    UndoRoomNumber = keptNumber_;
    UndoObjects = std::move(keptObjects_);
    return;
  }
  CopyRoom(*r, RedoRoom);
  ++UndoStepCount;
  taken_ = true;
}

bool UndoStepLive(const tcuarto_list& project, int room)
{
  const tcuarto* r = RoomOf(project, room);
  return r != nullptr && room == UndoRoomNumber && UndoRoom.Depth != 0 && RedoRoom.Depth != 0 &&
         SameContent(*r, RedoRoom) && ObjectsAt(project, UndoObjects, true);
}

void JoinUndoStep(const tcuarto_list& project, int room)
{
  const tcuarto* r = RoomOf(project, room);
  if (r == nullptr || room != UndoRoomNumber || RedoRoom.Depth == 0) return;
  CopyRoom(*r, RedoRoom);
}

void TakeUndoSnapshot(const tcuarto_list& project, int room)
{
  const tcuarto* r = RoomOf(project, room);
  if (r == nullptr) return;
  CopyRoom(*r, UndoRoom);
  CopyRoom(*r, RedoRoom);
  UndoRoomNumber = room;
  UndoObjects = TUndoObjects{};
  ++UndoStepCount;
}

int UndoRoomStep(tcuarto_list& project, bool* objectsChanged) { return Swap(project, false, objectsChanged); }

int RedoRoomStep(tcuarto_list& project, bool* objectsChanged) { return Swap(project, true, objectsChanged); }

// ---- the editor's commands -------------------------------------------------------

void TSectorEditor::Snapshot(int room) { TakeUndoSnapshot(project_, room); }

namespace {

void RefreshAfterSwap(TViewInput& input, int room, bool objects)
{
  if (room == 0) return;
  if (objects) {
    input.RefreshItems();
    input.RefreshCameras();
    input.RefreshFlybyCameras();
    input.RefreshSoundSources();
  }
  input.RefreshRoom(room);
}

}  // namespace

void TSectorEditor::Undo()
{
  bool objects = false;
  const int room = UndoRoomStep(project_, &objects);
  RefreshAfterSwap(input_, room, objects);
}

void TSectorEditor::Redo()
{
  bool objects = false;
  const int room = RedoRoomStep(project_, &objects);
  RefreshAfterSwap(input_, room, objects);
}
