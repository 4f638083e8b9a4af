// Script lights: a light record in the room and its baking into the room's
// vertices in square rings around the light, layer by layer downwards.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "script/commands.h"
#include "script/place.h"
#include "script/state.h"

namespace {

constexpr int64_t kSector = 1024;
constexpr int64_t kHalfSector = 512;

// The light and its values as the baking spreads them.
struct TBakeLight {
  int64_t X = 0, Y = 0, Z = 0;
  int32_t Range = 0;
  int32_t Channels = 1;             // 1: one light value; 3: red, green, blue
  std::array<int32_t, 3> Start{};  // the values at the light
};

// The last ring (1 .. range - 1) whose strips hold a vertex at (dx, dz) from
// the light; 0 when none does. Later rings overwrite earlier ones, so the last
// ring that reaches a vertex gives its value.
int32_t LastRing(int64_t dx, int64_t dz, int32_t range) {
  int32_t found = 0;
  for (int32_t k = 1; k < range; ++k) {
    const int64_t outer = k * kSector;
    const int64_t inner = (k - 1) * kSector;
    const bool strips = std::llabs(dx) <= outer && ((dz >= -outer && dz <= -inner) || (dz >= inner && dz <= outer));
    const bool sides = std::llabs(dz) <= outer && (dx == -inner - kHalfSector || dx == inner + kHalfSector);
    if (strips || sides) found = k;
  }
  return found;
}

// The values a vertex of layer `layer` in ring `ring` gets: each layer's base
// value falls by start div range, and within a layer each ring by base div
// range. Values never fall below 0.
std::array<int32_t, 3> RingValues(const TBakeLight& light, int32_t layer, int32_t ring) {
  std::array<int32_t, 3> values{};
  for (int32_t c = 0; c < light.Channels; ++c) {
    const int32_t start = light.Start[static_cast<std::size_t>(c)];
    const int32_t base = start - (layer - 1) * (start / light.Range);
    values[static_cast<std::size_t>(c)] = base - (ring - 1) * (base / light.Range);
  }
  return values;
}

// Bakes the light into the room's vertices, placed as `vertices` (one of the
// room's vertex forms) holds them; `write` stores a vertex's values.
template <class VertexList, class WriteFn>
void BakeLight(const troom& room, const VertexList& vertices, const TBakeLight& light, WriteFn write) {
  const std::size_t count = std::min<std::size_t>(room.NumVertices, kRoomMaxVertices);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& v = vertices[i];
    const int64_t below = int64_t{v.Y} - light.Y;
    if (below < 0) continue;
    const int64_t layer = below / kSector + 1;
    if (layer > light.Range) continue;
    const int32_t ring = LastRing(int64_t{room.X} + v.X - light.X, int64_t{room.Z} + v.Z - light.Z, light.Range);
    if (ring == 0) continue;
    write(i, RingValues(light, static_cast<int32_t>(layer), ring));
  }
}

// The room and sector of the line's first four parameters, where the light
// stands, and the new record's slot (the room's light count grows by one).
// nullptr with the error set when the sector is outside the level or the
// room holds no more lights.
troom* AddLightSlot(Ttrlevel& level, const std::string& line, TScriptPosition& position, uint16_t& slot) {
  troom* room = ScriptSector(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), line);
  if (room == nullptr) return nullptr;
  if (ScriptPlace(*room, ScriptParam(1), ScriptParam(2), ScriptParam(3), 0, line, position) != 0) return nullptr;
  if (room->NumLights >= kRoomMaxLights) {
    ScriptFail(kMsgTooManyLights, line);
    return nullptr;
  }
  slot = room->NumLights;
  room->NumLights = static_cast<uint16_t>(slot + 1);
  return room;
}

}  // namespace

