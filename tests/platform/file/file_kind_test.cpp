/*
 * Checks the file-kind helpers against a temporary folder holding a regular file, a twin with the
 * same content, a hard link, a symbolic link, a dangling link, a folder and a FIFO. SameFile
 * compares identity after following links, so both links match the file while the twin does not,
 * and a missing name never matches. NotARegularFile returns an empty string for a regular file or
 * a link to one, and otherwise a reason that ReadWholeFileBlock puts into its error along with an
 * errno code.
 */
#include "platform/file/file_kind.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file/safefile.h"
#include "test_folder.h"

namespace {

// A folder with one of each kind of name the tests ask about.
class FileKind : public testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(folder.File("file"), Bytes("content"));
    WriteFileBytes(folder.File("twin"), Bytes("content"));
    ASSERT_EQ(::symlink(folder.File("file").c_str(), folder.File("link").c_str()), 0);
    ASSERT_EQ(::link(folder.File("file").c_str(), folder.File("hard").c_str()), 0);
    // "gone" is never created, so this link points at nothing.
    ASSERT_EQ(::symlink(folder.File("gone").c_str(), folder.File("dangling").c_str()), 0);
    ASSERT_EQ(::mkdir(folder.File("dir").c_str(), 0755), 0);
    // A FIFO with no writer would block a plain open for reading, which is the case the read test
    // needs refused at once.
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
  }
  TTestFolder folder;
};

TEST_F(FileKind, SameFileFollowsLinksAndComparesIdentityNotContent) {
  struct TCase {
    const char* a;
    const char* b;
    bool same;
  };
  const TCase cases[] = {
      {"file", "file", true},      {"file", "hard", true},   {"link", "file", true},
      {"hard", "link", true},      {"file", "twin", false},  {"file", "gone", false},
      {"gone", "gone", false},     {"dangling", "gone", false}, {"dir", "file", false},
      {"dir", "dir", true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(SameFile(folder.File(c.a), folder.File(c.b)), c.same) << c.a << " " << c.b;
  }
  // Empty names never match, not even each other.
  EXPECT_FALSE(SameFile("", ""));
  EXPECT_FALSE(SameFile(folder.File("file"), ""));
}

TEST_F(FileKind, NotARegularFileSaysWhatTheNameIs) {
  struct TCase {
    std::string name;
    std::string why;
  };
  const TCase cases[] = {
      {folder.File("file"), ""},
      {folder.File("link"), ""},
      {folder.File("gone"), "not found"},
      {folder.File("dangling"), "not found"},
      {folder.File("file") + "/below", "not found"},
      {"", "not found"},
      {folder.File("dir"), "a folder, not a regular file"},
      {folder.File("fifo"), "a FIFO, not a regular file"},
      {"/dev/null", "a character device, not a regular file"},
  };
  for (const TCase& c : cases) EXPECT_EQ(NotARegularFile(c.name), c.why) << c.name;
}

// A whole-file read of what is not a regular file says what it is.
TEST_F(FileKind, AWholeFileReadNamesTheKindItRefuses) {
  struct TCase {
    std::string name;
    int code;
    std::string why;
  };
  const TCase cases[] = {
      {"/dev/null", EINVAL, "a character device, not a regular file"},
      {folder.File("dir"), EISDIR, "a folder, not a regular file"},
      // Refused at once: opening a FIFO with no writer must not wait for one.
      {folder.File("fifo"), EINVAL, "a FIFO, not a regular file"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<uint8_t[]> data;
    // size starts at 1 so that the check for 0 shows the call cleared it.
    std::size_t size = 1;
    std::string error;
    // The limit is SIZE_MAX, so a refusal comes from the kind of name and not from its size.
    EXPECT_EQ(ReadWholeFileBlock(c.name, data, size, SIZE_MAX, &error), c.code) << c.name;
    EXPECT_EQ(error, "Cannot read \"" + c.name + "\": " + c.why);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(data, nullptr);
  }
}

}  // namespace
