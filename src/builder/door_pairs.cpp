#include "builder/door_pairs.h"

#include <cstddef>

namespace {

const tcuarto* Room(const tcuarto_list& project, int32_t r)
{
  if (r < 1 || r > project.RoomCount || static_cast<std::size_t>(r) >= project.Rooms.size()) return nullptr;
  return &project.Rooms[static_cast<std::size_t>(r)];
}

const tcuarto_sector* Sector(const tcuarto& room, int64_t column, int64_t row)
{
  if (column < 1 || row < 1 || column > room.Width || row > room.Depth) return nullptr;
  if (static_cast<std::size_t>(column) >= room.Sectors.size()) return nullptr;
  const auto& c = room.Sectors[static_cast<std::size_t>(column)];
  if (static_cast<std::size_t>(row) >= c.size()) return nullptr;
  return &c[static_cast<std::size_t>(row)];
}

// The partner's sector that a wall door of the border sector (x, z) of room
// a leads to: across the side, the partner's far border; along it, the same
// world line.
const tcuarto_sector* WallPartner(const tcuarto& a, const tcuarto& b, int32_t x, int32_t z)
{
  if (x == 1 || x == a.Width) {
    return Sector(b, x == 1 ? b.Width : 1, int64_t{a.Z} - b.Z + z);
  }
  if (z == 1 || z == a.Depth) {
    return Sector(b, int64_t{a.X} - b.X + x, z == 1 ? b.Depth : 1);
  }
  return nullptr;
}

std::string OneSided(int32_t r, int32_t x, int32_t z, const char* kind, int32_t other)
{
  return "Room " + std::to_string(r) + ", column " + std::to_string(x) + ", row " + std::to_string(z) + ": the " + kind + " door to room " + std::to_string(other) +
         " is not matched in room " + std::to_string(other);
}

std::string NoSuchRoom(int32_t r, int32_t x, int32_t z, const char* kind, int32_t other)
{
  return "Room " + std::to_string(r) + ", column " + std::to_string(x) + ", row " + std::to_string(z) + ": the " +
         kind + " door leads to room " + std::to_string(other) + ", which the project does not have";
}

}  // namespace

std::string CheckDoorPairs(const tcuarto_list& project, int32_t r)
{
  const tcuarto* a = Room(project, r);
  if (a == nullptr) return {};
  for (int32_t x = 1; x <= a->Width; ++x) {
    for (int32_t z = 1; z <= a->Depth; ++z) {
      const tcuarto_sector* s = Sector(*a, x, z);
      if (s == nullptr) continue;
      // Every sector's floor and ceiling door is written into the level as
      // its link to the room below or above, portal or not.
      if (s->FloorDoorRoom != 0 && Room(project, s->FloorDoorRoom) == nullptr) {
        return NoSuchRoom(r, x, z, "floor", s->FloorDoorRoom);
      }
      if (s->CeilingDoorRoom != 0 && Room(project, s->CeilingDoorRoom) == nullptr) {
        return NoSuchRoom(r, x, z, "ceiling", s->CeilingDoorRoom);
      }
      if (const tcuarto* b = s->WallDoorRoom != r ? Room(project, s->WallDoorRoom) : nullptr) {
        const tcuarto_sector* p = WallPartner(*a, *b, x, z);
        if (p != nullptr && p->WallDoorRoom == 0) return OneSided(r, x, z, "wall", s->WallDoorRoom);
      }
      if (const tcuarto* b = s->FloorDoorRoom != r ? Room(project, s->FloorDoorRoom) : nullptr) {
        const tcuarto_sector* p = Sector(*b, int64_t{a->X} - b->X + x, int64_t{a->Z} - b->Z + z);
        if (p != nullptr && p->CeilingDoorRoom == 0) return OneSided(r, x, z, "floor", s->FloorDoorRoom);
      }
      if (const tcuarto* b = s->CeilingDoorRoom != r ? Room(project, s->CeilingDoorRoom) : nullptr) {
        const tcuarto_sector* p = Sector(*b, int64_t{a->X} - b->X + x, int64_t{a->Z} - b->Z + z);
        if (p != nullptr && p->FloorDoorRoom == 0) return OneSided(r, x, z, "ceiling", s->CeilingDoorRoom);
      }
    }
  }
  return {};
}
