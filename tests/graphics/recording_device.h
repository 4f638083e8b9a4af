// A device that draws nothing and records what it is asked to do, for tests
// of the viewport, drawing layer and texture store without OpenGL.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/messages.h"
#include "graphics/texture_store.h"
#include "graphics/viewport.h"
#include "platform/d3d8/d3d8.h"

namespace testing_graphics {

// Test double for a device texture: Write keeps a copy of the bytes it was given in Pixels, so
// tests compare them with the store's own bytes. Made counts every construction across all
// instances, and tests read it before and after a call to learn how many textures that call made.
class RecordingTexture : public d3d8::Texture {
 public:
  RecordingTexture(int width, int height, d3d8::Format format) : width_(width), height_(height), format_(format) {
    ++Made;
  }
  static inline int Made = 0;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  d3d8::Format PixelFormat() const override { return format_; }
  // Copies width x height x BytesPerPixel(format) bytes and replaces whatever Pixels held before.
  // For example, a 2 x 2 texture in a format of 2 bytes per pixel copies 8 bytes. It always
  // reports success, so a failed write cannot be staged here.
  bool Write(const void* pixels) override {
    const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                         static_cast<size_t>(d3d8::BytesPerPixel(format_));
    Pixels.assign(static_cast<const uint8_t*>(pixels), static_cast<const uint8_t*>(pixels) + bytes);
    return true;
  }
  std::vector<uint8_t> Pixels;

 private:
  int width_, height_;
  d3d8::Format format_;
};

// Storage has the requested size from the start and is zero-filled by the vector. Lock hands out
// that storage directly, and unlocks counts Unlock calls, with no check that they pair with Lock.
class RecordingVertexBuffer : public d3d8::VertexBuffer {
 public:
  explicit RecordingVertexBuffer(size_t bytes) : bytes_(bytes) {}
  size_t Size() const override { return bytes_.size(); }
  void* Lock() override { return bytes_.data(); }
  void Unlock() override { ++unlocks; }
  std::vector<uint8_t> bytes_;
  int unlocks = 0;
};

// Width and Height are read from the window at each call, so a resize of the window shows here
// without a new swap chain. ReadPixels always returns false and leaves the vector untouched.
class RecordingSwapChain : public d3d8::SwapChain {
 public:
  explicit RecordingSwapChain(d3d8::Window& window) : window_(window) {}
  int Width() const override { return window_.ClientWidth(); }
  int Height() const override { return window_.ClientHeight(); }
  d3d8::Window& GetWindow() const override { return window_; }
  bool Present() override { return window_.ShowFrame(*this); }
  bool ReadPixels(std::vector<uint32_t>&) override { return false; }

 private:
  d3d8::Window& window_;
};

// One DrawPrimitive call, with the texture and fill mode that were in force when it was made.
struct Draw {
  const d3d8::Texture* texture;
  uint32_t fillMode;
  uint32_t start;
  uint32_t count;
};

class RecordingDevice : public d3d8::Device {
 public:
  explicit RecordingDevice(d3d8::Window& window) : implicit_(window) {}
  // While FailTextures is set, every request returns nullptr and no RecordingTexture is made, so
  // Made does not rise.
  std::unique_ptr<d3d8::Texture> CreateTexture(int width, int height, d3d8::Format format) override {
    if (FailTextures) return nullptr;
    return std::make_unique<RecordingTexture>(width, height, format);
  }
  std::unique_ptr<d3d8::VertexBuffer> CreateVertexBuffer(size_t bytes) override {
    ++VertexBuffersMade;
    return std::make_unique<RecordingVertexBuffer>(bytes);
  }
  d3d8::SwapChain& ImplicitSwapChain() override { return implicit_; }
  // Each call makes a new swap chain on the given window, and the device keeps no pointer to it.
  std::unique_ptr<d3d8::SwapChain> CreateAdditionalSwapChain(d3d8::Window& window) override {
    return std::make_unique<RecordingSwapChain>(window);
  }
  // Only the pointer is kept, so the caller must keep the target alive while Target is read.
  void SetRenderTarget(d3d8::SwapChain& target) override { Target = &target; }
  // The type's numeric value indexes transforms_, which has three entries, so only values 0 to 2
  // fit.
  void SetTransform(d3d8::TransformType type, const D3DXMATRIX& m) override {
    transforms_[static_cast<int>(type)] = m;
  }
  D3DXMATRIX GetTransform(d3d8::TransformType type) const override { return transforms_[static_cast<int>(type)]; }
  // Only fill mode and cull mode are kept; every other state is dropped. fill_ reaches tests only
  // through the Draws it stamps.
  void SetRenderState(d3d8::RenderState state, uint32_t value) override {
    if (state == d3d8::RenderState::FillMode) fill_ = value;
    if (state == d3d8::RenderState::CullMode) Cull = value;
  }
  void SetTextureStageState(int, d3d8::TextureStageState, uint32_t) override {}
  // Only the colour is recorded; the flags, depth and stencil arguments are ignored.
  bool Clear(uint32_t, uint32_t argb, float, uint32_t) override {
    Clears.push_back(argb);
    return true;
  }
  bool BeginScene() override { return true; }
  bool EndScene() override { return true; }
  void SetStreamSource(d3d8::VertexBuffer*, uint32_t) override {}
  void SetVertexShader(uint32_t) override {}
  // The texture stays in force until the next SetTexture, and each later draw records it.
  void SetTexture(int, d3d8::Texture* texture) override { texture_ = texture; }
  bool DrawPrimitive(uint32_t, uint32_t start, uint32_t count) override {
    Draws.push_back({texture_, fill_, start, count});
    return true;
  }
  // The implicit chain presents first, so the window counts a frame even when FailPresent is set.
  // If that present itself fails, FailPresent is never read.
  bool Present() override { return implicit_.Present() && !FailPresent; }

