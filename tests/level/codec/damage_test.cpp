// Damaged, truncated, foreign and missing files: refused with a result that
// says so, nothing read past the end, the level left not loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "foundation/message.h"
#include "foundation/zfile.h"
#include "level_test_support.h"
#include "support/damaged_levels.h"
#include "support/unreadable_file.h"

using namespace level_test;

namespace {

void ExpectNotLoaded(const Ttrlevel& level) {
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_EQ(level.VersionCode, 0);
  EXPECT_EQ(level.NumRooms, 0);
  EXPECT_TRUE(level.Rooms.empty());
  EXPECT_EQ(level.NumFloorData, 0u);
  EXPECT_EQ(level.NumObjectTextures, 0u);
  EXPECT_TRUE(level.Pages8.empty());
  EXPECT_TRUE(level.SampleData.empty());
}

void PutU16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

// Offset of room 0 (its x) in a TR1 file.
std::size_t Tr1FirstRoom(const std::vector<uint8_t>& b) { return 8 + std::size_t{GetU32(b, 4)} * 65536 + 6; }

struct TCut {
  std::string file;
};

class TruncatedLevel : public ::testing::TestWithParam<TCut> {};

TEST_P(TruncatedLevel, EveryCutBeforeTheEndIsDamaged) {
  const TCut cut = GetParam();
  const std::vector<uint8_t> whole = ReadBytes(LevelPath(cut.file));
  // For TR4/TRC the sample records run to the end of the file: a cut there
  // is damage as well.
  const std::size_t end = whole.size();
  std::vector<std::size_t> lengths{0, 3, 4, 5, 9, 100, 4096, end / 3, end / 2, end - 9, end - 2, end - 1};
  for (std::size_t k = 1; k < 12; ++k) lengths.push_back(end * k / 12 + 7);
  Ttrlevel level;
  for (std::size_t length : lengths) {
    LoadReal(level, cut.file);  // a loaded level before every damaged read
    const uint8_t result = level.LoadFromMemory(whole.data(), length, cut.file);
    if (length < 4) {
      EXPECT_EQ(result, kLevelNotALevel) << length;
      EXPECT_FALSE(level.IsLoaded());
    } else {
      EXPECT_EQ(result, kLevelDamaged) << cut.file << " cut at " << length;
      ExpectNotLoaded(level);
    }
    std::vector<uint8_t> out;
    EXPECT_EQ(level.SaveToBuffer(cut.file, out), kLevelSaveNotLoaded);
    EXPECT_TRUE(out.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TruncatedLevel,
                         ::testing::Values(TCut{"tr1-cutscene.phd"}, TCut{"tr2-test.tr2"},
                                           TCut{"tr3-test.tr2"}, TCut{"tr4-test.tr4"},
                                           TCut{"trc-lake.trc"}, TCut{"trc-test.trc"}));

// Every refusal says why, briefly: what the first word is, where the file
// ends, which chunk does not inflate, which count passes what the file or a
// room holds, or how the header's page counts disagree with the pages.
// Read from memory and from a file, after a level was read, the reason is
// the same; the tools' sentence puts the file's name in front of it.
TEST(DamagedLevel, EveryRefusalSaysWhy) {
  const std::string dir = TempDir("damaged-reasons");
  Ttrlevel level;
  for (const damaged_levels::TDamagedLevel& c : damaged_levels::DamagedLevels()) {
    SCOPED_TRACE(c.What);
    LoadReal(level, "tr1-cutscene.phd");
    std::string why = "a reason of a read before";
    EXPECT_EQ(level.LoadFromMemory(c.Bytes.data(), c.Bytes.size(), c.Name, false, &why), c.Result);
    EXPECT_EQ(why, c.Reason);
    EXPECT_FALSE(level.IsLoaded());

    const std::string path = dir + "/" + c.Name;
    WriteBytes(path, c.Bytes);
    LoadReal(level, "tr2-test.tr2");
    const uint8_t result = level.LoadFromFile(path, false, &why);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(why, c.Reason);
    EXPECT_EQ(LevelReadRefusal(path, result, why), "Cannot read \"" + path + "\": " + c.Reason);
  }
  // A good read leaves no reason behind.
  std::string why = "a reason of a read before";
  EXPECT_EQ(level.LoadFromFile(LevelPath("tr4-test.tr4"), false, &why), kLevelReadOk);
  EXPECT_EQ(why, "");
  EXPECT_EQ(LevelReadRefusal("x.tr4", kLevelReadOk, why), "");
}

// The sentence for a file that cannot be opened is the reader's own, which
// names the file; a reason missing is filled in by the result.
TEST(DamagedLevel, TheSentenceOfEveryResult) {
  const std::string dir = TempDir("read-refusal");
  Ttrlevel level;
  std::string why;
  const std::string missing = dir + "/missing.phd";
  ASSERT_EQ(level.LoadFromFile(missing, false, &why), kLevelFileMissing);
  EXPECT_EQ(LevelReadRefusal(missing, kLevelFileMissing, why),
            "Cannot read \"" + missing + "\": " + std::strerror(ENOENT));
  ASSERT_EQ(level.LoadFromFile(dir, false, &why), kLevelFileMissing);
  EXPECT_EQ(LevelReadRefusal(dir, kLevelFileMissing, why), "Cannot read \"" + dir + "\": a folder, not a regular file");
  EXPECT_EQ(LevelReadRefusal("a.phd", kLevelNotALevel, ""), "Cannot read \"a.phd\": not a level file");
  EXPECT_EQ(LevelReadRefusal("a.phd", kLevelDamaged, ""), "Cannot read \"a.phd\": the file is damaged");
}

// A TR4 file whose 16-bit page chunk holds one page fewer than its 32-bit
// chunk, the header counting the fewer: the chunks disagree with each other.
TEST(DamagedLevel, PageChunksThatHoldDifferentPages) {
  Ttrlevel level;
  LoadReal(level, "tr4-test.tr4");
  const std::vector<uint8_t> whole = ReadBytes(LevelPath("tr4-test.tr4"));
  const std::size_t chunk16 = damaged_levels::ChunkAt(whole, 1), misc = damaged_levels::ChunkAt(whole, 2);
  std::vector<uint8_t> stream;
  DeflateBuffer(level.Pages16.data(), static_cast<int32_t>(level.Pages16.size() - 131072), stream);
  std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(chunk16));
  const uint32_t size = level.Pages16Size - 131072;
  for (const uint32_t word : {size, static_cast<uint32_t>(stream.size())}) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  bytes.insert(bytes.end(), stream.begin(), stream.end());
  bytes.insert(bytes.end(), whole.begin() + static_cast<std::ptrdiff_t>(misc), whole.end());
  damaged_levels::PutU16(bytes, 6, static_cast<uint16_t>(level.NumObjectPages - 1));
  const uint32_t pages32 = level.Pages32Size;
  std::string why;
  EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), "a.tr4", false, &why), kLevelDamaged);
  EXPECT_EQ(why, "the 32-bit and 16-bit page chunks do not hold the same whole pages (" +
                     std::to_string(pages32) + " and " + std::to_string(size) +
                     " bytes, where a page takes 262144 and 131072)");
}

