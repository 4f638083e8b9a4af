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

}  // namespace
