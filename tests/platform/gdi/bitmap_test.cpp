/*
 * Tests pinning TBitmap's memory layout and conversions: rows padded to whole 32-bit words, bounds
 * checks on rows and on construction, bit and byte order of pixels in each format, colour round
 * trips, resizing, format changes, the canvas's tie to its own bitmap through copies and moves,
 * and palettes read from a handle. Raw bytes are checked through ScanLine and stored values
 * through PixelValue.
 */
#include "platform/gdi/bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Bitmap, RowPitchIsWholeThirtyTwoBitWords) {
  struct Case {
    TPixelFormat format;
    int32_t width;
    std::size_t pitch;
  };
  // Pitch rounds a row's bits up to whole 32-bit words: 33 one-bit pixels need two words, 8 bytes;
  // three 24-bit pixels need 9 bytes, padded to 12; pfDevice is stored as 32-bit, so width 2 gives
  // 8.
  const Case cases[] = {
      {pf1bit, 1, 4},  {pf1bit, 33, 8},  {pf4bit, 8, 4},   {pf4bit, 9, 8},    {pf8bit, 5, 8},
      {pf15bit, 3, 8}, {pf16bit, 3, 8},  {pf16bit, 1200, 2400}, {pf24bit, 3, 12}, {pf24bit, 4, 12},
      {pf32bit, 3, 12}, {pfDevice, 2, 8},
  };
  for (const Case& c : cases) {
    TBitmap b(c.width, 2, c.format);
    EXPECT_EQ(b.RowPitch(), c.pitch) << int(c.format) << " x " << c.width;
    EXPECT_EQ(b.ImageSize(), 2 * c.pitch);
  }
  EXPECT_EQ(TBitmap(1, 1, pfDevice).PixelFormat(), pf32bit);
}

TEST(Bitmap, ScanLineRefusesRowsOutsideTheBitmap) {
  TBitmap b(4, 3, pf16bit);
  EXPECT_NO_THROW(b.ScanLine(0));
  EXPECT_EQ(b.ScanLine(2) - b.ScanLine(0), static_cast<std::ptrdiff_t>(2 * b.RowPitch()));
  EXPECT_THROW(b.ScanLine(3), EInvalidGraphicOperation);
  EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);
  const TBitmap& cb = b;
  EXPECT_THROW(cb.ScanLine(3), EInvalidGraphicOperation);
  EXPECT_THROW(TBitmap(-1, 2, pf8bit), EInvalidGraphicOperation);
  // 2^20 by 2^12 pixels at four bytes each would need 2^34 bytes; the constructor is expected to
  // throw for this size.
  EXPECT_THROW(TBitmap(1 << 20, 1 << 12, pf32bit), EInvalidGraphicOperation);
}

TEST(Bitmap, PixelValuesInEveryFormatSitWhereTheLayoutSays) {
  TBitmap mono(10, 1, pf1bit);
  mono.SetPixelValue(0, 0, 1);
  mono.SetPixelValue(9, 0, 1);
  // Pixels fill each byte from its high bit: pixel 0 is bit 7 of byte 0 (0x80), pixel 9 is bit 6
  // of byte 1 (0x40).
  EXPECT_EQ(mono.ScanLine(0)[0], 0x80);
  EXPECT_EQ(mono.ScanLine(0)[1], 0x40);
  TBitmap nibbles(3, 1, pf4bit);
  nibbles.SetPixelValue(0, 0, 0xA);
  nibbles.SetPixelValue(1, 0, 0x5);
  nibbles.SetPixelValue(2, 0, 0xF);
  EXPECT_EQ(nibbles.ScanLine(0)[0], 0xA5);
  EXPECT_EQ(nibbles.ScanLine(0)[1], 0xF0);
  EXPECT_EQ(nibbles.PixelValue(1, 0), 0x5u);
  TBitmap words(2, 1, pf16bit);
  words.SetPixelValue(1, 0, 0xF81F);
  // 16-bit pixels are little-endian: pixel 1 occupies bytes 2 and 3, low byte first.
  EXPECT_EQ(words.ScanLine(0)[2], 0x1F);
  EXPECT_EQ(words.ScanLine(0)[3], 0xF8);
  TBitmap rgb(2, 1, pf24bit);
  rgb.SetPixelValue(1, 0, 0x112233);
  EXPECT_EQ(rgb.ScanLine(0)[3], 0x33);  // blue first
  EXPECT_EQ(rgb.ScanLine(0)[5], 0x11);
  // Outside the bitmap: reads 0, writes dropped.
  EXPECT_EQ(rgb.PixelValue(2, 0), 0u);
  rgb.SetPixelValue(-1, 0, 0xFFFFFF);
  rgb.SetPixelValue(0, 1, 0xFFFFFF);
  EXPECT_EQ(rgb.PixelValue(0, 0), 0u);
}

