// Appending entries to a game sector's floor-data list.
//
// The floor data is one array of little-endian 16-bit words shared by all
// rooms; a sector holds the index of the first word of its entry list (0: no
// list). An append never edits a list in place: it writes a fresh copy of the
// sector's list at the end of the array, followed by the new entries, and
// points the sector at the copy. The old list stays where it was.
//
// First word of an entry: bits 0-7 the function, bits 8-14 the sub-function
// (the trigger type of a trigger), bit 15 the end bit of the sector's last
// entry. Entry lengths by function: 5, 6, 19, 20, 21 one word; 4 (trigger)
// variable; every other function two words.
//
// Trigger entry: first word, setup word, for trigger types 2-5 an item word,
// then action words (bits 0-9 parameter, 10-14 action code, bit 15 last
// action). Action code 1 (switch camera) is followed by a second word whose
// bit 15 then ends the actions.
#pragma once

#include <cstdint>
#include <span>

#include "level/level.h"

// Where a new list starts (FloorDataParity).
enum : uint8_t {
  kParityNone = 0,
  kParityOdd = 1,   // the new list starts at an odd index
  kParityEven = 2,  // the new list starts at an even index
};

// Results of AppendFloorData.
enum : uint8_t {
  kFloorDataAppended = 0,
  kFloorDataNoSector = 1,    // the room or the sector does not exist
  kFloorDataBadEntry = 2,    // the byte count is odd or below 2
  kFloorDataFull = 3,        // the new list would start past index 0xFFFF,
                             // which a sector cannot hold
};

inline constexpr uint16_t kFloorDataEndBit = 0x8000;
inline constexpr uint8_t kFunctionPortal = 1;
inline constexpr uint8_t kFunctionFloorSlant = 2;
inline constexpr uint8_t kFunctionCeilingSlant = 3;
inline constexpr uint8_t kFunctionTrigger = 4;
inline constexpr uint8_t kFunctionDeath = 5;
inline constexpr uint8_t kFunctionClimb = 6;
inline constexpr uint8_t kFunctionMonkey = 19;
inline constexpr uint8_t kFunctionMinecartLeft = 20;
inline constexpr uint8_t kFunctionMinecartRight = 21;

// Appends `count` bytes of new entries (little-endian words; the caller sets
// the end bit on the last entry's first word) to sector (column, row) of room
// `room`, all counted from 1. With a parity mode the array is first
// lengthened by one zero word when its length would start the list on the
// wrong index. Every refusal leaves the level as it was.
uint8_t AppendFloorData(Ttrlevel& level, int32_t room, int32_t column, int32_t row, const uint8_t* bytes,
                        int32_t count, uint8_t parity);
// The same with the new entries as words.
uint8_t AppendFloorDataWords(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                             std::span<const uint16_t> words, uint8_t parity);

// The number of words of the sector list that starts at `start`, as an append
// copies it (entries up to the one with the end bit, never past the array's
// end). 0 when start is 0 or past the array.
uint32_t FloorDataListLength(const Ttrlevel& level, uint32_t start);
