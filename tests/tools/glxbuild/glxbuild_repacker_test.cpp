// glxbuild --optimize with repackers made for the test: one that breaks the
// level or puts something else in its place, one that leaves a process
// behind, texgrind found from the build tree, and files the build names
// that are there but cannot be reached.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "build_projects.h"
#include "glxbuild_run.h"
#include "level/level.h"
#include "support/levels_dir.h"
#include "texgrind/many_textures.h"

namespace {

namespace fs = std::filesystem;

class GlxbuildRepacker : public GlxbuildFolder {
 protected:
  // A repacker: a shell script of the given lines, in a folder of its own.
  std::string Repacker(const std::string& lines) const {
    fs::create_directories(folder.File("tools"));
    const std::string path = folder.File("tools/repacker");
    std::ofstream(path, std::ios::trunc) << "#!/bin/sh\n" << lines << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  std::vector<std::string> Args(std::initializer_list<std::string> extra, const std::string& out) const {
    return GlxbuildFolder::Args(RealLevelPath("tr2-test.tr2"), extra, out);
  }
};

// The reader's words on a file, read under the name `as`.
std::string ReaderSays(const std::vector<uint8_t>& bytes, const std::string& as) {
  WriteFileBytes(as, bytes);
  Ttrlevel probe;
  std::string why;
  const uint8_t read = probe.LoadFromFile(as, false, &why);
  fs::remove(as);
  EXPECT_NE(read, kLevelReadOk);
  return LevelReadReason(as, read, why);
}

// Exit 0 (or a failure) is not believed whatever the level on disk: when the
// repacker leaves no level that reads whole, of the game the build wrote,
// the level as built is put back, never through a link the repacker left,
// and the build says so and exits 4. When it cannot be put back, the level
// is not written: exit 3.
TEST_F(GlxbuildRepacker, ALevelTheRepackerBreaksIsPutBackAsBuilt) {
  const std::string out = folder.File("out.tr2");
  // The level as built, with no repacker.
  TRun run = RunGlxbuild(folder, Args({}, out));
  ASSERT_EQ(run.Code, 0) << run.Err;
  const std::vector<uint8_t> built = ReadFileBytes(out);
  ASSERT_GT(built.size(), 1000u);
  const std::vector<uint8_t> cut(built.begin(), built.begin() + 1000);
  const std::string victim = folder.File("victim.txt");
  // The level as built with bit 12 of one room face's texture word set: a
  // repacker that leaves it names an object texture 4096 places past the
  // one the face had, which the level does not have.
  const std::string spoiled = folder.File("spoiled.tr2");
  std::string named;
  {
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    ASSERT_LT(level.NumObjectTextures, 4096u);
    uint16_t& word = level.Rooms[0].Rectangles[0].Texture;
    word |= 0x1000;
    named = "a room face names object texture " + std::to_string(word & 0x7FFF) + " of " +
            std::to_string(level.NumObjectTextures);
    ASSERT_EQ(level.SaveToFile(spoiled), kLevelSaveOk);
    const std::vector<uint8_t> bytes = ReadFileBytes(spoiled);
    ASSERT_EQ(bytes.size(), built.size());
    ASSERT_EQ(std::mismatch(bytes.begin(), bytes.end(), built.begin()).first - bytes.begin(),
              std::mismatch(bytes.rbegin(), bytes.rend(), built.rbegin()).first.base() - 1 - bytes.begin())
        << "more than the one byte of the word's bit 12 differs";
  }
  struct TCase {
    const char* name;
    std::string script;
    std::string why;      // what the level left is
    std::string failure;  // the repacker's own failure before it
  };
  const TCase cases[] = {
      {"cut to 1000 bytes", "truncate -s 1000 \"$1\"", ReaderSays(cut, folder.File("probe.tr2")), ""},
      {"emptied", ": > \"$1\"", ReaderSays({}, folder.File("probe.tr2")), ""},
      {"deleted", "rm -f \"$1\"", "not found", ""},
      {"a folder in its place", "rm -f \"$1\" && mkdir \"$1\"", "a folder, not a regular file", ""},
      {"a link in its place", "rm -f \"$1\" && ln -s '" + victim + "' \"$1\"", "a symbolic link, not a regular file",
       ""},
      {"a TR1 level in its place", "cp '" + RealLevelPath("tr1-test.phd") + "' \"$1\"",
       "it reads as a TR1 level, the build wrote a TR2 level", ""},
      {"a failing repacker that cut it", "truncate -s 1000 \"$1\"\necho 'broke it' >&2\nexit 3",
       ReaderSays(cut, folder.File("probe.tr2")), "the repacker failed (exit 3): broke it; "},
      {"7 bytes appended", "printf 'gloamix' >> \"$1\"", "it holds 7 bytes after the level's end", ""},
      {"1 MB appended", "head -c 1048576 /dev/zero >> \"$1\"", "it holds 1048576 bytes after the level's end", ""},
      {"1 byte appended", "printf 'g' >> \"$1\"", "it holds 1 byte after the level's end", ""},
      {"bit 12 of a room face's word set", "cp '" + spoiled + "' \"$1\"", named, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(victim, Bytes("not a level"));
    run = RunGlxbuild(folder, Args({"--optimize", "--texgrind", Repacker(c.script)}, out));
    EXPECT_EQ(run.Code, 4);
    const std::string left = "the level the repacker left does not read whole (" + c.why + ")";
    EXPECT_EQ(run.Err, "not repacked: " + c.failure + left + "; the level as built is back in place\n");
    ASSERT_GE(run.Out.size(), 2u);
    EXPECT_EQ(run.Out[run.Out.size() - 2], "***" + left + "; the level as built is back in place***");
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out)));
    EXPECT_EQ(ReadFileBytes(out), built);
    EXPECT_EQ(ReadFileBytes(victim), Bytes("not a level"));
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
  }