  std::vector<Draw> Draws;
  std::vector<uint32_t> Clears;
  d3d8::SwapChain* Target = nullptr;
  uint32_t Cull = 0;
  bool FailTextures = false;
  bool FailPresent = false;
  int VertexBuffersMade = 0;

 private:
  RecordingSwapChain implicit_;
  D3DXMATRIX transforms_[3];
  // Starts at FillSolid, so draws made before any fill-mode state record solid.
  uint32_t fill_ = d3d8::FillSolid;
  d3d8::Texture* texture_ = nullptr;
};

// The counters are shared pointers, so the environment that made this object still sees them after
// it is gone. Each call counts in devicesMade. While failuresLeft is above zero, a call uses one
// up and returns nullptr. For example, with failuresLeft at 1 the first call fails and the second
// makes a device, leaving devicesMade at 2. Only successful non-hardware requests count in
// referenceDevices.
class RecordingDirect3D : public d3d8::Direct3D {
 public:
  std::unique_ptr<d3d8::Device> CreateDevice(d3d8::Window& focus, bool hardware, bool) override {
    ++*devicesMade;
    if (*failuresLeft > 0) {
      --*failuresLeft;
      return nullptr;
    }
    if (!hardware) ++*referenceDevices;
    return std::make_unique<RecordingDevice>(focus);
  }
  std::shared_ptr<int> devicesMade = std::make_shared<int>(0);
  std::shared_ptr<int> failuresLeft = std::make_shared<int>(0);
  std::shared_ptr<int> referenceDevices = std::make_shared<int>(0);
};

class TestControl : public TViewControl {
 public:
  TestControl(int width, int height) : width_(width), height_(height) {}
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  bool ShowFrame(d3d8::SwapChain&) override {
    ++Frames;
    return true;
  }
  // The new size is stored before OnResize runs, so the handler (if one is set) already reads the
  // new client size.
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    if (OnResize) OnResize();
  }
  int Frames = 0;

 private:
  int width_, height_;
};

// Unchecked static_cast: valid only while D3DDevice holds a RecordingDevice.
inline RecordingDevice& Recorder() { return static_cast<RecordingDevice&>(*D3DDevice); }

// Installs the recording Direct3D and collects the message boxes.
class RecordingEnvironment {
 public:
  // Drops any device and textures left by an earlier test before installing the hooks. The factory
  // hands the environment's own counters to every RecordingDirect3D it makes. Message boxes are
  // recorded as "caption|text", or as the text alone when the caption is empty.
  RecordingEnvironment() {
    ReleaseDirect3D();
    TextureStore.Destroy();
    SetDirect3DFactory([this] {
      auto d3d = std::make_unique<RecordingDirect3D>();
      d3d->devicesMade = devicesMade;
      d3d->failuresLeft = failuresLeft;
      d3d->referenceDevices = referenceDevices;
      return d3d;
    });
    SetGraphicsMessageBox([this](const std::string& text, const std::string& caption, TMessageIcon) {
      Messages.push_back(caption.empty() ? text : caption + "|" + text);
    });
    SetGraphicsEndProgram([this] { ++Ends; });
  }
  // The hooks capture this, so they are cleared here; otherwise a later test would call into a
  // destroyed environment.
  ~RecordingEnvironment() {
    ReleaseDirect3D();
    TextureStore.Destroy();
    SetDirect3DFactory(nullptr);
    SetGraphicsMessageBox(nullptr);
    SetGraphicsEndProgram(nullptr);
  }
  // Copies are deleted because the installed lambdas point at this exact object.
  RecordingEnvironment(const RecordingEnvironment&) = delete;
  RecordingEnvironment& operator=(const RecordingEnvironment&) = delete;

  std::vector<std::string> Messages;
  int Ends = 0;
  std::shared_ptr<int> devicesMade = std::make_shared<int>(0);
  std::shared_ptr<int> failuresLeft = std::make_shared<int>(0);
  std::shared_ptr<int> referenceDevices = std::make_shared<int>(0);
};

}  // namespace testing_graphics
