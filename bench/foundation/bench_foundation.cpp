// Reading and writing a 4 MB file through TZfile, plain and in the "ZLIB"
// container, against the floor of one read() and of zlib's own inflate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "foundation/zfile.h"
#include "platform/file/safefile.h"

namespace {

// Every benchmark reports throughput against this size: 4 MiB, or 4,194,304 bytes.
constexpr std::size_t kFileSize = 4 * 1024 * 1024;

// Texture-like content: runs of 16-bit texels from a small set of colours.
std::vector<uint8_t> MakeContent() {
  // The generator steps a 32-bit linear congruential state. It takes one of 97 texel values from
  // the middle bits and a run length of 1 to 6 from the top four bits. Each texel is stored low
  // byte first.
  std::vector<uint8_t> v(kFileSize);
  uint32_t x = 2024;
  std::size_t i = 0;
  while (i < v.size()) {
    x = x * 1664525u + 1013904223u;
    const auto texel = static_cast<uint16_t>(((x >> 8) % 97) * 677u);
    const std::size_t run = 1 + (x >> 28) % 6;
    // The bound on i ends the last run at the end of the buffer, so a run of 6 that starts 4 bytes
    // before the end writes only 2 texels.
    for (std::size_t r = 0; r < run && i + 1 < v.size(); ++r, i += 2) {
      v[i] = static_cast<uint8_t>(texel);
      v[i + 1] = static_cast<uint8_t>(texel >> 8);
    }
    if (i + 1 == v.size()) v[i++] = 0;
  }
  return v;
}

struct Files {
  std::string folder;
  std::string plain;
  std::string packed;
  std::string output;
  std::vector<uint8_t> content;
  // The stream is the container without its first 12 bytes. BM_ReadCompressed_ZlibInflate hands it
  // straight to zlib's uncompress.
  std::vector<uint8_t> stream;  // the container's zlib stream

  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloamix-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is passed as writable data.
    // If it fails, the constructor throws before any file exists.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    folder = pattern;
    plain = folder + "/plain.bin";
    packed = folder + "/packed.glx";
    output = folder + "/out.bin";
    content = MakeContent();
    const std::vector<uint8_t> container = ZBuildContainer(content);
    stream.assign(container.begin() + 12, container.end());
    // The plain file holds the raw content and the packed file the whole container. Writing both
    // through SafeReplaceFile means a failed write stops the run rather than leaving the read
    // benchmarks a partial file.
    if (!SafeReplaceFile(plain, content) || !SafeReplaceFile(packed, container)) {
      throw std::runtime_error("cannot write the benchmark files");
    }
  }
  // The error_code overload keeps a failed removal from throwing while the static is destroyed at
  // exit.
  ~Files() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Files& TheFiles() {
  // The function-local static builds the folder and files on the first call. Every benchmark calls
  // this before its timing loop, so the setup is never timed.
  static Files files;
  return files;
}

void BM_ReadPlain_SingleRead(benchmark::State& state) {
  const std::string& path = TheFiles().plain;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    // make_unique_for_overwrite leaves the buffer unzeroed, so only open, fstat and read are
    // measured.
    auto buffer = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(st.st_size));
    const ssize_t n = ::read(fd, buffer.get(), static_cast<std::size_t>(st.st_size));
    ::close(fd);
    if (n != st.st_size) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{kFileSize});
}

void BM_ReadPlain_TZfile(benchmark::State& state) {
  const std::string& path = TheFiles().plain;
  for (auto _ : state) {
    TZfile f;
    ZAssign(f, path);
    ZReset(f, 1);
    if (ZFileSize(f) != static_cast<int32_t>(kFileSize)) state.SkipWithError("wrong size");
    benchmark::DoNotOptimize(f.buffer.get());
    ZClose(f, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{kFileSize});
}

void BM_ReadCompressed_ZlibInflate(benchmark::State& state) {
  const std::vector<uint8_t>& stream = TheFiles().stream;
  for (auto _ : state) {
    auto out = std::make_unique_for_overwrite<uint8_t[]>(kFileSize);
    // uncompress takes n as the room available and sets it to the bytes produced. Anything other
    // than exactly kFileSize is reported as a failure.
    uLongf n = kFileSize;
    if (uncompress(out.get(), &n, stream.data(), stream.size()) != Z_OK || n != kFileSize) {
      state.SkipWithError("inflate failed");
    }
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{kFileSize});
}

void BM_ReadCompressed_TZfile(benchmark::State& state) {
  const std::string& path = TheFiles().packed;
  for (auto _ : state) {
    TZfile f;
    ZAssign(f, path);
    ZReset(f, 1);
    // f.compressed must be set once the packed file has been read, so this checks that the
    // container was recognised as well as the size.
    if (!f.compressed || ZFileSize(f) != static_cast<int32_t>(kFileSize)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(f.buffer.get());
    ZClose(f, false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{kFileSize});
}

// Writes go through the safe replacement (temporary file, fsync, rename).
void WriteThroughTZfile(benchmark::State& state, bool compressed) {
  const Files& files = TheFiles();
  // With 4096-byte records, each pass makes 1,024 ZBlockWrite calls. kFileSize is a whole number
  // of records, so the last one is full.
  constexpr int32_t kRecord = 4096;
  for (auto _ : state) {
    TZfile f;
    ZAssign(f, files.output);
    ZRewrite(f, 1);
    // Only this flag differs between the plain and the compressed write benchmarks.
    f.compressed = compressed;
    for (std::size_t at = 0; at < kFileSize; at += kRecord) ZBlockWrite(f, files.content.data() + at, kRecord);
    ZClose(f, true);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{kFileSize});
}

void BM_WritePlain_TZfile(benchmark::State& state) { WriteThroughTZfile(state, false); }
void BM_WriteCompressed_TZfile(benchmark::State& state) { WriteThroughTZfile(state, true); }

// The floor of a durable plain write: one write() and fsync of the whole file.
void BM_WritePlain_SingleWrite(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    // One open, write and fsync, with no temporary file or rename. Comparing it with
    // BM_WritePlain_TZfile shows what the replacement and the record-by-record writes cost.
    const int fd = ::open(files.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const ssize_t n = ::write(fd, files.content.data(), files.content.size());
    ::fsync(fd);
    ::close(fd);
    if (n != static_cast<ssize_t>(kFileSize)) state.SkipWithError("short write");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{kFileSize});
}

}  // namespace

BENCHMARK(BM_ReadPlain_SingleRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPlain_TZfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCompressed_ZlibInflate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCompressed_TZfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePlain_SingleWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WritePlain_TZfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteCompressed_TZfile)->Unit(benchmark::kMicrosecond);
