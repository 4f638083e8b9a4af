/*
 * ViewRoom repeats ValidRoom's checks and adds that every column 1..Width holds at least Depth + 1
 * rows, so a builder can index any sector of the room it returns; FloorTop expects such a room.
 */
#include "scene/view_support.h"

#include <algorithm>

#include "scene/room_ops.h"
#include "scene/validity.h"

const tcuarto* ViewRoom(const tcuarto_list& project, int room) {
  if (room < 1 || room > project.RoomCount || static_cast<std::size_t>(room) >= project.Rooms.size()) return nullptr;
  const tcuarto& r = project.Rooms[static_cast<std::size_t>(room)];
  if (r.Width < 1 || r.Depth < 1 || r.Sectors.size() <= r.Width || !RoomFitsLevelCoordinates(r)) return nullptr;
  for (std::size_t c = 1; c <= r.Width; ++c) {
    if (r.Sectors[c].size() <= r.Depth) return nullptr;
  }
  return &r;
}

double FloorTop(const tcuarto& room, int c, int r) {
  c = std::clamp<int>(c, 1, room.Width);
  r = std::clamp<int>(r, 1, room.Depth);
  const tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  double h[4];
  // Each corner starts at the sector's Floor before CornerHeights is given them with the split,
  // clicks and shape; the largest corner is the result.
  std::fill(h, h + 4, static_cast<double>(s.Floor));
  CornerHeights(s.FloorSplit, s.Floor, s.FloorClicks, s.FloorShape[0], s.FloorShape[1], s.FloorShape[2],
                s.FloorShape[3], h[0], h[1], h[2], h[3]);
  return *std::max_element(h, h + 4);
}
