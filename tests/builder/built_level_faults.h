// What every level built from a project must satisfy, whatever the project:
// every portal with its way back; every floor-data index, box word, room
// link, face vertex and face texture, object texture page and item room in
// range; and in a TRC room, header face counts equal to the faces written.
// Free of the test framework, so that the build fuzzer checks the same.
#pragma once

#include <string>
#include <vector>

#include "level/level.h"

// One line for each fault found; empty for a sound level.
std::vector<std::string> BuiltLevelFaults(const Ttrlevel& level);
