#include "texgrind/texpages.h"

#include <algorithm>
#include <cstring>

#include "foundation/pixels.h"
#include "platform/pixel/pixel.h"

void TTexPages::Reset(int32_t pages) {
  pages_ = std::max(pages, 0);
  texels_.assign(static_cast<std::size_t>(pages_) * kPageTexels, 0);
}

void TTexPages::AddPage() {
  ++pages_;
  texels_.resize(static_cast<std::size_t>(pages_) * kPageTexels, 0);
}

void TTexPages::CopyFrom(const TTexPages& source, int32_t sx, int32_t sy, int32_t width,
                         int32_t height, int32_t dx, int32_t dy) {
  for (int32_t row = 0; row < height; ++row) {
    const uint16_t* from =
        &source.texels_[static_cast<std::size_t>(sy + row) * kPageSide + static_cast<std::size_t>(sx)];
    uint16_t* to = &texels_[static_cast<std::size_t>(dy + row) * kPageSide + static_cast<std::size_t>(dx)];
    std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(uint16_t));
  }
}

void TTexPages::LoadIndices(std::span<const uint8_t> pages8, int32_t pages) {
  Reset(pages);
  const std::size_t n = std::min(texels_.size(), pages8.size());
  for (std::size_t i = 0; i < n; ++i) texels_[i] = pages8[i];
}

void TTexPages::Load1555(std::span<const uint8_t> pages16, int32_t pages) {
  Reset(pages);
  const std::size_t n = std::min(texels_.size(), pages16.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const auto word = static_cast<uint16_t>(pages16[2 * i] | (pages16[2 * i + 1] << 8));
    texels_[i] = Pixel1555To565(word, TPixelRules::Texgrind);
  }
}

std::vector<uint8_t> TTexPages::StoreIndices() const {
  std::vector<uint8_t> out(texels_.size());
  for (std::size_t i = 0; i < texels_.size(); ++i) out[i] = static_cast<uint8_t>(texels_[i]);
  return out;
}

std::vector<uint8_t> TTexPages::StoreNearestIndices(std::span<const uint8_t, 768> palette) const {
  std::array<TRgb8, 256> entries{};
  VgaPaletteColors(palette, entries);
  // Pages repeat few colours: each distinct texel is matched once.
  std::vector<int16_t> cache(65536, -1);
  std::vector<uint8_t> out(texels_.size());
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    const uint16_t t = texels_[i];
    int16_t& index = cache[t];
    if (index < 0) {
      index = static_cast<int16_t>(NearestColorIndex(entries, Rgb565To888(t)));
    }
    out[i] = static_cast<uint8_t>(index);
  }
  return out;
}

std::vector<uint8_t> TTexPages::Store1555(bool keep_black) const {
  std::vector<uint8_t> out(texels_.size() * 2);
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    const uint16_t w = Pixel565To1555(texels_[i], keep_black, TPixelRules::Texgrind);
    out[2 * i] = static_cast<uint8_t>(w & 0xFF);
    out[2 * i + 1] = static_cast<uint8_t>(w >> 8);
  }
  return out;
}

std::vector<uint8_t> TTexPages::Store8888() const {
  std::vector<uint8_t> out(texels_.size() * 4);
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    const TRgb8 c = Rgb565To888(texels_[i]);
    out[4 * i] = c.b;
    out[4 * i + 1] = c.g;
    out[4 * i + 2] = c.r;
    out[4 * i + 3] = 0;
  }
  return out;
}
