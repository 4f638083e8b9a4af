// The sector face emitters: wall columns and their breaks, closing pieces,
// texture corners, view textures, attribute colours, split floors with their
// diagonal walls, and pick tags that name the face record drawn.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "scene/sector_faces.h"
#include "view_fixture.h"

namespace {

using view_test::Colour;
using view_test::QuadAt;
using view_test::Rgb;

// Inset the emitter takes off the far texture edges: the tests expect corners 2 and 3 to lose it
// from u, corners 3 and 4 to lose it from v, and a stored v of 1 to come out as 1 - kInset.
constexpr long double kInset = 1.0L / 256;

// Every corner sits at h. A zero side or face texture leaves that wall or face out, so with faces
// {0, 0} only walls are drawn. Side and face colours differ so a test can tell which one a vertex
// took.
tsector_view FloorView(float h, int32_t base, std::array<uint16_t, 4> sides, std::array<uint16_t, 2> faces,
                       float roomHeight) {
  tsector_view v;
  v.Corners.fill(h);
  v.Base = base;
  v.SideTexture = sides;
  v.FaceTexture = faces;
  v.SideColour.fill(Rgb(1, 2, 3));
  v.FaceColour = Rgb(4, 5, 6);
  v.RoomHeight = roomHeight;
  return v;
}

// The tag handed to the emitter; the tests read back the Upper, Entry and FaceKind that each
// emitted face carries.
TPickTag SectorTag() {
  TPickTag tag;
  tag.Kind = 1;
  tag.Room = 1;
  tag.Row = 2;
  tag.Column = 3;
  return tag;
}

// Emits sector (2, 2) of a fresh one-room scene with textured display on; a case that wants it off
// sets Textured before calling Emit.
struct Emitted {
  view_test::Scene s;
  TPickTag tag = SectorTag();
  // Declared after s, so it binds to a sector that s has already built.
  tcuarto_sector& sector = s.Sector(2, 2);
  Emitted() { s.scene->Textured = true; }
  // With X 4, Y 10, Z -7, side 3 lies at x 5, and a height h comes back as -y = 10 + h because the
  // layer stores y negated.
  void Emit(const tsector_view& view, int split = 0, float X = 4, float Y = 10, float Z = -7) {
    EmitSectorFaces(*s.scene, sector, tag, X, Y, Z, view, split);
  }
};

TEST(SectorFaces, ABorderColumnOfThreePiecesAndAZeroHeightClosingPiece) {
  Emitted e;
  // Side 3 owns records 18..23, six per side; distinct textures show which record each piece drew.
  for (int k = 0; k < 6; ++k) e.sector.WallFaces[static_cast<std::size_t>(18 + k)].Texture = static_cast<uint16_t>(100 + k);
  // Base 3 in a room 3 high gives three whole pieces and a closing piece with no height left.
  e.Emit(FloorView(3, 3, {0, 0, 0, 5001}, {0, 0}, 3));
  ASSERT_EQ(e.s.Count(), 4 * 6);
  for (int k = 0; k < 3; ++k) {
    const auto q = QuadAt(e.s.GL(), 6 * k);
    // (P, top), (Q, top), (Q, bottom), (P, bottom) on side 3: x = X + 1,
    // P at z = Z, Q at z = Z - 1; the layer keeps y negated.
    EXPECT_FLOAT_EQ(q[0].x, 5);
    EXPECT_FLOAT_EQ(q[0].z, -7);
    EXPECT_FLOAT_EQ(q[1].z, -8);
    EXPECT_FLOAT_EQ(-q[0].y, 10.0f + k + 1) << k;
    EXPECT_FLOAT_EQ(-q[2].y, 10.0f + k) << k;
    EXPECT_EQ(q[0].Texture, 100 + k);
    EXPECT_EQ(std::make_tuple(q[0].Tag.Upper, q[0].Tag.Entry, q[0].Tag.FaceKind), std::make_tuple(0, k, 3));
    EXPECT_EQ(Colour(q[0]), Rgb(1, 2, 3));
  }
  // The closing piece is the fourth quad and uses the sixth record, entry 5, though only three
  // pieces came before it.
  const auto closing = QuadAt(e.s.GL(), 18);
  for (const TxGLVertex& v : closing) EXPECT_FLOAT_EQ(-v.y, 13.0f);
  EXPECT_EQ(closing[0].Texture, 105);
  EXPECT_EQ(closing[0].Tag.Entry, 5);
  // With zero height the top and bottom corners share texture coordinates: corner 1 with 4, and 2
  // with 3.
  EXPECT_EQ(std::make_pair(closing[0].u, closing[0].v), std::make_pair(closing[3].u, closing[3].v));
  EXPECT_EQ(std::make_pair(closing[1].u, closing[1].v), std::make_pair(closing[2].u, closing[2].v));
}

TEST(SectorFaces, WallBreaksSetThePieces) {
  struct Case {
    std::array<float, 6> breaks;
    int32_t base;
    std::vector<float> tops;  // of each piece, above the room bottom
  };
  // The number of pieces equals the base in whole units. Each piece rises by its break except the
  // last, which reaches the base: base 3 with breaks 1 and 0.25 gives tops 1, 1.25 and 3. A base
  // of 0 or below gives only the closing piece.
  const Case cases[] = {
      {{0.5f, 1, 1, 1, 1, 1}, 2, {0.5f, 2.0f}},  // pieces of 0.5 and 1.5
      {{1, 1, 1, 1, 1, 1}, 2, {1, 2}},
      {{1, 0.25f, 1, 1, 1, 1}, 3, {1, 1.25f, 3}},
      {{1, 1, 1, 1, 1, 1}, 0, {}},
      {{1, 1, 1, 1, 1, 1}, -2, {}},
      // Past six pieces the sixth record and break serve the rest.
      {{1, 1, 1, 1, 1, 1}, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    Emitted e;
    e.sector.FloorWallBreaks = c.breaks;
    e.Emit(FloorView(static_cast<float>(c.base), c.base, {5001, 0, 0, 0}, {0, 0}, 3));
    // One quad per piece plus the closing piece.
    ASSERT_EQ(e.s.Count(), static_cast<int32_t>(6 * (c.tops.size() + 1))) << c.base;
    for (std::size_t k = 0; k < c.tops.size(); ++k) {
      EXPECT_FLOAT_EQ(-QuadAt(e.s.GL(), static_cast<int32_t>(6 * k))[0].y, 10.0f + c.tops[k]) << c.base << " " << k;
      // Entry stops at 5, so pieces 6 and 7 of the base-8 case both draw record 5.
      EXPECT_EQ(QuadAt(e.s.GL(), static_cast<int32_t>(6 * k))[0].Tag.Entry, std::min<std::size_t>(k, 5));
    }
    // The closing piece sits at the base, below the room bottom for a
    // negative one.
    const auto closing = QuadAt(e.s.GL(), static_cast<int32_t>(6 * c.tops.size()));
    // Corner 3 is the bottom of the closing piece: base -2 puts it at y 8.
    EXPECT_FLOAT_EQ(-closing[2].y, 10.0f + static_cast<float>(c.base));
  }
}

TEST(SectorFaces, ClosingPiecesKeepTheTextureUnstretched) {
  struct Case {
    float hP, hQ;  // ends above the base (side 0: P is corner 1, Q corner 2)
    long double v1, v2;  // v of corners 1 and 2 after fitting (stored 0 .. 1)
  };
  // A stored v of 1 after the inset.
  const long double bottom = 1.0L - kInset;
  // The higher end keeps v 0 and the lower end's top corner moves toward the bottom; once an end
  // rises above one unit, nothing moves.
  const Case cases[] = {
      {0.75f, 0.25f, 0.0L, 0.5L * bottom},   // the low end's top corner moves half way down
      {0.25f, 0.75f, 0.5L * bottom, 0.0L},
      {1.5f, 0.5f, 0.0L, 0.0L},              // an end above 1 unit: no fitting
      {0.0f, 0.5f, bottom, 0.0L},            // corner 1 takes corner 4
  };
  for (const Case& c : cases) {
    Emitted e;
    // The closing piece of side 0 draws record 5, so only its stored corners matter here.
    DefaultFaceUVs(e.sector.WallFaces[5]);
    tsector_view view = FloorView(0, 0, {5001, 0, 0, 0}, {0, 0}, 3);
    // Side 0's ends are corners 1 and 2. With base 0 there are no pieces, so the single quad is
    // the closing piece.
    view.Corners = {c.hP, c.hQ, 0, 0};
    e.Emit(view);
    ASSERT_EQ(e.s.Count(), 6);
    const auto q = QuadAt(e.s.GL(), 0);
    EXPECT_NEAR(static_cast<double>(q[0].v), static_cast<double>(c.v1), 1e-6) << c.hP << "," << c.hQ;
    EXPECT_NEAR(static_cast<double>(q[1].v), static_cast<double>(c.v2), 1e-6) << c.hP << "," << c.hQ;
    EXPECT_FLOAT_EQ(-q[0].y, 10.0f + c.hP);
    EXPECT_FLOAT_EQ(-q[1].y, 10.0f + c.hQ);
  }
}

TEST(SectorFaces, TextureCornersInsetThenFlippedThenTurned) {
  struct Case {
    uint8_t flip, rotation;
    std::array<int, 4> u, v;  // which inset corner's u and v each corner ends with
  };
  // Flip swaps u between corners 1 and 2 and between corners 3 and 4, leaving v alone. Rotation
  // then gives each corner the previous corner's values per quarter turn, counted modulo 4, so 4
  // acts as 0, 5 as 1 and 255 as 3. For flip 1 with rotation 1, the flipped u order 2, 1, 4, 3
  // turns once into 3, 2, 1, 4.
  const Case cases[] = {
      {0, 0, {1, 2, 3, 4}, {1, 2, 3, 4}}, {0, 1, {4, 1, 2, 3}, {4, 1, 2, 3}},
      {0, 4, {1, 2, 3, 4}, {1, 2, 3, 4}}, {0, 5, {4, 1, 2, 3}, {4, 1, 2, 3}},
      {1, 0, {2, 1, 4, 3}, {1, 2, 3, 4}}, {1, 1, {3, 2, 1, 4}, {4, 1, 2, 3}},
      {1, 255, {1, 4, 3, 2}, {2, 3, 4, 1}},
  };
  // Sums of powers of two, so each value stays exact in float after the 1/256 inset and EXPECT_EQ
  // can compare it.
  const std::array<tuv, 4> stored = {tuv{0.125f, 0.25f}, tuv{0.5f, 0.375f}, tuv{0.625f, 0.75f}, tuv{0.0625f, 0.875f}};
  std::array<std::pair<long double, long double>, 4> inset;
  for (std::size_t i = 0; i < 4; ++i) inset[i] = {stored[i].u, stored[i].v};
  inset[1].first -= kInset;
  inset[2].first -= kInset;
  inset[2].second -= kInset;
  inset[3].second -= kInset;
  for (const Case& c : cases) {
    Emitted e;
    e.sector.FloorFace.UV = stored;
    e.sector.FloorFace.Texture = 7;
    e.sector.FloorFace.Flip = c.flip;
    e.sector.FloorFace.Rotation = c.rotation;
    // Floor faces on and all sides off: a single quad.
    e.Emit(FloorView(0, 0, {0, 0, 0, 0}, {5001, 5001}, 3));
    ASSERT_EQ(e.s.Count(), 6);
    const auto q = QuadAt(e.s.GL(), 0);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(q[i].u, inset[static_cast<std::size_t>(c.u[i] - 1)].first) << int{c.flip} << "/" << int{c.rotation};
      EXPECT_EQ(q[i].v, inset[static_cast<std::size_t>(c.v[i] - 1)].second) << int{c.flip} << "/" << int{c.rotation};
    }
    // Floor corner 1 lies at (X, Z - 1).
    EXPECT_FLOAT_EQ(q[0].x, 4);
    EXPECT_FLOAT_EQ(q[0].z, -8);
  }
}

TEST(SectorFaces, FloorFaceTextureByDisplayAndViewTexture) {
  struct Case {
    bool textured;
    uint16_t own, viewTexture;
    int32_t texture;
    bool unitSquare;
  };
  // In textured display a non-zero own texture wins. Texture 9999 is kept in either display and is
  // drawn over the unit square. View texture 6003 replaces even a set own texture, while 5004 does
  // not. Otherwise the view texture is drawn over the unit square.
  const Case cases[] = {
      {true, 7, 5001, 7, false},     {true, 0, 5001, 5001, true},  {false, 7, 5001, 5001, true},
      {true, 9999, 5001, 9999, true}, {false, 9999, 5003, 9999, true},
      {true, 7, 6003, 6003, true},   // a mark picture covers the whole face
      {true, 7, 5004, 7, false},
  };
  for (const Case& c : cases) {
    Emitted e;
    e.s.scene->Textured = c.textured;
    // A stored quarter of the texture, so corner 3 at (1, 1) shows that the whole texture was used
    // instead.
    e.sector.FloorFace.UV = {tuv{0.25f, 0.25f}, tuv{0.5f, 0.25f}, tuv{0.5f, 0.5f}, tuv{0.25f, 0.5f}};
    e.sector.FloorFace.Texture = c.own;
    e.Emit(FloorView(0, 0, {0, 0, 0, 0}, {c.viewTexture, c.viewTexture}, 3));
    ASSERT_EQ(e.s.Count(), 6);
    const auto q = QuadAt(e.s.GL(), 0);
    EXPECT_EQ(q[0].Texture, c.texture) << c.own << " " << c.viewTexture;
    EXPECT_EQ(q[2].u == 1 && q[2].v == 1, c.unitSquare) << c.own << " " << c.viewTexture;
  }
}

TEST(SectorFaces, WallTextureByDisplay) {
  struct Case {
    bool textured;
    uint16_t own;
    int32_t texture;
  };
  // Unlike the floor, a textured wall with own texture 0 keeps 0 rather than taking the view
  // texture, and 9999 in textured display keeps its stored corners.
  for (const Case& c : {Case{true, 7, 7}, Case{true, 0, 0}, Case{false, 7, 5001}, Case{false, 0, 5001},
                        Case{false, 9999, 9999}, Case{true, 9999, 9999}}) {
    Emitted e;
    e.s.scene->Textured = c.textured;
    e.sector.WallFaces[6].Texture = c.own;  // group 1, piece 0
    // Base 1 gives side 1 one piece plus the closing piece: 12 vertices.
    e.Emit(FloorView(1, 1, {0, 5001, 0, 0}, {0, 0}, 3));
    ASSERT_EQ(e.s.Count(), 12);
    EXPECT_EQ(e.s.V(0).Texture, c.texture) << c.textured << " " << c.own;
    const auto q = QuadAt(e.s.GL(), 0);
    EXPECT_EQ(q[2].u == 1 && q[2].v == 1, !c.textured) << "unit square only when not textured";
  }
}

TEST(SectorFaces, AttributeColours) {
  struct Case {
    uint8_t attributes;
    bool show;
    uint32_t colour;
  };
  // With the switch on, bit 1 colours green and bit 2 blue, both together give the face colour,
  // and bit 7 makes no difference (129 colours like 1). With the switch off, the face colour
  // stays.
  for (const Case& c : {Case{0, true, Rgb(4, 5, 6)}, Case{1, true, Rgb(0, 255, 0)}, Case{129, true, Rgb(0, 255, 0)},
                        Case{2, true, Rgb(0, 0, 255)}, Case{3, true, Rgb(4, 5, 6)}, Case{1, false, Rgb(4, 5, 6)}}) {
    Emitted e;
    e.s.scene->ShowTextureAttrib = c.show;
    e.sector.FloorFace.Texture = 7;
    e.sector.FloorFace.Attributes = c.attributes;
    e.Emit(FloorView(0, 0, {0, 0, 0, 0}, {5001, 5001}, 3));
    ASSERT_EQ(e.s.Count(), 6);
    EXPECT_EQ(Colour(e.s.V(0)), c.colour) << int{c.attributes} << " " << c.show;
  }
}

TEST(SectorFaces, SplitFloorWithAWallTriangleDrawsADiagonalWall) {
  Emitted e;
  // Split 1: c4 (the free corner of triangle A) at 3.75 above a base of 0.
  tsector_view view = FloorView(0, 0, {0, 5001, 5001, 0}, {5003, 5003}, 4);
  // Only c4 rises; base 0 and room height 4 make each wall four pieces.
  view.Corners = {0, 0, 0, 3.75f};
  e.Emit(view, 1);
  // Sides 1 and 2 are full-height walls of 4 pieces without closing pieces,
  // then the diagonal wall of 4 pieces, then triangle B.
  ASSERT_EQ(e.s.Count(), 6 * 4 * 3 + 3);
  for (int k = 0; k < 4; ++k) {
    // Quads 8..11 come after the eight quads of the two side walls.
    const auto q = QuadAt(e.s.GL(), 6 * (8 + k));
    // The diagonal wall's pieces are tagged as side 0's records on the floor layer.
    EXPECT_EQ(std::make_tuple(q[0].Tag.Upper, q[0].Tag.Entry, q[0].Tag.FaceKind), std::make_tuple(0, k, 0));
    EXPECT_FLOAT_EQ(q[0].x, 4);   // from (X, Z) ...
    EXPECT_FLOAT_EQ(q[0].z, -7);
    EXPECT_FLOAT_EQ(q[1].x, 5);   // ... to (X + 1, Z - 1)
    EXPECT_FLOAT_EQ(q[1].z, -8);
    EXPECT_FLOAT_EQ(-q[3].y, 10.0f + k);
    // It takes the face colour, not the side colour.
    EXPECT_EQ(Colour(q[0]), Rgb(4, 5, 6));
  }
  // Vertex 72 starts triangle B, the only floor triangle drawn; it names face entry 1 and keeps
  // the view's face texture.
  EXPECT_EQ(e.s.V(6 * 12).Tag.Entry, 1);
  EXPECT_EQ(e.s.V(6 * 12).Tag.FaceKind, 4);
  EXPECT_EQ(e.s.V(6 * 12).Texture, 5003);
}

TEST(SectorFaces, SplitKindsGiveTheirTriangles) {
  struct Case {
    int split;
    int16_t pass;
    int32_t vertices;
    std::vector<uint8_t> entries;  // face entries in emission order
  };
  // Split 2 draws the floor's entry 1 first but the ceiling's entry 0 first. Split 3 on the floor
  // and 7 on the ceiling draw nothing for this flat sector.
  const Case cases[] = {
      {0, 0, 6, {0}},    {1, 0, 6, {0, 1}}, {2, 0, 6, {1, 0}}, {3, 0, 0, {}},
      {0, 1, 6, {0}},    {1, 1, 6, {0, 1}}, {2, 1, 6, {0, 1}}, {7, 1, 0, {}},
  };
  for (const Case& c : cases) {
    Emitted e;
    tsector_view view = FloorView(0, 0, {0, 0, 0, 0}, {5001, 5001}, 3);
    view.Pass = c.pass;
    e.Emit(view, c.split);
    ASSERT_EQ(e.s.Count(), c.vertices) << c.split << "/" << c.pass;
    // Two entries mean two triangles of three vertices each; one entry means a quad of six.
    const int32_t per = c.entries.size() == 2 ? 3 : 6;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      const TxGLVertex& v = e.s.V(static_cast<int32_t>(i) * per);
      EXPECT_EQ(v.Tag.Entry, c.entries[i]);
      EXPECT_EQ(v.Tag.Upper, c.pass);
      EXPECT_EQ(v.Tag.FaceKind, 4);
    }
  }
}

