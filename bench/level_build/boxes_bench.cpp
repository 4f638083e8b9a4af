// Boxes and overlaps for a level of 255 rooms of 20 x 20 sectors. The rooms
// lie side by side in rows (joined through their open rings) and their floors
// step every `stride` columns, so the box count grows with smaller strides;
// the overlap test compares every box with every other.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/build/boxes.h"
#include "level/build/sectors.h"

namespace {

constexpr int kRooms = 255;
constexpr int kSide = 20;

std::unique_ptr<Ttrlevel> MakeLevel(int32_t code, int stride) {
  auto level = std::make_unique<Ttrlevel>();
  level->VersionCode = code;
  level->SetRoomCount(kRooms);
  for (int r = 0; r < kRooms; ++r) {
    troom& room = level->Rooms[static_cast<std::size_t>(r)];
    room.NumXSectors = kSide;
    room.NumZSectors = kSide;
    // 16 rooms to a row; neighbours share their ring columns and rows.
    room.X = (r % 16) * (kSide - 1) * 1024;
    room.Z = (r / 16) * (kSide - 1) * 1024;
    for (int x = 1; x <= kSide; ++x) {
      for (int z = 1; z <= kSide; ++z) {
        troom_sector& s = *SectorAt(room, x, z);
        s = troom_sector{0, 0, kNoRoom, static_cast<int8_t>(((x - 1) / stride % 2) * -4), kNoRoom, -40};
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
  auto level = MakeLevel(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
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
  auto level = MakeLevel(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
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
  auto level = MakeLevel(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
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

// Stride 20: one box per room (255 boxes). Stride 4: five per room (1275,
// within the 2047 of codes 5-7). Stride 2: ten per room (2550, codes 1-4).
void Args(benchmark::internal::Benchmark* b) {
  b->Args({TR3, 20})->Args({TR3, 4})->Args({TR1, 2})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BuildBoxes)->Apply(Args);
BENCHMARK(BM_BuildOverlaps)->Apply(Args);
BENCHMARK(BM_BuildLevelBoxes)->Apply(Args);

}  // namespace
