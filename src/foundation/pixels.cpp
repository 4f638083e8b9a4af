/*
 * Implements the texel, shading and combining routines. Each single-texel converter does the bit
 * work, and ConvertWords applies one of them in place to each little-endian word of a buffer,
 * whatever the host byte order. Shading scales every channel by its ratio to the largest channel.
 * The combine routines apply a per-channel mode that the 8-bit and 32-bit forms share.
 */
#include "foundation/pixels.h"

#include <algorithm>
#include <type_traits>

namespace {

// Explicit byte order, so buffers read the same on any host.
uint16_t LoadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void StoreWord(uint8_t* p, uint16_t w) {
  p[0] = static_cast<uint8_t>(w);
  p[1] = static_cast<uint8_t>(w >> 8);
}

template <class Convert>
void ConvertWords(void* buffer, int32_t size, Convert convert) {
  // Fewer than two bytes hold no whole texel, so nothing is written.
  if (buffer == nullptr || size < 2) return;
  auto* p = static_cast<uint8_t*>(buffer);
  // An odd size leaves the last byte alone: size 7 converts 3 texels.
  const int32_t count = size / 2;
  for (int32_t i = 0; i < count; ++i, p += 2) StoreWord(p, convert(LoadWord(p)));
}

// The brightness of the largest channel at a light level, and a channel's
// share of it, in single precision: trunc((31 - level) x 8.2258065 x ratio).
uint8_t ShadeChannel(uint8_t channel, uint8_t largest, float brightness) {
  // largest is never 0 here because ShadeRGB returns earlier in that case, and the largest channel
  // itself gets ratio 1.
  const float ratio = static_cast<float>(channel) / static_cast<float>(largest);
  const float value = brightness * ratio;
  // The conversion truncates toward zero and the mask keeps the low byte. Since ratio is at most 1
  // and brightness at most about 255, results stay in 0..255.
  return static_cast<uint8_t>(static_cast<int32_t>(value) & 0xFF);
}

}  // namespace

uint16_t Pixel1555To565(uint16_t texel, TPixelRules rules) {
  uint32_t blue = texel & 0x1Fu;
  uint32_t green = (texel >> 5) & 0x1Fu;
  uint32_t red = (texel >> 10) & 0x1Fu;
  // A clear bit 15 means transparent. Such a texel becomes magenta 31, 0, 31, which packs to F81F.
  if ((texel & 0x8000u) == 0) {
    red = 31;
    green = 0;
    blue = 31;
  } else if (rules == TPixelRules::Texgrind && IsNearBlack(red, green, blue)) {
    red = 3;
    green = 3;
    blue = 3;
  }
  // Green moves to bits 10-6, which leaves bit 5 (the low green bit) at 0: 5-bit green 10 becomes
  // 6-bit 20.
  return static_cast<uint16_t>((red << 11) | (green << 6) | blue);
}

uint16_t Pixel565To1555(uint16_t texel, bool near_black_flag, TPixelRules rules) {
  const uint32_t blue = texel & 0x1Fu;
  // Only the upper five green bits are kept; the low green bit is dropped.
  const uint32_t green = (texel >> 6) & 0x1Fu;
  const uint32_t red = (texel >> 11) & 0x1Fu;
  // The key test comes first, under both rule sets.
  if (IsMagentaLike(red, green, blue)) return 0;
  if (rules == TPixelRules::Texgrind && !near_black_flag && IsNearBlack(red, green, blue)) return 0;
  return static_cast<uint16_t>(0x8000u | (red << 10) | (green << 5) | blue);
}

void Buffer565To1555(void* buffer, int32_t size, bool near_black_flag, TPixelRules rules) {
  ConvertWords(buffer, size, [&](uint16_t w) { return Pixel565To1555(w, near_black_flag, rules); });
}

void Buffer1555To565(void* buffer, int32_t size, TPixelRules rules) {
  ConvertWords(buffer, size, [&](uint16_t w) { return Pixel1555To565(w, rules); });
}

void ShadeRGB(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t level) {
  // k runs 0..31: level 0 gives 31 (brightest), and level 31 or above gives 0, which turns every
  // channel to 0.
  const int32_t k = 31 - std::clamp(level, 0, 31);
  const uint8_t largest = std::max({red, green, blue});
  // Black stays black, and returning here avoids a division by zero in ShadeChannel.
  if (largest == 0) {
    red = green = blue = 0;
    return;
  }
  // The level's brightness is k times the decimal factor 8.2258065, rounded
  // once to single precision. The factor itself is not rounded to a float
  // first: that would make it 8.2258062, below 255/31, and lose one step of
  // brightness on some channels.
  const auto brightness = static_cast<float>(k * 8.2258065);
  // Example: level 0 and colour 100, 50, 0 give brightness 255, so red 255, green trunc(255 x 0.5)
  // = 127 and blue 0.
  red = ShadeChannel(red, largest, brightness);
  green = ShadeChannel(green, largest, brightness);
  blue = ShadeChannel(blue, largest, brightness);
}

void ShadeColor(uint8_t* colour, int32_t level) {
  ShadeRGB(colour[0], colour[1], colour[2], level);
  // The fourth byte is cleared, not shaded.
  colour[3] = 0;
}

void ShadeColor(uint32_t& colour, int32_t level) {
  uint8_t bytes[4] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                      static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 24)};
  ShadeColor(bytes, level);
  // The top byte is not copied back, so it comes out 0, as in the byte form.
  colour = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16);
}

namespace {
template <class T, class U>
T CombineChannel(T old_value, U new_value, uint16_t mode) {
  // Exclusive-or and replace are checked first; every other mode takes the maximum.
  if (mode == kCombineXor) return static_cast<T>(old_value ^ new_value);
  if (mode == kCombineReplace) return static_cast<T>(new_value);
  using Unsigned = std::make_unsigned_t<T>;
  // The comparison is unsigned, so in the 32-bit form a negative old value counts as large and is
  // kept: -1 stays -1 against any new value.
  return static_cast<Unsigned>(old_value) >= static_cast<Unsigned>(new_value) ? old_value
                                                                              : static_cast<T>(new_value);
}
}  // namespace

void CombineRGB(uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t new_red, uint8_t new_green,
                uint8_t new_blue, uint16_t mode) {
  red = CombineChannel(red, new_red, mode);
  green = CombineChannel(green, new_green, mode);
  blue = CombineChannel(blue, new_blue, mode);
}

void CombineRGB32(int32_t& red, int32_t& green, int32_t& blue, uint8_t new_red,
                  uint8_t new_green, uint8_t new_blue, uint16_t mode) {
  red = CombineChannel(red, new_red, mode);
  green = CombineChannel(green, new_green, mode);
  blue = CombineChannel(blue, new_blue, mode);
}
