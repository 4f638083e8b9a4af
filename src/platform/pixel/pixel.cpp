/*
 * Palette helpers: a nearest-colour search by ColorDistance2, and conversion of a 768-byte VGA
 * palette into 256 colours.
 */
#include "platform/pixel/pixel.h"

int32_t NearestColorIndex(std::span<const TRgb8> entries, TRgb8 colour) {
  int32_t best = -1;
  int32_t best_distance = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int32_t d = ColorDistance2(entries[i], colour);
    // An empty list gives -1, ties keep the lowest index, and an exact match ends the scan.
    if (best < 0 || d < best_distance) {
      best = static_cast<int32_t>(i);
      best_distance = d;
      if (d == 0) break;
    }
  }
  return best;
}

void VgaPaletteColors(std::span<const uint8_t, 768> game_palette, std::span<TRgb8, 256> out) {
  for (std::size_t i = 0; i < 256; ++i) {
    out[i] = TRgb8{SixBitTo8(game_palette[3 * i]), SixBitTo8(game_palette[3 * i + 1]),
                   SixBitTo8(game_palette[3 * i + 2])};
  }
}
