// The drawing layer with 100,000 triangles: filling, sorting, building the
// buffer and picking, each beside the plain work it is measured against
// (copying the vertices once; one pass of the ray test over the triangles).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "graphics/device.h"
#include "graphics/txgl.h"
#include "support/memory_device.h"

namespace {

constexpr int kTriangles = 100000;

// Triangles scattered over a 100 x 100 area in front of the camera, facing
// it, on 20 textures in mixed order.
void Fill(TxGL& gl) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> place(-50.0f, 50.0f);
  std::uniform_real_distribution<float> depth(-100.0f, -1.0f);
  gl.LoadIdentity();
  gl.VertexList().Reserve(3 * kTriangles);
  for (int i = 0; i < kTriangles; ++i) {
    const float x = place(random), y = place(random), z = depth(random);
    gl.SetTexture(i % 20);
    TPickTag tag;
    tag.ObjectIndex = static_cast<uint16_t>(i);
    gl.SetPickTag(tag);
    gl.AddTriangle(x - 0.5f, y + 0.5f, z, 0, 0, x, y - 0.5f, z, 0.5L, 1, x + 0.5f, y + 0.5f, z, 1, 0);
  }
}

void BM_Fill(benchmark::State& state) {
  for (auto _ : state) {
    TxGL gl;
    Fill(gl);
    benchmark::DoNotOptimize(gl.VertexList().Count());
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  TxGL filled;
  Fill(filled);
  for (auto _ : state) {
    state.PauseTiming();
    TxGL gl = filled;
    state.ResumeTiming();
    gl.VertexList().Sort();
    benchmark::DoNotOptimize(gl.VertexList()[0].x);
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

// The baseline of building: the collected vertices copied once.
void BM_CopyVertices(benchmark::State& state) {
  TxGL gl;
  Fill(gl);
  gl.VertexList().Sort();
  const int32_t n = gl.VertexList().Count();
  std::vector<TxGLVertex> copy(static_cast<size_t>(n));
  for (auto _ : state) {
    std::memcpy(copy.data(), &gl.VertexList()[0], static_cast<size_t>(n) * sizeof(TxGLVertex));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_CopyVertices)->Unit(benchmark::kMillisecond);

// A stricter baseline: a copy of as many bytes as the built buffer holds.
void BM_CopyBufferBytes(benchmark::State& state) {
  std::vector<TBufferVertex> from(3 * kTriangles), to(3 * kTriangles);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(TBufferVertex));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_CopyBufferBytes)->Unit(benchmark::kMillisecond);

void BM_BuildBuffers(benchmark::State& state) {
  D3DDevice = std::make_unique<MemoryDevice>();
  TxGL gl;
  Fill(gl);
  gl.VertexList().Sort();
  TVertexBuffer_array buffers;
  SetVertexBufferCount(buffers, 1);
  gl.BuildBuffers(buffers, 0);  // the buffer is made once, then refilled
  for (auto _ : state) {
    gl.BuildBuffers(buffers, 0);
    benchmark::ClobberMemory();
  }
  state.counters["groups"] = buffers.Items[0].GroupCount;
  state.SetItemsProcessed(state.iterations() * kTriangles);
  D3DDevice.reset();
}
BENCHMARK(BM_BuildBuffers)->Unit(benchmark::kMillisecond);

const TVector3 kOrigin{0.25f, 0.1f, 5.0f};
const TVector3 kDirection{0.0f, 0.0f, -1.0f};

// The baseline of picking: the ray test once over every triangle's corners.
void BM_RayPass(benchmark::State& state) {
  TxGL gl;
  Fill(gl);
  gl.VertexList().Sort();
  const TxGLVertexList& list = gl.VertexList();
  for (auto _ : state) {
    int hits = 0;
    for (int32_t i = 0; i + 2 < list.Count(); i += 3) {
      float d;
      hits += RayHitsTriangle(kOrigin, kDirection, {list[i].x, list[i].y, list[i].z},
                              {list[i + 1].x, list[i + 1].y, list[i + 1].z},
                              {list[i + 2].x, list[i + 2].y, list[i + 2].z}, d);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_RayPass)->Unit(benchmark::kMillisecond);

void BM_Pick(benchmark::State& state) {
  TxGL gl;
  Fill(gl);
  gl.VertexList().Sort();
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  for (auto _ : state) {
    TPickTag tag;
    benchmark::DoNotOptimize(gl.PickRay(kOrigin, kDirection, world, -1, tag));
    benchmark::DoNotOptimize(tag);
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMillisecond);

// A pick through a turned view moves every corner by the world matrix first.
void BM_PickTurned(benchmark::State& state) {
  TxGL gl;
  Fill(gl);
  gl.VertexList().Sort();
  D3DXMATRIX world;
  D3DXMatrixRotationY(&world, 0.3f);
  for (auto _ : state) {
    TPickTag tag;
    benchmark::DoNotOptimize(gl.PickRay(kOrigin, kDirection, world, -1, tag));
    benchmark::DoNotOptimize(tag);
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_PickTurned)->Unit(benchmark::kMillisecond);

}  // namespace
