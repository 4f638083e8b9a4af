// The Direct3D 8 device of the 3D views, as a small interface of our own: only
// what the views use. The OpenGL implementation is in gl_device.h; tests may
// put a recording device behind the same interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dx/d3dx.h"

namespace d3d8 {

enum class Format : uint8_t { R5G6B5, A1R5G5B5, R8G8B8, A8R8G8B8 };
inline int BytesPerPixel(Format format) {
  switch (format) {
    case Format::R5G6B5:
    case Format::A1R5G5B5: return 2;
    case Format::R8G8B8: return 3;
    case Format::A8R8G8B8: return 4;
  }
  return 0;
}

enum class TransformType : uint8_t { World, View, Projection };

// Render states, with Direct3D's values.
enum class RenderState : uint8_t { Lighting, ZEnable, FillMode, CullMode };
enum class TextureStageState : uint8_t { AlphaOp, MagFilter, MinFilter };
constexpr uint32_t FillWireframe = 2;
constexpr uint32_t FillSolid = 3;
constexpr uint32_t CullNone = 1;
constexpr uint32_t CullClockwise = 2;
constexpr uint32_t CullCounterClockwise = 3;
constexpr uint32_t TextureOpDisable = 1;
constexpr uint32_t FilterPoint = 1;
constexpr uint32_t FilterLinear = 2;

// Position, diffuse colour and one texture coordinate pair: 24 bytes a vertex.
constexpr uint32_t FvfXyzDiffuseTex1 = 0x142;
constexpr uint32_t PrimitiveTriangleList = 4;

constexpr uint32_t ClearTarget = 1;
constexpr uint32_t ClearZBuffer = 2;

// A texture of one level in the managed pool.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Format PixelFormat() const = 0;
  // Replaces level 0 with width x height pixels, rows top to bottom, each row
  // width x bytes-per-pixel bytes, in the texture's format.
  virtual bool Write(const void* pixels) = 0;
};

// A write-only vertex buffer in the managed pool.
class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;
  virtual size_t Size() const = 0;
  // The whole buffer; nullptr on failure. Unlock makes the written data current.
  virtual void* Lock() = 0;
  virtual void Unlock() = 0;
};

class SwapChain;

// The window a swap chain shows its frames on (the client area of a view).
class Window {
 public:
  virtual ~Window() = default;
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Called by Present with the finished frame. False when it cannot be shown.
  virtual bool ShowFrame(SwapChain& frame) = 0;
};

// A back buffer with a depth buffer, sized to its window's client area when it
// was made (a client area of 0 pixels gives a buffer of 1).
class SwapChain {
 public:
  virtual ~SwapChain() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Window& GetWindow() const = 0;
  virtual bool Present() = 0;
  // The last frame drawn into it, rows top to bottom, as 0xAARRGGBB values.
  virtual bool ReadPixels(std::vector<uint32_t>& argb) = 0;
};

class Device {
 public:
  virtual ~Device() = default;

  virtual std::unique_ptr<Texture> CreateTexture(int width, int height, Format format) = 0;
  virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(size_t bytes) = 0;
  // The device's own swap chain, for the window it was created for.
  virtual SwapChain& ImplicitSwapChain() = 0;
  virtual std::unique_ptr<SwapChain> CreateAdditionalSwapChain(Window& window) = 0;

  virtual void SetRenderTarget(SwapChain& target) = 0;
  virtual void SetTransform(TransformType type, const D3DXMATRIX& matrix) = 0;
  virtual D3DXMATRIX GetTransform(TransformType type) const = 0;
  virtual void SetRenderState(RenderState state, uint32_t value) = 0;
  virtual void SetTextureStageState(int stage, TextureStageState state, uint32_t value) = 0;

  virtual bool Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
  virtual bool BeginScene() = 0;
  virtual bool EndScene() = 0;

  virtual void SetStreamSource(VertexBuffer* buffer, uint32_t stride) = 0;
  virtual void SetVertexShader(uint32_t fvf) = 0;
  // nullptr: no texture, the vertex colour alone.
  virtual void SetTexture(int stage, Texture* texture) = 0;
  virtual bool DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) = 0;

  // Presents the device's own swap chain.
  virtual bool Present() = 0;
};

// The Direct3D object: makes devices.
class Direct3D {
 public:
  virtual ~Direct3D() = default;
  // hardware false asks for the reference rasterizer; depth adds a 16-bit
  // depth buffer. nullptr on failure.
  virtual std::unique_ptr<Device> CreateDevice(Window& focus, bool hardware, bool depth) = 0;
};

}  // namespace d3d8
