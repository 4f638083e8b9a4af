// The device on OpenGL 3.3 core. Every device, texture, vertex buffer and swap
// chain lives in one OpenGL context that the host provides (an EGL context in
// tests, a context shared with the views' windows in the program); a swap
// chain is a frame buffer of that context whose colour texture the window
// shows.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/d3d8/d3d8.h"

namespace d3d8 {

// Makes the device's OpenGL context current on the calling thread.
class ContextBinding {
 public:
  virtual ~ContextBinding() = default;
  virtual bool MakeCurrent() = 0;
};

std::unique_ptr<Direct3D> CreateGLDirect3D(std::shared_ptr<ContextBinding> context);

// The OpenGL colour texture that holds a swap chain's last frame (rows bottom
// to top, as OpenGL stores them); 0 for a swap chain of another device kind.
uint32_t FrameTexture(const SwapChain& frame);

}  // namespace d3d8
