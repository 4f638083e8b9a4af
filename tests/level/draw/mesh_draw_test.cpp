// Object meshes and moveables drawn into a drawing layer: shading, coloured
// faces, placement, the mesh-tree walk, skins and frame bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "draw_fixture.h"
#include "level/draw/mesh_draw.h"

namespace {

using draw_test::AddSquareMesh;
using draw_test::AddTexture;
using draw_test::LoadedLevel;
using draw_test::Prepare;
using draw_test::Texture;

// The sixteen bytes go to Texture, which puts four bytes into each of the four corners; every test
// that draws a textured face uses them as object texture 0.
constexpr std::array<uint8_t, 16> kPlainCorners = {1, 0, 1, 0, 255, 63, 1, 0, 255, 63, 255, 63, 1, 0, 255, 63};

TEST(DrawMesh, ShadesTexturedFacesByLightValue) {
  struct Case {
    const char* name;
    int32_t code;
    int16_t light;
    bool normals, fullBright;
    std::array<int32_t, 3> rgb;  // of colour (200, 100, 50)
  };
  // The colour argument packs red in the low byte, then green and blue, so each row scales 200,
  // 100 and 50 by the same shade: "tr1 half" gives 200 * 128 / 256 = 100, 100 * 128 / 256 = 50 and
  // 50 * 128 / 256 = 25. TR1 light 0 leaves the colour whole, while TR3 light 4096 already halves
  // it.
  const Case cases[] = {
      {"tr1 dark 0", TR1, 0, false, false, {200, 100, 50}},
      {"tr1 half", TR1, 16384, false, false, {100, 50, 25}},       // q 127, shade 128
      {"tr2 4096", TR2, 4096, false, false, {175, 87, 43}},        // 4096 / 128.498039 = 31
      {"trg full", TR2_TRG, 32767, false, false, {0, 0, 0}},       // q 255
      {"tr3 capped", TR3, 9000, false, false, {0, 0, 0}},          // as 8191
      {"tr3 4096", TR3, 4096, false, false, {100, 50, 25}},        // 4096 / 32.121568 = 127
      {"tr4 4096", TR4, 4096, false, false, {100, 50, 25}},
      {"trc negative", TRC, -100, false, false, {1, 0, 0}},        // q -3, shade 2
      {"normals", TR4, 8191, true, false, {200, 100, 50}},
      {"full bright", TR1, 32767, false, true, {200, 100, 50}},
  };
  for (const Case& c : cases) {
    auto level = LoadedLevel(c.code);
    AddTexture(*level, Texture(3, kPlainCorners));
    Tmesh_list meshes;
    AddSquareMesh(meshes);
    tmesh_entry& mesh = meshes.Meshes[0];
    // The sign of NumNormals picks the lighting: a negative count makes DrawMesh shade by the
    // Lights values, and a positive one keeps the full colour, as the "normals" row shows.
    mesh.NumNormals = c.normals ? 4 : -4;
    mesh.Lights.fill(c.light);
    TxGL gl;
    Prepare(gl);
    // Argument 1000 is added to the texture's tile (1000 + 3 = 1003 below). The three flags are
    // centred, full bright and flat, and the last argument is the packed colour.
    DrawMesh(*level, gl, 1000, meshes, 0, {}, false, c.fullBright, false, 200 | (100 << 8) | (50 << 16));
    // The single rectangle is drawn as two triangles, so it gives six vertices.
    ASSERT_EQ(gl.VertexList().Count(), 6) << c.name;
    const TxGLVertex& v = gl.VertexList()[0];
    EXPECT_EQ((std::array<int32_t, 3>{v.Red, v.Green, v.Blue}), c.rgb) << c.name;
    EXPECT_EQ(v.Texture, 1003) << c.name;
  }
}

TEST(DrawMesh, FlatFacesTakeTheLayerColourAndTheTileOfTheTexture) {
  auto level = LoadedLevel(TR4);
  AddTexture(*level, Texture(0x8005, kPlainCorners));  // bit 15 is not part of the page
  Tmesh_list meshes;
  AddSquareMesh(meshes);
  meshes.Meshes[0].NumNormals = -4;
  meshes.Meshes[0].Lights.fill(8191);
  TxGL gl;
  Prepare(gl);
  gl.SetColor(10, 20, 30);
  // The flat flag is set here, so the faces take the layer colour set just above rather than the
  // 0xFFFFFF argument, and they are not shaded by the 8191 lights.
  DrawMesh(*level, gl, 1000, meshes, 0, {}, false, false, true, 0xFFFFFF);
  ASSERT_EQ(gl.VertexList().Count(), 6);
  for (int32_t i = 0; i < 6; ++i) {
    const TxGLVertex& v = gl.VertexList()[i];
    EXPECT_EQ((std::array<int32_t, 3>{v.Red, v.Green, v.Blue}), (std::array<int32_t, 3>{10, 20, 30}));
    EXPECT_EQ(v.Texture, 1005);
  }
}

TEST(DrawMesh, ColouredFacesByVersionAndNeverShaded) {
  struct Case {
    int32_t code;
    int32_t vertices;  // 6 for the rectangle and 3 for the triangle, or none
  };
  // Only TR1 and TR3 draw coloured faces; for TR4 and TRC the same faces add no vertices at all.
  for (const Case& c : {Case{TR1, 9}, Case{TR3, 9}, Case{TR4, 0}, Case{TRC, 0}}) {
    auto level = LoadedLevel(c.code);
    level->Palette[3] = 63;
    level->Palette16[4] = 255;
    Tmesh_list meshes;
    AddSquareMesh(meshes);
    tmesh_entry& mesh = meshes.Meshes[0];
    mesh.NumTexturedRectangles = 0;
    mesh.NumNormals = -4;
    mesh.Lights.fill(20000);
    mesh.NumColouredRectangles = 1;
    // Word 0x0101 has index 1 in both bytes. TR1 reads the low byte into the six-bit Palette
    // (entry 1 starts at byte 3, where 63 gives 255), and TR3 reads the high byte into Palette16
    // (entry 1 starts at 4).
    mesh.ColouredRectangles[0] = {{0, 1, 2, 3}, 0x0101, 0};
    mesh.NumColouredTriangles = 1;
    mesh.ColouredTriangles[0] = {{0, 1, 2}, 0x0101, 0};
    TxGL gl;
    Prepare(gl);
    gl.SetColor(1, 2, 3);
    gl.SetTexture(77);
    DrawMesh(*level, gl, 1000, meshes, 0, {}, false, false, false, 0x808080);
    ASSERT_EQ(gl.VertexList().Count(), c.vertices) << c.code;
    for (int32_t i = 0; i < c.vertices; ++i) {
      const TxGLVertex& v = gl.VertexList()[i];
      // Coloured faces use the ColorFaceTexture set by Prepare rather than the texture 77 set on
      // the layer.
      EXPECT_EQ(v.Texture, 5002);
      EXPECT_EQ(v.Red, 255);  // palette red, whatever the light values and colour
      EXPECT_EQ(v.Green, c.code == TR1 ? 3 : 0);
    }
    // The current colour comes back; a later flat face shows it.
    gl.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    // DrawMesh sets its own colour for each coloured face, so this checks that it puts the layer
    // colour back before it returns.
    const TxGLVertex& after = gl.VertexList()[gl.VertexList().Count() - 1];
    EXPECT_EQ((std::array<int32_t, 3>{after.Red, after.Green, after.Blue}), (std::array<int32_t, 3>{1, 2, 3}));
  }
}

TEST(DrawMesh, UnitSquareUVsForColouredFaces) {
  auto level = LoadedLevel(TR1);
  Tmesh_list meshes;
  AddSquareMesh(meshes);
  tmesh_entry& mesh = meshes.Meshes[0];
  mesh.NumTexturedRectangles = 0;
  mesh.NumColouredTriangles = 1;
  mesh.ColouredTriangles[0] = {{0, 1, 2}, 0, 0};
  TxGL gl;
  Prepare(gl);
  DrawMesh(*level, gl, 1000, meshes, 0, {}, false, false, false, 0xFFFFFF);
  ASSERT_EQ(gl.VertexList().Count(), 3);
  // Each coloured face maps its corners onto the unit square in order, so the triangle's three
  // corners get (0,0), (1,0) and (1,1).
  const long double expected[3][2] = {{0, 0}, {1, 0}, {1, 1}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gl.VertexList()[i].u, expected[i][0]);
    EXPECT_EQ(gl.VertexList()[i].v, expected[i][1]);
  }
}

