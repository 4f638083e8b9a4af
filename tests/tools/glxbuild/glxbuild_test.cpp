// glxbuild run as a program: every project made in code against every real
// base level (and .tub and .trg copies), each output read back and checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "build_projects.h"
#include "glxbuild_run.h"
#include "built_level_check.h"
#include "level/build/sectors.h"
#include "level/level.h"
#include "support/levels_dir.h"

namespace {

namespace fs = std::filesystem;

// The build's own lines: from "Building new level" on.
std::vector<std::string> BuildLines(const TRun& run) {
  auto first = std::find_if(run.Out.begin(), run.Out.end(),
                            [](const std::string& l) { return l.rfind("Building new level ", 0) == 0; });
  return std::vector<std::string>(first, run.Out.end());
}

struct TBase {
  std::string File;       // in the levels folder
  std::string Extension;  // of the base (saved again when it differs) and of the output
};

const std::vector<TBase>& Bases() {
  static const std::vector<TBase> bases{
      {"tr1-test.phd", ".phd"},   {"tr1-altroom.phd", ".phd"}, {"tr1-cutscene.phd", ".phd"},
      {"tr1-full.phd", ".phd"},   {"tr1-test.phd", ".tub"},    {"tr2-test.tr2", ".tr2"},
      {"tr2-test.tr2", ".trg"},   {"tr3-test.tr2", ".tr2"},    {"tr4-test.tr4", ".tr4"},
      {"trc-test.trc", ".trc"},   {"trc-lake.trc", ".trc"},
  };
  return bases;
}

class GlxbuildRealLevels : public testing::TestWithParam<TBase> {};

TEST_P(GlxbuildRealLevels, EveryProjectBuildsAndReadsBack) {
  const TBase& base = GetParam();
  TTestFolder folder;
  std::string basePath = RealLevelPath(base.File);
  if (fs::path(base.File).extension() != base.Extension) {
    // The .tub and .trg forms: the level saved again under that extension.
    basePath = folder.File("base" + base.Extension);
    Ttrlevel copy;
    ASSERT_EQ(copy.LoadFromFile(RealLevelPath(base.File)), kLevelReadOk);
    ASSERT_EQ(copy.SaveToFile(basePath), kLevelSaveOk);
  }
  WriteTestPicture(folder.File("tex.bmp"), 256, 512);
  for (TBuildProject& b : MakeBuildProjects()) {
    SCOPED_TRACE(b.Name);
    const std::string project = folder.File(b.Name + ".glx");
    ASSERT_TRUE(SaveBuildProject(b.Project, project));
    const std::string out = folder.File(b.Name + base.Extension);
    Ttrlevel probe;
    ASSERT_EQ(probe.LoadFromFile(basePath), kLevelReadOk);
    const bool dummy = probe.VersionCode == TRC && b.Name == "objects";
    std::vector<std::string> args{"--base", basePath, "--texture", folder.File("tex.bmp")};
    if (dummy) args.push_back("--dummy");
    args.insert(args.end(), {project, out});
    const TRun run = RunGlxbuild(folder, args);
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(LogMismatch(BuildLines(run), ExpectedBuildLog(out, b.Expect, probe.VersionCode, 2)), "");
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(level.VersionCode, probe.VersionCode);
    CheckBuiltLevel(level, b.Expect, dummy);
    if (b.Name == "objects") {
      // The same build again gives the same bytes.
      const std::string again = folder.File("again" + base.Extension);
      args.back() = again;
      ASSERT_EQ(RunGlxbuild(folder, args).Code, 0);
      EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(out));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bases, GlxbuildRealLevels, testing::ValuesIn(Bases()),
                         [](const testing::TestParamInfo<TBase>& base) {
                           std::string name = base.param.File + base.param.Extension;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

class GlxbuildRoads : public GlxbuildFolder {
 protected:
  std::vector<std::string> Args(std::initializer_list<std::string> extra, const std::string& out) const {
    return GlxbuildFolder::Args(RealLevelPath("tr2-test.tr2"), extra, out);
  }
};

TEST_F(GlxbuildRoads, ScriptErrorWritesNothing) {
  std::ofstream(folder.File("bad.txt")) << "no such command\n";
  const std::string out = folder.File("out.tr2");
  const TRun run = RunGlxbuild(folder, Args({"--script", folder.File("bad.txt")}, out));
  EXPECT_EQ(run.Code, 2);
  ASSERT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Out.back(), "***Levels WAS NOT BUILT***");
  EXPECT_NE(run.Err.find("message: Error at line "), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(GlxbuildRoads, MissingBaseBuildsNothingMissingMeshGoesOn) {
  const std::string out = folder.File("out.tr2");
  std::vector<std::string> args = Args({}, out);
  args[1] = folder.File("none.tr2");
  TRun run = RunGlxbuild(folder, args);
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("not found"), std::string::npos) << run.Err;
  EXPECT_FALSE(fs::exists(out));

  // A mesh file the project names is looked for by the build, which goes on
  // without it.
  TBuildProject b = std::move(MakeBuildProjects()[0]);
  b.Project.MeshesFile.assign(folder.File("none.msh"));
  ASSERT_TRUE(SaveBuildProject(b.Project, project));
  run = RunGlxbuild(folder, Args({}, out));
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(std::find(run.Out.begin(), run.Out.end(), "Mirel Msh file WAS NOT USED"), run.Out.end());
  EXPECT_EQ(run.Out.back(), "***** DONE *****");
  EXPECT_TRUE(fs::exists(out));
}

TEST_F(GlxbuildRoads, FailedWriteAndFailedRepack) {
  TRun run = RunGlxbuild(folder, Args({}, folder.File("no/folder/out.tr2")));
  EXPECT_EQ(run.Code, 3);
  ASSERT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Out.back(), "***The new level file could not be written***");

  const std::string out = folder.File("out.tr2");
  run = RunGlxbuild(folder, Args({"--optimize", "--texgrind", "/bin/false"}, out));
  EXPECT_EQ(run.Code, 4);
  // Like exits 1 to 3, exit 4 says why on standard error. A program that
  // fails without a word is no Texgrind: its exit code is not read as one of
  // Texgrind's.
  EXPECT_EQ(run.Err, "not repacked: the repacker failed (exit 1)\n");
  ASSERT_GE(run.Out.size(), 3u);
  EXPECT_EQ(run.Out[run.Out.size() - 3], "Optimizing Textures via Optimizer tool...");
  EXPECT_EQ(run.Out[run.Out.size() - 2], "***the repacker failed (exit 1)***");
  EXPECT_EQ(run.Out.back(), "***** DONE *****");
}

// A repacker that fails says why: its exit code as it is or the signal that
// ended it, and what it wrote on standard error, whatever program it is (no
// meaning of Texgrind's is read into its code). The level stays written;
// exit 4.
TEST_F(GlxbuildRoads, ARepackerThatFailsOrIsKilledIsToldAsItIs) {
  struct TCase {
    const char* script;
    const char* line;    // the log's line before DONE
    const char* reason;  // standard error
  };
  const TCase cases[] = {
      {"echo 'There is a error trying to save this file' >&2\necho 'No space left on device' >&2\nexit 5",
       "***the repacker failed (exit 5)***",
       "not repacked: the repacker failed (exit 5): There is a error trying to save this file; No space left on "
       "device\n"},
      {"echo 'disk full here' >&2\nexit 2", "***the repacker failed (exit 2)***",
       "not repacked: the repacker failed (exit 2): disk full here\n"},
      // Control characters reach neither the terminal nor the log: shown as
      // text, ordinary UTF-8 text kept.
      {"printf '\\033[2J\\033[31mdisk full\\033[0m\\007 h\\303\\251re\\n' >&2\nexit 2",
       "***the repacker failed (exit 2)***",
       "not repacked: the repacker failed (exit 2): \\x1b[2J\\x1b[31mdisk full\\x1b[0m\\x07 h\xc3\xa9re\n"},
      {"echo 'out of patience' >&2\nexit 77", "***the repacker failed (exit 77)***",
       "not repacked: the repacker failed (exit 77): out of patience\n"},
      {"echo 'giving up' >&2\nkill -KILL $$", "***the repacker was ended by signal 9 (SIGKILL)***",
       "not repacked: the repacker was ended by signal 9 (SIGKILL): giving up\n"},
      {"kill -SEGV $$", "***the repacker was ended by signal 11 (SIGSEGV)***",
       "not repacked: the repacker was ended by signal 11 (SIGSEGV)\n"},
  };
  const std::string out = folder.File("out.tr2");
  const std::string repacker = folder.File("repacker");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::ofstream(repacker) << "#!/bin/sh\n" << c.script << "\n";
    fs::permissions(repacker, fs::perms::owner_all);
    fs::remove(out);
    const TRun run = RunGlxbuild(folder, Args({"--optimize", "--texgrind", repacker}, out));
    EXPECT_EQ(run.Code, 4);
    EXPECT_EQ(run.Err, c.reason);
    ASSERT_GE(run.Out.size(), 2u);
    EXPECT_EQ(run.Out[run.Out.size() - 2], c.line);
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
  }
}

#ifdef TEXGRIND_PROGRAM
TEST_F(GlxbuildRoads, OptimizeRunsTheRepackerOnTheNewLevel) {
  const std::string out = folder.File("out.tr2");
  const TRun run = RunGlxbuild(folder, Args({"--optimize", "--texgrind", TEXGRIND_PROGRAM}, out));
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_EQ(run.Out.back(), "***** DONE *****");
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
}
#endif

TEST_F(GlxbuildRoads, RefusedNamesAndAVersionChangingName) {
  // The project keeps a name in 100 bytes, its folder included as given: an
  // accented letter takes two of them.
  std::string accented;
  for (int i = 0; i < 48; ++i) accented += "\xC3\xA9";  // e acute
  const struct {
    std::string out;
    bool kept;
  } names[] = {
      {folder.File(std::string(101, 'x') + ".tr2"), false},
      {folder.File(accented + accented.substr(0, 44) + ".tr2"), false},  // 70 letters, 140 bytes
      {accented + ".tr2", true},                                         // 48 letters, 100 bytes
      {accented + "x.tr2", false},                                       // 101 bytes
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.out);
    const TRun named = RunGlxbuild(folder, Args({}, n.out), folder.Path());
    if (n.kept) {
      EXPECT_EQ(named.Code, 0) << named.Err;
      EXPECT_TRUE(fs::exists(folder.File(n.out)));
      continue;
    }
    EXPECT_EQ(named.Code, 1);
    EXPECT_EQ(named.Err, "message: The output name is longer than 100 bytes: " + n.out + "\n");
  }

  // A TR2 base written under a ".trg" name becomes a code-4 level.
  TRun run = RunGlxbuild(folder, Args({}, folder.File("out.trg")));
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Err.find("warning: "), std::string::npos) << run.Err;
}

