/*
 * Shared helpers for the script's commands, all reporting through the global state. The Check
 * functions, ScriptRoom and ScriptSector set ScriptError via ScriptFail and give -1 or nullptr.
 * ScriptPlace turns sector coordinates into a world position. Floor-data words are staged with
 * ClearTriggerBuffer and PutTriggerWord, then handed to AppendScriptWords.
 */
#include "script/place.h"

#include <algorithm>

#include "level/build/floordata.h"
#include "level/build/sectors.h"
#include "script/state.h"

int32_t ScriptParam(int32_t i, int32_t absent) {
  if (i < 0 || i >= ScriptParamCount) return absent;
  return ScriptParams[static_cast<std::size_t>(i)];
}

int32_t NeedParams(int32_t minimum) {
  if (ScriptParamCount >= minimum) return 0;
  ScriptError = kMsgNotEnoughParams;
  return -1;
}

int32_t CheckRange(int64_t value, int64_t lo, int64_t hi, const std::string& line) {
  if (value >= lo && value <= hi) return 0;
  return ScriptFail(kMsgOutOfRange, line);
}

int32_t CheckBits(int64_t value, int32_t bits, const std::string& line) {
  return CheckRange(value, 0, (int64_t{1} << bits) - 1, line);
}

int32_t CheckWord(int64_t value, const std::string& line) {
  return CheckRange(value, -32768, 65535, line);
}

troom* ScriptRoom(Ttrlevel& level, int32_t room, const std::string& line) {
  const auto rooms = static_cast<int32_t>(std::min<std::size_t>(level.NumRooms, level.Rooms.size()));
  if (room < 1 || room > rooms) {
    ScriptFail(kMsgOutsideLevel, line);
    return nullptr;
  }
  return &level.Rooms[static_cast<std::size_t>(room - 1)];
}

troom* ScriptSector(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                    const std::string& line) {
  troom* r = ScriptRoom(level, room, line);
  if (r == nullptr) return nullptr;
  if (SectorAt(*r, column, row) == nullptr) {
    ScriptFail(kMsgOutsideLevel, line);
    return nullptr;
  }
  return r;
}

int32_t ScriptPlace(const troom& room, int32_t column, int32_t row, int32_t height, int32_t edge,
                    const std::string& line, TScriptPosition& position, TWallBase wall) {
  // Sectors are 1024 units wide and counted from 1, so the centre of column 3 in a room at X 2048
  // is 2048 + 2*1024 + 512 = 4608. The sums stay in 64 bits until the range check.
  int64_t x = int64_t{room.X} + int64_t{column - 1} * 1024 + 512;
  int64_t z = int64_t{room.Z} + int64_t{row - 1} * 1024 + 512;
  const troom_sector* sector = SectorAt(room, column, row);
  const int64_t floor = sector != nullptr ? sector->Floor : kWallFloor;
  const bool onWall = floor == kWallFloor;
  // Y grows downward: a floor byte of -2 gives base -512, and height 1 then gives y -768. Only a
  // wall sector under RoomBottom takes the room's YBottom instead.
  const int64_t base = onWall && wall == TWallBase::RoomBottom ? int64_t{room.YBottom} : floor * 256;
  const int64_t y = base - int64_t{height} * 256;
  switch (edge) {
    case 1: z += 512; break;
    case 2: z -= 512; break;
    case 3: x -= 512; break;
    case 4: x += 512; break;
    default: break;
  }
  // Every coordinate must fit int32_t before position is written, so position is left untouched
  // when any check fails.
  for (int64_t v : {x, y, z}) {
    if (CheckRange(v, INT32_MIN, INT32_MAX, line) != 0) return -1;
  }
  position = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z), onWall};
  return 0;
}

// Facing 1 and facing 5 both give 0x4000, while facing -1 gives the byte 0xC0 and so 0xC000.
uint16_t FacingAngle(int32_t facing) {
  // Taken as a byte, facing x 64 counts quarter turns modulo a whole turn.
  return static_cast<uint16_t>(static_cast<uint8_t>(static_cast<uint32_t>(facing) * 64u) << 8);
}

int32_t AppendScriptWords(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                          const uint8_t* bytes, int32_t count, const std::string& line) {
  // Any result other than appended or full is reported as a room or sector outside the level.
  switch (AppendFloorData(level, room, column, row, bytes, count, kParityNone)) {
    case kFloorDataAppended: return 0;
    case kFloorDataFull: return ScriptFail(kMsgFloorDataFull, line);
    default: return ScriptFail(kMsgOutsideLevel, line);
  }
}

void ClearTriggerBuffer() {
  TriggerBuffer.fill(0);
  TriggerBufferLen = 0;
}

bool PutTriggerWord(uint16_t word) {
  // Each word takes two bytes, so the 256-byte buffer holds 128 words, and a refused word leaves
  // the buffer as it was.
  if (TriggerBufferLen < 0 || TriggerBufferLen + 2 > static_cast<int32_t>(TriggerBuffer.size())) {
    return false;
  }
  const auto at = static_cast<std::size_t>(TriggerBufferLen);
  TriggerBuffer[at] = static_cast<uint8_t>(word & 0xFF);
  TriggerBuffer[at + 1] = static_cast<uint8_t>(word >> 8);
  TriggerBufferLen += 2;
  return true;
}
