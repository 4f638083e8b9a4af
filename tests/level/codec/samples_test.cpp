// The sample block of TR4 and TRC files: the count's worth of whole sample
// records must be there, or the file is damaged.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "level_test_support.h"

using namespace level_test;

namespace {

void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

// A real file with its sample block located.
struct TSampled {
  std::string file;
  std::vector<uint8_t> bytes;
  std::size_t count_at = 0;  // offset of the sample count word
  uint32_t count = 0;
};

TSampled Sampled(const std::string& file) {
  TSampled s{file, ReadBytes(LevelPath(file))};
  Ttrlevel level;
  LoadReal(level, file);
  s.count_at = s.bytes.size() - level.SampleDataSize - 4;
  s.count = level.NumSamples;
  EXPECT_EQ(GetU32(s.bytes, s.count_at), s.count);
  return s;
}

class SampleBlock : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleBlock, EveryCutInTheLastFourKilobytesIsDamaged) {
  const TSampled s = Sampled(GetParam());
  ASSERT_GT(s.count, 0u);
  ASSERT_GT(s.bytes.size() - s.count_at, 4096u);  // the cuts all fall in the samples
  Ttrlevel level;
  std::size_t accepted = 0;
  for (std::size_t length = s.bytes.size() - 4096; length < s.bytes.size(); ++length) {
    const uint8_t result = level.LoadFromMemory(s.bytes.data(), length, s.file);
    EXPECT_EQ(result, kLevelDamaged) << s.file << " cut at " << length;
    if (result != kLevelDamaged) ++accepted;
    if (accepted > 5) break;  // one report is enough for a broken check
  }
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_TRUE(level.SampleData.empty());
  ASSERT_EQ(level.LoadFromMemory(s.bytes.data(), s.bytes.size(), s.file), kLevelReadOk);
  EXPECT_EQ(level.NumSamples, s.count);
  EXPECT_EQ(level.SampleDataSize, s.bytes.size() - s.count_at - 4);
}

TEST_P(SampleBlock, CountsAndSizesThatTheBlockCannotHold) {
  const TSampled s = Sampled(GetParam());
  const std::size_t first = s.count_at + 4;  // the first sample record
  struct TCase {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  const TCase cases[] = {
      {"count 0x1000000", [&](std::vector<uint8_t>& b) { PutU32(b, s.count_at, 0x1000000u); }},
      {"count 0xFFFFFFFF", [&](std::vector<uint8_t>& b) { PutU32(b, s.count_at, 0xFFFFFFFFu); }},
      {"one sample more", [&](std::vector<uint8_t>& b) { PutU32(b, s.count_at, s.count + 1); }},
      {"first stored size one more", [&](std::vector<uint8_t>& b) { PutU32(b, first + 4, GetU32(b, first + 4) + 1); }},
      {"first stored size past the end", [&](std::vector<uint8_t>& b) { PutU32(b, first + 4, 0xFFFFFFF0u); }},
      {"count word cut off", [&](std::vector<uint8_t>& b) { b.resize(s.count_at + 2); }},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = s.bytes;
    c.damage(bytes);
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), s.file), kLevelDamaged) << s.file << ": " << c.what;
    EXPECT_FALSE(level.IsLoaded());
  }
}

// Bytes after the last record stay with the block, and are counted as bytes
// after the level's end: the real file has none.
TEST_P(SampleBlock, BytesAfterTheLastRecordAreKept) {
  const TSampled s = Sampled(GetParam());
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromMemory(s.bytes.data(), s.bytes.size(), s.file), kLevelReadOk);
  EXPECT_EQ(BytesAfterLevelEnd(level), 0u);

  std::vector<uint8_t> bytes = s.bytes;
  PutU32(bytes, s.count_at, s.count - 1);  // the last record becomes extra bytes
  std::size_t last = s.count_at + 4;       // where the last record starts
  for (uint32_t i = 0; i + 1 < s.count; ++i) last += 8 + GetU32(bytes, last + 4);
  ASSERT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), s.file), kLevelReadOk);
  EXPECT_EQ(level.NumSamples, s.count - 1);
  EXPECT_EQ(level.SampleDataSize, bytes.size() - s.count_at - 4);
  EXPECT_TRUE(std::equal(level.SampleData.begin(), level.SampleData.end(), bytes.begin() + static_cast<std::ptrdiff_t>(s.count_at + 4)));
  EXPECT_EQ(BytesAfterLevelEnd(level), bytes.size() - last);

  // Appended bytes, as another program may leave them.
  bytes = s.bytes;
  bytes.insert(bytes.end(), 7, 0x5A);
  ASSERT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), s.file), kLevelReadOk);
  EXPECT_EQ(level.NumSamples, s.count);
  EXPECT_EQ(BytesAfterLevelEnd(level), 7u);
}

// A pages-only read of a TRC file stops before its level data and samples, so
// damage there does not matter; a TR4 file stores its samples before the
// point where such a read stops.
TEST(SampleBlockPagesOnly, TrcStopsBeforeTheSamplesTr4DoesNot) {
  struct TCase {
    std::string file;
    uint8_t result;
  };
  for (const TCase& c : {TCase{"trc-test.trc", kLevelReadOk}, TCase{"tr4-test.tr4", kLevelDamaged}}) {
    std::vector<uint8_t> bytes = ReadBytes(LevelPath(c.file));
    bytes.resize(bytes.size() - 100);
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), c.file, true), c.result) << c.file;
    EXPECT_EQ(level.NumPages > 0, c.result == kLevelReadOk) << c.file;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SampleBlock, ::testing::Values("tr4-test.tr4", "trc-test.trc"),
                         [](const auto& param_info) { return param_info.param.substr(0, 3); });

}  // namespace