// Object texture 9999 marks a hidden face: a project whose distinct face
// textures, after the base level's own, would reach it is refused with exit 1
// and nothing written, on every family of base level; one face fewer builds
// the level, whose room faces end at object texture 9998, every face there.
TEST_F(GlxbuildRoads, ObjectTexture9999IsNoRoomTexture) {
  WriteTestPicture(folder.File("tall.bmp"), 256, 512);
  for (const char* base : {"tr1-test.phd", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(base);
    const std::string extension = fs::path(base).extension().string();
    const auto build = [&](int faces, const std::string& name) {
      tcuarto_list p;
      MakeDistinctFacesProject(p, faces);
      const std::string file = folder.File(name + ".glx");
      EXPECT_TRUE(SaveBuildProject(p, file));
      return RunGlxbuild(folder, {"--base", RealLevelPath(base), "--texture", folder.File("tall.bmp"), file,
                                  folder.File(name + extension)});
    };
    // The base level's own object textures come first: their count is in
    // the log of any build.
    const TRun probe = build(1, "probe");
    ASSERT_EQ(probe.Code, 0) << probe.Err;
    const std::string label = "Total texture Ids for meshes:";
    const auto line = std::find_if(probe.Out.begin(), probe.Out.end(),
                                   [&](const std::string& l) { return l.rfind(label, 0) == 0; });
    ASSERT_NE(line, probe.Out.end());
    const int meshTextures = std::stoi(line->substr(label.size()));
    const int fit = 9999 - meshTextures;  // the faces that end at 9998
    ASSERT_GT(fit, 0);

    const TRun past = build(fit + 1, "past");
    EXPECT_EQ(past.Code, 1) << past.Err;
    const std::string reason =
        ": object texture 9999 is the mark of a hidden face, not a room texture: room faces end at object texture 9998";
    EXPECT_NE(std::find_if(past.Out.begin(), past.Out.end(),
                           [&](const std::string& l) { return l.size() > reason.size() && l.rfind("room ", 0) == 0 &&
                                                              l.substr(l.size() - reason.size()) == reason; }),
              past.Out.end());
    EXPECT_NE(past.Err.find("not written: room "), std::string::npos) << past.Err;
    ASSERT_FALSE(past.Out.empty());
    EXPECT_EQ(past.Out.back(), "***Levels WAS NOT BUILT***");
    EXPECT_FALSE(fs::exists(folder.File("past" + extension)));

    const TRun fits = build(fit, "fits");
    ASSERT_EQ(fits.Code, 0) << fits.Err;
    EXPECT_EQ(fits.Out.back(), "***** DONE *****");
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(folder.File("fits" + extension)), kLevelReadOk);
    EXPECT_EQ(level.NumObjectTextures, 9999u);
    // Every textured face is a face of its room: 9999 in all with the
    // untextured ones, which show object texture 0.
    std::set<uint16_t> shown;
    for (uint32_t r = 0; r < level.NumRooms; ++r) {
      const troom& room = level.Rooms[r];
      for (uint16_t i = 0; i < room.NumRectangles; ++i) shown.insert(room.Rectangles[i].Texture & 0x3FFF);
    }
    EXPECT_EQ(shown.count(9998), 1u) << "the face of object texture 9998 is in its room";
    int textured = 0;
    for (const uint16_t t : shown) textured += t >= meshTextures ? 1 : 0;
    EXPECT_EQ(textured, fit);
  }
}

}  // namespace
