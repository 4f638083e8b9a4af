// "Door" and "Clear Door": the block of the current room is checked, matched
// to the neighbour room's sectors and only then written into both rooms, so a
// door is written into both rooms or into neither.
#include <algorithm>
#include <cstdint>

#include "editor/doors/door_editor.h"
#include "editor/doors/door_surface.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "scene/validity.h"

namespace {

constexpr int kHiddenFaceTexture = 9999;
constexpr int kCurrentTexture = -1;

// A height in whole units as the sector's signed byte holds it.
int8_t HeightByte(int64_t v) { return static_cast<int8_t>(std::clamp<int64_t>(v, 0, 127)); }

// Steps from a to b, one at a time, in the direction from a to b.
template <class Visit>
void Walk(int a, int b, Visit visit)
{
  const int step = b >= a ? 1 : -1;
  for (int v = a;; v += step) {
    visit(v);
    if (v == b) break;
  }
}

// Every sector of the block x1..x2 by z1..z2, walked as the block was dragged.
template <class Visit>
void WalkBlock(int x1, int z1, int x2, int z2, Visit visit)
{
  Walk(x1, x2, [&](int x) { Walk(z1, z2, [&](int z) { visit(x, z); }); });
}

bool Inside(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }

// Every sector of the block lies on the room's grid.
bool BlockOnGrid(const tcuarto& room, int x1, int z1, int x2, int z2)
{
  return ValidSector(room, x1, z1) && ValidSector(room, x2, z2);
}

tcuarto_sector& Sector(tcuarto& room, int x, int z)
{
  return room.Sectors[static_cast<size_t>(x)][static_cast<size_t>(z)];
}

}  // namespace

void TDoorEditor::Door() { RunDoor(true); }

void TDoorEditor::ClearDoor() { RunDoor(false); }

void TDoorEditor::RunDoor(bool creating)
{
  if (project_.RoomCount == 0) return;
  // The first triangle button that is down chooses a triangular floor door;
  // it is released whatever happens next.
  bool triangular = false;
  uint8_t split = 0, triangle = 0;
  if (creating) {
    for (const TDoorTriangleButton& b : kDoorTriangleButtons) {
      if (!host_.ButtonDown(b.Name)) continue;
      triangular = true;
      split = b.Split;
      triangle = b.FloorTriangle;
      host_.SetButtonDown(b.Name, false);
      break;
    }
  }
  const tcuarto* c = RoomOf(project_, project_.CurrentRoom);
  if (c != nullptr) {
    const std::array<int, 4> block = input_.SelectedBlock;
    const int x1 = block[0], z1 = block[1], x2 = block[2], z2 = block[3];
    const int W = c->Width, D = c->Depth;
    auto corner = [&](int x, int z) { return (x == 1 || x == W) && (z == 1 || z == D); };
    const bool onGrid = Inside(x1, 1, W) && Inside(x2, 1, W) && Inside(z1, 1, D) && Inside(z2, 1, D);
    if (!onGrid || corner(x1, z1) || corner(x2, z2)) {
      Message(creating ? kInvalidDoorPosition : kInvalidCleanPosition);
    } else if (((x1 == 1 || x1 == W) && x1 == x2) || ((z1 == 1 || z1 == D) && z1 == z2)) {
      WallDoor(creating, block);
    } else if (Inside(x1, 2, W - 1) && Inside(x2, 2, W - 1) && Inside(z1, 2, D - 1) && Inside(z2, 2, D - 1)) {
      FloorDoor(creating, block, triangular, split, triangle);
    } else {
      Message(creating ? kInvalidDoorPositionNoStop : kInvalidCleanPosition);
    }
  }
  RefreshDoorViews();
}

