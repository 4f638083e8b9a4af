// The drawable buffers of a 3D view: one per slot of the drawing layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d8/d3d8.h"

// One vertex as the device reads it: 24 bytes.
struct TBufferVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  uint32_t Diffuse = 0;  // alpha 255, then red, green, blue from the high byte down
  float tu = 0.0f;
  float tv = 0.0f;
};
static_assert(sizeof(TBufferVertex) == 24);

struct Tvbuffer {
  std::unique_ptr<d3d8::VertexBuffer> VertexBuffer;  // empty when nothing is built
  int32_t VertexCapacity = 0;
  int32_t VertexFormat = 0;
  int32_t Stride = 0;
  int32_t PrimitiveType = 0;
  int32_t TriangleCount = 0;
  int32_t FillMode = 3;          // 3 solid, 2 wireframe
  int32_t FallbackTexture = 0;   // for missing group textures, and the whole buffer
  bool OneTexture = false;       // in wireframe or one-texture mode
  // Runs of consecutive triangles that share a texture.
  int32_t GroupCount = 0;
  std::vector<int32_t> GroupTriangles;
  std::vector<int32_t> GroupTextures;
  // Faces whose tag's row and column lie inside HighlightRect (first row, first
  // column, second row, second column, in any order) are built red while
  // Highlight is on; HighlightHit tells whether the last build painted any.
  bool Highlight = false;
  int32_t HighlightRect[4] = {0, 0, 0, 0};
  bool HighlightHit = false;
};

struct TVertexBuffer_array {
  int32_t Count = 0;
  std::vector<Tvbuffer> Items;
};

// Sets the number of buffers (a negative count gives none); every buffer is
// released and reset, new ones start empty.
void SetVertexBufferCount(TVertexBuffer_array& array, int32_t count);
// Releases every buffer and empties the array.
void FreeVertexBuffers(TVertexBuffer_array& array);
