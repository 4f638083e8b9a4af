// Writing a level over a name that is not a regular file, over a file the
// user may not write, or where the file system has no room left: the write
// fails with the reason and nothing in the folder changes.
#include <gtest/gtest.h>

#include "level_test_support.h"
#include "support/hostile_target.h"

using namespace level_test;

namespace {

class LevelWriteTarget : public testing::TestWithParam<TTargetCase> {};

TEST_P(LevelWriteTarget, FailsAndLeavesEverythingAsItWas) {
  const THostileTarget target(GetParam().Kind, "out.phd");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  Ttrlevel level;
  LoadReal(level, "tr1-cutscene.phd");
  const auto [saved, error] = target.AsWriter([&](std::string& text) { return level.SaveToFile(target.Path(), &text); });
  EXPECT_EQ(saved, kLevelSaveFailed);
  EXPECT_NE(error.find(target.Reason()), std::string::npos) << error;
  EXPECT_EQ(target.Untrue(error), "") << error;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelWriteTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

}  // namespace

namespace {

// A symbolic link as the level's name. A dangling one is followed as cp
// follows it: the level is written to the file it names and the link stays.
// The level name rule holds for the file written as well as for the name
// given: a link whose file's name says another game is refused.
TEST(LevelWriteLink, IsFollowedAndTheNameRuleHoldsForTheFileWritten) {
  for (const char* real : {"tr1-cutscene.phd", "tr2-test.tr2", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(real);
    Ttrlevel level;
    LoadReal(level, real);
    const std::string name = std::string("out") + std::string(LevelFileExtension(level.VersionCode));

    const THostileTarget dangling(TTargetKind::DanglingLink, name);
    ASSERT_EQ(LevelNameRefusal(level, dangling.Path()), "");
    std::string error;
    ASSERT_EQ(level.SaveToFile(dangling.Path(), &error), kLevelSaveOk) << error;
    EXPECT_EQ(dangling.Changes(dangling.LinkTargetName()), "") << "the link is kept";
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(dangling.LinkTarget()), kLevelReadOk);
    EXPECT_EQ(back.VersionCode, level.VersionCode);

    const THostileTarget other(TTargetKind::LinkToAnotherGame, name);
    const std::string why = LevelNameRefusal(level, other.Path());
    EXPECT_EQ(why.rfind(other.Path() + " is a symbolic link to " + other.LinkTarget() + ": " + other.LinkTarget(), 0),
              0u)
        << why;
    EXPECT_NE(why.find(std::string(LevelFileExtension(level.VersionCode)) + " (or "), std::string::npos) << why;
  }
}

}  // namespace
