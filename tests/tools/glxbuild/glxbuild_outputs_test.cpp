// What glxbuild writes, and what it says when it writes nothing: the new
// level is never one of the build's inputs, its name keeps the level name
// rule, a file named by an option must be a regular file, the repacker is
// given the file written, and every refusal says why on standard error.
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
#include "scene/texture_file.h"
#include "support/level_name_cases.h"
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
  // A repacker the build would start, named like a level of the base's game.
  const std::string repacker = folder.File("repack.tr2");
  WriteFileBytes(repacker, Bytes("#!/bin/sh\nexit 0\n"));
  ASSERT_EQ(::chmod(repacker.c_str(), 0755), 0);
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
      {repacker, {"--optimize", "--texgrind", repacker}, project, "texture repacker", repacker},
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

// The level name rule's table through the build: a base level of each
// version code built to names of each kind reads back with the expected
// version code, or the build is refused before anything is written with the
// rule's message.
TEST_F(GlxbuildOutputs, TheNewLevelKeepsTheLevelNameRule) {
  MakeLevelNameCaseFolders(folder.Path());
  for (const TLevelNameCase& c : LevelNameCases()) {
    SCOPED_TRACE(LevelNameCaseTrace(c));
    const std::string out = folder.File(c.Out);
    const TRun run = RunGlxbuild(folder, Args(LevelNameCaseBase(c, folder.Path()), {}, out));
    if (c.Code == 0) {
      EXPECT_EQ(run.Code, 1);
      EXPECT_EQ(run.Err, "message: The new level " + out + c.Refusal + "\n");
      for (const std::string& line : run.Out) EXPECT_EQ(line.rfind("Building new level", 0), std::string::npos);
      EXPECT_FALSE(fs::exists(out));
      continue;
    }
    ASSERT_EQ(run.Code, 0) << run.Err;
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(level.VersionCode, c.Code);
    EXPECT_EQ(level.NumRooms, 1);
    fs::remove(out);
  }
}

// The repacker starts in its own folder. It is given the whole path of the
// level just written, so that a file of the same name in its folder is
// never the one repacked, whichever way OUT is written relative to the
// current folder.
TEST_F(GlxbuildOutputs, TheRepackerIsGivenTheFileWritten) {
  const std::string tools = folder.File("tools"), work = folder.File("work");
  ASSERT_TRUE(fs::create_directory(tools));
  ASSERT_TRUE(fs::create_directory(work));
  ASSERT_TRUE(fs::create_directory(folder.File("work/sub")));
  // The stand-in notes its folder and its argument, and marks the file it
  // is given with a time of its own, leaving the level whole.
  const std::string fake = tools + "/fake-texgrind", seen = folder.File("seen.txt");
  WriteFileBytes(fake, Bytes("#!/bin/sh\npwd -P > '" + seen + "'\nprintf '%s\\n' \"$1\" >> '" + seen +
                             "'\ntouch -m -d @1000000000 \"$1\"\n"));
  ASSERT_EQ(::chmod(fake.c_str(), 0755), 0);
  const std::string decoy = tools + "/out.tr2";
  WriteFileBytes(decoy, Bytes("decoy"));
  const std::string written = fs::canonical(work).string() + "/";
  for (const std::string out : {"out.tr2", "./out.tr2", "sub/../out.tr2"}) {
    SCOPED_TRACE(out);
    const TRun run = RunGlxbuild(folder, Args(RealLevelPath("tr2-test.tr2"), {"--optimize", "--texgrind", fake}, out), work);
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(ReadFileBytes(decoy), Bytes("decoy"));
    EXPECT_EQ(ReadText(seen), fs::canonical(tools).string() + "\n" + written + out + "\n");
    struct stat st {};
    ASSERT_EQ(::stat((work + "/out.tr2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
    fs::remove(work + "/out.tr2");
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
  std::ofstream(folder.File("bad.bmp")) << "not a picture\n";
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
      {"a picture that cannot be read",
       {"--base", base, "--texture", folder.File("bad.bmp"), project, out},
       1,
       [&](const TRun&) { return "message: " + PrepareTexturePicture(folder.File("bad.bmp")).Message + "\n"; }},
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

}  // namespace
