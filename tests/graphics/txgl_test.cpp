#include "graphics/txgl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>

#include "recording_device.h"

namespace {

using testing_graphics::RecordingEnvironment;
using testing_graphics::RecordingVertexBuffer;
using testing_graphics::TestControl;

TxGL MakeLayer() {
  TxGL gl;
  gl.LoadIdentity();
  return gl;
}

void ExpectVertex(const TxGLVertex& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-6f);
  EXPECT_NEAR(v.y, y, 1e-6f);
  EXPECT_NEAR(v.z, z, 1e-6f);
}

TEST(TxGLAdd, SlotAbove15IsIgnored) {
  TxGL gl = MakeLayer();
  gl.SetSlot(16);
  gl.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(gl.VertexList().Count(), 0);
  EXPECT_EQ(gl.Sequence(), 0);
  for (int s = 0; s < 16; ++s) EXPECT_EQ(gl.SlotCount(s), 0);
}

TEST(TxGLAdd, VertexNegatesYAndTakesTheCurrentState) {
  TxGL gl = MakeLayer();
  TPickTag tag;
  tag.Kind = 3;
  tag.ObjectIndex = 513;
  gl.SetSlot(2);
  gl.SetTexture(77);
  gl.SetPickTag(tag);
  gl.CurrentU = 0.25L;
  gl.CurrentV = 0.75L;
  gl.AddVertex(1, 2, 3, 10, 20, 30);
  ASSERT_EQ(gl.VertexList().Count(), 1);
  const TxGLVertex& v = gl.VertexList()[0];
  ExpectVertex(v, 1, -2, 3);
  EXPECT_EQ(v.Slot, 2);
  EXPECT_EQ(v.Texture, 77);
  EXPECT_EQ(v.Tag, tag);
  EXPECT_EQ(v.u, 0.25L);
  EXPECT_EQ(v.v, 0.75L);
  EXPECT_EQ(v.Red, 10);
  EXPECT_EQ(v.Blue, 30);
  EXPECT_EQ(gl.SlotCount(2), 1);
}

TEST(TxGLAdd, QuadWindings) {
  // Corner k sits at x = k so the order can be read back.
  TxGL gl = MakeLayer();
  gl.AddQuad(1, 0, 0, 0.1L, 0, 2, 0, 0, 0.2L, 0, 3, 0, 0, 0.3L, 0, 4, 0, 0, 0.4L, 0);
  ASSERT_EQ(gl.VertexList().Count(), 6);
  const float quad[] = {2, 3, 1, 4, 1, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gl.VertexList()[i].x, quad[i]) << i;
  EXPECT_EQ(gl.CurrentU, 0.3L);  // the last corner added

  TxGL rgb = MakeLayer();
  rgb.AddQuadRGB(1, 0, 0, 1, 1, 1, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 3, 0, 0, 3, 3, 3, 0, 0, 4, 0, 0, 4, 4, 4, 0, 0);
  const float quadRgb[] = {1, 3, 4, 1, 2, 3};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rgb.VertexList()[i].x, quadRgb[i]) << i;
    EXPECT_EQ(rgb.VertexList()[i].Red, static_cast<int32_t>(quadRgb[i])) << i;
  }
}

TEST(TxGLAdd, BoxPyramidAndSphereComeInWholeTriangles) {
  TxGL gl = MakeLayer();
  gl.AddBox(0, 0, 0, 1, 2);
  EXPECT_EQ(gl.VertexList().Count(), 36);
  gl.AddPyramid(0, 0, 0, 2, 1, 1);
  EXPECT_EQ(gl.VertexList().Count(), 36 + 18);
  gl.AddSphere(12, 12, 5, 0, 0, 1.0f);
  EXPECT_EQ(gl.VertexList().Count(), 36 + 18 + 264 * 3);
  // The sphere sits around its middle point (y negated by the layer).
  const TxGLVertex& last = gl.VertexList()[gl.VertexList().Count() - 1];
  EXPECT_NEAR(std::hypot(last.x - 5.0f, last.y, last.z), 1.0f, 1e-5f);
}