TEST(DrawMesh, PlacesScalesAndCentres) {
  auto level = LoadedLevel(TR4);
  AddTexture(*level, Texture(0, kPlainCorners));
  Tmesh_list meshes;
  AddSquareMesh(meshes);
  // Only vertex 1 is moved, so one vertex carries all of the expected positions.
  meshes.Meshes[0].Vertices[1] = {1024, -512, 0};
  meshes.Meshes[0].CentringOffset = {-0.5, 0.25, 1.0};
  struct Case {
    const char* name;
    TMeshPlacement place;
    bool centred;
    float x, y, z;  // stored position of vertex 1 (the layer keeps y downwards)
  };
  // The expected values fit the rule position plus game units times scale over 100. For "placed",
  // x = 1 + 1024 * 0.1 / 100 = 2.024. Turning by 180 mirrors x to 1 - 1.024. When centred, the
  // placement is ignored and CentringOffset is added, with its y taken off.
  const Case cases[] = {
      {"placed", {1, 2, 3, 0, 0.1f}, false, 2.024f, -2.512f, 3.0f},
      {"turned", {1, 2, 3, 180, 0.1f}, false, -0.024f, -2.512f, 3.0f},
      {"preview scale", {0, 0, 0, 0, 1.0f}, false, 10.24f, -5.12f, 0.0f},
      {"centred", {7, 7, 7, 90, 1.0f}, true, 10.24f - 0.5f, -5.12f - 0.25f, 1.0f},
  };
  for (const Case& c : cases) {
    TxGL gl;
    Prepare(gl);
    DrawMesh(*level, gl, 1000, meshes, 0, c.place, c.centred, false, false, 0xFFFFFF);
    // AddQuadRGB emits corners 1, 3, 4, 1, 2, 3: vertex 1 of the mesh is the fifth.
    ASSERT_EQ(gl.VertexList().Count(), 6) << c.name;
    const TxGLVertex& v = gl.VertexList()[4];
    EXPECT_NEAR(v.x, c.x, 1e-4) << c.name;
    EXPECT_NEAR(v.y, c.y, 1e-4) << c.name;
    EXPECT_NEAR(v.z, c.z, 1e-4) << c.name;
    // DrawMesh pops every matrix it pushes, so the stack ends empty.
    EXPECT_EQ(gl.StackDepth(), 0) << c.name;
  }
}

