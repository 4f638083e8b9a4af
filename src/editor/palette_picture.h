// The colour picker's palette picture: 64 x 10 cells of 14 x 14 pixels
// between white one-pixel lines every 15 pixels, 961 x 151 pixels in all.
#pragma once

#include <QImage>
#include <cstdint>

inline constexpr int kPaletteWidth = 961;
inline constexpr int kPaletteHeight = 151;
inline constexpr int kPaletteColumns = 64;
inline constexpr int kPaletteRows = 10;
inline constexpr int kPaletteCellPitch = 15;

// Colour of cell (column, row) as 0x00BBGGRR (red in the low byte).
uint32_t PaletteCellColor(int column, int row);

// The whole 24-bit picture.
QImage MakePalettePicture();
