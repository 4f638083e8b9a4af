/*
 * Checks a built level against a project's expectation and decodes sector floor-data lists for
 * tests. Each list is a run of entries. The low 5 bits of an entry's head give its function, and
 * bit 15 marks the last entry. Trigger entries (function 4) carry action words, and the last
 * action word also carries the end bit. TriggerEntryAt and FloorDataFunctions walk the same
 * layout, and EntriesBesidePortals uses the latter.
 */
#include "built_level_check.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "built_level_faults.h"

void CheckBuiltLevel(const Ttrlevel& level, const TBuildExpectation& e, bool dummy) {
  // An ASSERT here stops the test, so the portal loop never runs over a room count that is wrong.
  ASSERT_EQ(level.NumRooms, e.Rooms);
  // The count is the default item, plus the project's items, plus 1 when the dummy item was added.
  EXPECT_EQ(level.NumItems, static_cast<uint32_t>(1 + e.ItemsAdded + (dummy ? 1 : 0)));
  // Flyby cameras exist in TR4 and TRC files only.
  EXPECT_EQ(level.NumFlybyCameras, static_cast<uint32_t>(level.VersionCode >= TR4 ? e.Flybys : 0));
  int32_t portals = 0;
  for (uint16_t r = 0; r < level.NumRooms; ++r) portals += level.Rooms[r].NumPortals;
  EXPECT_EQ(portals, e.Portals);
  EXPECT_THAT(BuiltLevelFaults(level), testing::IsEmpty());
  EXPECT_THAT(EntriesBesidePortals(level), testing::IsEmpty());
}

std::ostream& operator<<(std::ostream& out, const TTriggerEntry& e) {
  out << "type " << e.Type << " item " << e.Item << " actions";
  for (uint16_t a : e.Actions) out << ' ' << std::hex << a << std::dec;
  return out;
}

std::optional<TTriggerEntry> TriggerEntryAt(const Ttrlevel& level, uint32_t start) {
  const std::vector<uint16_t>& fd = level.FloorData;
  std::size_t i = start;
  // Index 0 means the sector has no list.
  if (start == 0) return std::nullopt;
  while (i < fd.size()) {
    const uint16_t head = fd[i];
    const int function = head & 0x1F;
    if (function == 4) {
      TTriggerEntry e;
      // Bits 8..14 hold the trigger type. Types 2..4 carry one extra item word after the setup
      // word.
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
        // An action whose bits 10..14 equal 1 has a second word, and the end bit is read from that
        // word.
        if (((w >> 10) & 0x1F) == 1 && i < fd.size()) end = (fd[i++] & 0x8000) != 0;  // a camera's second word
        if (end) return e;
      }
      return std::nullopt;
    }
    const bool last = (head & 0x8000) != 0;
    // Functions 1..3 and 7..18 take two words and all others take one, so an unknown function
    // still advances.
    i += (function >= 1 && function <= 3) || (function >= 7 && function <= 18) ? 2 : 1;
    if (last) break;
  }
  return std::nullopt;
}

std::vector<int> FloorDataFunctions(const Ttrlevel& level, uint32_t start) {
  const std::vector<uint16_t>& fd = level.FloorData;
  std::vector<int> functions;
  std::size_t i = start;
  if (start == 0) return functions;
  while (i < fd.size()) {
    const uint16_t head = fd[i];
    const int function = head & 0x1F;
    functions.push_back(function);
    const bool last = (head & 0x8000) != 0;
    if (function == 4) {
      i += 2;  // the head and the setup word
      const int type = (head >> 8) & 0x7F;
      if (type >= 2 && type <= 4) ++i;
      bool end = false;
      while (!end && i < fd.size()) {
        const uint16_t w = fd[i++];
        end = (w & 0x8000) != 0;
        if (((w >> 10) & 0x1F) == 1 && i < fd.size()) end = (fd[i++] & 0x8000) != 0;
      }
    } else {
      i += (function >= 1 && function <= 3) || (function >= 7 && function <= 18) ? 2 : 1;
    }
    if (last) break;
  }
  return functions;
}

std::vector<std::string> EntriesBesidePortals(const Ttrlevel& level) {
  std::vector<std::string> lines;
  // Stops at the smaller of the vector size and NumRooms, so a short room vector is not overrun.
  for (std::size_t r = 0; r < level.Rooms.size() && r < level.NumRooms; ++r) {
    const troom& room = level.Rooms[r];
    for (int32_t x = 1; x <= room.NumXSectors; ++x) {
      for (int32_t z = 1; z <= room.NumZSectors; ++z) {
        // Sectors are stored x-major: x 2, z 3 in a room 4 deep gives slot 6.
        const std::size_t slot = static_cast<std::size_t>(x - 1) * room.NumZSectors + static_cast<std::size_t>(z - 1);
        if (slot >= room.Sectors.size()) continue;
        const std::vector<int> f = FloorDataFunctions(level, room.Sectors[slot].FloorDataIndex);
        // Only sectors whose list holds a portal entry (function 1) are checked. Trigger (4),
        // death (5) and monkey-swing (19) entries are reported.
        if (std::find(f.begin(), f.end(), 1) == f.end()) continue;
        for (const int function : f) {
          const char* what = function == 4 ? "trigger" : function == 5 ? "death" : function == 19 ? "monkey-swing" : nullptr;
          if (what == nullptr) continue;
          lines.push_back("room " + std::to_string(r) + ", sector " + std::to_string(x) + ", " + std::to_string(z) +
                          ": a " + what + " entry beside a portal entry");
        }
      }
    }
  }
  return lines;
}
