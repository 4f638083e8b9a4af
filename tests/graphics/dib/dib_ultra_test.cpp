/*
 * Checks a packed-pixel surface in several formats: its row pitch, header, colour tables and
 * palettes, how a colour becomes a pixel value, which sizes raise DIB_ERROR, and how blocks are
 * cleared and copied. The Number helper fills a surface with known values, and Values turns a
 * bitmap back into text, so each copy can be compared row by row as one string.
 */
#include "graphics/dib/dib_ultra.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each pitch is the row's bytes rounded up to a multiple of four: 3 pixels at 16 bits are 6 bytes,
// padded to 8; 9 pixels at 4 bits are 5 bytes, padded to 8; 1200 at 16 bits is exactly 2400.
TEST(DIBUltra, RowPitchHeaderAndImageSize) {
  struct Case {
    int32_t width;
    TDIBUltraFormat format;
    int bits;
    int32_t pitch;
  };
  const Case cases[] = {
      {1200, dibRGB565, 16, 2400}, {3, dibRGB565, 16, 8}, {3, dibRGB555, 16, 8}, {3, dibRGB24, 24, 12},
      {3, dibRGB32, 32, 12},       {5, dib256Colors, 8, 8}, {9, dib16Colors, 4, 8}, {33, dibMono, 1, 8},
  };
  for (const Case& c : cases) {
    const TDIBUltra dib(c.width, 1200, c.format);
    SCOPED_TRACE(std::to_string(c.width) + " wide, format " + std::to_string(c.format));
    EXPECT_EQ(dib.BitsPerPixel(), c.bits);
    EXPECT_EQ(dib.Pitch(), c.pitch);
    EXPECT_EQ(dib.PitchWords(), c.pitch / 2);
    EXPECT_EQ(dib.ImageSize(), c.pitch * 1200);
    EXPECT_EQ(static_cast<int32_t>(dib.Bits().size()), c.pitch * 1200);
    const TBitmapInfoHeader& h = dib.Header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.width);
    // A negative height marks a top-down image; the surface still has 1200 rows.
    EXPECT_EQ(h.biHeight, -1200);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, c.bits);
    // Only RGB565 is described with bit-field masks; RGB555 counts as plain RGB.
    EXPECT_EQ(h.biCompression, c.format == dibRGB565 ? BI_BITFIELDS : BI_RGB);
    EXPECT_EQ(h.biSizeImage, static_cast<uint32_t>(c.pitch * 1200));
    // The clip rectangle is inclusive: its right and bottom are the last column and row, not one
    // past them.
    EXPECT_EQ(dib.ClipRect(), Rect(0, 0, c.width - 1, 1199));
    EXPECT_TRUE(dib.Valid());
  }
}

TEST(DIBUltra, ColourTablesAndPalettes) {
  const TDIBUltra sixteen(4, 4, dibRGB565);
  // For RGB565 the colour table holds the red, green and blue masks in that order.
  EXPECT_EQ(sixteen.ColorTable(), (std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}));
  EXPECT_TRUE(sixteen.Palette().empty());
  const TDIBUltra mono(4, 4, dibMono);
  EXPECT_EQ(mono.ColorTable(), (std::vector<uint32_t>{0, 1}));
  const TDIBUltra vga(4, 4, dib16Colors);
  ASSERT_EQ(vga.Palette().size(), 16u);
  EXPECT_EQ(vga.Palette()[3], (TPaletteEntry{128, 128, 0, 0}));
  EXPECT_EQ(vga.ColorTable().back(), 15u);
  // A given palette is used for indexed formats, up to their size, and
  // ignored for the others.
  TLogPalette given;
  // Three entries: more than mono's two, fewer than the 256 an 8-bit surface could hold.
  given.palPalEntry = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};
  const TDIBUltra two(4, 4, dibMono, &given);
  ASSERT_EQ(two.Palette().size(), 2u);
  EXPECT_EQ(two.Palette()[1], (TPaletteEntry{40, 50, 60, 0}));
  const TDIBUltra three(4, 4, dib256Colors, &given);
  EXPECT_EQ(three.Palette().size(), 3u);
  // The colour table holds every index of the format, however short the
  // palette is.
  ASSERT_EQ(three.ColorTable().size(), 256u);
  // Each entry of an indexed table is simply its own index.
  for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(three.ColorTable()[i], i);
  const TDIBUltra short_vga(4, 4, dib16Colors, &given);
  EXPECT_EQ(short_vga.ColorTable().size(), 16u);
  const TDIBUltra none(4, 4, dibRGB24, &given);
  EXPECT_TRUE(none.Palette().empty());
}

TEST(DIBUltra, ColorToPixelInEveryFormat) {
  TLogPalette given;
  given.palPalEntry = {{0, 0, 0, 0}, {250, 10, 10, 0}, {250, 10, 10, 0}, {0, 0, 255, 0}};
  struct Case {
    TDIBUltraFormat format;
    TColor color;
    uint32_t pixel;
  };
  // A TColor keeps red in its low byte, but the RGB pixel formats put red high. For RGB565,
  // RGB(0x84, 0x82, 0x08) keeps the top 5, 6 and 5 bits: 0x10 << 11, 0x20 << 5 and 1 give 0x8401.
  // For RGB555 it is 0x10 << 10, 0x10 << 5 and 1, giving 0x4201.
  const Case cases[] = {
      {dibRGB565, clRed, 0xF800},          {dibRGB565, clBlue, 0x001F},
      {dibRGB565, RGB(0, 255, 0), 0x07E0}, {dibRGB565, RGB(0x84, 0x82, 0x08), 0x8401},
      {dibRGB555, clRed, 0x7C00},          {dibRGB555, RGB(0x84, 0x82, 0x08), 0x4201},
      {dibRGB24, clRed, 0xFF0000},         {dibRGB32, clRed, 0xFF0000},
      {dibRGB32, RGB(1, 2, 3), 0x010203},  {dibMono, RGB(180, 180, 180), 1},
      {dib16Colors, clLime, 10},           {dib256Colors, RGB(255, 0, 0), 1},  // ties: lowest index
  };
  for (const Case& c : cases) {
    // Only the 8-bit case gets the given palette, in which entries 1 and 2 are equal, so red's
    // nearest match is the lower index.
    const TDIBUltra dib(2, 2, c.format, c.format == dib256Colors ? &given : nullptr);
    EXPECT_EQ(dib.ColorToPixel(c.color), c.pixel) << "format " << int(c.format) << " colour " << std::hex << c.color;
  }
  // The system-colour flag byte plays no part.
  const TDIBUltra dib(2, 2, dibRGB565);
  EXPECT_EQ(dib.ColorToPixel(static_cast<TColor>(0x020000FF)), 0xF800u);
}

