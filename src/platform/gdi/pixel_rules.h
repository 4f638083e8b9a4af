// The channel and palette rules the bitmaps apply when they convert pixels.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/palette.h"

namespace gdi_pixel {

// 5- and 6-bit channels widened to 8 bits by bit replication (31 -> 255).
inline uint8_t Widen5(uint32_t v) {
  v &= 31;
  return static_cast<uint8_t>((v << 3) | (v >> 2));
}
inline uint8_t Widen6(uint32_t v) {
  v &= 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// Smallest squared RGB distance, the lowest index winning ties; 0 when empty.
inline uint8_t NearestIndex(std::span<const TPaletteEntry> palette, uint8_t r, uint8_t g,
                            uint8_t b) {
  uint32_t best = 0;
  uint32_t best_distance = UINT32_MAX;
  const std::size_t n = palette.size() < 256 ? palette.size() : 256;
  for (std::size_t i = 0; i < n; ++i) {
    const int dr = int{palette[i].peRed} - r;
    const int dg = int{palette[i].peGreen} - g;
    const int db = int{palette[i].peBlue} - b;
    const auto d = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<uint32_t>(i);
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace gdi_pixel
