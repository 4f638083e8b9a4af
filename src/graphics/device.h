// The one Direct3D device of the editor and its setup.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/d3d8/d3d8.h"

extern std::unique_ptr<d3d8::Direct3D> D3DObject;
extern std::unique_ptr<d3d8::Device> D3DDevice;

// Where CreateDirect3D gets its object from: the program installs the OpenGL
// one at start, tests their own. Returning nullptr means no Direct3D.
using TDirect3DFactory = std::function<std::unique_ptr<d3d8::Direct3D>()>;
void SetDirect3DFactory(TDirect3DFactory factory);

// Creates D3DObject; false when no factory is installed or it gives nothing.
bool CreateDirect3D();

// Creates D3DDevice for the window when there is none (swap chain cleared),
// else an additional swap chain of it for the window.
bool CreateDeviceOrSwapChain(std::unique_ptr<d3d8::SwapChain>& swapChain, d3d8::Window* window,
                             bool fullScreen, int32_t width, int32_t height, int32_t colourBits,
                             int32_t backBufferCount, bool hardware, bool depthBuffer);

// Releases D3DDevice, then D3DObject.
void ReleaseDirect3D();

// Sets up the device and every listed viewport's swap chain again, the render
// states, and restores every texture.
void SetupDirect3D();

// The device's render states of every view: no lighting, depth test, solid
// fill, counter-clockwise faces culled, linear filters, no alpha.
void SetDefaultRenderStates(d3d8::Device& device);

// A system colour (red in the low byte) as the device's ARGB value.
uint32_t ColorToD3D(uint32_t systemColour);
