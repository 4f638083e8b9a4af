// Boxes and overlaps for a level of 255 rooms of 20 x 20 sectors. Either the
// rooms lie side by side in rows, joined through their open rings, or each is
// walled in and set apart; their floors step every `stride` columns, so the
// box count grows with smaller strides. The overlap test compares every box
// with every other.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/build/boxes.h"
#include "level/build/sectors.h"

namespace {

constexpr int kRooms = 255;
constexpr int kSide = 20;

std::unique_ptr<Ttrlevel> MakeLevel(int32_t code, int stride, bool walled) {
  auto level = std::make_unique<Ttrlevel>();
  level->VersionCode = code;
  level->SetRoomCount(kRooms);
  for (int r = 0; r < kRooms; ++r) {
    troom& room = level->Rooms[static_cast<std::size_t>(r)];
    room.NumXSectors = kSide;
    room.NumZSectors = kSide;
    // 16 rooms to a row; joined neighbours share their ring columns and rows,
    // walled rooms keep two sectors apart.
    const int pitch = walled ? kSide + 2 : kSide - 1;
    room.X = (r % 16) * pitch * 1024;
    room.Z = (r / 16) * pitch * 1024;
    for (int x = 1; x <= kSide; ++x) {
      for (int z = 1; z <= kSide; ++z) {
        const bool ring = x == 1 || z == 1 || x == kSide || z == kSide;
        const int8_t floor = walled && ring ? kWallFloor : static_cast<int8_t>(((x - 1) / stride % 2) * -4);
        room.Sectors[static_cast<std::size_t>((x - 1) * kSide + (z - 1))] = troom_sector{0, 0, kNoRoom, floor, kNoRoom, -40};
      }
    }
  }
  return level;
}

void ResetBoxWords(Ttrlevel& level) {
  for (troom& room : level.Rooms) {
    for (int i = 0; i < kSide * kSide; ++i) room.Sectors[static_cast<std::size_t>(i)].BoxIndex = 0;
  }
}

void BoxesOnly(Ttrlevel& level) {
  level.SetBoxCount(0);
  level.SetOverlapCount(0);
  level.SetZoneCount(0);
  for (int r = 0; r < kRooms; ++r) BuildBoxes(level, r);
}

// Arguments: version code, stride of the floor steps.
void BM_BuildBoxes(benchmark::State& state) {
  auto level = MakeLevel(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    ResetBoxWords(*level);
    state.ResumeTiming();
    BoxesOnly(*level);
    benchmark::DoNotOptimize(level->NumBoxes);
  }
  state.counters["boxes"] = static_cast<double>(level->NumBoxes);
}

void BM_BuildOverlaps(benchmark::State& state) {
  auto level = MakeLevel(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  BoxesOnly(*level);
  const auto zones = level->Zones;
  uint8_t result = kBoxesOk;
  for (auto _ : state) {
    state.PauseTiming();
    level->Zones = zones;  // arrays 5 and 6 hold rooms and border flags again
    level->SetOverlapCount(0);
    state.ResumeTiming();
    result = BuildOverlaps(*level);
    benchmark::DoNotOptimize(level->NumOverlaps);
  }
  state.counters["boxes"] = static_cast<double>(level->NumBoxes);
  state.counters["overlaps"] = static_cast<double>(level->NumOverlaps);
  state.counters["refused"] = result == kBoxesOk ? 0 : 1;
}

void BM_BuildLevelBoxes(benchmark::State& state) {
  auto level = MakeLevel(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  uint8_t result = kBoxesOk;
  for (auto _ : state) {
    state.PauseTiming();
    ResetBoxWords(*level);
    state.ResumeTiming();
    result = BuildLevelBoxes(*level);
    benchmark::DoNotOptimize(level->NumOverlaps);
  }
  state.counters["boxes"] = static_cast<double>(level->NumBoxes);
  state.counters["overlaps"] = static_cast<double>(level->NumOverlaps);
  state.counters["refused"] = result == kBoxesOk ? 0 : 1;
}

// Arguments: version code, stride, walled. Walled rooms: stride 20 gives one
// box per room (255), stride 2 ten (2550), stride 1 eighteen (4590; codes 1-4
// only). Joined rooms with flat floors: five boxes per room (1275), each ring
// box overlapping its neighbours' ring boxes.
void Args(benchmark::internal::Benchmark* b) {
  b->Args({TR1, 20, 1})->Args({TR3, 20, 0})->Args({TR1, 2, 1})->Args({TR1, 1, 1})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BuildBoxes)->Apply(Args);
BENCHMARK(BM_BuildOverlaps)->Apply(Args);
BENCHMARK(BM_BuildLevelBoxes)->Apply(Args);

}  // namespace
