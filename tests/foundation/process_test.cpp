/*
 * Tests RunAndWait and RandomUniqueFileName. The fixture copies a child program into a folder
 * whose name contains blanks and puts a report path in the environment that the child inherits.
 * ReadReport splits that report into fields, and the tests compare the fields with the program's
 * folder, its file name and the arguments passed. The name tests fill the current folder with
 * one-character entries so that only one name is left to return.
 */
#include "foundation/process.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "test_folder.h"

namespace {

// Splits the file's bytes into fields, each ended by a zero byte. Every zero opens a new field,
// and the last one is dropped as the empty field after the final terminator. For example, "a\0b\0"
// gives ["a","b",""], then ["a","b"]. An empty file gives an empty list.
std::vector<std::string> ReadReport(const std::string& path) {
  std::vector<std::string> fields(1);
  for (uint8_t b : ReadFileBytes(path)) {
    if (b == 0) {
      fields.emplace_back();
    } else {
      fields.back().push_back(static_cast<char>(b));
    }
  }
  fields.pop_back();
  return fields;
}

// SetUp must run before each test, because RunAndWait's child finds the report file only through
// GLOAMIX_CHILD_REPORT.
class RunAndWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the child program in a folder with blanks in its name.
    program_folder_ = folder_.File("Gloamix folder");
    // The blank in "Gloamix folder", and later in "Texgrind child", checks that a path with spaces
    // reaches the program unsplit.
    std::filesystem::create_directory(program_folder_);
    program_ = program_folder_ + "/Texgrind child";
    std::filesystem::copy_file(GLOAMIX_TEST_CHILD, program_);
    // The copy gets read, write and execute rights for its owner so that it can be started.
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    report_ = folder_.File("report");
    ::setenv("GLOAMIX_CHILD_REPORT", report_.c_str(), 1);
  }
  // Unsets both variables so that no later test or child inherits a report path or a forced exit
  // code.
  void TearDown() override {
    ::unsetenv("GLOAMIX_CHILD_REPORT");
    ::unsetenv("GLOAMIX_CHILD_EXIT");
  }
  TTestFolder folder_;
  std::string program_folder_;
  std::string program_;
  std::string report_;
};

TEST_F(RunAndWaitTest, TheArgumentArrivesWholeAndTheChildRunsInItsFolder) {
  // Blanks, quotes, an apostrophe and a semicolon would be split or interpreted by a shell command
  // line. Field 2 must still equal this string exactly.
  const std::string level = folder_.Path() + "/my \"best\" level's copy ; rm -rf x.tr4";
  const std::string before = CurrentFolder();
  EXPECT_EQ(RunAndWait(program_, level), 0);
  // The child runs in its own folder, but the caller's current folder must be unchanged
  // afterwards.
  EXPECT_EQ(CurrentFolder(), before);
  const auto fields = ReadReport(report_);
  ASSERT_EQ(fields.size(), 3u);
  // Field 0 matches the copy's folder and field 1 its bare file name, without the folder.
  EXPECT_EQ(fields[0], program_folder_);
  EXPECT_EQ(fields[1], "Texgrind child");
  EXPECT_EQ(fields[2], level);
}

TEST_F(RunAndWaitTest, NoArgumentOrSeveral) {
  // An empty string counts as no argument: only the two fixed fields appear.
  EXPECT_EQ(RunAndWait(program_, std::string()), 0);
  EXPECT_EQ(ReadReport(report_).size(), 2u);
  // Each vector element arrives as its own field, even with a blank inside.
  EXPECT_EQ(RunAndWait(program_, std::vector<std::string>{"in file", "out file"}), 0);
  const auto fields = ReadReport(report_);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[2], "in file");
  EXPECT_EQ(fields[3], "out file");
}

TEST_F(RunAndWaitTest, ReturnsTheExitCode) {
  ::setenv("GLOAMIX_CHILD_EXIT", "3", 1);
  EXPECT_EQ(RunAndWait(program_, "x"), 3);
}

TEST_F(RunAndWaitTest, AProgramThatCannotStartGivesMinusOne) {
  const std::string before = CurrentFolder();
  // Nothing named Texgrind.exe exists in the folder, and the second path's folder is missing. Both
  // give -1, and the current folder is still restored.
  EXPECT_EQ(RunAndWait(program_folder_ + "/Texgrind.exe", "\"x\""), -1);
  EXPECT_EQ(RunAndWait(folder_.File("no folder/Texgrind"), "x"), -1);
  EXPECT_EQ(CurrentFolder(), before);
}

TEST_F(RunAndWaitTest, ARelativeProgramPathCountsFromTheCurrentFolder) {
  // The guard puts the current folder back when the test ends, whatever the checks below do.
  TCurrentFolderGuard guard;
  std::filesystem::current_path(folder_.Path());
  // The relative path is resolved against the current folder set just above, not against the test
  // binary's location.
  EXPECT_EQ(RunAndWait("Gloamix folder/Texgrind child", "y"), 0);
  EXPECT_EQ(CurrentFolder(), folder_.Path());
  EXPECT_EQ(ReadReport(report_).at(0), program_folder_);
}

// The 39 allowed characters are pinned. 200 names of 8 characters each must draw only from them.
TEST(RandomUniqueFileName, DrawsFromTheNameCharacters) {
  const std::string allowed = kRandomNameChars;
  EXPECT_EQ(allowed.size(), 39u);
  std::set<char> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string name = RandomUniqueFileName(8);
    ASSERT_EQ(name.size(), 8u);
    for (char c : name) {
      EXPECT_NE(allowed.find(c), std::string::npos) << name;
      seen.insert(c);
    }
  }
  EXPECT_GT(seen.size(), 30u);  // 1600 draws reach nearly every character
  // A zero or negative length yields an empty name rather than failing.
  EXPECT_EQ(RandomUniqueFileName(0), "");
  EXPECT_EQ(RandomUniqueFileName(-3), "");
}

TEST(RandomUniqueFileName, NeverNamesAnExistingFile) {
  TTestFolder folder;
  TCurrentFolderGuard guard;
  std::filesystem::current_path(folder.Path());
  // Every one-character name but one is taken: the free one is the only answer.
  std::set<char> distinct(std::begin(kRandomNameChars), std::end(kRandomNameChars) - 1);
  ASSERT_EQ(distinct.size(), 38u);
  for (char c : distinct) {
    // Relative names land in the test folder, since it is now current. 'Q' is the one name left
    // free.
    if (c != 'Q') WriteFileBytes(std::string(1, c), {});
  }
  // Fifty draws in a row must all give "Q", so taken names have to be skipped every time.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUniqueFileName(1), "Q");
  // Folders and dangling links count as existing names too.
  std::filesystem::remove("Q");
  std::filesystem::remove("7");
  std::filesystem::create_directory("Q");
  // "7" becomes a link to a target that does not exist. A check that followed links would see no
  // file, yet the name must still count as taken.
  ASSERT_EQ(::symlink("nowhere", "7"), 0);
  std::filesystem::remove("K");
  // With "Q" a folder and "7" a dangling link, "K" is the only free one-character name.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUniqueFileName(1), "K");
}

}  // namespace