TEST(SectorFaces, FloorAndCeilingCornersInTheirOrder) {
  struct Corner {
    float x, y, z;  // y above (floor) or below (ceiling) Y = 10
    int texture;    // texture corner 1..4
  };
  struct Case {
    int16_t pass;
    int split;
    bool quad;
    std::vector<Corner> corners;  // in emission order (a quad's as corners 1..4)
  };
  // c1..c4 = 0.25, 0.5, 0.75, 1 at (X, Z), (X + 1, Z), (X + 1, Z - 1), (X, Z - 1).
  const Case cases[] = {
      {0, 0, true, {{4, 1, -8, 1}, {5, 0.75f, -8, 2}, {5, 0.5f, -7, 3}, {4, 0.25f, -7, 4}}},
      {0, 1, false, {{4, 1, -8, 1}, {5, 0.75f, -8, 2}, {4, 0.25f, -7, 4},
                     {5, 0.75f, -8, 2}, {5, 0.5f, -7, 3}, {4, 0.25f, -7, 4}}},
      {0, 2, false, {{4, 1, -8, 1}, {5, 0.75f, -8, 2}, {5, 0.5f, -7, 3},
                     {4, 1, -8, 1}, {5, 0.5f, -7, 3}, {4, 0.25f, -7, 4}}},
      {1, 0, true, {{4, 0.25f, -7, 1}, {5, 0.5f, -7, 2}, {5, 0.75f, -8, 3}, {4, 1, -8, 4}}},
      {1, 1, false, {{4, 0.25f, -7, 1}, {5, 0.75f, -8, 3}, {4, 1, -8, 4},
                     {4, 0.25f, -7, 1}, {5, 0.5f, -7, 2}, {5, 0.75f, -8, 3}}},
      {1, 2, false, {{4, 0.25f, -7, 1}, {5, 0.5f, -7, 2}, {4, 1, -8, 4},
                     {5, 0.5f, -7, 2}, {5, 0.75f, -8, 3}, {4, 1, -8, 4}}},
  };
  // Untextured display puts texture corners 1..4 at these unit-square corners. The floor's texture
  // corner 1 is c4 and the ceiling's is c1. Split 1 shares c1 and c3 between its triangles, and
  // split 2 shares c2 and c4.
  const long double unit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    Emitted e;
    e.s.scene->Textured = false;
    tsector_view view = FloorView(0, 0, {0, 0, 0, 0}, {5001, 5001}, 3);
    view.Pass = c.pass;
    view.Corners = {0.25f, 0.5f, 0.75f, 1.0f};
    e.Emit(view, c.split);
    ASSERT_EQ(e.s.Count(), 6) << c.pass << "/" << c.split;
    std::vector<TxGLVertex> got;
    if (c.quad) {
      const auto q = QuadAt(e.s.GL(), 0);
      got.assign(q.begin(), q.end());
    } else {
      for (int32_t i = 0; i < 6; ++i) got.push_back(e.s.V(i));
    }
    ASSERT_EQ(got.size(), c.corners.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Corner& k = c.corners[i];
      // A floor corner lies h above Y and a ceiling corner h below it: on pass 1, c1 at 0.25 comes
      // back as 9.75.
      const float y = c.pass == 0 ? 10 + k.y : 10 - k.y;
      EXPECT_FLOAT_EQ(got[i].x, k.x) << c.pass << "/" << c.split << " corner " << i;
      EXPECT_FLOAT_EQ(-got[i].y, y) << c.pass << "/" << c.split << " corner " << i;
      EXPECT_FLOAT_EQ(got[i].z, k.z) << c.pass << "/" << c.split << " corner " << i;
      EXPECT_EQ(got[i].u, unit[k.texture - 1][0]) << c.pass << "/" << c.split << " corner " << i;
      EXPECT_EQ(got[i].v, unit[k.texture - 1][1]) << c.pass << "/" << c.split << " corner " << i;
    }
  }
}

