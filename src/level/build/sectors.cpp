#include "level/build/sectors.h"

namespace {

// Rounds toward zero, as the origins of rooms are turned into sectors.
int32_t SectorsOf(int32_t world) { return world / 1024; }

enum class TWalkEnd { NoLink, LeftGrid, Loop, Reached };

// One walk down the room-below links. `room`, `x`, `z` and `last` end on the
// last sector reached inside a grid; `steps` counts the rooms entered.
TWalkEnd WalkBelow(const Ttrlevel& level, int32_t& room, int32_t& x, int32_t& z, int32_t& steps,
                   const troom_sector*& last) {
  steps = 0;
  last = nullptr;
  if (room < 0 || room >= static_cast<int32_t>(level.Rooms.size())) return TWalkEnd::NoLink;
  const troom_sector* sector = SectorAt(level.Rooms[static_cast<std::size_t>(room)], x, z);
  if (sector == nullptr || sector->RoomBelow == kNoRoom) return TWalkEnd::NoLink;
  // A walk that enters more rooms than the level has must have come back to a
  // room it passed: the links form a loop and the walk has no end.
  const int32_t bound = static_cast<int32_t>(level.Rooms.size());
  while (true) {
    const int32_t below = sector->RoomBelow;
    if (below >= static_cast<int32_t>(level.Rooms.size())) return TWalkEnd::LeftGrid;
    if (steps >= bound) return TWalkEnd::Loop;
    const troom& from = level.Rooms[static_cast<std::size_t>(room)];
    const troom& to = level.Rooms[static_cast<std::size_t>(below)];
    const int32_t nx = SectorsOf(from.X) + x - SectorsOf(to.X);
    const int32_t nz = SectorsOf(from.Z) + z - SectorsOf(to.Z);
    const troom_sector* next = SectorAt(to, nx, nz);
    if (next == nullptr) return TWalkEnd::LeftGrid;
    room = below;
    x = nx;
    z = nz;
    ++steps;
    sector = next;
    last = next;
    if (sector->RoomBelow == kNoRoom) return TWalkEnd::Reached;
  }
}

}  // namespace

uint16_t SectorIndex(const troom& room, uint8_t x, uint8_t z) {
  const uint16_t column = x == 0 ? uint16_t{1} : uint16_t{x};
  return static_cast<uint16_t>((column - 1) * room.NumZSectors + z);
}

namespace {

// The grid slot of sector (x, z); false outside the grid or past the room's
// sector capacity.
bool SectorSlot(const troom& room, int32_t x, int32_t z, std::size_t& slot) {
  if (x < 1 || z < 1 || x > room.NumXSectors || z > room.NumZSectors) return false;
  slot = static_cast<std::size_t>(x - 1) * room.NumZSectors + static_cast<std::size_t>(z - 1);
  return slot < room.Sectors.size();
}

}  // namespace

const troom_sector* SectorAt(const troom& room, int32_t x, int32_t z) {
  std::size_t slot = 0;
  return SectorSlot(room, x, z, slot) ? &room.Sectors[slot] : nullptr;
}

troom_sector* SectorAt(troom& room, int32_t x, int32_t z) {
  std::size_t slot = 0;
  return SectorSlot(room, x, z, slot) ? &room.Sectors[slot] : nullptr;
}

namespace {

const troom_sector* SectorByIndex(const troom& room, uint8_t x, uint8_t z) {
  const uint16_t index = SectorIndex(room, x, z);
  if (index == 0 || index > room.Sectors.size()) return nullptr;
  return &room.Sectors[index - 1u];
}

}  // namespace

int8_t SectorFloorByte(const troom& room, uint8_t x, uint8_t z) {
  const troom_sector* s = SectorByIndex(room, x, z);
  return s != nullptr ? s->Floor : kWallFloor;
}

int8_t SectorCeilingByte(const troom& room, uint8_t x, uint8_t z) {
  const troom_sector* s = SectorByIndex(room, x, z);
  return s != nullptr ? s->Ceiling : kWallFloor;
}

uint8_t InvertHeight127(int32_t v) { return static_cast<uint8_t>(127 - v); }

uint8_t InvertHeight127b(int32_t v) {
  return static_cast<uint8_t>(static_cast<uint32_t>(v) * 255u + 127u);
}

bool FollowRoomBelow(const Ttrlevel& level, int32_t& room, int32_t& x, int32_t& z) {
  int32_t r = room, cx = x, cz = z, steps = 0;
  const troom_sector* last = nullptr;
  const TWalkEnd end = WalkBelow(level, r, cx, cz, steps, last);
  if (end == TWalkEnd::NoLink || end == TWalkEnd::Loop || steps == 0) return false;
  room = r;
  x = cx;
  z = cz;
  return true;
}

uint16_t BoxBelowSector(const Ttrlevel& level, int32_t room, int32_t x, int32_t z) {
  int32_t steps = 0;
  const troom_sector* last = nullptr;
  if (WalkBelow(level, room, x, z, steps, last) != TWalkEnd::Reached || last == nullptr) return kNoBoxWord;
  return last->BoxIndex;
}
