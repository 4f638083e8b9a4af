// A level built from a project checked against the project's expectation:
// room, item and portal counts, and none of the faults of BuiltLevelFaults.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "build_projects.h"
#include "level/level.h"

// `dummy`: the build added the dummy item.
void CheckBuiltLevel(const Ttrlevel& level, const TBuildExpectation& e, bool dummy);

// A trigger entry as a sector's floor-data list holds it.
struct TTriggerEntry {
  int Type = -1;
  int Item = -1;                  // the switch, key or pick-up item; -1 none
  std::vector<uint16_t> Actions;  // without the end bit
  bool operator==(const TTriggerEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TTriggerEntry& e);

// Walks the sector's list from `start` to its trigger entry; none when the
// list has no trigger or runs past the array.
std::optional<TTriggerEntry> TriggerEntryAt(const Ttrlevel& level, uint32_t start);

// The functions of the entries of the sector list that starts at `start`, in
// order; empty for no list.
std::vector<int> FloorDataFunctions(const Ttrlevel& level, uint32_t start);

// One line for each sector whose list holds a portal entry beside a trigger,
// death or monkey-swing entry: the game follows the portal to the room
// behind and never reads them.
std::vector<std::string> EntriesBesidePortals(const Ttrlevel& level);
