// Spot and coloured script lights: their records and their baking.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "script/state.h"
#include "script_test_support.h"

namespace {

using script_test::Compile;
using script_test::Error;
using script_test::MakeLevel;
using script_test::MadeFloor;

// Sector (2, 2) of room 1 of MakeLevel: its centre in world and room units.
constexpr int32_t kRoomX = 10240, kRoomZ = 2048;
// Column 2 starts one 1024-unit sector into the room and 512 more reaches its centre: 10240 + 1024
// + 512 = 11776.
constexpr int32_t kX = kRoomX + 1024 + 512;
constexpr int32_t kZ = kRoomZ + 1024 + 512;
// MadeFloor gives the floor in steps of 256 world units.
const int32_t kY = MadeFloor(2, 2) * 256;
// Vertices are stored relative to the room, so the room origin is taken off.
constexpr int32_t kLocalX = kX - kRoomX, kLocalZ = kZ - kRoomZ;

struct TVertexCase {
  int32_t Dx, Dy, Dz;  // from the light
};

// Puts vertices at the given offsets from the light into room 1, in both the
// 8-byte and the 12-byte form, with light 0x1234 and colour 0x5555.
void PutVertices(Ttrlevel& level, const std::vector<TVertexCase>& offsets) {
  troom& room = level.Rooms[0];
  room.NumVertices = static_cast<uint16_t>(offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const auto x = static_cast<int16_t>(kLocalX + offsets[i].Dx);
    const auto y = static_cast<int16_t>(kY + offsets[i].Dy);
    const auto z = static_cast<int16_t>(kLocalZ + offsets[i].Dz);
    room.Vertices[i] = {x, y, z, 0x1234};
    room.Vertices12[i] = {x, y, z, 0x1234, 0x10, 0x5555};
    // The TRC colour {1, 2, 3, 4} lets the RGB tests see which bytes baking rewrites and which it
    // keeps.
    room.VerticesTRC[i].Colour = {1, 2, 3, 4};
  }
}

// With only room, column, row and height, a record with fixed 0x0F00 and 0x0400 is added, and both
// vertices keep light 0x1234.
TEST(SpotLight, FourParametersGiveARecordAndNoBaking) {
  Ttrlevel level = MakeLevel(TR1);
  PutVertices(level, {{0, 0, 0}, {512, 10, 0}});
  ASSERT_EQ(Compile(level, "Put_Spot_Light(1,2,2,0)"), 0) << Error();
  const troom& room = level.Rooms[0];
  ASSERT_EQ(room.NumLights, 1);
  EXPECT_EQ(room.Lights[0], (troom_light{kX, kY, kZ, 0x0F00, 0x0400}));
  EXPECT_EQ(room.Vertices[0].Light, 0x1234);
  EXPECT_EQ(room.Vertices[1].Light, 0x1234);
}

TEST(SpotLight, RecordsByVersion) {
  const struct {
    int32_t Code;
    const char* Line;
    troom_light24 Expected;
  } cases[] = {
      {TR2, "Put_Spot_Light(1,2,2,1,8,2,1)", {kX, kY - 256, kZ, 0x1700, 0x1700, 0x0800, 0}},
      {TR2_TRG, "Put_Spot_Light(1,2,2,1,8,2,1)", {kX, kY - 256, kZ, 0x1700, 0x1700, 0x0800, 0}},
      {TR2, "Put_Spot_Light(1,2,2,0,200,63,1)", {kX, kY, kZ, 0x0000, 0x0000, 0xFC00, 0}},
      {TR2, "Put_Spot_Light(1,2,2,0,31,0,1)", {kX, kY, kZ, 0x0000, 0x0000, 0, 0}},
  };
  // Height 1 raises the light by 256. Intensity 8 gives 0x1700, that is (31 - 8) × 256, in both
  // intensity fields, while 31 and 200 both give 0. The range goes into the fade field times 1024,
  // so 2 gives 0x0800 and 63 gives 0xFC00.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    ASSERT_EQ(Compile(level, c.Line), 0) << Error();
    ASSERT_EQ(level.Rooms[0].NumLights, 1);
    EXPECT_EQ(level.Rooms[0].Lights24[0], c.Expected);
  }
  // The TR1_TUB record also gives intensity 200 a value of 0.
  Ttrlevel tr1 = MakeLevel(TR1_TUB);
  ASSERT_EQ(Compile(tr1, "Put_Spot_Light(1,2,2,0,200)"), 0) << Error();
  EXPECT_EQ(tr1.Rooms[0].Lights[0].Intensity, 0);
}

