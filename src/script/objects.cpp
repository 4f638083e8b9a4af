// The script's object commands: items, cameras, sinks, sound sources, static
// meshes, alternate rooms, and single floor-data entries.
#include <algorithm>
#include <initializer_list>

#include "level/build/floordata.h"
#include "level/build/sectors.h"
#include "level/profile.h"
#include "script/commands.h"
#include "script/place.h"
#include "script/state.h"
#include "script/targets.h"

namespace {

// The first four parameters (room, column, row, height) of a command that
// places something on a sector, checked, and where it stands.
struct TPlaced {
  troom* Room = nullptr;
  int32_t RoomNumber = 0;
  TScriptPosition Position;
};

// An object on a wall sector stands on the room's bottom (its base floor),
// as the build's own objects do: the wall's floor byte would put it 127
// clicks above the level's zero, outside its room.
int32_t PlaceFromParams(Ttrlevel& level, int32_t edge, const std::string& line, TPlaced& placed) {
  placed.RoomNumber = ScriptParam(0);
  placed.Room = ScriptSector(level, placed.RoomNumber, ScriptParam(1), ScriptParam(2), line);
  if (placed.Room == nullptr) return -1;
  return ScriptPlace(*placed.Room, ScriptParam(1), ScriptParam(2), ScriptParam(3), edge, line,
                     placed.Position, TWallBase::RoomBottom);
}

// Once the line writes its object: a line in the build's log when it stands
// in a wall sector.
void NoteWall(const TPlaced& placed, const std::string& line) {
  if (!placed.Position.OnWall) return;
  ScriptNotes.push_back("script line " + std::to_string(ScriptLineNo) + ", " + line +
                        ": in a wall sector, placed at its height above the room's base floor");
}

// The room's ambient level: the high byte of its first ambient word.
int32_t AmbientLevel(const troom& room) { return room.Ambient[1]; }

// Colour channels given as parameters: 5 bits each where they make a 15-bit
// colour, else only the first (the intensity) counts, as a byte.
int32_t CheckColour(bool fifteenBit, int32_t first, int32_t count, const std::string& line) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t v = ScriptParam(first + i);
    if (CheckBits(v, fifteenBit ? 5 : 8, line) != 0) return -1;
    if (!fifteenBit) break;
  }
  return 0;
}

uint16_t Colour15(int32_t red, int32_t green, int32_t blue) {
  return static_cast<uint16_t>(blue * 1024 + green * 32 + red);
}

// Clears TriggerBuffer, puts the words in it and appends them to the sector.
int32_t AppendEntry(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                    std::initializer_list<uint16_t> words, const std::string& line) {
  ClearTriggerBuffer();
  for (uint16_t w : words) PutTriggerWord(w);
  return AppendScriptWords(level, room, column, row, TriggerBuffer.data(), TriggerBufferLen, line);
}

}  // namespace

int32_t CompilePutSoundSource(Ttrlevel& level, const std::string& line) {
  if (NeedParams(6) != 0) return -1;
  TPlaced placed;
  if (PlaceFromParams(level, 0, line, placed) != 0) return -1;
  if (CheckWord(ScriptParam(4), line) != 0 || CheckWord(ScriptParam(5), line) != 0) return -1;
  // The sound indexes the level's sound map.
  if (static_cast<uint16_t>(ScriptParam(4)) >= LevelSoundCount(level)) return ScriptFail(kMsgNoSound, line);
  NoteWall(placed, line);
  const uint32_t n = level.NumSoundSources;
  level.SetSoundSourceCount(n + 1);
  level.SoundSources[n] = {placed.Position.X, placed.Position.Y, placed.Position.Z,
                           static_cast<uint16_t>(ScriptParam(4)), static_cast<uint16_t>(ScriptParam(5))};
  return 0;
}

