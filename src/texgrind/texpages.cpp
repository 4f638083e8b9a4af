#include "texgrind/texpages.h"

#include <algorithm>
#include <climits>

#include "foundation/pixels.h"
#include "platform/pixel/pixel.h"

void TTexPages::Reset(int32_t pages, int32_t expected) {
  pages_ = std::max(pages, 0);
  if (expected <= 0) texels_ = std::vector<uint16_t>();
  texels_.reserve(static_cast<std::size_t>(std::max(pages_, expected)) * kPageTexels);
  texels_.assign(static_cast<std::size_t>(pages_) * kPageTexels, 0);
}

void TTexPages::AddPage() {
  ++pages_;
  texels_.resize(static_cast<std::size_t>(pages_) * kPageTexels, 0);
}

namespace {

// Every 16-bit texel converted once, so whole pages convert by lookup.
std::vector<uint16_t> MakeTable(uint16_t (*convert)(uint16_t)) {
  std::vector<uint16_t> table(65536);
  for (uint32_t w = 0; w < 65536; ++w) table[w] = convert(static_cast<uint16_t>(w));
  return table;
}

const std::vector<uint16_t>& Table1555To565() {
  static const std::vector<uint16_t> table =
      MakeTable([](uint16_t w) { return Pixel1555To565(w, TPixelRules::Texgrind); });
  return table;
}

const std::vector<uint16_t>& Table565To1555(bool keep_black) {
  static const std::vector<uint16_t> keep =
      MakeTable([](uint16_t w) { return Pixel565To1555(w, true, TPixelRules::Texgrind); });
  static const std::vector<uint16_t> drop =
      MakeTable([](uint16_t w) { return Pixel565To1555(w, false, TPixelRules::Texgrind); });
  return keep_black ? keep : drop;
}

std::size_t Offset(int32_t x, int32_t y) {
  return static_cast<std::size_t>(y) * kPageSide + static_cast<std::size_t>(x);
}

}  // namespace

void TTexPages::CopyIndices(std::span<const uint8_t> pages8, int32_t sx, int32_t sy, int32_t width,
                            int32_t height, int32_t dx, int32_t dy) {
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* from = &pages8[Offset(sx, sy + row)];
    uint16_t* to = &texels_[Offset(dx, dy + row)];
    for (int32_t i = 0; i < width; ++i) to[i] = from[i];
  }
}

void TTexPages::Copy1555(std::span<const uint8_t> pages16, int32_t sx, int32_t sy, int32_t width,
                         int32_t height, int32_t dx, int32_t dy) {
  const std::vector<uint16_t>& table = Table1555To565();
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* from = &pages16[2 * Offset(sx, sy + row)];
    uint16_t* to = &texels_[Offset(dx, dy + row)];
    for (int32_t i = 0; i < width; ++i) {
      const uint16_t word = static_cast<uint16_t>(from[2 * i] | from[2 * i + 1] << 8);
      to[i] = table[word];
    }
  }
}

std::vector<uint8_t> TTexPages::StoreIndices() const {
  std::vector<uint8_t> out(texels_.size());
  for (std::size_t i = 0; i < texels_.size(); ++i) out[i] = static_cast<uint8_t>(texels_[i]);
  return out;
}

namespace {

constexpr int32_t kCellSide = 256 / TPaletteMatcher::kCellsPerAxis;
constexpr int32_t kCellShift = kCellSide == 32 ? 5 : kCellSide == 16 ? 4 : 3;

// Least and greatest squared distance, along one axis, from a value to the
// values of cell c.
int32_t AxisMin(int32_t v, int32_t c) {
  const int32_t lo = kCellSide * c, hi = lo + kCellSide - 1;
  const int32_t d = v < lo ? lo - v : v > hi ? v - hi : 0;
  return d * d;
}
int32_t AxisMax(int32_t v, int32_t c) {
  const int32_t lo = kCellSide * c, hi = lo + kCellSide - 1;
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
}

const std::vector<uint8_t>& TPaletteMatcher::Cell(int32_t cr, int32_t cg, int32_t cb) {
  constexpr int32_t n = kCellsPerAxis;
  const auto at = static_cast<std::size_t>((cr * n + cg) * n + cb);
  std::vector<uint8_t>& cell = cells_[at];
  if (made_[at]) return cell;
  made_[at] = true;
  std::array<int32_t, 256> least{};
  int32_t bound = INT32_MAX;
  for (std::size_t i = 0; i < 256; ++i) {
    bound = std::min(bound, AxisMax(r_[i], cr) + AxisMax(g_[i], cg) + AxisMax(b_[i], cb));
    least[i] = AxisMin(r_[i], cr) + AxisMin(g_[i], cg) + AxisMin(b_[i], cb);
  }
  for (std::size_t i = 0; i < 256; ++i)
    if (least[i] <= bound) cell.push_back(static_cast<uint8_t>(i));
  return cell;
}

uint8_t TPaletteMatcher::Nearest(uint8_t r, uint8_t g, uint8_t b) {
  const std::vector<uint8_t>& cell = Cell(r >> kCellShift, g >> kCellShift, b >> kCellShift);
  uint8_t best = cell.front();
  int32_t best_distance = INT32_MAX;
  for (const uint8_t i : cell) {
    const int32_t dr = r_[i] - r, dg = g_[i] - g, db = b_[i] - b;
    const int32_t d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

std::vector<uint8_t> TTexPages::StoreNearestIndices(std::span<const uint8_t, 768> palette) const {
  TPaletteMatcher matcher(palette);
  // Pages repeat few colours: each distinct texel is matched once, then the
  // pages are mapped through the table.
  std::vector<uint8_t> used(65536, 0);
  for (const uint16_t t : texels_) used[t] = 1;
  std::vector<uint8_t> table(65536, 0);
  for (uint32_t t = 0; t < 65536; ++t) {
    if (used[t] == 0) continue;
    const TRgb8 c = Rgb565To888(static_cast<uint16_t>(t));
    table[t] = matcher.Nearest(c.r, c.g, c.b);
  }
  std::vector<uint8_t> out(texels_.size());
  for (std::size_t i = 0; i < texels_.size(); ++i) out[i] = table[texels_[i]];
  return out;
}

std::vector<uint8_t> TTexPages::Store1555(bool keep_black) const {
  const std::vector<uint16_t>& table = Table565To1555(keep_black);
  std::vector<uint8_t> out(texels_.size() * 2);
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    const uint16_t w = table[texels_[i]];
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