// Intensity 8, range 2, last parameter 0. Vertices up to 1024 from the light in x and z with a y
// offset from 0 to 1023 get 8 × 256, and those from 1024 to 2047 below get half, 4 × 256. A vertex
// above the light, at 2048 or further down, or 1025 out keeps 0x1234.
TEST(SpotLight, BakesOneRingInTwoLayers) {
  Ttrlevel level = MakeLevel(TR1);
  const std::vector<TVertexCase> vertices = {
      {0, 0, 0},        // layer 1, ring 1
      {1024, 1023, 1024},  // layer 1, the ring's corner
      {512, 0, -1024},  // layer 1, on the near x side
      {0, 1024, 0},     // layer 2
      {-1024, 2047, -1024},  // layer 2, corner
      {0, 2048, 0},     // below the last layer
      {0, -1, 0},       // above the light
      {1025, 0, 0},     // outside the ring
      {0, 0, 1025},     // outside the ring
  };
  PutVertices(level, vertices);
  ASSERT_EQ(Compile(level, "Put_Spot_Light(1,2,2,0,8,2,0)"), 0) << Error();
  const int16_t expected[] = {8 * 256, 8 * 256, 8 * 256, 4 * 256, 4 * 256, 0x1234, 0x1234, 0x1234, 0x1234};
  const troom& room = level.Rooms[0];
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(room.Vertices[i].Light, expected[i]);
    EXPECT_EQ(room.Vertices12[i].Light, expected[i]);
    // Baking changes only Light; the 12-byte colour stays 0x5555.
    EXPECT_EQ(room.Vertices12[i].Colour, 0x5555);
  }
  EXPECT_EQ(room.Lights[0].Fade, 0x0800u);
}

// A last parameter of 1 adds the record but bakes nothing.
TEST(SpotLight, NoBakeAddsTheRecordOnly) {
  Ttrlevel level = MakeLevel(TR1);
  PutVertices(level, {{0, 0, 0}});
  ASSERT_EQ(Compile(level, "Put_Spot_Light(1,2,2,0,8,4,1)"), 0) << Error();
  EXPECT_EQ(level.Rooms[0].NumLights, 1);
  EXPECT_EQ(level.Rooms[0].Vertices[0].Light, 0x1234);
}

// Ring 1 reaches 1024 from the light in x and z, and ring 2 reaches 2048. Layers are 1024 units
// deep, starting at the light's y.
TEST(RGBLight, StartValuesAndRingsFallByBaseDivRange) {
  Ttrlevel level = MakeLevel(TR3);
  const std::vector<TVertexCase> vertices = {
      {0, 0, 0},          // layer 1, ring 1
      {0, 0, 1024},       // layer 1, rings 1 and 2: ring 2 wins
      {1536, 0, 0},       // layer 1, ring 2 (far x side)
      {-1536, 0, 2048},   // layer 1, ring 2 (near x side, corner)
      {2048, 0, 2048},    // layer 1, ring 2 (far z strip corner)
      {0, 1024, 0},       // layer 2, ring 1
      {0, 1500, -2048},   // layer 2, ring 2
      {0, 2048, 0},       // layer 3, ring 1
      {2000, 3071, -1500},  // layer 3, ring 2
      {2049, 0, 0},       // outside
      {0, 3072, 0},       // below
  };
  PutVertices(level, vertices);
  // Red 255, green 128 and blue 0 are each divided by 8, giving 31, 16 and 0, and range 3 makes
  // three layers. In layer 2 the base is 21, 11, so ring 2 there is 21 - 7 = 14 and 11 - 3 = 8.
  ASSERT_EQ(Compile(level, "Put_RGB_Light(1,2,2,0,255,128,0,128,3)"), 0) << Error();
  // Start values 31, 16, 0; layer bases fall by 10 and 5, rings by base div 3.
  const std::array<int32_t, 3> expected[] = {
      {31, 16, 0}, {21, 11, 0}, {21, 11, 0}, {21, 11, 0}, {21, 11, 0},
      {21, 11, 0}, {14, 8, 0},  {11, 6, 0},  {8, 4, 0},
  };
  const troom& room = level.Rooms[0];
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    SCOPED_TRACE(i);
    // The last two vertices are out of reach and keep both colours.
    if (i >= std::size(expected)) {
      EXPECT_EQ(room.Vertices12[i].Colour, 0x5555);
      EXPECT_EQ(room.VerticesTRC[i].Colour, (std::array<uint8_t, 4>{1, 2, 3, 4}));
      continue;
    }
    const auto& e = expected[i];
    // The 16-bit colour packs five bits per channel as red × 1024 + green × 32 + blue, so 31, 16,
    // 0 gives 32256.
    EXPECT_EQ(room.Vertices12[i].Colour, e[0] * 1024 + e[1] * 32 + e[2]);
    // The TRC colour holds blue, green and red times 8 and keeps its fourth byte, 4.
    EXPECT_EQ(room.VerticesTRC[i].Colour,
              (std::array<uint8_t, 4>{static_cast<uint8_t>(e[2] * 8), static_cast<uint8_t>(e[1] * 8),
                                      static_cast<uint8_t>(e[0] * 8), 4}));
    EXPECT_EQ(room.Vertices12[i].Light, 0x1234);
  }
}

