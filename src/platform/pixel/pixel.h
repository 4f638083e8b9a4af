// The pixel arithmetic the platform's bitmaps and palettes did implicitly,
// stated once: channel widening, six-bit palette values and nearest colour
// matching.
#pragma once

#include <cstdint>
#include <span>

struct TRgb8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const TRgb8&, const TRgb8&) = default;
};

// 5- and 6-bit channels widen to 8 bits by bit replication: 31 -> 255,
// 63 -> 255, 16 -> 132, 0 -> 0.
constexpr uint8_t Widen5(uint32_t v) {
  v &= 0x1F;
  return static_cast<uint8_t>((v << 3) | (v >> 2));
}
constexpr uint8_t Widen6(uint32_t v) {
  v &= 0x3F;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}
// A game palette's six-bit value as an 8-bit entry: times 4, kept to 8 bits.
constexpr uint8_t SixBitTo8(uint8_t v) { return static_cast<uint8_t>(v * 4); }

// 16-bit words as 8-bit channels (the alpha bit of 1-5-5-5 is ignored).
constexpr TRgb8 Rgb565To888(uint16_t w) {
  return TRgb8{Widen5(w >> 11u), Widen6(w >> 5u), Widen5(w)};
}
constexpr TRgb8 Rgb555To888(uint16_t w) {
  return TRgb8{Widen5(w >> 10u), Widen5(w >> 5u), Widen5(w)};
}
// 8-bit channels narrowed to 16-bit words by keeping the upper bits.
constexpr uint16_t Rgb888To565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r >> 3u) << 11u) | ((g >> 2u) << 5u) | (b >> 3u));
}
constexpr uint16_t Rgb888To555(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r >> 3u) << 10u) | ((g >> 3u) << 5u) | (b >> 3u));
}

// Squared RGB distance of two colours.
constexpr int32_t ColorDistance2(TRgb8 a, TRgb8 b) {
  const int32_t dr = int32_t{a.r} - b.r;
  const int32_t dg = int32_t{a.g} - b.g;
  const int32_t db = int32_t{a.b} - b.b;
  return dr * dr + dg * dg + db * db;
}

// Index of the entry nearest to the colour: smallest squared RGB distance,
// the lowest index winning ties; -1 for no entries.
int32_t NearestColorIndex(std::span<const TRgb8> entries, TRgb8 colour);

// The 256 entries of a game palette (768 bytes of six-bit red, green, blue),
// each value times 4.
void VgaPaletteColors(std::span<const uint8_t, 768> game_palette, std::span<TRgb8, 256> out);
