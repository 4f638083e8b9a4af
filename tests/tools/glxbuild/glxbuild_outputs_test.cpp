// What glxbuild writes, and what it says when it writes nothing: the new
// level is never one of the build's inputs, it reads back as the level it
// is, a file named by an option must be a regular file, and every refusal
// says why on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "build_projects.h"
#include "glxbuild_run.h"
#include "level/level.h"
#include "scene/room_ops.h"
#include "support/levels_dir.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The names in the folder with the bytes of each, leaving out the files
// that catch the program's output.
std::map<std::string, std::vector<uint8_t>> Contents(const TTestFolder& folder) {
  std::map<std::string, std::vector<uint8_t>> contents;
  for (const std::string& name : folder.List()) {
    if (name == "stdout.txt" || name == "stderr.txt") continue;
    const std::string path = folder.File(name);
    contents[name] = fs::is_regular_file(path) ? ReadFileBytes(path) : std::vector<uint8_t>{};
  }
  return contents;
}

class GlxbuildOutputs : public GlxbuildFolder {
 protected:
  // The project p.glx holds.
  static tcuarto_list RoomProject() { return std::move(MakeBuildProjects()[0].Project); }
};

// OUT naming an input, by its name or through a link, is refused before
// anything is built: exit 1, the input named on standard error, every file
// as it was and none added.
TEST_F(GlxbuildOutputs, ANewLevelOverAnInputIsRefused) {
  // The base level is a copy, so that a failure cannot reach the real one.
  const std::string base = folder.File("base.tr2");
  WriteFileBytes(base, ReadFileBytes(RealLevelPath("tr2-test.tr2")));
  const std::string mesh = folder.File("rooms.msh"), script = folder.File("triggers.txt");
  WriteFileBytes(mesh, Bytes("mesh"));
  WriteFileBytes(script, Bytes("; no commands\n"));
  // A project that names its own script, with blanks around the name.
  tcuarto_list stored = RoomProject();
  stored.ScriptFile.assign("  " + script);
  const std::string storing = folder.File("stores.glx");
  ASSERT_TRUE(SaveBuildProject(stored, storing));
  ASSERT_EQ(::symlink(base.c_str(), folder.File("link.tr2").c_str()), 0);
  ASSERT_EQ(::link(base.c_str(), folder.File("hard.tr2").c_str()), 0);
  struct TCase {
    std::string out;
    std::vector<std::string> extra;
    std::string projectFile;
    std::string what, input;
  };
  const TCase cases[] = {
      {project, {}, project, "project file", project},
      {base, {}, project, "base level", base},
      {folder.File("link.tr2"), {}, project, "base level", base},
      {folder.File("hard.tr2"), {}, project, "base level", base},
      {folder.File("tex.bmp"), {}, project, "texture file", folder.File("tex.bmp")},
      {mesh, {"--mesh", mesh}, project, "meshes file", mesh},
      {script, {"--script", script}, project, "scripting file", script},
      {script, {}, storing, "scripting file", script},
  };
  const auto before = Contents(folder);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.out);
    std::vector<std::string> args{"--base", base, "--texture", folder.File("tex.bmp")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    args.insert(args.end(), {c.projectFile, c.out});
    const TRun run = RunGlxbuild(folder, args);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "message: The new level " + c.out + " is the " + c.what + " " + c.input +
                           ": the build would write over it. Give the new level another name.\n");
    EXPECT_EQ(Contents(folder), before);
  }
}

