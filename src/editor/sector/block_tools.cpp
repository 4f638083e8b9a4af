// Marked sectors of Select mode, the block tools Q/A/W/S and the marked
// block that the block pastes copy.
#include <algorithm>

#include "editor/sector/sector_editor.h"
#include "scene/room_ops.h"
#include "scene/scene.h"

namespace {

// The value a block-tool mark chooses: -1 the raise, else the edge index
// (Front, Back, Left, Right).
int ChosenValue(int mark, int split, bool ceiling)
{
  // Columns: unsplit, split 1, split 2. The left and right edges swap with
  // the diagonal, the other way round for the ceiling.
  static constexpr int kFloor[5][3] = {{-1, -1, -1}, {0, 0, 0}, {2, 3, 2}, {1, 1, 1}, {3, 2, 3}};
  static constexpr int kCeiling[5][3] = {{-1, -1, -1}, {0, 0, 0}, {2, 2, 3}, {1, 1, 1}, {3, 3, 2}};
  // A mark outside 0..4 or a split outside 0..2 gives -2, which RaiseMarked treats as a sector to
  // skip.
  if (mark < 0 || mark > 4 || split < 0 || split > 2) return -2;
  // For example, mark 2 with split 1 gives edge 3 on the floor and edge 2 on the ceiling.
  return ceiling ? kCeiling[mark][split] : kFloor[mark][split];
}

}  // namespace

void TSectorEditor::ClickMarkSector(bool toggle)
{
  const TPickTag& p = input_.PickResult;
  // A pick of another kind, or one in a room other than the current one, changes nothing.
  if (p.Kind != 1 || p.Room != project_.CurrentRoom) return;
  tcuarto* room = RoomOf(project_, p.Room);
  tcuarto_sector* s = room != nullptr ? SectorOf(*room, p.Column, p.Row) : nullptr;
  if (s == nullptr) return;
  ShowPickedSector(p.Room, p.Column, p.Row);
  TakeLastPick();
  // Toggle flips the mark. Otherwise an unmarked sector becomes marked, and a click on an already
  // marked sector cycles the slope mark, passing whether the picked face (the ceiling when Upper
  // is set) is split.
  if (toggle) {
    s->Marked = s->Marked != 0 ? 0 : 1;
  } else if (s->Marked == 0) {
    s->Marked = 1;
  } else {
    // CycleSlopeMark rebuilds the view itself.
    input_.CycleSlopeMark((p.Upper != 0 ? s->CeilingSplit : s->FloorSplit) != 0);
  }
  input_.RefreshRoom(p.Room);
}

void TSectorEditor::SetSelectMode(bool down)
{
  input_.SetMode(down ? EditorMode::Select : EditorMode::Geometry);
  if (!down) host_.ClickButton("SpeedButton12");
  RefreshCurrentRoomView();
}

void TSectorEditor::ResetAllMarks()
{
  // Only the current room's marks are cleared, but the scene's slope and split marks reset even
  // when there is no current room.
  if (tcuarto* room = RoomOf(project_, project_.CurrentRoom))
    for (int c = 1; c <= room->Width; ++c)
      for (int r = 1; r <= room->Depth; ++r) SectorOf(*room, c, r)->Marked = 0;
  scene_.SlopeMark = 0;
  scene_.SplitMark = 0;
  RefreshCurrentRoomView();
}

namespace {

void MarkBlock(tcuarto& room, const TSectorBlock& b, uint8_t mark)
{
  for (int c = b.Column1; c <= b.Column2; ++c)
    for (int r = b.Row1; r <= b.Row2; ++r) SectorOf(room, c, r)->Marked = mark;
}

}  // namespace