int32_t CompilePutItem(Ttrlevel& level, const std::string& line) {
  if (NeedParams(7) != 0) return -1;
  const int32_t count = ScriptParamCount;
  TPlaced placed;
  if (PlaceFromParams(level, ScriptParam(6), line, placed) != 0) return -1;
  const int32_t object = ScriptParam(4);
  const int32_t facing = ScriptParam(5);
  const int32_t flags = ScriptParam(7, 0);
  const int32_t amount = ScriptParam(8, 1);
  if (CheckWord(object, line) != 0 || CheckBits(flags, 8, line) != 0) return -1;
  // Intensity (red on coloured levels), green and blue.
  int32_t intensity = 16, green = 16, blue = 16;
  if (count == 9) intensity = green = blue = AmbientLevel(*placed.Room);
  if (count >= 10) intensity = green = blue = ScriptParam(9);
  if (count >= 11) green = ScriptParam(10);
  if (count >= 12) blue = ScriptParam(11);
  const int32_t code = ScriptParam(12, 0);
  const bool colour = level.VersionCode == TR3;
  if (count >= 10 && CheckColour(colour, 9, std::min(count - 9, 3), line) != 0) return -1;
  if (CheckWord(code, line) != 0) return -1;
  if (amount > 0 && int64_t{level.NumItems} + amount > kScriptMaxItems) {
    return ScriptFail(kMsgTooManyItems, line);
  }
  // An item whose object the level cannot draw would break the game.
  if (amount > 0 && !LevelHoldsObject(level, static_cast<uint16_t>(object))) {
    return ScriptFail(kMsgNoMoveable, line);
  }

  if (amount > 0) NoteWall(placed, line);
  const TScriptPosition& p = placed.Position;
  const auto room = static_cast<int16_t>(placed.RoomNumber - 1);
  const uint16_t angle = FacingAngle(facing);
  const auto flagWord = static_cast<uint16_t>(flags * 256);
  const auto low = static_cast<uint16_t>(intensity & 0xFF);
  for (int32_t i = 0; i < amount; ++i) {
    const uint32_t n = level.NumItems;
    level.SetItemCount(n + 1);
    if (level.VersionCode <= TR1_TUB) {
      level.ItemsTR1[n] = {static_cast<int16_t>(object), room, p.X, p.Y, p.Z, angle,
                           static_cast<uint16_t>((low << 8) | 0xFF), flagWord};
      continue;
    }
    tlevel_item item{static_cast<int16_t>(object), room, p.X, p.Y, p.Z, angle,
                     static_cast<uint16_t>(0xFF00 | low), 0xFF0F, flagWord};
    if (colour) item.Intensity1 = item.Intensity2 = Colour15(intensity, green, blue);
    if (level.VersionCode >= TR4) item.Intensity2 = static_cast<uint16_t>(code);
    level.Items[n] = item;
  }
  return 0;
}

namespace {

// A camera or a sink: the same record in the same list.
int32_t AddCameraRecord(Ttrlevel& level, int32_t minimum, const std::string& line, bool sink) {
  if (NeedParams(minimum) != 0) return -1;
  TPlaced placed;
  if (PlaceFromParams(level, 0, line, placed) != 0) return -1;
  const int32_t first = sink ? ScriptParam(4) : placed.RoomNumber - 1;
  const int32_t second = ScriptParam(sink ? 5 : 4, 0);
  if (CheckWord(first, line) != 0 || CheckWord(second, line) != 0) return -1;
  NoteWall(placed, line);
  const uint32_t n = level.NumCameras;
  level.SetCameraCount(n + 1);
  level.Cameras[n] = {placed.Position.X, placed.Position.Y, placed.Position.Z,
                      static_cast<uint16_t>(first), static_cast<uint16_t>(second)};
  return 0;
}

}  // namespace

int32_t CompileAddCamera(Ttrlevel& level, const std::string& line) {
  return AddCameraRecord(level, 4, line, false);
}

int32_t CompileAddSink(Ttrlevel& level, const std::string& line) {
  return AddCameraRecord(level, 5, line, true);
}

int32_t CompileKillLara(Ttrlevel& level, const std::string& line) {
  if (NeedParams(3) != 0) return -1;
  return AppendEntry(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), {0x8005}, line);
}

int32_t CompilePutRawFD(Ttrlevel& level, const std::string& line) {
  if (NeedParams(6) != 0) return -1;
  const int32_t function = ScriptParam(3);
  const int32_t sub = ScriptParam(4);
  const int32_t value = ScriptParam(5);
  if (CheckBits(function, 8, line) != 0 || CheckBits(sub, 7, line) != 0 || CheckWord(value, line) != 0) {
    return -1;
  }
  const auto first = static_cast<uint16_t>(function | ((sub | 0x80) << 8));
  const auto second = static_cast<uint16_t>(value & 0xFFFF);
  if (second == 0) return AppendEntry(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), {first}, line);
  return AppendEntry(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), {first, second}, line);
}

