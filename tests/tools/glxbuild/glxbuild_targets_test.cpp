// The new level over a name that is not a regular file, over a file the user
// may not write, where the file system has no room left or past the
// file-size limit, or over links that go round: glxbuild fails with the
// reason on standard error and nothing there changes. A dangling link is
// followed, and the file it names keeps the level name rule. A base level
// glxbuild cannot read is refused with the reader's reason; bytes after a
// base level's end are no part of the level built on it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "glxbuild_run.h"
#include "level/level.h"
#include "support/crowded_room.h"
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
  if (GetParam().Kind == TTargetKind::NameTooLong) {
    // The project keeps the new level's name in 100 bytes: a longer
    // one is refused before anything is built.
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "message: The output name is longer than 100 bytes: " + target.Path() + "\n");
  } else {
    EXPECT_NE(run.Err.find(target.Reason()), std::string::npos) << run.Err;
  }
  EXPECT_NE(run.Err.find(target.Named()), std::string::npos) << run.Err;
  EXPECT_EQ(target.Untrue(run.Err), "") << run.Err;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlxbuildOutputTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

class GlxbuildOutputLink : public GlxbuildFolder {};

TEST_F(GlxbuildOutputLink, ADanglingLinkIsFollowedAndKept) {
  const THostileTarget target(TTargetKind::DanglingLink, "out.tr2");
  const TRun run = RunGlxbuild(folder, Args(RealLevelPath("tr2-test.tr2"), {}, target.Path()));
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(target.Changes(target.LinkTargetName()), "");
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(target.LinkTarget()), kLevelReadOk);
  EXPECT_EQ(level.VersionCode, TR2);
}

TEST_F(GlxbuildOutputLink, ALinkToAnotherGamesNameIsRefused) {
  for (const char* base : {"tr2-test.tr2", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(base);
    const std::string extension = std::filesystem::path(base).extension().string();
    const THostileTarget target(TTargetKind::LinkToAnotherGame, "out" + extension);
    const TRun run = RunGlxbuild(folder, Args(RealLevelPath(base), {}, target.Path()));
    EXPECT_EQ(run.Code, 1);
    EXPECT_NE(run.Err.find(target.Path() + " is a symbolic link to " + target.LinkTarget() + ": "), std::string::npos)
        << run.Err;
    EXPECT_EQ(target.Changes(), "");
  }
}

// A base level with bytes after its end: the level built on it ends where
// the level does, and is the one the same base without them gives.
TEST_F(GlxbuildOutputLink, ABaseLevelsTrailingBytesAreNotBuiltIn) {
  for (const char* base : {"tr1-cutscene.phd", "tr2-test.tr2"}) {
    SCOPED_TRACE(base);
    const std::string extension = std::filesystem::path(base).extension().string();
    const std::string tailed = folder.File(std::string("tailed-") + base);
    std::filesystem::copy_file(RealLevelPath(base), tailed);
    std::ofstream(tailed, std::ios::binary | std::ios::app) << std::string(777, '\x33');
    const std::string out = folder.File("out" + extension), clean = folder.File("clean" + extension);
    const TRun run = RunGlxbuild(folder, Args(tailed, {}, out));
    ASSERT_EQ(run.Code, 0) << run.Err;
    ASSERT_EQ(RunGlxbuild(folder, Args(RealLevelPath(base), {}, clean)).Code, 0);
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(level.TrailingBytes, 0u);
    EXPECT_TRUE(ReadText(out) == ReadText(clean)) << std::filesystem::file_size(out) << " bytes against "
                                                  << std::filesystem::file_size(clean);
  }
}

// A base level the reader refuses: the build is refused with the reader's
// own reason after the message, here a room fuller than a room holds.
TEST_F(GlxbuildOutputLink, ABaseLevelThatCannotBeReadIsRefusedWithTheReadersReason) {
  std::string why;
  const std::vector<uint8_t> bytes = crowded_room::CrowdedLevel(RealLevelPath("tr2-test.tr2"), "tr2-test.tr2", 1, 129, why);
  ASSERT_FALSE(bytes.empty()) << why;
  const std::string base = folder.File("crowded.tr2");
  std::ofstream(base, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  Ttrlevel probe;
  std::string reason;
  ASSERT_EQ(probe.LoadFromFile(base, false, &reason), kLevelDamaged);
  ASSERT_NE(reason.find("129 static meshes"), std::string::npos) << reason;
  const std::string out = folder.File("out.tr2");
  const TRun run = RunGlxbuild(folder, Args(base, {}, out));
  EXPECT_EQ(run.Code, 1);
  EXPECT_EQ(run.Err, "message: The base level " + base + " can not be read: " + reason + "\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
