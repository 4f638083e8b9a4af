/*
 * Keeps the editor's single Direct3D object and device, made through an installable factory.
 * CreateDirect3D must run first. CreateDeviceOrSwapChain then gives the first window the device
 * and each later window an extra swap chain of it. SetupDirect3D drops the device and repeats this
 * for every attached viewport, then sets render states and restores textures.
 */
#include "graphics/device.h"

#include <utility>

#include "graphics/messages.h"
#include "graphics/texture_store.h"
#include "graphics/viewport.h"

std::unique_ptr<d3d8::Direct3D> D3DObject;
std::unique_ptr<d3d8::Device> D3DDevice;

namespace {

// A function-local static exists on first use, before any factory is installed or read.
TDirect3DFactory& Factory() {
  static TDirect3DFactory factory;
  return factory;
}

}  // namespace

void SetDirect3DFactory(TDirect3DFactory factory) { Factory() = std::move(factory); }

bool CreateDirect3D() {
  if (!Factory()) return false;
  D3DObject = Factory()();
  return D3DObject != nullptr;
}

bool CreateDeviceOrSwapChain(std::unique_ptr<d3d8::SwapChain>& swapChain, d3d8::Window* window,
                             bool fullScreen, int32_t, int32_t, int32_t colourBits, int32_t,
                             bool hardware, bool depthBuffer) {
  // Colour bits matter only in full screen; width, height and back buffer count are ignored.
  if (fullScreen && colourBits != 16 && colourBits != 24 && colourBits != 32) return false;
  if (!D3DObject || !window) return false;
  if (!D3DDevice) {
    swapChain.reset();
    D3DDevice = D3DObject->CreateDevice(*window, hardware, depthBuffer);
    if (!D3DDevice) return false;
    // Textures added while there was no device get theirs now.
    TextureStore.MakeMissingTextures();
    return true;
  }
  swapChain.reset();
  swapChain = D3DDevice->CreateAdditionalSwapChain(*window);
  return true;
}

void ReleaseDirect3D() {
  D3DDevice.reset();
  D3DObject.reset();
}

void SetDefaultRenderStates(d3d8::Device& device) {
  device.SetRenderState(d3d8::RenderState::Lighting, 0);
  device.SetRenderState(d3d8::RenderState::ZEnable, 1);
  device.SetRenderState(d3d8::RenderState::FillMode, d3d8::FillSolid);
  device.SetRenderState(d3d8::RenderState::CullMode, d3d8::CullCounterClockwise);
  device.SetTextureStageState(0, d3d8::TextureStageState::AlphaOp, d3d8::TextureOpDisable);
  device.SetTextureStageState(0, d3d8::TextureStageState::MagFilter, d3d8::FilterLinear);
  device.SetTextureStageState(0, d3d8::TextureStageState::MinFilter, d3d8::FilterLinear);
}

void SetupDirect3D() {
  // Dropping the device makes the first attached viewport create a new one and the rest swap
  // chains of it.
  D3DDevice.reset();
  for (int32_t i = 1; i <= ViewportList.Count; ++i) {
    TGLViewport* viewport = ViewportList.Items[static_cast<size_t>(i)];
    viewport->SwapChain.reset();
    // A viewport that was never attached has no window to draw to.
    if (!viewport->Control) continue;
    if (CreateDeviceOrSwapChain(viewport->SwapChain, viewport->Control, false, 0, 0, 0, 1, true, true))
      continue;
    GraphicsMessageBox("Hardware Mode no availible...Trying software mode", "Warning.",
                       TMessageIcon::Warning);
    if (CreateDeviceOrSwapChain(viewport->SwapChain, viewport->Control, false, 0, 0, 0, 1, false, true))
      continue;
    GraphicsMessageBox("Error trying to setup Direct3d", "Error", TMessageIcon::Error);
    // A viewport that fails in both modes ends setup: textures are not restored and the program
    // ends.
    ReleaseDirect3D();
    GraphicsEndProgram();
    return;
  }
  // Without any attached viewport no device exists, so no states are set.
  if (D3DDevice) SetDefaultRenderStates(*D3DDevice);
  TextureStore.RestoreAll(-1);
}

// Swaps red and blue and sets alpha 255: 0x00336699 becomes 0xFF996633.
uint32_t ColorToD3D(uint32_t systemColour) {
  const uint32_t red = systemColour & 0xFF;
  const uint32_t green = (systemColour >> 8) & 0xFF;
  const uint32_t blue = (systemColour >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}
