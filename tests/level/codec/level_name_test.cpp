// The level name rule: only the file name decides the game a level is read
// as, and a level is written only under a name that reads back as the game
// it is written as and ends in that game's one extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "level_test_support.h"
#include "support/level_name_cases.h"

using namespace level_test;

namespace {

namespace fs = std::filesystem;

// Every case of the table through the rule and the writer: a refused name
// gets the rule's message, every other name is written and reads back with
// the expected version code.
TEST(LevelNameRule, EveryWrittenFileReadsBackOrTheNameIsRefused) {
  const std::string dir = TempDir("level-name-rule");
  MakeLevelNameCaseFolders(dir);
  std::map<std::string, Ttrlevel> bases;
  for (const TLevelNameCase& c : LevelNameCases()) {
    SCOPED_TRACE(LevelNameCaseTrace(c));
    if (!bases.contains(c.Base)) {
      ASSERT_EQ(bases[c.Base].LoadFromFile(LevelNameCaseBase(c, dir)), kLevelReadOk);
    }
    Ttrlevel& level = bases[c.Base];
    const std::string out = dir + "/" + c.Out;
    if (c.Code == 0) {
      EXPECT_EQ(LevelNameRefusal(level, out), out + c.Refusal);
      continue;
    }
    ASSERT_EQ(LevelNameRefusal(level, out), "");
    ASSERT_EQ(level.SaveToFile(out), kLevelSaveOk);
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(back.VersionCode, c.Code);
    fs::remove(out);
  }
}

// A level that is not loaded is no one's to refuse: its writer says so.
TEST(LevelNameRule, ALevelNotLoadedHasNoRule) {
  const Ttrlevel level;
  EXPECT_EQ(LevelNameRefusal(level, "anything"), "");
  for (int32_t code = TR1; code <= TRC; ++code) EXPECT_FALSE(LevelFileExtension(code).empty()) << code;
  EXPECT_TRUE(LevelFileExtension(0).empty());
  EXPECT_TRUE(LevelFileExtension(8).empty());
}

// A real level inside a folder whose name holds another game's marker reads
// as its own game.
TEST(LevelNameRule, AFolderNamedLikeAnotherGameDoesNotCount) {
  const std::string dir = TempDir("level-name-folders");
  const struct {
    const char* file;
    const char* folder;
    int32_t code;
  } cases[] = {
      {"tr1-cutscene.phd", "x.tub", TR1},
      {"tr2-test.tr2", "x.trg", TR2},
      {"tr4-test.tr4", "x.trc", TR4},
      {"trc-test.trc", "x.tub", TRC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::create_directories(dir + "/" + c.folder);
    const std::string copy = dir + "/" + c.folder + "/" + c.file;
    fs::copy_file(LevelPath(c.file), copy);
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(copy), kLevelReadOk);
    EXPECT_EQ(level.VersionCode, c.code);
  }
}

}  // namespace
