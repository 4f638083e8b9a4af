// Reading and writing each real level file, beside the work neither can
// avoid: reading the file and inflating its chunks (reading), deflating the
// chunks at level 9 and writing the bytes (writing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/binio.h"
#include "foundation/zfile.h"
#include "level/level.h"
#include "platform/file/safefile.h"

namespace {

std::string LevelsDir() {
  // A set, non-empty GLOAMIX_LEVELS overrides the folder compiled in as GLOAMIX_LEVELS_DIR.
  if (const char* dir = std::getenv("GLOAMIX_LEVELS"); dir != nullptr && *dir != 0) return dir;
  return GLOAMIX_LEVELS_DIR;
}

const std::vector<std::string>& Files() {
  // The extension of each name decides, in ReadBaseline, whether its chunks are inflated.
  static const std::vector<std::string> files{"tr1-cutscene.phd", "tr1-altroom.phd", "tr1-test.phd",
                                              "tr1-full.phd",     "tr2-test.tr2",    "tr3-test.tr2",
                                              "tr4-test.tr4",     "trc-test.trc",    "trc-lake.trc"};
  return files;
}

std::string OutPath(const std::string& name) {
  // Each level gets its own output file in the temporary folder, and its benchmark removes it
  // afterwards.
  return (std::filesystem::temp_directory_path() / ("gloamix-level-bench-" + name)).string();
}

// The chunks of a TR4/TRC file: the three page chunks, and the level data
// chunk of a TR4 file.
std::vector<std::span<const uint8_t>> Chunks(std::span<const uint8_t> file, bool trc,
                                             std::vector<uint32_t>& sizes) {
  std::vector<std::span<const uint8_t>> chunks;
  TByteReader r(file);
  // After 10 bytes, each chunk is preceded by two 32-bit words. The first, the size it inflates
  // to, goes into sizes. The second is the stored length that ReadSpan takes. A TRC file yields 3
  // spans and a TR4 file 4. sizes is appended to, never cleared, so callers pass an empty vector.
  r.Skip(10);
  for (int i = 0; i < (trc ? 3 : 4); ++i) {
    sizes.push_back(r.ReadU32());
    chunks.push_back(r.ReadSpan(r.ReadU32()));
  }
  return chunks;
}

void ReadLevel(benchmark::State& state, const std::string& name) {
  const std::string path = LevelsDir() + "/" + name;
  for (auto _ : state) {
    Ttrlevel level;
    if (level.LoadFromFile(path) != kLevelReadOk) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(level.NumRooms);
  }
}

void ReadBaseline(benchmark::State& state, const std::string& name) {
  const std::string path = LevelsDir() + "/" + name;
  // Only .tr4 and .trc names are treated as having compressed chunks. The other files are timed on
  // the read alone.
  const bool compressed = name.ends_with(".tr4") || name.ends_with(".trc");
  for (auto _ : state) {
    TZfile f;
    ZAssign(f, path);
    ZReset(f);
    const std::span<const uint8_t> content = ZContent(f);
    const std::vector<uint8_t> file(content.begin(), content.begin() + (compressed ? 64 : 0));
    if (compressed) {
      std::vector<uint32_t> sizes;
      const auto chunks = Chunks(content, name.ends_with(".trc"), sizes);
      for (std::size_t i = 0; i < chunks.size(); ++i) {
        std::vector<uint8_t> out;
        // Each chunk inflates into a fresh vector, with the size recorded for that chunk given to
        // InflateBuffer.
        InflateBuffer(chunks[i].data(), static_cast<int32_t>(chunks[i].size()),
                      static_cast<int32_t>(sizes[i]), out, static_cast<int32_t>(sizes[i]));
        benchmark::DoNotOptimize(out.data());
      }
    }
    benchmark::DoNotOptimize(file.data());
    ZClose(f, false);
  }
}

void WriteLevel(benchmark::State& state, const std::string& name) {
  // The level is loaded once, outside the loop, so only SaveToFile is timed.
  Ttrlevel level;
  level.LoadFromFile(LevelsDir() + "/" + name);
  const std::string out = OutPath(name);
  for (auto _ : state) {
    if (level.SaveToFile(out) != kLevelSaveOk) state.SkipWithError("save failed");
  }
  std::filesystem::remove(out);
}

void WriteBaseline(benchmark::State& state, const std::string& name) {
  Ttrlevel level;
  level.LoadFromFile(LevelsDir() + "/" + name);
  std::vector<uint8_t> bytes;
  // SaveToBuffer supplies the exact bytes the writer produces. Every iteration writes these
  // through SafeReplaceFile, as a save would.
  level.SaveToBuffer(name, bytes);
  // Codes from TR4 upward count as compressed. Of those, only TRC is read with three chunks.
  const bool compressed = level.VersionCode >= TR4;
  // The uncompressed chunk contents as the writer deflates them.
  std::vector<std::vector<uint8_t>> contents;
  // Inflating the chunks happens before the timed loop. Each iteration then deflates them again
  // and writes the bytes, while older levels time only the write.
  if (compressed) {
    std::vector<uint32_t> sizes;
    for (std::span<const uint8_t> chunk : Chunks(bytes, level.VersionCode == TRC, sizes)) {
      std::vector<uint8_t> content;
      InflateBuffer(chunk.data(), static_cast<int32_t>(chunk.size()), 0, content);
      contents.push_back(std::move(content));
    }
  }
  const std::string out = OutPath(name);
  for (auto _ : state) {
    for (const std::vector<uint8_t>& content : contents) {
      std::vector<uint8_t> packed;
      DeflateBuffer(content.data(), static_cast<int32_t>(content.size()), packed);
      benchmark::DoNotOptimize(packed.data());
    }
    SafeReplaceFile(out, bytes);
  }
  std::filesystem::remove(out);
}

// The lambda runs during static initialisation and registers four benchmarks per level, 36 for the
// nine files. Each is named like "Read/tr4-test.tr4" and receives its file name as an extra
// argument.
const bool registered = [] {
  for (const std::string& name : Files()) {
    benchmark::RegisterBenchmark(("Read/" + name).c_str(), ReadLevel, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ReadBaseline/" + name).c_str(), ReadBaseline, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Write/" + name).c_str(), WriteLevel, name)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("WriteBaseline/" + name).c_str(), WriteBaseline, name)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
