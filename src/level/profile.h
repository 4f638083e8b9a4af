// The level profile: the two programs built on the level model differ in how
// they write a TRC room header. The program chooses its profile once at
// start, before any level is read.
#pragma once

#include <cstdint>

enum class TLevelProfile : uint8_t {
  // The editor, whose build makes the rooms: a TRC room header is written
  // with 0, the alternate group, 0, 0 and the room's AlternateRoom.
  Editor,
  // Programs that write back a level they read (the texture repacker, the
  // level tool's resave): a TRC room header keeps the reverb/alternate-group/
  // water bytes and the alternate-room word exactly as they were read.
  Repacker,
};

void SetLevelProfile(TLevelProfile profile);
TLevelProfile LevelProfile();

// Placed static meshes a room may hold: 128 under every profile. The room
// record is a memory layout that no file depends on, so the repacker takes
// every room the editor's build writes.
uint16_t RoomStaticCapacity();
