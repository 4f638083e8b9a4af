// What the script's commands share: finding the room and sector a line
// names, checking that a parameter fits the field it is written into,
// placing an object on a sector and appending floor-data words.
#pragma once

#include <cstdint>
#include <string>

#include "level/level.h"

// Parameter i (0-based) of the current line, or `absent` when the line gave
// fewer.
int32_t ScriptParam(int32_t i, int32_t absent = 0);

// -1 with "Not enough parameters:->" when the line gave fewer than `minimum`
// parameters; 0 otherwise.
int32_t NeedParams(int32_t minimum);

// -1 with "Parameter out of range:->" + line unless lo <= value <= hi.
int32_t CheckRange(int64_t value, int64_t lo, int64_t hi, const std::string& line);
// A parameter written into an unsigned field of `bits` bits.
int32_t CheckBits(int64_t value, int32_t bits, const std::string& line);
// A parameter written into a 16-bit word, read as signed or unsigned.
int32_t CheckWord(int64_t value, const std::string& line);

// The room of a 1-based room number; nullptr, with "Room or sector outside
// the level:->" + line, when the level has no such room.
troom* ScriptRoom(Ttrlevel& level, int32_t room, const std::string& line);
// The room as above, and (column, row) must lie in its sector grid.
troom* ScriptSector(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                    const std::string& line);

// Where an object stands on a sector; OnWall when the sector is a wall
// (floor byte -127).
struct TScriptPosition {
  int32_t X = 0, Y = 0, Z = 0;
  bool OnWall = false;
};

// What height a wall sector gives: its floor byte like any other, or the
// room's bottom (its base floor), on which the objects stand.
enum class TWallBase : uint8_t { FloorByte, RoomBottom };

// The centre of sector (column, row) of `room` at `height` clicks above its
// floor byte (on a wall sector, above the base `wall` names), moved to one of
// its edges by `edge` (1 far z, 2 near z, 3 near x, 4 far x; anything else
// the centre). -1 with "Parameter out of range:->" + line when a coordinate
// does not fit 32 bits.
int32_t ScriptPlace(const troom& room, int32_t column, int32_t row, int32_t height, int32_t edge,
                    const std::string& line, TScriptPosition& position,
                    TWallBase wall = TWallBase::FloorByte);

// The angle word of a facing in quarter turns: facing x 64 taken as a byte
// is its high byte, so any whole number of turns may be added.
uint16_t FacingAngle(int32_t facing);

// Appends words to sector (column, row) of room `room` (1-based). -1 with an
// error when the sector does not exist or the floor data has no room left
// for a list that a sector can point at.
int32_t AppendScriptWords(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                          const uint8_t* bytes, int32_t count, const std::string& line);

// Clears TriggerBuffer and TriggerBufferLen.
void ClearTriggerBuffer();
// Writes one little-endian word at TriggerBufferLen and advances; false (nothing
// written) when the buffer is full.
bool PutTriggerWord(uint16_t word);
