// A level file taken apart independently of the project's reader: its chunks
// as uncompressed bytes, the rooms of a TRC file's level data, and the rules
// the game's own TRC files keep in every room header.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zfile.h"

namespace level_chunks {

inline uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}
inline uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline float F32(const std::vector<uint8_t>& b, std::size_t at) {
  const uint32_t v = U32(b, at);
  float f = 0;
  std::memcpy(&f, &v, 4);
  return f;
}
inline void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutF32(std::vector<uint8_t>& b, std::size_t at, float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  PutU32(b, at, v);
}

struct TChunk {
  std::string Name;
  std::vector<uint8_t> Bytes;  // uncompressed
};

// The chunks of a file: codes 1 to 5 are one uncompressed whole; TR4 and TRC
// files are their head (version word and page counts), the three page
// chunks inflated, the level data (inflated for TR4; for TRC with the 32-byte
// block and the two size words in front as chunks of their own) and the
// samples. Empty, with why set, when the file does not split.
inline std::vector<TChunk> SplitLevelFile(const std::vector<uint8_t>& file, bool trc_layout, std::string* why) {
  std::vector<TChunk> chunks;
  auto fail = [&](const std::string& text) {
    if (why != nullptr) *why = text;
    return std::vector<TChunk>{};
  };
  if (file.size() < 4) return fail("shorter than a version word");
  const uint32_t word = U32(file, 0);
  if (word != 0x00345254u && word != 0xFFFFFFF0u) {
    chunks.push_back({"whole file", file});
    return chunks;
  }
  std::size_t at = 10;
  if (file.size() < at) return fail("no page counts");
  chunks.push_back({"version word and page counts", {file.begin(), file.begin() + 10}});
  auto inflate = [&](const std::string& name) {
    if (at + 8 > file.size()) return false;
    const uint32_t size = U32(file, at), packed = U32(file, at + 4);
    at += 8;
    if (packed > file.size() - at) return false;
    std::vector<uint8_t> out;
    if (!InflateBuffer(file.data() + at, static_cast<int32_t>(packed), static_cast<int32_t>(size), out) ||
        out.size() != size)
      return false;
    at += packed;
    chunks.push_back({name, std::move(out)});
    return true;
  };
  for (const char* name : {"32-bit pages", "16-bit pages", "misc pages"})
    if (!inflate(name)) return fail(std::string(name) + " do not inflate");
  if (!trc_layout) {
    if (!inflate("level data")) return fail("level data does not inflate");
  } else {
    if (at + 40 > file.size()) return fail("no TRC header block");
    chunks.push_back({"TRC header block", {file.begin() + static_cast<std::ptrdiff_t>(at),
                                           file.begin() + static_cast<std::ptrdiff_t>(at + 32)}});
    chunks.push_back({"level data sizes", {file.begin() + static_cast<std::ptrdiff_t>(at + 32),
                                           file.begin() + static_cast<std::ptrdiff_t>(at + 40)}});
    const uint32_t size = U32(file, at + 32);
    at += 40;
    if (size > file.size() - at) return fail("level data passes the end");
    chunks.push_back({"level data", {file.begin() + static_cast<std::ptrdiff_t>(at),
                                     file.begin() + static_cast<std::ptrdiff_t>(at + size)}});
    at += size;
  }
  chunks.push_back({"samples", {file.begin() + static_cast<std::ptrdiff_t>(at), file.end()}});
  return chunks;
}

// One room of a TRC level data block: where it starts and its whole size.
struct TTrcRoomSpan {
  std::size_t Start = 0;
  std::size_t Size = 0;
};

// The rooms of a TRC level data block (after its leading word and room
// count); empty when they do not fit.
inline std::vector<TTrcRoomSpan> TrcRoomSpans(const std::vector<uint8_t>& data) {
  std::vector<TTrcRoomSpan> rooms;
  if (data.size() < 8) return rooms;
  const uint32_t count = U32(data, 4);
  std::size_t at = 8;
  for (uint32_t i = 0; i < count; ++i) {
    if (at + 216 > data.size()) return {};
    const std::size_t size = 8 + std::size_t{U32(data, at + 4)};
    if (size < 216 || size > data.size() - at) return {};
    rooms.push_back({at, size});
    at += size;
  }
  return rooms;
}

