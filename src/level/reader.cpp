// Reading a game level file of any of the seven version codes.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "foundation/message.h"
#include "foundation/zfile.h"
#include "level/codec_tables.h"
#include "level/level_data.h"
#include "platform/file/file_kind.h"

namespace {

// A whole file mapped read-only for the time of one read.
//
// Accepted risk: another program that cuts the file short while it is being
// read makes the pages past the new end unreadable, and touching them ends
// this process with SIGBUS. Reading through the mapping is kept for its speed
// all the same, as version-control tools keep it for their pack files; the
// read itself is short, and MAP_POPULATE brings the pages in at once.
class TMappedFile {
 public:
  explicit TMappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      openError_ = errno;
      return;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                       fd, 0);
      if (p != MAP_FAILED) {
        data_ = static_cast<const uint8_t*>(p);
        size_ = static_cast<std::size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~TMappedFile() {
    if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
  }
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;
  bool Ok() const { return data_ != nullptr; }
  // The system's error when the file could not be opened, else 0.
  int OpenError() const { return openError_; }
  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  int openError_ = 0;
};

// Why the file cannot be opened or read, for the reader's caller: a whole
// sentence naming the file.
void SayWhy(std::string* why, const std::string& path, const std::string& reason) {
  if (why != nullptr) *why = "Cannot read \"" + path + "\": " + reason;
}

// Why a file is refused as no level, or as a damaged one: the reason alone.
// The first reason given stands. Returns false, for the refusing step.
bool Refuse(std::string* why, const std::string& reason) {
  if (why != nullptr && why->empty()) *why = reason;
  return false;
}

// What a reader of the level data is called in reasons: a classic level's
// data runs to the end of the file; a TR4 or TRC level's is a block of its
// own.
const char* DataNoun(int32_t code) { return code >= TR4 ? "the level data" : "the file"; }

// A zlib chunk: uncompressed size, compressed size, the stream. The chunk is
// damaged unless it inflates to exactly its stated size.
bool InflateChunk(TByteReader& r, const char* name, std::vector<uint8_t>& out, uint32_t& size, uint32_t& packed,
                  std::string* why) {
  size = r.ReadU32();
  packed = r.ReadU32();
  const std::span<const uint8_t> stream = r.ReadSpan(packed);
  if (!r.Ok()) return Refuse(why, std::string("the file ends inside the ") + name);
  // zlib cannot expand data by more than about 1032 to 1; a larger stated
  // size is damage, and must not be allocated.
  if (size > uint64_t{packed} * 1032 + 1024 || size > INT32_MAX ||
      !InflateBuffer(stream.data(), static_cast<int32_t>(packed), static_cast<int32_t>(size), out,
                     static_cast<int32_t>(size)) ||
      out.size() != size) {
    out.clear();
    return Refuse(why, std::string("the ") + name + " does not inflate to its stated " + std::to_string(size) +
                           " bytes");
  }
  return true;
}

// Reads rooms one at a time, so that storage grows only with rooms that are
// really in the file. A room refused names itself in why (when given): a
// count past what a room holds (the file may be whole, only too full for
// the level model), or the data ending inside it.
template <class ReadRoom>
bool ReadRooms(Ttrlevel& L, TByteReader& r, uint32_t count, std::size_t min_room_bytes,
               ReadRoom read_room, std::string* why) {
  const std::string data = DataNoun(L.VersionCode);
  if (count > 0xFFFF) {
    return Refuse(why, data + " states " + std::to_string(count) + " rooms, more than the 65535 a level can hold");
  }
  if (!r.CanRead(count, min_room_bytes)) {
    return Refuse(why, data + " states " + std::to_string(count) + " rooms, more than it holds");
  }
  L.Rooms.clear();
  L.Rooms.reserve(std::min<uint32_t>(count, 256));
  double gauge = 0.0;
  for (uint32_t i = 0; i < count; ++i) {
    L.Rooms.emplace_back();
    std::string refusal;
    if (!read_room(L.Rooms.back(), refusal)) {
      const std::string room = "room " + std::to_string(i);
      return Refuse(why, refusal.empty() ? data + " ends inside " + room : room + " " + refusal);
    }
    gauge += 30.0 / count;
    L.SetGauge(50 + static_cast<int32_t>(gauge));
  }
  L.NumRooms = static_cast<uint16_t>(count);
  L.SetGauge(80);
  return true;
}

bool ReadClassicRoom(TByteReader& r, troom& room, int32_t code, std::string& refusal) {
  TLevelIn io(r);
  io.I32(room.X);
  io.I32(room.Z);
  io.I32(room.YBottom);
  io.I32(room.YTop);
  io.U32(room.DataSize);
  const bool read = XferClassicRoomBody(io, room, code);
  refusal = io.refusal;
  return read;
}

// Classic room: 20 bytes of position and size, five list counts, the sector
// grid size, ambient, light and static counts, alternate room and flags.
constexpr std::size_t kMinClassicRoomBytes = 20 + 10 + 4 + 2 + 4 + 4;
constexpr std::size_t kMinTrcRoomBytes = 216;

// A chunk of a TR4 or TRC file: two size words, then the stored stream.
// False, with the reason, when the file ends inside it.
bool SkipChunk(TByteReader& r, const char* name, std::string* why) {
  r.Skip(4);
  r.Skip(r.ReadU32());
  return r.Ok() || Refuse(why, std::string("the file ends inside the ") + name);
}

constexpr const char* kPageChunkNames[] = {"32-bit page chunk", "16-bit page chunk", "third page chunk"};

// A reader at the level data of a TR4 or TRC file (TR4: its chunk; TRC: the
// two size words in front of it), past the three page chunks.
TByteReader AtLevelData(std::span<const uint8_t> file, int32_t code, std::string* why) {
  TByteReader r(file);
  r.Skip(4 + 6);
  if (!r.Ok()) {
    Refuse(why, "the file ends inside its page counts");
    return r;
  }
  for (const char* name : kPageChunkNames) {
    if (!SkipChunk(r, name, why)) return r;
  }
  if (code == TRC) {
    r.Skip(kTrcHeaderBytes);
    if (!r.Ok()) Refuse(why, "the file ends inside the TRC header");
  }
  return r;
}

// A reader at the sample count of a TR4 or TRC file.
TByteReader AtSampleBlock(std::span<const uint8_t> file, int32_t code, std::string* why) {
  TByteReader r = AtLevelData(file, code, why);
  if (!r.Ok()) return r;
  if (code == TR4) {
    SkipChunk(r, "level data chunk", why);
  } else {
    const uint32_t size = r.ReadU32();
    r.Skip(4);
    r.Skip(size);
    if (!r.Ok()) Refuse(why, "the file ends inside the level data");
  }
  return r;
}

// The sample block of a TR4 or TRC file, from its count word to the end of
// the file: for each sample its uncompressed and its stored size, then the
// stored bytes. The block is kept as it stands; it is damaged unless the
// count's worth of whole records is there.
bool ReadSamples(Ttrlevel& L, TByteReader& r, std::string* why) {
  if (!r.Ok()) return false;  // the file ended before the block, said already
  L.NumSamples = r.ReadU32();
  if (!r.Ok()) return Refuse(why, "the file ends before its sample count");
  const std::span<const uint8_t> block = r.ReadSpan(r.Remaining());
  TByteReader s(block);
  if (!s.CanRead(L.NumSamples, 8)) {
    return Refuse(why, "the file states " + std::to_string(L.NumSamples) + " samples, more than it holds");
  }
  for (uint32_t i = 0; i < L.NumSamples; ++i) {
    s.Skip(4);
    s.Skip(s.ReadU32());
    if (!s.Ok()) {
      return Refuse(why, "the file ends inside sample " + std::to_string(i) + " of " +
                             std::to_string(L.NumSamples));
    }
  }
  L.SampleDataSize = static_cast<uint32_t>(block.size());
  L.SampleData.assign(block.begin(), block.end());
  return true;
}

// The three page counts of a TR4 or TRC header count the pages of the 32-bit
// and of the 16-bit page chunk: the room pages (without bump maps), the
// object pages and the room pages with bump maps, in that order. Both chunks
// hold that many whole pages (262144 and 131072 bytes a page). The third
// chunk (sky and font) is counted by none of them. A header that disagrees
// with its chunks makes other readers take pages that are not there.
bool PageCountsAgree(const Ttrlevel& L, std::string* why) {
  if (L.Pages16Size % 131072 != 0 || uint64_t{L.Pages16Size} * 2 != L.Pages32Size) {
    return Refuse(why, "the 32-bit and 16-bit page chunks do not hold the same whole pages (" +
                           std::to_string(L.Pages32Size) + " and " + std::to_string(L.Pages16Size) +
                           " bytes, where a page takes 262144 and 131072)");
  }
  const uint32_t counted = uint32_t{L.NumRoomPages} + L.NumObjectPages + L.NumBumpPages;
  if (counted != L.Pages16Size / 131072) {
    return Refuse(why, "the header counts " + std::to_string(L.NumRoomPages) + " room, " +
                           std::to_string(L.NumObjectPages) + " object and " + std::to_string(L.NumBumpPages) +
                           " bump pages, " + std::to_string(counted) + " in all, where the page chunks hold " +
                           std::to_string(L.Pages16Size / 131072));
  }
  return true;
}

// Whatever the level data holds after its last record. In a TR4 or TRC file
// that is part of the level data chunk, kept so that a resave drops none of
// it. A classic level ends with its last record: the game's files hold
// nothing after it, and bytes there belong to no level; they are counted for
// the reader's caller and never written again.
void KeepLevelDataTail(Ttrlevel& L, TByteReader& d) {
  const std::span<const uint8_t> tail = d.ReadSpan(d.Remaining());
  if (L.VersionCode <= TR3) {
    L.LevelDataTail.clear();
    L.TrailingBytes = tail.size();
    return;
  }
  L.LevelDataTail.assign(tail.begin(), tail.end());
}

// The level data from its first word: the rooms, then the level-wide tables
// and what follows them.
bool ParseLevelData(Ttrlevel& L, TByteReader& d, std::string* why) {
  const int32_t code = L.VersionCode;
  const std::string data = DataNoun(code);
  if (code == TRC) {
    d.Skip(4);
    const uint32_t rooms = d.ReadU32();
    if (!d.Ok()) return Refuse(why, data + " ends before its room count");
    if (!ReadRooms(L, d, rooms, kMinTrcRoomBytes,
                   [&](troom& room, std::string& refusal) { return ReadTrcRoom(d, room, L, &refusal); }, why)) {
      return false;
    }
  } else {
    L.LevelDataLead = d.ReadU32();
    const uint16_t rooms = d.ReadU16();
    if (!d.Ok()) return Refuse(why, data + " ends before its room count");
    if (!ReadRooms(L, d, rooms, kMinClassicRoomBytes,
                   [&](troom& room, std::string& refusal) { return ReadClassicRoom(d, room, code, refusal); },
                   why)) {
      return false;
    }
  }
  TLevelIn tables(d);
  if (!XferTables(tables, L, code)) {
    return Refuse(why, tables.refusal.empty()
                           ? data + " ends inside the level's tables, at the " + tables.part
                           : data + " " + tables.refusal);
  }
  KeepLevelDataTail(L, d);
  return true;
}

// What every read that reaches the end of the level data does last.
void FinishRead(Ttrlevel& L) {
  L.Palette[0] = 255;
  L.Palette[1] = 0;
  L.Palette[2] = 255;
  L.NumberAnimatedTextures();
}

enum class Parse { Ok, Damaged, PagesOnly };

// A damaged file, and why.
Parse Damaged(std::string* why, const std::string& reason) {
  Refuse(why, reason);
  return Parse::Damaged;
}

Parse ParseLevel(Ttrlevel& L, std::span<const uint8_t> file, bool pages_only, std::string* why) {
  TByteReader r(file);
  r.Skip(4);
  const int32_t code = L.VersionCode;
  std::vector<uint8_t> level_data;  // inflated level data of code 6
  // The sample block closes a TR4 or TRC file. It is checked first, found
  // through the size words alone, so that a file cut short or damaged there
  // is refused before anything is inflated.
  if (code == TR4 || (code == TRC && !pages_only)) {
    TByteReader samples = AtSampleBlock(file, code, why);
    if (!ReadSamples(L, samples, why)) return Parse::Damaged;
  }
  if (code >= TR4) {
    L.NumRoomPages = r.ReadU16();
    L.NumObjectPages = r.ReadU16();
    L.NumBumpPages = r.ReadU16();
    if (!r.Ok()) return Damaged(why, "the file ends inside its page counts");
    if (!InflateChunk(r, kPageChunkNames[0], L.Pages32, L.Pages32Size, L.Pages32Packed, why)) {
      return Parse::Damaged;
    }
    L.SetGauge(20);
    if (!InflateChunk(r, kPageChunkNames[1], L.Pages16, L.Pages16Size, L.Pages16Packed, why)) {
      return Parse::Damaged;
    }
    if (!PageCountsAgree(L, why)) return Parse::Damaged;
    L.SetGauge(30);
    if (!InflateChunk(r, kPageChunkNames[2], L.PagesMisc, L.PagesMiscSize, L.PagesMiscPacked, why)) {
      return Parse::Damaged;
    }
    L.SetGauge(40);
    L.NumPages = L.Pages16Size / 131072;
    L.PageBytes = L.NumPages * 65536;
    if (code == TR4) {
      uint32_t size = 0, packed = 0;
      if (!InflateChunk(r, "level data chunk", level_data, size, packed, why)) return Parse::Damaged;
      L.SetGauge(50);
    }
  } else {
    TLevelIn io(r);
    if (code >= TR2) {
      io.Bytes(L.Palette);
      io.Bytes(L.Palette16);
      if (!r.Ok()) return Damaged(why, "the file ends inside its palettes");
    }
    const uint32_t pages = r.ReadU32();
    if (!r.Ok()) return Damaged(why, "the file ends before its texture page count");
    if (!r.CanRead(pages, code >= TR2 ? 65536 + 131072 : 65536)) {
      return Damaged(why, "the file states " + std::to_string(pages) + " texture pages, more than it holds");
    }
    L.NumPages = pages;
    L.PageBytes = pages * 65536;
    L.SetGauge(30);
    const std::span<const uint8_t> p8 = r.ReadSpan(L.PageBytes);
    L.Pages8.assign(p8.begin(), p8.end());
    if (code >= TR2) {
      const std::span<const uint8_t> p16 = r.ReadSpan(std::size_t{pages} * 131072);
      L.Pages16.assign(p16.begin(), p16.end());
    }
    L.SetGauge(50);
  }
  if (!r.Ok()) return Damaged(why, "the file ends inside its texture pages");
  if (pages_only && code >= TR2) return Parse::PagesOnly;

  if (code == TRC) {
    TLevelIn io(r);
    io.Bytes(L.TrcHeader);
    io.U32(L.TrcLevelDataSize);
    io.U32(L.TrcLevelDataPacked);
    if (!r.Ok()) return Damaged(why, "the file ends inside the TRC header");
    if (L.TrcLevelDataSize > r.Remaining()) return Damaged(why, "the file ends inside the level data");
    TByteReader d(r.Data().subspan(r.Pos(), L.TrcLevelDataSize));
    if (!ParseLevelData(L, d, why)) return Parse::Damaged;
  } else {
    TByteReader d = code == TR4 ? TByteReader(level_data) : r;
    if (!ParseLevelData(L, d, why)) return Parse::Damaged;
  }
  FinishRead(L);
  return Parse::Ok;
}

// The steps once the first word is accepted: the level is cleared and marked
// loaded, then parsed; a damaged parse leaves it empty and not loaded.
template <class Parser>
uint8_t ParseAccepted(Ttrlevel& L, uint32_t word, int32_t code, Parser parse, std::string* why) {
  L.Clear();
  L.VersionWord = word;
  L.LoadedMarker = kLevelLoadedMarker;
  L.VersionCode = code;
  Parse result = Parse::Damaged;
  try {
    result = parse();
  } catch (const std::bad_alloc&) {
    Refuse(why, "the level does not fit in memory");
    result = Parse::Damaged;
  }
  if (result == Parse::Damaged) {
    L.Clear();
    Refuse(why, "the file is damaged");  // a step that gave no reason of its own
    return kLevelDamaged;
  }
  if (result == Parse::Ok) L.SetGauge(100);
  return kLevelReadOk;
}

// Why a file whose first word is none of a level's is no level: what the
// word is (with its bytes as text when they are letters, as in "TR4c").
std::string NotALevel(std::span<const uint8_t> file) {
  if (file.empty()) return "not a level file: it is empty";
  if (file.size() < 4) {
    return "not a level file: it holds " + std::to_string(file.size()) + " bytes, fewer than a level's first word";
  }
  char hex[11];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(TByteReader(file).ReadU32()));
  std::string text;
  for (std::size_t i = 0; i < 4; ++i) {
    if (file[i] < 0x20 || file[i] > 0x7E) {
      text.clear();
      break;
    }
    text += static_cast<char>(file[i]);
  }
  return std::string("not a level file: its first word is ") + hex + (text.empty() ? "" : " (\"" + text + "\")");
}