TEST(RGBLight, RecordsByVersion) {
  Ttrlevel tr3 = MakeLevel(TR3);
  ASSERT_EQ(Compile(tr3, "Put_RGB_Light(1,2,2,0,255,128,0)"), 0) << Error();
  // With seven parameters the TR3 record holds red in the low byte and green in the high byte of
  // 0x80FF, then the fixed values 128 × 256 and 256.
  EXPECT_EQ(tr3.Rooms[0].Lights24[0], (troom_light24{kX, kY, kZ, 0x80FF, 0x0000, 128 * 256, 256}));

  Ttrlevel tr4 = MakeLevel(TR4);
  // For TR4, height 2 raises y by 512 and range 3 gives In 3 × 512 and Out 3 × 1024; the tenth
  // parameter becomes LightType.
  ASSERT_EQ(Compile(tr4, "Put_RGB_Light(1,2,2,2,255,128,7,60,3,1)"), 0) << Error();
  troom_light46 light46;
  light46.X = kX;
  light46.Y = kY - 512;
  light46.Z = kZ;
  light46.Red = 255;
  light46.Green = 128;
  light46.Blue = 7;
  light46.LightType = 1;
  light46.Intensity = 60;
  light46.In = 1536.0f;
  light46.Out = 3072.0f;
  EXPECT_EQ(tr4.Rooms[0].Lights46[0], light46);

  Ttrlevel trc = MakeLevel(TRC);
  // The TRC ranges follow the same rule: range 2 gives 1024 and 2048.
  ASSERT_EQ(Compile(trc, "Put_RGB_Light(1,2,2,0,255,128,0,128,2,1)"), 0) << Error();
  troom_light_trc lightTrc;
  lightTrc.Position = {static_cast<float>(kX), static_cast<float>(kY), static_cast<float>(kZ)};
  // Each channel / 257.57 rounded once to a float (128 / 257.57f in single
  // precision would be one unit off in the last place).
  lightTrc.Colour = {static_cast<float>(255 / 257.57), static_cast<float>(128 / 257.57), 0.0f};
  // This guard shows that dividing in double and then rounding to float gives a value that the
  // single-precision division does not.
  ASSERT_NE(lightTrc.Colour[1], 128.0f / 257.57f);
  lightTrc.Ranges = {1024.0f, 2048.0f, 0.0f, 0.0f, 0.0f};
  lightTrc.IntPosition = {kX, kY, kZ};
  lightTrc.LightType = 1;
  EXPECT_EQ(trc.Rooms[0].LightsTRC[0], lightTrc);
}

TEST(ScriptLights, EachCommandIgnoresTheOtherVersions) {
  const struct {
    int32_t Code;
    const char* Line;
  } cases[] = {
      {TR1, "Put_RGB_Light(1,2,2,0,255,255,255)"}, {TR2, "Put_RGB_Light(1,2)"},
      {TR2_TRG, "Put_RGB_Light(99,99,99,0,999,0,0)"}, {TR3, "Put_Spot_Light(1,2,2,0)"},
      {TR4, "Put_Spot_Light(1,2)"},                 {TRC, "Put_Spot_Light(1,2,2,0,16,2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(c.Code);
    PutVertices(level, {{0, 0, 0}});
    // A light command for another version returns 0 without checking anything. So even a short
    // list, room 99 or a colour of 999 passes, and the level gets no light and no baking.
    EXPECT_EQ(Compile(level, c.Line), 0) << Error();
    EXPECT_EQ(level.Rooms[0].NumLights, 0);
    EXPECT_EQ(level.Rooms[0].Vertices[0].Light, 0x1234);
  }
}

TEST(ScriptLights, AFullRoomRefusesTheLight) {
  for (const auto& [code, line] : {std::pair{TR1, "Put_Spot_Light(1,2,2,0,8,2)"},
                                   std::pair{TR4, "Put_RGB_Light(1,2,2,0,255,0,0,128,2)"}}) {
    SCOPED_TRACE(line);
    Ttrlevel level = MakeLevel(code);
    PutVertices(level, {{0, 0, 0}});
    level.Rooms[0].NumLights = 50;
    // With 50 lights already in the room, the line fails before any baking, so the count, Light
    // and Colour all stay as they were.
    EXPECT_EQ(Compile(level, line), -1);
    EXPECT_EQ(Error(), std::string("Too many lights in room:->") + line);
    EXPECT_EQ(level.Rooms[0].NumLights, 50);
    EXPECT_EQ(level.Rooms[0].Vertices[0].Light, 0x1234);
    EXPECT_EQ(level.Rooms[0].Vertices12[0].Colour, 0x5555);
  }
}

}  // namespace
