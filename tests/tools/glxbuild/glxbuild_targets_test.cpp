// The new level over a name that is not a regular file, over a file the user
// may not write, or where the file system has no room left: glxbuild fails
// with the reason on standard error and nothing there changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "glxbuild_run.h"
#include "support/hostile_target.h"
#include "support/levels_dir.h"

namespace {

class GlxbuildOutputTarget : public GlxbuildFolder, public testing::WithParamInterface<TTargetCase> {};

TEST_P(GlxbuildOutputTarget, FailsWithTheReasonAndLeavesItAsItWas) {
  const THostileTarget target(GetParam().Kind, "out.tr2");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  // The project and the picture are open to the writer, whoever that is.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const TRun run = RunGlxbuild(folder, Args(RealLevelPath("tr2-test.tr2"), {}, target.Path()), {}, target.WriterPrefix());
  EXPECT_NE(run.Code, 0);
  EXPECT_NE(run.Err.find(target.Reason()), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(target.Named()), std::string::npos) << run.Err;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlxbuildOutputTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

}  // namespace
