// The texgrind program as a user runs it: command line, messages on standard
// error, exit codes, and the input file left alone whenever nothing is
// written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/mesh_list.h"
#include "level/profile.h"
#include "levelfiles.h"
#include "platform/file/safefile.h"
#include "support/closed_folder.h"
#include "support/crowded_room.h"
#include "support/damaged_levels.h"
#include "support/level_name_cases.h"
#include "support/hostile_target.h"
#include "support/unreadable_file.h"
#include "texgrind/job.h"
#include "texgrind/many_textures.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct TRun {
  int code = -1;
  std::string err;
};

// Runs the program with the arguments, behind the words of prefix when
// given (a program that runs it as another user); extra holds NAME=value
// entries added to (or, with an empty value, taking the place of) the
// environment.
TRun RunTexgrind(const std::vector<std::string>& args, const fs::path& err_file,
                 const std::vector<std::string>& extra = {}, rlim_t file_size_limit = 0,
                 const std::vector<std::string>& prefix = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<std::string> argv_s = prefix;
  argv_s.push_back(TEXGRIND_PROGRAM);
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);

  TRun run;
  const int err_fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child: only calls that are safe between fork and exec.
    if (file_size_limit != 0) {
      // The signal in its default action, as a shell leaves it: the program
      // itself must keep a write past the limit from ending it.
      const rlimit limit{file_size_limit, file_size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, SIG_DFL);
    }
    ::dup2(err_fd, 2);
    ::dup2(null_fd, 0);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(err_fd);
  ::close(null_fd);
  if (pid > 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }
  std::ifstream in(err_file);
  run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::vector<uint8_t> out;
  ReadWholeFile(p.string(), out);
  return out;
}

class TexgrindProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLevelProfile(TLevelProfile::Repacker);
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');  // the name of a parameterised test
    dir_ = fs::temp_directory_path() / ("texgrind-test-" + std::to_string(::getpid()) + "-" + test);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Copy(const std::string& level, const std::string& as) {
    const fs::path to = dir_ / as;
    fs::copy_file(fs::path(LevelsDir()) / level, to);
    return to;
  }
  TRun Run(const std::vector<std::string>& args, const std::vector<std::string>& extra = {},
           rlim_t file_size_limit = 0, const std::vector<std::string>& prefix = {}) {
    return RunTexgrind(args, dir_ / "stderr.txt", extra, file_size_limit, prefix);
  }

  // The repacked bytes of a file, made here in the test process.
  static std::vector<uint8_t> RepackedHere(const fs::path& file, const std::string& name_for_version) {
    const std::vector<uint8_t> in = Bytes(file);
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromMemory(in.data(), in.size(), name_for_version), kLevelReadOk);
    Tmesh_list meshes;
    EXPECT_EQ(RepackLoadedLevel(level, meshes), kTexgrindWritten);
    std::vector<uint8_t> out;
    EXPECT_EQ(level.SaveToBuffer(name_for_version, out), kLevelSaveOk);
    return out;
  }

  // 4096 object textures, all listed by one animated range; two room faces,
  // the second's box inside the first's, add one object texture more.
  fs::path CrowdedLevel(std::string&) {
    const fs::path in = dir_ / "crowded.phd";
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(LevelsDir() + "/tr1-test.phd"), kLevelReadOk);
    const tobject_texture base = level.ObjectTextures[0];
    level.SetObjectTextureCount(4096);
    for (tobject_texture& t : level.ObjectTextures) t = base;
    // Texture 0 spans most of its page, texture 1 a box inside it.
    uint8_t min_x = 255, min_y = 255;
    for (const tobject_texture_corner& c : base.Corners) {
      min_x = std::min(min_x, c.XPixel);
      min_y = std::min(min_y, c.YPixel);
    }
    auto stretch = [&](tobject_texture& t, uint8_t low, uint8_t high) {
      for (tobject_texture_corner& c : t.Corners) {
        c.XPixel = c.XPixel == min_x ? low : high;
        c.YPixel = c.YPixel == min_y ? low : high;
      }
    };
    stretch(level.ObjectTextures[0], 1, 255);
    stretch(level.ObjectTextures[1], 10, 200);
    for (troom& room : level.Rooms) {
      for (uint16_t i = 0; i < room.NumRectangles; ++i) room.Rectangles[i].Texture = 0;
      for (uint16_t i = 0; i < room.NumTriangles; ++i) room.Triangles[i].Texture = 0;
    }
    level.Rooms[0].Rectangles[0].Texture = 1;
    std::vector<uint16_t> words{1, 4095};
    for (uint16_t i = 0; i < 4096; ++i) words.push_back(i);
    level.SetAnimatedTextureLength(static_cast<uint32_t>(words.size()));
    level.AnimatedTextures = words;
    EXPECT_EQ(level.SaveToFile(in.string()), kLevelSaveOk);
    return in;
  }
  // A copy of a level the build wrote with `count` object textures.
  fs::path BuiltLevel(const std::string& base, uint32_t count, std::string& failure) {
    const TManyTexturesLevel& built = ManyTexturesLevel(GLXBUILD_PROGRAM, base, count);
    failure = built.Failure;
    const fs::path in = dir_ / ("built" + fs::path(built.Level).extension().string());
    if (failure.empty()) fs::copy_file(built.Level, in);
    return in;
  }

  fs::path dir_;
};

