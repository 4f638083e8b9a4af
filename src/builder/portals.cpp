// Wall portals and room portals: floor-data portal entries on the sectors
// that open into another room through their wall, and each room's portal
// records from its portal views, its wall-door runs and its floor- and
// ceiling-door rectangles.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "builder/build_steps.h"
#include "level/build/floordata.h"
#include "level/build/sectors.h"

namespace build_steps {
namespace {

enum : uint8_t { kFront = 0, kBack = 1, kLeft = 2, kRight = 3, kCeilingDoor = 4, kFloorDoor = 5 };

constexpr std::array<std::array<int16_t, 3>, 6> kNormals{{
    {0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};

// The door's room after the alternate-room rule: a room whose alternate is
// a lower room number joins through that room. 0 when the door names no room
// of the project.
int32_t TargetRoom(const tcuarto_list& project, int32_t door) {
  if (door < 1 || door > project.RoomCount || static_cast<std::size_t>(door) >= project.Rooms.size()) return 0;
  const int32_t alternate = project.Rooms[static_cast<std::size_t>(door)].AlternateRoom;
  if (alternate >= 1 && alternate < door) return alternate;
  return door;
}

// A door target that is no room of the project, or the room itself, refuses
// the build.
int32_t CheckedTarget(TBuildContext& c, int32_t room, int32_t door, const std::string& where) {
  const int32_t target = TargetRoom(c.Project, door);
  if (target == 0 || target == room) {
    c.Report.Refuse(where + ": the door leads to room " + std::to_string(door) + ", which it cannot join");
    return 0;
  }
  return target;
}

using TRects = std::vector<tcuarto_portal>;

bool InDoorRect(const TRects& rects, int32_t c, int32_t r, uint8_t kind) {
  for (const tcuarto_portal& p : rects) {
    if (p.Facing != kind) continue;
    const int32_t col = p.Column, row = p.Row, w = p.Width, h = p.Height;
    bool covers = false;
    switch (kind) {
      case kFront:
      case kBack:
        covers = row == r && c >= col && c <= col + w - 1;
        break;
      case kLeft:
        covers = col == c && r >= row && r <= row + w - 1;
        break;
      case kRight:
        covers = col == c && r >= row - w + 1 && r <= row;
        break;
      default:
        covers = c >= col && c <= col + w - 1 && r >= row - h + 1 && r <= row;
        break;
    }
    if (covers) return true;
  }
  return false;
}

const tcuarto_sector& At(const tcuarto& room, int32_t c, int32_t r) {
  return room.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
}

// A run of wall-door sectors along a border: from (c, r), stepping (dc, dr)
// while the door room stays the same, never past `last` steps in all.
void AddWallRun(TRects& rects, const tcuarto& room, uint8_t kind, int32_t c, int32_t r, int32_t dc, int32_t dr,
                int32_t steps) {
  const uint8_t door = At(room, c, r).WallDoorRoom;
  tcuarto_portal p;
  p.Facing = kind;
  p.TargetRoom = door;
  p.Row = static_cast<uint16_t>(r);
  p.Column = static_cast<uint16_t>(c);
  int32_t width = 0, height = 0;
  for (int32_t i = 0; i < steps; ++i) {
    const tcuarto_sector& s = At(room, c + i * dc, r + i * dr);
    if (s.WallDoorRoom != door) break;
    ++width;
    height = std::max(height, room.Height - s.Floor - s.Ceiling);
  }
  p.Width = static_cast<uint16_t>(width);
  p.Height = static_cast<uint16_t>(std::max(height, 0));
  rects.push_back(p);
}

template <class DoorOf>
void AddDoorRects(TRects& rects, const tcuarto& room, uint8_t kind, DoorOf doorOf) {
  const int32_t W = room.Width, D = room.Depth;
  for (int32_t x = 2; x <= W - 1; ++x) {
    for (int32_t z = D - 1; z >= 2; --z) {
      const uint8_t door = doorOf(At(room, x, z));
      if (door == 0 || InDoorRect(rects, x, z, kind)) continue;
      tcuarto_portal p;
      p.Facing = kind;
      p.TargetRoom = door;
      p.Row = static_cast<uint16_t>(z);
      p.Column = static_cast<uint16_t>(x);
      int32_t w = 0, h = 0;
      while (x + w <= W - 1 && doorOf(At(room, x + w, z)) == door) ++w;
      while (z - h >= 2 && doorOf(At(room, x, z - h)) == door) ++h;
      p.Width = static_cast<uint16_t>(w);
      p.Height = static_cast<uint16_t>(h);
      rects.push_back(p);
    }
  }
}

// Whether a portal view lies on the room's grid with a facing that has a
// corner row.
bool ViewFits(const tcuarto& room, const tcuarto_portal& p) {
  const int32_t W = room.Width, D = room.Depth;
  const int32_t c = p.Column, r = p.Row, w = p.Width, h = p.Height;
  if (p.Facing > kFloorDoor || c < 1 || c > W || r < 1 || r > D) return false;
  switch (p.Facing) {
    case kFront:
    case kBack:
      return c + w - 1 <= W;
    case kLeft:
      return r + w - 1 <= D;
    case kRight:
      return r - w + 1 >= 1;
    default:
      return c + w - 1 <= W && r - h + 1 >= 1;
  }
}

bool FitsWord(int32_t v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// The portal record of a rectangle; false when a corner leaves 16 bits.
bool MakePortal(const troom& gr, const tcuarto_portal& p, int32_t target, troom_portal& out) {
  const int32_t x1 = (p.Column - 1) * 1024, z1 = (p.Row - 1) * 1024;
  const int32_t L = p.Width * 1024, h = p.Height * 1024;
  const int32_t f = SectorFloorByte(gr, static_cast<uint8_t>(p.Column), static_cast<uint8_t>(p.Row)) * 256;
  const int32_t top = gr.YTop, bottom = gr.YBottom;
  std::array<std::array<int32_t, 3>, 4> k{};
  switch (p.Facing) {
    case kFront:
      k = {{{x1, f, z1}, {x1, f - h, z1}, {x1 + L, f - h, z1}, {x1 + L, f, z1}}};
      break;
    case kBack:
      k = {{{x1 + L, f, z1 + 1024}, {x1 + L, f - h, z1 + 1024}, {x1, f - h, z1 + 1024}, {x1, f, z1 + 1024}}};
      break;
    case kLeft:
      k = {{{x1 + 1024, f, z1}, {x1 + 1024, f - h, z1}, {x1 + 1024, f - h, z1 + L}, {x1 + 1024, f, z1 + L}}};
      break;
    case kRight:
      k = {{{x1, f, z1 + 1024}, {x1, f - h, z1 + 1024}, {x1, f - h, z1 + 1024 - L}, {x1, f, z1 + 1024 - L}}};
      break;
    default: {
      const int32_t y = p.Facing == kCeilingDoor ? top : bottom;
      k = {{{x1, y, z1 + 1024 - h}, {x1, y, z1 + 1024}, {x1 + L, y, z1 + 1024}, {x1 + L, y, z1 + 1024 - h}}};
      break;
    }
  }
  out = troom_portal{};
  out.AdjoiningRoom = static_cast<uint16_t>(target - 1);
  out.Normal = kNormals[p.Facing];
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t a = 0; a < 3; ++a) {
      if (!FitsWord(k[i][a])) return false;
      out.Corners[i][a] = static_cast<int16_t>(k[i][a]);
    }
  }
  return true;
}

// The room that sector (column, row) opens into through its wall, as the
// project names it (before the alternate-room rule); 0 for none.
int32_t WallDoorOf(const tcuarto& pr, const tcuarto_sector& s, int32_t column, int32_t row) {
  if (s.WallDoorRoom != 0) return s.WallDoorRoom;
  // A border sector (not a corner) opens where the sector inwards has a
  // ceiling door.
  const int32_t W = pr.Width, D = pr.Depth;
  const bool innerColumn = column > 1 && column < W;
  const bool innerRow = row > 1 && row < D;
  if (row == 1 && innerColumn) return At(pr, column, 2).CeilingDoorRoom;
  if (row == D && innerColumn) return At(pr, column, D - 1).CeilingDoorRoom;
  if (column == 1 && innerRow) return At(pr, 2, row).CeilingDoorRoom;
  if (column == W && innerRow) return At(pr, W - 1, row).CeilingDoorRoom;
  return 0;
}

// Rounds toward zero, as the origins of rooms are turned into sectors.
int32_t SectorsOf(int32_t world) { return world / 1024; }

}  // namespace

void AddWallPortal(TBuildContext& c, int32_t room, int32_t column, int32_t row) {
  tcuarto* pr = ProjectRoom(c.Project, room);
  tcuarto_sector* s = pr != nullptr ? ProjectSector(*pr, column, row) : nullptr;
  if (s == nullptr) {
    c.Report.Refuse(Where(room, column, row) + ": not a sector of the project");
    return;
  }
  const int32_t door = WallDoorOf(*pr, *s, column, row);
  if (door == 0) return;
  const int32_t target = CheckedTarget(c, room, door, Where(room, column, row));
  if (target == 0) return;
  const std::array<uint16_t, 2> words{static_cast<uint16_t>(kFloorDataEndBit | kFunctionPortal),
                                      static_cast<uint16_t>(target - 1)};
  const uint8_t result = AppendFloorDataWords(c.Level, room, column, row, words, kParityNone);
  if (result == kFloorDataFull) c.Report.Refuse(Where(room, column, row) + ": floor data full");
  else if (result != kFloorDataAppended) c.Report.Refuse(Where(room, column, row) + ": not a sector of the level");
}

bool SectorTheGameReads(TBuildContext& c, int32_t& room, int32_t& column, int32_t& row) {
  // The game looks a position up in the room it believes it is in; where that
  // sector opens through its wall it moves on to the room behind and looks
  // again. The walk keeps to the doors the portal step writes: a door that
  // step refuses, or a place outside the grid of the room behind, ends it.
  // More steps than the project has rooms can only go round a loop, which
  // the game would never leave; the walk then keeps the sector it set out from.
  int32_t r = room, x = column, z = row;
  bool through = false;
  for (int32_t steps = 0;; ++steps) {
    if (steps > c.Project.RoomCount) {
      r = room;
      x = column;
      z = row;
      through = false;
      break;
    }
    tcuarto* pr = ProjectRoom(c.Project, r);
    const tcuarto_sector* s = pr != nullptr ? ProjectSector(*pr, x, z) : nullptr;
    if (s == nullptr) break;
    const int32_t target = TargetRoom(c.Project, WallDoorOf(*pr, *s, x, z));
    if (target == 0 || target == r) break;
    const troom* from = LevelRoom(c.Level, r);
    const troom* to = LevelRoom(c.Level, target);
    tcuarto* pt = ProjectRoom(c.Project, target);
    if (from == nullptr || to == nullptr || pt == nullptr) break;
    const int32_t nx = SectorsOf(from->X) + x - SectorsOf(to->X);
    const int32_t nz = SectorsOf(from->Z) + z - SectorsOf(to->Z);
    if (SectorAt(*to, nx, nz) == nullptr || ProjectSector(*pt, nx, nz) == nullptr) break;
    r = target;
    x = nx;
    z = nz;
    through = true;
  }
  // Then down through the rooms below, as the game falls to the lowest floor.
  int32_t index = r - 1;
  FollowRoomBelow(c.Level, index, x, z);
  room = index + 1;
  column = x;
  row = z;
  return through;
}

void BuildPortals(TBuildContext& c, int32_t room) {
  tcuarto* pr = nullptr;
  troom* gr = nullptr;
  if (!RoomPair(c, room, pr, gr)) return;
  const tcuarto& pj = *pr;
  const int32_t W = pj.Width, D = pj.Depth;
  TRects rects;
  const int32_t views = std::min<int32_t>(pj.PortalCount, kMaxPortals);
  for (int32_t i = 1; i <= views; ++i) {
    const tcuarto_portal& v = pj.Portals[static_cast<std::size_t>(i)];
    if (!ViewFits(pj, v)) {
      c.Report.Note("room " + std::to_string(room) + ": portal view " + std::to_string(i) +
                    " left out, it does not lie on the room's grid");
      continue;
    }
    rects.push_back(v);
  }
  for (int32_t x = 2; x <= W - 1; ++x) {
    if (At(pj, x, D).WallDoorRoom != 0 && !InDoorRect(rects, x, D, kFront)) AddWallRun(rects, pj, kFront, x, D, 1, 0, W - x);
  }
  for (int32_t x = 2; x <= W - 1; ++x) {
    if (At(pj, x, 1).WallDoorRoom != 0 && !InDoorRect(rects, x, 1, kBack)) AddWallRun(rects, pj, kBack, x, 1, 1, 0, W - x);
  }
  for (int32_t z = 2; z <= D - 1; ++z) {
    if (At(pj, 1, z).WallDoorRoom != 0 && !InDoorRect(rects, 1, z, kLeft)) AddWallRun(rects, pj, kLeft, 1, z, 0, 1, D - z);
  }
  for (int32_t z = D - 1; z >= 2; --z) {
    if (At(pj, W, z).WallDoorRoom != 0 && !InDoorRect(rects, W, z, kRight)) {
      AddWallRun(rects, pj, kRight, W, z, 0, -1, z - 1);
    }
  }
  AddDoorRects(rects, pj, kFloorDoor, [](const tcuarto_sector& s) { return s.FloorDoorRoom; });
  AddDoorRects(rects, pj, kCeilingDoor, [](const tcuarto_sector& s) { return s.CeilingDoorRoom; });

  if (rects.size() > kRoomMaxPortals) {
    c.Report.Refuse("room " + std::to_string(room) + ": " + std::to_string(rects.size()) +
                    " portals, a room holds " + std::to_string(kRoomMaxPortals));
    return;
  }
  std::vector<troom_portal> portals(rects.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const tcuarto_portal& p = rects[i];
    const int32_t target = CheckedTarget(c, room, p.TargetRoom,
                                         Where(room, p.Column, p.Row) + " (portal facing " +
                                             std::to_string(p.Facing) + ")");
    if (target == 0) return;
    if (!MakePortal(*gr, p, target, portals[i])) {
      c.Report.Refuse(Where(room, p.Column, p.Row) + ": a portal corner leaves the 16-bit coordinates of a room");
      return;
    }
  }
  gr->NumPortals = static_cast<uint16_t>(portals.size());
  for (std::size_t i = 0; i < portals.size(); ++i) gr->Portals[i] = portals[i];
}

}  // namespace build_steps
