// Where rooms go: the proposal of "New" (next to the current room or from
// the map's rubber band), the Send Room to buttons, Move Map and MkRoom.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "editor/rooms/room_editor.h"
#include "editor/rooms/room_limits.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// The map draws 10 pixels per sector, sector row z at y = 1200 - 10 z.
constexpr int kMapPixelsPerSector = 10;
constexpr int kMapHeight = 1200;
// "Send to &Up" proposes at most this base.
constexpr int kHighestProposedY = 62;

}  // namespace

void TRoomEditor::PlaceNewRoom()
{
  const tcuarto& c = Current();
  switch (NewRoomPlace) {
    case TNewRoomPlace::Front:
      Dialog.X = c.X;
      Dialog.Y = c.Y;
      Dialog.Z = std::min(c.Z + c.Depth - 2, kMapHighestXZ);
      break;
    case TNewRoomPlace::Right:
      Dialog.X = std::min(c.X + c.Width - 2, kMapHighestXZ);
      Dialog.Y = c.Y;
      Dialog.Z = c.Z;
      break;
    case TNewRoomPlace::Up:
      Dialog.X = c.X;
      Dialog.Y = std::min(c.Y + c.Height, kHighestProposedY);
      Dialog.Z = c.Z;
      break;
    case TNewRoomPlace::None:
      break;
  }
}

void TRoomEditor::NewRoomFromBand(const TRect& band)
{
  const int x1 = std::min(band.Left, band.Right);
  const int x2 = std::max(band.Left, band.Right);
  const int y1 = std::min(band.Top, band.Bottom);
  const int y2 = std::max(band.Top, band.Bottom);
  namespace R = RoomDialogRange;
  // Integer division truncates toward zero, as the map's arithmetic does.
  Dialog.X = R::X.Clamp(x1 / kMapPixelsPerSector - 1);
  Dialog.Z = R::Z.Clamp((kMapHeight - y2) / kMapPixelsPerSector - 1);
  Dialog.Width = R::Width.Clamp(x2 / kMapPixelsPerSector - Dialog.X);
  Dialog.Depth = R::Depth.Clamp((kMapHeight - y1) / kMapPixelsPerSector - Dialog.Z);
}

void TRoomEditor::SendTo(TSendTo where)
{
  if (!HasRoom()) return;
  const int nbNumber = project_.NeighbourRoom;
  if (nbNumber >= 1 && nbNumber <= project_.RoomCount && nbNumber != project_.CurrentRoom &&
      ValidRoom(project_, nbNumber)) {
    const tcuarto& nb = project_.Rooms[static_cast<std::size_t>(nbNumber)];
    tcuarto& c = Current();
    int64_t x = nb.X, y = nb.Y, z = nb.Z;
    switch (where) {
      case TSendTo::Front: z = static_cast<int64_t>(nb.Z) + nb.Depth - 2; break;
      case TSendTo::Back: z = static_cast<int64_t>(nb.Z) - c.Depth + 2; break;
      case TSendTo::Left: x = static_cast<int64_t>(nb.X) - c.Width + 2; break;
      case TSendTo::Right: x = static_cast<int64_t>(nb.X) + nb.Width - 2; break;
      case TSendTo::Up: y = static_cast<int64_t>(nb.Y) + nb.Height; break;
      case TSendTo::Down: y = static_cast<int64_t>(nb.Y) - c.Height; break;
    }
    // Every move keeps the room inside the map and the level's heights.
    c.X = ClampRoomXZ(x);
    c.Y = ClampRoomY(y, c.Height);
    c.Z = ClampRoomXZ(z);
    Run(Hooks.DrawMapHighlights);
    RebuildPart(ViewPart::CurrentRoom);
  }
  ShowRoomPosition();
}

namespace {

// The part of an offset that keeps every value of lows..highs (shifted by it)
// inside lowest..highest; 0 when the values span more than that.
int64_t FitOffset(int64_t offset, int64_t lowestValue, int64_t highestValue, int64_t lowest, int64_t highest)
{
  const int64_t down = lowest - lowestValue;
  const int64_t up = highest - highestValue;
  if (down > up) return 0;
  return std::clamp(offset, down, up);
}

}  // namespace

