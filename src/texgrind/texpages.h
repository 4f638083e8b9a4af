// Page images of the repacker: the level's old pages and the new atlas, both
// 256 texels wide, as 8-bit palette indices (TR1) or 5-6-5 texels (TR2 on),
// and the conversions to and from the level's page blocks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int32_t kPageSide = 256;
inline constexpr int32_t kPageTexels = kPageSide * kPageSide;

class TTexPages {
 public:
  int32_t Pages() const { return pages_; }
  // Drops everything and makes the given number of black (zero) pages.
  void Reset(int32_t pages);
  // Adds one black page at the bottom.
  void AddPage();

  uint16_t At(int32_t x, int32_t y) const {
    return texels_[static_cast<std::size_t>(y) * kPageSide + static_cast<std::size_t>(x)];
  }
  // Copies a width x height block from (sx, sy) of source to (dx, dy).
  void CopyFrom(const TTexPages& source, int32_t sx, int32_t sy, int32_t width, int32_t height,
                int32_t dx, int32_t dy);

  // TR1: the 8-bit indices as they are.
  void LoadIndices(std::span<const uint8_t> pages8, int32_t pages);
  // TR2 on: 1-5-5-5 texels turned into 5-6-5, transparent ones into magenta
  // and opaque near-black ones into (3, 3, 3).
  void Load1555(std::span<const uint8_t> pages16, int32_t pages);

  // The texels as they are (TR1 indices), one byte each.
  std::vector<uint8_t> StoreIndices() const;
  // 8-bit pages of a TR2 or TR3 level: each 5-6-5 texel mapped to its nearest
  // palette entry.
  std::vector<uint8_t> StoreNearestIndices(std::span<const uint8_t, 768> palette) const;
  // 16-bit 1-5-5-5 pages; near-black texels turn transparent unless
  // keep_black.
  std::vector<uint8_t> Store1555(bool keep_black) const;
  // 32-bit pages (blue, green, red, alpha 0); the alpha is set by keying.
  std::vector<uint8_t> Store8888() const;

 private:
  int32_t pages_ = 0;
  std::vector<uint16_t> texels_;
};

