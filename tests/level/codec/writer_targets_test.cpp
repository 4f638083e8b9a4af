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
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelWriteTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

}  // namespace
