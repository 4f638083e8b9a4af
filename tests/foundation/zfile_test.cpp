/*
 * Tests the TZfile record. ZAssign names a path. ZReset loads the whole file into memory and marks
 * it compressed when it starts with the "ZLIB" container header. ZRewrite starts an empty buffer
 * without touching the disk. ZBlockRead, ZBlockWrite and ZSeek work on that buffer, and ZClose
 * writes it out only when asked. The container is a 12-byte header, made of the magic, the stream
 * length and the content length, followed by a zlib stream. A damaged container shows exactly one
 * message and reads as empty.
 */
#include "foundation/zfile.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>

#include "foundation/binio.h"
#include "foundation/message.h"
#include "test_folder.h"

namespace {

// Collects the plain messages shown while it lives.
class MessageCatcher {
 public:
  // Routes messages into the vector while this object exists. The destructor puts back whichever
  // handler came before.
  MessageCatcher() {
    previous_ = SetPlainMessageHandler([this](const std::string& text) { messages.push_back(text); });
  }
  ~MessageCatcher() { SetPlainMessageHandler(previous_); }
  MessageCatcher(const MessageCatcher&) = delete;
  MessageCatcher& operator=(const MessageCatcher&) = delete;
  std::vector<std::string> messages;

 private:
  TPlainMessageHandler previous_;
};

// Builds fixed pseudo-random bytes from a seeded linear congruence. Most bytes are 0 to 6, and
// every 64th byte is 100 to 106, so the content compresses well and repeats between runs.
std::vector<uint8_t> SampleContent(std::size_t n) {
  std::vector<uint8_t> v(n);
  uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    v[i] = static_cast<uint8_t>((x >> 16) % 7 + (i % 64 == 0 ? 100 : 0));
  }
  return v;
}

// Writes the header fields as given, so tests can state sizes that disagree with the stream.
std::vector<uint8_t> ContainerBytes(int32_t packed, int32_t unpacked, const std::vector<uint8_t>& stream) {
  TByteWriter w;
  w.WriteBytes("ZLIB", 4);
  w.WriteI32(packed);
  w.WriteI32(unpacked);
  w.WriteBytes(stream);
  return w.Take();
}

std::vector<uint8_t> ZlibStream(const std::vector<uint8_t>& content) {
  // compressBound gives the worst-case size. compress2 at level 9 lowers n to the real length, and
  // resize trims the rest.
  uLongf n = compressBound(content.size());
  std::vector<uint8_t> out(n);
  EXPECT_EQ(compress2(out.data(), &n, content.data(), content.size(), 9), Z_OK);
  out.resize(n);
  return out;
}

struct OpenResult {
  bool compressed;
  bool damaged;
  std::vector<uint8_t> content;
  std::vector<std::string> messages;
};

// Opens with record size 1 and reads the whole content. It checks that the position then sits at
// the end and that closing without saving releases the buffer, and it returns the messages shown
// while reading.
OpenResult OpenFile(const std::string& path) {
  MessageCatcher catcher;
  TZfile f;
  ZAssign(f, path);
  ZReset(f, 1);
  // The compressed and damaged flags are taken right after ZReset has looked at the file.
  OpenResult r{f.compressed, f.damaged, {}, {}};
  r.content.resize(static_cast<std::size_t>(ZFileSize(f)));
  ZBlockRead(f, r.content.data(), ZFileSize(f));
  EXPECT_EQ(ZFilePos(f), ZFileSize(f));
  ZClose(f, false);
  EXPECT_EQ(f.size, 0);
  EXPECT_EQ(f.capacity, 0);
  r.messages = catcher.messages;
  return r;
}

void SaveFile(const std::string& path, const std::vector<uint8_t>& content, bool compressed) {
  TZfile f;
  ZAssign(f, path);
  ZRewrite(f, 1);
  // The form written is whatever the flag holds when ZClose saves.
  f.compressed = compressed;
  ZBlockWrite(f, content.data(), static_cast<int32_t>(content.size()));
  ZClose(f, true);
}

