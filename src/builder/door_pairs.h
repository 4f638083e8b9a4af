// A door lives in the bytes of two rooms. A door that only one room holds
// (its partner's matching sector is there but names no door) would give a
// portal one way only: the build refuses it and names the sector.
#pragma once

#include <cstdint>
#include <string>

#include "scene/project.h"

// The first one-sided door of room r, as a log line; empty when every door of
// the room is matched or its partner's sector lies outside the partner's grid.
std::string CheckDoorPairs(const tcuarto_list& project, int32_t r);
