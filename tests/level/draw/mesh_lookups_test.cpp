// The level lookups of the mesh drawing: texture corners, face colours,
// animation and frame counts, frame offsets and packed angles.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "level/draw/mesh_lookups.h"
#include "level/texture_box.h"

namespace {

using draw_test::AddTexture;
using draw_test::LoadedLevel;
using draw_test::Texture;

TEST(FaceColour, TakesThePaletteByVersion) {
  struct Case {
    int32_t code;
    uint16_t word;
    TFaceRGB expected;
  };
  const Case cases[] = {
      {TR1, 0x0001, {255, 3, 127}},      // six-bit 63 -> 255, 0 -> 3, 31 -> 127
      {TR1_TUB, 0x0201, {255, 3, 127}},  // the high byte is not read
      {TR1, 0x0002, {4 * 11 - 1, 7, 3}},  // entry 2 reads its own bytes, not the next entry's
      {TR2, 0x0100, {10, 20, 30}},       // the high byte into the 32-bit palette
      {TR3, 0x01FF, {10, 20, 30}},
      {TR4, 0x0101, {0, 0, 0}},
      {TRC, 0x0101, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto level = LoadedLevel(c.code);
    level->Palette[3] = 63;
    level->Palette[4] = 0;
    level->Palette[5] = 31;
    level->Palette[6] = 10;
    level->Palette[7] = 1;
    level->Palette[8] = 0;
    level->Palette16[4] = 10;
    level->Palette16[5] = 20;
    level->Palette16[6] = 30;
    level->Palette16[7] = 99;
    EXPECT_EQ(FaceColour(*level, c.word), c.expected) << "code " << c.code << " word " << c.word;
  }
}

TEST(TextureBox, LeavesTheFourthCornerOutOfATriangle) {
  auto level = LoadedLevel(TR4);
  // x fraction, x pixel, y fraction, y pixel per corner
  AddTexture(*level, Texture(0, {1, 10, 1, 20, 255, 40, 1, 20, 255, 40, 255, 60, 1, 5, 255, 80}));
  AddTexture(*level, Texture(0, {1, 10, 1, 20, 255, 40, 1, 20, 255, 40, 255, 60, 0, 5, 0, 80}));
  const TTexBox quad = TextureBox(*level, 0);
  EXPECT_EQ(std::vector<int>({quad.X0, quad.Y0, quad.X1, quad.Y1}), std::vector<int>({5, 20, 40, 80}));
  const TTexBox triangle = TextureBox(*level, 1);
  EXPECT_EQ(std::vector<int>({triangle.X0, triangle.Y0, triangle.X1, triangle.Y1}),
            std::vector<int>({10, 20, 40, 60}));
  const TTexBox missing = TextureBox(*level, 2);
  EXPECT_EQ(std::vector<int>({missing.X0, missing.Y0, missing.X1, missing.Y1}), std::vector<int>({0, 0, 0, 0}));
}

TEST(TextureUVs, CornersMoveOnePixelIntoTheRectangle) {
  struct Case {
    const char* name;
    int32_t code;
    std::array<uint8_t, 16> corners;  // x fraction, x pixel, y fraction, y pixel
    std::array<int, 8> pixels;        // expected u, v times 255
  };
  const Case cases[] = {
      // All fractions 0: the pixel box in the order TL, TR, BR, BL whatever
      // order the corners were stored in.
      {"zero fractions", TR2, {0, 63, 0, 0, 0, 0, 0, 63, 0, 63, 0, 63, 0, 0, 0, 0},
       {1, 1, 62, 1, 62, 62, 1, 62}},
      // Stored fractions: 255 pulls a corner one pixel back, 1 pushes it on,
      // a zero fraction counts as 1.
      {"stored fractions", TR2, {1, 0, 1, 0, 255, 63, 1, 0, 255, 63, 255, 63, 0, 0, 255, 63},
       {1, 1, 62, 1, 62, 62, 1, 62}},
      // TR4 works the fractions out from the pixels: x pixels 0 and 63 give
      // 1/255 and 62/255 whatever was stored.
      {"tr4 recomputed", TR4, {255, 0, 255, 0, 1, 63, 255, 0, 1, 63, 1, 63, 255, 0, 1, 63},
       {1, 1, 62, 1, 62, 62, 1, 62}},
      // A TR4 triangle keeps its fourth corner where it is.
      {"tr4 triangle", TRC, {1, 0, 1, 0, 255, 63, 1, 0, 255, 63, 255, 63, 0, 9, 0, 7},
       {1, 1, 62, 1, 62, 62, 9, 7}},
      // A TR3 level rewritten by another program: fractions of 127 are no
      // side marks, so the sides come from the pixels, one pixel in; added
      // as offsets they would throw the corners across the page.
      {"tr3 fractions 127", TR3, {127, 206, 127, 174, 127, 254, 127, 174, 127, 254, 127, 190, 127, 206, 127, 190},
       {207, 175, 253, 175, 253, 189, 207, 189}},
      // One corner's fraction other than 1 or 255 is enough.
      {"one odd fraction", TR1, {1, 10, 1, 20, 255, 40, 1, 20, 255, 40, 200, 60, 1, 10, 255, 60},
       {11, 21, 39, 21, 39, 59, 11, 59}},
      // A triangle's unused fourth corner (pixels 0) does not count: its
      // odd fractions leave the stored sides of the other three in use.
      {"tr2 triangle", TR2, {1, 0, 1, 0, 255, 63, 1, 0, 255, 63, 255, 63, 127, 0, 127, 0},
       {1, 1, 62, 1, 62, 62, 127, 127}},
      // 8-bit arithmetic: a corner at 255 with fraction 1 wraps to 0.
      {"wraps", TR2, {1, 255, 1, 255, 1, 255, 1, 255, 1, 255, 1, 255, 1, 255, 1, 255},
       {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto level = LoadedLevel(c.code);
    AddTexture(*level, Texture(0, c.corners));
    const std::array<float, 8> uv = TextureUVs(*level, 0);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_FLOAT_EQ(uv[i], static_cast<float>(c.pixels[i]) / 255.0f) << c.name << " value " << i;
    }
  }
  auto level = LoadedLevel(TR4);
  EXPECT_EQ(TextureUVs(*level, 0), (std::array<float, 8>{}));  // past the table
}

// Two moveables: 0 with animations 0 and 1 (frame size 12 words), 1 without,
// 2 with animation 2 (the last one, running to the end of the frame words).
std::unique_ptr<Ttrlevel> AnimatedLevel(int32_t code) {
  auto level = LoadedLevel(code);
  level->Moveables.resize(3);
  level->Moveables[0].Animation = 0;
  level->Moveables[0].NumMeshes = 1;
  level->Moveables[0].FrameOffset = 40;
  level->Moveables[1].Animation = -1;
  level->Moveables[1].FrameOffset = 100;
  level->Moveables[2].Animation = 2;
  level->Moveables[2].NumMeshes = 3;
  level->NumMoveables = 3;
  level->Animations.resize(3);
  level->Animations[0].FrameOffset = 0;      // words 0..35: three frames
  level->Animations[0].FrameSize = 12;
  level->Animations[1].FrameOffset = 72;     // words 36..47: one frame
  level->Animations[1].FrameSize = 12;
  level->Animations[2].FrameOffset = 96;     // words 48..99: 52 words
  level->Animations[2].FrameSize = 16;
  level->NumAnimations = 3;
  level->Frames.assign(100, 0);
  level->NumFrames = 100;
  return level;
}

TEST(Frames, CountsAndOffsets) {
  auto level = AnimatedLevel(TR4);
  EXPECT_EQ(AnimationCount(*level, 0), 2);
  EXPECT_EQ(AnimationCount(*level, 1), 0);
  EXPECT_EQ(AnimationCount(*level, 2), 1);  // runs to the animation count
  EXPECT_EQ(AnimationCount(*level, -1), 0);
  EXPECT_EQ(AnimationCount(*level, 3), 0);

  EXPECT_EQ(FrameCount(*level, 0, 0), 3);
  EXPECT_EQ(FrameCount(*level, 0, 1), 1);
  EXPECT_EQ(FrameCount(*level, 0, 2), 0);
  EXPECT_EQ(FrameCount(*level, 2, 0), 3);  // (100 - 48) div 16: to the end of the frame words
  EXPECT_EQ(FrameCount(*level, 1, 0), 0);
  EXPECT_EQ(FrameCount(*level, -1, 0), 0);

  struct Case {
    int32_t m, a, f, offset;
  };
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 0, 2, 24}, {0, 0, 7, 24},  // past the last frame: the last
      {0, 1, 0, 36}, {2, 0, 1, 64}, {0, -1, 0, 0}, {-1, 0, 0, 0},
      {1, 0, 0, -1},   // no animations
      {0, 2, 0, -1},   // no such animation
      {3, 0, 0, -1},   // no such moveable
      {0, 0, -4, 0},   // a negative frame stays at the animation's start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameOffset(*level, c.m, c.a, c.f), c.offset) << c.m << "," << c.a << "," << c.f;
  }
}

TEST(Frames, Tr1FramesTakeTwoWordsAMeshAndTen) {
  auto level = AnimatedLevel(TR1);
  // Animation 2 of moveable 2 (3 meshes): 16 words a frame regardless of the
  // stored size; animation 0 of moveable 0 (1 mesh): 12.
  level->Animations[2].FrameSize = 99;
  EXPECT_EQ(FrameCount(*level, 2, 0), 3);
  EXPECT_EQ(FrameOffset(*level, 2, 0, 2), 48 + 32);
  level->Animations[0].FrameSize = 0;
  EXPECT_EQ(FrameCount(*level, 0, 0), 3);
}

TEST(Frames, AnAnimationWithoutAWholeFrameGivesItsStart) {
  auto level = AnimatedLevel(TR4);
  level->Animations[1].FrameSize = 40;  // 12 words hold no frame of 40
  EXPECT_EQ(FrameCount(*level, 0, 1), 0);
  EXPECT_EQ(FrameOffset(*level, 0, 1, 0), 36);
  level->Animations[1].FrameSize = 0;
  EXPECT_EQ(FrameCount(*level, 0, 1), 0);
  EXPECT_EQ(FrameOffset(*level, 0, 1, 3), 36);
}

TEST(FrameAngles, EachPackedForm) {
  struct Case {
    const char* name;
    int32_t code;
    int16_t w0, w1;
    float x, y, z;
    int32_t words;
  };
  const auto s = [](uint16_t v) { return static_cast<int16_t>(v); };
  const Case cases[] = {
      // three angles: X in bits 20-29, Y 10-19, Z 0-9, 360/1024 a step
      {"three", TR4, s(0x0010), s(0x0401), 1 * 0.3515625f, 1 * 0.3515625f, 1 * 0.3515625f, 2},
      {"three big", TR2, s(0x3FF0), s(0x0000), 1023 * 0.3515625f, 0, 0, 2},
      // single axes: 14 bits of the first word, 1024 or 4096 a turn
      {"x tr4", TR4, s(0x4400), s(0x7777), 1024 * 360.0f / 4096, 0, 0, 1},
      {"y tr4", TRC, s(0x8800), 0, 0, 2048 * 360.0f / 4096, 0, 1},
      {"z tr3", TR3, s(0xC100), 0, 0, 0, 256 * 360.0f / 1024, 1},
      {"x tr2", TR2, s(0x4100), 0, 256 * 360.0f / 1024, 0, 0, 1},
      // TR1: the first word is the low half and two words are always taken
      {"tr1 three", TR1, s(0x0401), s(0x0010), 1 * 0.3515625f, 1 * 0.3515625f, 1 * 0.3515625f, 2},
      {"tr1 y", TR1_TUB, 0, s(0x8100), 0, 256 * 360.0f / 1024, 0, 2},
  };
  for (const Case& c : cases) {
    auto level = LoadedLevel(c.code);
    level->Frames = {7, c.w0, c.w1};
    level->NumFrames = 3;
    TFrameAngles angles;
    EXPECT_EQ(DecodeFrameAngles(*level, 1, angles), c.words) << c.name;
    EXPECT_FLOAT_EQ(angles.X, c.x) << c.name;
    EXPECT_FLOAT_EQ(angles.Y, c.y) << c.name;
    EXPECT_FLOAT_EQ(angles.Z, c.z) << c.name;
  }
  // Past the frame words everything reads as 0.
  auto level = LoadedLevel(TR4);
  level->Frames = {s(0x4400)};
  level->NumFrames = 1;
  TFrameAngles angles;
  EXPECT_EQ(DecodeFrameAngles(*level, 5, angles), 2);
  EXPECT_EQ(angles.X, 0.0f);
  EXPECT_EQ(FrameWord(*level, -1), 0);
  EXPECT_EQ(FrameWord(*level, 0), s(0x4400));
}

}  // namespace