// The container header: magic, the stream's length, the content's length.
void ExpectHeader(const std::vector<uint8_t>& file, int32_t unpacked) {
  // More than 12 bytes means a header plus at least one stream byte.
  ASSERT_GT(file.size(), 12u);
  TByteReader header(file);
  char magic[4];
  header.ReadBytes(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "ZLIB");
  // The stated stream length must equal the file size minus the 12-byte header.
  EXPECT_EQ(header.ReadI32(), static_cast<int32_t>(file.size() - 12));
  EXPECT_EQ(header.ReadI32(), unpacked);
}

class ZfileTest : public ::testing::Test {
 protected:
  TTestFolder folder_;
};

TEST_F(ZfileTest, PlainFileRoundTripsByteForByte) {
  const auto content = SampleContent(300000);  // more than one growth step
  const std::string path = folder_.File("plain.bin");
  SaveFile(path, content, false);
  // A plain save writes the content byte for byte, with no header.
  EXPECT_EQ(ReadFileBytes(path), content);
  const OpenResult r = OpenFile(path);
  EXPECT_FALSE(r.compressed);
  EXPECT_EQ(r.content, content);
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(ZfileTest, ContainerRoundTripsAndItsHeaderMatchesTheStream) {
  const auto content = SampleContent(100000);
  const std::string path = folder_.File("packed.glx");
  SaveFile(path, content, true);
  const auto file = ReadFileBytes(path);
  ExpectHeader(file, static_cast<int32_t>(content.size()));
  // zlib builds differ in their exact output: check the stream by inflating it.
  std::vector<uint8_t> inflated(content.size());
  uLongf n = inflated.size();
  // Inflates only the bytes after the 12-byte header.
  ASSERT_EQ(uncompress(inflated.data(), &n, file.data() + 12, file.size() - 12), Z_OK);
  EXPECT_EQ(n, content.size());
  EXPECT_EQ(inflated, content);
  const OpenResult r = OpenFile(path);
  EXPECT_TRUE(r.compressed);
  EXPECT_EQ(r.content, content);
}

TEST_F(ZfileTest, ContainerWrittenByZlibItselfOpens) {
  const auto content = SampleContent(5000);
  const auto stream = ZlibStream(content);
  const std::string path = folder_.File("outside.glx");
  // The container is built by hand around zlib's own stream, so reading does not depend on
  // TZfile's writer.
  WriteFileBytes(path, ContainerBytes(static_cast<int32_t>(stream.size()),
                                      static_cast<int32_t>(content.size()), stream));
  const OpenResult r = OpenFile(path);
  EXPECT_TRUE(r.compressed);
  EXPECT_EQ(r.content, content);
}

TEST_F(ZfileTest, EmptyContentInTheContainer) {
  const std::string path = folder_.File("empty.glx");
  SaveFile(path, {}, true);
  // Even empty content gets a header stating 0 and a nonempty stream, which ExpectHeader requires.
  ExpectHeader(ReadFileBytes(path), 0);
  const OpenResult r = OpenFile(path);
  EXPECT_TRUE(r.compressed);
  EXPECT_FALSE(r.damaged);
  EXPECT_TRUE(r.content.empty());
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(ZfileTest, ShortFilesAndFilesWithoutTheMagicArePlain) {
  // A file is read as a container only when it is longer than 12 bytes and starts with "ZLIB".
  // Anything else comes back unchanged as plain content, with no message.
  const std::vector<std::vector<uint8_t>> files = {
      ContainerBytes(0, 0, {}),  // exactly the 12-byte header
      Bytes("ZLIB"), Bytes("ZLI"), {}, Bytes("ZLIBZLIBZLIB"),
      Bytes("zlib and some more text"), Bytes("a ZLIB later in the text"),
  };
  for (const auto& bytes : files) {
    const std::string path = folder_.File("small.bin");
    WriteFileBytes(path, bytes);
    const OpenResult r = OpenFile(path);
    EXPECT_FALSE(r.compressed);
    EXPECT_EQ(r.content, bytes);
    EXPECT_TRUE(r.messages.empty());
  }
}

TEST_F(ZfileTest, DamagedContainersAreReportedAndReadAsEmpty) {
  const auto content = SampleContent(20000);
  const auto stream = ZlibStream(content);
  const auto n = static_cast<int32_t>(stream.size());
  const auto u = static_cast<int32_t>(content.size());
  std::vector<uint8_t> flipped = stream;
  // One byte in the middle and the last byte are flipped, so inflating or the checksum check must
  // fail.
  flipped[flipped.size() / 2] ^= 0x55;
  flipped[flipped.size() - 1] ^= 0x01;  // the checksum at least
  // The first half of the stream, used both with the full stated length and with a length that
  // matches the cut.
  const std::vector<uint8_t> half(stream.begin(), stream.begin() + n / 2);

  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"one byte that is no stream", ContainerBytes(1, 1, {0x42})},
      {"damaged stream", ContainerBytes(n, u, flipped)},
      {"file ends before the stated stream", ContainerBytes(n, u, half)},
      {"stream cut short, sizes say so", ContainerBytes(n / 2, u, half)},
      {"negative compressed size", ContainerBytes(-5, u, stream)},
      {"negative uncompressed size", ContainerBytes(n, -1, stream)},
      {"absurd uncompressed size", ContainerBytes(n, 0x7FFFFFF0, stream)},
      {"compressed size past the file", ContainerBytes(0x7FFFFFFF, u, stream)},
      {"inflates to more than stated", ContainerBytes(n, u - 1, stream)},
      {"inflates to less than stated", ContainerBytes(n, u + 1, stream)},
      {"stated as empty", ContainerBytes(n, 0, stream)},
  };
  // Every case must be marked compressed and damaged, yield no content and show the one zlib error
  // message.
  for (const Case& c : cases) {
    const std::string path = folder_.File("damaged.glx");
    WriteFileBytes(path, c.file);
    const OpenResult r = OpenFile(path);
    EXPECT_TRUE(r.compressed) << c.what;
    EXPECT_TRUE(r.damaged) << c.what;
    EXPECT_TRUE(r.content.empty()) << c.what;
    EXPECT_EQ(r.messages, std::vector<std::string>{kZlibErrorMessage}) << c.what;
  }
}

