/*
 * Resets every existing buffer before resizing, so surviving slots also start empty; afterwards
 * Count always equals the size of Items.
 */
#include "graphics/vertex_buffer.h"

#include <algorithm>

void SetVertexBufferCount(TVertexBuffer_array& array, int32_t count) {
  count = std::max<int32_t>(count, 0);
  for (Tvbuffer& buffer : array.Items) {
    buffer.VertexBuffer.reset();
    buffer.VertexCapacity = 0;
    buffer.FillMode = 3;
  }
  array.Items.resize(static_cast<size_t>(count));
  array.Count = count;
}

void FreeVertexBuffers(TVertexBuffer_array& array) {
  array.Items.clear();
  array.Count = 0;
}
