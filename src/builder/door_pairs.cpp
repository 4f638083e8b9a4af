#include "builder/door_pairs.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "builder/room_records.h"
#include "scene/validity.h"

namespace {

enum class TDoorKind { Wall, Floor, Ceiling };

const char* KindName(TDoorKind kind)
{
  switch (kind) {
    case TDoorKind::Wall: return "wall";
    case TDoorKind::Floor: return "floor";
    default: return "ceiling";
  }
}

uint8_t DoorRoom(const tcuarto_sector& s, TDoorKind kind)
{
  switch (kind) {
    case TDoorKind::Wall: return s.WallDoorRoom;
    case TDoorKind::Floor: return s.FloorDoorRoom;
    default: return s.CeilingDoorRoom;
  }
}

// The door of the other room that leads back through a door of this kind.
TDoorKind BackKind(TDoorKind kind)
{
  switch (kind) {
    case TDoorKind::Wall: return TDoorKind::Wall;
    case TDoorKind::Floor: return TDoorKind::Ceiling;
    default: return TDoorKind::Floor;
  }
}

const tcuarto_sector* At(const tcuarto& room, int64_t column, int64_t row)
{
  if (column < 1 || row < 1 || column > room.Width || row > room.Depth) return nullptr;
  if (!ValidSector(room, static_cast<int>(column), static_cast<int>(row))) return nullptr;
  return &room.Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

bool Inner(const tcuarto& room, int64_t column, int64_t row)
{
  return column > 1 && column < room.Width && row > 1 && row < room.Depth;
}

// The rooms that stand where a door leads, by the room the door leads to:
// the room itself with the flip off, its alternate with the flip on. The
// game swaps a room with the room its alternate field names, so a room that
// names it as its alternate stands there too.
class TStandIns {
 public:
  explicit TStandIns(const tcuarto_list& project) : project_(project), namedBy_(std::size_t{project.RoomCount} + 1)
  {
    for (int32_t q = 1; q <= project.RoomCount; ++q) {
      if (!ValidRoom(project, q)) continue;
      const int32_t alternate = project.Rooms[static_cast<std::size_t>(q)].AlternateRoom;
      if (alternate != q && ValidRoom(project, alternate)) namedBy_[static_cast<std::size_t>(alternate)].push_back(q);
    }
  }

  // `slot`: a room of the project.
  std::vector<int32_t> Of(int32_t slot) const
  {
    std::vector<int32_t> rooms{slot};
    const auto add = [&](int32_t room) {
      if (ValidRoom(project_, room) && std::find(rooms.begin(), rooms.end(), room) == rooms.end()) {
        rooms.push_back(room);
      }
    };
    add(project_.Rooms[static_cast<std::size_t>(slot)].AlternateRoom);
    for (const int32_t q : namedBy_[static_cast<std::size_t>(slot)]) add(q);
    return rooms;
  }

 private:
  const tcuarto_list& project_;
  std::vector<std::vector<int32_t>> namedBy_;
};

// The sector of room b that the wall door of room a's sector (x, z) opens
// onto: null unless the door lies on one side of a (not on a corner, not
// inside), b stands across that side with the two-sector overlap and shares
// heights with a, and the matching sector lies on b's side, not its corners.
const tcuarto_sector* WallPartner(const tcuarto& a, const tcuarto& b, int32_t x, int32_t z)
{
  const bool left = x == 1, right = x == a.Width, back = z == 1, front = z == a.Depth;
  if (int{left} + int{right} + int{back} + int{front} != 1) return nullptr;
  const int64_t ay = a.Y, by = b.Y;
  if (!(by < ay + a.Height && by + b.Height > ay)) return nullptr;
  const int64_t ax = a.X, az = a.Z, bx = b.X, bz = b.Z;
  if (left || right) {
    const bool across = left ? bx + b.Width - 2 == ax : bx == ax + a.Width - 2;
    const int64_t row = az - bz + z;
    if (!across || row < 2 || row > int64_t{b.Depth} - 1) return nullptr;
    return At(b, left ? b.Width : 1, row);
  }
  const bool across = back ? bz + b.Depth - 2 == az : bz == az + a.Depth - 2;
  const int64_t column = ax - bx + x;
  if (!across || column < 2 || column > int64_t{b.Width} - 1) return nullptr;
  return At(b, column, back ? b.Depth : 1);
}

// The sector of room b under (floor door) or over (ceiling door) room a's
// sector (x, z): null unless b's top is a's bottom (or b's bottom a's top)
// and the sector is b's; inside b's border ring when (x, z) is inside a's,
// where both rooms give the opening a portal.
const tcuarto_sector* StackedPartner(const tcuarto& a, const tcuarto& b, int32_t x, int32_t z, TDoorKind kind)
{
  const int64_t ay = a.Y, by = b.Y;
  const bool meets = kind == TDoorKind::Floor ? by + b.Height == ay : ay + a.Height == by;
  if (!meets) return nullptr;
  const int64_t column = int64_t{a.X} - b.X + x, row = int64_t{a.Z} - b.Z + z;
  if (Inner(a, x, z) && !Inner(b, column, row)) return nullptr;
  return At(b, column, row);
}

std::string DoorText(int32_t r, int32_t x, int32_t z, TDoorKind kind, int32_t other)
{
  return "Room " + std::to_string(r) + ", column " + std::to_string(x) + ", row " + std::to_string(z) + ": the " +
         KindName(kind) + " door to room " + std::to_string(other);
}

std::string NoSuchRoom(int32_t r, int32_t x, int32_t z, TDoorKind kind, int32_t other)
{
  return "Room " + std::to_string(r) + ", column " + std::to_string(x) + ", row " + std::to_string(z) + ": the " +
         KindName(kind) + " door leads to room " + std::to_string(other) + ", which the project does not have";
}

// The first fault of the door of room r's sector (x, z) of this kind to room
// `named`, a room of the project; empty when it has none.
std::string CheckDoor(const tcuarto_list& project, const TStandIns& standIns, int32_t r, int32_t x, int32_t z,
                      TDoorKind kind, int32_t named)
{
  const tcuarto& a = project.Rooms[static_cast<std::size_t>(r)];
  // The room the level shows this room's portals from, and so the room a
  // door back must lead to.
  const int32_t home = LinkedRoom(project, r);
  for (const int32_t standing : standIns.Of(LinkedRoom(project, named))) {
    const tcuarto& b = project.Rooms[static_cast<std::size_t>(standing)];
    const std::string door = DoorText(r, x, z, kind, named);
    std::string in = "room " + std::to_string(standing);
    if (standing != named) in += ", the alternate room of room " + std::to_string(named);
    const tcuarto_sector* partner = nullptr;
    if (standing != r) {
      partner = kind == TDoorKind::Wall ? WallPartner(a, b, x, z) : StackedPartner(a, b, x, z, kind);
    }
    if (partner == nullptr) return door + " does not meet " + in;
    const int32_t back = DoorRoom(*partner, BackKind(kind));
    if (back == 0) return door + " is not matched in " + in;
    if (LinkedRoom(project, back) != home) {
      return door + " is not matched in " + in + ", whose door there leads to room " + std::to_string(back);
    }
  }
  return {};
}

}  // namespace

std::string CheckDoorPairs(const tcuarto_list& project, int32_t r)
{
  const tcuarto* a = RoomOf(project, r);
  if (a == nullptr) return {};
  const TStandIns standIns(project);
  for (int32_t x = 1; x <= a->Width; ++x) {
    for (int32_t z = 1; z <= a->Depth; ++z) {
      const tcuarto_sector* s = At(*a, x, z);
      if (s == nullptr) continue;
      for (const TDoorKind kind : {TDoorKind::Wall, TDoorKind::Floor, TDoorKind::Ceiling}) {
        const int32_t named = DoorRoom(*s, kind);
        if (named == 0) continue;
        if (!ValidRoom(project, named)) {
          // Every sector's floor and ceiling door is written into the level
          // as its link to the room below or above, portal or not.
          if (kind != TDoorKind::Wall) return NoSuchRoom(r, x, z, kind, named);
          continue;
        }
        std::string reason = CheckDoor(project, standIns, r, x, z, kind, named);
        if (!reason.empty()) return reason;
      }
    }
  }
  return {};
}
