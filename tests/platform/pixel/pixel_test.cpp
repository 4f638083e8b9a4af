/*
 * Checks the pixel helpers: widening 5- and 6-bit channels to 8 bits, converting between 5-6-5,
 * 5-5-5 and 8-bit channels, scaling 6-bit VGA palette bytes, and finding the nearest palette entry
 * by squared RGB distance.
 */
#include "platform/pixel/pixel.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Widening, ReplicatesTheHighBits) {
  struct Case {
    uint32_t in;
    uint8_t five;
    uint8_t six;
  };
  // Widening repeats the high bits below: Widen5(16) = 128 | 4 = 132, Widen6(16) = 64 | 1 = 65,
  // and Widen5(29) = 232 | 7 = 239.
  const Case cases[] = {{0, 0, 0}, {1, 8, 4}, {16, 132, 65}, {29, 239, 117}, {30, 247, 121}, {31, 255, 125}};
  for (const Case& c : cases) {
    EXPECT_EQ(Widen5(c.in), c.five) << c.in;
    EXPECT_EQ(Widen6(c.in), c.six) << c.in;
  }
  EXPECT_EQ(Widen6(63), 255);
  EXPECT_EQ(Widen6(32), 130);
  // Narrowing a widened value gives the value back, for every value.
  for (uint32_t v = 0; v < 32; ++v) EXPECT_EQ(Widen5(v) >> 3, static_cast<int>(v));
  for (uint32_t v = 0; v < 64; ++v) EXPECT_EQ(Widen6(v) >> 2, static_cast<int>(v));
}

TEST(Widening, WordsToChannels) {
  EXPECT_EQ(Rgb565To888(0xF81F), (TRgb8{255, 0, 255}));  // the magenta key stays magenta
  EXPECT_EQ(Rgb565To888(0x07E0), (TRgb8{0, 255, 0}));
  EXPECT_EQ(Rgb565To888(0x0820), (TRgb8{8, 4, 0}));
  EXPECT_EQ(Rgb555To888(0xFC1F), (TRgb8{255, 0, 255}));  // alpha bit ignored
  EXPECT_EQ(Rgb555To888(0x0421), (TRgb8{8, 8, 8}));
  EXPECT_EQ(Rgb888To565(255, 0, 255), 0xF81F);
  EXPECT_EQ(Rgb888To555(255, 255, 255), 0x7FFF);
  // All 65536 words must survive the round trip unchanged.
  for (uint32_t w = 0; w <= 0xFFFF; ++w) {
    const TRgb8 c = Rgb565To888(static_cast<uint16_t>(w));
    ASSERT_EQ(Rgb888To565(c.r, c.g, c.b), w);
  }
}

TEST(SixBitValues, AreTimesFour) {
  EXPECT_EQ(SixBitTo8(0), 0);
  EXPECT_EQ(SixBitTo8(32), 128);
  EXPECT_EQ(SixBitTo8(63), 252);
  // 64 * 4 = 256 does not fit in 8 bits and comes out as 0.
  EXPECT_EQ(SixBitTo8(64), 0);  // kept to 8 bits
  std::array<uint8_t, 768> game{};
  game[0] = 63;
  game[1] = 0;
  game[2] = 32;
  // Bytes 765 to 767 form entry 255 and become 4, 8 and 12.
  game[765] = 1;
  game[766] = 2;
  game[767] = 3;
  std::array<TRgb8, 256> out{};
  VgaPaletteColors(game, out);
  EXPECT_EQ(out[0], (TRgb8{252, 0, 128}));
  EXPECT_EQ(out[255], (TRgb8{4, 8, 12}));
  // Zeroed entries stay black.
  EXPECT_EQ(out[1], (TRgb8{0, 0, 0}));
}

TEST(NearestColorIndex, SmallestSquaredDistanceLowestIndexOnTies) {
  const std::vector<TRgb8> entries = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 0, 0}, {200, 200, 200}};
  struct Case {
    TRgb8 colour;
    int32_t index;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0},       {{10, 0, 0}, 1},     {{9, 1, 0}, 1},   {{5, 0, 0}, 0},  // tie 0 and 1
      {{5, 5, 0}, 0},       {{0, 6, 0}, 2},      {{255, 255, 255}, 4},
      {{12, 12, 0}, 1},  // 1 and 2 tie, 3 equals 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestColorIndex(entries, c.colour), c.index)
        << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
  }
  // An empty list gives -1.
  EXPECT_EQ(NearestColorIndex({}, TRgb8{1, 2, 3}), -1);
  // Squared distances: 43 against 32.
  const std::vector<TRgb8> two = {{7, 7, 7}, {12, 0, 0}};
  EXPECT_EQ(NearestColorIndex(two, TRgb8{12, 4, 4}), 1);
  // The distances are 5² + 3² + 3² = 43 and 0 + 4² + 4² = 32.
  EXPECT_EQ(ColorDistance2(TRgb8{12, 4, 4}, TRgb8{7, 7, 7}), 43);
  EXPECT_EQ(ColorDistance2(TRgb8{12, 4, 4}, TRgb8{12, 0, 0}), 32);
}

}  // namespace