TEST(DrawMesh, SkipsWhatLiesOutsideItsData) {
  auto level = LoadedLevel(TR4);
  AddTexture(*level, Texture(0, kPlainCorners));
  Tmesh_list meshes;
  AddSquareMesh(meshes);
  tmesh_entry& mesh = meshes.Meshes[0];
  mesh.NumTexturedRectangles = 3;
  mesh.TexturedRectangles[1] = {{0, 1, 2, 4}, 0, 0};  // vertex 4 of 4
  mesh.TexturedRectangles[2] = {{0, 1, 2, 3}, 1, 0};  // object texture 1 of 1
  mesh.NumTexturedTriangles = 500;                    // more than the list holds
  mesh.TexturedTriangles.fill({{0, 1, 2}, 0, 0});
  TxGL gl;
  Prepare(gl);
  DrawMesh(*level, gl, 1000, meshes, 0, {}, false, false, false, 0xFFFFFF);
  // The rectangle with vertex index 4 and the one with texture 1 are both dropped, and the 500
  // triangles are cut to kMeshMaxFaces, three vertices each.
  EXPECT_EQ(gl.VertexList().Count(), 6 + 3 * static_cast<int32_t>(kMeshMaxFaces));
  // The list holds one mesh, so any other index, negative or too large, draws nothing.
  for (int32_t index : {-1, 1, 1000}) {
    TxGL none;
    Prepare(none);
    DrawMesh(*level, none, 1000, meshes, index, {}, false, false, false, 0xFFFFFF);
    EXPECT_EQ(none.VertexList().Count(), 0) << index;
  }
}

