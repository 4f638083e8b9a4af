// A surfaceless EGL context on Mesa for drawing without a window system.
#pragma once

#include <memory>

#include "platform/d3d8/gl_device.h"

namespace d3d8 {

// An OpenGL 3.3 core context with no surface; nullptr when EGL cannot give one.
std::shared_ptr<ContextBinding> CreateEglSurfacelessContext();

// A window that is only a size: frames presented to it stay in their swap chain.
class OffscreenWindow : public Window {
 public:
  OffscreenWindow(int width, int height) : width_(width), height_(height) {}
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  bool ShowFrame(SwapChain&) override {
    ++frames_;
    return true;
  }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int Frames() const { return frames_; }

 private:
  int width_;
  int height_;
  int frames_ = 0;
};

}  // namespace d3d8
