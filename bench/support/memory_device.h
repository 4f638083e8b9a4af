// A device that keeps vertex buffers in plain memory and makes no textures,
// so that benchmarks measure what the drawing layer does, not what a driver
// does with the upload.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/d3d8/d3d8.h"

// Vertex buffers in plain memory: building costs what the layer does, not
// what a driver does with the upload.
class MemoryVertexBuffer : public d3d8::VertexBuffer {
 public:
  explicit MemoryVertexBuffer(size_t bytes) : bytes_(bytes) {}
  size_t Size() const override { return bytes_.size(); }
  void* Lock() override { return bytes_.data(); }
  void Unlock() override { benchmark::DoNotOptimize(bytes_.data()); }

 private:
  std::vector<uint8_t> bytes_;
};

class MemoryDevice : public d3d8::Device {
 public:
  std::unique_ptr<d3d8::Texture> CreateTexture(int, int, d3d8::Format) override { return nullptr; }
  std::unique_ptr<d3d8::VertexBuffer> CreateVertexBuffer(size_t bytes) override {
    return std::make_unique<MemoryVertexBuffer>(bytes);
  }
  d3d8::SwapChain& ImplicitSwapChain() override { std::abort(); }
  std::unique_ptr<d3d8::SwapChain> CreateAdditionalSwapChain(d3d8::Window&) override { return nullptr; }
  void SetRenderTarget(d3d8::SwapChain&) override {}
  void SetTransform(d3d8::TransformType, const D3DXMATRIX&) override {}
  D3DXMATRIX GetTransform(d3d8::TransformType) const override { return {}; }
  void SetRenderState(d3d8::RenderState, uint32_t) override {}
  void SetTextureStageState(int, d3d8::TextureStageState, uint32_t) override {}
  bool Clear(uint32_t, uint32_t, float, uint32_t) override { return true; }
  bool BeginScene() override { return true; }
  bool EndScene() override { return true; }
  void SetStreamSource(d3d8::VertexBuffer*, uint32_t) override {}
  void SetVertexShader(uint32_t) override {}
  void SetTexture(int, d3d8::Texture*) override {}
  bool DrawPrimitive(uint32_t, uint32_t, uint32_t) override { return true; }
  bool Present() override { return true; }
};
