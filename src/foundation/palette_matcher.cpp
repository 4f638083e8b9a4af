/*
 * Finds the nearest palette entry by pruning the search. The constructor converts the palette and
 * tabulates, for each entry, its least and greatest squared distance to every cell slab along each
 * axis. Cell builds a cell's candidate list from those tables the first time the cell is asked
 * for. Nearest then scans only the candidates of the colour's own cell. The cells and their made
 * flags are state that Nearest fills as it goes, which is why Nearest is not const.
 */
#include "foundation/palette_matcher.h"

#include <algorithm>
#include <climits>

#include "platform/pixel/pixel.h"

namespace {

constexpr int32_t kCellSide = 256 / TPaletteMatcher::kCellsPerAxis;
// The shift that turns an 8-bit value into its cell number: with 8 cells per axis each cell is 32
// wide, so 200 >> 5 is cell 6.
constexpr int32_t kCellShift = kCellSide == 32 ? 5 : kCellSide == 16 ? 4 : 3;

// Least and greatest squared distance, along one axis, from a value to the
// values of cell c.
int32_t AxisMin(int32_t v, int32_t c) {
  const int32_t lo = kCellSide * c, hi = lo + kCellSide - 1;
  // The distance to the nearer end of the cell's range, 0 when v lies inside it: v = 10 and c = 1
  // (range 32..63) give 22, squared 484.
  const int32_t d = v < lo ? lo - v : v > hi ? v - hi : 0;
  return d * d;
}
int32_t AxisMax(int32_t v, int32_t c) {
  const int32_t lo = kCellSide * c, hi = lo + kCellSide - 1;
  // The distance to the farther end of the range: v = 40 and c = 1 give max(8, 23) = 23, squared
  // 529.
  const int32_t d = std::max(v - lo, hi - v);
  return d * d;
}

}  // namespace

TPaletteMatcher::TPaletteMatcher(std::span<const uint8_t, 768> palette) {
  std::array<TRgb8, 256> entries{};
  VgaPaletteColors(palette, entries);
  for (std::size_t i = 0; i < 256; ++i) {
    r_[i] = entries[i].r;
    g_[i] = entries[i].g;
    b_[i] = entries[i].b;
  }
  // Per axis and cell, every entry's least and greatest squared distance.
  for (int32_t c = 0; c < kCellsPerAxis; ++c) {
    const auto k = static_cast<std::size_t>(c);
    for (std::size_t i = 0; i < 256; ++i) {
      least_[0][k][i] = AxisMin(r_[i], c);
      least_[1][k][i] = AxisMin(g_[i], c);
      least_[2][k][i] = AxisMin(b_[i], c);
      most_[0][k][i] = AxisMax(r_[i], c);
      most_[1][k][i] = AxisMax(g_[i], c);
      most_[2][k][i] = AxisMax(b_[i], c);
    }
  }
}

const TPaletteMatcher::TCell& TPaletteMatcher::Cell(int32_t cr, int32_t cg, int32_t cb) {
  constexpr int32_t n = kCellsPerAxis;
  // Row-major index, with red varying slowest and blue fastest.
  const auto at = static_cast<std::size_t>((cr * n + cg) * n + cb);
  TCell& cell = cells_[at];
  // made_ marks a cell that is already built, so each cell's candidates are computed once.
  if (made_[at]) return cell;
  made_[at] = true;
  const auto r = static_cast<std::size_t>(cr), g = static_cast<std::size_t>(cg), b = static_cast<std::size_t>(cb);
  // Sums first, in plain loops over all entries; then the candidates.
  std::array<int32_t, 256> least{};
  int32_t bound = INT32_MAX;
  // bound is the smallest worst-case distance: some entry is at most this far from every colour in
  // the cell, so an entry whose least distance exceeds it can never be the nearest.
  for (std::size_t i = 0; i < 256; ++i) bound = std::min(bound, most_[0][r][i] + most_[1][g][i] + most_[2][b][i]);
  for (std::size_t i = 0; i < 256; ++i) least[i] = least_[0][r][i] + least_[1][g][i] + least_[2][b][i];
  for (std::size_t i = 0; i < 256; ++i)
    if (least[i] <= bound) cell.index.push_back(static_cast<uint8_t>(i));
  const std::size_t count = cell.index.size();
  cell.rgb.resize(3 * count);
  for (std::size_t k = 0; k < count; ++k) {
    cell.rgb[k] = r_[cell.index[k]];
    cell.rgb[count + k] = g_[cell.index[k]];
    cell.rgb[2 * count + k] = b_[cell.index[k]];
  }
  return cell;
}

uint8_t TPaletteMatcher::Nearest(uint8_t r, uint8_t g, uint8_t b) {
  const TCell& cell = Cell(r >> kCellShift, g >> kCellShift, b >> kCellShift);
  const std::size_t count = cell.index.size();
  const int32_t* const cr = cell.rgb.data();
  const int32_t* const cg = cr + count;
  const int32_t* const cb = cg + count;
  // Every candidate's distance and the least of them, then the first
  // candidate (the lowest index) at that distance.
  std::array<int32_t, 256> distance;
  int32_t best = INT32_MAX;
  for (std::size_t k = 0; k < count; ++k) {
    const int32_t dr = cr[k] - r, dg = cg[k] - g, db = cb[k] - b;
    distance[k] = dr * dr + dg * dg + db * db;
    best = std::min(best, distance[k]);
  }
  std::size_t k = 0;
  while (distance[k] != best) ++k;
  return cell.index[k];
}