// Steps after the file's bytes are in memory. A damaged file leaves the level
// empty and not loaded.
uint8_t ReadLevel(Ttrlevel& L, std::span<const uint8_t> file, std::string_view name,
                  bool pages_only, std::string* why) {
  const uint32_t word = file.size() >= 4 ? TByteReader(file).ReadU32() : 0;
  const int32_t code = LevelVersionCode(word, name);
  if (code == 0) {
    L.VersionWord = 0;
    Refuse(why, NotALevel(file));
    return kLevelNotALevel;
  }
  return ParseAccepted(L, word, code, [&] { return ParseLevel(L, file, pages_only, why); }, why);
}

// Releases what the level held before a new read; the level counts as not
// loaded until the new file is accepted.
void ReleaseBeforeRead(Ttrlevel& L) {
  L.SetGauge(0);
  if (L.IsLoaded()) {
    L.Pages8 = {};
    L.Pages16 = {};
    L.Pages32 = {};
    L.PagesMisc = {};
    L.SampleData = {};
  }
  L.LoadedMarker.clear();
  L.SetGauge(10);
}

}  // namespace

uint8_t Ttrlevel::LoadFromMemory(const uint8_t* data, std::size_t size, std::string_view fileName,
                                 bool pagesOnly, std::string* why) {
  if (why != nullptr) why->clear();
  ReleaseBeforeRead(*this);
  const uint8_t result = ReadLevel(*this, std::span<const uint8_t>(data, size), fileName, pagesOnly, why);
  SetGauge(0);
  return result;
}

