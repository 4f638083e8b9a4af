// Building the whole 3D view of a project of 255 rooms of the largest size
// the editor makes (filter "ALL,", textured), with the room-lighting preview
// on and off: the difference is the preview's share, whose shadow test is
// quadratic in the triangles of the current and the neighbour room.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "graphics/device.h"
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/scene.h"
#include "support/memory_device.h"

namespace {

std::unique_ptr<tcuarto_list> MakeLitProject() {
  auto p = std::make_unique<tcuarto_list>();
  p->RoomCount = kMaxRooms;
  p->Rooms.resize(kMaxRooms + 1);
  p->CurrentRoom = 1;
  p->NeighbourRoom = 2;
  std::mt19937 rng(12345);
  for (std::size_t i = 1; i <= kMaxRooms; ++i) {
    tcuarto& room = p->Rooms[i];
    room.Width = kMaxRoomSide;
    room.Depth = kMaxRoomSide;
    room.Height = kMaxRoomHeight;
    room.X = static_cast<int32_t>((i % 16) * 22);
    room.Z = static_cast<int32_t>((i / 16) * 22);
    room.AmbientColour = 0x406080;
    room.AmbientLevel = 12;
    ResetRoom(room);
    for (std::size_t c = 2; c < room.Width; ++c) {
      for (std::size_t r = 2; r < room.Depth; ++r) {
        tcuarto_sector& s = room.Sectors[c][r];
        const uint32_t k = rng();
        s.FloorClicks = static_cast<int8_t>(k % 3);
        s.FloorShape[k % 4] = static_cast<int8_t>(k % 5);
        if (k % 17 == 0) s.Floor = 2;  // a few raised blocks with walls
        s.FloorFace.Texture = static_cast<uint16_t>(1 + k % 40);
        s.CeilingFace.Texture = static_cast<uint16_t>(1 + (k >> 8) % 40);
      }
    }
    room.LightCount = 4;
    for (int l = 1; l <= 4; ++l) {
      tcuarto_light& light = room.Lights[static_cast<std::size_t>(l)];
      light.Column = static_cast<uint16_t>(4 + 4 * (l - 1));
      light.Row = static_cast<uint16_t>(4 + 3 * (l - 1));
      light.Height = 8;
      light.Colour = 0x80C0FF;
      light.FallOff = 4;
      light.AffectFaces = 1;
    }
  }
  return p;
}

const tcuarto_list& LitProject() {
  static const std::unique_ptr<tcuarto_list> project = MakeLitProject();
  return *project;
}

void BuildFullScene(benchmark::State& state, bool lighting) {
  // Layers are committed into plain memory.
  D3DDevice = std::make_unique<MemoryDevice>();
  tcuarto_list& project = const_cast<tcuarto_list&>(LitProject());
  tr_scene scene;
  scene.Project = &project;
  scene.RoomFilter = "ALL,";
  scene.Textured = true;
  scene.RoomLighting = lighting;
  int64_t vertices = 0;
  for (auto _ : state) {
    scene.Invalidate(ViewPart::All);
    scene.Update();
    vertices = scene.GL.VertexList().Count();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  D3DDevice.reset();
}

void BM_FullSceneLightingOn(benchmark::State& state) { BuildFullScene(state, true); }
void BM_FullSceneLightingOff(benchmark::State& state) { BuildFullScene(state, false); }

// The preview alone: relighting the drawn current and neighbour rooms, as
// an edit of a light does.
void BM_RelightCurrentAndNeighbour(benchmark::State& state) {
  D3DDevice = std::make_unique<MemoryDevice>();
  tcuarto_list& project = const_cast<tcuarto_list&>(LitProject());
  tr_scene scene;
  scene.Project = &project;
  scene.Textured = true;
  scene.Update();
  scene.GL.LoadIdentity();
  for (auto _ : state) {
    scene.LightRoomView(project.CurrentRoom, SceneLayer::CurrentRoom);
    scene.LightRoomView(project.NeighbourRoom, SceneLayer::NeighbourRoom);
  }
  state.counters["vertices"] = static_cast<double>(scene.GL.VertexList().SlotVertices(SceneLayer::CurrentRoom).size() +
                                                   scene.GL.VertexList().SlotVertices(SceneLayer::NeighbourRoom).size());
  D3DDevice.reset();
}

BENCHMARK(BM_FullSceneLightingOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSceneLightingOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelightCurrentAndNeighbour)->Unit(benchmark::kMillisecond);

}  // namespace