int32_t CompilePutSpotLight(Ttrlevel& level, const std::string& line) {
  // Levels with coloured light take Put_RGB_Light instead.
  if (level.VersionCode < TR1 || level.VersionCode > TR2_TRG) return 0;
  if (NeedParams(4) != 0) return -1;
  const int32_t intensityParam = ScriptParam(4, 16);
  const int32_t range = ScriptParam(5, 1);
  const bool noBake = ScriptParam(6, 0) == 1;
  // The fade holds range x 4 in one byte.
  if (CheckBits(intensityParam, 8, line) != 0 || CheckRange(range, 0, 63, line) != 0) return -1;
  const int32_t intensity = std::min(intensityParam, 31);
  TScriptPosition p;
  uint16_t n = 0;
  troom* room = AddLightSlot(level, line, p, n);
  if (room == nullptr) return -1;
  const auto recordIntensity = static_cast<uint16_t>((31 - intensity) * 256);
  const uint32_t fade = uint32_t{static_cast<uint8_t>(range * 4)} * 256;
  if (level.VersionCode <= TR1_TUB) {
    room->Lights[n] = {p.X, p.Y, p.Z, recordIntensity, fade};
  } else {
    room->Lights24[n] = {p.X, p.Y, p.Z, recordIntensity, recordIntensity, fade, 0};
  }
  if (noBake) return 0;

  TBakeLight light{p.X, p.Y, p.Z, range, 1, {intensity, 0, 0}};
  BakeLight(*room, room->Vertices, light, [room](std::size_t i, const std::array<int32_t, 3>& values) {
    const auto value = static_cast<int16_t>(values[0] * 256);
    room->Vertices[i].Light = value;
    room->Vertices12[i].Light = value;
  });
  return 0;
}

int32_t CompilePutRGBLight(Ttrlevel& level, const std::string& line) {
  // Levels without coloured light take Put_Spot_Light instead.
  if (level.VersionCode < TR3) return 0;
  if (NeedParams(7) != 0) return -1;
  const int32_t red = ScriptParam(4);
  const int32_t green = ScriptParam(5);
  const int32_t blue = ScriptParam(6);
  const int32_t intensity = ScriptParam(7, 128);
  const int32_t range = ScriptParam(8, 1);
  const bool noBake = ScriptParam(9, 0) == 1;
  for (int32_t v : {red, green, blue, intensity, range}) {
    if (CheckBits(v, 8, line) != 0) return -1;
  }
  TScriptPosition p;
  uint16_t n = 0;
  troom* room = AddLightSlot(level, line, p, n);
  if (room == nullptr) return -1;
  if (level.VersionCode == TR3) {
    room->Lights24[n] = {p.X,
                         p.Y,
                         p.Z,
                         static_cast<uint16_t>(red | (green << 8)),
                         static_cast<uint16_t>(blue),
                         static_cast<uint32_t>(intensity * 256),
                         static_cast<uint32_t>(range * 256)};
  } else if (level.VersionCode == TR4) {
    troom_light46 record;
    record.X = p.X;
    record.Y = p.Y;
    record.Z = p.Z;
    record.Red = static_cast<uint8_t>(red);
    record.Green = static_cast<uint8_t>(green);
    record.Blue = static_cast<uint8_t>(blue);
    record.LightType = 1;
    record.Intensity = static_cast<uint8_t>(intensity);
    record.In = static_cast<float>(range * 512);
    record.Out = static_cast<float>(range * 1024);
    room->Lights46[n] = record;
  } else {
    troom_light_trc record;
    record.Position = {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z)};
    // The quotient is taken at full precision and only then stored as a float.
    record.Colour = {static_cast<float>(red / 257.57), static_cast<float>(green / 257.57),
                     static_cast<float>(blue / 257.57)};
    record.Ranges[0] = static_cast<float>(range * 512);
    record.Ranges[1] = static_cast<float>(range * 1024);
    record.IntPosition = {p.X, p.Y, p.Z};
    record.LightType = 1;
    room->LightsTRC[n] = record;
  }
  if (noBake) return 0;

  TBakeLight light{p.X, p.Y, p.Z, range, 3, {red / 8, green / 8, blue / 8}};
  BakeLight(*room, room->Vertices12, light, [room](std::size_t i, const std::array<int32_t, 3>& values) {
    room->Vertices12[i].Colour = static_cast<uint16_t>(values[0] * 1024 + values[1] * 32 + values[2]);
    std::array<uint8_t, 4>& colour = room->VerticesTRC[i].Colour;
    colour[0] = static_cast<uint8_t>(values[2] * 8);
    colour[1] = static_cast<uint8_t>(values[1] * 8);
    colour[2] = static_cast<uint8_t>(values[0] * 8);
  });
  return 0;
}
