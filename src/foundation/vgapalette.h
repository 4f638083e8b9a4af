// A palette handle from a game palette. Header-only: whoever includes it links
// platform_gdi, which owns palette handles.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/palette.h"
#include "platform/pixel/pixel.h"

// 256 entries of red, green, blue = 4 x the six-bit values (kept to 8 bits),
// flags 0, palette version 300 hexadecimal. The caller owns the handle.
inline void MakeVgaPalette(std::span<const uint8_t, 768> game_palette, HPALETTE& palette) {
  TLogPalette logical;
  logical.palVersion = 0x300;
  logical.palPalEntry.resize(256);
  for (std::size_t i = 0; i < 256; ++i) {
    logical.palPalEntry[i].peRed = SixBitTo8(game_palette[3 * i]);
    logical.palPalEntry[i].peGreen = SixBitTo8(game_palette[3 * i + 1]);
    logical.palPalEntry[i].peBlue = SixBitTo8(game_palette[3 * i + 2]);
    logical.palPalEntry[i].peFlags = 0;
  }
  palette = CreatePalette(logical);
}