TEST(TxGLAdd, BoxAndPyramidCornerOrder) {
  // Corner positions as given to the layer (y negated back), in the order
  // the six vertices of each quad or three of each triangle are added.
  struct P {
    float x, y, z;
  };
  auto check = [](const TxGL& gl, const std::vector<P>& want) {
    ASSERT_EQ(gl.VertexList().Count(), static_cast<int32_t>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      const TxGLVertex& v = gl.VertexList()[static_cast<int32_t>(i)];
      EXPECT_EQ(v.x, want[i].x) << i;
      EXPECT_EQ(-v.y, want[i].y) << i;
      EXPECT_EQ(v.z, want[i].z) << i;
    }
  };
  // A quad of corners 1..4 is added as 2, 3, 1, 4, 1, 3.
  auto quad = [](std::vector<P>& out, P c1, P c2, P c3, P c4) { out.insert(out.end(), {c2, c3, c1, c4, c1, c3}); };

  TxGL box = MakeLayer();
  box.AddBox(1, 2, 3, 4, 5);  // x 1..5, y 2..7, z -1..3
  std::vector<P> b;
  quad(b, {1, 7, 3}, {5, 7, 3}, {5, 2, 3}, {1, 2, 3});
  quad(b, {5, 7, -1}, {1, 7, -1}, {1, 2, -1}, {5, 2, -1});
  quad(b, {1, 7, -1}, {1, 7, 3}, {1, 2, 3}, {1, 2, -1});
  quad(b, {5, 7, 3}, {5, 7, -1}, {5, 2, -1}, {5, 2, 3});
  quad(b, {1, 7, -1}, {5, 7, -1}, {5, 7, 3}, {1, 7, 3});
  quad(b, {1, 2, 3}, {5, 2, 3}, {5, 2, -1}, {1, 2, -1});
  check(box, b);

  TxGL pyramid = MakeLayer();
  pyramid.AddPyramid(1, 2, 3, 4, 1, 2);  // apex (1, 2, 3), base at z -1
  const P apex{1, 2, 3};
  std::vector<P> p = {apex, {0, 4, -1}, {2, 4, -1}, apex, {0, 0, -1}, {0, 4, -1},
                      apex, {2, 4, -1}, {2, 0, -1}, apex, {2, 0, -1}, {0, 0, -1}};
  quad(p, {2, 4, -1}, {0, 4, -1}, {0, 0, -1}, {2, 0, -1});
  check(pyramid, p);
}

TEST(TxGLMatrix, TranslateAndRotateSigns) {
  TxGL gl = MakeLayer();
  gl.Translate(1, 2, 3);
  gl.AddVertex(0, 0, 0, 0, 0, 0);
  ExpectVertex(gl.VertexList()[0], 1, -2, 3);

  TxGL r = MakeLayer();
  r.Rotate(0, 90, 0);
  r.AddVertex(1, 0, 0, 0, 0, 0);
  ExpectVertex(r.VertexList()[0], 0, 0, -1);

  TxGL rad = MakeLayer();
  rad.Rotate(0, static_cast<float>(std::numbers::pi / 2), 0, true);
  rad.AddVertex(1, 0, 0, 0, 0, 0);
  ExpectVertex(rad.VertexList()[0], 0, 0, -1);
}

TEST(TxGLMatrix, TheTransformationGivenLastActsFirst) {
  // Translate, then rotate, then add: rotated about its own origin, then moved.
  TxGL gl = MakeLayer();
  gl.Translate(10, 0, 0);
  gl.Rotate(0, 90, 0);
  gl.AddVertex(1, 0, 0, 0, 0, 0);
  ExpectVertex(gl.VertexList()[0], 10, 0, -1);

  // Rotations about y, then x, then z: x acts before z. (z first would give
  // (0,1,0) and then (0,0,1).)
  TxGL order = MakeLayer();
  order.Rotate(90, 0, 90);
  order.AddVertex(1, 0, 0, 0, 0, 0);  // x: (1,0,0) stays; z: (1,0,0) -> (0,1,0)
  ExpectVertex(order.VertexList()[0], 0, 1, 0);
}

TEST(TxGLMatrix, LoadScalingReplacesTheMatrix) {
  TxGL gl = MakeLayer();
  gl.Translate(5, 5, 5);
  gl.LoadScaling(2, 3, 4);
  gl.AddVertex(1, 1, 1, 0, 0, 0);
  ExpectVertex(gl.VertexList()[0], 2, -3, 4);
}

D3DXMATRIX Numbered(float k) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, k, 0, 0);
  return m;
}

TEST(TxGLMatrix, StackGivesBackInReverseOrder) {
  TxGL gl = MakeLayer();
  for (int k = 0; k < 64; ++k) {
    gl.SetMatrix(Numbered(static_cast<float>(k)));
    gl.PushMatrix();
  }
  EXPECT_EQ(gl.StackDepth(), 64);
  for (int k = 63; k >= 0; --k) {
    gl.PopMatrix();
    EXPECT_EQ(gl.Matrix(), Numbered(static_cast<float>(k)));
  }
  EXPECT_EQ(gl.StackDepth(), 0);
}

TEST(TxGLMatrix, FullStackOverwritesItsTopAndEmptyStackKeepsTheMatrix) {
  TxGL gl = MakeLayer();
  for (int k = 0; k < 64; ++k) {
    gl.SetMatrix(Numbered(static_cast<float>(k)));
    gl.PushMatrix();
  }
  testing::internal::CaptureStderr();
  gl.SetMatrix(Numbered(100));
  gl.PushMatrix();
  const std::string full = testing::internal::GetCapturedStderr();
  EXPECT_EQ(gl.StackDepth(), 64);
  gl.PopMatrix();
  EXPECT_EQ(gl.Matrix(), Numbered(100));  // the 65th replaced the 64th
  gl.PopMatrix();
  EXPECT_EQ(gl.Matrix(), Numbered(62));

  TxGL empty = MakeLayer();
  empty.SetMatrix(Numbered(7));
  testing::internal::CaptureStderr();
  empty.PopMatrix();
  const std::string underflow = testing::internal::GetCapturedStderr();
  EXPECT_EQ(empty.StackDepth(), 0);
  EXPECT_EQ(empty.Matrix(), Numbered(7));
#ifndef NDEBUG
  EXPECT_NE(full.find("matrix stack full"), std::string::npos);
  EXPECT_NE(underflow.find("matrix stack empty"), std::string::npos);
#else
  EXPECT_TRUE(full.empty());
  EXPECT_TRUE(underflow.empty());
#endif
}

