// Floor and ceiling shapes, the Floor and Wall buttons, whole steps and the
// wall-break seams.
#include <algorithm>
#include <array>
#include <vector>

#include "editor/input/run_handler.h"
#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/room_ops.h"
#include "scene/scene.h"

namespace {

enum class TBase { Selector, Height, Zero, Kept };

struct TShapeRow {
  TBase base;
  int raise;  // -1 kept
  std::array<int8_t, 4> backFront;  // Front, Back, Left, Right
  std::array<int8_t, 4> leftRight;
  uint8_t split;
  bool zeroDoorTriangle;
};

// Shapes 1..14.
constexpr std::array<TShapeRow, 14> kShapes = {{
    {TBase::Selector, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {TBase::Selector, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {TBase::Selector, 2, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {TBase::Selector, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {TBase::Selector, 0, {0, 2, 0, 0}, {0, 0, 0, 2}, 0, false},
    {TBase::Selector, 0, {2, 4, 0, 0}, {0, 0, 2, 4}, 0, false},
    {TBase::Selector, 0, {4, 2, 0, 0}, {0, 0, 4, 2}, 0, false},
    {TBase::Selector, 0, {2, 0, 0, 0}, {0, 0, 2, 0}, 0, false},
    {TBase::Selector, 0, {0, 4, 0, 0}, {0, 0, 0, 4}, 0, false},
    {TBase::Selector, 0, {4, 0, 0, 0}, {0, 0, 4, 0}, 0, false},
    {TBase::Zero, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {TBase::Height, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, false},
    {TBase::Kept, -1, {0, 0, 0, 0}, {0, 0, 0, 0}, 1, true},
    {TBase::Kept, -1, {0, 0, 0, 0}, {0, 0, 0, 0}, 2, true},
}};

// The floor or the ceiling fields of a sector.
struct TPartFields {
  int8_t& base;
  int8_t& raise;
  std::array<int8_t, 4>& edges;
  uint8_t& split;
  uint8_t& doorTriangle;
  std::array<float, kWallPieces>& breaks;
};

TPartFields FloorFields(tcuarto_sector& s)
{
  return {s.Floor, s.FloorClicks, s.FloorShape, s.FloorSplit, s.FloorDoorHalf, s.FloorWallBreaks};
}
TPartFields CeilingFields(tcuarto_sector& s)
{
  return {s.Ceiling, s.CeilingClicks, s.CeilingShape, s.CeilingSplit, s.CeilingDoorHalf, s.CeilingWallBreaks};
}

void WriteShape(TPartFields f, int shape, int selector, int height, bool backFront)
{
  if (shape < 1 || shape > static_cast<int>(kShapes.size())) return;
  const TShapeRow& row = kShapes[static_cast<size_t>(shape - 1)];
  switch (row.base) {
    case TBase::Selector: f.base = static_cast<int8_t>(selector); break;
    case TBase::Height: f.base = static_cast<int8_t>(std::min(height, 127)); break;
    case TBase::Zero: f.base = 0; break;
    case TBase::Kept: break;
  }
  if (row.raise >= 0) f.raise = static_cast<int8_t>(row.raise);
  f.edges = backFront ? row.backFront : row.leftRight;
  f.split = row.split;
  if (row.zeroDoorTriangle) f.doorTriangle = 0;
}

void ResetBreaks(std::array<float, kWallPieces>& breaks) { breaks.fill(1.0f); }

// A whole step of a base, held between 0 and the room's height (the solid
// value), so that the top never wraps to the bottom.
void StepBase(int8_t& base, int delta, int height)
{
  const int value = std::clamp(base + delta, 0, std::max(0, std::min(height, 127)));
  base = static_cast<int8_t>(value);
}

// Moves seam k of a part by delta and keeps it between its neighbours. A
// selector past the last seam moves nothing.
void MoveSeam(std::array<float, kWallPieces>& b, int k, float delta, bool allowed)
{
  if (k < 0 || k >= kWallPieces) return;
  const auto i = static_cast<size_t>(k);
  if (allowed) b[i] = b[i] + delta;
}

void HoldSeam(std::array<float, kWallPieces>& b, int k, bool lower)
{
  if (k < 0 || k >= kWallPieces) return;
  const auto i = static_cast<size_t>(k);
  if (lower) {
    if (k > 0 && b[i - 1] - 1.0f > b[i]) b[i] = b[i - 1] - 1.0f;
    if (k == 0 && b[0] < 0.0f) b[0] = 0.0f;
  } else if (k + 1 < kWallPieces && b[i + 1] + 1.0f < b[i]) {
    // The last seam has no seam above it to hold it.
    b[i] = b[i + 1] + 1.0f;
  }
}

}  // namespace

void TSectorEditor::ResetFloorBreaks(int room, int column, int row)
{
  tcuarto* r = RoomOf(project_, room);
  if (tcuarto_sector* s = r != nullptr ? SectorOf(*r, column, row) : nullptr) ResetBreaks(s->FloorWallBreaks);
}

void TSectorEditor::ResetCeilingBreaks(int room, int column, int row)
{
  tcuarto* r = RoomOf(project_, room);
  if (tcuarto_sector* s = r != nullptr ? SectorOf(*r, column, row) : nullptr) ResetBreaks(s->CeilingWallBreaks);
}

void TSectorEditor::PutFloorShape(int room, int column, int row)
{
  tcuarto* r = RoomOf(project_, room);
  tcuarto_sector* s = r != nullptr ? SectorOf(*r, column, row) : nullptr;
  if (s == nullptr || (!AllowBorderEdit && OnBorderRing(*r, column, row))) return;
  ResetBreaks(s->FloorWallBreaks);
  WriteShape(FloorFields(*s), CurrentShape, FloorBreakSelector, r->Height, SlantBackFront == 1);
}

void TSectorEditor::PutCeilingShape(int room, int column, int row)
{
  tcuarto* r = RoomOf(project_, room);
  tcuarto_sector* s = r != nullptr ? SectorOf(*r, column, row) : nullptr;
  if (s == nullptr || (!AllowBorderEdit && OnBorderRing(*r, column, row))) return;
  ResetBreaks(s->CeilingWallBreaks);
  WriteShape(CeilingFields(*s), CurrentShape, CeilingBreakSelector, r->Height, SlantBackFront == 1);
}

void TSectorEditor::ClickShape(bool ceiling)
{
  if (!PickedSector()) return;
  const TPickTag p = input_.PickResult;
  TUndoStep step(project_, p.Room);
  ShowPickedSector(p.Room, p.Column, p.Row);
  TakeLastPick();
  if (ceiling)
    PutCeilingShape(p.Room, p.Column, p.Row);
  else
    PutFloorShape(p.Room, p.Column, p.Row);
  step.End();
  shapeStep_ = {UndoStepCount, p.Room, p.Column, p.Row, step.Taken(), tcuarto{}};
  if (!step.Taken())
    if (const tcuarto* r = RoomOf(project_, p.Room)) CopyRoom(*r, shapeStep_.Left);
  input_.RefreshRoom(p.Room);
}

TSectorEditor::TShapeJoin TSectorEditor::JoinsShapeStep(int room,
                                                        const std::vector<std::array<int, 2>>& targets) const
{
  const TShapeStep& s = shapeStep_;
  // A step taken or emptied since the click ends it, and so does a press on
  // other sectors.
  if (s.Step != UndoStepCount || s.Room != room || targets.size() != 1 || targets[0][0] != s.Column ||
      targets[0][1] != s.Row)
    return TShapeJoin::None;
  if (s.Taken) return UndoStepLive(project_, room) ? TShapeJoin::Join : TShapeJoin::None;
  // A click that changed nothing: the room must be as it left it.
  const tcuarto* r = RoomOf(project_, room);
  return r != nullptr && SameRoomContent(*r, s.Left) ? TShapeJoin::Take : TShapeJoin::None;
}

void TSectorEditor::ClickFloorShape() { ClickShape(false); }
void TSectorEditor::ClickCeilingShape() { ClickShape(true); }

void TSectorEditor::PutBlockShape(bool ceiling)
{
  if (!input_.BlockHighlightShown()) return;
  TSectorBlock b;
  const int room = project_.CurrentRoom;
  const tcuarto* target = RoomOf(project_, room);
  // A selection that lies outside this room's grid reaches no sector.
  if (target == nullptr || !SelectedBlockOf(*target, b)) return;
  TUndoStep step(project_, room);
  for (int c = b.Column1; c <= b.Column2; ++c)
    for (int r = b.Row1; r <= b.Row2; ++r) {
      if (ceiling)
        PutCeilingShape(room, c, r);
      else
        PutFloorShape(room, c, r);
    }
  input_.RefreshRoom(room);
}

void TSectorEditor::PutBlockFloorShape() { PutBlockShape(false); }
void TSectorEditor::PutBlockCeilingShape() { PutBlockShape(true); }

void TSectorEditor::FillBlockFloor(bool wall)
{
  const int current = project_.CurrentRoom;
  tcuarto* room = RoomOf(project_, current);
  if (project_.RoomCount == 0 || room == nullptr) return;
  if (!wall) input_.LastPickRoom = current;
  // The block is checked first: a refused press takes no undo step, so the
  // edit before it can still be undone.
  const auto& s = input_.SelectedBlock;
  const bool valid = ValidSector(*room, s[0], s[1]) && ValidSector(*room, s[2], s[3]);
  if (!valid) {
    if (Hooks.ShowMessage)
      Hooks.ShowMessage(wall ? "Not valid sectors for applying Wall." : "Not valid sectors for applying floor.");
  } else {
    TUndoStep step(project_, current);
    TSectorBlock b{s[0], s[1], s[2], s[3]};
    BoundBlock(*room, b);
    for (int c = b.Column1; c <= b.Column2; ++c)
      for (int r = b.Row1; r <= b.Row2; ++r) {
        tcuarto_sector& x = *SectorOf(*room, c, r);
        x.FloorSplit = 0;
        x.Floor = wall ? static_cast<int8_t>(std::min<int>(room->Height, 127)) : 0;
        x.FloorClicks = 0;
        x.FloorShape = {};
        x.WallDoorRoom = 0;
        x.FloorDoorRoom = 0;
      }
  }
  RunHandler(input_.Handlers.DrawSectorGrid);
  RefreshCurrentRoomView();
}

namespace {

// The marked sectors of a room, column by column.
void AddMarked(tcuarto& room, std::vector<std::array<int, 2>>& out)
{
  for (int c = 1; c <= room.Width; ++c)
    for (int r = 1; r <= room.Depth; ++r)
      if (const tcuarto_sector* s = SectorOf(room, c, r); s != nullptr && s->Marked != 0) out.push_back({c, r});
}

}  // namespace

void TSectorEditor::StepSectorHeight(TKeyCode key, TShiftState shift)
{
  if (key != vk::Up && key != vk::Down) return;
  const bool select = scene_.Mode == EditorMode::Select;
  const int roomNumber = select ? scene_.CurrentRoom : input_.LastPickRoom;
  tcuarto* room = RoomOf(project_, roomNumber);
  if (room == nullptr) return;
  std::vector<std::array<int, 2>> targets;
  if (select) {
    AddMarked(*room, targets);
  } else {
    if (!ValidSector(*room, input_.LastPickColumn, input_.LastPickRow)) return;
    targets.push_back({input_.LastPickColumn, input_.LastPickRow});
  }
  // The presses take no undo step of their own: right after a shape click,
  // on its sector alone, they go back with it, also when the click changed
  // nothing (the first press that changes the sector then takes the click's
  // step); any other press ends the step of the room (Undo then leaves the
  // room as it is).
  const TShapeJoin join = JoinsShapeStep(roomNumber, targets);
  TUndoStep step;
  if (join == TShapeJoin::Take) step.Begin(project_, roomNumber);
  const bool up = key == vk::Up;
  const bool ceiling = (shift & ssShift) != 0;
  for (const auto& [c, r] : targets) {
    if (!AllowBorderEdit && OnBorderRing(*room, c, r)) continue;
    tcuarto_sector& s = *SectorOf(*room, c, r);
    if (ceiling) {
      StepBase(s.Ceiling, up ? -1 : +1, room->Height);
      ResetBreaks(s.CeilingWallBreaks);
    } else {
      StepBase(s.Floor, up ? +1 : -1, room->Height);
      ResetBreaks(s.FloorWallBreaks);
    }
  }
  step.End();
  if (step.Taken()) {
    shapeStep_.Step = UndoStepCount;
    shapeStep_.Taken = true;
    shapeStep_.Left = tcuarto{};
  }
  if (join == TShapeJoin::Join) JoinUndoStep(project_, roomNumber);
  input_.RefreshRoom(roomNumber);
}

void TSectorEditor::MoveWallBreak(TKeyCode key, TShiftState shift)
{
  if (key != vk::Up && key != vk::Down) return;
  const EditorMode mode = scene_.Mode;
  const bool select = mode == EditorMode::Select;
  const int roomNumber = select ? scene_.CurrentRoom : input_.LastPickRoom;
  tcuarto* room = RoomOf(project_, roomNumber);
  if (room == nullptr) return;
  std::vector<std::array<int, 2>> targets;
  if (select) {
    AddMarked(*room, targets);
  } else {
    const tcuarto_sector* picked = SectorOf(*room, input_.LastPickColumn, input_.LastPickRow);
    if (picked == nullptr) return;
    const bool anyPick = mode == EditorMode::Geometry || mode == EditorMode::Texturing;
    if (!anyPick && picked->Marked == 0) return;
    targets.push_back({input_.LastPickColumn, input_.LastPickRow});
  }
  const int k = FloorBreakSelector;
  const int c = CeilingBreakSelector;
  const bool up = key == vk::Up;
  const bool ceiling = (shift & ssShift) != 0;
  for (const auto& [col, row] : targets) {
    tcuarto_sector& s = *SectorOf(*room, col, row);
    int limit = s.Floor - 1;
    if (s.FloorSplit != 0 && (s.FloorShape[0] >= 15 || s.FloorShape[1] >= 15)) limit = room->Height - 1;
    if (!ceiling)
      MoveSeam(s.FloorWallBreaks, k, up ? 0.25f : -0.25f, k < limit);
    else
      MoveSeam(s.CeilingWallBreaks, c, up ? -0.25f : 0.25f, c < s.Ceiling - 1);
    HoldSeam(s.FloorWallBreaks, k, true);
    HoldSeam(s.CeilingWallBreaks, c, true);
    HoldSeam(s.FloorWallBreaks, k, false);
    HoldSeam(s.CeilingWallBreaks, c, false);
  }
  input_.RefreshRoom(roomNumber);
}