TEST(SectorFaces, CeilingPiecesHangFromTheTop) {
  Emitted e;
  // Ceiling walls of side 0 use records 24..29, after the floor's 24 records.
  for (int k = 0; k < 6; ++k) e.sector.WallFaces[static_cast<std::size_t>(24 + k)].Texture = static_cast<uint16_t>(200 + k);
  // Base 2 in a room 3 high gives two ceiling pieces plus a closing piece.
  tsector_view view = FloorView(2, 2, {5001, 0, 0, 0}, {0, 0}, 3);
  view.Pass = 1;
  e.Emit(view);
  ASSERT_EQ(e.s.Count(), 18);
  for (int k = 0; k < 2; ++k) {
    const auto q = QuadAt(e.s.GL(), 6 * k);
    // Piece k hangs from 10 - k down to 9 - k.
    EXPECT_FLOAT_EQ(-q[0].y, 10.0f - k);
    EXPECT_FLOAT_EQ(-q[3].y, 9.0f - k);
    EXPECT_EQ(q[0].Texture, 200 + k);
    EXPECT_EQ(std::make_tuple(q[0].Tag.Upper, q[0].Tag.Entry, q[0].Tag.FaceKind), std::make_tuple(1, k, 0));
  }
  // The closing piece again takes the group's sixth record.
  EXPECT_EQ(QuadAt(e.s.GL(), 12)[0].Tag.Entry, 5);
  EXPECT_EQ(QuadAt(e.s.GL(), 12)[0].Texture, 205);
}