TEST(TxGLColour, PushPopAndSystemColour) {
  TxGL gl = MakeLayer();
  gl.SetColorFromTColor(0x00332211);
  gl.PushColor();
  gl.SetColor(9, 9, 9);
  gl.PopColor();
  gl.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
  const TxGLVertex& v = gl.VertexList()[0];
  EXPECT_EQ(v.Red, 0x11);
  EXPECT_EQ(v.Green, 0x22);
  EXPECT_EQ(v.Blue, 0x33);
}

void AddTriangleAt(TxGL& gl, float z) { gl.AddTriangle(-1, 1, z, 0, 0, 0, -1, z, 0, 0, 1, 1, z, 0, 0); }

TEST(TxGLClearSlot, RemovesOnlyThatSlot) {
  TxGL gl = MakeLayer();
  for (uint16_t s : {0, 1, 2}) {
    gl.SetSlot(s);
    AddTriangleAt(gl, 0);
  }
  gl.ClearSlot(1);
  EXPECT_EQ(gl.VertexList().Count(), 6);
  EXPECT_EQ(gl.SlotCount(1), 0);
  EXPECT_EQ(gl.SlotCount(2), 3);
  EXPECT_EQ(gl.Sequence(), 6);
  EXPECT_EQ(gl.VertexList().FirstOfSlot(1), -1);
  gl.ClearSlot(16);
  EXPECT_EQ(gl.VertexList().Count(), 6);
  gl.ClearSlot(-1);
  EXPECT_EQ(gl.VertexList().Count(), 0);
  EXPECT_EQ(gl.Sequence(), 0);
  EXPECT_EQ(gl.Texture(), -1);
  EXPECT_EQ(gl.SlotCount(0), 0);
}

TEST(TxGLSort, OrdersBySlotTextureAndAddition) {
  TxGL gl = MakeLayer();
  const struct {
    uint16_t slot;
    int32_t texture;
  } adds[] = {{1, 5}, {0, 7}, {0, 3}, {1, 2}, {0, 7}};
  for (const auto& a : adds) {
    gl.SetSlot(a.slot);
    gl.SetTexture(a.texture);
    AddTriangleAt(gl, 0);
  }
  gl.VertexList().Sort();
  const int32_t expected[][2] = {{0, 3}, {0, 7}, {0, 7}, {1, 2}, {1, 5}};
  int32_t lastSequence = -1;
  for (int t = 0; t < 5; ++t) {
    for (int k = 0; k < 3; ++k) {
      const TxGLVertex& v = gl.VertexList()[3 * t + k];
      EXPECT_EQ(v.Slot, expected[t][0]);
      EXPECT_EQ(v.Texture, expected[t][1]);
    }
    if (t == 2) {
      EXPECT_GT(gl.VertexList()[6].Sequence, lastSequence);
    }
    lastSequence = gl.VertexList()[3 * t].Sequence;
  }
}

class TxGLBuild : public testing::Test {
 protected:
  TxGLBuild() : control_(64, 64) {
    CreateDirect3D();
    viewport_.Attach(control_);
    SetVertexBufferCount(buffers_, 4);
    gl_.LoadIdentity();
  }
  const TBufferVertex* Built(int slot) {
    auto* vb = dynamic_cast<RecordingVertexBuffer*>(buffers_.Items[static_cast<size_t>(slot)].VertexBuffer.get());
    return vb ? reinterpret_cast<const TBufferVertex*>(vb->bytes_.data()) : nullptr;
  }
  RecordingEnvironment env_;
  TestControl control_;
  TGLViewport viewport_;
  TVertexBuffer_array buffers_;
  TxGL gl_;
};

