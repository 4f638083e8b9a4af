// Level files the reader must refuse, each with the reason it gives: files
// cut short (inside a room, a page chunk, the TRC level data, a sample),
// empty and foreign files, random bytes, chunks that do not inflate to their
// stated size, counts past what the file or a room holds, and TR4 and TRC
// headers whose page counts disagree with their page chunks. Made from the
// real level files; every expected number is taken from the bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/levels_dir.h"

namespace damaged_levels {

struct TDamagedLevel {
  std::string What;  // the kind of damage, for test traces
  std::string Name;  // a file name of the level's game
  std::vector<uint8_t> Bytes;
  uint8_t Result = kLevelDamaged;
  std::string Reason;  // the reader's why
  bool ForTools = false;  // one of the few rows the tools' own tests run
};

inline std::vector<uint8_t> Read(const std::string& name) {
  std::ifstream in(RealLevelPath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return U16(b, at) | (uint32_t{U16(b, at + 2)} << 16);
}
inline void PutU16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b.at(at) = static_cast<uint8_t>(v);
  b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  PutU16(b, at, static_cast<uint16_t>(v));
  PutU16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

inline std::vector<uint8_t> Cut(std::vector<uint8_t> b, std::size_t length) {
  b.resize(length);
  return b;
}

// Offset of the room count of a TR1 file, and the size of its room at `at`.
inline std::size_t Tr1RoomCount(const std::vector<uint8_t>& b) { return 8 + std::size_t{U32(b, 4)} * 65536 + 4; }
inline std::size_t Tr1RoomBytes(const std::vector<uint8_t>& b, std::size_t at) {
  std::size_t p = at + 20;
  for (const std::size_t record : {8, 10, 8, 4, 32}) p += 2 + std::size_t{U16(b, p)} * record;
  p += 4 + std::size_t{U16(b, p)} * U16(b, p + 2) * 8;  // the sector grid
  p += 2;                                                 // ambient
  p += 2 + std::size_t{U16(b, p)} * 18;                   // lights
  p += 2 + std::size_t{U16(b, p)} * 18;                   // statics
  return p + 4 - at;                                      // alternate room, flags
}

// Offset of chunk k (0-2: the page chunks, 3: a TR4 file's level data) of a
// TR4 or TRC file, and of its sample count.
inline std::size_t ChunkAt(const std::vector<uint8_t>& b, int k) {
  std::size_t at = 10;
  for (int i = 0; i < k; ++i) at += 8 + U32(b, at + 4);
  return at;
}
inline std::size_t SampleCountAt(const std::vector<uint8_t>& b, bool trc) {
  if (!trc) return ChunkAt(b, 4);
  const std::size_t data = ChunkAt(b, 3) + 32;
  return data + 8 + U32(b, data);
}

inline std::string FirstWord(const std::vector<uint8_t>& b) {
  char hex[11];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(U32(b, 0)));
  return hex;
}

inline std::string PageCounts(unsigned room, unsigned object, unsigned bump, unsigned held) {
  return "the header counts " + std::to_string(room) + " room, " + std::to_string(object) + " object and " +
         std::to_string(bump) + " bump pages, " + std::to_string(room + object + bump) +
         " in all, where the page chunks hold " + std::to_string(held);
}

inline std::vector<TDamagedLevel> DamagedLevels() {
  std::vector<TDamagedLevel> cases;
  const std::vector<uint8_t> tr1 = Read("tr1-cutscene.phd");
  const std::vector<uint8_t> tr1test = Read("tr1-test.phd");
  const std::vector<uint8_t> tr4 = Read("tr4-test.tr4");
  const std::vector<uint8_t> trc = Read("trc-test.trc");
  Ttrlevel whole;
  whole.LoadFromFile(RealLevelPath("tr1-cutscene.phd"));
  const uint32_t indices = whole.NumSampleIndices;
  whole.LoadFromFile(RealLevelPath("tr4-test.tr4"));
  const uint32_t samples = whole.NumSamples;

  // Files that are no level.
  cases.push_back({"empty", "empty.phd", {}, kLevelNotALevel, "not a level file: it is empty", true});
  cases.push_back({"three bytes", "short.phd", {0x20, 0, 0}, kLevelNotALevel,
                   "not a level file: it holds 3 bytes, fewer than a level's first word"});
  {
    const std::string text = "not a level at all\n";
    cases.push_back({"a text file", "notes.tr4", {text.begin(), text.end()}, kLevelNotALevel,
                     "not a level file: its first word is 0x20746F6E (\"not \")", true});
  }
  cases.push_back({"an encrypted level", "encrypted.tr4", Read("bad/trc-encrypted.tr4"), kLevelNotALevel,
                   "not a level file: its first word is 0x63345254 (\"TR4c\")"});
  {
    std::mt19937 random(40);
    std::vector<uint8_t> bytes(4096);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random() >> 24);
    cases.push_back({"random bytes", "random.phd", bytes, kLevelNotALevel,
                     "not a level file: its first word is " + FirstWord(bytes), true});
    // The same behind a TR1 level's first word: its page count is random.
    PutU32(bytes, 0, 0x20);
    cases.push_back({"random bytes after a level's word", "random-tr1.phd", bytes, kLevelDamaged,
                     "the file states " + std::to_string(U32(bytes, 4)) + " texture pages, more than it holds"});
  }