// Offsets in a TRC room header.
inline constexpr std::size_t kTrcYBottomInt = 40, kTrcYTopInt = 44, kTrcLights = 56, kTrcReverbWater = 60,
                             kTrcAlternateRoom = 84, kTrcSecondLights = 160,
                             kTrcYTopFloat = 168, kTrcYBottomFloat = 172, kTrcLayers = 176,
                             kTrcLayerOffset = 180, kTrcVertexOffset = 184, kTrcVertexBytes = 196,
                             kTrcDataBase = 216;

// What the game's own files hold in every TRC room header, checked against
// the room's own data: the vertex data size is the layers' vertices times 28;
// y top and y bottom again as floats; the second light count equals the
// first. Returns one line per rule the room breaks.
inline std::vector<std::string> TrcRoomHeaderFaults(const std::vector<uint8_t>& data, const TTrcRoomSpan& room) {
  std::vector<std::string> faults;
  const std::size_t s = room.Start;
  const uint32_t layers = U32(data, s + kTrcLayers);
  const std::size_t layer_at = s + kTrcDataBase + U32(data, s + kTrcLayerOffset);
  uint64_t vertices = 0;
  for (uint32_t l = 0; l < layers; ++l) {
    if (layer_at + 56 * (std::size_t{l} + 1) > s + room.Size) {
      faults.push_back("layer headers pass the room's end");
      return faults;
    }
    vertices += U32(data, layer_at + 56 * std::size_t{l});
  }
  const uint32_t vertex_bytes = U32(data, s + kTrcVertexBytes);
  if (vertex_bytes != vertices * 28)
    faults.push_back("vertex data size " + std::to_string(vertex_bytes) + " for " + std::to_string(vertices) +
                     " vertices");
  const float y_top = F32(data, s + kTrcYTopFloat), y_bottom = F32(data, s + kTrcYBottomFloat);
  const auto top = static_cast<int32_t>(U32(data, s + kTrcYTopInt));
  const auto bottom = static_cast<int32_t>(U32(data, s + kTrcYBottomInt));
  if (!(y_top == static_cast<float>(top)))
    faults.push_back("y top float " + std::to_string(y_top) + " for y top " + std::to_string(top));
  if (!(y_bottom == static_cast<float>(bottom)))
    faults.push_back("y bottom float " + std::to_string(y_bottom) + " for y bottom " + std::to_string(bottom));
  const uint16_t lights = U16(data, s + kTrcLights);
  const uint32_t second = U32(data, s + kTrcSecondLights);
  if (second != lights)
    faults.push_back("second light count " + std::to_string(second) + " for " + std::to_string(lights) + " lights");
  return faults;
}

// The faults of every room header of a TRC file, each line naming its room;
// one line when the file does not split into rooms.
inline std::vector<std::string> TrcFileHeaderFaults(const std::vector<uint8_t>& file) {
  std::string why;
  const std::vector<TChunk> chunks = SplitLevelFile(file, true, &why);
  if (chunks.size() < 2) return {"not a TRC file: " + why};
  const std::vector<uint8_t>& data = chunks[chunks.size() - 2].Bytes;
  const std::vector<TTrcRoomSpan> rooms = TrcRoomSpans(data);
  if (rooms.empty()) return {"no rooms in the level data"};
  std::vector<std::string> faults;
  for (std::size_t r = 0; r < rooms.size(); ++r) {
    for (const std::string& fault : TrcRoomHeaderFaults(data, rooms[r]))
      faults.push_back("room " + std::to_string(r) + ": " + fault);
  }
  return faults;
}

}  // namespace level_chunks
