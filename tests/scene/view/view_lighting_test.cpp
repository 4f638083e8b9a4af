// The lighting preview: the ambient colour over a whole room layer, lights in
// rings with their merge modes, codes 1-3 in white, the switches, and the
// shadow test that a face blocks from either side.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/pixels.h"
#include "level/level.h"
#include "view_fixture.h"

namespace {

using view_test::Colour;
using view_test::Rgb;

// A TR4 room 5 by 5 by 3 with textured display and an ambient colour at level 10.
struct Lit : view_test::Scene {
  Ttrlevel level;
  Lit() : view_test::Scene(5, 5, 3) {
    level.VersionCode = TR4;
    scene->Level = &level;
    scene->Textured = true;
    Room().AmbientColour = Rgb(40, 80, 160);
    Room().AmbientLevel = 10;
    Sector(3, 3).WallDoorRoom = 1;  // magenta faces before lighting
    Sector(3, 3).Floor = 0;
  }
  tcuarto_light& AddLight(int column, int row) {
    tcuarto& r = Room();
    // Lights are numbered from 1: the count goes up first and then indexes the new slot.
    ++r.LightCount;
    tcuarto_light& light = r.Lights[static_cast<std::size_t>(r.LightCount)];
    light.Column = static_cast<uint16_t>(column);
    light.Row = static_cast<uint16_t>(row);
    light.Height = 4;  // one unit above the floor
    light.Colour = Rgb(255, 200, 0);
    light.FallOff = 2;
    light.AffectFaces = 1;
    // The centre of the light's sector in scene coordinates, with Z negated: column 2 gives x 10 +
    // 1 + 0.5 = 11.5, and row 2 gives z -21.5.
    lightX = static_cast<float>(r.X + column - 1) + 0.5f;
    lightZ = -static_cast<float>(r.Z + row - 1) - 0.5f;
    return light;
  }
  void Build() {
    // The slot is set before building, so the room's vertices land in the slot that LightRoomView
    // then recolours.
    GL().SetSlot(SceneLayer::CurrentRoom);
    scene->BuildRoomView(1);
    scene->LightRoomView(1, SceneLayer::CurrentRoom);
  }
  // Packs the channels of colour after ShadeRGB has shaded them at the given level.
  static uint32_t Shaded(uint32_t colour, int32_t level) {
    uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    ShadeRGB(r, g, b, level);
    return Rgb(r, g, b);
  }
  // Distance of vertex i from the last light added, one unit above the
  // middle of its sector.
  float Distance(int32_t i) const {
    const TxGLVertex& v = V(i);
    return std::hypot(v.x - lightX, -v.y - 1.0f, v.z - lightZ);
  }
  float lightX = 0, lightZ = 0;
};

TEST(ViewLighting, WithoutLightsEveryVertexTakesTheShadedAmbient) {
  struct Case {
    int32_t code;
    int16_t gamma;
    uint32_t expected;
  };
  // Every vertex, the magenta door faces included, takes the ambient shaded at its level minus the
  // gamma, held at 0: gamma 4 gives 6 and gamma 12 gives 0. Codes 1 and 2 use white in place of
  // the room's ambient colour.
  const Case cases[] = {
      {TR4, 0, Lit::Shaded(Rgb(40, 80, 160), 10)},
      {TRC, 4, Lit::Shaded(Rgb(40, 80, 160), 6)},
      {TR3, 12, Lit::Shaded(Rgb(40, 80, 160), 0)},  // gamma above the ambient level: 0
      {TR1, 0, Lit::Shaded(Rgb(255, 255, 255), 10)},
      {TR2, 0, Lit::Shaded(Rgb(255, 255, 255), 10)},
  };
  for (const Case& c : cases) {
    Lit s;
    s.level.VersionCode = c.code;
    s.scene->Gamma = c.gamma;
    s.Build();
    ASSERT_GT(s.Count(), 0);
    for (int32_t i = 0; i < s.Count(); ++i) ASSERT_EQ(Colour(s.V(i)), c.expected) << c.code << " vertex " << i;
  }
}

TEST(ViewLighting, LightsAddRingsAndLightingTwiceChangesNothing) {
  Lit s;
  s.AddLight(2, 2);
  s.Build();
  const uint32_t ambient = Lit::Shaded(Rgb(40, 80, 160), 10);
  // A = 10, b = 0: Lo 9, Li 8, three rings, step 1/3.
  int lit = 0, unlit = 0;
  std::vector<uint32_t> first;
  for (int32_t i = 0; i < s.Count(); ++i) {
    // The floor corners of the light's own sector lie 0.5 off on x and on z and 1 below, so d =
    // sqrt(0.25 + 1 + 0.25) = sqrt(1.5).
    const float d = s.Distance(i);
    const uint32_t c = Colour(s.V(i));
    first.push_back(c);
    // Beyond 3 units the light adds nothing.
    if (d > 3.0f) {
      EXPECT_EQ(c, ambient) << i;
      ++unlit;
    } else if (std::abs(d - std::sqrt(1.5f)) < 1e-4f && s.V(i).Tag.FaceKind == 4 && s.V(i).Tag.Upper == 0) {
      // The floor corners of the light's sector lie in ring 2: level 8.
      const uint32_t light = Lit::Shaded(Rgb(255, 200, 0), 8);
      // The light merges by taking the larger of the light and the ambient in each channel.
      const uint32_t expected = std::max(light & 0xFF, ambient & 0xFF) | std::max(light & 0xFF00, ambient & 0xFF00) |
                                std::max(light & 0xFF0000, ambient & 0xFF0000);
      EXPECT_EQ(c, expected) << i;
      ++lit;
    }
  }
  EXPECT_GE(lit, 4);
  EXPECT_GT(unlit, 0);
  // A second lighting pass must give every vertex the colour the first pass gave it.
  s.scene->LightRoomView(1, SceneLayer::CurrentRoom);
  for (int32_t i = 0; i < s.Count(); ++i) ASSERT_EQ(Colour(s.V(i)), first[static_cast<std::size_t>(i)]) << i;
}

TEST(ViewLighting, SwitchesModesAndVersions) {
  struct Case {
    const char* name;
    int32_t code;
    uint8_t affect;
    bool hideOthers;
    int16_t current;
    int8_t brightness;
    int8_t effect;
    bool lit;         // the floor corners of the light's sector change
    uint32_t colour;  // their colour when lit and replaced
  };
  // A lit case with colour 0 only checks that the corners moved away from the ambient.
  const Case cases[] = {
      {"affect faces off", TR4, 0, false, 0, 0, 0, false, 0},
      {"hidden by the other-lights switch", TR4, 1, true, 2, 0, 0, false, 0},
      {"the current light shows", TR4, 1, true, 1, 0, 0, true, 0},
      {"negative brightness replaces", TR4, 1, false, 0, -2, 0, true, Lit::Shaded(Rgb(255, 200, 0), 12)},
      {"replace mode", TR4, 1, false, 0, 0, -1, true, Lit::Shaded(Rgb(255, 200, 0), 8)},
      {"codes 1-3: white replacing", TR2, 1, false, 0, 0, 0, true, Lit::Shaded(Rgb(255, 255, 255), 8)},
      {"code 1", TR1, 1, false, 0, 0, 0, true, Lit::Shaded(Rgb(255, 255, 255), 8)},
  };
  for (const Case& c : cases) {
    Lit s;
    s.level.VersionCode = c.code;
    tcuarto_light& light = s.AddLight(3, 3);
    light.AffectFaces = c.affect;
    light.Brightness = c.brightness;
    light.Effect = c.effect;
    // Light 1 is the one just added, so a current light of 2 with the switch on hides it, while a
    // current light of 1 shows it.
    s.Room().CurrentLight = c.current;
    s.scene->HideOtherLights = c.hideOthers;
    s.Build();
    // Codes at or below TR2 compare against the white ambient.
    const uint32_t ambient = c.code <= TR2 ? Lit::Shaded(Rgb(255, 255, 255), 10) : Lit::Shaded(Rgb(40, 80, 160), 10);
    int checked = 0;
    for (int32_t i = 0; i < s.Count(); ++i) {
      // Only face-kind-4 vertices at sqrt(1.5), the floor corners of the light's sector, are
      // checked.
      if (std::abs(s.Distance(i) - std::sqrt(1.5f)) > 1e-4f || s.V(i).Tag.FaceKind != 4) continue;
      ++checked;
      const uint32_t got = Colour(s.V(i));
      if (!c.lit) {
        EXPECT_EQ(got, ambient) << c.name;
      } else if (c.colour != 0) {
        EXPECT_EQ(got, c.colour) << c.name;
      } else {
        EXPECT_NE(got, ambient) << c.name;
      }
    }
    EXPECT_GE(checked, 4) << c.name;
  }
}

TEST(ViewLighting, RoomsOutsideTheProjectAreIgnored) {
  Lit s;
  s.GL().SetSlot(SceneLayer::CurrentRoom);
  s.scene->BuildRoomView(1);
  std::vector<uint32_t> before;
  for (int32_t i = 0; i < s.Count(); ++i) before.push_back(Colour(s.V(i)));
  // The project has one room, so rooms 0, 2 and 255 lie outside it and must leave the built
  // colours alone.
  for (int room : {0, 2, 255}) s.scene->LightRoomView(room, SceneLayer::CurrentRoom);
  for (int32_t i = 0; i < s.Count(); ++i) EXPECT_EQ(Colour(s.V(i)), before[static_cast<std::size_t>(i)]);
}

TEST(ViewLighting, TheShadowTestCountsAFaceFromEitherSide) {
  struct Case {
    const char* name;
    bool clockwise;
    bool touchesEnd;
    int slot;
    bool clear;
  };
  // clear is true when nothing in the slot blocks the segment. A crossing triangle blocks it
  // whichever way it winds. A triangle with a corner on the tested end point (0, 0, -5) does not
  // block it, and neither does one in another slot.
  const Case cases[] = {
      {"front face", true, false, 2, false},
      {"back face", false, false, 2, false},
      {"a face holding the tested point", true, true, 2, true},
      {"a face of another slot", true, false, 3, true},
  };
  for (const Case& c : cases) {
    view_test::Scene s;
    // The segment runs along z from (0, 0, 5) to (0, 0, -5); the triangle
    // stands across it at z 0 (or ends at the tested point).
    s.GL().SetSlot(static_cast<uint16_t>(c.slot));
    const float z = c.touchesEnd ? -5.0f : 0.0f;
    if (c.clockwise) {
      s.GL().AddTriangle(-1, -1, z, 0, 0, 0, 1, z, 0, 0, 1, -1, z, 0, 0);
    } else {
      s.GL().AddTriangle(-1, -1, z, 0, 0, 1, -1, z, 0, 0, 0, 1, z, 0, 0);
    }
    if (c.touchesEnd) {
      // Move one corner onto the tested point exactly.
      s.GL().VertexList()[0].x = 0;
      s.GL().VertexList()[0].y = 0;
    }
    s.GL().SetSlot(2);
    // Keeps slot 2 populated even when the tested triangle went into slot 3.
    s.GL().AddTriangle(5, 5, 5, 0, 0, 6, 5, 5, 0, 0, 5, 6, 5, 0, 0);  // far away
    // The list is sorted before FirstOfSlot(2) is asked where slot 2's vertices begin.
    s.GL().VertexList().Sort();
    const int32_t first = s.GL().VertexList().FirstOfSlot(2);
    EXPECT_EQ(s.scene->ViewShadowTest(2, first, 0, 0, 5, 0, 0, -5), c.clear) << c.name;
  }
}

}  // namespace
