// What every sector edit shares: the slots of the input road, the picked
// sector, the blocks cut to the room's grid and the refresh of the current
// room.
#include "editor/sector/sector_editor.h"

#include <algorithm>

#include "scene/scene.h"

TSectorEditor::TSectorEditor(tcuarto_list& project, tr_scene& scene, TViewInput& input, TSceneView& view,
                             TViewHost& host)
    : project_(project), scene_(scene), input_(input), view_(view), host_(host)
{
}

// Each slot gets a lambda that captures this, so the editor must outlive any call the input road
// makes through these slots.
void TSectorEditor::InstallHandlers()
{
  TViewHandlers& h = input_.Handlers;
  h.ClickFloorShape = [this] { ClickFloorShape(); };
  h.ClickCeilingShape = [this] { ClickCeilingShape(); };
  h.StepSectorHeight = [this](TKeyCode key, TShiftState shift) { StepSectorHeight(key, shift); };
  h.MoveWallBreak = [this](TKeyCode key, TShiftState shift) { MoveWallBreak(key, shift); };
  h.ClickMarkSector = [this](bool alt) { ClickMarkSector(alt); };
  h.RaiseMarkedFloor = [this](int step) { RaiseMarkedFloor(step); };
  h.RaiseMarkedCeiling = [this](int step) { RaiseMarkedCeiling(step); };
  h.ClickPickTexture = [this] { ClickPickTexture(); };
  h.ClickApplyTexture = [this] { ClickApplyTexture(); };
  h.ToggleFaceFlag = [this] { ToggleFaceFlag(); };
  h.CycleFaceRotation = [this] { CycleFaceRotation(); };
  h.ClickPasteFloorBlock = [this] { ClickPasteFloorBlock(); };
  h.ClickPasteCeilingBlock = [this] { ClickPasteCeilingBlock(); };
  h.ClickSetStartSector = [this] { ClickSetStartSector(); };
}

// Columns and rows count from 1, so for a room 4 wide and 3 deep, (4,2) and (2,3) lie on the ring
// and (2,2) does not.
bool OnBorderRing(const tcuarto& room, int column, int row)
{
  return column == 1 || column == room.Width || row == 1 || row == room.Depth;
}

void TSectorEditor::RefreshCurrentRoomView()
{
  // The current-room part is marked stale before the rebuild, so the rebuild redraws it from the
  // edited sectors.
  scene_.Invalidate(ViewPart::CurrentRoom);
  view_.Rebuild();
}

void TSectorEditor::ShowPickedSector(int room, int column, int row)
{
  // Status slot 2 shows the picked sector as, for example, "Room:3 Column:5 Row:2".
  host_.SetStatusText(2, "Room:" + std::to_string(room) + " Column:" + std::to_string(column) +
                             " Row:" + std::to_string(row));
}

bool TSectorEditor::PickedSector() const
{
  const TPickTag& p = input_.PickResult;
  // Only a pick of kind 1 counts, and only while its room, column and row still name a sector.
  return p.Kind == 1 && ValidSector(project_, p.Room, p.Column, p.Row);
}

void TSectorEditor::TakeLastPick()
{
  const TPickTag& p = input_.PickResult;
  // The stored last pick is the source that ClickPaste copies from and the sector that
  // StepSectorHeight steps outside Select mode.
  input_.LastPickRoom = p.Room;
  input_.LastPickColumn = p.Column;
  input_.LastPickRow = p.Row;
}

bool TSectorEditor::HighlightBlock(TSectorBlock& block) const
{
  const tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  const auto& items = scene_.Layers.Items;
  const auto index = static_cast<size_t>(SceneLayer::CurrentRoom);
  // Returns false when there is no current room or the scene has no current-room layer.
  if (room == nullptr || index >= items.size()) return false;
  const int32_t* r = items[index].HighlightRect;  // row, column, row, column
  // Converts the row-first rectangle to column-first order, so {2,5,4,7} becomes columns 5..7 and
  // rows 2..4.
  block = TSectorBlock{r[1], r[0], r[3], r[2]};
  return BoundBlock(*room, block);
}

bool TSectorEditor::SelectedBlockOf(const tcuarto& room, TSectorBlock& block) const
{
  const auto& s = input_.SelectedBlock;  // column, row, column, row
  // The selection is already stored column-first, so its four values are taken in order with no
  // swap.
  block = TSectorBlock{s[0], s[1], s[2], s[3]};
  return BoundBlock(room, block);
}
