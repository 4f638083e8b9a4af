/*
 * Tests the room and sector records the builder writes from a project room: header heights,
 * position, light colours, flags and alternate-room index, then sector bytes, wall rule and climb
 * bits. The last part checks CheckRoomLimits, which refuses a room whose heights or positions the
 * level's fields cannot hold and names the room in the reason. FillRoomHeader is given the
 * project's room count so it can drop an alternate room past it, and FillSectorBytes is given the
 * whole project so a portal into an alternate pair can be linked to the lower room.
 */
#include "builder/room_records.h"

#include <gtest/gtest.h>

#include "pipeline_fixture.h"
#include "foundation/pixels.h"
#include "level/build/sectors.h"

namespace {

TEST(RoomRecords, HeightBytes) {
  const struct {
    int32_t y, height;
    int32_t bottom, top;
  } cases[] = {{32, 2, 0, -8 * 256}, {1, 1, 124 * 256, 120 * 256}, {60, 4, -112 * 256, -128 * 256}};
  for (const auto& c : cases) {
    tcuarto room;
    room.Y = c.y;
    room.Height = static_cast<uint16_t>(c.height);
    troom out;
    FillRoomHeader(room, 1, out);
    EXPECT_EQ(out.YBottom, c.bottom) << c.y;
    EXPECT_EQ(out.YTop, c.top) << c.y;
  }
  // These pin how HeightByte maps values outside the signed byte's range.
  EXPECT_EQ(HeightByte(254), -127);
  EXPECT_EQ(HeightByte(-1), -128);
}

TEST(RoomRecords, HeaderFields) {
  tcuarto room;
  room.X = 3;
  room.Z = 7;
  room.Y = 10;
  room.Height = 3;
  room.AmbientLevel = 0;
  room.AmbientColour = 0x00804020;  // red 0x20, green 0x40, blue 0x80
  room.LaraLight = -1;
  room.WaterScheme = 5;
  room.AlternateGroup = 2;
  room.AlternateRoom = 4;
  room.Water = 1;
  room.Sky = 1;
  troom out;
  out.NumSprites = 9;
  out.NumPortals = 3;
  FillRoomHeader(room, 4, out);
  // Room positions are in sectors, and the header holds them times 1024.
  EXPECT_EQ(out.X, 3 * 1024);
  EXPECT_EQ(out.Z, 7 * 1024);
  // Counts left in the record from an earlier room are cleared.
  EXPECT_EQ(out.NumSprites, 0);
  EXPECT_EQ(out.NumPortals, 0);
  // Level 0 gives the largest channel 255.
  uint32_t shaded = room.AmbientColour;
  ShadeColor(shaded, 0);
  // The header's colour bytes are red, green, blue and a zero fourth byte of the shaded colour. At
  // shade level 0 the blue 0x80, the largest channel, becomes 255.
  EXPECT_EQ(out.AmbientColour, (std::array<uint8_t, 4>{static_cast<uint8_t>(shaded), static_cast<uint8_t>(shaded >> 8),
                                                       static_cast<uint8_t>(shaded >> 16), 0}));
  EXPECT_EQ(out.AmbientColour[2], 255);
  // LaraLight -1 makes the light colour the ambient one.
  EXPECT_EQ(out.LightColour, out.AmbientColour);
  EXPECT_EQ(out.AmbientWord(), 0x0000);
  EXPECT_EQ(out.FlagsWord(), 0x0249);  // water 1 | sky 8 | 0x40; high: water 2
  // Alternate rooms are numbered from 1 in the project and from 0 in the level, so 4 becomes 3.
  EXPECT_EQ(out.AlternateRoom, 3);
  EXPECT_EQ(out.WaterScheme, 5);
  EXPECT_EQ(out.AlternateGroup, 2);
  EXPECT_EQ(out.TrcExtra, 0x200);

  room.AlternateRoom = 5;  // above the room count: none
  room.LaraLight = 12;
  room.LaraColour = 0x000000FF;
  room.AmbientLevel = 40;  // the shade level is kept to 0..31
  room.Water = 0;
  room.Sky = 0;
  room.Quicksand = 1;
  room.Outdoor = 1;
  FillRoomHeader(room, 4, out);
  // With a room count of 4, alternate room 5 is no room, stored as -1.
  EXPECT_EQ(out.AlternateRoom, -1);
  EXPECT_EQ(out.Ambient[1], 12);
  uint32_t lara = room.LaraColour;
  ShadeColor(lara, 12);
  // A LaraLight of 0 or more puts that level in Ambient[1] and shades LaraColour at it, so red
  // 0xFF ends below 255 at level 12.
  EXPECT_EQ(out.LightColour[0], static_cast<uint8_t>(lara));
  EXPECT_LT(out.LightColour[0], 255);
  EXPECT_EQ(out.AmbientLevel, 31);
  EXPECT_EQ(out.FlagsWord(), 0x01E0);  // 0x20 | 0x80 | 0x40; high: quicksand 1
}

TEST(RoomRecords, SectorBytesLinkToTheLowerRoomOfAnAlternatePair) {
  tcuarto_list p = MakeProject(5, 3, 3, 2);
  // Rooms 3 and 5 form an alternate pair, and a portal into either must name room 3, index 2.
  p.Rooms[5].AlternateRoom = 3;
  p.Rooms[3].AlternateRoom = 5;
  tcuarto& room = p.Rooms[1];
  room.Y = 32;
  tcuarto_sector s = room.Sectors[2][2];
  s.StepSound = 0x53;
  troom_sector out;
  out.FloorDataIndex = 9;
  const struct {
    uint8_t door;
    uint8_t expected;
  } cases[] = {{5, 2}, {3, 2}, {0, 255}, {2, 1}, {9, 8}};
  for (const auto& c : cases) {
    s.FloorDoorRoom = c.door;
    s.CeilingDoorRoom = c.door;
    FillSectorBytes(p, room, s, out);
    EXPECT_EQ(out.RoomBelow, c.expected) << int(c.door);
    EXPECT_EQ(out.RoomAbove, c.expected) << int(c.door);
  }
  // FloorDataIndex is reset by FillSectorBytes.
  EXPECT_EQ(out.FloorDataIndex, 0);
  EXPECT_EQ(out.BoxIndex, 5);
  // A flat floor at the bottom of a room at Y 32 is byte 0; each unit higher
  // lowers it by 4 clicks.
  s.Floor = 0;
  s.FloorClicks = 0;
  FillSectorBytes(p, room, s, out);
  EXPECT_EQ(out.Floor, 0);
  s.Floor = 1;
  s.FloorClicks = 1;
  s.Ceiling = 0;
  s.CeilingClicks = 2;
  FillSectorBytes(p, room, s, out);
  // A floor one unit and one click up is 4 + 1 = 5 clicks above the bottom at Y 32, so the byte is
  // -5.
  EXPECT_EQ(out.Floor, -5);
  EXPECT_EQ(out.Ceiling, -6);  // 4 (32 + 2) - 2 - 1 clicks up
}

TEST(RoomRecords, WallRuleAndClimbBits) {
  const struct {
    int8_t floor, ceiling;
    uint16_t data;
    uint8_t above;
    bool wall;
  } cases[] = {{3, 3, 0, kNoRoom, true}, {3, 3, 1, kNoRoom, false}, {3, 3, 0, 2, false}, {3, 2, 0, kNoRoom, false}};
  for (const auto& c : cases) {
    troom_sector s;
    s.Floor = c.floor;
    s.Ceiling = c.ceiling;
    s.FloorDataIndex = c.data;
    s.RoomAbove = c.above;
    ApplyWallRule(s);
    EXPECT_EQ(s.Floor == kWallFloor && s.Ceiling == kWallFloor, c.wall);
  }

  tcuarto_list p = MakeProject(1, 4, 4, 2);
  tcuarto& room = p.Rooms[1];
  room.Sectors[2][3].ClimbFront = 1;  // +z neighbour of (2, 2)
  room.Sectors[2][1].ClimbBack = 1;   // -z
  room.Sectors[1][2].ClimbRight = 1;  // -x
  room.Sectors[3][2].ClimbLeft = 1;   // +x
  // Each bit comes from a neighbour's flag on the side facing the sector; removing the +x
  // neighbour's ClimbLeft removes bit 2.
  EXPECT_EQ(ClimbBitsOf(room, 2, 2), 1 | 4 | 8 | 2);
  EXPECT_EQ(ClimbBitsOf(room, 2, 4), 0);
  room.Sectors[3][2].ClimbLeft = 0;
  EXPECT_EQ(ClimbBitsOf(room, 2, 2), 1 | 4 | 8);
  // The grid's edge has no neighbour beyond it.
  room.Sectors[4][1].ClimbLeft = 1;
  // Sector (4, 1) has a ClimbLeft of its own but no +x neighbour, so it gets no bits.
  EXPECT_EQ(ClimbBitsOf(room, 4, 1), 0);
}

TEST(RoomRecords, LimitsNameTheRoomAndSector) {
  tcuarto_list p = MakeProject(2, 3, 3, 2);
  EXPECT_EQ(CheckRoomLimits(p, 1), "");
  const struct {
    int32_t y;
    uint16_t height;
    int8_t floorClicks;
    bool ok;
  } cases[] = {{1, 2, 0, true}, {0, 2, 0, false}, {62, 2, 0, true}, {63, 2, 0, false},
               {1, 2, -4, false}, {62, 2, 5, false}, {60, 2, 5, true}};
  for (const auto& c : cases) {
    tcuarto& room = p.Rooms[2];
    room.Y = c.y;
    room.Height = c.height;
    room.Sectors[2][2].FloorClicks = c.floorClicks;
    room.Sectors[2][2].Floor = c.floorClicks > 0 ? 2 : 0;
    const std::string reason = CheckRoomLimits(p, 2);
    EXPECT_EQ(reason.empty(), c.ok) << c.y << " " << reason;
    if (!c.ok) {
      EXPECT_NE(reason.find("Room 2"), std::string::npos) << reason;
    }
  }
}

}  // namespace

