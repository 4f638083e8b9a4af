/*
 * Turns an editor room and its sectors into the game room's header and sector bytes, and checks
 * beforehand that a room can be written at all. Heights are carried as upward click counts in
 * 64-bit width: four clicks per unit of Y, less one. HeightByte turns a count into the signed byte
 * the game stores, and CheckRoomLimits rejects any count outside 0..255 so that byte never wraps.
 * Door targets pass through LinkedRoom, so a door to the higher room of an alternate pair leads to
 * the lower one. ClimbBitsOf and ApplyWallRule work on single sectors at the caller's choosing.
 */
#include "builder/room_records.h"

#include <algorithm>

#include "foundation/pixels.h"
#include "level/build/sectors.h"
#include "scene/validity.h"

namespace {


// The colour's three low bytes in order, low byte first, and a zero fourth byte.
std::array<uint8_t, 4> ColourBytes(uint32_t colour) {
  return {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
          static_cast<uint8_t>(colour >> 16), 0};
}

// The colour is taken by value, so the shading never reaches the caller's colour.
uint32_t Shaded(uint32_t colour, int32_t level) {
  ShadeColor(colour, level);
  return colour;
}

// Sectors are indexed from 1 in both directions and slot 0 is unused. Index 0, a negative index or
// one past the stored vectors gives null; Width and Depth are not consulted here.
const tcuarto_sector* SectorOf(const tcuarto& room, int32_t x, int32_t z) {
  if (x < 1 || z < 1 || x >= static_cast<int32_t>(room.Sectors.size())) return nullptr;
  const auto& column = room.Sectors[static_cast<std::size_t>(x)];
  if (z >= static_cast<int32_t>(column.size())) return nullptr;
  return &column[static_cast<std::size_t>(z)];
}

// The counts HeightByte can take without wrapping.
bool FitsHeightByte(int64_t v) { return v >= 0 && v <= 255; }

}  // namespace

// Only the low byte of v counts.
int8_t HeightByte(int64_t v) { return static_cast<int8_t>(InvertHeight127(static_cast<int32_t>(v & 0xFF))); }

// For example, Y = 1 gives 3, and Y = 0 gives -1, which CheckRoomLimits rejects.
int64_t RoomBottomClicks(const tcuarto& room) { return 4 * int64_t{room.Y} - 1; }

// For example, Y = 1 with Height = 63 gives 255, the largest count that fits.
int64_t RoomTopClicks(const tcuarto& room) { return 4 * (int64_t{room.Y} + room.Height) - 1; }

int64_t SectorFloorClicks(const tcuarto& room, const tcuarto_sector& s) {
  // The floor adds its clicks above the unit height: Y = 2, Floor = 1 and FloorClicks = 2 give 4 *
  // 3 + 2 - 1 = 13.
  return 4 * (int64_t{room.Y} + s.Floor) + s.FloorClicks - 1;
}

int64_t SectorCeilingClicks(const tcuarto& room, const tcuarto_sector& s) {
  // The ceiling is counted down from the room's top, in whole units and then in clicks.
  return 4 * (int64_t{room.Y} + room.Height - s.Ceiling) - s.CeilingClicks - 1;
}

int32_t LinkedRoom(const tcuarto_list& project, int32_t n) {
  // A number that is not a stored room, including 0 for no door, comes back unchanged.
  if (n < 1 || n > project.RoomCount || n >= static_cast<int32_t>(project.Rooms.size())) return n;
  const int32_t alternate = project.Rooms[static_cast<std::size_t>(n)].AlternateRoom;
  // Only an alternate numbered below n redirects: n = 5 with alternate 3 gives 3; with alternate 7
  // it gives 5.
  return (alternate >= 1 && alternate < n) ? alternate : n;
}

void FillRoomHeader(const tcuarto& room, int32_t roomCount, troom& out) {
  // Editor units become 1024 level units each, multiplied in 64 bits before narrowing.
  out.X = static_cast<int32_t>(int64_t{room.X} * 1024);
  out.Z = static_cast<int32_t>(int64_t{room.Z} * 1024);
  // The int8 is promoted before the multiply, so a negative byte gives a negative Y.
  out.YBottom = HeightByte(RoomBottomClicks(room)) * 256;
  out.YTop = HeightByte(RoomTopClicks(room)) * 256;
  out.NumSprites = 0;
  out.NumPortals = 0;
  out.AmbientColour = ColourBytes(Shaded(room.AmbientColour, room.AmbientLevel));
  // A negative LaraLight means the room has none of its own, so the ambient colour and level stand
  // in.
  if (room.LaraLight >= 0) {
    out.Ambient[1] = static_cast<uint8_t>(room.LaraLight);
    out.LightColour = ColourBytes(Shaded(room.LaraColour, room.LaraLight));
  } else {
    out.Ambient[1] = static_cast<uint8_t>(room.AmbientLevel);
    out.LightColour = ColourBytes(Shaded(room.AmbientColour, room.AmbientLevel));
  }
  // The level's shade steps read the ambient level as a light of 0..31; a
  // larger stored value would ask for back faces.
  out.AmbientLevel = static_cast<uint8_t>(std::clamp<int32_t>(room.AmbientLevel, 0, 31));
  out.Ambient[0] = 0;
  out.Ambient2 = 0;
  out.LightMode = 0;
  out.NumLights = 0;
  out.NumStatics = 0;
  out.WaterScheme = room.WaterScheme;
  out.AlternateGroup = room.AlternateGroup;
  // Quicksand and water each set a bit in both flag bytes; 0x40 is set in the low byte of every
  // room.
  uint8_t low = room.Water != 0 ? 1 : 0;
  if (room.Outdoor != 0) low |= 0x20;
  if (room.Quicksand != 0) low |= 0x80;
  if (room.Sky != 0) low |= 0x08;
  low |= 0x40;
  uint8_t high = room.Quicksand != 0 ? 1 : 0;
  if (room.Water != 0) high |= 0x02;
  out.Flags = {low, high};
  // Editor rooms count from 1 and game rooms from 0; an alternate outside 1..roomCount becomes -1.
  out.AlternateRoom = (room.AlternateRoom >= 1 && room.AlternateRoom <= roomCount)
                          ? static_cast<int16_t>(room.AlternateRoom - 1)
                          : int16_t{-1};
  out.TrcExtra = 0x200;
}