  // A folder with something in it is not removed: the level cannot be put
  // back, and is not written.
  run = RunGlxbuild(folder, Args({"--optimize", "--texgrind",
                                  Repacker("rm -f \"$1\" && mkdir \"$1\" && echo kept > \"$1/kept.txt\"")},
                                 out));
  EXPECT_EQ(run.Code, 3);
  const std::string putBack = "\"" + out + "\" is a folder that is not empty";
  EXPECT_EQ(run.Err, "not written: the level the repacker left does not read whole (a folder, not a regular file), "
                     "and the level as built could not be put back: " + putBack + "\n");
  ASSERT_GE(run.Out.size(), 2u);
  EXPECT_EQ(run.Out[run.Out.size() - 2], putBack);
  EXPECT_EQ(run.Out.back(), "***The new level file could not be written***");
  EXPECT_EQ(ReadText(out + "/kept.txt"), "kept\n");
}

// The build waits for the repacker, not for a process it started and left
// behind holding its standard error: it ends when the repacker ends, with
// what the repacker wrote by then. The test ends the leftover process.
TEST_F(GlxbuildRepacker, ARepackerThatLeavesAProcessBehindDoesNotKeepTheBuild) {
  const std::string out = folder.File("out.tr2");
  const std::string pidFile = folder.File("left.pid");
  const std::string leave = "sleep 100000 >/dev/null &\necho $! > '" + pidFile + "'\n";
  struct TCase {
    const char* name;
    std::string script;
    int code;
    std::string err;
  };
  const TCase cases[] = {
      {"succeeds", leave + "echo 'repacked' >&2\nexit 0", 0, ""},
      {"fails", leave + "echo 'gave up' >&2\nexit 9", 4, "not repacked: the repacker failed (exit 9): gave up\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(pidFile);
    const TRun run = RunGlxbuild(folder, Args({"--optimize", "--texgrind", Repacker(c.script)}, out));
    const pid_t left = static_cast<pid_t>(std::atol(ReadText(pidFile).c_str()));
    ASSERT_GT(left, 0) << "the repacker left no process";
    EXPECT_EQ(::kill(left, 0), 0) << "the process left behind has ended before the build";
    ::kill(left, SIGKILL);
    EXPECT_EQ(run.Code, c.code) << run.Err;
    EXPECT_EQ(run.Err, c.err);
    ASSERT_FALSE(run.Out.empty());
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
  }
}

// A glxbuild placed where the build did not put it, beside none of its
// side files' texgrind: a hard link where the file system allows, else a
// copy; its side files beside it.
std::string PlaceGlxbuild(const std::string& folderPath) {
  fs::create_directories(folderPath);
  for (const fs::directory_entry& e : fs::directory_iterator(std::string(GLOAMIX_SOURCE_DIR) + "/resources")) {
    fs::copy_file(e.path(), folderPath + "/" + e.path().filename().string());
  }
  const std::string placed = folderPath + "/glxbuild";
  std::error_code error;
  fs::create_hard_link(GLXBUILD_PROGRAM, placed, error);
  if (error) fs::copy_file(GLXBUILD_PROGRAM, placed);
  return placed;
}

// --optimize without --texgrind: texgrind beside glxbuild, or else the one
// the same build made, found from glxbuild's own folder; when there is none
// the level is written and not repacked (exit 4), and the reason names
// every place looked at.
TEST_F(GlxbuildRepacker, OptimizeFindsTheTexgrindOfItsBuild) {
  const fs::path programs = fs::path(GLXBUILD_PROGRAM).parent_path();
  ASSERT_FALSE(fs::exists(programs / "texgrind"));
  const std::string out = folder.File("out.tr2");
#ifdef TEXGRIND_PROGRAM
  {
    // Run from the build tree, as the build made it. Texgrind keeps only the
    // object textures the level uses: the level repacked is another one.
    TRun run = RunGlxbuild(folder, Args({}, out));
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<uint8_t> built = ReadFileBytes(out);
    run = RunGlxbuild(folder, Args({"--optimize"}, out));
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    ASSERT_FALSE(run.Out.empty());
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    EXPECT_NE(ReadFileBytes(out), built);
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
  }
#endif
  // Elsewhere: nothing at either place. The build's own place is the same
  // way from glxbuild's folder as in the build tree.
  const std::string placedFolder = fs::canonical(folder.Path()).string() + "/a/b/bin";
  const std::string placed = PlaceGlxbuild(placedFolder);
  const std::vector<std::string> args = Args({"--optimize"}, out);
  std::string looked = placedFolder + "/texgrind";
#ifdef TEXGRIND_PROGRAM
  const fs::path fromHere = fs::path(TEXGRIND_PROGRAM).lexically_relative(programs);
  looked += ", " + (fs::path(placedFolder) / fromHere).lexically_normal().string();
#endif
  const TRun run = RunGlxbuildAt(placed, folder, args);
  EXPECT_EQ(run.Code, 4);
  EXPECT_EQ(run.Err, "message: Texgrind tool is not found at Gloamix folder!\n"
                     "not repacked: Texgrind tool is not found at Gloamix folder! Looked for: " + looked + "\n");
  ASSERT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Out.back(), "***** DONE *****");
  Ttrlevel level;
  EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
}

