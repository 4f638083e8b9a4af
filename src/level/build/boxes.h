// AI boxes and overlaps of a built level.
//
// BuildBoxes covers the walkable sectors of one room with rectangles of one
// floor height and zone, appends them (world form) with their zone entries,
// and writes every sector's box word. BuildOverlaps then lists for every box
// the boxes it touches, settles the zone arrays and gives the sectors with a
// room below the box word of the sector their walk down ends in.
#pragma once

#include <cstdint>

#include "level/level.h"

// Results of the box routines.
enum : uint8_t {
  kBoxesOk = 0,
  kBoxesNoSuchRoom = 1,      // the room index is not a room of the level
  kBoxesRoomTooLarge = 2,    // the room's grid exceeds its sector capacity
  kBoxesTooMany = 3,         // a box index would reach the value that means
                             // "no box" (codes 5-7: 2047 boxes; codes 1-4:
                             // 32768, the 15 bits of an overlap word)
  kBoxesOverlapsTooLong = 4, // an overlap list would start past index 0x3FFF,
                             // the 14 bits a box keeps for it
};

// The number of boxes a level of this version code can hold.
uint32_t MaxBoxCount(int32_t versionCode);
inline constexpr uint32_t kMaxOverlapIndex = 0x3FFF;

// Appends the boxes of room (0-based) and rewrites its sectors' box words,
// which hold the sectors' zone numbers (0..15) before the call. Refused
// rooms leave the level as it was.
uint8_t BuildBoxes(Ttrlevel& level, int32_t room);

// Builds every overlap list. Refused lists leave the level as it was.
uint8_t BuildOverlaps(Ttrlevel& level);

// The whole step: box, overlap and zone counts set to 0, BuildBoxes for every
// room in order, the overlap count set to 0 again, BuildOverlaps. Stops at the
// first refusal and returns it.
uint8_t BuildLevelBoxes(Ttrlevel& level);

// Whether box b touches box a (world form); floors play no part. The test is
// not symmetric along x (see boxes.cpp).
bool BoxesTouch(const tlevel_box_world& a, const tlevel_box_world& b);
