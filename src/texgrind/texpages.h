// The repacker's new pages (the atlas): 256 texels wide, 8-bit palette
// indices (TR1) or 5-6-5 texels (TR2 on), filled from the level's old pages
// and turned into the level's page blocks.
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
  // Drops everything and makes the given number of black (zero) pages, with
  // room for `expected` pages before the texels move.
  void Reset(int32_t pages, int32_t expected = 0);
  // Adds one black page at the bottom.
  void AddPage();

  uint16_t At(int32_t x, int32_t y) const {
    return texels_[static_cast<std::size_t>(y) * kPageSide + static_cast<std::size_t>(x)];
  }
  // Copies a width x height block from (sx, sy) of a level's old pages to
  // (dx, dy): TR1 8-bit indices as they are; from TR2 on 1-5-5-5 texels
  // turned into 5-6-5, transparent ones into magenta and opaque near-black
  // ones into (3, 3, 3).
  void CopyIndices(std::span<const uint8_t> pages8, int32_t sx, int32_t sy, int32_t width, int32_t height,
                   int32_t dx, int32_t dy);
  void Copy1555(std::span<const uint8_t> pages16, int32_t sx, int32_t sy, int32_t width, int32_t height,
                int32_t dx, int32_t dy);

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

// The nearest entry of a game palette (six-bit values times 4) to an 8-bit
// colour: the smallest squared distance, the lowest index winning ties. The
// same answer as NearestColorIndex, found faster: colour space is cut into
// cubic cells, and each cell keeps only the entries that can be nearest
// to some colour inside it (those whose least distance to the cell is no
// more than the smallest greatest distance of any entry).
class TPaletteMatcher {
 public:
  static constexpr int32_t kCellsPerAxis = 8;

  explicit TPaletteMatcher(std::span<const uint8_t, 768> palette);
  uint8_t Nearest(uint8_t r, uint8_t g, uint8_t b);

 private:
  const std::vector<uint8_t>& Cell(int32_t cr, int32_t cg, int32_t cb);

  std::array<int32_t, 256> r_{}, g_{}, b_{};
  // Candidates in index order, made when a cell is first asked for.
  std::vector<std::vector<uint8_t>> cells_ =
      std::vector<std::vector<uint8_t>>(kCellsPerAxis * kCellsPerAxis * kCellsPerAxis);
  std::vector<uint8_t> made_ = std::vector<uint8_t>(kCellsPerAxis * kCellsPerAxis * kCellsPerAxis, 0);
};
