// The 3D view's lighting preview against the build's baking, where the two
// are meant to agree: codes 6 and 7, gamma 0, a flat floor, the per-channel
// maximum, one light and nothing in its way. Both shadow tests also block
// a face seen from either side.
#include <gtest/gtest.h>

#include <cmath>

#include "builder_fixture.h"
#include "foundation/pixels.h"
#include "scene/scene.h"

namespace {

using builder_test::TBuildFixture;

constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16); }

// The 15-bit word of a colour shaded to a level, as the conversion step
// leaves the room's ambient in each vertex.
uint16_t Word(uint32_t colour, int32_t level) {
  uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  ShadeRGB(r, g, b, level);
  return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

constexpr uint32_t kAmbient = Rgb(40, 80, 160);
constexpr uint32_t kLightColour = Rgb(255, 200, 0);
constexpr int32_t kAmbientLevel = 10;

// A 5 x 5 room (open 3 x 3 inside) with a flat floor at 0 and one light above
// the middle sector, built into a game room and drawn into the view.
struct TLitRoom {
  TBuildFixture fx;
  tr_scene scene;
  explicit TLitRoom(int32_t code) : fx(code) {
    fx.AddRoom(5, 5, 3);
    tcuarto& r = fx.Room(1);
    r.AmbientColour = kAmbient;
    r.AmbientLevel = kAmbientLevel;
    r.LightCount = 1;
    tcuarto_light& light = r.Lights[1];
    light.Column = 3;
    light.Row = 3;
    light.Height = 4;
    light.Colour = kLightColour;
    light.Brightness = 4;
    light.FallOff = 2;
    light.AffectFaces = 1;
    light.Effect = 0;
    scene.Project = fx.project.get();
    scene.Level = fx.level.get();
    scene.Catalog = fx.catalog.get();
  }
  void Bake() {
    TBuildContext c = fx.Context();
    build_steps::BuildRoomGeometry(c, 1);
    ASSERT_FALSE(fx.report.Refused) << fx.Lines();
    troom& g = fx.Game(1);
    g.AmbientLevel = kAmbientLevel;
    for (uint32_t i = 0; i < g.NumVertices; ++i) g.Vertices12[i].Colour = Word(kAmbient, kAmbientLevel);
    build_steps::BuildLights(c);
  }
  void Preview() {
    scene.GL.LoadIdentity();
    scene.GL.SetSlot(SceneLayer::CurrentRoom);
    scene.BuildRoomView(1);
    scene.LightRoomView(1, SceneLayer::CurrentRoom);
  }
  // The built vertex at a stored view position: sector units, z mirrored, y
  // down as in the game once the drawing layer has stored it.
  int32_t BuiltVertexAt(const TxGLVertex& v) {
    const troom& g = fx.Game(1);
    for (uint32_t i = 0; i < g.NumVertices; ++i) {
      const troom_vertex12& b = g.Vertices12[i];
      if (std::abs(b.X - v.x * 1024) < 8 && std::abs(b.Z + v.z * 1024) < 8 && std::abs(b.Y - v.y * 1024) < 8) {
        return static_cast<int32_t>(i);
      }
    }
    return -1;
  }
};

TEST(PreviewAgainstBaking, TheFloorsColoursMatchForCodes6And7) {
  for (const int32_t code : {TR4, TRC}) {
    SCOPED_TRACE(code);
    TLitRoom t(code);
    t.Bake();
    t.Preview();
    const TxGLVertexList& list = t.scene.GL.VertexList();
    const troom& g = t.fx.Game(1);
    int32_t floor = 0, lit = 0;
    for (const TxGLVertex& v : list.SlotVertices(SceneLayer::CurrentRoom)) {
      if (std::abs(v.y) > 1e-4f) continue;  // the floor lies at height 0
      ++floor;
      const int32_t i = t.BuiltVertexAt(v);
      ASSERT_GE(i, 0) << v.x << "," << v.z;
      const uint16_t word = g.Vertices12[static_cast<std::size_t>(i)].Colour;
      const uint16_t preview = static_cast<uint16_t>(((v.Red >> 3) << 10) | ((v.Green >> 3) << 5) | (v.Blue >> 3));
      EXPECT_EQ(preview, word) << "vertex at " << v.x << "," << v.z;
      if (word != Word(kAmbient, kAmbientLevel)) ++lit;
      if (code == TRC) {
        const auto& trc = g.VerticesTRC[static_cast<std::size_t>(i)].Colour;
        EXPECT_EQ(trc[2], (v.Red >> 3) * 8);
        EXPECT_EQ(trc[1], (v.Green >> 3) * 8);
        EXPECT_EQ(trc[0], (v.Blue >> 3) * 8);
      }
    }
    EXPECT_GT(floor, 0);
    EXPECT_GT(lit, 0);  // the comparison must cover lit vertices
  }
}

// One quad stands between the light and a floor vertex, wound one way or
// the other, so that the light sees its front or its back: both shadow tests
// keep the vertex dark either way, and without the quad it is lit.
TEST(PreviewAgainstBaking, AFaceSeenFromEitherSideCastsAShadow) {
  enum class TWall { None, OneWay, OtherWay };
  for (const TWall wall : {TWall::None, TWall::OneWay, TWall::OtherWay}) {
    SCOPED_TRACE(static_cast<int>(wall));
    // The baking: the light over sector (3, 3), a vertex on the floor of
    // sector (2, 3) and a wall at x = 2048 between them.
    TLitRoom t(TR4);
    troom& g = t.fx.Game(1);
    g.AmbientLevel = kAmbientLevel;
    g.NumVertices = 5;
    const troom_vertex12 corners[5] = {{1024, 0, 2560, 0, 0, Word(kAmbient, kAmbientLevel)},
                                       {2048, 1024, 1024, 0, 0, 0},
                                       {2048, 1024, 4096, 0, 0, 0},
                                       {2048, -4096, 4096, 0, 0, 0},
                                       {2048, -4096, 1024, 0, 0, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
      g.Vertices12[i] = corners[i];
      g.Vertices[i] = {corners[i].X, corners[i].Y, corners[i].Z, 0};
    }
    g.NumRectangles = wall == TWall::None ? 0 : 1;
    g.Rectangles[0] = wall == TWall::OneWay ? troom_rectangle{{1, 2, 3, 4}, 0} : troom_rectangle{{2, 1, 4, 3}, 0};
    build_steps::TLightParams p;
    p.Room = 1;
    p.Row = 3;
    p.Column = 3;
    p.Height = 4;
    p.Red = 255;
    p.Green = 200;
    p.Brightness = 4;
    p.Range = 2;
    p.Bake = 1;
    TBuildContext c = t.fx.Context();
    build_steps::AddLightColour(c, p);
    EXPECT_EQ(g.Vertices12[0].Colour == Word(kAmbient, kAmbientLevel), wall != TWall::None);

    // The preview: the same layout in view units, the wall as one triangle;
    // the drawing layer stores y mirrored, so the light one unit above the
    // floor is at y -1 there. A far triangle keeps the slot filled.
    TxGL& gl = t.scene.GL;
    gl.LoadIdentity();
    gl.SetSlot(SceneLayer::CurrentRoom);
    if (wall == TWall::OneWay) {
      gl.AddTriangle(2, -1, -1, 0, 0, 2, 4, -1, 0, 0, 2, 1, -4, 0, 0);
    } else if (wall == TWall::OtherWay) {
      gl.AddTriangle(2, -1, -1, 0, 0, 2, 1, -4, 0, 0, 2, 4, -1, 0, 0);
    } else {
      gl.AddTriangle(9, 9, 9, 0, 0, 9, 8, 9, 0, 0, 8, 9, 9, 0, 0);
    }
    gl.VertexList().Sort();
    const int32_t first = gl.VertexList().FirstOfSlot(SceneLayer::CurrentRoom);
    EXPECT_EQ(t.scene.ViewShadowTest(SceneLayer::CurrentRoom, first, 2.5f, -1.0f, -2.5f, 1.5f, 0.0f, -2.5f),
              wall == TWall::None);
    // A vertex on the light's own side of the wall is always lit.
    EXPECT_TRUE(t.scene.ViewShadowTest(SceneLayer::CurrentRoom, first, 2.5f, -1.0f, -2.5f, 3.5f, 0.0f, -2.5f));
  }
}

}  // namespace
