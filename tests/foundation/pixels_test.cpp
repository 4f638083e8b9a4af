/*
 * Tests the pixel helpers on 16-bit texels and bitmap rows. Conversions from 1-5-5-5 texels to
 * 5-6-5 and back are checked on chosen words under the editor rules and the Texgrind rules, which
 * treat near-black differently, and then over every opaque texel. FakeBitmap offers the bitmap
 * calls the copy routines use, with rows padded to 4 bytes and filled with 0xEE, so tests can tell
 * written bytes from untouched ones. The shading tests tie ShadeColor and ShadeRGB to
 * single-precision steps with a decimal factor, and CombineRGB is checked in its three modes.
 */
#include "foundation/pixels.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A bitmap with rows padded to 4 bytes, as the platform's bitmaps have them.
class FakeBitmap {
 public:
  FakeBitmap(int32_t width, int32_t height, int bits)
      : width_(width), height_(height), bits_(bits),
        pitch_((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4),
        pixels_(pitch_ * static_cast<std::size_t>(height), 0xEE) {}
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int BitsPerPixel() const { return bits_; }
  uint8_t* ScanLine(int32_t y) {
    // Rows outside the bitmap throw, so a copy that runs past the height shows as an exception.
    if (y < 0 || y >= height_) throw std::out_of_range("Scan line index out of range");
    return pixels_.data() + pitch_ * static_cast<std::size_t>(y);
  }
  std::size_t Pitch() const { return pitch_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  int32_t width_;
  int32_t height_;
  int bits_;
  std::size_t pitch_;
  std::vector<uint8_t> pixels_;
};

struct WordCase {
  uint16_t in;
  uint16_t out;
};

TEST(Pixel1555To565, EditorConversions) {
  // A 1-5-5-5 texel has the opaque bit at 15 and five bits each of red, green and blue; without
  // the opaque bit it becomes the key colour 0xF81F. Opaque channels move to their 5-6-5 places
  // with green doubled: (2, 2, 2) is 0x8000 | 2 << 10 | 2 << 5 | 2 = 0x8842 and becomes 2 << 11 |
  // 4 << 5 | 2 = 0x1082.
  const WordCase cases[] = {
      {0x0000, 0xF81F},  // transparent -> magenta key
      {0x7FFF, 0xF81F},  // any texel without the opaque bit
      {0x801F, 0x001F},  // opaque pure blue
      {0xFC00, 0xF800},  // opaque pure red
      {0x83E0, 0x07C0},  // opaque pure green: low green bit 0
      {0xFFFF, 0xFFDF},
      {0x8000, 0x0000},  // opaque black stays black in the editor
      {0x8842, 0x1082},  // (2, 2, 2)
  };
  for (const WordCase& c : cases) EXPECT_EQ(Pixel1555To565(c.in), c.out) << std::hex << c.in;
}

TEST(Pixel1555To565, RepackerLiftsNearBlackTo333) {
  // Under the Texgrind rules an opaque texel whose three channels are all below 3 is lifted to (3,
  // 3, 3), 0x18C3; red 3 alone is not lifted, and (3, 3, 3) maps to itself.
  const WordCase cases[] = {
      {0x0000, 0xF81F}, {0x8000, 0x18C3}, {0x8842, 0x18C3}, {0x8002, 0x18C3},
      {0x8040, 0x18C3}, {0x8800, 0x18C3},
      {0x8C00, 0x1800},  // red 3: not near black
      {0x8C63, 0x18C3},  // (3, 3, 3) itself
      {0x0842, 0xF81F},  // transparent wins
      {0x801F, 0x001F},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(Pixel1555To565(c.in, TPixelRules::Texgrind), c.out) << std::hex << c.in;
  }
}

TEST(Pixel565To1555, EditorConversions) {
  // Going back, the key colour and magenta-like colours become the transparent 0 whatever the
  // flag, and green's low bit is dropped; the cases mark where the magenta-like range ends on
  // green and on blue.
  const WordCase cases[] = {
      {0xF81F, 0x0000}, {0xF800, 0xFC00}, {0x001F, 0x801F}, {0xFFFF, 0xFFFF},
      {0xE89D, 0x0000},  // red 29, green 2, blue 29: magenta-like
      {0xE8DD, 0xF47D},  // green 3: kept
      {0xE89C, 0xF45C},  // blue 28: kept
      {0xF83F, 0x0000},  // green's low bit does not count
      {0x0000, 0x8000},  // black is opaque in the editor
      {0x1082, 0x8842},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(Pixel565To1555(c.in, false), c.out) << std::hex << c.in;
    EXPECT_EQ(Pixel565To1555(c.in, true), c.out) << std::hex << c.in;  // the editor ignores the flag
  }
}

TEST(Pixel565To1555, RepackerNearBlackRuleFollowsTheFlag) {
  struct Case {
    uint16_t in;
    uint16_t flag_false;
    uint16_t flag_true;
  };
  const Case cases[] = {
      {0x0000, 0x0000, 0x8000},  // black
      {0x1082, 0x0000, 0x8842},  // (2, 2, 2)
      {0x10C2, 0x8862, 0x8862},  // green 3
      {0x18C3, 0x8C63, 0x8C63},  // (3, 3, 3) survives as opaque
      {0xF81F, 0x0000, 0x0000},
      {0x001F, 0x801F, 0x801F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel565To1555(c.in, false, TPixelRules::Texgrind), c.flag_false) << std::hex << c.in;
    EXPECT_EQ(Pixel565To1555(c.in, true, TPixelRules::Texgrind), c.flag_true) << std::hex << c.in;
  }
}

TEST(PixelConversions, OpaqueTexelsRoundTrip) {
  // Over all 32768 opaque texels, converting there and back gives the texel again, except those
  // IsMagentaLike picks, which come back as 0.
  for (uint32_t w = 0x8000; w <= 0xFFFF; ++w) {
    const auto texel = static_cast<uint16_t>(w);
    const uint16_t back = Pixel565To1555(Pixel1555To565(texel), false);
    const uint32_t r = (w >> 10) & 31;
    const uint32_t g = (w >> 5) & 31;
    const uint32_t b = w & 31;
    EXPECT_EQ(back, IsMagentaLike(r, g, b) ? 0 : texel) << std::hex << w;
  }
}

TEST(Buffer565To1555, ConvertsWholeWordsAndLeavesAnOddByte) {
  // Words are read little-endian: F81F becomes 0 and F800 becomes 0xFC00 (bytes 00 FC); the fifth
  // byte has no partner and is left as it was.
  uint8_t buffer[5] = {0x1F, 0xF8, 0x00, 0xF8, 0x77};
  Buffer565To1555(buffer, 5, false);
  EXPECT_EQ(buffer[0], 0x00);
  EXPECT_EQ(buffer[1], 0x00);
  EXPECT_EQ(buffer[2], 0x00);
  EXPECT_EQ(buffer[3], 0xFC);
  EXPECT_EQ(buffer[4], 0x77);
  uint8_t one = 0x42;
  Buffer565To1555(&one, 1, false);
  EXPECT_EQ(one, 0x42);
  // Under Texgrind black keeps its opaque bit only with the flag: high byte 0x00 without it, 0x80
  // with it.
  uint8_t black[2] = {0, 0};
  Buffer565To1555(black, 2, false, TPixelRules::Texgrind);
  EXPECT_EQ(black[1], 0x00);
  Buffer565To1555(black, 2, true, TPixelRules::Texgrind);
  EXPECT_EQ(black[1], 0x80);
}

TEST(Bitmap1555To565, ConvertsEveryTexelOfPaddedRows) {
  FakeBitmap bmp(3, 2, 16);  // 6 bytes of pixels, 8 bytes a row
  const uint16_t texels[6] = {0x0000, 0x801F, 0x8000, 0xFC00, 0x7FFF, 0x8842};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      bmp.ScanLine(y)[2 * x] = static_cast<uint8_t>(texels[3 * y + x]);
      bmp.ScanLine(y)[2 * x + 1] = static_cast<uint8_t>(texels[3 * y + x] >> 8);
    }
  }
  // A copy, so the same texels go through both rule sets.
  FakeBitmap repacker = bmp;
  Bitmap1555To565(bmp);
  Bitmap1555To565(repacker, TPixelRules::Texgrind);
  const uint16_t editor[6] = {0xF81F, 0x001F, 0x0000, 0xF800, 0xF81F, 0x1082};
  const uint16_t texgrind[6] = {0xF81F, 0x001F, 0x18C3, 0xF800, 0xF81F, 0x18C3};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const auto word = [&](FakeBitmap& b) {
        return static_cast<uint16_t>(b.ScanLine(y)[2 * x] | (b.ScanLine(y)[2 * x + 1] << 8));
      };
      EXPECT_EQ(word(bmp), editor[3 * y + x]);
      EXPECT_EQ(word(repacker), texgrind[3 * y + x]);
    }
    EXPECT_EQ(bmp.ScanLine(y)[6], 0xEE);  // padding untouched
  }
}