// A base level of each version code built to names of each extension: the
// level reader reads the new level back as the version it was written as,
// or the build is refused before anything is written, naming the
// extensions that fit.
TEST_F(GlxbuildOutputs, TheNewLevelReadsBackOrIsRefused) {
  ASSERT_EQ(fs::create_directory(folder.File("x.trc")), true);
  // The two forms that only a name gives, saved again under that name.
  for (const auto& [from, to] : {std::pair{"tr1-test.phd", "base.tub"}, std::pair{"tr2-test.tr2", "base.trg"}}) {
    Ttrlevel copy;
    ASSERT_EQ(copy.LoadFromFile(RealLevelPath(from)), kLevelReadOk);
    ASSERT_EQ(copy.SaveToFile(folder.File(to)), kLevelSaveOk);
  }
  const std::string tr4Fit = "Give it the extension .phd, .tub, .tr2 or .tr4 (small or capital letters).";
  const std::string trcFit = "Give it the extension .trc (small or capital letters).";
  struct TCase {
    std::string base;  // a real level, or a file of the test's folder
    std::string out;   // in the test's folder
    int32_t code;      // read back as; 0: refused
    std::string refusal = {};
  };
  const TCase cases[] = {
      {"tr1-test.phd", "out", TR1},
      {"tr1-test.phd", "out.phd", TR1},
      {"tr1-test.phd", "out.tub", TR1_TUB},
      {"tr1-test.phd", "out.TUB", TR1_TUB},
      {"tr1-test.phd", "out.trc", TR1},
      {"base.tub", "out.tub", TR1_TUB},
      {"base.tub", "out.phd", TR1},
      {"tr2-test.tr2", "out", TR2},
      {"tr2-test.tr2", "out.trg", TR2_TRG},
      {"tr2-test.tr2", "out.trc", TR2},
      {"base.trg", "out.trg", TR2_TRG},
      {"base.trg", "out.tr2", TR2},
      {"tr3-test.tr2", "out", TR3},
      {"tr3-test.tr2", "out.tr2", TR3},
      {"tr3-test.tr2", "out.trc", TR3},
      {"tr4-test.tr4", "out.tr4", TR4},
      {"tr4-test.tr4", "out.TR4", TR4},
      {"tr4-test.tr4", "out", TR4},
      {"tr4-test.tr4", "out.phd", TR4},
      {"tr4-test.tr4", "out.Trc", TR4},
      {"tr4-test.tr4", "out.trc", 0, "a TRC level, not as the TR4 level the base level makes. " + tr4Fit},
      {"tr4-test.tr4", "out.TRC", 0, "a TRC level, not as the TR4 level the base level makes. " + tr4Fit},
      {"tr4-test.tr4", "x.trc/out.tr4", 0,
       "a TRC level, not as the TR4 level the base level makes. No level extension fits a name in its folder."},
      {"trc-test.trc", "out.trc", TRC},
      {"trc-test.trc", "out.TRC", TRC},
      {"trc-test.trc", "x.trc/out", TRC},
      {"trc-test.trc", "out.tr4", 0, "a TR4 level, not as the TRC level the base level makes. " + trcFit},
      {"trc-test.trc", "out.phd", 0, "a TR4 level, not as the TRC level the base level makes. " + trcFit},
      {"trc-test.trc", "out.tr2", 0, "a TR4 level, not as the TRC level the base level makes. " + trcFit},
      {"trc-test.trc", "out", 0, "a TR4 level, not as the TRC level the base level makes. " + trcFit},
      {"trc-test.trc", "out.Trc", 0, "a TR4 level, not as the TRC level the base level makes. " + trcFit},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.base + " to " + c.out);
    const std::string base = fs::exists(folder.File(c.base)) ? folder.File(c.base) : RealLevelPath(c.base);
    const std::string out = folder.File(c.out);
    const TRun run = RunGlxbuild(folder, Args(base, {}, out));
    if (c.code == 0) {
      EXPECT_EQ(run.Code, 1);
      EXPECT_EQ(run.Err, "message: The new level " + out + " would be read back as " + c.refusal + "\n");
      for (const std::string& line : run.Out) EXPECT_EQ(line.rfind("Building new level", 0), std::string::npos);
      EXPECT_FALSE(fs::exists(out));
      continue;
    }
    ASSERT_EQ(run.Code, 0) << run.Err;
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(level.VersionCode, c.code);
    EXPECT_EQ(level.NumRooms, 1);
    fs::remove(out);
  }
}

