#include "platform/file/safefile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::vector<uint8_t> head = Bytes("sec");
  const std::vector<uint8_t> tail = Bytes("ond");
  const std::span<const uint8_t> parts[] = {head, tail};
  ASSERT_TRUE(SafeReplaceFile(path, std::span<const std::span<const uint8_t>>(parts), &error)) << error;
  EXPECT_EQ(ReadFileBytes(path), Bytes("second"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.List(), std::vector<std::string>{"a.dat"});
}

TEST(SafeReplaceFile, ASymbolicLinkKeepsPointingAtTheNewContent) {
  TTestFolder folder;
  const std::string real = folder.File("real.dat");
  const std::string link = folder.File("link.dat");
  WriteFileBytes(real, Bytes("old"));
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  ASSERT_TRUE(SafeReplaceFile(link, Bytes("new")));
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(real), Bytes("new"));
}

// A symbolic link is followed as cp and the shell's redirection follow it,
// and kept: a dangling link gets the file it names (its text taken from the
// link's own folder, through a chain of links), and links that go round are
// refused with the system's reason.
TEST(SafeReplaceFile, LinksAreFollowedAndKept) {
  TTestFolder folder;
  ASSERT_EQ(::mkdir(folder.File("sub").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("sub/step", folder.File("first").c_str()), 0);
  ASSERT_EQ(::symlink("../made.dat", folder.File("sub/step").c_str()), 0);
  std::string error;
  ASSERT_TRUE(SafeReplaceFile(folder.File("first"), Bytes("new"), &error)) << error;
  EXPECT_EQ(ReadFileBytes(folder.File("made.dat")), Bytes("new"));
  EXPECT_EQ(WriteTargetOf(folder.File("first")), folder.File("sub/../made.dat"));
  struct stat st {};
  for (const char* link : {"first", "sub/step"}) {
    ASSERT_EQ(::lstat(folder.File(link).c_str(), &st), 0) << link;
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"first", "made.dat", "sub"}));

  // A link to itself, and a link to a link back to it.
  ASSERT_EQ(::symlink("self", folder.File("self").c_str()), 0);
  ASSERT_EQ(::symlink("b", folder.File("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", folder.File("b").c_str()), 0);
  for (const char* loop : {"self", "a"}) {
    std::string file;
    EXPECT_EQ(FollowWriteTarget(folder.File(loop), file), ELOOP) << loop;
    EXPECT_FALSE(SafeReplaceFile(folder.File(loop), Bytes("x"), &error)) << loop;
    EXPECT_NE(error.find(std::strerror(ELOOP)), std::string::npos) << error;
    EXPECT_NE(error.find(folder.File(loop)), std::string::npos) << error;
    ASSERT_EQ(::lstat(folder.File(loop).c_str(), &st), 0) << loop;
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << loop;
  }
  EXPECT_EQ(folder.List(), (std::vector<std::string>{"a", "b", "first", "made.dat", "self", "sub"}));
}

// Past the file-size limit the write fails with the system's reason and the
// process goes on: the temporary file is removed and the old file stays.
// The target table's file-size row runs the same through the writers; this
// one gives the limit room for part of the content, so that the write stops
// half-way.
TEST(SafeReplaceFile, AFileSizeLimitFailsTheWriteHalfWay) {
  TTestFolder folder;
  const std::string path = folder.File("big.dat");
  WriteFileBytes(path, Bytes("old"));
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    std::string error;
    const bool written = SafeReplaceFile(path, std::vector<uint8_t>(100000, 'n'), &error);
    ::_exit(!written && error.find(std::strerror(EFBIG)) != std::string::npos && error.find(path) != std::string::npos
                ? 0
                : 1);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with \"" << std::strerror(EFBIG) << "\" naming the file";
  EXPECT_EQ(ReadFileBytes(path), Bytes("old"));
  EXPECT_EQ(folder.List(), std::vector<std::string>{"big.dat"});
}

