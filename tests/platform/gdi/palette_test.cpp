/*
 * Tests for the palette helpers: handle creation limited to 1 to 256 entries, entry reads clamped
 * to the palette's end, nearest-colour lookup with ties going to the lower index, and default
 * palettes per bit depth with some fixed entries.
 */
#include "platform/gdi/palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TLogPalette Logical(std::vector<TPaletteEntry> entries) {
  TLogPalette p;
  p.palPalEntry = std::move(entries);
  return p;
}

TEST(PaletteHandle, CreatesOneToTwoFiftySixEntries) {
  // An empty list and a list of 257 entries both yield a null handle.
  EXPECT_EQ(CreatePalette(Logical({})), nullptr);
  EXPECT_EQ(CreatePalette(Logical(std::vector<TPaletteEntry>(257))), nullptr);
  HPALETTE one = CreatePalette(Logical({{1, 2, 3, 0}}));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->version, 0x300);
  HPALETTE full = CreatePalette(Logical(std::vector<TPaletteEntry>(256)));
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->entries.size(), 256u);
  DeleteObject(full);
  // DeleteObject is expected to null the caller's handle variable.
  EXPECT_EQ(full, nullptr);
}

TEST(PaletteHandle, GetPaletteEntriesStaysInsideThePalette) {
  HPALETTE p = CreatePalette(Logical({{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}}));
  TPaletteEntry out[4] = {};
  // From index 1 of three entries only two exist, so two are copied and 2 is returned, and out[2]
  // keeps its zero.
  EXPECT_EQ(GetPaletteEntries(p, 1, 10, out), 2u);
  EXPECT_EQ(out[0].peRed, 2);
  EXPECT_EQ(out[1].peRed, 3);
  EXPECT_EQ(out[2].peRed, 0);
  EXPECT_EQ(GetPaletteEntries(p, 3, 1, out), 0u);
  EXPECT_EQ(GetPaletteEntries(nullptr, 0, 1, out), 0u);
}

TEST(NearestPaletteIndex, SmallestDistanceLowestIndexWinsTies) {
  const std::vector<TPaletteEntry> palette = {
      {0, 0, 0, 0}, {100, 0, 0, 0}, {120, 0, 0, 0}, {100, 0, 0, 0}, {255, 255, 255, 0}};
  struct Case {
    TColor color;
    uint8_t index;
  };
  // RGB(110, 0, 0) is 10 from entry 1 and 10 from entry 2, so the lower index wins; at 111, entry
  // 2 is nearer.
  const Case cases[] = {
      {RGB(0, 0, 0), 0},       {RGB(101, 0, 0), 1},  // exact duplicate at 3 loses to 1
      {RGB(110, 0, 0), 1},                           // equally far from 1 and 2: the lower
      {RGB(111, 0, 0), 2},     {RGB(200, 200, 200), 4}, {RGB(40, 10, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestPaletteIndex(palette, c.color), c.index) << std::hex << c.color;
  // An empty palette gives index 0.
  EXPECT_EQ(NearestPaletteIndex({}, clWhite), 0);
}

TEST(DefaultPalette, SizesAndStandardColours) {
  EXPECT_EQ(DefaultPalette(1).size(), 2u);
  EXPECT_EQ(DefaultPalette(4).size(), 16u);
  EXPECT_EQ(DefaultPalette(8).size(), 256u);
  // Depths above 8 bits get no default palette.
  EXPECT_TRUE(DefaultPalette(16).empty());
  EXPECT_EQ(DefaultPalette(1)[1], (TPaletteEntry{255, 255, 255, 0}));
  const auto sixteen = DefaultPalette(4);
  EXPECT_EQ(sixteen[1], (TPaletteEntry{128, 0, 0, 0}));
  EXPECT_EQ(sixteen[8], (TPaletteEntry{192, 192, 192, 0}));
  EXPECT_EQ(sixteen[13], (TPaletteEntry{255, 0, 255, 0}));
  const auto full = DefaultPalette(8);
  EXPECT_EQ(full[0], (TPaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(full[9], (TPaletteEntry{166, 202, 240, 0}));
  EXPECT_EQ(full[19], (TPaletteEntry{255, 255, 255, 0}));
}

}  // namespace