namespace {

constexpr const char* kDamagedContainer = "its ZLIB container does not inflate to its stated size";

// Reads a level file whole (mapped, or into a buffer where it cannot be
// mapped) and parses it. Throws EInOutError when the file cannot be opened
// or read.
uint8_t ReadLevelFile(Ttrlevel& L, const std::string& fileName, bool pagesOnly, std::string* why) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) {
    SayWhy(why, fileName, std::strerror(errno));
    return kLevelFileMissing;
  }
  if (!S_ISREG(st.st_mode)) {
    SayWhy(why, fileName, std::string(FileKindName(st.st_mode)) + ", not a regular file");
    return kLevelFileMissing;
  }
  // The file is mapped read-only and parsed in place; where it cannot be
  // mapped it is read whole into a buffer.
  const TMappedFile mapped(fileName);
  if (mapped.OpenError() != 0) {
    SayWhy(why, fileName, std::strerror(mapped.OpenError()));
    return kLevelFileMissing;
  }
  if (mapped.Ok()) {
    std::vector<uint8_t> unpacked;
    bool unpacked_ok = false;
    if (!ZParseContainer(mapped.Bytes(), unpacked, unpacked_ok)) {
      return ReadLevel(L, mapped.Bytes(), fileName, pagesOnly, why);
    }
    if (unpacked_ok) return ReadLevel(L, unpacked, fileName, pagesOnly, why);
    ShowPlainMessage(kZlibErrorMessage);
    L.Clear();
    Refuse(why, kDamagedContainer);
    return kLevelDamaged;
  }
  TZfile f;
  ZAssign(f, fileName);
  ZReset(f);
  uint8_t result = kLevelDamaged;
  if (f.damaged) {
    L.Clear();  // damaged container, already reported
    Refuse(why, kDamagedContainer);
  } else {
    result = ReadLevel(L, ZContent(f), fileName, pagesOnly, why);
  }
  ZClose(f, false);
  return result;
}

}  // namespace