TEST_F(TexgrindProgram, WithoutParametersShowsTheUsageAndFails) {
  const TRun run = Run({});
  EXPECT_EQ(run.code, kTexgrindUsage);
  EXPECT_NE(run.err.find("Sintax: Texgrind infile outfile\nOutfile parameter is optional."), std::string::npos)
      << run.err;
}

TEST_F(TexgrindProgram, MissingInputIsNamedAndFails) {
  const std::string missing = (dir_ / "no such level.phd").string();
  const TRun run = Run({missing});
  EXPECT_EQ(run.code, kTexgrindInputMissing);
  EXPECT_NE(run.err.find("I cant found file " + missing), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(TexgrindProgram, FilesThatAreNoGoodLevelAreRefusedAndLeftAlone) {
  std::vector<fs::path> files;
  {
    std::ofstream(dir_ / "notes.phd") << "not a level at all";
    files.push_back(dir_ / "notes.phd");
  }
  for (const char* bad : {"bad/trc-encrypted.tr4", "bad/tr1-modified.phd"})
    files.push_back(Copy(bad, fs::path(bad).filename().string()));
  // Real TR4 and TRC levels cut off inside their sample records.
  for (const char* level : {"tr4-test.tr4", "trc-test.trc"}) {
    const fs::path cut = Copy(level, std::string("cut-") + level);
    fs::resize_file(cut, fs::file_size(cut) - 100);
    files.push_back(cut);
  }
  for (const fs::path& f : files) {
    const std::vector<uint8_t> before = Bytes(f);
    ASSERT_FALSE(before.empty()) << f;
    const TRun run = Run({f.string()});
    EXPECT_EQ(run.code, kTexgrindUnreadable) << f;
    EXPECT_NE(run.err.find("There is a error trying to open this file"), std::string::npos) << f << run.err;
    EXPECT_EQ(Bytes(f), before) << f;
  }
}

TEST_F(TexgrindProgram, AnInputThatCannotBeReadIsRefused) {
  fs::create_directories(dir_ / "folder.phd");
  const TRun run = Run({(dir_ / "folder.phd").string()});
  EXPECT_EQ(run.code, kTexgrindUnreadable);
  EXPECT_NE(run.err.find("There is a error trying to open this file"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.phd"));
}

// An input the system does not let it open: refused with the system's
// reason on the line after the message.
TEST_F(TexgrindProgram, AnUnopenableInputIsRefusedWithTheReason) {
  const std::string unreadable = UnreadableFile((dir_ / "closed.phd").string());
  if (unreadable.empty()) GTEST_SKIP() << "no regular file here that cannot be opened for reading";
  const int fd = ::open(unreadable.c_str(), O_RDONLY | O_CLOEXEC);
  const std::string reason = std::strerror(errno);
  ASSERT_LT(fd, 0);
  const fs::path out = dir_ / "out.phd";
  const TRun run = Run({unreadable, out.string()});
  EXPECT_EQ(run.code, kTexgrindUnreadable);
  EXPECT_NE(run.err.find(std::string(kTexgrindOpenError) + "\nCannot read \"" + unreadable + "\": " + reason),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(out));
}

// A level that exists but lies in a folder this user may not enter is not
// missing: it is refused as unreadable, with the system's reason, and
// nothing is written.
TEST_F(TexgrindProgram, AnInputBehindAClosedFolderGivesTheSystemsReason) {
  const std::vector<uint8_t> level = Bytes(fs::path(LevelsDir()) / "tr1-cutscene.phd");
  const TClosedFolder closed(dir_.string(), "x.phd", std::string(level.begin(), level.end()));
  if (!closed.Unavailable().empty()) GTEST_SKIP() << closed.Unavailable();
  const fs::path out = dir_ / "out.phd";
  const TRun run = Run({closed.Path(), out.string()}, {}, 0, closed.Prefix());
  EXPECT_EQ(run.code, kTexgrindUnreadable);
  EXPECT_EQ(run.err, std::string(kTexgrindOpenError) + "\nCannot read \"" + closed.Path() + "\": " +
                         TClosedFolder::Reason() + "\n");
  EXPECT_FALSE(fs::exists(out));
  // Under a path through a file, or a name that is not there, the file is
  // really missing.
  const fs::path through = Copy("tr1-cutscene.phd", "level.phd") / "x.phd";
  for (const std::string& missing : {through.string(), (dir_ / "gone.phd").string()}) {
    const TRun gone = Run({missing});
    EXPECT_EQ(gone.code, kTexgrindInputMissing);
    EXPECT_EQ(gone.err, kTexgrindMissingFile + missing + "\n");
  }
}

// A file the reader refuses is named with the reader's reason on the line
// after the message, and left as it was.
TEST_F(TexgrindProgram, ARefusedLevelGivesTheReadersReason) {
  for (const damaged_levels::TDamagedLevel& c : damaged_levels::DamagedLevels()) {
    if (!c.ForTools) continue;
    SCOPED_TRACE(c.What);
    const fs::path path = dir_ / c.Name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.Bytes.data()),
                                                static_cast<std::streamsize>(c.Bytes.size()));
    const TRun run = Run({path.string()});
    EXPECT_EQ(run.code, kTexgrindUnreadable);
    EXPECT_EQ(run.err, std::string(kTexgrindOpenError) + "\nCannot read \"" + path.string() + "\": " + c.Reason + "\n");
    EXPECT_EQ(Bytes(path), c.Bytes);
  }
}

// A classic level with bytes after its end: they are no part of the level,
// and the repacked level is written without them (a warning says so).
TEST_F(TexgrindProgram, BytesAfterAClassicLevelsEndAreNotWritten) {
  const struct {
    const char* level;
    std::size_t extra;
    std::string told;
  } cases[] = {
      {"tr1-cutscene.phd", 777, "777 trailing bytes after the level's end are not written"},
      {"tr3-test.tr2", 777, "777 trailing bytes after the level's end are not written"},
      {"tr1-cutscene.phd", 1, "1 trailing byte after the level's end is not written"},
  };
  for (const auto& c : cases) {
    const std::string level = c.level;
    SCOPED_TRACE(level + " and " + c.told);
    const fs::path clean = Copy(level, "clean-" + level);
    const fs::path tailed = Copy(level, "tailed-" + level);
    std::ofstream(tailed, std::ios::binary | std::ios::app) << std::string(c.extra, '\x5A');
    const fs::path out = dir_ / ("out-" + level);
    const TRun run = Run({tailed.string(), out.string()});
    ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_TRUE(Bytes(out) == RepackedHere(clean, out.string()));
    for (const fs::path& file : {clean, tailed, out}) fs::remove(file);
  }
}

// A link as the output: a dangling one is followed (the repacked level goes
// to the file it names, the link stays); one whose file's name says another
// game is refused by the level name rule before anything is repacked.
TEST_F(TexgrindProgram, AnOutputLinkIsFollowedAndItsFileKeepsTheNameRule) {
  const fs::path in = Copy("tr4-test.tr4", "in.tr4");
  {
    const THostileTarget target(TTargetKind::DanglingLink, "out.tr4");
    const TRun run = Run({in.string(), target.Path()});
    ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
    EXPECT_EQ(target.Changes(target.LinkTargetName()), "");
    EXPECT_EQ(Bytes(target.LinkTarget()), RepackedHere(in, target.Path()));
  }
  {
    const THostileTarget target(TTargetKind::LinkToAnotherGame, "out.tr4");
    const TRun run = Run({in.string(), target.Path()});
    EXPECT_EQ(run.code, kTexgrindNameRefused);
    EXPECT_EQ(run.err.rfind(target.Path() + " is a symbolic link to " + target.LinkTarget() + ": " +
                                target.LinkTarget() + " would be read back as a TRC level",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(target.Changes(), "");
  }
}

TEST_F(TexgrindProgram, TwoParametersLeaveTheInputAndWriteTheOutput) {
  const fs::path in = Copy("tr2-test.tr2", "level with blanks.tr2");
  const fs::path out = dir_ / "repacked level.tr2";
  const std::vector<uint8_t> before = Bytes(in);
  const TRun run = Run({in.string(), out.string(), "ignored extra parameter"});
  ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
  EXPECT_EQ(Bytes(in), before);
  EXPECT_EQ(Bytes(out), RepackedHere(in, out.string()));
}

TEST_F(TexgrindProgram, OneParameterWritesOverTheInput) {
  const fs::path in = Copy("tr4-test.tr4", "level.tr4");
  const std::vector<uint8_t> expected = RepackedHere(in, in.string());
  const TRun run = Run({in.string()});
  ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
  EXPECT_EQ(Bytes(in), expected);
  // No temporary file is left beside it.
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.path().filename() != "stderr.txt";
  EXPECT_EQ(entries, 1u);
}

// The output name keeps the level name rule for the level read: a name that
// does not fit is refused before anything is repacked, with the rule's
// message and its own exit code, nothing written and the input unchanged;
// every other name is written and reads back as expected.
TEST_F(TexgrindProgram, TheOutputNameKeepsTheLevelNameRule) {
  MakeLevelNameCaseFolders(dir_.string());
  for (const TLevelNameCase& c : LevelNameCases()) {
    SCOPED_TRACE(LevelNameCaseTrace(c));
    const std::string in = LevelNameCaseBase(c, dir_.string());
    const std::string out = (dir_ / c.Out).string();
    const TRun run = Run({in, out});
    if (c.Code == 0) {
      EXPECT_EQ(run.code, kTexgrindNameRefused);
      EXPECT_EQ(run.err, out + c.Refusal + "\n");
      EXPECT_FALSE(fs::exists(out));
      continue;
    }
    ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(back.VersionCode, c.Code);
    fs::remove(out);
  }
  // With one parameter the output is the input: a level under a name that
  // does not fit it is left as it is.
  const fs::path odd = Copy("tr4-test.tr4", "level.dat");
  const std::vector<uint8_t> before = Bytes(odd);
  const TRun run = Run({odd.string()});
  EXPECT_EQ(run.code, kTexgrindNameRefused);
  EXPECT_EQ(run.err, odd.string() + level_name_cases::kNotTr4 + "\n");
  EXPECT_EQ(Bytes(odd), before);
}

TEST_F(TexgrindProgram, AFailedWriteIsReportedWithAFailingCode) {
  const fs::path in = Copy("tr1-cutscene.phd", "cut.phd");
  const fs::path out = dir_ / "no folder" / "cut.phd";
  const TRun run = Run({in.string(), out.string()});
  EXPECT_EQ(run.code, kTexgrindWriteFailed);
  // The program's message, then the system's reason on the next line.
  EXPECT_NE(run.err.find("There is a error trying to save this file\nCannot write \"" + out.string() + "\""),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(std::strerror(ENOENT)), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(out));
}

// Input and output names of the file system's full 255 bytes are read and
// written like any other.
TEST_F(TexgrindProgram, NamesOf255BytesAreReadAndWritten) {
  const fs::path in = Copy("tr1-cutscene.phd", std::string(251, 'i') + ".phd");
  const fs::path out = dir_ / (std::string(251, 'o') + ".phd");
  const std::vector<uint8_t> expected = RepackedHere(in, out.string());
  const TRun over = Run({in.string()});
  ASSERT_EQ(over.code, kTexgrindWritten) << over.err;
  EXPECT_EQ(Bytes(in), expected);
  const TRun beside = Run({in.string(), out.string()});
  ASSERT_EQ(beside.code, kTexgrindWritten) << beside.err;
  EXPECT_EQ(Bytes(out), RepackedHere(in, out.string()));
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.path().filename() != "stderr.txt";
  EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
}

TEST_F(TexgrindProgram, AFailedWriteOverTheInputLeavesTheInputAsItWas) {
  const fs::path in = Copy("tr1-test.phd", "level.phd");
  const std::vector<uint8_t> before = Bytes(in);
  // The program may write no file larger than 64 KiB: the new level cannot be
  // written whole.
  const TRun run = Run({in.string()}, {}, 65536);
  EXPECT_EQ(run.code, kTexgrindWriteFailed);
  EXPECT_NE(run.err.find("There is a error trying to save this file"), std::string::npos) << run.err;
  EXPECT_EQ(Bytes(in), before);
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) entries += e.path().filename() != "stderr.txt";
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

// An output name that is not a regular file, a file the user may not write,
// or a file system with no room left: the write is reported as failed, with
// the reason, and nothing there changes.
class TexgrindOutputTarget : public TexgrindProgram, public testing::WithParamInterface<TTargetCase> {};

TEST_P(TexgrindOutputTarget, IsReportedAndLeftAsItWas) {
  const THostileTarget target(GetParam().Kind, "out.phd");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  const fs::path in = Copy("tr1-cutscene.phd", "in.phd");
  const TRun run = Run({in.string(), target.Path()}, {}, 0, target.WriterPrefix());
  EXPECT_EQ(run.code, kTexgrindWriteFailed);
  EXPECT_NE(run.err.find("There is a error trying to save this file\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(target.Reason()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(target.Named()), std::string::npos) << run.err;
  EXPECT_EQ(target.Untrue(run.err), "") << run.err;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TexgrindOutputTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

TEST_F(TexgrindProgram, OutOfRangeReferencesAreRefusedWithoutACrash) {
  const fs::path in = dir_ / "spoiled.phd";
  {
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(LevelsDir() + "/tr1-test.phd"), kLevelReadOk);
    level.Rooms[1].Rectangles[2].Texture = 4000;  // past the object textures
    ASSERT_EQ(level.SaveToFile(in.string()), kLevelSaveOk);
  }
  const std::vector<uint8_t> before = Bytes(in);
  const TRun run = Run({in.string()});
  EXPECT_EQ(run.code, kTexgrindUnreadable);
  EXPECT_NE(run.err.find("There is a error trying to open this file"), std::string::npos) << run.err;
  EXPECT_EQ(Bytes(in), before);
}

// A level whose texture words the repacker cannot carry is refused before
// anything is written: exit 4, the reason on standard error, the input as it
// was and no output file. A built level of more than 4096 object textures
// names them all, with every bit of a face's word but the top one.
TEST_F(TexgrindProgram, TooManyObjectTexturesStopsAndLeavesTheInput) {
  struct TCase {
    const char* what;
    std::function<fs::path(std::string& failure)> make;
    bool to_new_name;
    std::string reason;
  };
  const TCase cases[] = {
      {"4096 in an animated range and a room fragment",
       [this](std::string& failure) { return CrowdedLevel(failure); }, false,
       "Too many object textures: the repacked level would need 4097, and a texture word can name 4096."},
      {"a TR4 level built with 4100, to a new name",
       [this](std::string& failure) { return BuiltLevel("tr4-test.tr4", 4100, failure); }, true,
       "Too many object textures: a room face names object texture 4099, and a texture word can name 4096."},
      {"a TR1 level built with 9990, in place",
       [this](std::string& failure) { return BuiltLevel("tr1-test.phd", 9990, failure); }, false,
       "Too many object textures: a room face names object texture 9989, and a texture word can name 4096."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string failure;
    const fs::path in = c.make(failure);
    ASSERT_TRUE(failure.empty()) << failure;
    const fs::path out = dir_ / ("out" + in.extension().string());
    const std::vector<uint8_t> before = Bytes(in);
    const TRun run = c.to_new_name ? Run({in.string(), out.string()}) : Run({in.string()});
    EXPECT_EQ(run.code, kTexgrindRepackStopped);
    EXPECT_EQ(run.err, c.reason + "\n");
    EXPECT_TRUE(Bytes(in) == before) << "the input changed";
    EXPECT_FALSE(fs::exists(out));
    fs::remove(in);
  }
}

// Every room the editor's build writes is repacked: up to 128 placed static
// meshes a room. A room of more is refused, the room, its count and the
// limit named after the program's own message, and the file left alone.
TEST_F(TexgrindProgram, RoomsOfUpTo128StaticsAreRepackedAndMoreNamed) {
  const uint16_t kRoom = 3;
  for (const uint32_t count : {50u, 51u, 128u, 129u}) {
    SCOPED_TRACE(std::to_string(count) + " statics");
    std::string why;
    const std::vector<uint8_t> crowded =
        crowded_room::CrowdedLevel(LevelsDir() + "/tr1-cutscene.phd", "crowded.phd", kRoom, count, why);
    ASSERT_FALSE(crowded.empty()) << why;
    const fs::path in = dir_ / "crowded.phd";
    ASSERT_TRUE(SafeReplaceFile(in.string(), crowded, &why)) << why;
    const TRun run = Run({in.string()});
    if (count <= 128) {
      ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
      const std::vector<uint8_t> out = Bytes(in);
      Ttrlevel level;
      ASSERT_EQ(level.LoadFromMemory(out.data(), out.size(), "crowded.phd"), kLevelReadOk);
      const troom& room = level.Rooms[kRoom];
      ASSERT_EQ(room.NumStatics, count);
      for (uint32_t k = 0; k < count; ++k) EXPECT_EQ(room.Statics[k].X, crowded_room::StaticX(k)) << k;
    } else {
      EXPECT_EQ(run.code, kTexgrindUnreadable);
      EXPECT_NE(run.err.find("There is a error trying to open this file\nCannot read \"" + in.string() +
                             "\": room 3 holds 129 static meshes, more than the 128 a room can hold"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(Bytes(in), crowded);
    }
  }
}

TEST_F(TexgrindProgram, WithADisplayTheWindowRunsTheSameJob) {
  if (std::string(TEXGRIND_HAS_WINDOW) != "1") GTEST_SKIP() << "built without the window";
  const fs::path in = Copy("tr3-test.tr2", "level.tr2");
  const fs::path out = dir_ / "out.tr2";
  const TRun run = Run({in.string(), out.string()}, {"DISPLAY=:texgrind-test", "QT_QPA_PLATFORM=offscreen"});
  ASSERT_EQ(run.code, kTexgrindWritten) << run.err;
  EXPECT_EQ(Bytes(out), RepackedHere(in, out.string()));
}

}  // namespace
