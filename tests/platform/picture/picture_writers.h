// Small picture files written by the tests themselves, in every format the
// loader opens, from one grid of colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/color.h"

// A picture as rows of colours, top row first.
struct TTestImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<TColor> pixels;
  TColor At(int32_t x, int32_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// 5 x 3 pixels from a 4-colour set (so that indexed formats can hold them),
// channel values multiples of 8 (so that 5-bit formats lose nothing before
// widening).
TTestImage SmallImage();
// The distinct colours of SmallImage, the palette of its indexed forms.
std::vector<TColor> SmallPalette();

using TBytes = std::vector<uint8_t>;

TBytes WriteBmp24(const TTestImage& image, bool top_down);
// 1, 4 or 8 bits per pixel.
TBytes WriteBmpIndexed(const TTestImage& image, const std::vector<TColor>& palette, uint32_t bits);
// 10 bits per channel in 32-bit bit fields.
TBytes WriteBmp32Fields(const TTestImage& image);
// Run-length packed, 4 or 8 bits per pixel.
TBytes WriteBmpRle(const TTestImage& image, const std::vector<TColor>& palette, uint32_t bits);
TBytes WriteBmp16(const TTestImage& image, bool five_six_five);
TBytes WriteTga24(const TTestImage& image);
TBytes WriteTga32Rle(const TTestImage& image);
TBytes WriteTga8Mapped(const TTestImage& image, const std::vector<TColor>& palette);
TBytes WritePcx8(const TTestImage& image, const std::vector<TColor>& palette);
TBytes WritePcx24(const TTestImage& image);
// 16 colours in four 1-bit planes, the palette in the header.
TBytes WritePcx4Planes(const TTestImage& image, const std::vector<TColor>& palette);
// 5-5-5 true colour with the attribute bit set.
TBytes WriteTga16(const TTestImage& image);
TBytes WritePng(const TTestImage& image);
TBytes WriteJpeg(const TTestImage& image, int block);
TBytes WriteTiff(const TTestImage& image, const std::string& scratch_file);
// Each test pixel a block x block square, the strips packed by the given
// libtiff compression scheme (COMPRESSION_JPEG for JPEG inside TIFF).
TBytes WriteTiff(const TTestImage& image, const std::string& scratch_file, uint16_t compression, int block);
