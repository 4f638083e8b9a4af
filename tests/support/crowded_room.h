// A real classic level (codes 1 to 5) whose room holds a chosen number of
// placed static meshes, as the bytes of a level file. Up to the room
// record's capacity the level writer writes them; past it the count in the
// written file is raised and records are added after the last one (classic
// files keep no offsets that this moves), so the file is whole and only too
// full for the level model.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/profile.h"

namespace crowded_room {

// Placed static k of the crowded room: its x marks it, a value no real
// level file holds.
inline int32_t StaticX(uint32_t k) { return 0x5A7A0000 + static_cast<int32_t>(k); }

// The static records of `room` as written: the 18-byte form for codes 1 and
// 2, else the 20-byte form.
inline std::size_t StaticBytes(const Ttrlevel& level) { return level.VersionCode <= TR1_TUB ? 18 : 20; }

inline void FillStatics(Ttrlevel& level, uint16_t room, uint16_t count) {
  troom& r = level.Rooms[room];
  r.NumStatics = count;
  for (uint16_t k = 0; k < count; ++k) {
    troom_static s;
    s.X = StaticX(k);
    s.Y = -256 * (k % 7);
    s.Z = 1024 * k;
    s.Rotation = static_cast<uint16_t>(k * 0x400);
    s.Intensity = static_cast<uint16_t>(k);
    r.Statics[k] = s;
    troom_static20 s20;
    s20.X = s.X;
    s20.Y = s.Y;
    s20.Z = s.Z;
    s20.Rotation = s.Rotation;
    s20.Intensity1 = s.Intensity;
    s20.Intensity2 = static_cast<uint16_t>(k + 1);
    r.Statics20[k] = s20;
  }
}

// The file bytes of the real level `path` (read under the name `name`, which
// decides the version code) with `count` statics in room `room`; empty with
// why set when it cannot be made.
inline std::vector<uint8_t> CrowdedLevel(const std::string& path, const std::string& name, uint16_t room,
                                         uint32_t count, std::string& why) {
  Ttrlevel level;
  if (level.LoadFromFile(path) != kLevelReadOk || level.VersionCode > TR3 || room >= level.NumRooms) {
    why = path + " is no classic level with room " + std::to_string(room);
    return {};
  }
  const uint16_t written = static_cast<uint16_t>(std::min<uint32_t>(count, RoomStaticCapacity()));
  FillStatics(level, room, written);
  std::vector<uint8_t> bytes;
  if (level.SaveToBuffer(name, bytes) != kLevelSaveOk) {
    why = "the level with " + std::to_string(written) + " statics cannot be written";
    return {};
  }
  if (count == written) return bytes;
  // The first record is found by its marked x, the second's after it; the
  // count word is in front of it.
  const std::size_t size = StaticBytes(level);
  const auto x_at = [&](std::size_t at) {
    return static_cast<int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                (static_cast<uint32_t>(bytes[at + 3]) << 24));
  };
  std::size_t at = 2;
  while (at + size * written <= bytes.size() &&
         !(x_at(at) == StaticX(0) && (bytes[at - 2] | (bytes[at - 1] << 8)) == written &&
           (written < 2 || x_at(at + size) == StaticX(1)))) {
    ++at;
  }
  if (at + size * written > bytes.size()) {
    why = "the statics of room " + std::to_string(room) + " are not found in the written file";
    return {};
  }
  const std::size_t end = at + size * written;
  const std::vector<uint8_t> last(bytes.begin() + static_cast<std::ptrdiff_t>(end - size),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(end));
  std::vector<uint8_t> more;
  for (uint32_t k = written; k < count; ++k) {
    std::vector<uint8_t> record = last;
    const int32_t x = StaticX(k);
    for (int i = 0; i < 4; ++i) record[static_cast<std::size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
    more.insert(more.end(), record.begin(), record.end());
  }
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(end), more.begin(), more.end());
  bytes[at - 2] = static_cast<uint8_t>(count);
  bytes[at - 1] = static_cast<uint8_t>(count >> 8);
  return bytes;
}

}  // namespace crowded_room