TEST_F(ZfileTest, ReadPastTheEndCopiesWhatIsLeft) {
  const std::string path = folder_.File("ten.bin");
  WriteFileBytes(path, Bytes("0123456789"));
  TZfile f;
  ZAssign(f, path);
  ZReset(f, 1);
  // The position starts at 7, so three bytes remain.
  ZSeek(f, ZFileSize(f) - 3);
  char dest[8];
  std::memset(dest, '#', sizeof dest);
  // Asks for 8 bytes but copies only "789". The other 5 bytes of dest keep their '#'.
  ZBlockRead(f, dest, 8);
  EXPECT_EQ(std::string(dest, 8), "789#####");
  EXPECT_EQ(ZFilePos(f), 10);
  ZBlockRead(f, dest, 8);  // nothing left: nothing copied
  EXPECT_EQ(std::string(dest, 8), "789#####");
  ZClose(f, false);
}

TEST_F(ZfileTest, RecordSizeScalesCounts) {
  const std::string path = folder_.File("records.bin");
  WriteFileBytes(path, Bytes("abcdefghij"));
  TZfile f;
  ZAssign(f, path);
  // Record size 4 scales every count: reading 2 records means 8 bytes, and the position is counted
  // in bytes.
  ZReset(f, 4);
  char dest[12] = {};
  ZBlockRead(f, dest, 2);
  EXPECT_EQ(ZFilePos(f), 8);
  // A further 2 records would be 8 bytes, but only "ij" is left, so just 2 bytes are copied.
  ZBlockRead(f, dest + 8, 2);
  EXPECT_EQ(std::string(dest, 10), "abcdefghij");
  ZClose(f, false);
}

