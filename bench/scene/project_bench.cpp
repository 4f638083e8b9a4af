// Saving and loading a project of 255 rooms of the largest size the editor
// makes, against the work any save and load must do: compressing the payload
// at level 9 and writing it; reading, inflating and parsing it.
// Allocations are counted so the load reports its peak memory against the
// loaded project's own size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>

#include "foundation/zfile.h"
#include "platform/file/safefile.h"
#include "scene/project_file.h"
#include "scene/project_payload.h"
#include "scene/room_ops.h"

namespace {

// Bytes currently held through the replaced global operator new, and the highest value that total
// has reached since g_peak was last reset.
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void Count(std::size_t n) {
  // fetch_add returns the old total, so adding n gives the new live total this allocation
  // produced.
  const std::size_t now = g_live.fetch_add(n) + n;
  std::size_t peak = g_peak.load();
  // On failure compare_exchange_weak reloads peak, so the loop ends once another thread has stored
  // a peak at least as high or this store succeeds; e.g. peak 100, now 150 stores 150.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// The allocation size sits in a header in front of every block.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Each block is n bytes plus a header that holds n, and the caller gets the address just past the
// header; a header of alignof(max_align_t) keeps malloc's alignment for the returned pointer.
void* Allocate(std::size_t n) {
  void* p = std::malloc(n + kHeader);
  // operator new must throw rather than return null.
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  Count(n);
  return static_cast<char*>(p) + kHeader;
}

// Reads the size back from the header so every delete form, sized or not, subtracts exactly what
// Allocate added; the peak is left as it is.
void Release(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kHeader;
  g_live.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

tcuarto_list MakeLargestProject() {
  tcuarto_list p;
  p.LevelDescription.assign("benchmark");
  p.RoomCount = kMaxRooms;
  // Rooms are numbered from 1, so slot 0 stays empty.
  p.Rooms.resize(kMaxRooms + 1);
  // A fixed seed makes every run build the same project.
  std::mt19937 rng(12345);
  for (std::size_t i = 1; i <= kMaxRooms; ++i) {
    tcuarto& room = p.Rooms[i];
    room.Width = kMaxRoomSide;
    room.Depth = kMaxRoomSide;
    room.Height = kMaxRoomHeight;
    room.X = static_cast<int32_t>(i * 20);
    room.EndMark = kEndMark;
    ResetRoom(room);
    // Textured and shaped sectors, as a worked-on level has them.
    for (std::size_t c = 1; c <= room.Width; ++c) {
      for (std::size_t r = 1; r <= room.Depth; ++r) {
        tcuarto_sector& s = room.Sectors[c][r];
        // One random word feeds every field through different moduli and shifts; e.g. k = 1000
        // gives FloorClicks 1, FloorShape[0] = 0 and floor texture 1 + 0 = 1.
        const uint32_t k = rng();
        s.FloorClicks = static_cast<int8_t>(k % 3);
        s.FloorShape[k % 4] = static_cast<int8_t>(k % 5);
        s.FloorFace.Texture = static_cast<uint16_t>(1 + k % 40);
        s.FloorFace.UV[1].u = static_cast<float>(k % 256) / 256.0f;
        s.CeilingFace.Texture = static_cast<uint16_t>(1 + (k >> 8) % 40);
        for (std::size_t w = 0; w < 8; ++w) {
          // Every sixth wall face, eight in all, gets a texture and a UV.
          s.WallFaces[w * 6].Texture = static_cast<uint16_t>(1 + (k >> w) % 40);
          s.WallFaces[w * 6].UV[2].v = static_cast<float>((k >> (w + 3)) % 256) / 256.0f;
        }
      }
    }
  }
  return p;
}

const tcuarto_list& LargestProject() {
  // Built once, on first use, and shared by every benchmark in this file.
  static const tcuarto_list project = MakeLargestProject();
  return project;
}

std::string BenchFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void BM_SaveProject(benchmark::State& state) {
  // Copied before the timed loop so SaveProject works on its own project and the shared one is
  // left as built.
  tcuarto_list p = LargestProject();
  const std::string path = BenchFile("gloamix-bench-save.glx");
  int counter = 1;
  for (auto _ : state) {
    std::string error;
    if (!SaveProject(p, path, 0, 1, counter, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["payload_MB"] = static_cast<double>(ProjectPayloadSize(p)) / 1e6;
  std::filesystem::remove(path);
}

// What any save must do: compress the payload at level 9 and write the file.
void BM_CompressAndWritePayload(benchmark::State& state) {
  // Encoded once outside the loop, so each iteration times only compression and the write.
  const std::vector<uint8_t> payload = EncodeProjectPayload(LargestProject());
  const std::string path = BenchFile("gloamix-bench-raw.glx");
  for (auto _ : state) {
    const std::vector<uint8_t> file = ZBuildContainer(payload);
    if (!SafeReplaceFile(path, file)) state.SkipWithError("write failed");
  }
  std::filesystem::remove(path);
}

void BM_LoadProject(benchmark::State& state) {
  const std::string path = BenchFile("gloamix-bench-load.glx");
  {
    // Saved inside a block so the copy is freed before any load is measured.
    tcuarto_list p = LargestProject();
    int counter = 1;
    SaveProject(p, path, 0, 1, counter);
  }
  std::size_t project_bytes = 0;
  double peak_ratio = 0;
  for (auto _ : state) {
    // Allocated before `before` is read, so the empty project's own block is not counted in the
    // load's peak.
    auto p = std::make_unique<tcuarto_list>();
    const std::size_t before = g_live.load();
    // Resetting the peak to the live total makes g_peak minus before the growth during this one
    // load.
    g_peak.store(before);
    if (LoadProject(*p, path) != 0) state.SkipWithError("load failed");
    project_bytes = ProjectMemorySize(*p);
    // E.g. a 300 MB peak growth over a 100 MB project gives 3.0; the counters report the last
    // iteration.
    peak_ratio = static_cast<double>(g_peak.load() - before) / static_cast<double>(project_bytes);
  }
  state.counters["project_MB"] = static_cast<double>(project_bytes) / 1e6;
  state.counters["peak_per_project"] = peak_ratio;
  std::filesystem::remove(path);
}

// What any load must do: read and inflate the file, parse the records.
void BM_InflateAndParse(benchmark::State& state) {
  const std::string path = BenchFile("gloamix-bench-parse.glx");
  {
    tcuarto_list p = LargestProject();
    int counter = 1;
    SaveProject(p, path, 0, 1, counter);
  }
  for (auto _ : state) {
    TZfile f;
    ZAssign(f, path);
    ZReset(f, 1);
    auto p = std::make_unique<tcuarto_list>();
    if (DecodeProjectPayload(ZContent(f), *p) != TProjectDecode::Ok) state.SkipWithError("parse");
    ZClose(f, false);
    // Keeps the decoded project from being optimised away.
    benchmark::DoNotOptimize(p.get());
  }
  std::filesystem::remove(path);
}

// Fixed iteration counts keep the large saves and loads to a few runs each.
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CompressAndWritePayload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InflateAndParse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Replacing the global forms routes every allocation in the process, the libraries' included,
// through the counter.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