TEST(DamagedLevel, BadFilesAreRefused) {
  Ttrlevel level;
  TRecordingGauge gauge;
  level.Gauge = &gauge;
  EXPECT_EQ(level.LoadFromFile(LevelPath("bad/tr1-modified.phd")), kLevelDamaged);
  ExpectNotLoaded(level);
  EXPECT_EQ(gauge.Progress(), 0);
  EXPECT_EQ(level.Gauge, &gauge);  // the gauge stays attached
  EXPECT_EQ(level.LoadFromFile(LevelPath("bad/trc-encrypted.tr4")), kLevelNotALevel);
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_EQ(level.VersionWord, 0u);
}

TEST(DamagedLevel, MissingFileAndForeignWord) {
  Ttrlevel level;
  LoadReal(level, "tr1-cutscene.phd");
  EXPECT_EQ(level.LoadFromFile(LevelPath("no-such-level.phd")), kLevelFileMissing);
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_TRUE(level.Pages8.empty());

  LoadReal(level, "tr2-test.tr2");
  const std::vector<uint8_t> foreign{0x21, 0, 0, 0, 1, 2, 3, 4};
  EXPECT_EQ(level.LoadFromMemory(foreign.data(), foreign.size(), "x.phd"), kLevelNotALevel);
  EXPECT_EQ(level.VersionWord, 0u);
  EXPECT_EQ(level.VersionCode, TR2);  // unchanged
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_TRUE(level.Pages16.empty());
  std::vector<uint8_t> out;
  EXPECT_EQ(level.SaveToBuffer("x.tr2", out), kLevelSaveNotLoaded);
}

// Files that cannot be read at all give result 1 and no exception, and leave
// a level read before not loaded.
TEST(DamagedLevel, FilesThatCannotBeReadGiveResultOne) {
  const std::string dir = TempDir("unreadable");
  struct TCase {
    const char* what;
    std::string path;
  };
  std::vector<TCase> cases{{"missing", dir + "/missing.tr4"}, {"a folder", dir}};
  const std::string unreadable = UnreadableFile(dir + "/unreadable.tr2");
  if (!unreadable.empty()) cases.push_back({"no read access", unreadable});
  Ttrlevel level;
  TRecordingGauge gauge;
  level.Gauge = &gauge;
  for (const TCase& c : cases) {
    LoadReal(level, "tr2-test.tr2");
    uint8_t result = kLevelReadOk;
    EXPECT_NO_THROW(result = level.LoadFromFile(c.path)) << c.what;
    EXPECT_EQ(result, kLevelFileMissing) << c.what;
    EXPECT_FALSE(level.IsLoaded()) << c.what;
    EXPECT_TRUE(level.Pages16.empty()) << c.what;
    EXPECT_EQ(gauge.Progress(), 0) << c.what;
  }
  if (unreadable.empty()) GTEST_SKIP() << "no regular file here that cannot be opened for reading";
}