TEST(BufferBitmapCopies, RowsArePackedInTheBufferFirstRowFirst) {
  struct Case {
    int bits;
    int32_t row_bytes;
  };
  // Buffer bytes per pixel follow the depth, 1 for 8 bits, 2 for 15 and 16, 3 for 24, 4 for 32; a
  // buffer row holds just those bytes, while each bitmap row is padded to 4 bytes.
  const Case cases[] = {{8, 3}, {15, 6}, {16, 6}, {24, 9}, {32, 12}};
  for (const Case& c : cases) {
    FakeBitmap bmp(3, 4, c.bits);
    std::vector<uint8_t> in(static_cast<std::size_t>(c.row_bytes) * 4);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i + 1);
    // Buffer row y lands at the start of scan line y, so the first buffer row is the top scan
    // line.
    BufferToBitmap(bmp, static_cast<int32_t>(in.size()), in.data());
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < c.row_bytes; ++x) {
        EXPECT_EQ(bmp.ScanLine(y)[x], in[static_cast<std::size_t>(y * c.row_bytes + x)]) << c.bits;
      }
    }
    std::vector<uint8_t> out(in.size(), 0);
    BitmapToBuffer(bmp, static_cast<int32_t>(out.size()), out.data());
    EXPECT_EQ(out, in) << c.bits;
  }
}