TEST(Bitmap, ColoursToPixelsAndBack) {
  struct Case {
    TPixelFormat format;
    TColor color;
    uint32_t pixel;
    TColor back;
  };
  // In 5-6-5, RGB(0x10, 0x84, 0x42) keeps its top bits 2, 33 and 8, giving (2<<11)|(33<<5)|8 =
  // 0x1428; widening back by bit replication yields 0x10, 0x86, 0x42, so only green moves. Indexed
  // formats take the nearest default entry, so light grey becomes index 1, white.
  const Case cases[] = {
      {pf16bit, clRed, 0xF800, clRed},
      {pf16bit, clFuchsia, 0xF81F, clFuchsia},  // 31 widens to 255: magenta stays magenta
      {pf16bit, RGB(0x10, 0x84, 0x42), 0x1428, RGB(0x10, 0x86, 0x42)},
      {pf15bit, clRed, 0x7C00, clRed},
      {pf15bit, RGB(8, 16, 24), (1u << 10) | (2u << 5) | 3u, RGB(8, 16, 24)},
      {pf24bit, clRed, 0xFF0000, clRed},
      {pf32bit, RGB(1, 2, 3), 0x010203, RGB(1, 2, 3)},
      {pf1bit, RGB(200, 200, 200), 1, clWhite},
      {pf4bit, RGB(0, 120, 0), 2, clGreen},
  };
  for (const Case& c : cases) {
    TBitmap b(1, 1, c.format);
    EXPECT_EQ(b.ColorToPixel(c.color), c.pixel) << int(c.format);
    EXPECT_EQ(b.PixelToColor(c.pixel), c.back) << int(c.format);
  }
  TBitmap indexed(1, 1, pf8bit);
  indexed.SetPaletteEntries(std::vector<TPaletteEntry>{{10, 10, 10, 0}});
  EXPECT_EQ(indexed.PixelToColor(5), clBlack);  // past the palette
}

TEST(Bitmap, SizeChangesKeepTheOverlapAndClearTheRest) {
  // 1 and 2 are raw values valid in every tested format; growing keeps them in place and zeroes
  // the new area.
  for (TPixelFormat format : {pf4bit, pf8bit, pf16bit, pf24bit}) {
    TBitmap b(3, 2, format);
    b.SetPixelValue(0, 0, 1);
    b.SetPixelValue(2, 1, 2);
    b.SetSize(5, 4);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.PixelValue(0, 0), 1u) << int(format);
    EXPECT_EQ(b.PixelValue(2, 1), 2u) << int(format);
    EXPECT_EQ(b.PixelValue(4, 3), 0u) << int(format);
    b.SetHeight(1);
    EXPECT_EQ(b.Height(), 1);
    EXPECT_EQ(b.PixelValue(0, 0), 1u);
    EXPECT_THROW(b.ScanLine(1), EInvalidGraphicOperation);
  }
}

TEST(Bitmap, FormatChangeConvertsThroughColours) {
  TBitmap b(2, 1, pf16bit);
  b.SetPixelValue(0, 0, 0xF800);
  b.SetPixelValue(1, 0, 0x001F);
  b.SetPixelFormat(pf8bit);
  // No palette yet: the default one, whose static colours hold pure red and
  // pure blue at 13 and 16.
  EXPECT_EQ(b.PixelFormat(), pf8bit);
  EXPECT_EQ(b.Palette().size(), 256u);
  EXPECT_EQ(b.PixelValue(0, 0), 13u);
  EXPECT_EQ(b.PixelValue(1, 0), 16u);
  TBitmap c(2, 1, pf8bit);
  c.SetPaletteEntries(std::vector<TPaletteEntry>{{0, 0, 0, 0}, {0, 0, 250, 0}, {250, 0, 0, 0}});
  c.SetPixelValue(0, 0, 2);
  c.SetPixelValue(1, 0, 1);
  // Going to 24 bits looks each index up in c's own palette, so index 2, (250, 0, 0), becomes
  // 0xFA0000, and the palette is then dropped.
  c.SetPixelFormat(pf24bit);
  EXPECT_EQ(c.PixelValue(0, 0), 0xFA0000u);
  EXPECT_EQ(c.PixelValue(1, 0), 0x0000FAu);
  EXPECT_TRUE(c.Palette().empty());
}

TEST(Bitmap, CopiesAndMovesKeepTheirOwnCanvas) {
  TBitmap a(2, 2, pf32bit);
  a.Canvas().Pen.Color = clRed;
  // The copy's canvas must point at the copy and keep a's pen colour, while drawing on it leaves
  // a's pixels alone.
  TBitmap b(a);
  EXPECT_EQ(&b.Canvas().Bitmap(), &b);
  EXPECT_EQ(b.Canvas().Pen.Color, clRed);
  b.Canvas().SetPixel(0, 0, clWhite);
  EXPECT_EQ(a.Canvas().Pixel(0, 0), clBlack);
  TBitmap c(std::move(b));
  EXPECT_EQ(&c.Canvas().Bitmap(), &c);
  EXPECT_EQ(c.Canvas().Pixel(0, 0), clWhite);
  a = c;
  EXPECT_EQ(a.Canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(&a.Canvas().Bitmap(), &a);
}

TEST(Bitmap, PaletteGivenByHandleIsCopied) {
  TLogPalette logical;
  logical.palPalEntry = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
  HPALETTE handle = CreatePalette(logical);
  TBitmap mono(1, 1, pf1bit);
  // The entries are copied out, so the bitmap keeps them after the handle is deleted; a 1-bit
  // bitmap keeps only the first two of the three.
  mono.SetPalette(handle);
  DeleteObject(handle);
  ASSERT_EQ(mono.Palette().size(), 2u);  // a 1-bit bitmap keeps two entries
  EXPECT_EQ(mono.Palette()[1], (TPaletteEntry{4, 5, 6, 0}));
}

}  // namespace
