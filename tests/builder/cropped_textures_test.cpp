/*
 * Tests the cropped-texture helpers. CroppedUVs turns a wall cropped from its full height into an
 * offset per corner (x and y for corners 0..3). CropTextureCorners applies those offsets to corner
 * pixel bytes under rotation and flip. TCroppedTextureList first files the room textures, then
 * finds or adds one texture for each crop. The cases vary Square, a 64-pixel square at x 64..127,
 * y 128..191 of page 5.
 */
#include "builder/cropped_textures.h"

#include <gtest/gtest.h>

#include "pipeline_fixture.h"

namespace {

tobject_texture Square(uint8_t rotation = 0, uint8_t flip = 0) {
  tobject_texture t;
  t.Tile = 5;
  t.Attribute = 1;
  // Width and Height hold the size minus one: 63 for 64 pixels.
  t.Width = 63;
  t.Height = 63;
  t.Rotation = rotation;
  t.Flip = flip;
  const uint8_t px[4][2] = {{64, 128}, {127, 128}, {127, 191}, {64, 191}};
  for (int k = 0; k < 4; ++k) {
    t.Corners[k].XPixel = px[k][0];
    t.Corners[k].YPixel = px[k][1];
  }
  return t;
}

// A wall 1024 wide, from y top to y bottom on both sides.
TWallCorners Wall(int16_t top, int16_t bottom, int16_t left = 0, int16_t right = 1024) {
  return {TWallPoint{left, top}, TWallPoint{right, top}, TWallPoint{right, bottom},
          TWallPoint{left, bottom}};
}

// Cropping 512 of a 1024 side on a 64-pixel texture gives an exact share of 32 pixels, and the
// offset moves 31. Cropping 8 units is half a pixel, so the edge moves one pixel the other way.
TEST(CroppedUVs, OffsetsKeepOnePixelMoreThanTheExactShare) {
  const struct {
    const char* what;
    tobject_texture t;
    uint8_t shape;
    TWallCorners cropped, uncropped;
    TTextureOffsets expected;
  } cases[] = {
      {"lower edge up by half", Square(), 0, Wall(-1024, -512), Wall(-1024, 0),
       {0, 0, 0, 0, 0, -31, 0, -31}},
      {"upper edge down by a quarter", Square(), 0, Wall(-768, 0), Wall(-1024, 0),
       {0, 15, 0, 15, 0, 0, 0, 0}},
      {"turned: width and height swap", [] { auto t = Square(1); t.Height = 31; return t; }(), 0,
       Wall(-1024, -512), Wall(-1024, 0), {0, 0, 0, 0, 0, -31, 0, -31}},
      {"not turned: the height counts", [] { auto t = Square(0); t.Height = 31; return t; }(), 0,
       Wall(-1024, -512), Wall(-1024, 0), {0, 0, 0, 0, 0, -15, 0, -15}},
      {"less than a pixel shifts one back", Square(), 0, Wall(-1024, -8), Wall(-1024, 0),
       {0, 0, 0, 0, 0, 1, 0, 1}},
      {"horizontal shift", Square(), 0, Wall(-1024, 0, 512, 1024), Wall(-1024, 0),
       {31, 0, 0, 0, 0, 0, 31, 0}},
      {"zero side height: no vertical offset", Square(), 0, Wall(0, 0), Wall(0, 0),
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"shape 3 takes corner 3's vertical offset for corner 2", Square(), 3,
       {TWallPoint{0, -1024}, TWallPoint{1024, -1024}, TWallPoint{1024, 0}, TWallPoint{0, -512}},
       Wall(-1024, 0), {0, 0, 0, 0, 0, -31, 0, -31}},
      {"shape 2 keeps corner 0 on the page", [] { auto t = Square(); t.Corners[0].YPixel = 10; return t; }(),
       2, {TWallPoint{0, -2048}, TWallPoint{1024, -1024}, TWallPoint{1024, 0}, TWallPoint{0, 0}},
       Wall(-1024, 0), {0, 0, 0, 0, 0, 0, 0, 0}},
      {"width 255 spans 256 pixels", [] { auto t = Square(); t.Width = 255; return t; }(), 0,
       Wall(-1024, 0, 512, 1024), Wall(-1024, 0), {127, 0, 0, 0, 0, 0, 127, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CroppedUVs(c.t, c.shape, c.cropped, c.uncropped), c.expected) << c.what;
  }
}

TEST(CroppedUVs, ShortSidesTakeTheTallerSidesHeight) {
  // Sides of 512 and 768: both scale by 768. Corner 3 moves up 384 = half.
  const TWallCorners uncropped{TWallPoint{0, -512}, TWallPoint{1024, -768}, TWallPoint{1024, 0},
                               TWallPoint{0, 0}};
  TWallCorners cropped = uncropped;
  cropped[3].Y = -384;
  // Index 7 is corner 3's y offset and index 5 is corner 2's y offset.
  EXPECT_EQ(CroppedUVs(Square(), 0, cropped, uncropped)[7], -31);
  // Sides of 1280 and 512 keep their own heights: 256 of 512 is half.
  const TWallCorners tall{TWallPoint{0, -1280}, TWallPoint{1024, -512}, TWallPoint{1024, 0},
                          TWallPoint{0, 0}};
  cropped = tall;
  cropped[2].Y = -256;
  EXPECT_EQ(CroppedUVs(Square(), 0, cropped, tall)[5], -31);
}

TEST(CropTextureCorners, OffsetsFollowFlipAndRotation) {
  const TTextureOffsets d{1, 2, 0, 0, 0, 0, 0, 0};
  const struct {
    uint8_t flip, rotation;
    int a, b;
  } cases[] = {{0, 0, 1, 2},  {0, 1, 2, -1}, {0, 2, -1, -2}, {0, 3, -2, 1},
               {1, 0, -1, 2}, {1, 1, -2, -1}, {1, 2, 1, -2},  {1, 3, 2, 1}};
  for (const auto& c : cases) {
    const auto p = CropTextureCorners(Square(c.rotation, c.flip), d);
    EXPECT_EQ(p[0], static_cast<uint8_t>(64 + c.a)) << int(c.flip) << int(c.rotation);
    EXPECT_EQ(p[1], static_cast<uint8_t>(128 + c.b)) << int(c.flip) << int(c.rotation);
    EXPECT_EQ(p[2], 127);
    EXPECT_EQ(p[7], 191);
  }
  // Bytes wrap.
  tobject_texture t = Square();
  t.Corners[0].XPixel = 2;
  // 2 - 5 wraps in a byte to 253.
  EXPECT_EQ(CropTextureCorners(t, TTextureOffsets{-5, 0, 0, 0, 0, 0, 0, 0})[0], 253);
}

class CroppedTextureListTest : public testing::Test {
 protected:
  void Prepare(int32_t code, uint8_t rotation) {
    // Texture 2 is the only room texture filed. Indices 0 and 1 keep default values.
    level = MakeLevel(code);
    level.SetObjectTextureCount(3);
    level.ObjectTextures[2] = Square(rotation);
    list.FileRoomTextures(level, 2);
  }
  Ttrlevel level;
  TCroppedTextureList list;
};

TEST_F(CroppedTextureListTest, UncroppedFacesKeepTheirOwnTexture) {
  Prepare(TR3, 0);
  // A twin with the same pixels filed before: still the face's own texture.
  level.SetObjectTextureCount(4);
  level.ObjectTextures[3] = Square();
  level.ObjectTextures[3].Flags = 0x8001;
  TCroppedTextureList twins;
  twins.FileRoomTextures(level, 2);
  // Zero offsets return the index unchanged. An index past the textures also comes back unchanged
  // even with a nonzero offset, and no texture is added.
  EXPECT_EQ(twins.FindOrAddCroppedTexture(level, 3, TTextureOffsets{}, 0), 3);
  EXPECT_EQ(twins.FindOrAddCroppedTexture(level, 2, TTextureOffsets{}, 0), 2);
  EXPECT_EQ(twins.FindOrAddCroppedTexture(level, 40, TTextureOffsets{0, 1}, 0), 40);
  EXPECT_EQ(level.NumObjectTextures, 4u);
}

TEST_F(CroppedTextureListTest, EqualCropsShareOneNewTexture) {
  Prepare(TR3, 0);
  const TTextureOffsets half{0, 0, 0, 0, 0, -31, 0, -31};
  // The first half-crop appends texture 3, and the equal crop after it finds texture 3 again.
  EXPECT_EQ(list.FindOrAddCroppedTexture(level, 2, half, 0), 3);
  EXPECT_EQ(list.FindOrAddCroppedTexture(level, 2, half, 0), 3);
  ASSERT_EQ(level.NumObjectTextures, 4u);
  const tobject_texture& t = level.ObjectTextures[3];
  EXPECT_EQ(t.Tile, 5);
  EXPECT_EQ(t.Attribute, 1);
  EXPECT_EQ(t.Flags, 0x8000);
  EXPECT_EQ(t.Width, 63u);
  // Height 32 is 63 - 31, and corners 2 and 3 end at y 160 = 191 - 31.
  EXPECT_EQ(t.Height, 32u);
  using C = tobject_texture_corner;
  const std::array<C, 4> expected{C{1, 64, 1, 128}, C{255, 127, 1, 128}, C{255, 127, 255, 160},
                                  C{1, 64, 255, 160}};
  EXPECT_EQ(t.Corners, expected);
  // A crop equal to an existing room texture takes it.
  EXPECT_EQ(list.FindOrAddCroppedTexture(level, 3, TTextureOffsets{0, 0, 0, 0, 0, 31, 0, 31}, 0), 2);
}

TEST_F(CroppedTextureListTest, TurnedTexturesOfTr4AndTrcAndTrianglesOfOldForms) {
  const struct {
    int32_t code;
    uint8_t rotation, shape;
    uint16_t flags;
    std::array<uint8_t, 8> fractions;  // x, y of corners 0..3
  } cases[] = {
      {TRC, 2, 0, 0x8002, {0, 0, 255, 0, 255, 255, 0, 255}},
      {TR4, 0, 1, 0x8000, {0, 0, 255, 0, 255, 255, 0, 255}},
      {TR3, 0, 0, 0x8000, {1, 1, 255, 1, 255, 255, 1, 255}},
      {TR3, 0, 4, 0x8000, {1, 1, 255, 1, 255, 255, 0, 0}},
      {TR1, 2, 0, 0x8000, {1, 1, 255, 1, 255, 255, 1, 255}},
  };
  for (const auto& c : cases) {
    // Clearing the list and the level in each case makes each crop texture 3 again.
    list = TCroppedTextureList{};
    Prepare(c.code, c.rotation);
    // Rotation 2 turns the offsets: crop so that the pixels stay distinct.
    const TTextureOffsets d = c.rotation == 2 ? TTextureOffsets{0, 31, 0, 31, 0, 0, 0, 0}
                                              : TTextureOffsets{0, 0, 0, 0, 0, -31, 0, -31};
    const uint16_t n = list.FindOrAddCroppedTexture(level, 2, d, c.shape);
    ASSERT_EQ(n, 3) << c.code;
    const tobject_texture& t = level.ObjectTextures[n];
    EXPECT_EQ(t.Flags, c.flags) << c.code;
    EXPECT_EQ(t.Rotation, c.rotation);
    std::array<uint8_t, 8> fractions{};
    for (int k = 0; k < 4; ++k) {
      fractions[2 * k] = t.Corners[k].XFraction;
      fractions[2 * k + 1] = t.Corners[k].YFraction;
    }
    EXPECT_EQ(fractions, c.fractions) << c.code << " shape " << int(c.shape);
  }
}

}  // namespace
