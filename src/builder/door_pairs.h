// A door lives in the bytes of two rooms, and the level turns each half into
// a portal of its own room. The build refuses, naming the sector, a door
// whose portal would not meet the room it leads to, or would have no portal
// back: the other room does not stand across the wall (or directly below or
// above) at that sector, its matching sector lies outside its grid or on its
// border ring where this one does not, or names no door back to this room.
// It refuses a floor or ceiling door to a room the project does not have
// too, which would link the sector to a room past the level's rooms.
//
// Each door is followed as the level writes it: a door into an alternate
// pair leads to the pair's first room, which stands in its place with the
// flip off; with the flip on its alternate stands there, so the door must
// meet both and both must lead back. A door of the second room leads back
// through a door into the pair, which the game shows as the second room
// with the flip on.
#pragma once

#include <cstdint>
#include <string>

#include "scene/project.h"

// The first door of room r that fails, as a log line; empty when every door
// of the room meets its room and has its way back. A wall door to a room the
// project does not have is left to the portal step, which refuses it.
std::string CheckDoorPairs(const tcuarto_list& project, int32_t r);
