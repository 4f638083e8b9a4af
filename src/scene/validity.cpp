/*
 * Bounds checks for numbers that index the project's rooms, sector grids and lists, each comparing
 * both the count the project records and the size of the array it actually holds. Rooms and
 * sectors are indexed by their 1-based numbers directly, so slot 0 is never named and an array
 * must be longer than the highest number. RoomOf and SectorOf return null exactly where the
 * matching check fails.
 */
#include "scene/validity.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A span of `size` units from `low`, in world units, within 32 bits.
bool SpanFitsLevel(int64_t low, int64_t size) {
  // Computed in 64 bits so the product cannot overflow; e.g. X = 2097151 with Width 1 gives
  // 2097152 x 1024 = 2^31, one past the limit, so the room is refused.
  constexpr int64_t kWorldUnit = 1024;
  return low * kWorldUnit >= std::numeric_limits<int32_t>::min() &&
         (low + size) * kWorldUnit <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// The count is cut to the capacity, so with count 300 and capacity 256, entry 257 is refused; a
// count of 0 or below accepts nothing.
bool ValidIndex(int index, int count, std::size_t capacity) {
  const long long bounded = std::min<long long>(count, static_cast<long long>(capacity));
  return index >= 1 && index <= bounded;
}

bool ValidRoom(const tcuarto_list& project, int room) {
  return room >= 1 && room <= project.RoomCount && static_cast<std::size_t>(room) < project.Rooms.size();
}

bool RoomFitsLevelCoordinates(const tcuarto& room) {
  return SpanFitsLevel(room.X, room.Width) && SpanFitsLevel(room.Z, room.Depth) &&
         SpanFitsLevel(room.Y, room.Height);
}

// Only the given column's row vector is measured, so columns of differing length are each checked
// on their own.
bool ValidSector(const tcuarto& room, int column, int row) {
  if (column < 1 || column > room.Width || row < 1 || row > room.Depth) return false;
  const auto c = static_cast<std::size_t>(column);
  return c < room.Sectors.size() && static_cast<std::size_t>(row) < room.Sectors[c].size();
}

bool ValidSector(const tcuarto_list& project, int room, int column, int row) {
  return ValidRoom(project, room) && ValidSector(project.Rooms[static_cast<std::size_t>(room)], column, row);
}

tcuarto* RoomOf(tcuarto_list& project, int room) {
  return ValidRoom(project, room) ? &project.Rooms[static_cast<std::size_t>(room)] : nullptr;
}

const tcuarto* RoomOf(const tcuarto_list& project, int room) {
  return ValidRoom(project, room) ? &project.Rooms[static_cast<std::size_t>(room)] : nullptr;
}

tcuarto_sector* SectorOf(tcuarto& room, int column, int row) {
  if (!ValidSector(room, column, row)) return nullptr;
  return &room.Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

bool ValidCurrentItem(const tcuarto_list& p) { return ValidIndex(p.CurrentItem, p.ItemCount, kMaxItems); }
bool ValidTriggerItem(const tcuarto_list& p) { return ValidIndex(p.TriggerItem, p.ItemCount, kMaxItems); }
bool ValidCurrentCamera(const tcuarto_list& p) { return ValidIndex(p.CurrentCamera, p.CameraCount, kMaxCameras); }
bool ValidCurrentFlyby(const tcuarto_list& p) { return ValidIndex(p.CurrentFlyby, p.FlybyCount, kMaxFlybys); }
bool ValidCurrentSound(const tcuarto_list& p) { return ValidIndex(p.CurrentSound, p.SoundCount, kMaxSounds); }
// Triggers are bounded by the array held rather than by a fixed maximum.
bool ValidTrigger(const tcuarto_list& p, int trigger) { return ValidIndex(trigger, p.TriggerCount, p.Triggers.size()); }
bool ValidAnimSet(const tcuarto_list& p, int set) { return ValidIndex(set, p.AnimSetCount, kMaxAnimSets); }
bool ValidCurrentOrnament(const tcuarto& r) { return ValidIndex(r.CurrentOrnament, r.OrnamentCount, kMaxOrnaments); }
bool ValidCurrentLight(const tcuarto& r) { return ValidIndex(r.CurrentLight, r.LightCount, kMaxLights); }
bool ValidCurrentPortal(const tcuarto& r) { return ValidIndex(r.CurrentPortal, r.PortalCount, kMaxPortals); }

bool ValidNeighbour(const tcuarto_list& p) {
  return ValidRoom(p, p.NeighbourRoom) && p.NeighbourRoom != p.CurrentRoom;
}

// Example: corners (0, 5) and (3, 2) in a 4 x 4 room sort to columns 0..3 and rows 2..5 and clamp
// to (1, 2)-(3, 4); only the two corners are then checked against the grid.
bool BoundBlock(const tcuarto& room, TSectorBlock& block) {
  const int c1 = std::min(block.Column1, block.Column2), c2 = std::max(block.Column1, block.Column2);
  const int r1 = std::min(block.Row1, block.Row2), r2 = std::max(block.Row1, block.Row2);
  if (c2 < 1 || r2 < 1 || c1 > room.Width || r1 > room.Depth) return false;
  TSectorBlock bounded{std::max(c1, 1), std::max(r1, 1), std::min<int>(c2, room.Width), std::min<int>(r2, room.Depth)};
  if (!ValidSector(room, bounded.Column1, bounded.Row1) || !ValidSector(room, bounded.Column2, bounded.Row2))
    return false;
  block = bounded;
  return true;
}

bool ValidCopiedBlock(const tcuarto_list& project, const std::array<int, 5>& block) {
  const tcuarto* room = RoomOf(project, block[0]);
  // The array stores row before column, hence the swapped order passed to ValidSector.
  if (room == nullptr || block[1] > block[3] || block[2] > block[4]) return false;
  return ValidSector(*room, block[2], block[1]) && ValidSector(*room, block[4], block[3]);
}
