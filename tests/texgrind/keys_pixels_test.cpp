// The repacker's fast forms give what the plain routines give: filing names
// built in one go, and the palette matcher against the plain nearest-colour
// search over every 5-6-5 colour.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "foundation/listmem.h"
#include "platform/pixel/pixel.h"
#include "texgrind/texpages.h"
#include "texgrind/texrecords.h"

namespace {

TEST(FilingNames, MatchFixedWidthFields) {
  const int32_t values[] = {0, 1, 9, 10, 99, 255, 999, 1000, 4095, 9999, 10000, 32767, 123456, -1, -12};
  for (int32_t a : values)
    for (int32_t b : values) {
      EXPECT_EQ(RectKey(a, b, a, b, 7), NumToStrW(a, 4) + NumToStrW(b, 4) + NumToStrW(a, 4) + NumToStrW(b, 4) +
                                            NumToStrW(7, 4));
      EXPECT_EQ(SizeKey(a, b), NumToStrW(a, 5) + NumToStrW(b, 5));
    }
  EXPECT_EQ(IdKey(12), "  12");
}

TEST(PaletteMatcher, SameAnswerAsThePlainSearchForEveryColour) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> six(0, 63);
  for (int round = 0; round < 3; ++round) {
    std::array<uint8_t, 768> palette{};
    for (uint8_t& v : palette) v = static_cast<uint8_t>(six(rng));
    if (round == 1) {
      // Repeated entries: the lowest index must win the tie.
      for (std::size_t i = 128; i < 256; ++i)
        for (std::size_t k = 0; k < 3; ++k) palette[3 * i + k] = palette[3 * (i - 128) + k];
    }
    if (round == 2) palette[0] = 255, palette[1] = 0, palette[2] = 255;  // a loaded level's first colour
    std::array<TRgb8, 256> entries{};
    VgaPaletteColors(palette, entries);
    TPaletteMatcher matcher(palette);
    for (uint32_t w = 0; w < 65536; ++w) {
      const TRgb8 c = Rgb565To888(static_cast<uint16_t>(w));
      ASSERT_EQ(matcher.Nearest(c.r, c.g, c.b), NearestColorIndex(entries, c)) << "round " << round << " texel " << w;
    }
  }
}

}  // namespace
