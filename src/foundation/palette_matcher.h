// The nearest entry of a game palette to a colour, found fast enough to
// convert whole texture pages.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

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
  // A cell's candidates in index order, and their red, green and blue values
  // (all reds, then all greens, then all blues).
  struct TCell {
    std::vector<uint8_t> index;
    std::vector<int32_t> rgb;
  };
  const TCell& Cell(int32_t cr, int32_t cg, int32_t cb);

  std::array<int32_t, 256> r_{}, g_{}, b_{};
  // [axis][cell][entry]: least and greatest squared distance along the axis.
  using TAxisTable = std::array<std::array<std::array<int32_t, 256>, kCellsPerAxis>, 3>;
  TAxisTable least_{}, most_{};
  // Made when a cell is first asked for.
  std::vector<TCell> cells_ = std::vector<TCell>(kCellsPerAxis * kCellsPerAxis * kCellsPerAxis);
  std::vector<uint8_t> made_ = std::vector<uint8_t>(kCellsPerAxis * kCellsPerAxis * kCellsPerAxis, 0);
};
