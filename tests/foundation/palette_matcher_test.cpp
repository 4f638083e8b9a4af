// The palette matcher gives what the plain nearest-colour search gives, for
// every 5-6-5 colour.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "foundation/palette_matcher.h"
#include "platform/pixel/pixel.h"

namespace {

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