TEST(SectorFaces, TaggedFaceNamesOneRecordOrNone) {
  tcuarto_sector s;
  std::set<const tface_texture*> seen;
  for (uint8_t upper = 0; upper <= 1; ++upper) {
    for (uint8_t kind = 0; kind <= 4; ++kind) {
      for (uint8_t entry = 0; entry < (kind == 4 ? 2 : 6); ++entry) {
        TPickTag tag;
        tag.Upper = upper;
        tag.FaceKind = kind;
        tag.Entry = entry;
        const tface_texture* face = TaggedFace(s, tag);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(seen.insert(face).second) << "two tags name one record";
      }
    }
  }
  // Four wall kinds of six entries on two layers give 48 records, and two split triangles per
  // layer give 4 more; each record is named by exactly one tag.
  EXPECT_EQ(seen.size(), 48u + 4u);
  // An Upper past 1, a kind past 4, a triangle entry past 1 or a wall entry past 5 names nothing.
  for (auto [upper, kind, entry] : {std::tuple{2, 0, 0}, std::tuple{0, 5, 0}, std::tuple{0, 4, 2}, std::tuple{1, 0, 6}}) {
    TPickTag tag;
    tag.Upper = static_cast<uint8_t>(upper);
    tag.FaceKind = static_cast<uint8_t>(kind);
    tag.Entry = static_cast<uint8_t>(entry);
    EXPECT_EQ(TaggedFace(s, tag), nullptr);
  }
}

}  // namespace