int32_t CompilePutAlternate(Ttrlevel& level, const std::string& line) {
  if (NeedParams(2) != 0) return -1;
  troom* room = ScriptRoom(level, ScriptParam(0), line);
  troom* other = room != nullptr ? ScriptRoom(level, ScriptParam(1), line) : nullptr;
  if (other == nullptr) return -1;
  room->AlternateRoom = static_cast<int16_t>(ScriptParam(1) - 1);
  other->AlternateRoom = static_cast<int16_t>(ScriptParam(0) - 1);
  return 0;
}

int32_t CompilePutStaticMesh(Ttrlevel& level, const std::string& line) {
  if (NeedParams(6) != 0) return -1;
  const int32_t count = ScriptParamCount;
  TPlaced placed;
  if (PlaceFromParams(level, ScriptParam(6, 0), line, placed) != 0) return -1;
  const int32_t mesh = ScriptParam(4);
  const int32_t facing = ScriptParam(5);
  if (CheckWord(mesh, line) != 0) return -1;
  troom& room = *placed.Room;
  int32_t intensity = AmbientLevel(room), green = intensity, blue = intensity;
  if (count >= 8) intensity = green = blue = ScriptParam(7);
  if (count >= 9) green = ScriptParam(8);
  if (count >= 10) blue = ScriptParam(9);
  const bool colour = level.VersionCode >= TR2_TRG;
  if (count >= 8 && CheckColour(colour, 7, std::min(count - 7, 3), line) != 0) return -1;
  if (room.NumStatics >= RoomStaticCapacity()) return ScriptFail(kMsgTooManyStatics, line);
  if (!LevelHoldsStaticMesh(level, static_cast<uint16_t>(mesh))) return ScriptFail(kMsgNoStaticMesh, line);

  NoteWall(placed, line);
  const TScriptPosition& p = placed.Position;
  const uint16_t angle = FacingAngle(facing);
  const uint16_t n = room.NumStatics;
  room.NumStatics = static_cast<uint16_t>(n + 1);
  if (level.VersionCode <= TR1_TUB) {
    room.Statics[n] = {p.X, p.Y, p.Z, angle, static_cast<uint16_t>((intensity & 0xFF) * 256),
                       static_cast<uint16_t>(mesh)};
    return 0;
  }
  const uint16_t first = colour ? Colour15(intensity, green, blue)
                                : static_cast<uint16_t>((intensity & 0xFF) * 256);
  const uint16_t second = level.VersionCode == TRC ? uint16_t{1} : first;
  room.Statics20[n] = {p.X, p.Y, p.Z, angle, first, second, static_cast<uint16_t>(mesh)};
  return 0;
}

int32_t CompileClimbWall(Ttrlevel& level, const std::string& line) {
  if (NeedParams(4) != 0) return -1;
  const int32_t room = ScriptParam(0);
  const int32_t column = ScriptParam(1);
  const int32_t row = ScriptParam(2);
  const int32_t sides = ScriptParam(3);
  if (CheckBits(sides, 4, line) != 0) return -1;
  struct TSide {
    int32_t Bit;
    uint16_t Word;
    int32_t DeltaColumn, DeltaRow;
  };
  static constexpr TSide kSides[] = {
      {1, 0x8106, 0, -1}, {2, 0x8206, -1, 0}, {4, 0x8406, 0, 1}, {8, 0x8806, 1, 0}};
  // All or nothing: every receiving sector must exist, and every append must
  // find its list a place a sector can point at, before anything is written.
  // Each append copies the sector's list and adds one word at the end of the
  // floor data.
  uint32_t start = level.NumFloorData;
  for (const TSide& s : kSides) {
    if ((sides & s.Bit) == 0) continue;
    troom* r = ScriptSector(level, room, column + s.DeltaColumn, row + s.DeltaRow, line);
    if (r == nullptr) return -1;
    if (start > 0xFFFF) return ScriptFail(kMsgFloorDataFull, line);
    const troom_sector* sector = SectorAt(*r, column + s.DeltaColumn, row + s.DeltaRow);
    start += FloorDataListLength(level, sector->FloorDataIndex) + 1;
  }
  for (const TSide& s : kSides) {
    if ((sides & s.Bit) == 0) continue;
    if (AppendEntry(level, room, column + s.DeltaColumn, row + s.DeltaRow, {s.Word}, line) != 0) return -1;
  }
  return 0;
}

int32_t CompileMonkeySwing(Ttrlevel& level, const std::string& line) {
  if (NeedParams(3) != 0) return -1;
  // Monkey-swing ceilings exist from the third game on.
  if (level.VersionCode < TR3) return 0;
  return AppendEntry(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), {0x8013}, line);
}
