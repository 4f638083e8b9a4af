/*
 * Creates and reads shared palette handles, maps a colour to its nearest palette index, and builds
 * the fixed default palettes for 1-, 4- and 8-bit bitmaps at compile time.
 */
#include "platform/gdi/palette.h"

#include <algorithm>
#include <array>

#include "platform/pixel/pixel.h"

HPALETTE CreatePalette(const TLogPalette& logical) {
  if (logical.palPalEntry.empty() || logical.palPalEntry.size() > 256) return nullptr;
  auto palette = std::make_shared<TGdiPalette>();
  palette->version = logical.palVersion;
  // The entries are copied, so later edits to the logical palette leave the handle unchanged.
  palette->entries = logical.palPalEntry;
  return palette;
}

// Releases this reference only; other copies of the shared pointer keep the palette alive.
void DeleteObject(HPALETTE& palette) { palette.reset(); }

uint32_t GetPaletteEntries(const HPALETTE& palette, uint32_t start, uint32_t count,
                           TPaletteEntry* out) {
  // A null handle, a null output, or a start past the last entry copies nothing.
  if (!palette || out == nullptr || start >= palette->entries.size()) return 0;
  const uint32_t available = static_cast<uint32_t>(palette->entries.size()) - start;
  // With 16 entries, start 10 and count 20, only 6 entries are copied.
  const uint32_t n = std::min(count, available);
  std::copy_n(palette->entries.begin() + start, n, out);
  return n;
}

uint8_t NearestPaletteIndex(std::span<const TPaletteEntry> palette, TColor color) {
  // Converts at most 256 entries to TRgb8, and any further entries are ignored.
  std::array<TRgb8, 256> entries;
  const std::size_t n = std::min<std::size_t>(palette.size(), entries.size());
  for (std::size_t i = 0; i < n; ++i) entries[i] = TRgb8{palette[i].peRed, palette[i].peGreen, palette[i].peBlue};
  const int32_t index = NearestColorIndex(std::span<const TRgb8>(entries.data(), n),
                                          TRgb8{GetRValue(color), GetGValue(color), GetBValue(color)});
  // A negative answer from NearestColorIndex becomes index 0.
  return static_cast<uint8_t>(index < 0 ? 0 : index);
}

namespace {

constexpr TPaletteEntry E(uint8_t r, uint8_t g, uint8_t b) { return TPaletteEntry{r, g, b, 0}; }

constexpr std::array<TPaletteEntry, 2> kMono = {E(0, 0, 0), E(255, 255, 255)};

constexpr std::array<TPaletteEntry, 16> kSixteen = {
    E(0, 0, 0),       E(128, 0, 0),   E(0, 128, 0),   E(128, 128, 0),
    E(0, 0, 128),     E(128, 0, 128), E(0, 128, 128), E(128, 128, 128),
    E(192, 192, 192), E(255, 0, 0),   E(0, 255, 0),   E(255, 255, 0),
    E(0, 0, 255),     E(255, 0, 255), E(0, 255, 255), E(255, 255, 255)};

// The 20 static system colours, then a 6 x 6 x 6 colour cube (steps of 51),
// then 20 greys between black and white.
constexpr std::array<TPaletteEntry, 256> MakeTwoFiftySix() {
  std::array<TPaletteEntry, 256> p{};
  constexpr std::array<TPaletteEntry, 20> kStatic = {
      E(0, 0, 0),       E(128, 0, 0),     E(0, 128, 0),     E(128, 128, 0),   E(0, 0, 128),
      E(128, 0, 128),   E(0, 128, 128),   E(192, 192, 192), E(192, 220, 192), E(166, 202, 240),
      E(255, 251, 240), E(160, 160, 164), E(128, 128, 128), E(255, 0, 0),     E(0, 255, 0),
      E(255, 255, 0),   E(0, 0, 255),     E(255, 0, 255),   E(0, 255, 255),   E(255, 255, 255)};
  std::size_t n = 0;
  for (const TPaletteEntry& e : kStatic) p[n++] = e;
  // The 20 static colours, 216 cube entries and 20 greys fill exactly 256 slots.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p[n++] = E(static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                   static_cast<uint8_t>(b * 51));
  for (int i = 1; i <= 20; ++i) {
    // The greys run 12, 24 and so on up to 242, leaving out pure black and white, which the static
    // colours already hold.
    const auto v = static_cast<uint8_t>(i * 255 / 21);
    p[n++] = E(v, v, v);
  }
  return p;
}

constexpr std::array<TPaletteEntry, 256> kTwoFiftySix = MakeTwoFiftySix();

}  // namespace

std::span<const TPaletteEntry> DefaultPalette(int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1: return kMono;
    case 4: return kSixteen;
    case 8: return kTwoFiftySix;
    default: return {};
  }
}
