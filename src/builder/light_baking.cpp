// Light baking: a project light becomes a light record of its game room in
// the form of the level's version and, with "Affect Faces" on, is baked into
// the light values or colours of the room's vertices in rings around it,
// with shadows from the room's own faces.
#include <algorithm>
#include <cmath>

#include "builder/build_steps.h"
#include "foundation/pixels.h"
#include "graphics/ray_tests.h"
#include "level/build/room_sight.h"
#include "level/build/sectors.h"

namespace build_steps {
namespace {

// Levels on the 0..31 scale for the innermost ring and the edge, and the change from one ring to
// the next.
struct TLevels {
  int32_t inner = 0, outer = 0;
  float step = 0.0f;
};

// With brightness at or above 0, the edge sits just below ambient and the inner level lower still
// by the brightness. A negative brightness puts both at ambient minus it, so every ring gets the
// same level. Example: ambient 20, brightness 5, mono gives outer 18, inner 11; with range 3 the
// step is 7 / 4 = 1.75.
TLevels LightLevels(int32_t ambient, const TLightParams& p, bool colourTr4) {
  TLevels l;
  if (p.Brightness >= 0) {
    l.outer = colourTr4 ? ambient - 1 : ambient - 2;
    l.inner = colourTr4 ? ambient - 2 - p.Brightness : ambient - 4 - p.Brightness;
  } else {
    l.outer = l.inner = ambient - p.Brightness;
  }
  // Clamped before the step is taken, so a level pushed off the scale shortens the step.
  l.inner = std::clamp(l.inner, 0, 31);
  l.outer = std::clamp(l.outer, 0, 31);
  // There are range + 1 rings, so the last ring lands on outer: 11 + 4 × 1.75 = 18.
  l.step = static_cast<float>(l.outer - l.inner) / static_cast<float>(p.Range + 1);
  return l;
}

struct TLightPlace {
  int32_t x = 0, y = 0, z = 0;
};

TLightPlace LightPlace(const troom& room, const TLightParams& p) {
  TLightPlace at;
  // Centre of the light's sector, with columns and rows counted from 1: column 1 gives room.X +
  // 512.
  at.x = room.X + (p.Column - 1) * 1024 + 512;
  at.z = room.Z + (p.Row - 1) * 1024 + 512;
  // Clamped only for the floor lookup; x and z keep the unclamped column and row.
  const int32_t column = std::clamp<int32_t>(p.Column, 1, std::max<int32_t>(room.NumXSectors, 1));
  const int32_t row = std::clamp<int32_t>(p.Row, 1, std::max<int32_t>(room.NumZSectors, 1));
  const int8_t floor = SectorFloorByte(room, static_cast<uint8_t>(column), static_cast<uint8_t>(row));
  // A wall sector puts the light at the room's top. Otherwise the floor byte and the height are
  // both in steps of 256, and height raises the light by lowering y: floor 0, height 4 gives y =
  // -1024.
  at.y = floor == kWallFloor ? room.YTop : floor * 256 - p.Height * 256;
  return at;
}

// The next light record slot of the room; -1, with a note, when the room
// holds no more (the light still bakes).
int32_t NewLightSlot(TBuildContext& c, troom& room, const TLightParams& p) {
  // The record is dropped, but -1 only skips the record, so the caller still bakes.
  if (room.NumLights >= kRoomMaxLights) {
    c.Report.Note(Where(p.Room, p.Column, p.Row) + ": light record left out, a room holds " +
                  std::to_string(kRoomMaxLights));
    return -1;
  }
  // Hands out the current count as the index, then grows the count by one.
  return room.NumLights++;
}

// Calls write(vertex index, ring k) for each ring that holds a lit vertex,
// the rings running from `first` toward `last`.
template <class Write>
void ForEachRing(const Ttrlevel& level, const troom& room, int32_t roomIndex, const TLightPlace& at, int32_t range,
                 bool outward, Write write) {
  // Positions are scaled to sectors (1024 units), so ring radii are counted in sectors.
  const float lx = static_cast<float>(at.x) / 1024.0f;
  const float ly = static_cast<float>(at.y) / 1024.0f;
  const float lz = static_cast<float>(at.z) / 1024.0f;
  // There are rings 1..range+1. The last ring's radius is exactly outer; the others reach 0.15
  // past their whole number.
  const int32_t outer = range + 1;
  const std::size_t count = std::min<std::size_t>(room.NumVertices, kRoomMaxVertices);
  // Baking changes only the vertices' light values, never a face's place.
  const TRoomSight sight(level, roomIndex);
  for (std::size_t i = 0; i < count; ++i) {
    const troom_vertex& v = room.Vertices[i];
    const float vx = static_cast<float>(room.X + v.X) / 1024.0f;
    const float vy = static_cast<float>(v.Y) / 1024.0f;
    const float vz = static_cast<float>(room.Z + v.Z) / 1024.0f;
    // Vertices outside the outermost sphere, or whose sight line to the light the room's faces
    // block, are skipped.
    if (DistanceToSphere(vx, vy, vz, lx, ly, lz, static_cast<float>(outer)) > 0.0f) continue;
    if (!sight.Clear(lx, ly, lz, vx, vy, vz)) continue;
    // The spheres are nested, so write runs for every ring from the smallest that holds the vertex
    // out to the last. With range 2, a vertex 1.1 away is in rings 1, 2 and 3. In inward order the
    // smallest ring's call comes last; in outward order the largest ring's call does.
    for (int32_t n = 1; n <= outer; ++n) {
      const int32_t k = outward ? n : outer + 1 - n;
      const float radius = k == outer ? static_cast<float>(outer) : static_cast<float>(k) + 0.15f;
      if (DistanceToSphere(vx, vy, vz, lx, ly, lz, radius) <= 0.0f) write(i, k);
    }
  }
}

// Truncated, not rounded: inner 11 and step 1.75 give 12 for ring 1.
int32_t RingLevel(const TLevels& l, int32_t k) {
  return static_cast<int32_t>(std::trunc(static_cast<float>(l.inner) + static_cast<float>(k) * l.step));
}

// Effect -2 xors the ring colour into the vertex and -1 replaces it; every other effect passes 0.
uint16_t CombineMode(int8_t effect) {
  if (effect == -2) return kCombineXor;
  if (effect == -1) return kCombineReplace;
  return 0;
}

// Effects 1..5 set a fixed attribute word; any other effect keeps the vertex's current word.
uint16_t EffectAttributes(int8_t effect, uint16_t current) {
  switch (effect) {
    case 1: return 0x4000;
    case 2: return 0x2000;
    case 3: return 0x6000;
    case 4: return 0x0010;
    case 5: return 0x8000;
    default: return current;
  }
}

bool CheckLightRoom(TBuildContext& c, const TLightParams& p, troom*& room) {
  room = LevelRoom(c.Level, p.Room);
  if (room == nullptr) {
    c.Report.Note("room " + std::to_string(p.Room) + ": light left out, the level has no such room");
    return false;
  }
  return true;
}

}  // namespace

void AddLightMono(TBuildContext& c, const TLightParams& p) {
  troom* room = nullptr;
  if (!CheckLightRoom(c, p, room)) return;
  const TLevels l = LightLevels(room->AmbientLevel, p, false);
  const TLightPlace at = LightPlace(*room, p);
  // Fake lights and lights with negative brightness only bake; they get no record.
  if (p.Fake == 0 && p.Brightness >= 0) {
    const int32_t n = NewLightSlot(c, *room, p);
    if (n >= 0) {
      // Power is capped at the inner level, so intensity tops out at 31 × 256. Example: inner 11,
      // power 3 gives (20 + 3) × 256 = 5888.
      const auto power = static_cast<uint8_t>(std::min<int32_t>(p.Power, l.inner));
      const auto intensity = static_cast<uint16_t>(((31 - l.inner) + power) * 256);
      // The fade reaches the edge of the last ring: range 3 gives 4096.
      const auto fade = static_cast<uint32_t>((p.Range + 1) * 1024);
      if (c.Level.VersionCode <= TR1_TUB) {
        room->Lights[static_cast<std::size_t>(n)] = {at.x, at.y, at.z, intensity, fade};
      } else {
        room->Lights24[static_cast<std::size_t>(n)] = {at.x, at.y, at.z, intensity, intensity, fade, 0};
      }
    }
  }
  if (p.Bake == 0) return;
  // This value is written on every baked vertex, replacing its attributes.
  const auto attributes = static_cast<uint16_t>(p.Effect + 16);
  // The order runs inward and each call overwrites, so a vertex keeps the level of the smallest
  // ring that holds it.
  ForEachRing(c.Level, *room, p.Room - 1, at, p.Range, false, [&](std::size_t i, int32_t k) {
    const auto light = static_cast<int16_t>(RingLevel(l, k) * 256);
    room->Vertices[i].Light = light;
    room->Vertices12[i].Light = light;
    room->Vertices12[i].Attributes = attributes;
  });
}

void AddLightColour(TBuildContext& c, const TLightParams& p) {
  troom* room = nullptr;
  if (!CheckLightRoom(c, p, room)) return;
  const int32_t code = c.Level.VersionCode;
  const TLevels l = LightLevels(room->AmbientLevel, p, code >= TR4);
  const TLightPlace at = LightPlace(*room, p);
  // The record colour is shaded once to the inner level; the bake shades the light's colour again
  // for each ring.
  uint8_t red = p.Red, green = p.Green, blue = p.Blue;
  ShadeRGB(red, green, blue, l.inner);
  if (p.Fake == 0 && p.Brightness >= 0) {
    const int32_t n = NewLightSlot(c, *room, p);
    const auto slot = static_cast<std::size_t>(n);
    // In the TR3-and-older and TRC records, power adds 8 per step to each 8-bit channel; TR4
    // writes Power + 20 as its intensity instead.
    const int32_t power8 = p.Power * 8;
    if (n >= 0 && code <= TR3) {
      const auto r = static_cast<uint8_t>(power8 + red);
      const auto g = static_cast<uint8_t>(power8 + green);
      const auto b = static_cast<uint8_t>(power8 + blue);
      room->Lights24[slot] = {at.x,
                              at.y,
                              at.z,
                              static_cast<uint16_t>(r | (g << 8)),
                              static_cast<uint16_t>(b),
                              static_cast<uint32_t>(p.RecordIntensity * 256),
                              static_cast<uint32_t>((p.Range + 2) * 256)};
    } else if (n >= 0 && code == TR4) {
      troom_light46 record;
      record.X = at.x;
      record.Y = at.y;
      record.Z = at.z;
      record.Red = red;
      record.Green = green;
      record.Blue = blue;
      // Effect -3 gives light type 4; every other effect gives type 1.
      record.LightType = p.Effect == -3 ? 4 : 1;
      record.Intensity = static_cast<uint8_t>(p.Power + 20);
      // Reaches grow by half a sector and a sector per range step, from range + 2: range 3 gives
      // 2560 and 5120.
      record.In = static_cast<float>((p.Range + 2) * 512);
      record.Out = static_cast<float>((p.Range + 2) * 1024);
      room->Lights46[slot] = record;
    } else if (n >= 0) {
      troom_light_trc record;
      record.Position = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)};
      // Divided at full precision, then rounded once to a float, as the
      // script's lights are.
      record.Colour = {static_cast<float>((red + power8) / 257.57), static_cast<float>((green + power8) / 257.57),
                       static_cast<float>((blue + power8) / 257.57)};
      record.Ranges[0] = static_cast<float>((p.Range + 2) * 512);
      record.Ranges[1] = static_cast<float>((p.Range + 2) * 1024);
      record.IntPosition = {at.x, at.y, at.z};
      record.LightType = p.Effect == -3 ? 4 : 1;
      room->LightsTRC[slot] = record;
    }
  }
  if (p.Bake == 0) return;
  // A negative brightness always replaces the vertex colour, whatever the effect.
  const uint16_t mode = p.Brightness < 0 ? kCombineReplace : CombineMode(p.Effect);
  // The order runs outward and each call combines, so a vertex is combined once per ring that
  // holds it, the last time at the outer level.
  ForEachRing(c.Level, *room, p.Room - 1, at, p.Range, true, [&](std::size_t i, int32_t k) {
    uint8_t r = p.Red, g = p.Green, b = p.Blue;
    ShadeRGB(r, g, b, RingLevel(l, k));
    troom_vertex12& v = room->Vertices12[i];
    // The vertex colour is packed 5:5:5 with red highest; the ring colour is cut from 8 to 5 bits
    // by >> 3 before combining.
    auto vr = static_cast<uint8_t>((v.Colour >> 10) & 31);
    auto vg = static_cast<uint8_t>((v.Colour >> 5) & 31);
    auto vb = static_cast<uint8_t>(v.Colour & 31);
    CombineRGB(vr, vg, vb, static_cast<uint8_t>(r >> 3), static_cast<uint8_t>(g >> 3), static_cast<uint8_t>(b >> 3),
               mode);
    v.Colour = static_cast<uint16_t>(((vr & 31) << 10) | ((vg & 31) << 5) | (vb & 31));
    std::array<uint8_t, 4>& trc = room->VerticesTRC[i].Colour;
    // The TRC copy takes the result back to 8 bits per channel, stored in blue, green, red order.
    trc[0] = static_cast<uint8_t>(vb * 8);
    trc[1] = static_cast<uint8_t>(vg * 8);
    trc[2] = static_cast<uint8_t>(vr * 8);
    v.Attributes = EffectAttributes(p.Effect, v.Attributes);
  });
}