TEST(BufferBitmapCopies, PartialSizesCopyWholeRowsOrOnePartRow) {
  FakeBitmap bmp(4, 3, 16);  // 8 bytes a row
  std::vector<uint8_t> in(20, 0x11);
  BufferToBitmap(bmp, 20, in.data());  // two whole rows, the rest ignored
  EXPECT_EQ(bmp.ScanLine(1)[7], 0x11);
  EXPECT_EQ(bmp.ScanLine(2)[0], 0xEE);
  std::vector<uint8_t> five(5, 0x22);
  BufferToBitmap(bmp, 5, five.data());  // shorter than one row: five bytes of row 0
  EXPECT_EQ(bmp.ScanLine(0)[4], 0x22);
  EXPECT_EQ(bmp.ScanLine(0)[5], 0x11);
  std::vector<uint8_t> big(8 * 4, 0x33);
  EXPECT_THROW(BufferToBitmap(bmp, 32, big.data()), std::out_of_range);  // a row past the height
}

TEST(BufferBitmapCopies, OtherDepthsNeverWritePastTheirRows) {
  // Depths below 8 bits count 2 bytes a pixel in the buffer, but a row of the
  // bitmap holds fewer bytes: only those are copied.
  FakeBitmap bmp(3, 2, 4);  // 2 bytes of pixels in a 4-byte row
  std::vector<uint8_t> in = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  BufferToBitmap(bmp, 12, in.data());
  // Width 3 at 4 bits fills 2 bytes of each 4-byte bitmap row, while the buffer counts 6 bytes a
  // row; so only bytes 1-2 and 7-8 are copied and the padding keeps 0xEE.
  EXPECT_EQ(bmp.Pixels(), (std::vector<uint8_t>{1, 2, 0xEE, 0xEE, 7, 8, 0xEE, 0xEE}));
  std::vector<uint8_t> out(12, 0);
  BitmapToBuffer(bmp, 12, out.data());
  // Back into the buffer only the first 2 bytes of each 6-byte row are written; the rest keep the
  // zeros the buffer started with.
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 0, 0, 0, 0, 7, 8, 0, 0, 0, 0}));
}

