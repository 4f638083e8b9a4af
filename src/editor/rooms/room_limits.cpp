/*
 * Keeps rooms inside the map and the level's heights, and moves the objects standing in a room
 * after its grid changes. The clamp helpers take 64-bit input, so sums such as a neighbour's Z
 * plus its depth cannot overflow before they are clamped. RoomPositionFits checks the same ranges
 * without changing anything. KeepObjectsInRoom looks the room up once and runs each object list
 * through KeepList, which shifts each record of that room and pulls it back onto an inner sector;
 * the start sector is handled on its own.
 */
#include "editor/rooms/room_limits.h"

#include <algorithm>

#include "scene/validity.h"

int32_t ClampRoomXZ(int64_t value)
{
  return static_cast<int32_t>(std::clamp<int64_t>(value, kMapLowestXZ, kMapHighestXZ));
}

int32_t ClampRoomY(int64_t y, int height)
{
  // The top bound is applied before the lowest, so the lowest wins for a room that is too tall:
  // height 70 gives min(y, -6), then max(-6, 1) = 1.
  return static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(y, kRoomTopY - height), kRoomLowestY));
}

bool RoomPositionFits(int64_t x, int64_t y, int64_t z, int height)
{
  // X and Z fit when clamping leaves them unchanged; Y needs a base of at least 1 and base plus
  // height of at most 64, so y 60 with height 5 fails.
  return x == ClampRoomXZ(x) && z == ClampRoomXZ(z) && y >= kRoomLowestY && y + height <= kRoomTopY;
}

void ClampRoomPosition(tcuarto& room)
{
  room.X = ClampRoomXZ(room.X);
  room.Z = ClampRoomXZ(room.Z);
  room.Y = ClampRoomY(room.Y, room.Height);
}

namespace {

// Inside the border ring, which the commands that call this have walled up.
bool InnerSector(const tcuarto& room, int column, int row)
{
  // Inner means columns 2..Width-1 and rows 2..Depth-1; column 1, column Width, row 1 and row
  // Depth form the ring.
  return ValidSector(room, column, row) && column > 1 && column < room.Width && row > 1 && row < room.Depth;
}

// Moves one object standing in the room; returns nothing, edits in place.
template <class Coord>
void KeepOne(const tcuarto& room, Coord& column, Coord& row, int columns, int rows)
{
  // The shift is added first, and a shifted place that is still inner is kept as it is.
  int c = column + columns;
  int r = row + rows;
  if (!InnerSector(room, c, r)) {
    // The nearest inner sector; a room too small for an inner ring keeps
    // its first sector.
    c = std::clamp(c, 2, std::max(2, room.Width - 1));
    r = std::clamp(r, 2, std::max(2, room.Depth - 1));
  }
  column = static_cast<Coord>(c);
  row = static_cast<Coord>(r);
}

template <class List>
void KeepList(const tcuarto& room, int number, List& list, int count, int columns, int rows)
{
  // A negative count, or one above the list's capacity, is held to 0..Capacity. Records are
  // 1-based, so index 0 is never visited.
  const int n = std::clamp(count, 0, static_cast<int>(list.Capacity()));
  for (int i = 1; i <= n; ++i) {
    auto& o = list[static_cast<std::size_t>(i)];
    if (o.Room == number) KeepOne(room, o.Column, o.Row, columns, rows);
  }
}

}  // namespace

void KeepObjectsInRoom(tcuarto_list& project, int number, int columns, int rows)
{
  const tcuarto* room = RoomOf(project, number);
  if (room == nullptr) return;
  KeepList(*room, number, project.Items, project.ItemCount, columns, rows);
  KeepList(*room, number, project.Cameras, project.CameraCount, columns, rows);
  KeepList(*room, number, project.Flybys, project.FlybyCount, columns, rows);
  KeepList(*room, number, project.Sounds, project.SoundCount, columns, rows);
  auto& start = project.StartSector;
  // start holds the room number, the column and the row. Unlike the lists, it falls back to (2, 2)
  // rather than to the nearest inner sector.
  if (start[0] == number) {
    const int c = start[1] + columns;
    const int r = start[2] + rows;
    if (InnerSector(*room, c, r)) {
      start[1] = static_cast<int16_t>(c);
      start[2] = static_cast<int16_t>(r);
    } else {
      start[1] = 2;
      start[2] = 2;
    }
  }
}
