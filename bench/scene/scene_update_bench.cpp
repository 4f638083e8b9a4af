// The 3D view's update on a project of 255 rooms of 20 x 20 sectors, all on
// the other-rooms layer ("ALL,"): one sector of the current room edited (its
// layer invalidated) against a full rebuild. Vertex buffers live in plain
// memory, so the figures are the scene's and the drawing layer's own work.
#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/device.h"
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/scene.h"
#include "support/memory_device.h"

namespace {

constexpr int kRooms = 255;
constexpr int kSide = 20;

struct TBenchScene {
  TBenchScene() {
    D3DDevice = std::make_unique<MemoryDevice>();
    project.RoomCount = kRooms;
    project.Rooms.resize(kRooms + 1);
    for (int r = 1; r <= kRooms; ++r) {
      tcuarto& room = project.Rooms[static_cast<size_t>(r)];
      room.Width = room.Depth = kSide;
      room.Height = 4;
      room.X = (r % 16) * kSide;
      room.Z = (r / 16) * kSide;
      ResetRoom(room);
      for (int c = 1; c <= kSide; ++c)
        for (int row = 1; row <= kSide; ++row) {
          tcuarto_sector& s = room.Sectors[static_cast<size_t>(c)][static_cast<size_t>(row)];
          s.FloorFace.Texture = static_cast<uint16_t>(1 + (c * 7 + row * 3 + r) % 40);
          s.CeilingFace.Texture = static_cast<uint16_t>(1 + (c + row * 5 + r) % 40);
          for (size_t w = 0; w < s.WallFaces.size(); ++w)
            s.WallFaces[w].Texture = static_cast<uint16_t>(1 + (w + static_cast<size_t>(c + row)) % 40);
        }
    }
    project.CurrentRoom = 128;
    project.NeighbourRoom = 127;
    scene.Project = &project;
    scene.CurrentRoom = project.CurrentRoom;
    scene.RoomFilter = "ALL,";
    scene.Update();
  }
  ~TBenchScene() {
    scene.Invalidate(ViewPart::All);
    D3DDevice.reset();
  }
  tcuarto_list project;
  tr_scene scene;
};

TBenchScene& Bench() {
  static TBenchScene bench;
  return bench;
}

void ReportSize(benchmark::State& state, const tr_scene& scene) {
  state.counters["vertices"] = scene.GL.VertexList().Count();
  state.counters["layer0_triangles"] = scene.Layers.Items[0].TriangleCount;
}

void BM_OneSectorEdit(benchmark::State& state) {
  TBenchScene& b = Bench();
  tcuarto_sector& sector = b.project.Rooms[128].Sectors[5][6];
  for (auto _ : state) {
    sector.FloorClicks = static_cast<int8_t>((sector.FloorClicks + 1) % 4);
    b.scene.InvalidateLayer(0);
    b.scene.Update();
  }
  ReportSize(state, b.scene);
}
BENCHMARK(BM_OneSectorEdit)->Unit(benchmark::kMillisecond);

// The same edit marked as the commands mark it: the current room and its
// object groups.
void BM_OneSectorEditWithObjects(benchmark::State& state) {
  TBenchScene& b = Bench();
  tcuarto_sector& sector = b.project.Rooms[128].Sectors[5][6];
  for (auto _ : state) {
    sector.FloorClicks = static_cast<int8_t>((sector.FloorClicks + 1) % 4);
    b.scene.Invalidate(ViewPart::CurrentRoom);
    b.scene.Update();
  }
  ReportSize(state, b.scene);
}
BENCHMARK(BM_OneSectorEditWithObjects)->Unit(benchmark::kMillisecond);

void BM_FullRebuild(benchmark::State& state) {
  TBenchScene& b = Bench();
  for (auto _ : state) {
    b.scene.Invalidate(ViewPart::All);
    b.scene.Update();
  }
  ReportSize(state, b.scene);
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