void FillSectorBytes(const tcuarto_list& project, const tcuarto& room, const tcuarto_sector& s,
                     troom_sector& out) {
  out.FloorDataIndex = 0;
  // Only the bits above the low four of StepSound are kept: 0x35 gives 3.
  out.BoxIndex = static_cast<uint16_t>(s.StepSound >> 4);
  // Game rooms count from 0, so the minus one maps room 1 to 0. No door (0) becomes -1, stored as
  // 255.
  out.RoomBelow = static_cast<uint8_t>(LinkedRoom(project, s.FloorDoorRoom) - 1);
  out.Floor = HeightByte(SectorFloorClicks(room, s));
  out.RoomAbove = static_cast<uint8_t>(LinkedRoom(project, s.CeilingDoorRoom) - 1);
  out.Ceiling = HeightByte(SectorCeilingClicks(room, s));
}

uint8_t ClimbBitsOf(const tcuarto& room, int32_t x, int32_t z) {
  uint8_t bits = 0;
  const tcuarto_sector* n = nullptr;
  // The Depth and Width tests keep each lookup inside the room's grid. Each bit is set from the
  // face of the neighbour that looks toward this sector.
  if (z < room.Depth && (n = SectorOf(room, x, z + 1)) != nullptr && n->ClimbFront != 0) bits |= 1;
  if (z > 1 && (n = SectorOf(room, x, z - 1)) != nullptr && n->ClimbBack != 0) bits |= 4;
  if (x > 1 && (n = SectorOf(room, x - 1, z)) != nullptr && n->ClimbRight != 0) bits |= 8;
  if (x < room.Width && (n = SectorOf(room, x + 1, z)) != nullptr && n->ClimbLeft != 0) bits |= 2;
  return bits;
}

void ApplyWallRule(troom_sector& s) {
  // Reads FloorDataIndex and RoomAbove, so it only means something after both are filled in.
  if (s.Floor == s.Ceiling && s.FloorDataIndex == 0 && s.RoomAbove == kNoRoom) {
    s.Floor = kWallFloor;
    s.Ceiling = kWallFloor;
  }
}

std::string CheckRoomLimits(const tcuarto_list& project, int32_t r) {
  const std::string name = "Room " + std::to_string(r);
  if (r < 1 || r >= static_cast<int32_t>(project.Rooms.size())) return name + " does not exist";
  const tcuarto& room = project.Rooms[static_cast<std::size_t>(r)];
  // Sectors must hold Width + 1 columns because slot 0 is unused.
  if (static_cast<std::size_t>(room.Width) * room.Depth > kRoomMaxSectors ||
      room.Sectors.size() < std::size_t{room.Width} + 1u) {
    return name + " has more sectors than a game room can hold";
  }
  if (!FitsHeightByte(RoomBottomClicks(room)) || !FitsHeightByte(RoomTopClicks(room))) {
    return name + " lies outside the heights a level can hold (Y must be at least 1 and "
                  "Y + Height at most 64)";
  }
  if (!RoomFitsLevelCoordinates(room)) {
    return name + " lies outside the positions a level can hold (X and Z must be at least -2097152, "
                  "X + Width and Z + Depth at most 2097151)";
  }
  // Returns on the first failing sector. When both heights fail, the ceiling is the one named,
  // since it is tested last.
  for (int32_t x = 1; x <= room.Width; ++x) {
    for (int32_t z = 1; z <= room.Depth; ++z) {
      const tcuarto_sector* s = SectorOf(room, x, z);
      if (s == nullptr) return name + " has more sectors than a game room can hold";
      const char* what = nullptr;
      if (!FitsHeightByte(SectorFloorClicks(room, *s))) what = "floor";
      if (!FitsHeightByte(SectorCeilingClicks(room, *s))) what = "ceiling";
      if (what != nullptr) {
        return name + ", column " + std::to_string(x) + ", row " + std::to_string(z) + ": the " +
               what + " lies outside the heights a level can hold";
      }
    }
  }
  // An empty string means the room passed every check.
  return {};
}
