// A level built from a project checked against the project's expectation:
// room, item and portal counts, and none of the faults of BuiltLevelFaults.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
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
