/*
 * Computes the colour picker's palette. Each of the 10 rows holds two 32-cell runs taken from
 * kRuns, and a cell's colour is its run's start plus the cell index times a per-channel
 * whole-number step. MakePalettePicture fills a white image and paints each cell's 14 x 14
 * interior at a 15-pixel pitch, so white lines remain between cells. PaletteCellColor indexes
 * kRuns by row without a check, so row must be 0..9 and column 0..63.
 */
#include "editor/palette_picture.h"

#include <array>

namespace {

struct TRgb {
  int r, g, b;
};

struct TRun {
  TRgb from, to;
};

// Row by row: the left run (cells 0..31), then the right run (32..63).
constexpr std::array<std::array<TRun, 2>, kPaletteRows> kRuns = {{
    {{{{16, 16, 16}, {255, 255, 255}}, {{16, 16, 16}, {255, 0, 0}}}},
    {{{{16, 16, 16}, {0, 255, 0}}, {{16, 16, 16}, {0, 0, 255}}}},
    {{{{16, 16, 16}, {255, 255, 0}}, {{16, 16, 16}, {0, 255, 255}}}},
    {{{{16, 16, 16}, {255, 0, 255}}, {{255, 0, 0}, {0, 255, 0}}}},
    {{{{255, 0, 0}, {0, 0, 255}}, {{255, 0, 0}, {255, 255, 0}}}},
    {{{{255, 0, 0}, {0, 255, 255}}, {{255, 0, 0}, {255, 0, 255}}}},
    {{{{0, 128, 0}, {255, 255, 0}}, {{0, 128, 0}, {0, 255, 255}}}},
    {{{{0, 0, 255}, {255, 255, 0}}, {{0, 0, 255}, {0, 255, 255}}}},
    {{{{0, 0, 255}, {255, 0, 255}}, {{255, 255, 0}, {0, 255, 255}}}},
    {{{{255, 255, 0}, {255, 0, 255}}, {{0, 255, 255}, {255, 0, 255}}}},
}};

// The channel difference over 32, to the nearest integer, a half toward 0.
int Step(int from, int to)
{
  const int d = to - from;
  const int whole = d / 32;  // toward zero
  const int rest = d % 32;   // same sign as d
  // Example: 16 to 255 gives d = 239, whole 7 and rest 15, so the step is 7. For 16 to 0, d = -16
  // and rest -16 is not below -16, so the step is 0 and the channel stays 16.
  if (rest > 16) return whole + 1;
  if (rest < -16) return whole - 1;
  return whole;
}

// Because the step is a whole number, a run need not reach its target. For 16 to 255, cell 31
// gives 16 + 31 * 7 = 233.
int Channel(int from, int to, int i) { return from + i * Step(from, to); }

}  // namespace

uint32_t PaletteCellColor(int column, int row)
{
  const TRun& run = kRuns[static_cast<std::size_t>(row)][column < 32 ? 0 : 1];
  const int i = column % 32;
  const int r = Channel(run.from.r, run.to.r, i);
  const int g = Channel(run.from.g, run.to.g, i);
  const int b = Channel(run.from.b, run.to.b, i);
  // Red goes in the low byte, green in the next and blue above; MakePalettePicture unpacks them in
  // the same order.
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

QImage MakePalettePicture()
{
  QImage image(kPaletteWidth, kPaletteHeight, QImage::Format_RGB888);
  image.fill(Qt::white);
  for (int row = 0; row < kPaletteRows; ++row) {
    for (int column = 0; column < kPaletteColumns; ++column) {
      const uint32_t c = PaletteCellColor(column, row);
      const QColor color(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                         static_cast<int>((c >> 16) & 0xFF));
      // Starting at 1 leaves pixel row and column 0 of each cell white. The extra pixel (64 * 15 +
      // 1 = 961) is the final line.
      for (int y = 1; y < kPaletteCellPitch; ++y)
        for (int x = 1; x < kPaletteCellPitch; ++x)
          image.setPixelColor(column * kPaletteCellPitch + x, row * kPaletteCellPitch + y, color);
    }
  }
  return image;
}