TEST(DIBUltra, SurfacesThatCannotBeMadeRaiseDibError) {
  // Zero or negative sides fail, and so do the very large sizes.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-3, 4}, {70000, 1}, {40000, 40000}}) {
    try {
      TDIBUltra dib(w, h, dibRGB565);
      ADD_FAILURE() << w << " x " << h << " was made";
    } catch (const DIB_ERROR& e) {
      EXPECT_EQ(std::string(e.what()),
                "DIB ERROR :\rCan NOT create DIB ? ? !\rImpossible de cr\u00e9er une image tampon ? ? !");
    }
  }
}

// A new surface starts with a white brush, and Clear fills with the brush colour: 0xFFFF for white
// and 0xF800 for red in RGB565.
TEST(DIBUltra, ClearAndBrushColour) {
  TDIBUltra dib(3, 2, dibRGB565);
  EXPECT_EQ(dib.BrushColor(), clWhite);
  dib.Clear();
  EXPECT_EQ(dib.Bitmap().PixelValue(2, 1), 0xFFFFu);
  dib.SetBrushColor(clRed);
  EXPECT_EQ(dib.Canvas().Brush.Color, clRed);
  dib.Canvas().Brush.Style = bsClear;  // Clear fills whatever the canvas style
  dib.Clear();
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(dib.Bitmap().PixelValue(x, y), 0xF800u);
  EXPECT_EQ(dib.Canvas().Pen.Color, clBlack);
}

// Pixel (x, y) of the surface gets the value 16 y + x.
void Number(TDIBUltra& dib) {
  for (int32_t y = 0; y < dib.Height(); ++y)
    for (int32_t x = 0; x < dib.Width(); ++x) dib.Bitmap().SetPixelValue(x, y, static_cast<uint32_t>(16 * y + x));
}

// Each row becomes its values separated by single spaces, followed by a newline.
std::string Values(const TBitmap& b) {
  std::string out;
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (int32_t x = 0; x < b.Width(); ++x) out += std::to_string(b.PixelValue(x, y)) + (x + 1 < b.Width() ? " " : "");
    out += "\n";
  }
  return out;
}

TEST(DIBUltra, DrawToCopiesBlocksAndMovesNegativeSources) {
  TDIBUltra dib(4, 3, dibRGB565);
  Number(dib);
  TDIBUltra target(6, 3, dibRGB565);
  // The arguments are destination x and y, width, height, canvas, then source x and y: source (1,
  // 1) and (2, 1) land at target (1, 0) and (2, 0).
  dib.DrawTo(1, 0, 2, 2, target.Canvas(), 1, 1);
  EXPECT_EQ(Values(target.Bitmap()), "0 17 18 0 0 0\n0 33 34 0 0 0\n0 0 0 0 0 0\n");
  // A source corner of -2: from source 0 to destination x + 2, 2 narrower.
  TDIBUltra moved(6, 3, dibRGB565);
  dib.DrawTo(0, 0, 4, 1, moved.Canvas(), -2, 0);
  EXPECT_EQ(Values(moved.Bitmap()), "0 0 0 1 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n");
  // Sizes reaching past either edge copy only what both sides have.
  TDIBUltra edge(3, 2, dibRGB565);
  // From source (2, 1) to destination (1, 1): only 2 columns and 1 row fit into the 3 x 2 target,
  // giving 18 and 19.
  dib.DrawTo(1, 1, 100, 100, edge.Canvas(), 2, 1);
  EXPECT_EQ(Values(edge.Bitmap()), "0 0 0\n0 18 19\n");
  // The rectangle form copies to the same place, with right and bottom exclusive: only (0, 0) and
  // (1, 0).
  dib.DrawTo(Rect(0, 0, 2, 1), edge.Canvas());
  EXPECT_EQ(Values(edge.Bitmap()), "0 1 0\n0 18 19\n");
}

TEST(DIBUltra, DrawPutsTheWholeSourceAtXY) {
  TDIBUltra source(4, 3, dibRGB565);
  Number(source);
  TDIBUltra dib(5, 4, dibRGB565);
  dib.Draw(2, 1, source);
  EXPECT_EQ(Values(dib.Bitmap()), "0 0 0 0 0\n0 0 0 1 2\n0 0 16 17 18\n0 0 32 33 34\n");
  TDIBUltra clipped(2, 2, dibRGB565);
  // A corner at (-3, -2) puts source pixel (3, 2), value 35, at destination (0, 0), and nothing
  // else fits.
  clipped.Draw(-3, -2, source);
  EXPECT_EQ(Values(clipped.Bitmap()), "35 0\n0 0\n");
}

}  // namespace