void AddRoomCentreLight(TBuildContext& c, int32_t room) {
  tcuarto* pr = ProjectRoom(c.Project, room);
  if (pr == nullptr) {
    c.Report.Refuse("room " + std::to_string(room) + ": not a room of the project");
    return;
  }
  TLightParams p;
  p.Room = room;
  // Halves go to the even neighbour.
  p.Row = static_cast<int32_t>(std::nearbyint(pr->Depth / 2.0));
  p.Column = static_cast<int32_t>(std::nearbyint(pr->Width / 2.0));
  // Height × 4 becomes the light's height in the steps of 256 that LightPlace uses.
  p.Height = pr->Height * 4;
  p.Brightness = static_cast<int8_t>(pr->SpotLight);
  // The room's larger side, counted in sectors like the ring radii.
  p.Range = std::max(pr->Depth, pr->Width);
  p.Red = static_cast<uint8_t>(pr->SpotColour);
  p.Green = static_cast<uint8_t>(pr->SpotColour >> 8);
  p.Blue = static_cast<uint8_t>(pr->SpotColour >> 16);
  // Only the TR3-and-older colour record reads this, multiplied by 256.
  p.RecordIntensity = 31;
  if (c.Level.VersionCode <= TR2_TRG) {
    AddLightMono(c, p);
  } else {
    AddLightColour(c, p);
  }
}