// Positions: a room is refused, naming it, when a side of it lies beyond the
// level's 32-bit coordinates (1024 units a sector) or its heights beyond the
// height bytes, whatever the stored numbers; a room off the editor's map
// whose coordinates fit is built.
TEST(RoomRecords, PositionsTheLevelCannotHoldAreRefused) {
  // In a room four sectors wide, X 2097147 puts the far side at 2097151 * 1024 = 2147482624, which
  // fits in 32 bits. X 2097148 reaches 2^31 and does not. X -2097152 gives exactly -2^31.
  const struct {
    const char* name;
    int32_t x, y, z;
    const char* reason;  // nullptr: accepted
  } cases[] = {
      {"on the map", 10, 1, 20, nullptr},
      {"off the map, fitting", 5000, 1, -90000, nullptr},
      {"last X that fits", 2097151 - 4, 1, 0, nullptr},
      {"first X that does not", 2097151 - 3, 1, 0, "positions"},
      {"lowest X and Z", -2097152, 1, -2097152, nullptr},
      {"X below", -2097153, 1, 0, "positions"},
      {"X 2097152", 2097152, 1, 0, "positions"},
      {"Z -16777216", 0, 1, -16777216, "positions"},
      {"Y 2^29", 0, 536870912, 0, "heights"},
      {"Y -2^29", 0, -536870912, 0, "heights"},
      {"all at the ends", INT32_MAX, INT32_MAX, INT32_MIN, "heights"},
      {"X and Z at the ends", INT32_MAX, 1, INT32_MIN, "positions"},
      {"Y lowest", 0, INT32_MIN, 0, "heights"},
  };
  for (const auto& c : cases) {
    tcuarto_list p = MakeProject(2, 4, 4, 2);
    tcuarto& room = p.Rooms[2];
    room.X = c.x;
    room.Y = c.y;
    room.Z = c.z;
    const std::string reason = CheckRoomLimits(p, 2);
    if (c.reason == nullptr) {
      EXPECT_EQ(reason, "") << c.name;
      troom out;
      FillRoomHeader(room, 2, out);
      // The expected values are worked out in 64 bits, so an overflow in the header's product
      // would show as a mismatch.
      EXPECT_EQ(out.X, int64_t{c.x} * 1024) << c.name;
      EXPECT_EQ(out.Z, int64_t{c.z} * 1024) << c.name;
      continue;
    }
    EXPECT_EQ(reason.rfind("Room 2 lies outside the ", 0), 0u) << c.name << ": " << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
  }
}