// Bytes after the level's end are no part of a level, whatever its game: a
// repacker that appends them leaves no whole level, and the level as built
// goes back in place. A TR4 or TRC level's end is the last of its samples.
TEST_F(GlxbuildRepacker, ALevelTheRepackerLengthensIsPutBackAsBuilt) {
  for (const char* base : {"tr1-test.phd", "tr3-test.tr2", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(base);
    const std::string out = folder.File(std::string("long") + fs::path(base).extension().string());
    TRun run = RunGlxbuild(folder, GlxbuildFolder::Args(RealLevelPath(base), {}, out));
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<uint8_t> built = ReadFileBytes(out);
    run = RunGlxbuild(folder, GlxbuildFolder::Args(RealLevelPath(base),
                                                   {"--optimize", "--texgrind", Repacker("printf 'gloamix' >> \"$1\"")},
                                                   out));
    EXPECT_EQ(run.Code, 4);
    EXPECT_EQ(run.Err, "not repacked: the level the repacker left does not read whole (it holds 7 bytes after the "
                       "level's end); the level as built is back in place\n");
    ASSERT_FALSE(run.Out.empty());
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    EXPECT_TRUE(ReadFileBytes(out) == built) << "the level on disk is not the level as built";
  }
}

// A level of more than 4096 object textures, whose faces name them all: the
// repacker cannot carry its texture words and refuses it before it writes
// anything, so the build tells why it was not repacked, keeps the level as
// built and exits with 4.
TEST_F(GlxbuildRepacker, ALevelPastTheRepackersTextureIdsIsKeptAsBuilt) {
#ifndef TEXGRIND_PROGRAM
  GTEST_SKIP() << "texgrind is not built";
#else
  const TManyTexturesLevel& built = ManyTexturesLevel(GLXBUILD_PROGRAM, "tr4-test.tr4", 4100);
  ASSERT_EQ(built.Failure, "");
  const std::string out = folder.File("many.tr4");
  const TRun run = RunGlxbuild(folder, {"--base", built.Base, "--texture", built.Picture, "--optimize", "--texgrind",
                                        TEXGRIND_PROGRAM, built.Project, out});
  EXPECT_EQ(run.Code, 4);
  EXPECT_EQ(run.Err, "not repacked: the repacker failed (exit 4): Too many object textures: a room face names "
                     "object texture 4099, and a texture word can name 4096.\n");
  ASSERT_GE(run.Out.size(), 2u);
  EXPECT_EQ(run.Out[run.Out.size() - 2], "***the repacker failed (exit 4)***");
  EXPECT_EQ(run.Out.back(), "***** DONE *****");
  EXPECT_TRUE(ReadFileBytes(out) == ReadFileBytes(built.Level)) << "the level on disk is not the level as built";
#endif
}

// A base level or a script the project names that is there but cannot be
// reached, or is no regular file, is told with the system's reason or what
// it is: "not found" only for a file that is not there (a name through a
// regular file names none). Without its base level nothing is built; the
// build goes on without the script.
TEST_F(GlxbuildRepacker, AFileThatCannotBeReachedIsNotCalledMissing) {
  WriteFileBytes(folder.File("file.txt"), Bytes("; a file"));
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
  fs::create_symlink("loop.b", folder.File("loop.a"));
  fs::create_symlink("loop.a", folder.File("loop.b"));
  // Behind a folder the user who runs glxbuild may not enter: this user,
  // or when that is root, who enters every folder, the unprivileged user
  // "nobody", with the test's folder open to it.
  fs::create_directory(folder.File("closed"));
  WriteFileBytes(folder.File("closed/x"), Bytes("; behind a closed folder"));
  std::vector<std::string> asUser;
  std::string noUser;
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
      noUser = "no unprivileged user \"nobody\" and /usr/bin/setpriv to run glxbuild as";
    } else {
      asUser = {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"};
      ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
      for (const char* name : {"p.glx", "tex.bmp"}) ASSERT_EQ(::chmod(folder.File(name).c_str(), 0644), 0);
      ASSERT_EQ(::chmod(folder.File("closed").c_str(), 0700), 0);
    }
  } else {
    ASSERT_EQ(::chmod(folder.File("closed").c_str(), 0), 0);
  }
  struct TCase {
    std::string name;
    std::string why;  // after the name, as a base level; as a script: "" for " not found"
    bool closed = false;
  };
  const TCase cases[] = {
      {folder.File("gone.tr2"), ""},
      {folder.File("file.txt/x"), ""},
      {folder.File("fifo"), "a FIFO, not a regular file"},
      {folder.File("loop.a"), std::strerror(ELOOP)},
      {folder.File("closed/x"), std::strerror(EACCES), true},
  };
  const std::string out = folder.File("out.tr2");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.closed && !noUser.empty()) {
      std::cout << "[ skipped  ] the row of a closed folder: " << noUser << std::endl;
      continue;
    }
    const std::vector<std::string> prefix = c.closed ? asUser : std::vector<std::string>{};
    TBuildProject b = std::move(MakeBuildProjects()[0]);
    b.Project.BaseLevelFile.assign(c.name);
    const std::string named = folder.File("named.glx");
    ASSERT_TRUE(SaveBuildProject(b.Project, named));
    ASSERT_EQ(::chmod(named.c_str(), 0644), 0);
    TRun run = RunGlxbuild(folder, {"--texture", folder.File("tex.bmp"), named, out}, {}, prefix);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, c.why.empty() ? "message: Base Level file " + c.name + " not found\n"
                                     : "message: The base level " + c.name + " can not be read: " + c.why + "\n");
    EXPECT_FALSE(fs::exists(out));

    b.Project.BaseLevelFile.assign(RealLevelPath("tr2-test.tr2"));
    b.Project.ScriptFile.assign(c.name);
    ASSERT_TRUE(SaveBuildProject(b.Project, named));
    ASSERT_EQ(::chmod(named.c_str(), 0644), 0);
    run = RunGlxbuild(folder, {"--texture", folder.File("tex.bmp"), named, out}, {}, prefix);
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "message: Scripting program file " + c.name + (c.why.empty() ? " not found" : ": " + c.why) +
                           "\n");
    ASSERT_FALSE(run.Out.empty());
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    fs::remove(out);
  }
  ::chmod(folder.File("closed").c_str(), 0700);
}

}  // namespace