  // Files cut short.
  {
    const std::size_t room0 = Tr1RoomCount(tr1) + 2;
    cases.push_back({"TR1 cut inside room 1", "cut.phd", Cut(tr1, room0 + Tr1RoomBytes(tr1, room0) + 500),
                     kLevelDamaged, "the file ends inside room 1", true});
  }
  cases.push_back({"TR1 cut inside its last table", "cut-tables.phd", Cut(tr1, tr1.size() - 2), kLevelDamaged,
                   "the file states " + std::to_string(indices) + " sample indices, more than it holds"});
  cases.push_back({"TR4 cut inside a page chunk", "cut.tr4", Cut(tr4, ChunkAt(tr4, 1) + 108), kLevelDamaged,
                   "the file ends inside the 16-bit page chunk"});
  cases.push_back({"TRC cut inside the level data", "cut.trc", Cut(trc, ChunkAt(trc, 3) + 32 + 8 + 1000),
                   kLevelDamaged, "the file ends inside the level data"});
  {
    const std::size_t first = SampleCountAt(tr4, false) + 4;
    cases.push_back({"TR4 cut inside its first sample", "cut-sample.tr4", Cut(tr4, first + 8 + U32(tr4, first + 4) / 2),
                     kLevelDamaged, "the file ends inside sample 0 of " + std::to_string(samples)});
  }

  // Chunks and counts that the file does not bear out.
  {
    std::vector<uint8_t> bytes = tr4;
    PutU32(bytes, 10, U32(tr4, 10) + 1);
    cases.push_back({"TR4 page chunk that inflates to less than stated", "short-chunk.tr4", bytes, kLevelDamaged,
                     "the 32-bit page chunk does not inflate to its stated " + std::to_string(U32(tr4, 10) + 1) +
                         " bytes"});
  }
  {
    std::vector<uint8_t> bytes = tr4;
    PutU32(bytes, SampleCountAt(tr4, false), 0x7FFFFFFF);
    cases.push_back({"TR4 sample count past the file", "samples.tr4", bytes, kLevelDamaged,
                     "the file states 2147483647 samples, more than it holds"});
  }
  {
    std::vector<uint8_t> bytes = tr1;
    PutU16(bytes, Tr1RoomCount(tr1), 0xFFFF);
    cases.push_back({"TR1 room count past the file", "rooms.phd", bytes, kLevelDamaged,
                     "the file states 65535 rooms, more than it holds"});
  }
  {
    std::vector<uint8_t> bytes = tr1test;
    PutU16(bytes, Tr1RoomCount(tr1test) + 2 + 20, 1501);
    cases.push_back({"TR1 room with more vertices than a room holds", "vertices.phd", bytes, kLevelDamaged,
                     "room 0 holds 1501 vertices, more than the 1500 a room can hold"});
  }

  {
    // TRC room 0: its header at the start of the level data's rooms.
    const std::size_t room0 = ChunkAt(trc, 3) + 32 + 8 + 8;
    std::vector<uint8_t> bytes = trc;
    PutU16(bytes, room0 + 56, 51);
    cases.push_back({"TRC room with more lights than a room holds", "lights.trc", bytes, kLevelDamaged,
                     "room 0 holds 51 lights, more than the 50 a room can hold"});
    bytes = trc;
    PutU32(bytes, room0 + 4, 0x7FFFFFFF);
    cases.push_back({"TRC room larger than the level data", "room.trc", bytes, kLevelDamaged,
                     "the level data ends inside room 0"});
  }

  // Header page counts that disagree with the pages of the chunks (TR4: 1
  // room, 6 object and 0 bump pages in 7; TRC: 1, 9 and 0 in 10).
  const unsigned tr4_pages = U32(tr4, 10) / 262144, trc_pages = U32(trc, 10) / 262144;
  const struct {
    const char* what;
    const std::vector<uint8_t>* file;
    const char* name;
    std::size_t at;
    uint16_t count;
    bool tools;
  } counts[] = {
      {"TR4 room pages 0x7FFF", &tr4, "rooms.tr4", 4, 0x7FFF, true},
      {"TR4 object pages 0xFFFF", &tr4, "objects.tr4", 6, 0xFFFF, false},
      {"TR4 bump pages 1", &tr4, "bump.tr4", 8, 1, false},
      {"TRC bump pages 0xFFFF", &trc, "bump.trc", 8, 0xFFFF, true},
      {"TRC object pages 0", &trc, "objects.trc", 6, 0, false},
  };
  for (const auto& c : counts) {
    std::vector<uint8_t> bytes = *c.file;
    PutU16(bytes, c.at, c.count);
    cases.push_back({c.what, c.name, bytes, kLevelDamaged,
                     PageCounts(U16(bytes, 4), U16(bytes, 6), U16(bytes, 8), c.file == &tr4 ? tr4_pages : trc_pages),
                     c.tools});
  }
  return cases;
}

}  // namespace damaged_levels
