// Lookups the scene's view builders share: a room of the project by number,
// and the top of a sector's floor.
#pragma once

#include "scene/project.h"

// Room `room` (1..RoomCount) when it exists, its grid matches its size and
// it lies within a level's coordinates; nullptr otherwise.
const tcuarto* ViewRoom(const tcuarto_list& project, int room);

// The highest of the four floor corners of sector (c, r), whole units above
// the room bottom; c and r are clamped into the room's grid first.
double FloorTop(const tcuarto& room, int c, int r);