namespace {

// An animated frame: a quarter-page tile of the texture page, from `left`.
tface_texture Frame(uint16_t texture, float left) {
  tface_texture f;
  f.Texture = texture;
  const float right = left + 0.25f, top = 1.0f / 256.0f, bottom = 0.25f;
  f.UV[0] = {left, top};
  f.UV[1] = {right, top};
  f.UV[2] = {right, bottom};
  f.UV[3] = {left, bottom};
  return f;
}

// The level's animated ranges, each as its object-texture indices, in the
// order the words hold them; a failure when the words end inside a range.
std::vector<std::vector<uint16_t>> RangesOf(const Ttrlevel& level) {
  std::vector<std::vector<uint16_t>> ranges;
  const std::vector<uint16_t>& words = level.AnimatedTextures;
  const std::size_t count = std::min<std::size_t>(words.size(), level.NumAnimatedTextures);
  std::size_t cursor = 1;
  for (uint16_t r = 0; count > 0 && r < words[0]; ++r) {
    const std::size_t n = cursor < count ? std::size_t{words[cursor]} + 1 : 0;
    if (n == 0 || cursor + n >= count) {
      ADD_FAILURE() << "the animated words end inside range " << r;
      break;
    }
    ranges.emplace_back(words.begin() + static_cast<std::ptrdiff_t>(cursor + 1),
                        words.begin() + static_cast<std::ptrdiff_t>(cursor + 1 + n));
    cursor += n + 1;
  }
  return ranges;
}

}  // namespace