// Meshes 0 (side 10), 1 (1024) and 2 (2048); mesh pointers 0 0 1 2; moveable
// 0 has two meshes on pointers 0 and 1, the skin starts at pointer 2.
struct Rig {
  std::unique_ptr<Ttrlevel> level = LoadedLevel(TR4);
  Tmesh_list meshes;
  Rig() {
    AddTexture(*level, Texture(0, kPlainCorners));
    AddSquareMesh(meshes, 10);
    AddSquareMesh(meshes, 1024);
    AddSquareMesh(meshes, 2048);
    // Moveable 0 owns pointers 0 and 1. Skin substitution moves them to pointers 2 and 3, which
    // are meshes 1 and 2, so mesh 0 (side 10) only appears when it is exempt.
    meshes.PointerMesh = {0, 0, 1, 2};
    meshes.SkinFirstPointer = 2;
    meshes.SkinExemptMoveable = 5;
    meshes.SkinExemptMesh = 1;
    level->Moveables.resize(1);
    level->NumMoveables = 1;
    tmoveable& m = level->Moveables[0];
    m.NumMeshes = 2;
    m.StartingMesh = 0;
    m.MeshTree = 0;
    m.Animation = 0;
    // Four words make one tree node: a flag word, then x, y and z. Only the moveable's second mesh
    // reads a node.
    level->MeshTrees = {0, 4096, 0, 0};  // node of mesh 2: flags 0, x 4096
    level->NumMeshTrees = 4;
    level->Animations.resize(1);
    // With 13 words a frame there are 6 words of bounds, 3 of root offset and 2 words of three
    // packed angles for each of the two meshes.
    level->Animations[0].FrameSize = 13;
    level->NumAnimations = 1;
    // bounding box, root offset (100, 200, 300), two meshes of zero angles
    level->Frames = {0, 0, 0, 0, 0, 0, 100, 200, 300, 0, 0, 0, 0};
    level->NumFrames = 13;
  }
  // Smallest and largest stored x over the vertices of the draw.
  static std::pair<float, float> XRange(const TxGL& gl, int32_t from, int32_t to) {
    // With an empty range the starting values come back unchanged.
    float lo = 1e9f, hi = -1e9f;
    for (int32_t i = from; i < to; ++i) {
      lo = std::min(lo, gl.VertexList()[i].x);
      hi = std::max(hi, gl.VertexList()[i].x);
    }
    return {lo, hi};
  }
};