TEST(SafeReplaceFile, FailuresAreReportedAndChangeNothing) {
  TTestFolder folder;
  std::string error;
  EXPECT_FALSE(SafeReplaceFile(folder.File("missing/x.dat"), Bytes("x"), &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_FALSE(SafeReplaceFile("", Bytes("x"), &error));
  // A folder in the target's place cannot be replaced by a file.
  ASSERT_EQ(::mkdir(folder.File("dir").c_str(), 0755), 0);
  EXPECT_FALSE(SafeReplaceFile(folder.File("dir"), Bytes("x"), &error));
  EXPECT_EQ(folder.List(), std::vector<std::string>{"dir"});
}

// Every name the folder takes can be written, up to the 255 bytes of the
// file system's limit: the temporary name beside it stays within the limit
// (its part of the name cut short, never inside a character) and hidden.
TEST(SafeReplaceFile, NamesUpToTheLimitAreWrittenNewAndOver) {
  const std::string e_acute = "\xC3\xA9";  // two bytes
  std::string wide;
  while (wide.size() + 2 <= 254) wide += e_acute;
  const struct {
    const char* what;
    std::string name;
  } cases[] = {
      {"1 byte", "a"},
      {"241 bytes", std::string(241, 'n')},
      {"242 bytes", std::string(242, 'n')},
      {"254 bytes", std::string(254, 'n')},
      {"255 bytes", std::string(251, 'n') + ".phd"},
      {"255 bytes of two-byte characters and one more", wide + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestFolder folder;
    const std::string path = folder.File(c.name);
    std::string error;
    ASSERT_TRUE(SafeReplaceFile(path, Bytes("first"), &error)) << error;
    ASSERT_TRUE(SafeReplaceFile(path, Bytes("second"), &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), Bytes("second"));
    EXPECT_EQ(folder.List(), std::vector<std::string>{c.name});
  }
  // One byte past the limit is the file system's refusal, said as such.
  TTestFolder folder;
  std::string error;
  EXPECT_FALSE(SafeReplaceFile(folder.File(std::string(256, 'n')), Bytes("x"), &error));
  EXPECT_NE(error.find(std::strerror(ENAMETOOLONG)), std::string::npos) << error;
  EXPECT_TRUE(folder.List().empty());
}

// A file of mode 0444 is replaced only by a user the system lets write it:
// its owner is refused, root (as for cp) is not.
TEST(SafeReplaceFile, AReadOnlyFileOfOnesOwnIsReplacedOnlyByRoot) {
  TTestFolder folder;
  const std::string path = folder.File("mine.dat");
  WriteFileBytes(path, Bytes("old"));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  std::string error;
  const bool written = SafeReplaceFile(path, Bytes("new"), &error);
  if (::geteuid() == 0) {
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(ReadFileBytes(path), Bytes("new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
  } else {
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(std::strerror(EACCES)), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(path), Bytes("old"));
  }
  EXPECT_EQ(folder.List(), std::vector<std::string>{"mine.dat"});
}

// A name that is not a regular file, or a file the user may not write, is
// refused and left as it is; a write that fails for want of room leaves an
// existing file and no temporary file.
class SafeReplaceTarget : public testing::TestWithParam<TTargetCase> {};

TEST_P(SafeReplaceTarget, IsRefusedAndLeftAsItWas) {
  const THostileTarget target(GetParam().Kind, "out.dat");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  const auto [written, error] = target.AsWriter([&](std::string& text) {
    return SafeReplaceFile(target.Path(), Bytes("new content"), &text) ? 1 : 0;
  });
  EXPECT_EQ(written, 0) << error;
  EXPECT_NE(error.find(target.Reason()), std::string::npos) << error;
  EXPECT_NE(error.find(target.Named()), std::string::npos) << error;
  EXPECT_EQ(target.Untrue(error), "") << error;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SafeReplaceTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

TEST(ReadWholeFile, ReadsOrReports) {
  TTestFolder folder;
  std::vector<uint8_t> out;
  std::string error;
  WriteFileBytes(folder.File("f"), Bytes("content"));
  ASSERT_TRUE(ReadWholeFile(folder.File("f"), out, &error)) << error;
  EXPECT_EQ(out, Bytes("content"));
  EXPECT_FALSE(ReadWholeFile(folder.File("g"), out, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadWholeFile(folder.Path(), out, &error));
}

}  // namespace
