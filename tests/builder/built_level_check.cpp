#include "built_level_check.h"

#include <gtest/gtest.h>

#include "level/build/sectors.h"

void CheckBuiltLevel(const Ttrlevel& level, const TBuildExpectation& e, bool dummy) {
  ASSERT_EQ(level.NumRooms, e.Rooms);
  EXPECT_EQ(level.NumItems, static_cast<uint32_t>(1 + e.ItemsAdded + (dummy ? 1 : 0)));
  // Flyby cameras exist in TR4 and TRC files only.
  EXPECT_EQ(level.NumFlybyCameras, static_cast<uint32_t>(level.VersionCode >= TR4 ? e.Flybys : 0));
  const bool boxWords = level.VersionCode >= TR3;
  int32_t portals = 0;
  for (uint16_t r = 0; r < level.NumRooms; ++r) {
    const troom& room = level.Rooms[r];
    SCOPED_TRACE(testing::Message() << "room " << r);
    for (uint16_t p = 0; p < room.NumPortals; ++p) {
      const uint16_t other = room.Portals[p].AdjoiningRoom;
      ASSERT_LT(other, level.NumRooms);
      const troom& back = level.Rooms[other];
      bool found = false;
      for (uint16_t q = 0; q < back.NumPortals; ++q) found = found || back.Portals[q].AdjoiningRoom == r;
      EXPECT_TRUE(found) << "portal to " << other << " has no way back";
      ++portals;
    }
    const std::size_t sectors = std::size_t{room.NumXSectors} * room.NumZSectors;
    for (std::size_t s = 0; s < sectors; ++s) {
      const troom_sector& sector = room.Sectors[s];
      EXPECT_LT(sector.FloorDataIndex, level.NumFloorData);
      if (boxWords) {
        const uint16_t box = static_cast<uint16_t>(sector.BoxIndex >> 4);
        EXPECT_TRUE(box == 0x7FF || box < level.NumBoxes) << sector.BoxIndex;
      } else {
        EXPECT_TRUE(sector.BoxIndex == kNoBoxWord || sector.BoxIndex < level.NumBoxes) << sector.BoxIndex;
      }
      EXPECT_TRUE(sector.RoomBelow == kNoRoom || sector.RoomBelow < level.NumRooms);
      EXPECT_TRUE(sector.RoomAbove == kNoRoom || sector.RoomAbove < level.NumRooms);
    }
    for (uint16_t f = 0; f < room.NumRectangles; ++f) {
      EXPECT_LT(room.Rectangles[f].Texture & 0x3FFFu, level.NumObjectTextures);
      for (uint16_t v : room.Rectangles[f].Vertices) EXPECT_LT(v, room.NumVertices);
    }
    for (uint16_t f = 0; f < room.NumTriangles; ++f) {
      EXPECT_LT(room.Triangles[f].Texture & 0x3FFFu, level.NumObjectTextures);
      for (uint16_t v : room.Triangles[f].Vertices) EXPECT_LT(v, room.NumVertices);
    }
  }
  EXPECT_EQ(portals, e.Portals);
  for (const tobject_texture& t : level.ObjectTextures) EXPECT_LT(t.Tile & 0x7FFFu, level.NumPages);
  for (uint32_t i = 0; i < level.NumItems; ++i) {
    const int16_t room = level.VersionCode == TR1 || level.VersionCode == TR1_TUB ? level.ItemsTR1[i].Room
                                                                                   : level.Items[i].Room;
    EXPECT_GE(room, 0);
    EXPECT_LT(room, level.NumRooms);
  }
}

std::ostream& operator<<(std::ostream& out, const TTriggerEntry& e) {
  out << "type " << e.Type << " item " << e.Item << " actions";
  for (uint16_t a : e.Actions) out << ' ' << std::hex << a << std::dec;
  return out;
}

std::optional<TTriggerEntry> TriggerEntryAt(const Ttrlevel& level, uint32_t start) {
  const std::vector<uint16_t>& fd = level.FloorData;
  std::size_t i = start;
  if (start == 0) return std::nullopt;
  while (i < fd.size()) {
    const uint16_t head = fd[i];
    const int function = head & 0x1F;
    if (function == 4) {
      TTriggerEntry e;
      e.Type = (head >> 8) & 0x7F;
      i += 2;  // the head and the setup word
      if (e.Type >= 2 && e.Type <= 4) {
        if (i >= fd.size()) return std::nullopt;
        e.Item = fd[i++];
      }
      while (i < fd.size()) {
        const uint16_t w = fd[i++];
        e.Actions.push_back(static_cast<uint16_t>(w & 0x7FFF));
        bool end = (w & 0x8000) != 0;
        if (((w >> 10) & 0x1F) == 1 && i < fd.size()) end = (fd[i++] & 0x8000) != 0;  // a camera's second word
        if (end) return e;
      }
      return std::nullopt;
    }
    const bool last = (head & 0x8000) != 0;
    i += (function >= 1 && function <= 3) || (function >= 7 && function <= 18) ? 2 : 1;
    if (last) break;
  }
  return std::nullopt;
}