TEST(DrawPlacedMoveable, WalksTheMeshTreeFromTheRootOffset) {
  Rig rig;
  TxGL gl;
  Prepare(gl);
  gl.SetColor(9, 8, 7);
  TPickTag tag;
  tag.Kind = 3;
  tag.ObjectIndex = 12;
  gl.SetPickTag(tag);
  gl.SetSlot(5);
  // The placement is x, y, z, angle and scale. At scale 0.1, 100 game units come to 0.1 layer
  // units.
  DrawPlacedMoveable(*rig.level, gl, 1000, rig.meshes, 0, {1, 2, 3, 0, 0.1f}, {});
  ASSERT_EQ(gl.VertexList().Count(), 12);
  // Mesh 1 (skin mesh 1, side 1024) at the root offset, mesh 2 (skin mesh 2,
  // side 2048) 4096 further along x.
  const auto [lo1, hi1] = Rig::XRange(gl, 0, 6);
  // 1 + 100 * 0.1 / 100 = 1.1: the root x offset is added to the placed x.
  EXPECT_NEAR(lo1, 1.1f, 1e-4);
  EXPECT_NEAR(hi1, 1.1f + 1.024f, 1e-4);
  const auto [lo2, hi2] = Rig::XRange(gl, 6, 12);
  EXPECT_NEAR(lo2, 1.1f + 4.096f, 1e-4);
  EXPECT_NEAR(hi2, 1.1f + 4.096f + 2.048f, 1e-4);
  // Placement y 2 is stored as -2, and root y 200 adds 0.2. Root z 300 is taken off z, so it ends
  // at 3 - 0.3.
  EXPECT_NEAR(gl.VertexList()[0].y, -2.0f + 0.2f, 1e-4);
  EXPECT_NEAR(gl.VertexList()[0].z, 3.0f - 0.3f, 1e-4);
  for (int32_t i = 0; i < 12; ++i) {
    const TxGLVertex& v = gl.VertexList()[i];
    EXPECT_EQ((std::array<int32_t, 3>{v.Red, v.Green, v.Blue}), (std::array<int32_t, 3>{9, 8, 7}));
    EXPECT_EQ(v.Tag, tag);
    EXPECT_EQ(v.Slot, 5);
  }
  EXPECT_EQ(gl.StackDepth(), 0);

  TxGL bare;
  Prepare(bare);
  TMoveablePose pose;
  // Without the root offset, and at the origin with scale 1, the first mesh starts at 0 in x and
  // y.
  pose.NoRootOffset = true;
  DrawPlacedMoveable(*rig.level, bare, 1000, rig.meshes, 0, {0, 0, 0, 0, 1.0f}, pose);
  EXPECT_NEAR(Rig::XRange(bare, 0, 6).first, 0.0f, 1e-4);
  EXPECT_NEAR(bare.VertexList()[0].y, 0.0f, 1e-4);
}

TEST(DrawPlacedMoveable, SkinSubstitutionSparesTheExemptPair) {
  struct Case {
    uint32_t exemptMoveable, exemptMesh;
    int32_t vertices;  // mesh 0 has no faces in this rig when exempt
    float firstWidth;
  };
  // With exempt pair (0, 1) the first mesh keeps its own mesh 0, giving a width of 10 * 0.1 / 100
  // = 0.010. With (0, 2) and (5, 1) it is still replaced by mesh 1, giving 1.024.
  const Case cases[] = {{5, 1, 12, 1.024f}, {0, 1, 12, 0.010f}, {0, 2, 12, 1.024f}};
  for (const Case& c : cases) {
    Rig rig;
    rig.meshes.SkinExemptMoveable = c.exemptMoveable;
    rig.meshes.SkinExemptMesh = c.exemptMesh;
    TxGL gl;
    Prepare(gl);
    DrawPlacedMoveable(*rig.level, gl, 1000, rig.meshes, 0, {0, 0, 0, 0, 0.1f}, {});
    ASSERT_EQ(gl.VertexList().Count(), c.vertices);
    const auto [lo, hi] = Rig::XRange(gl, 0, 6);
    EXPECT_NEAR(hi - lo, c.firstWidth, 1e-4) << c.exemptMoveable << "," << c.exemptMesh;
  }
}

TEST(DrawPlacedMoveable, KeepsTheMatrixStackWhateverTheTreeSays) {
  for (int32_t flags : {0, 1, 2, 3}) {
    Rig rig;
    // All four flag values in the node word must leave the caller's pushed matrix in place.
    rig.level->MeshTrees[0] = flags;
    TxGL gl;
    Prepare(gl);
    gl.Translate(5, 6, 7);
    gl.PushMatrix();
    const D3DXMATRIX before = gl.Matrix();
    DrawPlacedMoveable(*rig.level, gl, 1000, rig.meshes, 0, {1, 1, 1, 45, 0.1f}, {});
    EXPECT_EQ(gl.StackDepth(), 1) << flags;
    // A byte comparison requires the top matrix to be exactly what it was, not just close to it.
    EXPECT_EQ(std::memcmp(&before, &gl.Matrix(), sizeof before), 0) << flags;
    EXPECT_EQ(gl.VertexList().Count(), 12);
  }
}

