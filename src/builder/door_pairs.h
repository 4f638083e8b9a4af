// A door lives in the bytes of two rooms. A door that only one room holds
// (its partner's matching sector is there but names no door) would give a
// portal one way only: the build refuses it and names the sector. So does a
// floor or ceiling door to a room the project does not have, which would
// link the sector to a room past the level's rooms.
#pragma once

#include <cstdint>
#include <string>

#include "scene/project.h"

// The first one-sided door of room r, or floor or ceiling door to no room of
// the project, as a log line; empty when every door of the room is matched
// or its partner's sector lies outside the partner's grid.
std::string CheckDoorPairs(const tcuarto_list& project, int32_t r);
