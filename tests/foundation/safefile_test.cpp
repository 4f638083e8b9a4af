/*
 * Tests SafeReplaceFile and ReadWholeFile against a temporary folder. The checks cover writing new
 * files, replacing old ones from one buffer or several parts with their mode kept, and writing
 * through a symbolic link. They also cover refusing paths that cannot be replaced, with an error
 * text and nothing changed, and, through parameterised cases, refusing hostile targets.
 * ReadWholeFile is checked for both success and failure.
 */
#include "foundation/safefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/hostile_target.h"
#include "test_folder.h"

namespace {

TEST(SafeReplaceFile, WritesNewAndReplacesOldFilesKeepingTheirMode) {
  TTestFolder folder;
  const std::string path = folder.File("a.dat");
  std::string error;
  ASSERT_TRUE(SafeReplaceFile(path, Bytes("first"), &error)) << error;
  EXPECT_EQ(ReadFileBytes(path), Bytes("first"));
  // The mode is set before the second write so the test can show that replacing keeps 0640.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::vector<uint8_t> head = Bytes("sec");
  const std::vector<uint8_t> tail = Bytes("ond");
  // The two parts are written one after the other, so the file ends up holding "second".
  const std::span<const uint8_t> parts[] = {head, tail};
  ASSERT_TRUE(SafeReplaceFile(path, std::span<const std::span<const uint8_t>>(parts), &error)) << error;
  EXPECT_EQ(ReadFileBytes(path), Bytes("second"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only a.dat remains, so no temporary file outlives the replacement.
  EXPECT_EQ(folder.List(), std::vector<std::string>{"a.dat"});
}

TEST(SafeReplaceFile, ASymbolicLinkKeepsPointingAtTheNewContent) {
  TTestFolder folder;
  const std::string real = folder.File("real.dat");
  const std::string link = folder.File("link.dat");
  WriteFileBytes(real, Bytes("old"));
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  // The write goes through the link. Afterwards link.dat must still be a link, and real.dat must
  // hold the new bytes.
  ASSERT_TRUE(SafeReplaceFile(link, Bytes("new")));
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(real), Bytes("new"));
}

TEST(SafeReplaceFile, FailuresAreReportedAndChangeNothing) {
  TTestFolder folder;
  std::string error;
  EXPECT_FALSE(SafeReplaceFile(folder.File("missing/x.dat"), Bytes("x"), &error));
  // The error text names the missing folder in the path.
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_FALSE(SafeReplaceFile("", Bytes("x"), &error));
  // A folder in the target's place cannot be replaced by a file.
  ASSERT_EQ(::mkdir(folder.File("dir").c_str(), 0755), 0);
  EXPECT_FALSE(SafeReplaceFile(folder.File("dir"), Bytes("x"), &error));
  // After the refusal the folder holds only "dir", with no stray temporary file.
  EXPECT_EQ(folder.List(), std::vector<std::string>{"dir"});
}

// A name that is not a regular file is refused and left as it is; a write
// that fails for want of room leaves an existing file and no temporary file.
class SafeReplaceTarget : public testing::TestWithParam<TTargetCase> {};

TEST_P(SafeReplaceTarget, IsRefusedAndLeftAsItWas) {
  const THostileTarget target(GetParam().Kind, "out.dat");
  // A target kind that cannot be set up here skips the test, and the reason is shown.
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  std::string error;
  EXPECT_FALSE(SafeReplaceFile(target.Path(), Bytes("new content"), &error));
  // The error must give both the refusal's reason and the name involved.
  EXPECT_NE(error.find(target.Reason()), std::string::npos) << error;
  EXPECT_NE(error.find(target.Named()), std::string::npos) << error;
  // Changes() must come back empty: the target is exactly as before.
  EXPECT_EQ(target.Changes(), "");
}

// Runs one test per entry of kTargetCases, named by TargetCaseName.
INSTANTIATE_TEST_SUITE_P(Kinds, SafeReplaceTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

TEST(ReadWholeFile, ReadsOrReports) {
  TTestFolder folder;
  std::vector<uint8_t> out;
  std::string error;
  WriteFileBytes(folder.File("f"), Bytes("content"));
  ASSERT_TRUE(ReadWholeFile(folder.File("f"), out, &error)) << error;
  EXPECT_EQ(out, Bytes("content"));
  // A failed read leaves out empty, even though it held "content" from the call before.
  EXPECT_FALSE(ReadWholeFile(folder.File("g"), out, &error));
  EXPECT_TRUE(out.empty());
  // Reading a folder path fails as well.
  EXPECT_FALSE(ReadWholeFile(folder.Path(), out, &error));
}

}  // namespace
