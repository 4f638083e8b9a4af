#include "platform/process/spawn.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "test_folder.h"

namespace {

std::vector<std::string> ReadReport(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  std::vector<std::string> fields;
  std::string field;
  for (uint8_t b : bytes) {
    if (b == 0) {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(static_cast<char>(b));
    }
  }
  return fields;
}

class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report_ = folder_.File("report");
    ::setenv("GLOAMIX_CHILD_REPORT", report_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("GLOAMIX_CHILD_REPORT");
    ::unsetenv("GLOAMIX_CHILD_EXIT");
    ::unsetenv("GLOAMIX_CHILD_SIGNAL");
  }
  TTestFolder folder_;
  std::string report_;
};

TEST_F(SpawnTest, PassesArgumentsWholeAndRunsInTheGivenFolder) {
  const std::vector<std::string> args = {"one two", "\"quoted\"", "", "$HOME;|*"};
  const std::string before = CurrentFolder();
  EXPECT_EQ(SpawnAndWait(GLOAMIX_TEST_CHILD, args, folder_.Path()), 0);
  EXPECT_EQ(CurrentFolder(), before);
  const auto fields = ReadReport(report_);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], folder_.Path());
  EXPECT_EQ(fields[1], "gloamix_test_child");
  EXPECT_EQ(std::vector<std::string>(fields.begin() + 2, fields.end()), args);
}

TEST_F(SpawnTest, EmptyFolderKeepsTheCurrentOne) {
  EXPECT_EQ(SpawnAndWait(GLOAMIX_TEST_CHILD, {}, ""), 0);
  EXPECT_EQ(ReadReport(report_).at(0), CurrentFolder());
}

TEST_F(SpawnTest, ReturnsExitCodesAndSignals) {
  for (int code : {0, 1, 3, 255}) {
    ::setenv("GLOAMIX_CHILD_EXIT", std::to_string(code).c_str(), 1);
    EXPECT_EQ(SpawnAndWait(GLOAMIX_TEST_CHILD, {}, ""), code);
  }
  ::setenv("GLOAMIX_CHILD_SIGNAL", std::to_string(SIGTERM).c_str(), 1);
  EXPECT_EQ(SpawnAndWait(GLOAMIX_TEST_CHILD, {}, ""), 128 + SIGTERM);
}

TEST_F(SpawnTest, ProgramsThatCannotStartGiveMinusOne) {
  WriteFileBytes(folder_.File("not-executable"), Bytes("#!/bin/sh\nexit 0\n"));
  EXPECT_EQ(SpawnAndWait(folder_.File("missing"), {}, ""), -1);
  EXPECT_EQ(SpawnAndWait(folder_.File("not-executable"), {}, ""), -1);
  EXPECT_EQ(SpawnAndWait(folder_.Path(), {}, ""), -1);
  EXPECT_EQ(SpawnAndWait("", {}, ""), -1);
  EXPECT_EQ(SpawnAndWait(GLOAMIX_TEST_CHILD, {}, folder_.File("no-such-folder")), -1);
}

// The collecting form: how the program ended, told apart, and what it wrote
// on standard error; its arguments and folder as SpawnAndWait gives them.
TEST_F(SpawnTest, CollectTellsTheEndingAndTheErrorOutput) {
  struct TCase {
    std::string script;
    int32_t code;
    int32_t signal;
    std::string errorOutput;
  };
  const TCase cases[] = {
      {"exit 0", 0, 0, ""},
      {"echo out; echo 'one' >&2; echo 'two' >&2; exit 5", 5, 0, "one\ntwo\n"},
      {"echo 'last words' >&2; kill -KILL $$", -1, SIGKILL, "last words\n"},
      {"kill -TERM $$", -1, SIGTERM, ""},
      // Exit code 137 is an exit code, not a signal.
      {"exit 137", 137, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    const TSpawnResult r = SpawnAndCollect("/bin/sh", {"-c", c.script}, folder_.Path());
    EXPECT_TRUE(r.Started);
    EXPECT_EQ(r.ExitCode, c.code);
    EXPECT_EQ(r.Signal, c.signal);
    EXPECT_EQ(r.ErrorOutput, c.errorOutput);
  }
  // More than the limit is read to the end (the program never blocks) and
  // kept up to the limit.
  const TSpawnResult big = SpawnAndCollect("/bin/sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x >&2; exit 2"}, "");
  EXPECT_EQ(big.ExitCode, 2);
  EXPECT_EQ(big.ErrorOutput, std::string(kSpawnErrorOutputLimit, 'x'));
  // The argument vector and the folder reach the program as with
  // SpawnAndWait.
  const TSpawnResult report = SpawnAndCollect(GLOAMIX_TEST_CHILD, {"a b", ""}, folder_.Path());
  EXPECT_TRUE(report.Started);
  EXPECT_EQ(report.ExitCode, 0);
  EXPECT_EQ(ReadReport(report_), (std::vector<std::string>{folder_.Path(), "gloamix_test_child", "a b", ""}));
}

// The program is waited for, not whoever holds its standard error: a
// process it leaves behind with that standard error open does not keep the
// caller waiting. What the program wrote before it ended is kept; the
// leftover process is ended by the test.
TEST_F(SpawnTest, CollectEndsWithTheProgramNotWithWhatItLeftBehind) {
  const std::string pidFile = folder_.File("left.pid");
  struct TCase {
    std::string script;
    int32_t code;
    std::string errorOutput;
  };
  const TCase cases[] = {
      // Started first, then the program speaks and ends.
      {"sleep 100000 >/dev/null & echo $! > '" + pidFile + "'; echo 'repacked' >&2; exit 0", 0, "repacked\n"},
      // The program ends at once after a long text: the whole of it is kept
      // up to the limit though nobody closed the pipe.
      {"sleep 100000 >/dev/null & echo $! > '" + pidFile +
           "'; head -c 100000 /dev/zero | tr '\\0' y >&2; exit 3",
       3, std::string(kSpawnErrorOutputLimit, 'y')},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    ::unlink(pidFile.c_str());
    const TSpawnResult r = SpawnAndCollect("/bin/sh", {"-c", c.script}, folder_.Path());
    const std::vector<uint8_t> pid = ReadFileBytes(pidFile);
    const pid_t left = static_cast<pid_t>(std::atol(std::string(pid.begin(), pid.end()).c_str()));
    ASSERT_GT(left, 0) << "no leftover process was started";
    // Still there: the call did not wait for it.
    EXPECT_EQ(::kill(left, 0), 0);
    ::kill(left, SIGKILL);
    EXPECT_TRUE(r.Started);
    EXPECT_EQ(r.ExitCode, c.code);
    EXPECT_EQ(r.Signal, 0);
    EXPECT_EQ(r.ErrorOutput, c.errorOutput);
  }
}

TEST_F(SpawnTest, CollectGivesTheReasonAProgramCouldNotStart) {
  WriteFileBytes(folder_.File("not-executable"), Bytes("#!/bin/sh\nexit 0\n"));
  struct TCase {
    std::string program;
    std::string folder;
    std::string reason;
  };
  const TCase cases[] = {
      {folder_.File("missing"), "", "No such file or directory"},
      {folder_.File("not-executable"), "", "Permission denied"},
      {"", "", "No such file or directory"},
      {GLOAMIX_TEST_CHILD, folder_.File("no-such-folder"), "No such file or directory"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.program);
    const TSpawnResult r = SpawnAndCollect(c.program, {}, c.folder);
    EXPECT_FALSE(r.Started);
    EXPECT_EQ(r.StartFailure, c.reason);
  }
}

}  // namespace
