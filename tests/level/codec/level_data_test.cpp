// The level data of TR4 and TRC files read on its own, without the page
// chunks and samples around it.
#include <gtest/gtest.h>

#include "level/level_data.h"
#include "level_test_support.h"

using namespace level_test;

namespace {

// What a whole file carries around its level data, copied over so that two
// levels can be compared whole.
void TakeWhatSurroundsTheLevelData(const Ttrlevel& from, Ttrlevel& to) {
  // The version word is copied as well, because a level read alone carries kLevelDataWord where
  // the whole file carries its own, and ExpectSameLevel compares the two.
  to.VersionWord = from.VersionWord;
  to.NumRoomPages = from.NumRoomPages;
  to.NumObjectPages = from.NumObjectPages;
  to.NumBumpPages = from.NumBumpPages;
  to.NumPages = from.NumPages;
  to.PageBytes = from.PageBytes;
  to.Pages32 = from.Pages32;
  to.Pages16 = from.Pages16;
  to.PagesMisc = from.PagesMisc;
  to.TrcHeader = from.TrcHeader;
  to.NumSamples = from.NumSamples;
  to.SampleDataSize = from.SampleDataSize;
  to.SampleData = from.SampleData;
}

// A file and the version code its level data is read as; the same code goes to both
// ExtractLevelData and LoadLevelData.
struct TDataCase {
  std::string file;
  int32_t code;
};

class LevelDataAlone : public ::testing::TestWithParam<TDataCase> {};

TEST_P(LevelDataAlone, ReadsAsInTheWholeFile) {
  const TDataCase c = GetParam();
  std::vector<uint8_t> data;
  // ExtractLevelData takes the level data out of the whole file's bytes; the test stops here if it
  // yields none.
  ASSERT_TRUE(ExtractLevelData(ReadBytes(LevelPath(c.file)), c.code, data));
  Ttrlevel whole;
  LoadReal(whole, c.file);
  Ttrlevel level;
  ASSERT_EQ(LoadLevelData(level, data, c.code), kLevelReadOk);
  EXPECT_TRUE(level.IsLoaded());
  EXPECT_EQ(level.VersionCode, c.code);
  EXPECT_EQ(level.VersionWord, kLevelDataWord);
  // Read alone, no page or sample bytes come in; they stay empty until copied over from the whole
  // read.
  EXPECT_TRUE(level.Pages32.empty());
  EXPECT_TRUE(level.SampleData.empty());
  TakeWhatSurroundsTheLevelData(whole, level);
  ExpectSameLevel(whole, level, true);
}

TEST_P(LevelDataAlone, CutsAreDamaged) {
  const TDataCase c = GetParam();
  std::vector<uint8_t> data;
  ASSERT_TRUE(ExtractLevelData(ReadBytes(LevelPath(c.file)), c.code, data));
  // The level data of these files ends with six bytes past the sample
  // indices that the tables do not need.
  const std::size_t needed = data.size() - 6;
  Ttrlevel level;
  // Lengths 0, 5 and 8 cut inside the first words, needed / 2 and needed - 1 cut inside the
  // tables; each stops short of what the tables need, so each must be refused.
  for (const std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{8}, needed / 2, needed - 1}) {
    // A full read comes first each time, so a refusal is shown to unload a level that was loaded,
    // not just leave an empty one empty.
    ASSERT_EQ(LoadLevelData(level, data, c.code), kLevelReadOk);
    EXPECT_EQ(LoadLevelData(level, std::span<const uint8_t>(data.data(), length), c.code), kLevelDamaged)
        << c.file << " cut at " << length;
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_EQ(level.NumRooms, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LevelDataAlone,
                         ::testing::Values(TDataCase{"tr4-test.tr4", TR4}, TDataCase{"trc-test.trc", TRC},
                                           TDataCase{"trc-lake.trc", TRC}),
                         [](const auto& param_info) {
                           // The name is the file name up to its first dot with dashes made
                           // underscores, e.g. "trc-lake.trc" gives "trc_lake", as gtest names
                           // take only letters, digits and underscores.
                           std::string name = param_info.param.file.substr(0, param_info.param.file.find('.'));
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

TEST(LevelDataAlone, OtherCodesAndShortFiles) {
  const std::vector<uint8_t> tr4 = ReadBytes(LevelPath("tr4-test.tr4"));
  // The data starts non-empty so that each refused extraction is seen to clear it.
  std::vector<uint8_t> data{1, 2, 3};
  EXPECT_FALSE(ExtractLevelData(ReadBytes(LevelPath("tr3-test.tr2")), TR3, data));
  EXPECT_TRUE(data.empty());
  data = {1, 2, 3};
  // The first 100 bytes of a TR4 file are too few to hold its level data, so extraction is
  // refused.
  EXPECT_FALSE(ExtractLevelData(std::span<const uint8_t>(tr4.data(), 100), TR4, data));
  EXPECT_TRUE(data.empty());
  ASSERT_TRUE(ExtractLevelData(tr4, TR4, data));
  Ttrlevel level;
  // TR4 level data read with the TR3 code is refused as not a level, and nothing is loaded.
  EXPECT_EQ(LoadLevelData(level, data, TR3), kLevelNotALevel);
  EXPECT_FALSE(level.IsLoaded());
}

}  // namespace