uint8_t Ttrlevel::LoadFromFile(const std::string& fileName, bool pagesOnly, std::string* why) {
  if (why != nullptr) why->clear();
  ReleaseBeforeRead(*this);
  uint8_t result = kLevelFileMissing;
  try {
    result = ReadLevelFile(*this, fileName, pagesOnly, why);
  } catch (const std::exception& e) {
    // The file could not be opened or read, or not held in memory whole.
    if (IsLoaded()) Clear();
    result = kLevelFileMissing;
    if (why != nullptr) *why = e.what();
  }
  SetGauge(0);
  return result;
}

uint8_t LoadLevelData(Ttrlevel& level, std::span<const uint8_t> data, int32_t code) {
  if (code != TR4 && code != TRC) return kLevelNotALevel;
  ReleaseBeforeRead(level);
  const uint8_t result = ParseAccepted(
      level, kLevelDataWord, code,
      [&] {
        TByteReader d(data);
        if (!ParseLevelData(level, d, nullptr)) return Parse::Damaged;
        FinishRead(level);
        return Parse::Ok;
      },
      nullptr);
  level.SetGauge(0);
  return result;
}

bool ExtractLevelData(std::span<const uint8_t> file, int32_t code, std::vector<uint8_t>& out) {
  out.clear();
  if (code != TR4 && code != TRC) return false;
  TByteReader r = AtLevelData(file, code, nullptr);
  if (code == TR4) {
    uint32_t size = 0, packed = 0;
    return r.Ok() && InflateChunk(r, "level data chunk", out, size, packed, nullptr);
  }
  const uint32_t size = r.ReadU32();
  r.Skip(4);
  const std::span<const uint8_t> data = r.ReadSpan(size);
  if (!r.Ok()) return false;
  out.assign(data.begin(), data.end());
  return true;
}