TEST_F(ZfileTest, WritesGrowTheSizeAndSeeksStayInside) {
  TZfile f;
  ZAssign(f, folder_.File("w.bin"));
  ZRewrite(f, 1);
  // ZRewrite reserves one growth step at once.
  EXPECT_EQ(f.capacity, kZfileGrowStep);
  ZBlockWrite(f, "0123456789", 10);
  ZSeek(f, 2);
  // Overwrites bytes 2 to 4 in place. The size stays 10, and the position moves to 5.
  ZBlockWrite(f, "abc", 3);
  EXPECT_EQ(ZFileSize(f), 10);
  EXPECT_EQ(ZFilePos(f), 5);
  // Seeks are clamped into 0 to size: 50 becomes 10 and -4 becomes 0.
  ZSeek(f, 50);
  EXPECT_EQ(ZFilePos(f), 10);
  ZSeek(f, -4);
  EXPECT_EQ(ZFilePos(f), 0);
  // A zero or negative count writes nothing and leaves the size alone.
  ZBlockWrite(f, "x", 0);
  ZBlockWrite(f, "x", -3);
  EXPECT_EQ(ZFileSize(f), 10);
  ZClose(f, true);
  EXPECT_EQ(ReadFileBytes(folder_.File("w.bin")), Bytes("01abc56789"));
}

TEST_F(ZfileTest, ReadOnlyFilesOpen) {
  const std::string path = folder_.File("locked.bin");
  WriteFileBytes(path, Bytes("read me"));
  // The file becomes read-only for everyone, so opening it must not need write access.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(OpenFile(path).content, Bytes("read me"));
  // A running program cannot be opened for writing, whoever asks (root
  // included): opening this test's own program file shows that reading needs
  // no write access.
  char self[4096];
  // readlink does not add a terminating zero, hence the room kept by sizeof self - 1 and the zero
  // stored after the copy.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  struct stat st {};
  ASSERT_EQ(::stat(self, &st), 0);
  TZfile f;
  ZAssign(f, self);
  ZReset(f, 1);
  // The loaded size must equal what stat reports for the program file.
  EXPECT_EQ(ZFileSize(f), st.st_size);
  ZClose(f, false);
}

TEST_F(ZfileTest, OpeningAMissingFileThrows) {
  TZfile f;
  ZAssign(f, folder_.File("missing.bin"));
  // ZReset throws EInOutError both for a missing file and for a folder path.
  EXPECT_THROW(ZReset(f, 1), EInOutError);
  ZAssign(f, folder_.Path());  // a folder is no file
  EXPECT_THROW(ZReset(f, 1), EInOutError);
}

TEST_F(ZfileTest, RewriteLeavesTheFileAloneUntilClose) {
  const std::string path = folder_.File("keep.bin");
  WriteFileBytes(path, Bytes("old content"));
  TZfile f;
  ZAssign(f, path);
  ZRewrite(f, 1);
  ZBlockWrite(f, "new", 3);
  // The disk still holds the old bytes after ZRewrite and a write: nothing is written before
  // ZClose.
  EXPECT_EQ(ReadFileBytes(path), Bytes("old content"));
  ZClose(f, false);  // closing without saving writes nothing
  EXPECT_EQ(ReadFileBytes(path), Bytes("old content"));
  // The same record can be rewritten again after a close that discarded its buffer.
  ZRewrite(f, 1);
  ZBlockWrite(f, "new", 3);
  ZClose(f, true);
  EXPECT_EQ(ReadFileBytes(path), Bytes("new"));
  // Saving leaves only the target file, with no temporary file beside it.
  EXPECT_EQ(folder_.List(), std::vector<std::string>{"keep.bin"});
}