TEST_F(TxGLBuild, TextureGroupsInSortedOrder) {
  gl_.SetSlot(1);
  gl_.SetTexture(7);
  AddTriangleAt(gl_, 0);
  AddTriangleAt(gl_, 0);
  gl_.SetTexture(3);
  gl_.SetColor(0x12, 0x34, 0x56);
  AddTriangleAt(gl_, 0);
  gl_.VertexList().Sort();
  gl_.BuildBuffers(buffers_, 1);
  const Tvbuffer& b = buffers_.Items[1];
  EXPECT_EQ(b.VertexCapacity, 9);
  EXPECT_EQ(b.TriangleCount, 3);
  EXPECT_EQ(b.VertexFormat, 0x142);
  EXPECT_EQ(b.Stride, 24);
  EXPECT_EQ(b.PrimitiveType, 4);
  ASSERT_EQ(b.GroupCount, 2);
  EXPECT_EQ(b.GroupTextures, (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(b.GroupTriangles, (std::vector<int32_t>{1, 2}));
  ASSERT_NE(Built(1), nullptr);
  EXPECT_EQ(Built(1)[0].Diffuse, 0xFF123456u);
  EXPECT_EQ(Built(1)[3].Diffuse, 0xFFFFFFFFu);
}

TEST_F(TxGLBuild, HiddenFaceIsCollapsedToThePoint) {
  gl_.SetTexture(kHiddenTexture);
  AddTriangleAt(gl_, 4);
  gl_.SetTexture(1);
  AddTriangleAt(gl_, 4);
  gl_.VertexList().Sort();
  gl_.BuildBuffers(buffers_, 0);
  const TBufferVertex* v = Built(0);
  ASSERT_NE(v, nullptr);
  // Texture 1 sorts first; texture 9999's three vertices follow at (0, 0, 0).
  EXPECT_EQ(v[0].z, 4.0f);
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(v[i].x, 0.0f);
    EXPECT_EQ(v[i].y, 0.0f);
    EXPECT_EQ(v[i].z, 0.0f);
  }
}

TEST_F(TxGLBuild, BufferIsRemadeOnlyWhenTheCountChanges) {
  AddTriangleAt(gl_, 0);
  gl_.VertexList().Sort();
  gl_.BuildBuffers(buffers_, 0);
  const int made = testing_graphics::Recorder().VertexBuffersMade;
  gl_.BuildBuffers(buffers_, 0);
  EXPECT_EQ(testing_graphics::Recorder().VertexBuffersMade, made);
  AddTriangleAt(gl_, 0);
  gl_.VertexList().Sort();
  gl_.BuildBuffers(buffers_, 0);
  EXPECT_EQ(testing_graphics::Recorder().VertexBuffersMade, made + 1);
  gl_.ClearSlot(0);
  gl_.BuildBuffers(buffers_, 0);
  EXPECT_EQ(buffers_.Items[0].TriangleCount, 0);
  gl_.ResetBuffer(buffers_, 0);
  EXPECT_EQ(buffers_.Items[0].VertexCapacity, 0);
}

TEST_F(TxGLBuild, SlotBeyondTheArrayGivesTheMessage) {
  gl_.SetSlot(5);
  AddTriangleAt(gl_, 0);
  gl_.BuildBuffers(buffers_, 5);
  gl_.BuildBuffers(buffers_, -2);
  EXPECT_EQ(env_.Messages, (std::vector<std::string>{"exiting prematuraly from vertex#5",
                                                     "exiting prematuraly from vertex#-2"}));
}

TEST_F(TxGLBuild, NoDeviceGivesTheBufferMessage) {
  ReleaseDirect3D();
  AddTriangleAt(gl_, 0);
  gl_.BuildBuffers(buffers_, 0);
  EXPECT_EQ(env_.Messages, (std::vector<std::string>{"Faling trying to build a vertex buffer!!"}));
  EXPECT_EQ(buffers_.Items[0].VertexBuffer, nullptr);
}

TEST_F(TxGLBuild, HighlightPaintsFacesInsideTheRectangleRed) {
  Tvbuffer& b = buffers_.Items[0];
  for (uint8_t row = 1; row <= 3; ++row) {
    TPickTag tag;
    tag.Kind = 1;
    tag.Row = row;
    tag.Column = row;
    gl_.SetPickTag(tag);
    AddTriangleAt(gl_, 0);
  }
  gl_.VertexList().Sort();
  b.Highlight = true;
  // Second corner first: the rectangle is not sorted.
  b.HighlightRect[0] = 3;
  b.HighlightRect[1] = 3;
  b.HighlightRect[2] = 2;
  b.HighlightRect[3] = 1;
  gl_.BuildBuffers(buffers_, 0);
  EXPECT_TRUE(b.HighlightHit);
  EXPECT_EQ(Built(0)[0].Diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(Built(0)[3].Diffuse, 0xFFFF0000u);
  EXPECT_EQ(Built(0)[8].Diffuse, 0xFFFF0000u);

  b.HighlightRect[0] = b.HighlightRect[2] = 9;
  gl_.BuildBuffers(buffers_, 0);
  EXPECT_FALSE(b.HighlightHit);
  EXPECT_EQ(Built(0)[3].Diffuse, 0xFFFFFFFFu);
}

// Picking with a camera at the origin looking along +z through the middle of
// the view (identity view, a square projection).
class TxGLPick : public testing::Test {
 protected:
  TxGLPick() {
    D3DXMatrixPerspectiveFovLH(&projection_, 0.7853982f, 1.0f, 0.1f, 1000.0f);
    D3DXMatrixIdentity(&view_);
    D3DXMatrixIdentity(&world_);
    gl_.LoadIdentity();
  }
  bool Pick(TPickTag& tag, int32_t slot = -1) {
    TVector3 origin, direction;
    EXPECT_TRUE(ComputePickRay(projection_, view_, 50, 50, 100, 100, origin, direction));
    return gl_.PickRay(origin, direction, world_, slot, tag);
  }
  // A triangle facing the camera (clockwise seen from -z) at depth z.
  void Facing(float z, uint16_t index) {
    TPickTag tag;
    tag.Kind = 2;
    tag.ObjectIndex = index;
    gl_.SetPickTag(tag);
    // y is negated by the layer: give the corners so that after negation they
    // run clockwise seen from the camera.
    gl_.AddTriangle(-1, 1, z, 0, 0, 0, -1, z, 0, 0, 1, 1, z, 0, 0);
  }
  D3DXMATRIX projection_, view_, world_;
  TxGL gl_;
};

TEST_F(TxGLPick, NothingThereGivesAZeroTag) {
  TPickTag tag;
  tag.Kind = 5;
  EXPECT_FALSE(Pick(tag));
  EXPECT_EQ(tag, TPickTag{});
}

TEST_F(TxGLPick, NearestWinsAndTiesGoToTheFaceDrawnLast) {
  Facing(5, 1);
  Facing(3, 2);
  Facing(3, 3);
  Facing(8, 4);
  gl_.VertexList().Sort();
  TPickTag tag;
  ASSERT_TRUE(Pick(tag));
  // The view draws a slot in list order and lets a later face win at one
  // depth (less or equal): the later of the two at 3.
  EXPECT_EQ(tag.ObjectIndex, 3);
}

// One floor plane met through two slots, as a door's sectors lie in both
// rooms: the slot drawn later is the one the view shows, whichever slot
// collected its faces first, even where the two distances differ by
// rounding; a face one click (a quarter unit) nearer wins from any slot.
TEST_F(TxGLPick, FacesAtOneDepthGoToTheLaterSlot) {
  // A floor square seen slanting from above, h below the camera (the layer
  // negates y), cut along either diagonal; its corners run clockwise on the
  // screen.
  const auto floor = [this](uint16_t slot, uint16_t index, float h, bool otherDiagonal) {
    gl_.SetSlot(slot);
    TPickTag tag;
    tag.Kind = 1;
    tag.Room = static_cast<uint8_t>(slot);
    tag.ObjectIndex = index;
    gl_.SetPickTag(tag);
    const float x0 = -2, x1 = 2, z0 = 3, z1 = 9;
    if (!otherDiagonal) {
      gl_.AddTriangle(x0, h, z0, 0, 0, x0, h, z1, 0, 0, x1, h, z1, 0, 0);
      gl_.AddTriangle(x0, h, z0, 0, 0, x1, h, z1, 0, 0, x1, h, z0, 0, 0);
    } else {
      gl_.AddTriangle(x0, h, z0, 0, 0, x0, h, z1, 0, 0, x1, h, z0, 0, 0);
      gl_.AddTriangle(x0, h, z1, 0, 0, x1, h, z1, 0, 0, x1, h, z0, 0, 0);
    }
  };
  struct Case {
    const char* what;
    float h1, h2;          // heights of the faces in slots 1 and 2
    bool slot2First;       // slot 2's faces collected before slot 1's
    bool otherDiagonal;    // slot 2's square cut along the other diagonal
    uint8_t room;          // the slot expected where a ray meets both squares
  } cases[] = {
      {"same faces", 1.0f, 1.0f, false, false, 2},
      {"same faces, the later slot collected first", 1.0f, 1.0f, true, false, 2},
      {"other triangles, distances apart by rounding", 1.0f, 1.0f, false, true, 2},
      {"other triangles, the later slot collected first", 1.0f, 1.0f, true, true, 2},
      {"slot 1 a click nearer", 0.75f, 1.0f, false, true, 1},
      {"slot 2 a click nearer", 1.0f, 0.75f, true, true, 2},
  };
  // The rays: down the slant at several pixels, and at an angle in the
  // world matrix, so that the two triangulations round apart somewhere.
  int roundedApart = 0;
  int metBoth = 0;
  for (const Case& c : cases) {
    gl_.ClearSlot(1);
    gl_.ClearSlot(2);
    if (c.slot2First) floor(2, 20, c.h2, c.otherDiagonal);
    floor(1, 10, c.h1, false);
    if (!c.slot2First) floor(2, 20, c.h2, c.otherDiagonal);
    gl_.VertexList().Sort();
    for (const float turn : {0.0f, 0.37f, 1.1f}) {
      D3DXMatrixRotationZ(&world_, turn * 0.1f);
      D3DXMATRIX tilt;
      D3DXMatrixRotationX(&tilt, -turn * 0.2f);
      D3DXMatrixMultiply(&world_, &world_, &tilt);
      for (int px = 20; px <= 80; px += 7) {
        for (int py = 52; py <= 98; py += 5) {
          TVector3 origin, direction;
          ASSERT_TRUE(ComputePickRay(projection_, view_, px + 0.5f, py + 0.5f, 100, 100, origin, direction));
          // Where the ray meets each slot's square.
          float d[2] = {-1, -1};
          for (int s = 1; s <= 2; ++s) {
            const auto& v = gl_.VertexList().SlotVertices(static_cast<uint16_t>(s));
            for (size_t i = 0; i + 2 < v.size(); i += 3) {
              TVector3 k[3];
              for (int j = 0; j < 3; ++j) {
                k[j] = {v[i + j].x, v[i + j].y, v[i + j].z};
                TransformPoint(k[j].x, k[j].y, k[j].z, world_);
              }
              float t = 0;
              if (RayHitsTriangle(origin, direction, k[0], k[1], k[2], t)) d[s - 1] = t;
            }
          }
          TPickTag tag;
          const bool hit = gl_.PickRay(origin, direction, world_, -1, tag);
          ASSERT_EQ(hit, d[0] >= 0 || d[1] >= 0) << c.what;
          if (!hit) continue;
          // A square of a click nearer can be missed where the farther one
          // is met: then that one is the face shown.
          const uint8_t shown = d[0] >= 0 && d[1] >= 0 ? c.room : (d[0] >= 0 ? 1 : 2);
          EXPECT_EQ(tag.Room, shown) << c.what << " at pixel " << px << "," << py << " turn " << turn;
          metBoth += d[0] >= 0 && d[1] >= 0;
          if (c.otherDiagonal && c.h1 == c.h2 && d[0] >= 0 && d[1] >= 0 && d[0] != d[1]) ++roundedApart;
        }
      }
    }
  }
  EXPECT_GT(metBoth, 100);
  EXPECT_GT(roundedApart, 0) << "no ray met the two triangulations at distances apart by rounding";
}

// A texturing pick lets a hidden face meet the faces at its depth as a
// drawn face does: the face drawn last wins, so a hidden face of the later
// slot (the current room's, beside a door) wins over the earlier slot's
// drawn face, whichever was collected first and where the distances differ
// by rounding. The other rules keep the drawn face there: a hidden face
// behind drawn ones, or none at all. A nearer face wins under every rule
// that reads it, a drawn one in front of a hidden one too.
TEST_F(TxGLPick, UnderTheTexturingRuleAHiddenFaceMeetsDrawnFacesAtItsDepth) {
  struct Face {
    uint16_t index;
    uint16_t slot;
    float z;
    bool hidden;
  };
  const float rounded = 4.0f * (1.0f + kPickTieFraction / 4);
  const THiddenFaces rules[] = {THiddenFaces::Skipped, THiddenFaces::BehindDrawn, THiddenFaces::AsDrawn};
  struct Case {
    const char* what;
    Face first, second;  // in the order of collection
    uint16_t picked[3];  // the index each rule picks, in the order of `rules`
  } cases[] = {
      {"hidden in the later slot", {1, 1, 4, false}, {2, 2, 4, true}, {1, 1, 2}},
      {"hidden in the later slot, collected first", {2, 2, 4, true}, {1, 1, 4, false}, {1, 1, 2}},
      {"hidden in the later slot, farther by rounding", {1, 1, 4, false}, {2, 2, rounded, true}, {1, 1, 2}},
      {"hidden in the later slot, nearer by rounding", {1, 1, rounded, false}, {2, 2, 4, true}, {1, 1, 2}},
      {"hidden the later triangle of one slot", {1, 1, 4, false}, {2, 1, 4, true}, {1, 1, 2}},
      {"hidden in the earlier slot", {1, 1, 4, true}, {2, 2, 4, false}, {2, 2, 2}},
      {"the drawn face nearer, in the earlier slot", {1, 1, 3, false}, {2, 2, 4, true}, {1, 1, 1}},
      {"the hidden face nearer, in the earlier slot", {1, 1, 3, true}, {2, 2, 4, false}, {2, 1, 1}},
  };
  TVector3 origin, direction;
  ASSERT_TRUE(ComputePickRay(projection_, view_, 50, 50, 100, 100, origin, direction));
  for (const Case& c : cases) {
    for (int32_t slot = 0; slot < TxGL::kSlots; ++slot) gl_.ClearSlot(slot);
    for (const Face& f : {c.first, c.second}) {
      gl_.SetSlot(f.slot);
      gl_.SetTexture(f.hidden ? kHiddenTexture : 1);
      Facing(f.z, f.index);
    }
    gl_.VertexList().Sort();
    for (size_t r = 0; r < std::size(rules); ++r) {
      TPickRules pickRules;
      pickRules.HiddenFaces = rules[r];
      TPickTag tag;
      ASSERT_TRUE(gl_.PickRay(origin, direction, world_, -1, tag, pickRules)) << c.what << ", rule " << r;
      EXPECT_EQ(tag.ObjectIndex, c.picked[r]) << c.what << ", rule " << r;
    }
  }
}

// The view draws nothing of a hidden face: a drawn face at its depth wins
// the tie whatever the order, a hidden face nearer still counts unless the
// pick leaves hidden faces out, and then the drawn face behind it is found.
TEST_F(TxGLPick, HiddenFacesLoseTiesAndCanBeLeftOut) {
  gl_.SetSlot(1);
  Facing(4, 1);
  gl_.SetSlot(2);
  gl_.SetTexture(kHiddenTexture);
  Facing(4, 2);
  gl_.SetSlot(3);
  Facing(2, 3);
  gl_.VertexList().Sort();
  TPickTag tag;
  ASSERT_TRUE(Pick(tag));
  EXPECT_EQ(tag.ObjectIndex, 3) << "the hidden face in front is found";
  TVector3 origin, direction;
  ASSERT_TRUE(ComputePickRay(projection_, view_, 50, 50, 100, 100, origin, direction));
  TPickRules drawnOnly;
  drawnOnly.HiddenFaces = THiddenFaces::Skipped;
  ASSERT_TRUE(gl_.PickRay(origin, direction, world_, -1, tag, drawnOnly));
  EXPECT_EQ(tag.ObjectIndex, 1) << "hidden faces left out";
  gl_.ClearSlot(3);
  gl_.VertexList().Sort();
  ASSERT_TRUE(Pick(tag));
  EXPECT_EQ(tag.ObjectIndex, 1) << "the drawn face wins the tie with the later hidden one";
  // Nothing but hidden faces: the pick finds one, unless they are left out.
  gl_.ClearSlot(1);
  gl_.VertexList().Sort();
  ASSERT_TRUE(Pick(tag));
  EXPECT_EQ(tag.ObjectIndex, 2);
  EXPECT_FALSE(gl_.PickRay(origin, direction, world_, -1, tag, drawnOnly));
  EXPECT_EQ(tag, TPickTag{});
}

// Faces the projection clips away are not drawn, so they are not picked:
// nearer than the near plane or beyond the far plane.
TEST_F(TxGLPick, FacesOutsideTheViewDepthsAreNotPicked) {
  const TPickRules depths = VisibleDepths(projection_);
  EXPECT_NEAR(depths.NearDepth, 0.1f, 1e-5f);
  EXPECT_NEAR(depths.FarDepth, 1000.0f, 0.1f);
  EXPECT_EQ(depths.HiddenFaces, THiddenFaces::BehindDrawn);
  Facing(0.05f, 1);  // in front of the near plane
  Facing(500, 2);
  Facing(1500, 3);   // past the far plane
  gl_.VertexList().Sort();
  TVector3 origin, direction;
  ASSERT_TRUE(ComputePickRay(projection_, view_, 50, 50, 100, 100, origin, direction));
  TPickTag tag;
  ASSERT_TRUE(gl_.PickRay(origin, direction, world_, -1, tag, depths));
  EXPECT_EQ(tag.ObjectIndex, 2);
  ASSERT_TRUE(gl_.PickRay(origin, direction, world_, -1, tag));
  EXPECT_EQ(tag.ObjectIndex, 1) << "without the view's depths every distance counts";
  gl_.ClearSlot(0);
  Facing(1500, 3);
  gl_.VertexList().Sort();
  EXPECT_FALSE(gl_.PickRay(origin, direction, world_, -1, tag, depths));
  // A matrix without perspective keeps every depth.
  D3DXMATRIX flat;
  D3DXMatrixIdentity(&flat);
  const TPickRules all = VisibleDepths(flat);
  EXPECT_EQ(all.NearDepth, 0.0f);
  EXPECT_TRUE(std::isinf(all.FarDepth));
}

TEST_F(TxGLPick, BackFacingTrianglesAreNotPicked) {
  TPickTag tag;
  tag.ObjectIndex = 9;
  gl_.SetPickTag(tag);
  gl_.AddTriangle(-1, 1, 3, 0, 0, 1, 1, 3, 0, 0, 0, -1, 3, 0, 0);  // reversed corners
  Facing(6, 1);
  gl_.VertexList().Sort();
  ASSERT_TRUE(Pick(tag));
  EXPECT_EQ(tag.ObjectIndex, 1);
}

TEST_F(TxGLPick, HiddenFaceInFrontIsPicked) {
  Facing(6, 1);
  gl_.SetTexture(kHiddenTexture);
  Facing(2, 7);
  gl_.VertexList().Sort();
  TPickTag tag;
  ASSERT_TRUE(Pick(tag));
  EXPECT_EQ(tag.ObjectIndex, 7);
}

TEST_F(TxGLPick, WorldMatrixMovesTheCorners) {
  Facing(3, 1);
  gl_.VertexList().Sort();
  D3DXMatrixTranslation(&world_, 5, 0, 0);
  TPickTag tag;
  EXPECT_FALSE(Pick(tag));
  D3DXMatrixTranslation(&world_, 0, 0, -10);  // now behind the camera
  EXPECT_FALSE(Pick(tag));
  D3DXMatrixTranslation(&world_, 0.5f, 0, 2);
  EXPECT_TRUE(Pick(tag));
}

TEST_F(TxGLPick, SphereIsPickedFromOutsideOnly) {
  TPickTag tag;
  tag.ObjectIndex = 5;
  gl_.SetPickTag(tag);
  gl_.AddSphere(12, 12, 0, 0, 6, 1.0f);
  gl_.VertexList().Sort();
  TPickTag got;
  ASSERT_TRUE(Pick(got));
  EXPECT_EQ(got.ObjectIndex, 5);
  // From the middle every face is seen from its back.
  TVector3 d;
  float distance = 0;
  int hits = 0;
  for (int32_t i = 0; i + 2 < gl_.VertexList().Count(); i += 3) {
    const auto& l = gl_.VertexList();
    for (const TVector3 dir : {TVector3{0, 0, 1}, TVector3{1, 0.2f, 0}, TVector3{0, -1, 0.1f}}) {
      d = dir;
      hits += RayHitsTriangle({0, 0, 6}, d, {l[i].x, l[i].y, l[i].z}, {l[i + 1].x, l[i + 1].y, l[i + 1].z},
                              {l[i + 2].x, l[i + 2].y, l[i + 2].z}, distance);
    }
  }
  EXPECT_EQ(hits, 0);
}

TEST_F(TxGLPick, OneSlotOnly) {
  gl_.SetSlot(0);
  Facing(2, 1);
  gl_.SetSlot(3);
  Facing(5, 2);
  gl_.VertexList().Sort();
  TPickTag tag;
  ASSERT_TRUE(Pick(tag, 3));
  EXPECT_EQ(tag.ObjectIndex, 2);
  tag.ObjectIndex = 44;
  EXPECT_FALSE(Pick(tag, 2));  // no vertices: the tag is left alone
  EXPECT_EQ(tag.ObjectIndex, 44);
}

TEST(TxGLPickViewport, ThroughTheViewportsMatrices) {
  RecordingEnvironment env;
  ASSERT_TRUE(CreateDirect3D());
  TestControl control(200, 100);
  TGLViewport viewport;
  TGLCamera camera;
  viewport.SetCamera(&camera);
  viewport.Attach(control);
  viewport.Render();
  TxGL gl;
  gl.LoadIdentity();
  TPickTag tag;
  tag.Kind = 1;
  gl.SetPickTag(tag);
  // The camera at z 5 looks along -z with up -y: a triangle at z 0 faces it
  // when its corners run clockwise on screen.
  gl.AddTriangle(-1, -1, 0, 0, 0, 0, 1, 0, 0, 0, 1, -1, 0, 0, 0);
  gl.VertexList().Sort();
  TPickTag got;
  EXPECT_TRUE(gl.PickTriangle(viewport, 100, 50, got));
  EXPECT_EQ(got.Kind, 1);
  EXPECT_FALSE(gl.PickTriangle(viewport, 2, 2, got));
  EXPECT_TRUE(gl.PickTriangleInSlot(viewport, 100, 50, got, 0));
  EXPECT_FALSE(gl.PickTriangleInSlot(viewport, 100, 50, got, 1));
}

}  // namespace

// Emptying and refilling one slot leaves the other slots as they were, and
// the list reads slot by slot, each in texture order.
TEST(TxGLSlots, RebuildingOneSlotKeepsTheOthers) {
  TxGL gl;
  gl.LoadIdentity();
  auto add = [&gl](uint16_t slot, int32_t texture, float x) {
    gl.SetSlot(slot);
    gl.SetTexture(texture);
    gl.AddTriangle(x, 0, 0, 0, 0, x, 1, 0, 0, 0, x, 0, 1, 0, 0);
  };
  add(2, 7, 1.0f);
  add(0, 9, 2.0f);
  add(0, 3, 3.0f);
  add(2, 5, 4.0f);
  gl.VertexList().Sort();
  auto layout = [&gl] {
    std::vector<std::pair<int, float>> out;
    const TxGLVertexList& l = gl.VertexList();
    for (int32_t i = 0; i < l.Count(); i += 3) out.emplace_back(l[i].Slot * 100 + l[i].Texture, l[i].x);
    return out;
  };
  using L = std::vector<std::pair<int, float>>;
  EXPECT_EQ(layout(), (L{{3, 3.0f}, {9, 2.0f}, {205, 4.0f}, {207, 1.0f}}));
  EXPECT_EQ(gl.VertexList().FirstOfSlot(2), 6);
  EXPECT_EQ(gl.VertexList().FirstOfSlot(1), -1);

  gl.ClearSlot(2);
  EXPECT_EQ(gl.SlotCount(2), 0);
  add(2, 8, 5.0f);
  add(2, 1, 6.0f);
  gl.VertexList().Sort();
  EXPECT_EQ(layout(), (L{{3, 3.0f}, {9, 2.0f}, {201, 6.0f}, {208, 5.0f}}));

  // A slot's vertices can be recoloured in place (the lighting preview).
  for (TxGLVertex& v : gl.VertexList().SlotVertices(2)) v.Red = 17;
  EXPECT_EQ(gl.VertexList()[6].Red, 17);
  EXPECT_NE(gl.VertexList()[0].Red, 17);
  EXPECT_TRUE(gl.VertexList().SlotVertices(16).empty());
}
