// Bound Room: the current room cut down to the selected block.
#include "editor/rooms/room_editor.h"
#include "editor/rooms/room_limits.h"
#include "editor/sector/sector_editor.h"
#include "editor/sector/undo_step.h"
#include "scene/room_ops.h"
#include "scene/scene.h"
#include "scene/validity.h"

void TRoomEditor::BoundRoom()
{
  if (!input_.BlockHighlightShown() || !HasRoom()) return;
  if (!Confirm("Are you sure?")) return;
  const int number = project_.CurrentRoom;
  const auto& s = input_.SelectedBlock;
  TSectorBlock block{s[0], s[1], s[2], s[3]};
  // A block recorded for a larger room is cut to this room's grid first.
  if (!BoundBlock(Current(), block)) return;
  int x1 = block.Column1, z1 = block.Row1, x2 = block.Column2, z2 = block.Row2;
  const tcuarto& c = Current();
  // Kept off the border ring.
  if (x1 == 1) x1 = 2;
  if (x2 == c.Width) x2 = c.Width - 1;
  if (z1 == 1) z1 = 2;
  if (z2 == c.Depth) z2 = c.Depth - 1;
  // The kept part must be at least two sectors each way.
  if (x2 - x1 < 1 || z2 - z1 < 1) return;

  sector_.CopiedBlock = {0, z1, x1, z2, x2};
  // One undo step: the room and the objects that go with its sectors.
  TUndoStep step(project_, number);
  const tcuarto old = Current();
  input_.LastPickRoom = number;
  tcuarto& room = Current();
  room.Depth = static_cast<uint16_t>(z2 - z1 + 3);
  room.Width = static_cast<uint16_t>(x2 - x1 + 3);
  scene_.ResetRoom(number);
  input_.LastPickColumn = 2;
  input_.LastPickRow = room.Depth - 1;
  for (int k = 2; k <= x2 - x1 + 2; ++k)
    for (int r = 2; r <= z2 - z1 + 2; ++r) {
      const tcuarto_sector& from = old.Sectors[static_cast<std::size_t>(x1 + k - 2)][static_cast<std::size_t>(z1 + r - 2)];
      tcuarto_sector& to = room.Sectors[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)];
      CopySectorPart(TSectorPart::Floor, from, to);
      CopySectorPart(TSectorPart::Ceiling, from, to);
    }
  // The objects go with the sectors they stood on.
  KeepObjectsInRoom(project_, number, 2 - x1, 2 - z1);
  ShowRoomPosition();
  PressCenter();
  Run(Hooks.Redraw2DViews);
}
