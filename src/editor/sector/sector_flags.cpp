// The "2D Grid" box's sector flags, the player's start sector, and copying a
// sector's floor or ceiling part onto one sector or a block of sectors.
#include <algorithm>

#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/scene.h"

void TSectorEditor::GridButton(const std::function<void(tcuarto_sector&)>& change)
{
  const int current = project_.CurrentRoom;
  tcuarto* room = RoomOf(project_, current);
  if (project_.RoomCount == 0 || room == nullptr) return;
  input_.LastPickRoom = current;
  TSectorBlock b;
  if (SelectedBlockOf(*room, b)) {
    TUndoStep step(project_, current);
    for (int c = b.Column1; c <= b.Column2; ++c)
      for (int r = b.Row1; r <= b.Row2; ++r) change(*SectorOf(*room, c, r));
  }
  RefreshCurrentRoomView();
}

void TSectorEditor::PutClimb()
{
  const TGridFlagInputs in = GridInputs;
  GridButton([&in](tcuarto_sector& s) {
    s.ClimbFront = in.ClimbFront ? 1 : 0;
    s.ClimbBack = in.ClimbBack ? 1 : 0;
    s.ClimbLeft = in.ClimbLeft ? 1 : 0;
    s.ClimbRight = in.ClimbRight ? 1 : 0;
    s.Monkey = in.ClimbCeiling ? 1 : 0;
  });
}

void TSectorEditor::PutStepSound()
{
  const int sound = std::clamp(GridInputs.StepSound, 0, 3);
  GridButton([sound](tcuarto_sector& s) { s.StepSound = static_cast<uint8_t>((s.StepSound & 0xf0) | sound); });
}

void TSectorEditor::ToggleDeath()
{
  GridButton([](tcuarto_sector& s) { s.Death = static_cast<uint8_t>(s.Death ^ 1); });
}

void TSectorEditor::PutZone()
{
  const int zone = std::clamp(GridInputs.ZoneId, 0, 15);
  GridButton([zone](tcuarto_sector& s) { s.StepSound = static_cast<uint8_t>((s.StepSound & 0x0f) + 16 * zone); });
}

void TSectorEditor::ClickSetStartSector()
{
  if (!PickedSector()) return;
  const TPickTag p = input_.PickResult;
  ShowPickedSector(p.Room, p.Column, p.Row);
  project_.StartSector = {static_cast<int16_t>(p.Room), static_cast<int16_t>(p.Column), static_cast<int16_t>(p.Row)};
  input_.RefreshRoom(p.Room);
}

namespace {

void CopyPart(TSectorPart part, const tcuarto_sector& from, tcuarto_sector& to)
{
  const size_t half = kWallFaceCount / 2;
  if (part == TSectorPart::Floor) {
    to.Floor = from.Floor;
    to.FloorClicks = from.FloorClicks;
    to.FloorShape = from.FloorShape;
    to.FloorSplit = from.FloorSplit;
    std::copy_n(from.WallFaces.begin(), half, to.WallFaces.begin());
    to.FloorFace = from.FloorFace;
    to.FloorFace2 = from.FloorFace2;
    to.FloorWallBreaks = from.FloorWallBreaks;
    to.ClimbFront = from.ClimbFront;
    to.ClimbBack = from.ClimbBack;
    to.ClimbLeft = from.ClimbLeft;
    to.ClimbRight = from.ClimbRight;
    to.StepSound = from.StepSound;
    to.Death = from.Death;
  } else {
    to.Ceiling = from.Ceiling;
    to.CeilingClicks = from.CeilingClicks;
    to.CeilingShape = from.CeilingShape;
    to.CeilingSplit = from.CeilingSplit;
    std::copy_n(from.WallFaces.begin() + half, half, to.WallFaces.begin() + half);
    to.CeilingFace = from.CeilingFace;
    to.CeilingFace2 = from.CeilingFace2;
    to.CeilingWallBreaks = from.CeilingWallBreaks;
    to.Monkey = from.Monkey;
  }
}

}  // namespace

void CopySectorPart(TSectorPart part, const tcuarto_sector& from, tcuarto_sector& to) { CopyPart(part, from, to); }

void TSectorEditor::PasteSector(TSectorPart part, int room, int column, int row, int sourceRoom, int sourceColumn,
                                int sourceRow)
{
  tcuarto* t = RoomOf(project_, room);
  tcuarto* s = RoomOf(project_, sourceRoom);
  tcuarto_sector* to = t != nullptr ? SectorOf(*t, column, row) : nullptr;
  const tcuarto_sector* from = s != nullptr ? SectorOf(*s, sourceColumn, sourceRow) : nullptr;
  if (to == nullptr || from == nullptr) return;
  const tcuarto_sector source = *from;
  CopyPart(part, source, *to);
}

void TSectorEditor::ClickPaste(TSectorPart part)
{
  // A last pick whose room, column or row no longer names a sector (row 0
  // after a room change, a deleted or smaller room) is no source.
  if (input_.LastPickRoom == 0 || !PickedSector()) return;
  if (!ValidSector(project_, input_.LastPickRoom, input_.LastPickColumn, input_.LastPickRow)) return;
  const TPickTag p = input_.PickResult;
  TUndoStep step(project_, p.Room);
  ShowPickedSector(p.Room, p.Column, p.Row);
  PasteSector(part, p.Room, p.Column, p.Row, input_.LastPickRoom, input_.LastPickColumn, input_.LastPickRow);
  input_.RefreshRoom(p.Room);
}

void TSectorEditor::ClickPasteFloorBlock() { ClickPaste(TSectorPart::Floor); }
void TSectorEditor::ClickPasteCeilingBlock() { ClickPaste(TSectorPart::Ceiling); }

void TSectorEditor::PasteBlock(TSectorPart part)
{
  if (CopiedBlock[0] == 0) return;
  // The recorded block's room may since have been made smaller, deleted or
  // replaced, and the anchor may no longer lie in its room: refuse then.
  if (!ValidCopiedBlock(project_, CopiedBlock)) return;
  const int t = input_.LastPickRoom;
  const int a = input_.LastPickColumn;
  const int b = input_.LastPickRow;
  tcuarto* target = RoomOf(project_, t);
  if (target == nullptr || !ValidSector(*target, a, b)) return;
  // One undo step in whichever room the block lands.
  TUndoStep step(project_, t);
  const auto [room, lowRow, lowColumn, highRow, highColumn] = CopiedBlock;
  // Source and target may overlap in one room: read from the sectors as they
  // were before the paste.
  const tsector_grid source = RoomOf(project_, room)->Sectors;
  const int lastColumn = std::min(a + (highColumn - lowColumn), static_cast<int>(target->Width));
  const int lowestRow = std::max(b - (highRow - lowRow), 1);
  for (int c = a, sc = lowColumn; c <= lastColumn; ++c, ++sc)
    for (int r = b, sr = highRow; r >= lowestRow; --r, --sr)
      CopyPart(part, source[static_cast<size_t>(sc)][static_cast<size_t>(sr)], *SectorOf(*target, c, r));
  input_.RefreshRoom(t);
}