void TSectorEditor::SelectMarkedBlock()
{
  if (project_.RoomCount == 0) return;
  TSectorBlock b;
  // A rectangle left from a larger room, or never dragged, is cut to this
  // room's grid; nothing of it inside: nothing is marked or recorded.
  if (HighlightBlock(b)) {
    const int current = project_.CurrentRoom;
    // Marks are written only in Select or Triggers mode, but CopiedBlock records the block in any
    // mode, in the order room, row, column, row, column.
    if (scene_.Mode == EditorMode::Select || scene_.Mode == EditorMode::Triggers)
      MarkBlock(*RoomOf(project_, current), b, 1);
    CopiedBlock = {current, b.Row1, b.Column1, b.Row2, b.Column2};
  }
  RefreshCurrentRoomView();
}

void TSectorEditor::UnselectMarkedBlock()
{
  if (project_.RoomCount == 0) return;
  TSectorBlock b;
  // Unmarking needs the same two modes, and CopiedBlock is left as it is.
  if (HighlightBlock(b) && (scene_.Mode == EditorMode::Select || scene_.Mode == EditorMode::Triggers))
    MarkBlock(*RoomOf(project_, project_.CurrentRoom), b, 0);
  RefreshCurrentRoomView();
}

bool TSectorEditor::RaiseMarked(bool ceiling, int delta)
{
  tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  // Returns false only when there is no current room; the marked sectors are edited otherwise.
  if (room == nullptr) return false;
  for (int c = 1; c <= room->Width; ++c)
    for (int r = 1; r <= room->Depth; ++r) {
      // Border-ring sectors are skipped unless AllowBorderEdit is set.
      if (!AllowBorderEdit && OnBorderRing(*room, c, r)) continue;
      tcuarto_sector& s = *SectorOf(*room, c, r);
      if (s.Marked == 0) continue;
      // A copy of the whole sector lets the edit be taken back at once if it leaves any corner
      // below zero.
      const tcuarto_sector kept = s;
      const int split = ceiling ? s.CeilingSplit : s.FloorSplit;
      int8_t& raise = ceiling ? s.CeilingClicks : s.FloorClicks;
      std::array<int8_t, 4>& edges = ceiling ? s.CeilingShape : s.FloorShape;
      // Unsplit sectors use the slope mark and split ones use the split mark; the result -1
      // targets the raise, and 0..3 targets one edge value.
      const int value = ChosenValue(split == 0 ? scene_.SlopeMark : scene_.SplitMark, split, ceiling);
      if (value == -2) continue;
      int8_t& target = value < 0 ? raise : edges[static_cast<size_t>(value)];
      // The sum is taken in int and then clamped, so the int8 cannot wrap: 120 + 10 becomes 127.
      target = static_cast<int8_t>(std::clamp(target + delta, -128, 127));
      if (split != 0) {
        // On the floor, a first or second edge that reaches 15 is held at 15, the ceiling takes
        // the floor's split, and the matching ceiling face gets texture 9999.
        if (!ceiling && edges[0] >= 15) {
          edges[0] = 15;
          s.CeilingSplit = s.FloorSplit;
          s.CeilingFace.Texture = 9999;
        }
        if (!ceiling && edges[1] >= 15) {
          edges[1] = 15;
          s.CeilingSplit = s.FloorSplit;
          s.CeilingFace2.Texture = 9999;
        }
        // The remaining edges are capped at 15: all four for the ceiling, edges 2 and 3 for the
        // floor.
        for (size_t e = ceiling ? 0 : 2; e < 4; ++e) edges[e] = std::min<int8_t>(edges[e], 15);
      }
      double h[4] = {0, 0, 0, 0};
      CornerHeights(split, 0, raise, edges[0], edges[1], edges[2], edges[3], h[0], h[1], h[2], h[3]);
      // Corner heights come from the split, the raise and the four edges; any negative corner
      // restores the kept sector whole.
      if (std::any_of(std::begin(h), std::end(h), [](double v) { return v < 0; })) s = kept;
    }
  return true;
}

void TSectorEditor::RaiseMarkedFloor(int delta)
{
  // The result is ignored, and the view refreshes even when there is no room.
  RaiseMarked(false, delta);
  RefreshCurrentRoomView();
}

void TSectorEditor::RaiseMarkedCeiling(int delta)
{
  RaiseMarked(true, delta);
  RefreshCurrentRoomView();
}