TEST(DamagedLevel, RoomCountsAboveTheRoomsCapacities) {
  const std::vector<uint8_t> whole = ReadBytes(LevelPath("tr1-test.phd"));
  const std::size_t room = Tr1FirstRoom(whole);
  struct TCase {
    const char* what;
    std::size_t at;
    uint16_t value;
  };
  const uint16_t vertices = static_cast<uint16_t>(whole[room + 20] | (whole[room + 21] << 8));
  const TCase cases[] = {
      {"vertices", room + 20, 1501},
      {"rectangles", room + 22 + std::size_t{vertices} * 8, 2001},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = whole;
    PutU16(bytes, c.at, c.value);
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), "a.phd"), kLevelDamaged) << c.what;
    ExpectNotLoaded(level);
  }
  // The room count itself: far more rooms than the file could hold.
  std::vector<uint8_t> bytes = whole;
  PutU16(bytes, room - 2, 0xFFFF);
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), "a.phd"), kLevelDamaged);
  ExpectNotLoaded(level);
}

TEST(DamagedLevel, Tr4ChunksMustInflateToTheirStatedSize) {
  const std::vector<uint8_t> whole = ReadBytes(LevelPath("tr4-test.tr4"));
  struct TCase {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  const TCase cases[] = {
      {"stated size one more", [](std::vector<uint8_t>& b) { PutU32(b, 10, GetU32(b, 10) + 1); }},
      {"stated size one less", [](std::vector<uint8_t>& b) { PutU32(b, 10, GetU32(b, 10) - 1); }},
      {"huge stated size", [](std::vector<uint8_t>& b) { PutU32(b, 10, 0x7FFFFFF0u); }},
      {"packed size past the end", [](std::vector<uint8_t>& b) { PutU32(b, 14, 0x7FFFFFF0u); }},
      {"stream bytes", [](std::vector<uint8_t>& b) {
         for (std::size_t i = 40; i < 60; ++i) b[i] ^= 0x5A;
       }},
      {"level data chunk", [](std::vector<uint8_t>& b) {
         std::size_t at = 10;
         for (int chunk = 0; chunk < 3; ++chunk) at += 8 + GetU32(b, at + 4);
         PutU32(b, at, GetU32(b, at) + 2);
       }},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = whole;
    c.damage(bytes);
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), "a.tr4"), kLevelDamaged) << c.what;
    ExpectNotLoaded(level);
  }
}

TEST(DamagedLevel, ContainerWrappedLevels) {
  const std::string dir = TempDir("container");
  const std::vector<uint8_t> plain = ReadBytes(LevelPath("tr1-cutscene.phd"));
  const std::vector<uint8_t> packed = ZBuildContainer(plain);
  WriteBytes(dir + "/packed.phd", packed);
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(dir + "/packed.phd"), kLevelReadOk);
  Ttrlevel reference;
  LoadReal(reference, "tr1-cutscene.phd");
  ExpectSameLevel(reference, level, true);

  std::vector<uint8_t> broken(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
  WriteBytes(dir + "/broken.phd", broken);
  std::vector<std::string> messages;
  const TPlainMessageHandler previous =
      SetPlainMessageHandler([&](const std::string& text) { messages.push_back(text); });
  EXPECT_EQ(level.LoadFromFile(dir + "/broken.phd"), kLevelDamaged);
  SetPlainMessageHandler(previous);
  ExpectNotLoaded(level);
  EXPECT_EQ(messages.size(), 1u);
}

TEST(DamagedLevel, ANewReadLeavesNothingOfTheOldLevel) {
  Ttrlevel level;
  LoadReal(level, "tr1-full.phd");  // 38 rooms
  ASSERT_EQ(level.Rooms[20].NumVertices > 0, true);
  LoadReal(level, "tr3-test.tr2");  // 4 rooms
  EXPECT_EQ(level.Rooms.size(), 4u);
  Ttrlevel fresh;
  LoadReal(fresh, "tr3-test.tr2");
  ExpectSameLevel(fresh, level, true);
  // Fields a TR3 file does not carry are those of a fresh read too.
  EXPECT_EQ(level.Rooms[0].Vertices12[0], fresh.Rooms[0].Vertices12[0]);
  EXPECT_EQ(level.ItemsTR1, fresh.ItemsTR1);
}

}  // namespace
