/*
 * Checks the texture-packing building blocks: filing names must equal fixed-width number fields
 * joined together, sprite boxes are read from a sprite record differently by version code and cut
 * at 255, and a texture's box spans three corners for a triangle or four for a quad before
 * MakeTexRect makes an unplaced rectangle from it.
 */
#include <gtest/gtest.h>

#include "foundation/listmem.h"
#include "level/level.h"
#include "level/texpack/texrects.h"

namespace {

TEST(FilingNames, MatchFixedWidthFields) {
  // The values include numbers wider than the fields and negatives, so the keys must match
  // NumToStrW even where a field overflows.
  const int32_t values[] = {0, 1, 9, 10, 99, 255, 999, 1000, 4095, 9999, 10000, 32767, 123456, -1, -12};
  for (int32_t a : values)
    for (int32_t b : values) {
      EXPECT_EQ(RectKey(a, b, a, b, 7), NumToStrW(a, 4) + NumToStrW(b, 4) + NumToStrW(a, 4) + NumToStrW(b, 4) +
                                            NumToStrW(7, 4));
      EXPECT_EQ(SizeKey(a, b), NumToStrW(a, 5) + NumToStrW(b, 5));
    }
  // IdKey pads with spaces to a width of 4 by default: 12 becomes two spaces then "12".
  EXPECT_EQ(IdKey(12), "  12");
  EXPECT_EQ(IdKey(12, 6), "    12");
}

TEST(SpriteBoxes, PerVersionCodeAndCutAtThePageEdge) {
  struct TCase {
    int32_t code;
    tsprite_texture sprite;
    std::array<uint8_t, 4> box;
  };
  // TR3 takes the size from the high byte of the fourth and fifth fields, so 7 << 8 gives X1 = 10
  // + 7 = 17; TR4 takes right and bottom as one past the edge (24 gives 23); 250 + 20 and 300 are
  // both cut to 255.
  const TCase cases[] = {
      {TR3, {0, 10, 20, 7 << 8, 3 << 8, 0, 0, 0, 0}, {10, 20, 17, 23}},
      {TR3, {0, 250, 20, 20 << 8, 3 << 8, 0, 0, 0, 0}, {250, 20, 255, 23}},
      {TR4, {0, 0, 0, 0, 0, 16, 32, 24, 36}, {16, 32, 23, 35}},
      {TR4, {0, 0, 0, 0, 0, 16, 32, 0, 0}, {16, 32, 16, 32}},  // right and bottom 0
      {TRC, {0, 0, 0, 0, 0, 200, 0, 300, 256}, {200, 0, 255, 255}},
  };
  for (const TCase& k : cases) {
    const TTexBox b = SpriteTextureBox(k.sprite, k.code);
    EXPECT_EQ((std::array<uint8_t, 4>{b.X0, b.Y0, b.X1, b.Y1}), k.box) << k.code;
  }
}

TEST(TextureBoxes, ATriangleLeavesItsFourthCornerOut) {
  tobject_texture t;
  t.Corners = {tobject_texture_corner{0, 10, 0, 20}, {0, 40, 0, 20}, {0, 40, 0, 30}, {0, 200, 0, 250}};
  const TTexBox tri = TextureBox(t, true), quad = ObjectTextureBox(t, false);
  EXPECT_EQ((std::array<uint8_t, 4>{tri.X0, tri.Y0, tri.X1, tri.Y1}), (std::array<uint8_t, 4>{10, 20, 40, 30}));
  EXPECT_EQ((std::array<uint8_t, 4>{quad.X0, quad.Y0, quad.X1, quad.Y1}), (std::array<uint8_t, 4>{10, 20, 200, 250}));
  // Width and height count both ends: 40 - 10 + 1 = 31 and 30 - 20 + 1 = 11.
  const TexRect r = MakeTexRect(3, tri);
  EXPECT_EQ(r.Width, 31);
  EXPECT_EQ(r.Height, 11);
  EXPECT_EQ(r.Placed, 0);
}

}  // namespace
