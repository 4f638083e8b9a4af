// Logical palettes and palette handles of the in-memory bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/color.h"

struct TPaletteEntry {
  uint8_t peRed = 0;
  uint8_t peGreen = 0;
  uint8_t peBlue = 0;
  uint8_t peFlags = 0;
  friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

// A logical palette as a caller fills it before asking for a handle.
struct TLogPalette {
  uint16_t palVersion = 0x300;
  std::vector<TPaletteEntry> palPalEntry;
};

// What a palette handle refers to: the entries, fixed once created.
struct TGdiPalette {
  uint16_t version = 0x300;
  std::vector<TPaletteEntry> entries;
};

// A palette handle. Whoever creates one owns it and lets it go with
// DeleteObject; bitmaps that are given a palette keep their own copy of the
// entries, so deleting the handle afterwards is always safe.
using HPALETTE = std::shared_ptr<const TGdiPalette>;

// A handle for 1 to 256 entries; an empty handle for none or more than 256.
HPALETTE CreatePalette(const TLogPalette& logical);
void DeleteObject(HPALETTE& palette);
// Copies up to count entries from start into out; answers how many it copied.
uint32_t GetPaletteEntries(const HPALETTE& palette, uint32_t start, uint32_t count,
                           TPaletteEntry* out);

// The index of the entry nearest to the colour: smallest squared RGB distance,
// the lowest index winning ties; 0 for an empty palette.
uint8_t NearestPaletteIndex(std::span<const TPaletteEntry> palette, TColor color);

// The palettes indexed bitmaps get when none is given: 2 entries (black,
// white) for 1 bit, the 16 standard colours for 4 bits, 256 entries starting
// with the 20 static system colours for 8 bits; empty for other depths.
std::span<const TPaletteEntry> DefaultPalette(int bits_per_pixel);