void BuildLights(TBuildContext& c) {
  for (int32_t r = 1; r <= c.Project.RoomCount; ++r) {
    tcuarto* pr = ProjectRoom(c.Project, r);
    if (pr == nullptr) continue;
    // Project lights are indexed from 1 and capped at kMaxLights.
    const int32_t count = std::clamp<int32_t>(pr->LightCount, 0, kMaxLights);
    for (int32_t i = 1; i <= count; ++i) {
      const tcuarto_light& light = pr->Lights[static_cast<std::size_t>(i)];
      TLightParams p;
      p.Room = r;
      p.Row = light.Row;
      p.Column = light.Column;
      p.Height = light.Height;
      p.Red = static_cast<uint8_t>(light.Colour);
      p.Green = static_cast<uint8_t>(light.Colour >> 8);
      p.Blue = static_cast<uint8_t>(light.Colour >> 16);
      p.RecordIntensity = 31;
      p.Brightness = light.Brightness;
      p.Range = light.FallOff;
      p.Bake = light.AffectFaces;
      p.Fake = light.Fake;
      p.Effect = light.Effect;
      p.Power = light.Power;
      // Up to TR2_TRG the level takes single light values; later versions take colours.
      if (c.Level.VersionCode <= TR2_TRG) {
        AddLightMono(c, p);
      } else {
        AddLightColour(c, p);
      }
    }
  }
}

}  // namespace build_steps
