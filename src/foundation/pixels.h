// 16-bit texel conversions between the game's 1-5-5-5 pages and the
// editor's 5-6-5 textures, flat-buffer copies in and out of bitmaps, and
// colour shading by light level.
//
// 1-5-5-5: bit 15 opaque, red 14-10, green 9-5, blue 4-0.
// 5-6-5:   red 15-11, green 10-5, blue 4-0; magenta F81F is the transparent key.
// Words are little-endian in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// The editor and the repacker convert texels by slightly different rules.
enum class TPixelRules : uint8_t {
  Editor,
  // The repacker: no opaque texel may come out near black; see the routines.
  Texgrind,
};

inline constexpr uint16_t kMagenta565 = 0xF81F;

// A 5-6-5 texel counts as the transparent key when red and blue are 29..31
// and the upper five bits of green are 0..2.
constexpr bool IsMagentaLike(uint32_t red5, uint32_t green5, uint32_t blue5) {
  return red5 >= 29 && blue5 >= 29 && green5 <= 2;
}
// The repacker's near-black texel: all three 5-bit channels 0..2.
constexpr bool IsNearBlack(uint32_t red5, uint32_t green5, uint32_t blue5) {
  return red5 <= 2 && green5 <= 2 && blue5 <= 2;
}

// One texel from 1-5-5-5 to 5-6-5: a transparent texel becomes magenta; the
// green moves up one bit (its low bit 0). Texgrind rules: an opaque texel
// whose channels are all at most 2 becomes (3, 3, 3).
uint16_t Pixel1555To565(uint16_t texel, TPixelRules rules = TPixelRules::Editor);
// One texel from 5-6-5 to 1-5-5-5: a magenta-like texel becomes 0
// (transparent), every other one opaque. Texgrind rules with near_black_flag
// false (levels before TR4): a near-black texel also becomes 0. The editor
// ignores the flag.
uint16_t Pixel565To1555(uint16_t texel, bool near_black_flag,
                        TPixelRules rules = TPixelRules::Editor);

// Converts size / 2 texels of the buffer in place; an odd last byte is left
// alone.
void Buffer565To1555(void* buffer, int32_t size, bool near_black_flag,
                     TPixelRules rules = TPixelRules::Editor);
void Buffer1555To565(void* buffer, int32_t size, TPixelRules rules = TPixelRules::Editor);

// Bytes per pixel of a bitmap depth: 8 -> 1, 15 and 16 -> 2, 24 -> 3,
// 32 -> 4, anything else 2.
constexpr int32_t BytesPerPixelOfBits(int bits) {
  switch (bits) {
    case 8: return 1;
    case 24: return 3;
    case 32: return 4;
    default: return 2;
  }
}

// The bitmap routines work with any bitmap class that offers Width(),
// Height(), BitsPerPixel() and ScanLine(row) (row 0 at the top; a row past the
// height is the bitmap's own error), as the platform bitmap does.
//
// Rows of width x bytes-per-pixel bytes are packed in the buffer without
// gaps, first row first; size / row bytes rows are copied (at least one; when
// one row is longer than size, size bytes of the first row). Bytes past a
// row's pixels are never touched.
namespace pixels_detail {
template <class Bitmap, class Copy>
void ForEachBufferRow(Bitmap& bitmap, int32_t size, Copy copy) {
  const int64_t row_bytes = int64_t{bitmap.Width()} * BytesPerPixelOfBits(bitmap.BitsPerPixel());
  if (row_bytes <= 0 || size <= 0) return;
  // Depths below 8 bits hold fewer bytes in a row than the buffer counts:
  // never copy past the pixels of a row.
  const int64_t line_bytes = (int64_t{bitmap.Width()} * bitmap.BitsPerPixel() + 7) / 8;
  if (row_bytes > size) {
    copy(0, std::size_t{0}, static_cast<std::size_t>(std::min<int64_t>(size, line_bytes)));
    return;
  }
  const int64_t rows = size / row_bytes;
  const auto n = static_cast<std::size_t>(std::min(row_bytes, line_bytes));
  for (int64_t r = 0; r < rows; ++r) {
    copy(static_cast<int32_t>(r), static_cast<std::size_t>(r * row_bytes), n);
  }
}
}  // namespace pixels_detail

template <class Bitmap>
void BufferToBitmap(Bitmap& bitmap, int32_t size, const void* buffer) {
  const auto* src = static_cast<const uint8_t*>(buffer);
  pixels_detail::ForEachBufferRow(bitmap, size, [&](int32_t row, std::size_t at, std::size_t n) {
    std::memcpy(bitmap.ScanLine(row), src + at, n);
  });
}

template <class Bitmap>
void BitmapToBuffer(Bitmap& bitmap, int32_t size, void* buffer) {
  auto* dst = static_cast<uint8_t*>(buffer);
  pixels_detail::ForEachBufferRow(bitmap, size, [&](int32_t row, std::size_t at, std::size_t n) {
    std::memcpy(dst + at, bitmap.ScanLine(row), n);
  });
}

// Converts every texel of a 16-bit bitmap in place from 1-5-5-5 to 5-6-5.
template <class Bitmap>
void Bitmap1555To565(Bitmap& bitmap, TPixelRules rules = TPixelRules::Editor) {
  const int32_t width = bitmap.Width();
  const int32_t height = bitmap.Height();
  if (width <= 0 || height <= 0) return;
  const auto row_bytes = static_cast<std::size_t>(width) * 2;
  for (int32_t y = 0; y < height; ++y) Buffer1555To565(bitmap.ScanLine(y), static_cast<int32_t>(row_bytes), rules);
}

// Light levels run from 0 (brightest) to 31 (black); values outside are
// clamped. The largest channel becomes trunc((31 - level) x 8.2258065) and the
// others keep their ratio to it, all in single precision step by step.
void ShadeRGB(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t level);
// A four-byte colour: three channels shaded alike, the fourth byte set to 0.
void ShadeColor(uint8_t* colour, int32_t level);
// The same on a colour held in a 32-bit value, bytes from the lowest.
void ShadeColor(uint32_t& colour, int32_t level);

// Per channel: mode FFFE exclusive-or, FFFF the new value, anything else the
// larger of the two.
inline constexpr uint16_t kCombineXor = 0xFFFE;
inline constexpr uint16_t kCombineReplace = 0xFFFF;
void CombineRGB(uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t new_red, uint8_t new_green,
                uint8_t new_blue, uint16_t mode);
// On 32-bit channels; the maximum compares the values as unsigned.
void CombineRGB32(int32_t& red, int32_t& green, int32_t& blue, uint8_t new_red,
                  uint8_t new_green, uint8_t new_blue, uint16_t mode);
