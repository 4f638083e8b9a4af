/*
 * Turns 1-based room numbers into project rooms, at index room in Rooms, and game rooms, at index
 * room - 1. Each is checked against its count and vector size before use. On top of these lookups
 * sit sector-centre placement, log-line builders and unit and colour conversions for the build
 * steps.
 */
#include "builder/step_support.h"

#include <cmath>

#include "level/build/sectors.h"

namespace build_steps {

tcuarto* ProjectRoom(tcuarto_list& project, int32_t room) {
  if (room < 1 || room > project.RoomCount || static_cast<std::size_t>(room) >= project.Rooms.size()) {
    return nullptr;
  }
  tcuarto& r = project.Rooms[static_cast<std::size_t>(room)];
  // Sectors are indexed 1..Width by 1..Depth, so the grid needs Width + 1 columns of Depth + 1
  // entries. A shorter grid yields nullptr instead of a later out-of-range read.
  if (r.Sectors.size() < r.Width + 1u) return nullptr;
  for (std::size_t c = 0; c <= r.Width; ++c) {
    if (r.Sectors[c].size() < r.Depth + 1u) return nullptr;
  }
  return &r;
}

troom* LevelRoom(Ttrlevel& level, int32_t room) {
  if (room < 1 || room > static_cast<int32_t>(level.Rooms.size()) || room > level.NumRooms) return nullptr;
  return &level.Rooms[static_cast<std::size_t>(room - 1)];
}

bool RoomPair(TBuildContext& c, int32_t room, tcuarto*& project, troom*& game) {
  project = ProjectRoom(c.Project, room);
  game = LevelRoom(c.Level, room);
  if (project != nullptr && game != nullptr) return true;
  // One refusal covers either or both rooms missing.
  c.Report.Refuse("room " + std::to_string(room) + ": not a room of both the project and the level");
  return false;
}

tcuarto_sector* ProjectSector(tcuarto& room, int32_t column, int32_t row) {
  if (column < 1 || row < 1 || column > room.Width || row > room.Depth) return nullptr;
  return &room.Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

std::string Where(int32_t room, int32_t column, int32_t row) {
  return "room " + std::to_string(room) + ", column " + std::to_string(column) + ", row " + std::to_string(row);
}

std::string OnWallNote(int32_t room, int32_t column, int32_t row, const std::string& what) {
  return Where(room, column, row) + ": " + what +
         " is in a wall sector, placed at its height above the room's base floor";
}

bool SectorPosition(const troom& room, int32_t column, int32_t row, int32_t height, TSectorPosition& at) {
  const troom_sector* sector = SectorAt(room, column, row);
  if (sector == nullptr) return false;
  // Column 1 gives room.X + 512; column 3 gives room.X + 2560.
  at.X = room.X + (column - 1) * 1024 + 512;
  at.Z = room.Z + (row - 1) * 1024 + 512;
  at.OnWall = sector->Floor == kWallFloor;
  // The floor byte counts 256 units per click. For example, floor 4 with height 1 gives y = 1024 -
  // 256 = 768.
  at.Y = (at.OnWall ? room.YBottom : sector->Floor * 256) - height * 256;
  return true;
}

int32_t TenthsToUnits(int32_t tenths) {
  const float units = static_cast<float>(tenths) * 102.4f;
  // Truncation goes toward zero, so 3 gives 307.2, then 307.
  return static_cast<int32_t>(std::trunc(units));
}

uint16_t BlueFirstColour15(uint8_t red, uint8_t green, uint8_t blue) {
  // Each channel keeps only its top 5 bits.
  return static_cast<uint16_t>(((blue >> 3) << 10) | ((green >> 3) << 5) | (red >> 3));
}

}  // namespace build_steps

std::string PastLastIndexReason(uint32_t index) {
  // The hidden-face mark itself gets its own reason; any other index gets the generic one.
  if (index == static_cast<uint32_t>(kHiddenTexture)) {
    return "object texture 9999 is the mark of a hidden face, not a room texture: room faces end at object "
           "texture 9998";
  }
  return "object texture " + std::to_string(index) + " is past the 9999 that marks a hidden face";
}