// A file named by an option must be a regular file: glxbuild refuses, with
// the option and what the name is, before anything is read.
TEST_F(GlxbuildOutputs, FilesNamedByOptionsMustBeRegularFiles) {
  ASSERT_EQ(::mkdir(folder.File("dir").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
  struct TKind {
    std::string name;
    std::string why;
  };
  const TKind kinds[] = {
      {folder.File("none"), "not found"},
      {folder.File("dir"), "a folder, not a regular file"},
      {folder.File("fifo"), "a FIFO, not a regular file"},
      {"/dev/null", "a character device, not a regular file"},
  };
  const std::string out = folder.File("out.tr2");
  for (const char* option : {"--base", "--texture", "--script", "--mesh", "--texgrind"}) {
    for (const TKind& kind : kinds) {
      SCOPED_TRACE(std::string(option) + " " + kind.name);
      const TRun run = RunGlxbuild(folder, Args(RealLevelPath("tr2-test.tr2"), {option, kind.name}, out));
      EXPECT_EQ(run.Code, 1);
      EXPECT_EQ(run.Err, "message: " + std::string(option) + " " + kind.name + ": " + kind.why + "\n");
      EXPECT_TRUE(run.Out.empty());
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

// Each refusal says why on standard error: exit 1 and 2 with the message
// or the log line that says so, exit 3 with the system's own words.
TEST_F(GlxbuildOutputs, EveryRefusalSaysWhyOnStandardError) {
  const std::string out = folder.File("out.tr2");
  const std::string base = RealLevelPath("tr2-test.tr2");
  // A room of sloped floors at two heights, square by square: more faces
  // than the build can hold, which a build step finds.
  tcuarto_list crowded = RoomProject();
  tcuarto& room = crowded.Rooms[1];
  room.Width = room.Depth = kMaxRoomSide;
  ResetRoom(room);
  for (int x = 2; x < kMaxRoomSide; ++x) {
    for (int z = 2; z < kMaxRoomSide; ++z) {
      if ((x + z) % 2 == 0) continue;
      tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
      s.Floor = 2;
      s.FloorShape = {1, 2, 3, 4};
    }
  }
  ASSERT_TRUE(SaveBuildProject(crowded, folder.File("crowded.glx")));
  std::ofstream(folder.File("bad.txt")) << "not a command\n";
  struct TCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::function<std::string(const TRun&)> said;  // the reason expected on standard error
  };
  const std::string picture = folder.File("tex.bmp");
  const TCase cases[] = {
      {"a device as the project",
       {"/dev/null", out},
       1,
       [](const TRun&) { return "message: Cannot read \"/dev/null\": a character device, not a regular file\n"; }},
      {"a folder as the project",
       {folder.Path(), out},
       1,
       [&](const TRun&) { return "message: Cannot read \"" + folder.Path() + "\": a folder, not a regular file\n"; }},
      {"a step refuses",
       {"--base", base, "--texture", picture, folder.File("crowded.glx"), out},
       1,
       [](const TRun& run) {
         return run.Out.size() < 2 ? std::string("(no log)") : "not written: " + run.Out[run.Out.size() - 2] + "\n";
       }},
      {"a script error",
       {"--base", base, "--texture", picture, "--script", folder.File("bad.txt"), project, out},
       2,
       [](const TRun&) { return "message: Error at line 1 --> Invalid Command:->not a command\n"; }},
      {"a write fails",
       {"--base", base, "--texture", picture, project, folder.File("none/out.tr2")},
       3,
       [&](const TRun&) {
         return "not written: Cannot write \"" + folder.File("none/out.tr2") + "\": no file can be made in \"" +
                folder.File("none") + "\": " + std::strerror(ENOENT) + "\n";
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = RunGlxbuild(folder, c.args);
    EXPECT_EQ(run.Code, c.code);
    EXPECT_EQ(run.Err, c.said(run));
    EXPECT_FALSE(Has(run.Err, "Is a directory")) << run.Err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// --optimize with no repacker beside glxbuild writes the level and says so
// with exit 4: the repacking asked for did not happen.
TEST_F(GlxbuildOutputs, OptimizeWithNoRepackerIsExit4) {
  ASSERT_FALSE(fs::exists(fs::path(GLXBUILD_PROGRAM).parent_path() / "texgrind"));
  const std::string out = folder.File("out.tr2");
  const TRun run = RunGlxbuild(folder, Args(RealLevelPath("tr2-test.tr2"), {"--optimize"}, out));
  EXPECT_EQ(run.Code, 4);
  EXPECT_EQ(run.Err, "message: Texgrind tool is not found at Gloamix folder!\n");
  ASSERT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Out.back(), "***** DONE *****");
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
}

}  // namespace