// A frame of an animated set that shows no tile of the picture is left out
// of its set, with a line in the log: a hidden face (texture 9999: a floor
// door's opening picked, then added as a frame) and a face without texture
// (texture 0: a wall door's opening), which would otherwise animate the base
// level's first object texture. A set left without frames adds no range. The
// level's ranges then name only the frames' own object textures, so that the
// repacker takes it, on every family of base level.
TEST_F(GlxbuildRepacker, AHiddenFrameIsLeftOutOfItsSet) {
  TBuildProject b = std::move(MakeBuildProjects()[0]);
  tcuarto_list& p = b.Project;
  p.AnimSetCount = 3;
  p.AnimSets[1].FrameCount = 4;
  p.AnimSets[1].Frames[1] = Frame(1, 1.0f / 256.0f);
  p.AnimSets[1].Frames[2] = Frame(9999, 0.25f);
  p.AnimSets[1].Frames[3] = Frame(1, 0.5f);
  p.AnimSets[1].Frames[4] = Frame(0, 0.75f);
  p.AnimSets[2].FrameCount = 1;
  p.AnimSets[2].Frames[1] = Frame(9999, 0.25f);
  p.AnimSets[3].FrameCount = 2;
  p.AnimSets[3].Frames[1] = Frame(0, 0.25f);
  p.AnimSets[3].Frames[2] = Frame(0, 0.5f);
  ASSERT_TRUE(SaveBuildProject(p, project));
#ifndef TEXGRIND_PROGRAM
  GTEST_SKIP() << "texgrind is not built";
#endif
  for (const char* base : {"tr1-test.phd", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(base);
    const std::string out = folder.File(std::string("hidden") + fs::path(base).extension().string());
    const TRun run =
        RunGlxbuild(folder, GlxbuildFolder::Args(RealLevelPath(base), {"--optimize"}, out));
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const auto has = [&](const std::string& line) {
      return std::find(run.Out.begin(), run.Out.end(), line) != run.Out.end();
    };
    EXPECT_TRUE(has("Animated set 1, frame 2 is a hidden face: left out of the set"));
    EXPECT_TRUE(has("Animated set 1, frame 4 is a face without texture: left out of the set"));
    EXPECT_TRUE(has("Animated set 2, frame 1 is a hidden face: left out of the set"));
    EXPECT_TRUE(has("Animated set 3, frame 1 is a face without texture: left out of the set"));
    EXPECT_TRUE(has("Animated set 3, frame 2 is a face without texture: left out of the set"));
    ASSERT_FALSE(run.Out.empty());
    EXPECT_EQ(run.Out.back(), "***** DONE *****");
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    // Every range names an object texture of the level, and the set of two
    // shown frames is among them.
    ASSERT_GE(level.NumAnimatedTextures, 1u);
    bool pairFound = false;
    for (const std::vector<uint16_t>& range : RangesOf(level)) {
      for (const uint16_t texture : range) EXPECT_LT(texture, level.NumObjectTextures);
      pairFound = pairFound || range.size() == 2;
    }
    EXPECT_TRUE(pairFound);
  }
}

// Frames without texture are no frames: a set of 15 tiles with a frame of
// texture 0 after each builds the very level that the 15 tiles alone build,
// byte for byte, and no range names object texture 0.
TEST_F(GlxbuildRepacker, FramesWithoutTextureBuildTheLevelOfTheSetWithoutThem) {
  TBuildProject b = std::move(MakeBuildProjects()[0]);
  tcuarto_list& p = b.Project;
  p.AnimSetCount = 1;
  tanim_set& mixed = p.AnimSets[1];
  for (int f = 0; f < 15; ++f) {
    const float left = static_cast<float>(f % 4) * 0.25f + 1.0f / 256.0f;
    mixed.Frames[static_cast<std::size_t>(2 * f + 1)] = Frame(1, left);
    mixed.Frames[static_cast<std::size_t>(2 * f + 2)] = Frame(0, left);
  }
  mixed.FrameCount = 30;
  const std::string mixedProject = folder.File("mixed.glx");
  ASSERT_TRUE(SaveBuildProject(p, mixedProject));
  tanim_set tiles;
  for (int f = 0; f < 15; ++f) tiles.Frames[static_cast<std::size_t>(f + 1)] = mixed.Frames[static_cast<std::size_t>(2 * f + 1)];
  tiles.FrameCount = 15;
  p.AnimSets[1] = tiles;
  const std::string tilesProject = folder.File("tiles.glx");
  ASSERT_TRUE(SaveBuildProject(p, tilesProject));
  const std::string picture = folder.File("tex.bmp");
  for (const char* base : {"tr1-test.phd", "tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(base);
    const std::string extension = fs::path(base).extension().string();
    const std::string withZeros = folder.File("mixed" + extension), without = folder.File("tiles" + extension);
    const TRun run = RunGlxbuild(folder, {"--base", RealLevelPath(base), "--texture", picture, mixedProject, withZeros});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(std::count_if(run.Out.begin(), run.Out.end(),
                            [](const std::string& line) {
                              return line.find(" is a face without texture: left out of the set") != std::string::npos;
                            }),
              15);
    ASSERT_EQ(RunGlxbuild(folder, {"--base", RealLevelPath(base), "--texture", picture, tilesProject, without}).Code, 0);
    Ttrlevel level, alone;
    ASSERT_EQ(level.LoadFromFile(withZeros), kLevelReadOk);
    ASSERT_EQ(alone.LoadFromFile(without), kLevelReadOk);
    EXPECT_EQ(level.AnimatedTextures, alone.AnimatedTextures);
    EXPECT_TRUE(ReadFileBytes(withZeros) == ReadFileBytes(without)) << "the two levels differ";
    // The base level's ranges, then one range of the 15 tiles.
    ASSERT_GE(level.NumAnimatedTextures, 1u);
    const std::vector<std::vector<uint16_t>> ranges = RangesOf(level);
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.back().size(), 15u);
    for (std::size_t k = 0; k < ranges.back().size(); ++k) EXPECT_NE(ranges.back()[k], 0) << "frame " << k + 1;
  }
}