TEST(DrawPlacedMoveable, DrawsNothingOrTheRestPoseWhenDataIsMissing) {
  {
    Rig rig;  // no animations: the rest pose, no root offset
    // Without an animation there are no frame words, so the meshes sit in the rest pose. Mesh 2 is
    // still moved by the tree node's 4096, which is 40.96 at scale 1.
    rig.level->Moveables[0].Animation = -1;
    rig.level->Frames.clear();
    rig.level->NumFrames = 0;
    TxGL gl;
    Prepare(gl);
    DrawPlacedMoveable(*rig.level, gl, 1000, rig.meshes, 0, {0, 0, 0, 0, 1.0f}, {});
    ASSERT_EQ(gl.VertexList().Count(), 12);
    EXPECT_NEAR(Rig::XRange(gl, 0, 6).first, 0.0f, 1e-4);
    EXPECT_NEAR(Rig::XRange(gl, 6, 12).first, 40.96f, 1e-3);
  }
  {
    Rig rig;  // pointers, tree words and frame words past their tables
    // Six meshes against a pointer table of two and a skin start of 70000 put pointers past the
    // table. Those pointers draw nothing, and the matrix stack still ends empty.
    rig.level->Moveables[0].NumMeshes = 6;
    rig.meshes.PointerMesh = {0, 1};
    rig.meshes.SkinFirstPointer = 70000;
    TxGL gl;
    Prepare(gl);
    DrawPlacedMoveable(*rig.level, gl, 1000, rig.meshes, 0, {0, 0, 0, 0, 1.0f}, {});
    EXPECT_EQ(gl.VertexList().Count(), 6);  // pointer 1 only
    EXPECT_EQ(gl.StackDepth(), 0);
  }
  for (int32_t m : {-1, 1}) {
    Rig rig;
    TxGL gl;
    Prepare(gl);
    DrawPlacedMoveable(*rig.level, gl, 1000, rig.meshes, m, {}, {});
    EXPECT_EQ(gl.VertexList().Count(), 0);
  }
  Rig unloaded;
  // With the loaded marker cleared, the level counts as not loaded and nothing is drawn.
  unloaded.level->LoadedMarker.clear();
  TxGL gl;
  Prepare(gl);
  DrawPlacedMoveable(*unloaded.level, gl, 1000, unloaded.meshes, 0, {}, {});
  EXPECT_EQ(gl.VertexList().Count(), 0);
}

TEST(MoveableFrameBounds, GameUnitsWithoutTheRootOffsetZNegated) {
  Rig rig;
  // The moveable's first mesh is replaced by skin mesh 1, so changing mesh 1 moves the bounds.
  rig.meshes.Meshes[1].Vertices[1] = {1024, -512, 0};
  TxGL gl;
  Prepare(gl);
  // The bounds are for animation 0, frame 0. They are found without adding vertices and leave the
  // stack as it was, and the root offset of 100 does not shift them.
  const std::array<double, 6> box = MoveableFrameBounds(*rig.level, gl, rig.meshes, 0, 0, 0);
  // x 0 .. 4096 + 2048; y -512 .. 0; z stored as -z: -2048 .. 0, both negated.
  EXPECT_EQ(box, (std::array<double, 6>{0, -512, 2048, 6144, 0, 0}));
  EXPECT_EQ(gl.StackDepth(), 0);
  EXPECT_EQ(gl.VertexList().Count(), 0);
  for (int32_t m : {-1, 1}) {
    EXPECT_EQ(MoveableFrameBounds(*rig.level, gl, rig.meshes, m, 0, 0), (std::array<double, 6>{}));
  }
}

}  // namespace
