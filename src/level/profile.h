// The level profile: the two programs built on the level model differ in a
// few details of the room record and of the TRC room header. The program
// chooses its profile once at start, before any level is read.
#pragma once

#include <cstdint>

enum class TLevelProfile : uint8_t {
  // The editor: 128 placed static meshes per room; a TRC room header is
  // written with 0, the alternate group, 0, 0 and the room's AlternateRoom.
  Editor,
  // The texture repacker: 50 placed static meshes per room; a TRC room
  // header keeps the reverb/alternate-group/water bytes and the
  // alternate-room word exactly as they were read.
  Repacker,
};

void SetLevelProfile(TLevelProfile profile);
TLevelProfile LevelProfile();

// Placed static meshes a room may hold under the current profile.
uint16_t RoomStaticCapacity();
