/*
 * Checks how a light is written and baked for each version code. TLit builds a one-room level with
 * a single vertex lit at ambient 10, Light gives a light over sector (3, 3), and Add passes it to
 * the mono step for codes up to TR2_TRG and to the colour step above that. Each test then compares
 * the light record and the vertex's light or colour against values worked out in the test.
 */
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "foundation/pixels.h"

namespace {

using builder_test::TBuildFixture;

// A 5 x 5 room of ambient level 10 with one vertex on the floor of sector
// (2, 3), 1.5 sectors from the light at the centre of sector (3, 3).
struct TLit {
  TBuildFixture fx;
  explicit TLit(int32_t code) : fx(code) {
    fx.AddRoom(5, 5, 3, 4096, 8192);
    troom& g = fx.Game(1);
    g.AmbientLevel = 10;
    g.YTop = -3072;
    g.NumVertices = 1;
    // The ambient level 10 is kept in the high byte, as 10 << 8. The vertex sits at x 1024, the
    // start of column 2, and at z 2560, the middle of row 3.
    g.Vertices[0] = {1024, 0, 2048 + 512, static_cast<int16_t>(10 << 8)};
    // The colour 0x0421 is 1 << 10 | 1 << 5 | 1, which gives the red, green and blue of 1, 1, 1
    // that ColourMergesByEffect compares against.
    g.Vertices12[0] = {1024, 0, 2048 + 512, static_cast<int16_t>(10 << 8), 0, 0x0421};
    // The floor byte -2 of the light's sector puts the light's base at y -512. Height 4 then lifts
    // it to -1536, which is 1.5 sectors above the vertex at y 0.
    fx.GameSector(1, 3, 3).Floor = -2;
  }
  build_steps::TLightParams Light() const {
    build_steps::TLightParams p;
    p.Room = 1;
    p.Row = 3;
    p.Column = 3;
    p.Height = 4;
    p.Red = 200;
    p.Green = 100;
    p.Blue = 50;
    p.Brightness = 4;
    p.Range = 2;
    return p;
  }
  void Add(const build_steps::TLightParams& p) {
    TBuildContext c = fx.Context();
    if (fx.level->VersionCode <= TR2_TRG) build_steps::AddLightMono(c, p);
    else build_steps::AddLightColour(c, p);
  }
};

// Column and row c lie (c - 1) * 1024 + 512 into the room, so column 3 gives 4096 + 2560.
constexpr int32_t kX = 4096 + 2 * 1024 + 512, kZ = 8192 + 2 * 1024 + 512;
// The floor byte -2 gives -512 and height 4 adds four more steps of 256 upwards, for a total of
// -1536.
constexpr int32_t kY = -2 * 256 - 4 * 256;

TEST(LightRecords, EachFormPerVersionCode) {
  // Ambient 10, brightness 4: codes 1-5 inner level 2, codes 6-7 inner 4.
  {
    TLit t(TR1);
    auto p = t.Light();
    p.Power = 1;
    t.Add(p);
    ASSERT_EQ(t.fx.Game(1).NumLights, 1);
    EXPECT_EQ(t.fx.Game(1).Lights[0], (troom_light{kX, kY, kZ, (29 + 1) * 256, 3 * 1024}));
  }
  {
    TLit t(TR2_TRG);
    auto p = t.Light();
    p.Power = 5;  // the smaller of power and the inner level
    t.Add(p);
    EXPECT_EQ(t.fx.Game(1).Lights24[0], (troom_light24{kX, kY, kZ, 31 * 256, 31 * 256, 3 * 1024, 0}));
  }
  // The expected TR3 colour is shaded by the inner level 2 through the same ShadeRGB the build
  // uses.
  uint8_t r = 200, g = 100, b = 50;
  ShadeRGB(r, g, b, 2);
  {
    TLit t(TR3);
    auto p = t.Light();
    p.Power = 1;
    t.Add(p);
    const troom_light24& l = t.fx.Game(1).Lights24[0];
    EXPECT_EQ(l.Intensity1, ((g + 8) & 0xFF) << 8 | ((r + 8) & 0xFF));
    EXPECT_EQ(l.Intensity2, (b + 8) & 0xFF);
    EXPECT_EQ(l.Fade1, 31u * 256);
    EXPECT_EQ(l.Fade2, 4u * 256);
  }
  // The channels are reset because ShadeRGB changes them in place, and TR4 and TRC are checked
  // against inner level 4.
  r = 200, g = 100, b = 50;
  ShadeRGB(r, g, b, 4);
  {
    TLit t(TR4);
    auto p = t.Light();
    p.Effect = -3;
    p.Power = 2;
    t.Add(p);
    const troom_light46& l = t.fx.Game(1).Lights46[0];
    EXPECT_EQ((std::array<uint8_t, 3>{l.Red, l.Green, l.Blue}), (std::array<uint8_t, 3>{r, g, b}));
    EXPECT_EQ(l.LightType, 4);
    EXPECT_EQ(l.Intensity, 22);
    EXPECT_EQ(l.In, 2048.0f);
    EXPECT_EQ(l.Out, 4096.0f);
  }
  {
    TLit t(TRC);
    auto p = t.Light();
    p.Power = 1;
    t.Add(p);
    const troom_light_trc& l = t.fx.Game(1).LightsTRC[0];
    EXPECT_EQ(l.Colour[0], static_cast<float>((r + 8) / 257.57));
    EXPECT_EQ(l.Colour[2], static_cast<float>((b + 8) / 257.57));
    EXPECT_EQ(l.Position[0], static_cast<float>(kX));
    EXPECT_EQ(l.IntPosition, (std::array<int32_t, 3>{kX, kY, kZ}));
    EXPECT_EQ(l.Ranges[0], 2048.0f);
    EXPECT_EQ(l.Ranges[1], 4096.0f);
    EXPECT_EQ(l.LightType, 1);
  }
}

TEST(LightRecords, FakeAndNegativeLightsHaveNoRecord) {
  // The light has no record both as a fake light and as a light of negative brightness, yet each
  // still changes the baked vertex.
  for (const bool fake : {true, false}) {
    TLit t(TR1);
    auto p = t.Light();
    p.Fake = fake ? 1 : 0;
    p.Brightness = fake ? 4 : -3;
    p.Bake = 1;
    t.Add(p);
    EXPECT_EQ(t.fx.Game(1).NumLights, 0);
    EXPECT_NE(t.fx.Game(1).Vertices[0].Light, 10 << 8) << "it still bakes";
  }
}

TEST(LightBaking, MonoRingsGiveTheSmallestRingsLevel) {
  // Inner level 2, outer 8, step 2; the vertex lies 1.5 sectors across and
  // 1.5 below the light (2.12 away): rings 3 and 2 hold it, ring 2 is
  // written last with level 2 + 2 x 2 = 6.
  TLit t(TR1);
  auto p = t.Light();
  p.Bake = 1;
  p.Effect = 1;
  t.Add(p);
  const troom& g = t.fx.Game(1);
  EXPECT_EQ(g.Vertices[0].Light, 6 * 256);
  EXPECT_EQ(g.Vertices12[0].Light, 6 * 256);
  EXPECT_EQ(g.Vertices12[0].Attributes, 17);
}

TEST(LightBaking, NegativeBrightnessGivesOneLevel) {
  TLit t(TR1);
  auto p = t.Light();
  p.Bake = 1;
  p.Brightness = -3;
  t.Add(p);
  // The expected 13 is the ambient 10 minus the brightness -3.
  EXPECT_EQ(t.fx.Game(1).Vertices[0].Light, 13 * 256);
}

TEST(LightBaking, ColourMergesByEffect) {
  struct TCase {
    int8_t brightness, effect;
    uint16_t attributes;
  };
  for (const TCase& k : {TCase{4, 0, 0}, TCase{4, 3, 0x6000}, TCase{-3, 0, 0}}) {
    TLit t(TR3);
    auto p = t.Light();
    p.Bake = 1;
    p.Brightness = k.brightness;
    p.Effect = k.effect;
    t.Add(p);
    const troom_vertex12& v = t.fx.Game(1).Vertices12[0];
    // The ring's shaded colour, 5 bits a channel, against the vertex's 1, 1, 1.
    uint8_t r = 200, g = 100, b = 50;
    // Negative brightness is shaded to level 13, and positive brightness to the ring level 6 from
    // MonoRingsGiveTheSmallestRingsLevel.
    ShadeRGB(r, g, b, k.brightness < 0 ? 13 : 6);
    const int r5 = r >> 3, g5 = g >> 3, b5 = b >> 3;
    const int want = k.brightness < 0 ? (r5 << 10 | g5 << 5 | b5)
                                      : (std::max(r5, 1) << 10 | std::max(g5, 1) << 5 | std::max(b5, 1));
    EXPECT_EQ(v.Colour, want) << int{k.effect};
    EXPECT_EQ(v.Attributes, k.attributes);
    // The TRC vertex holds red at index 2, with the 5-bit channel scaled back by 8.
    EXPECT_EQ(t.fx.Game(1).VerticesTRC[0].Colour[2], (want >> 10) * 8);
  }
}

TEST(LightBaking, AVertexBehindAFaceStaysDark) {
  TLit t(TR1);
  troom& g = t.fx.Game(1);
  // A wall between the light and the vertex, at x = 2048 (room units).
  g.NumVertices = 5;
  // These four corners form a wall across z 1024 to 4096 and y 1024 to -4096. It stands between
  // the light at x 2560 and the vertex at x 1024.
  g.Vertices[1] = {2048, 1024, 1024, 0};
  g.Vertices[2] = {2048, 1024, 4096, 0};
  g.Vertices[3] = {2048, -4096, 4096, 0};
  g.Vertices[4] = {2048, -4096, 1024, 0};
  g.NumRectangles = 2;
  g.Rectangles[0] = {{1, 2, 3, 4}, 0};
  // This rectangle repeats the first one with its corners in reverse order, so the wall has a face
  // toward each side.
  g.Rectangles[1] = {{2, 1, 4, 3}, 0};
  auto p = t.Light();
  p.Bake = 1;
  t.Add(p);
  EXPECT_EQ(g.Vertices[0].Light, 10 << 8);
}

TEST(LightRecords, ALightOnAWallSectorHangsAtTheRoomTop) {
  TLit t(TR1);
  // The floor byte -127 marks a wall sector, so the light takes the room's YTop instead.
  t.fx.GameSector(1, 3, 3).Floor = -127;
  t.Add(t.Light());
  EXPECT_EQ(t.fx.Game(1).Lights[0].Y, -3072);
}

TEST(LightRecords, TheFiftyFirstRecordIsLeftOutButStillBakes) {
  TLit t(TR1);
  // The room already holds 50 records, so this light's record is dropped while its baking is still
  // expected to give the same level 6 as the ring test.
  t.fx.Game(1).NumLights = 50;
  auto p = t.Light();
  p.Bake = 1;
  t.Add(p);
  EXPECT_EQ(t.fx.Game(1).NumLights, 50);
  EXPECT_FALSE(t.fx.report.Refused);
  EXPECT_EQ(t.fx.report.Lines.size(), 1u);
  EXPECT_EQ(t.fx.Game(1).Vertices[0].Light, 6 * 256);
}

TEST(LightRecords, TheCentreLight) {
  TBuildFixture fx(TR1);
  fx.AddRoom(5, 7, 3);
  tcuarto& r = fx.Room(1);
  r.SpotLight = 2;
  fx.Game(1).AmbientLevel = 20;
  TBuildContext c = fx.Context();
  build_steps::AddRoomCentreLight(c, 1);
  ASSERT_EQ(fx.Game(1).NumLights, 1);
  const troom_light& l = fx.Game(1).Lights[0];
  // Column 5 / 2 = 2.5 -> 2, row 7 / 2 = 3.5 -> 4 (halves to even).
  EXPECT_EQ(l.X, 1024 + 512);
  EXPECT_EQ(l.Z, 3 * 1024 + 512);
  EXPECT_EQ(l.Y, -3 * 4 * 256);
  EXPECT_EQ(l.Intensity, (31 - 14) * 256);
  EXPECT_EQ(l.Fade, 8u * 1024);
}

}  // namespace
