// What every level built from a project must satisfy, checked against the
// project's expectation: room, item and portal counts, every portal with its
// way back, and every floor-data index, box word, room link, face texture
// and object texture page in range.
#pragma once

#include "build_projects.h"
#include "level/level.h"

// `dummy`: the build added the dummy item.
void CheckBuiltLevel(const Ttrlevel& level, const TBuildExpectation& e, bool dummy);