TEST(ShadeColor, ScalesTheLargestChannelToTheLevel) {
  struct Case {
    uint8_t r, g, b;
    int32_t level;
    uint8_t er, eg, eb;
  };
  // ShadeColor scales the colour so its largest channel becomes the brightness of the level, 0
  // brightest and 31 black, keeping the channels' ratios; levels below 0 act as 0, above 31 as 31,
  // and the fourth byte ends as 0. (200, 100, 0) at level 0 gives 255 and 255 x 100 / 200 = 127.5,
  // cut to 127.
  const Case cases[] = {
      {200, 100, 0, 0, 255, 127, 0},  {200, 100, 0, 31, 0, 0, 0},    {200, 100, 0, -5, 255, 127, 0},
      {200, 100, 0, 40, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 17, 0, 0, 0},
      {10, 10, 10, 1, 246, 246, 246}, {1, 0, 0, 0, 255, 0, 0},       {0, 0, 9, 30, 0, 0, 8},
  };
  for (const Case& c : cases) {
    uint8_t colour[4] = {c.r, c.g, c.b, 0x99};
    ShadeColor(colour, c.level);
    EXPECT_EQ(colour[0], c.er) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " @" << c.level;
    EXPECT_EQ(colour[1], c.eg);
    EXPECT_EQ(colour[2], c.eb);
    EXPECT_EQ(colour[3], 0);
    uint8_t r = c.r, g = c.g, b = c.b;
    ShadeRGB(r, g, b, c.level);
    EXPECT_EQ(r, c.er);
    EXPECT_EQ(g, c.eg);
    EXPECT_EQ(b, c.eb);
  }
  uint32_t packed = 0xAA0064C8u;  // bytes 200, 100, 0, AA
  // At level 0 the low bytes become FF and 7F and the top byte is cleared.
  ShadeColor(packed, 0);
  EXPECT_EQ(packed, 0x00007FFFu);
}

TEST(ShadeColor, LevelsGiveTheFloatBrightness) {
  // The brightness at level L is (31 - L) x 8.2258065 cut to an integer: level 1 gives 30 x
  // 8.2258065 = 246.77, so 246.
  const uint8_t expected[32] = {255, 246, 238, 230, 222, 213, 205, 197, 189, 180, 172,
                                164, 156, 148, 139, 131, 123, 115, 106, 98,  90,  82,
                                74,  65,  57,  49,  41,  32,  24,  16,  8,   0};
  for (int32_t level = 0; level < 32; ++level) {
    uint8_t colour[4] = {77, 0, 0, 0};
    ShadeColor(colour, level);
    EXPECT_EQ(colour[0], expected[level]) << level;
  }
}

// The shaded channel worked out in single precision, one rounding per step.
uint8_t FloatShade(int32_t k, uint8_t channel, uint8_t largest) {
  // volatile makes each step store a float, so no extra precision carries from one step to the
  // next and each step rounds once.
  volatile float ratio = static_cast<float>(channel) / static_cast<float>(largest);
  // k x 8.2258065 rounded once to single precision: the factor is the
  // decimal constant, not its float approximation.
  volatile float brightness = static_cast<float>(k * 8.2258065);
  volatile float value = brightness * ratio;
  return static_cast<uint8_t>(static_cast<int32_t>(value));
}

uint8_t DoubleShade(int32_t k, uint8_t channel, uint8_t largest) {
  // The same product in double precision, used only to find where the two cut to different
  // integers.
  const double value = k * 8.2258065 * (static_cast<double>(channel) / largest);
  return static_cast<uint8_t>(static_cast<int32_t>(value));
}