bool TDoorEditor::WallDoor(bool creating, const std::array<int, 4>& block)
{
  const int cn = project_.CurrentRoom, nn = project_.NeighbourRoom;
  tcuarto& c = *RoomOf(project_, cn);
  tcuarto* np = nn != cn ? RoomOf(project_, nn) : nullptr;
  const int x1 = block[0], z1 = block[1], x2 = block[2], z2 = block[3];
  const int W = c.Width;
  const bool columnSide = (x1 == 1 || x1 == W) && x1 == x2;

  // CheckWallDoor: a neighbour that names no other room cannot stand anywhere.
  bool ok = np != nullptr && BlockOnGrid(c, x1, z1, x2, z2);
  if (ok) {
    const tcuarto& n = *np;
    const int64_t cY = c.Y, nY = n.Y;
    ok = nY < cY + c.Height && nY + n.Height > cY;
    if (ok && columnSide) {
      ok = x1 == 1 ? int64_t{n.X} == int64_t{c.X} - n.Width + 2 : int64_t{n.X} == int64_t{c.X} + c.Width - 2;
    } else if (ok) {
      ok = z1 == 1 ? int64_t{n.Z} == int64_t{c.Z} - n.Depth + 2 : int64_t{n.Z} == int64_t{c.Z} + c.Depth - 2;
    }
  }
  if (!ok) {
    Message(creating ? kConnectError : kPositionsError);
    return false;
  }
  tcuarto& n = *np;

  // LinkWallDoors: the matching piece of the neighbour's border ring.
  int64_t nx1 = 0, nx2 = 0, nz1 = 0, nz2 = 0;
  if (columnSide) {
    nx1 = nx2 = x1 == 1 ? n.Width : 1;
    nz1 = int64_t{c.Z} - n.Z + z1;
    nz2 = int64_t{c.Z} - n.Z + z2;
    ok = Inside(nz1, 2, n.Depth - 1) && Inside(nz2, 2, n.Depth - 1);
  } else {
    nz1 = nz2 = z1 == 1 ? n.Depth : 1;
    nx1 = int64_t{c.X} - n.X + x1;
    nx2 = int64_t{c.X} - n.X + x2;
    ok = Inside(nx1, 2, n.Width - 1) && Inside(nx2, 2, n.Width - 1);
  }
  ok = ok && BlockOnGrid(n, static_cast<int>(nx1), static_cast<int>(nz1), static_cast<int>(nx2),
                         static_cast<int>(nz2));
  if (!ok) {
    Message(creating ? kWallCreateError : kCleanError);
    return false;
  }

  // WriteWallDoors: the opening runs over the heights the two rooms share.
  const int64_t cTop = int64_t{c.Y} + c.Height, nTop = int64_t{n.Y} + n.Height;
  WalkBlock(x1, z1, x2, z2, [&](int x, int z) {
    tcuarto_sector& s = Sector(c, x, z);
    s.Floor = HeightByte(creating ? int64_t{n.Y} - c.Y : c.Height);
    s.Ceiling = HeightByte(creating ? cTop - nTop : 0);
    s.WallDoorRoom = static_cast<uint8_t>(creating ? nn : 0);
  });
  WalkBlock(static_cast<int>(nx1), static_cast<int>(nz1), static_cast<int>(nx2), static_cast<int>(nz2),
            [&](int x, int z) {
              tcuarto_sector& s = Sector(n, x, z);
              s.Floor = HeightByte(creating ? int64_t{c.Y} - n.Y : n.Height);
              s.Ceiling = HeightByte(creating ? nTop - cTop : 0);
              s.WallDoorRoom = static_cast<uint8_t>(creating ? cn : 0);
            });
  // The door takes no snapshot, so an undo copy of either room would split it.
  if (UndoRoomNumber == cn || UndoRoomNumber == nn) ClearUndoRooms();
  return true;
}

bool TDoorEditor::FloorDoor(bool creating, const std::array<int, 4>& block, bool triangular, uint8_t split,
                            uint8_t triangle)
{
  const int cn = project_.CurrentRoom, nn = project_.NeighbourRoom;
  tcuarto& c = *RoomOf(project_, cn);
  tcuarto* np = nn != cn ? RoomOf(project_, nn) : nullptr;
  const int x1 = block[0], z1 = block[1], x2 = block[2], z2 = block[3];

  // CheckFloorDoor: the neighbour stands directly below.
  if (np == nullptr || !BlockOnGrid(c, x1, z1, x2, z2) || int64_t{np->Y} != int64_t{c.Y} - np->Height) {
    Message(creating ? kConnectError : kPositionsError);
    return false;
  }
  tcuarto& n = *np;

  // LinkFloorDoors: the sectors of the room below under the block.
  const int64_t nx1 = int64_t{c.X} - n.X + x1, nx2 = int64_t{c.X} - n.X + x2;
  const int64_t nz1 = int64_t{c.Z} - n.Z + z1, nz2 = int64_t{c.Z} - n.Z + z2;
  const bool ok = Inside(nx1, 2, n.Width - 1) && Inside(nx2, 2, n.Width - 1) && Inside(nz1, 2, n.Depth - 1) &&
                  Inside(nz2, 2, n.Depth - 1) &&
                  BlockOnGrid(n, static_cast<int>(nx1), static_cast<int>(nz1), static_cast<int>(nx2),
                              static_cast<int>(nz2));
  if (!ok) {
    Message(creating ? kFloorCreateError : kCleanError);
    return false;
  }

  // WriteFloorDoors: the room below opens the same triangle of its ceiling.
  const int T = creating ? kHiddenFaceTexture : kCurrentTexture;
  const TDoorTriangle floor{triangular, split, triangle};
  const TDoorTriangle ceiling{triangular, split, static_cast<uint8_t>(triangle == 0 ? 1 : 0)};
  WalkBlock(x1, z1, x2, z2, [&](int x, int z) {
    WriteDoorSurface(sectors_, c, cn, x, z, false, static_cast<uint8_t>(creating ? nn : 0), T, floor);
  });
  WalkBlock(static_cast<int>(nx1), static_cast<int>(nz1), static_cast<int>(nx2), static_cast<int>(nz2),
            [&](int x, int z) {
              WriteDoorSurface(sectors_, n, nn, x, z, true, static_cast<uint8_t>(creating ? cn : 0), T, ceiling);
            });
  if (UndoRoomNumber == cn || UndoRoomNumber == nn) ClearUndoRooms();
  return true;
}