TEST_F(ZfileTest, AFailedSaveKeepsTheOldFileAndReports) {
  const std::string path = folder_.File("target.bin");
  WriteFileBytes(path, Bytes("precious"));
  // A file size limit makes the write itself fail part way.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  // A 4096-byte limit lets the write of 100000 plain bytes begin but not finish.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  TZfile f;
  ZAssign(f, path);
  ZRewrite(f, 1);
  const auto content = SampleContent(100000);
  ZBlockWrite(f, content.data(), static_cast<int32_t>(content.size()));
  EXPECT_THROW(ZClose(f, true), EInOutError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  // Even when saving throws, the buffer is released, the old file keeps its bytes and no temporary
  // file remains.
  EXPECT_EQ(f.size, 0);
  EXPECT_EQ(f.buffer, nullptr);
  EXPECT_EQ(ReadFileBytes(path), Bytes("precious"));
  EXPECT_EQ(folder_.List(), std::vector<std::string>{"target.bin"});
}

TEST_F(ZfileTest, SavingIntoAMissingFolderThrows) {
  TZfile f;
  ZAssign(f, folder_.File("no/such/folder.bin"));
  ZRewrite(f, 1);
  ZBlockWrite(f, "x", 1);
  // Only ZClose touches the disk, so the missing folder surfaces there, not at ZRewrite or
  // ZBlockWrite.
  EXPECT_THROW(ZClose(f, true), EInOutError);
}

TEST_F(ZfileTest, ReopeningAClosedRecordWorks) {
  const std::string path = folder_.File("again.bin");
  WriteFileBytes(path, Bytes("first"));
  TZfile f;
  ZAssign(f, path);
  ZReset(f, 1);
  ZClose(f, false);
  // After a close without saving, size and position both read 0.
  EXPECT_EQ(ZFileSize(f), 0);
  EXPECT_EQ(ZFilePos(f), 0);
  ZReset(f, 1);
  EXPECT_EQ(ZFileSize(f), 5);
  // Saving an opened file writes its content back, in the form chosen.
  f.compressed = true;
  ZClose(f, true);
  const OpenResult r = OpenFile(path);
  EXPECT_TRUE(r.compressed);
  EXPECT_EQ(r.content, Bytes("first"));
}

TEST(ZParseContainer, TellsPlainGoodAndDamaged) {
  std::vector<uint8_t> out;
  bool ok = true;
  // Plain bytes return false, meaning they hold no container.
  EXPECT_FALSE(ZParseContainer(Bytes("plain bytes here"), out, ok));
  const auto content = SampleContent(777);
  const auto good = ZBuildContainer(content);
  EXPECT_TRUE(ZParseContainer(good, out, ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(out, content);
  auto bad = good;
  // Flipping the lowest bit of byte 8, the stated content length, makes the length disagree with
  // the stream.
  bad[8] ^= 1;  // the stated uncompressed size
  EXPECT_TRUE(ZParseContainer(bad, out, ok));
  EXPECT_FALSE(ok);
  // Damage empties out, even though it held content from the call before.
  EXPECT_TRUE(out.empty());
}

}  // namespace

namespace {

// Fuzzes containers made by ZBuildContainer for 3000 rounds with 1 to 4 random byte edits. Every
// third round the container is also cut to between 12 and size - 1 bytes. The magic is restored
// each time, so only the file's length decides whether the bytes are a container.
TEST(ZParseContainer, MutatedContainersNeverReadOutsideTheirBytes) {
  const std::vector<uint8_t> content(4000, 'm');
  const auto good = ZBuildContainer(content);
  uint32_t seed = 99;
  // A seeded linear congruence makes the run repeat, and the shift drops the low bits.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int damaged = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> file = good;
    const uint32_t edits = 1 + next() % 4;
    for (uint32_t e = 0; e < edits; ++e) file[next() % file.size()] = static_cast<uint8_t>(next());
    if (round % 3 == 0) file.resize(12 + next() % (file.size() - 12));
    file[0] = 'Z';
    file[1] = 'L';
    file[2] = 'I';
    file[3] = 'B';
    std::vector<uint8_t> out;
    bool ok = false;
    // Exactly 12 bytes is a header with no stream, which must be treated as plain.
    if (file.size() > 12) {
      ASSERT_TRUE(ZParseContainer(file, out, ok));
    } else {
      ASSERT_FALSE(ZParseContainer(file, out, ok));
    }
    // Whatever the damage, a content that is given has the stated size.
    if (ok) {
      // Assembles the stated content length from bytes 8 to 11, lowest byte first, and compares it
      // with what was returned.
      const uint32_t stated = file[8] | (file[9] << 8) | (file[10] << 16) | (uint32_t{file[11]} << 24);
      EXPECT_EQ(out.size(), stated);
    } else {
      EXPECT_TRUE(out.empty());
      ++damaged;
    }
  }
  // More than a third of the rounds must be found damaged, so the edits really hit the header or
  // stream.
  EXPECT_GT(damaged, 1000);
}

}  // namespace