TEST(ShadeColor, WhereFloatAndDoubleDisagreeTheFloatResultHolds) {
  int disagreements = 0;
  for (int32_t level = 0; level < 32; ++level) {
    const int32_t k = 31 - level;
    for (int largest = 1; largest < 256; ++largest) {
      // Every channel up to the largest, for every largest value and every level: about a million
      // cases.
      for (int channel = 0; channel <= largest; ++channel) {
        const auto m = static_cast<uint8_t>(largest);
        const auto c = static_cast<uint8_t>(channel);
        const uint8_t single = FloatShade(k, c, m);
        if (single == DoubleShade(k, c, m)) continue;
        ++disagreements;
        // Red is the largest channel and so gets the full brightness; green gets the
        // single-precision share.
        uint8_t colour[4] = {m, c, 0, 0};
        ShadeColor(colour, level);
        ASSERT_EQ(colour[0], FloatShade(k, m, m));
        ASSERT_EQ(colour[1], single) << "level " << level << " channel " << channel << " of " << largest;
      }
    }
  }
  // The cases exist: without them this test would show nothing.
  EXPECT_GT(disagreements, 0);
}

// At level 28, 31 of 255 is 3 x 8.2258065 x 31 / 255 = 3.00000002: the
// channel is 3. A factor rounded to a float (8.2258062) would give 2.99999976
// and so 2, and likewise one step less on other channels.
TEST(ShadeColor, TheFactorIsTheDecimalConstant) {
  struct Case {
    uint8_t r, g, b;
    int32_t level;
    uint8_t er, eg, eb;
  };
  const Case cases[] = {
      {255, 31, 0, 28, 24, 3, 0},
      {255, 62, 124, 28, 24, 6, 12},
      {153, 31, 124, 28, 24, 5, 20},
      {34, 31, 0, 25, 49, 45, 0},
  };
  for (const Case& c : cases) {
    uint8_t colour[4] = {c.r, c.g, c.b, 0};
    ShadeColor(colour, c.level);
    EXPECT_EQ(colour[0], c.er) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " @" << c.level;
    EXPECT_EQ(colour[1], c.eg) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " @" << c.level;
    EXPECT_EQ(colour[2], c.eb) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " @" << c.level;
  }
}

TEST(CombineRGB, ThreeModes) {
  struct Case {
    uint16_t mode;
    uint8_t r, g, b;
  };
  // Mode 0xFFFF gives the second colour, mode 0 and any other value not listed take the larger of
  // each channel, and 0xFFFE combines the two as the table shows.
  const Case cases[] = {{0xFFFF, 20, 100, 30}, {0xFFFE, 30, 172, 0}, {0, 20, 200, 30}, {1234, 20, 200, 30}};
  for (const Case& c : cases) {
    uint8_t r = 10, g = 200, b = 30;
    CombineRGB(r, g, b, 20, 100, 30, c.mode);
    EXPECT_EQ(r, c.r) << c.mode;
    EXPECT_EQ(g, c.g) << c.mode;
    EXPECT_EQ(b, c.b) << c.mode;
  }
}

TEST(CombineRGB32, MaximumComparesUnsigned) {
  // Mode 0 takes each channel's maximum compared as unsigned 32-bit values, so -1 beats 20 and 5
  // gives way to 30.
  int32_t r = -1, g = 300, b = 5;
  CombineRGB32(r, g, b, 20, 100, 30, 0);
  EXPECT_EQ(r, -1);  // FFFFFFFF is the larger
  EXPECT_EQ(g, 300);
  EXPECT_EQ(b, 30);
  CombineRGB32(r, g, b, 1, 2, 3, 0xFFFE);
  EXPECT_EQ(r, -2);
  EXPECT_EQ(g, 302);
  EXPECT_EQ(b, 29);
  // Mode 0xFFFF replaces all three channels with the given ones.
  CombineRGB32(r, g, b, 1, 2, 3, 0xFFFF);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
}

}  // namespace
