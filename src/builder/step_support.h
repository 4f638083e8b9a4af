// What the level build steps share: the data they work on, the checks that
// keep a stored project's numbers inside the level, and the centre of a
// sector as objects are placed on it.
#pragma once

#include <cstdint>
#include <string>

#include "level/build/build_report.h"
#include "level/catalog/moveable_catalog.h"
#include "level/level.h"
#include "scene/project.h"

class Tmesh_list;

// Why a room face cannot have object texture `index` (9999 or above: 9999
// marks a hidden face): the reason a build refused for it gives, after the
// place.
std::string PastLastIndexReason(uint32_t index);

// The project being built, the level it is built into and where the steps
// report what they left out or refused.
struct TBuildContext {
  Ttrlevel& Level;
  tcuarto_list& Project;
  const TMoveableCatalog& Catalog;
  TBuildReport& Report;
  Tmesh_list* MeshList = nullptr;
};

namespace build_steps {

// Project room number room (1-based) when the project has it with a grid of
// its own size; nullptr otherwise.
tcuarto* ProjectRoom(tcuarto_list& project, int32_t room);
// Game room number room (1-based) of the level; nullptr when it has none.
troom* LevelRoom(Ttrlevel& level, int32_t room);
// The project room and the game room of number `room`; false, with the
// build refused, when either is missing.
bool RoomPair(TBuildContext& c, int32_t room, tcuarto*& project, troom*& game);
// Sector (column, row) of a project room; nullptr outside its grid.
tcuarto_sector* ProjectSector(tcuarto& room, int32_t column, int32_t row);

// "room 3, column 2, row 5" and the like, for log lines.
std::string Where(int32_t room, int32_t column, int32_t row);

// The centre of sector (column, row) of a game room at `height` clicks above
// its floor byte (y grows downward). A wall sector (floor byte -127) has no
// floor to stand on: an object there stands `height` clicks above the room's
// bottom (its base floor, where a floor never raised lies), and OnWall says
// so. False when the sector lies outside the room's grid.
struct TSectorPosition {
  int32_t X = 0, Y = 0, Z = 0;
  bool OnWall = false;
};
bool SectorPosition(const troom& room, int32_t column, int32_t row, int32_t height, TSectorPosition& at);
// The log line of an object (`what`: "item 4", "sink 2" and the like) that
// SectorPosition placed on the room's bottom for its wall sector.
std::string OnWallNote(int32_t room, int32_t column, int32_t row, const std::string& what);

// Tenths of a sector as game units: the product held as a float, then cut
// toward zero (-3 gives -307).
int32_t TenthsToUnits(int32_t tenths);

// The 15-bit colour of the object records: blue highest, red lowest.
uint16_t BlueFirstColour15(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace build_steps
