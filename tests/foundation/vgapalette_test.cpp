/*
 * Tests MakeVgaPalette: 768 six-bit colour bytes become 256 entries, each colour multiplied by 4,
 * with flags 0.
 */
#include "foundation/vgapalette.h"

#include <array>

#include <gtest/gtest.h>

namespace {

TEST(MakeVgaPalette, EntriesAreSixBitValuesTimesFour) {
  std::array<uint8_t, 768> game{};
  // Taking i % 64 keeps every input in the six-bit range 0 to 63, so 4 times it fits in a byte.
  for (std::size_t i = 0; i < 768; ++i) game[i] = static_cast<uint8_t>(i % 64);
  game[0] = 63;
  game[1] = 0;
  game[2] = 32;
  HPALETTE palette;
  MakeVgaPalette(game, palette);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->version, 0x300);
  ASSERT_EQ(palette->entries.size(), 256u);
  // 63*4 = 252, 0*4 = 0 and 32*4 = 128, with flags 0.
  EXPECT_EQ(palette->entries[0], (TPaletteEntry{252, 0, 128, 0}));
  for (std::size_t i = 1; i < 256; ++i) {
    EXPECT_EQ(palette->entries[i].peRed, static_cast<uint8_t>(4 * game[3 * i]));
    EXPECT_EQ(palette->entries[i].peGreen, static_cast<uint8_t>(4 * game[3 * i + 1]));
    EXPECT_EQ(palette->entries[i].peBlue, static_cast<uint8_t>(4 * game[3 * i + 2]));
    EXPECT_EQ(palette->entries[i].peFlags, 0);
  }
  DeleteObject(palette);
}

}  // namespace