void TRoomEditor::MoveMap(int dx, int dy, int dz)
{
  const int count = std::min<int>(project_.RoomCount, static_cast<int>(project_.Rooms.size()) - 1);
  if (count >= 1) {
    // The whole map moves as one, as far as every room stays in the map and
    // inside the level's heights.
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minZ = INT64_MAX, maxZ = INT64_MIN;
    int64_t lowY = INT64_MIN, highY = INT64_MAX;  // allowed dy
    for (int r = 1; r <= count; ++r) {
      const tcuarto& room = project_.Rooms[static_cast<std::size_t>(r)];
      minX = std::min<int64_t>(minX, room.X);
      maxX = std::max<int64_t>(maxX, room.X);
      minZ = std::min<int64_t>(minZ, room.Z);
      maxZ = std::max<int64_t>(maxZ, room.Z);
      lowY = std::max<int64_t>(lowY, kRoomLowestY - static_cast<int64_t>(room.Y));
      highY = std::min<int64_t>(highY, kRoomTopY - room.Height - static_cast<int64_t>(room.Y));
    }
    const int64_t ox = FitOffset(dx, minX, maxX, kMapLowestXZ, kMapHighestXZ);
    const int64_t oz = FitOffset(dz, minZ, maxZ, kMapLowestXZ, kMapHighestXZ);
    const int64_t oy = lowY > highY ? 0 : std::clamp<int64_t>(dy, lowY, highY);
    for (int r = 1; r <= count; ++r) {
      tcuarto& room = project_.Rooms[static_cast<std::size_t>(r)];
      room.X = static_cast<int32_t>(room.X + ox);
      room.Y = static_cast<int32_t>(room.Y + oy);
      room.Z = static_cast<int32_t>(room.Z + oz);
    }
  }
  if (host_.ButtonDown("SpeedButton1")) Run(Hooks.RefreshAllRooms);
  PressCenter();
}

TMkRoomSide MkRoomSide(const tcuarto& room, int x1, int z1, int x2, int z2)
{
  TMkRoomSide side = TMkRoomSide::None;
  if (z1 == z2 && z1 == room.Depth) side = TMkRoomSide::Front;
  if (x1 == x2 && x1 == room.Width) side = TMkRoomSide::Right;
  if (x1 == x2 && x1 == 1) side = TMkRoomSide::Left;
  if (z1 == z2 && z1 == 1) side = TMkRoomSide::Back;
  return side;
}

void TRoomEditor::MkRoom()
{
  if (!input_.BlockHighlightShown() || !HasRoom() || RoomsFull()) return;
  const tcuarto& c = Current();
  const auto& s = input_.SelectedBlock;
  TSectorBlock block{s[0], s[1], s[2], s[3]};
  // A block that lies partly outside the grid (recorded for a larger room)
  // is cut to it first.
  if (!BoundBlock(c, block)) return;
  const int x1 = block.Column1, z1 = block.Row1, x2 = block.Column2, z2 = block.Row2;
  ReadDialogForNewRoom();
  const TMkRoomSide side = MkRoomSide(c, x1, z1, x2, z2);
  const int proposedX = c.X + (side == TMkRoomSide::Right ? x2 : x1) - 2;
  const int proposedZ = c.Z + z1 - 2;
  Dialog.X = proposedX;
  Dialog.Y = c.Y;
  Dialog.Z = proposedZ;
  if (side == TMkRoomSide::Front || side == TMkRoomSide::Back || side == TMkRoomSide::None)
    Dialog.Width = x2 - x1 + 1;
  if (side == TMkRoomSide::Right || side == TMkRoomSide::Left || side == TMkRoomSide::None)
    Dialog.Depth = z2 - z1 + 1;
  Dialog.Name = NewRoomName(project_.RoomCount + 1);
  if (!RunDialog()) return;
  MakeJoinedRoom(side, proposedX, proposedZ);
}

void TRoomEditor::MakeJoinedRoom(TMkRoomSide side, int proposedX, int proposedZ)
{
  const tcuarto& c = Current();
  int64_t x = Dialog.X, y = Dialog.Y, z = Dialog.Z;
  if (side == TMkRoomSide::Left) x = static_cast<int64_t>(proposedX) - Dialog.Width + 1;
  if (side == TMkRoomSide::Back) z = static_cast<int64_t>(proposedZ) - Dialog.Depth + 1;
  if (side == TMkRoomSide::None) y = static_cast<int64_t>(c.Y) - Dialog.Height;
  // The joined room must lie where the door needs it: a room that would
  // leave the map or the level's heights is not made.
  const bool forced = side == TMkRoomSide::Left || side == TMkRoomSide::Back || side == TMkRoomSide::None;
  if (forced && !RoomPositionFits(x, y, z, Dialog.Height)) {
    if (Hooks.ShowMessage) Hooks.ShowMessage("The new room does not fit in the map there.");
    return;
  }
  Dialog.X = static_cast<int>(x);
  Dialog.Y = RoomDialogRange::Y.Clamp(y);
  Dialog.Z = static_cast<int>(z);
  const int n = AppendRoom();
  if (Hooks.AddRoomLine) Hooks.AddRoomLine(Dialog.Name);
  tcuarto& room = project_.Rooms[static_cast<std::size_t>(n)];
  WriteRoomFields(Dialog, room);
  room.Y = ClampRoomY(y, room.Height);
  scene_.ResetRoom(n);
  Run(Hooks.Redraw2DViews);
  WriteNeighbour(n);
  NeighbourChange(n);
  Run(Hooks.ClickDoor);
}
