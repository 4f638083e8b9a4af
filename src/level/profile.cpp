// The level profile the program runs under.
#include "level/profile.h"

#include "level/room.h"

namespace {
TLevelProfile g_profile = TLevelProfile::Editor;
}  // namespace

void SetLevelProfile(TLevelProfile profile) { g_profile = profile; }
TLevelProfile LevelProfile() { return g_profile; }
uint16_t RoomStaticCapacity() { return kRoomMaxStatics; }
