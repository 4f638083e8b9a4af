/*
 * Tests the viewport and camera: colour conversion, mouse navigation that changes rotation, camera
 * position and distance, fitting to a scene box, and drawing through a recording device that logs
 * clears, draws, transforms and presentations. Navigation tests drive MouseDown, MouseMove and
 * MouseUp on a viewport that has a camera, and read back numbers only. Drawing tests attach the
 * viewport to a test control, build vertex buffers from triangles and inspect what the recorder
 * saw. Device setup failures are injected through the recording environment's counters to check
 * retries, the fallback to a reference device and the recorded end of the program.
 */
#include "graphics/viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/device.h"
#include "graphics/texture_store.h"
#include "graphics/txgl.h"
#include "recording_device.h"

namespace {

using testing_graphics::Recorder;
using testing_graphics::RecordingEnvironment;
using testing_graphics::TestControl;

TEST(ColorToD3D, RedInTheLowByteBecomesArgb) {
  // The low byte is red. 0x0000FF moves to bits 16 to 23 and gains a full alpha byte, giving
  // 0xFFFF0000, while 0xFF0000 in the high byte lands in the low byte as 0xFF0000FF.
  EXPECT_EQ(ColorToD3D(0x0000FF), 0xFFFF0000u);
  EXPECT_EQ(ColorToD3D(0xFF0000), 0xFF0000FFu);
  EXPECT_EQ(ColorToD3D(0x00FF00), 0xFF00FF00u);
  EXPECT_EQ(ColorToD3D(0xFFFFFF), 0xFFFFFFFFu);
}

// Navigation needs no device: the numbers only.
class Navigation : public testing::Test {
 protected:
  // The camera is set at construction so that every test navigates with one; without a camera
  // nothing moves, as NavigationWithoutCamera shows.
  Navigation() { viewport_.SetCamera(&camera_); }
  // Presses, moves once and releases. The right button bit is cleared on release while the other
  // modifier bits stay.
  void Drag(TShiftState shift, int x0, int y0, int x1, int y1) {
    viewport_.MouseDown(shift, x0, y0);
    viewport_.MouseMove(shift, x1, y1);
    viewport_.MouseUp(shift & ~static_cast<TShiftState>(ssRight), x1, y1);
  }
  TGLViewport viewport_;
  TGLCamera camera_;
};

TEST_F(Navigation, RightDragTurnsOneRadianPer50Pixels) {
  Drag(ssRight, 10, 10, 60, 10);
  // A 50 pixel move along x adds 50 to RotationY; dividing by the default RotationFactor of 50
  // gives 1 radian.
  EXPECT_EQ(viewport_.RotationY, 50.0);
  EXPECT_EQ(viewport_.RotationY / camera_.RotationFactor, 1.0);
  EXPECT_EQ(viewport_.RotationX, 0.0);
  // The next drag continues from there.
  Drag(ssRight, 0, 0, 0, 20);
  EXPECT_EQ(viewport_.RotationY, 50.0);
  // The second drag starts from zero again, yet RotationY keeps its 50, so rotation accumulates
  // across drags; vertical motion goes into RotationX.
  EXPECT_EQ(viewport_.RotationX, 20.0);
  EXPECT_EQ(viewport_.RotationZ, 0.0);
}

TEST_F(Navigation, ShiftDragSlidesTheCamera) {
  Drag(ssRight | ssShift, 0, 0, 50, 0);
  // 50 pixels to the right move the camera's X by -1.
  EXPECT_FLOAT_EQ(camera_.X(), -1.0f);
  EXPECT_EQ(viewport_.RotationY, 0.0);  // no rotation with Shift
  // The eye moves by twice that (translation factor 2).
  D3DXMATRIX v = camera_.ViewMatrix();
  D3DXMATRIX inv;
  ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &v), nullptr);
  // Row 3 of the inverted view matrix is the eye position; its x is X times TranslationFactor 2,
  // here -2.
  EXPECT_NEAR(inv(3, 0), -2.0f, 1e-5f);

  camera_.DistanceOffset = -1.0;
  Drag(ssRight | ssShift, 0, 0, 50, 0);
  // With DistanceOffset at -1, the same 50 pixels move X by 2 rather than 1, so X goes from -1 to
  // -3; 25 pixels down then move Y by 1.
  EXPECT_FLOAT_EQ(camera_.X(), -3.0f);  // twice as far with a negative offset
  Drag(ssRight | ssShift, 0, 0, 0, 25);
  EXPECT_FLOAT_EQ(camera_.Y(), 1.0f);
  // The eye's y is the camera's y negated, times the translation factor.
  v = camera_.ViewMatrix();
  ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &v), nullptr);
  EXPECT_NEAR(inv(3, 1), -2.0f, 1e-5f);
}

TEST_F(Navigation, CtrlDragZooms) {
  // The zoom starts where the first move with Ctrl happens.
  viewport_.MouseDown(ssRight | ssCtrl, 0, 0);
  // This first Ctrl move only records the starting point, so DistanceOffset stays 0.
  viewport_.MouseMove(ssRight | ssCtrl, 0, 0);
  EXPECT_DOUBLE_EQ(camera_.DistanceOffset, 0.0);
  viewport_.MouseMove(ssRight | ssCtrl, 0, 10);
  viewport_.MouseUp(0, 0, 10);
  // 10 pixels down from the recorded start raise DistanceOffset by 2, and the eye's z falls from
  // the default 5 to 3.
  EXPECT_DOUBLE_EQ(camera_.DistanceOffset, 2.0);
  D3DXMATRIX v = camera_.ViewMatrix(), inv;
  ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &v), nullptr);
  EXPECT_NEAR(inv(3, 2), 3.0f, 1e-5f);  // the eye's z dropped by 2
}

TEST_F(Navigation, ModifierCombinations) {
  // Shift and Ctrl: no rotation.
  Drag(ssRight | ssShift | ssCtrl, 0, 0, 40, 0);
  // With both Shift and Ctrl held, a 40 pixel move leaves RotationY untouched.
  EXPECT_EQ(viewport_.RotationY, 0.0);
  // Begun without modifiers, then Ctrl held while moving: rotates and zooms.
  viewport_.MouseDown(ssRight, 0, 0);
  viewport_.MouseMove(ssRight | ssCtrl, 30, 0);
  // The zoom starts at the first Ctrl move, at y 0, so this 5 pixel move gives DistanceOffset 1,
  // while the 30 pixel x move before it still rotated.
  viewport_.MouseMove(ssRight | ssCtrl, 30, 5);
  viewport_.MouseUp(0, 30, 5);
  EXPECT_EQ(viewport_.RotationY, 30.0);
  EXPECT_DOUBLE_EQ(camera_.DistanceOffset, 1.0);
  // LastMouseX follows the last handled position.
  EXPECT_EQ(viewport_.LastMouseX, 30);
}

TEST_F(Navigation, FitToSceneNumbers) {
  // Each case gives a scene box and the camera position that FitToScene is expected to choose for
  // it.
  const struct {
    double min[3], max[3];
    float x, y, z;
  } cases[] = {
      {{-3, -2, 0}, {3, 2, 1}, 0, 0, 6},
      {{0, 0, 0}, {12, 4, 0}, 3, 1, 11},
      {{0, 0, 0}, {2, 10, -3}, 0.4f, 2.0f, 8},
  };
  for (const auto& c : cases) {
    const double zero[3] = {0, 0, 0};
    viewport_.SetSceneBox(c.min, c.max, zero);
    // Rotation, pan and distance offset are disturbed before each fit, to show that FitToScene
    // resets them to zero.
    viewport_.RotationX = 5;
    viewport_.PanZ = 3;
    camera_.DistanceOffset = 4;
    viewport_.FitToScene();
    EXPECT_FLOAT_EQ(camera_.X(), c.x);
    EXPECT_FLOAT_EQ(camera_.Y(), c.y);
    EXPECT_FLOAT_EQ(camera_.Z(), c.z);
    EXPECT_EQ(camera_.DistanceOffset, 0.0);
    EXPECT_EQ(viewport_.RotationX, 0.0);
    EXPECT_EQ(viewport_.PanZ, 0.0);
    // DragCameraX is synced to the camera's new X, so a following drag starts from the fitted
    // position.
    EXPECT_EQ(viewport_.DragCameraX, static_cast<double>(camera_.X()));
  }
}

TEST_F(Navigation, SceneBoxWithOffsetAndMoveBy) {
  const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, offset[3] = {10, 20, 30};
  // The offset is added to both corners: Min y is 2 + 20 = 22 and Max z is 6 + 30 = 36.
  viewport_.SetSceneBox(a, b, offset);
  EXPECT_EQ(viewport_.SceneBox.Min[1], 22.0);
  EXPECT_EQ(viewport_.SceneBox.Max[2], 36.0);
  // MoveBy's first argument goes into both DistanceOffset and DragDistance; -1 moves the eye's z
  // from 5 to 6.
  viewport_.MoveBy(-1, 7, 7);
  EXPECT_EQ(camera_.DistanceOffset, -1.0);
  EXPECT_EQ(viewport_.DragDistance, -1.0);
  D3DXMATRIX v = camera_.ViewMatrix(), inv;
  ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &v), nullptr);
  EXPECT_NEAR(inv(3, 2), 6.0f, 1e-5f);  // the eye's z grew by 1
}

TEST(NavigationWithoutCamera, NothingMovesAndNothingBreaks) {
  TGLViewport viewport;
  viewport.MouseDown(ssRight | ssShift, 0, 0);
  viewport.MouseMove(ssRight | ssShift | ssCtrl, 10, 10);
  viewport.MouseUp(0, 10, 10);
  viewport.MoveBy(1, 0, 0);
  viewport.FitToScene();
  // With no camera, every call returns without effect and DragCameraX keeps its zero.
  EXPECT_EQ(viewport.DragCameraX, 0.0);
}

TEST(NewViewport, Defaults) {
  TGLViewport viewport;
  // A new scene box starts with Min at a large positive value and Max at its negative.
  EXPECT_EQ(viewport.SceneBox.Min[0], 922337203685477.6);
  EXPECT_EQ(viewport.SceneBox.Max[2], -922337203685477.6);
  EXPECT_EQ(viewport.Camera, nullptr);
  EXPECT_FALSE(viewport.SceneBuilt());
  TGLCamera camera;
  EXPECT_EQ(camera.Z(), 5.0f);
  EXPECT_EQ(camera.TranslationFactor, 2.0);
  EXPECT_EQ(camera.RotationFactor, 50.0);
  EXPECT_EQ(camera.ScaleFactor, 5.0);
}

TEST(ViewportList, HoldsSixteenAndASeventeenthStillWorks) {
  RecordingEnvironment env;
  ASSERT_TRUE(CreateDirect3D());
  const int32_t before = ViewportList.Count;
  // Fills the list up to its capacity of 16, counting from whatever it already holds.
  std::vector<std::unique_ptr<TGLViewport>> views;
  while (ViewportList.Count < 16) views.push_back(std::make_unique<TGLViewport>());
  auto extra = std::make_unique<TGLViewport>();
  EXPECT_EQ(ViewportList.Count, 16);
  // The seventeenth viewport is not in the list, but it can still attach, render and resize.
  EXPECT_FALSE(extra->Listed());
  TestControl first(32, 32), control(40, 30);
  views.front()->Attach(first);
  extra->Attach(control);
  TGLCamera camera;
  extra->SetCamera(&camera);
  extra->Render();
  EXPECT_EQ(control.Frames, 1);
  // Resizing to 80 by 60 sets the device up again, which renders another frame and gives the extra
  // viewport a swap chain 80 wide.
  control.Resize(80, 60);  // sets up again; the extra viewport keeps a swap chain
  EXPECT_GE(control.Frames, 2);
  ASSERT_NE(extra->SwapChain, nullptr);
  EXPECT_EQ(extra->SwapChain->Width(), 80);
  views.clear();
  extra.reset();
  // Destroying the viewports removes the listed ones, bringing the count back to where it started.
  EXPECT_EQ(ViewportList.Count, before);
}

class Drawing : public testing::Test {
 protected:
  // Each test gets a 64 by 48 control with the viewport attached, one vertex buffer, and textures
  // 1, 2 and 5001 stored as 1 by 1 16-bit textures.
  Drawing() : control_(64, 48) {
    CreateDirect3D();
    viewport_.SetCamera(&camera_);
    viewport_.Attach(control_);
    viewport_.Buffers = &buffers_;
    SetVertexBufferCount(buffers_, 1);
    gl_.LoadIdentity();
    for (int32_t n : {1, 2, 5001}) {
      const uint16_t pixel = 0;
      TextureStore.AddRaw(n, 1, 1, &pixel, true, 16);
    }
  }
  // Adds one triangle with texture 1, two with texture 2 and one with texture 3. It then sorts the
  // triangles and builds buffer 0 with 5001 as its fallback.
  void Fill() {
    gl_.SetTexture(1);
    gl_.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    gl_.SetTexture(2);
    gl_.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    gl_.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    gl_.SetTexture(3);  // not in the store
    gl_.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    gl_.VertexList().Sort();
    gl_.BuildBuffers(buffers_, 0);
    buffers_.Items[0].FallbackTexture = 5001;
  }
  const d3d8::Texture* Tex(int32_t n) { return TextureStore.Find(n)->Texture.get(); }

  RecordingEnvironment env_;
  TestControl control_;
  TGLViewport viewport_;
  TGLCamera camera_;
  TVertexBuffer_array buffers_;
  TxGL gl_;
};

TEST_F(Drawing, EmptyBuffersDrawOnlyTheBackground) {
  viewport_.SetBackColor(0x0000FF);
  EXPECT_EQ(control_.Color, 0x0000FFu);
  viewport_.Render();
  EXPECT_TRUE(Recorder().Draws.empty());
  // The recorder saw a single clear, with the background converted as ColorToD3D does: 0x0000FF
  // becomes 0xFFFF0000.
  EXPECT_EQ(Recorder().Clears, (std::vector<uint32_t>{0xFFFF0000u}));
  EXPECT_EQ(control_.Frames, 1);
}

TEST_F(Drawing, GroupsDrawWithTheirTexturesAndMissingOnesFallBack) {
  Fill();
  viewport_.Render();
  const auto& d = Recorder().Draws;
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].texture, Tex(1));
  // start counts vertices and count counts triangles. The texture-2 group starts at vertex 3,
  // after one triangle, and the texture-3 group starts at 3 + 2 * 3 = 9.
  EXPECT_EQ(d[0].start, 0u);
  EXPECT_EQ(d[0].count, 1u);
  EXPECT_EQ(d[1].texture, Tex(2));
  EXPECT_EQ(d[1].start, 3u);
  EXPECT_EQ(d[1].count, 2u);
  EXPECT_EQ(d[2].texture, Tex(5001));  // texture 3 is missing
  EXPECT_EQ(d[2].start, 9u);
}

TEST_F(Drawing, NoFallbackEitherMeansNoTexture) {
  Fill();
  buffers_.Items[0].FallbackTexture = 4242;
  viewport_.Render();
  ASSERT_EQ(Recorder().Draws.size(), 3u);
  // Neither texture 3 nor fallback 4242 is in the store, so the last group is drawn with no
  // texture.
  EXPECT_EQ(Recorder().Draws[2].texture, nullptr);
}

TEST_F(Drawing, WireframeAndOneTextureDrawTheWholeBufferOnce) {
  Fill();
  for (bool wire : {true, false}) {
    Recorder().Draws.clear();
    // Wireframe mode 2 without OneTexture, and mode 3 with OneTexture, both draw all 4 triangles
    // in one call using the fallback texture.
    buffers_.Items[0].FillMode = wire ? 2 : 3;
    buffers_.Items[0].OneTexture = !wire;
    viewport_.Render();
    ASSERT_EQ(Recorder().Draws.size(), 1u);
    EXPECT_EQ(Recorder().Draws[0].texture, Tex(5001));
    EXPECT_EQ(Recorder().Draws[0].count, 4u);
    EXPECT_EQ(Recorder().Draws[0].fillMode, wire ? 2u : 3u);
  }
}

TEST_F(Drawing, RebuildRunsTheCallbackOncePerCall) {
  int builds = 0;
  viewport_.BuildScene = [&](TGLViewport& v) {
    EXPECT_EQ(&v, &viewport_);
    ++builds;
  };
  viewport_.Render();
  viewport_.Render();
  // A second Render does not call BuildScene again; only Rebuild does.
  EXPECT_EQ(builds, 1);
  viewport_.Rebuild();
  EXPECT_EQ(builds, 2);
  viewport_.Render();
  EXPECT_EQ(builds, 2);
}

TEST_F(Drawing, WorldMatrixFollowsRotationAndPan) {
  // RotationY is divided by the factor 50, so 50 * pi / 2 gives a quarter turn about y.
  viewport_.RotationY = 50 * std::numbers::pi / 2;  // a quarter turn with factor 50
  viewport_.PanX = 3;
  viewport_.Render();
  const D3DXVECTOR3 p = D3DXVec3TransformCoordNoDivide({1, 0, 0}, viewport_.WorldMatrix);
  EXPECT_NEAR(p.x, 3, 1e-5f);
  // The quarter turn takes (1, 0, 0) to (0, 0, -1), and PanX 3 then shifts it to (3, 0, -1).
  EXPECT_NEAR(p.z, -1, 1e-5f);
  EXPECT_EQ(Recorder().GetTransform(d3d8::TransformType::World), viewport_.WorldMatrix);
  EXPECT_EQ(Recorder().GetTransform(d3d8::TransformType::View), viewport_.ViewMatrix);
  EXPECT_EQ(Recorder().Cull, d3d8::CullCounterClockwise);
}

TEST_F(Drawing, ViewWithoutCameraOrHeightStillDraws) {
  // A control with zero height, used with a viewport that has no camera.
  TestControl flat(100, 0);
  TGLViewport second;
  second.Attach(flat);
  second.Render();  // no camera: the matrix of Attach stays
  EXPECT_EQ(flat.Frames, 1);
  // The projection stays finite even at zero height.
  EXPECT_TRUE(std::isfinite(second.ProjectionMatrix(0, 0)));
  EXPECT_TRUE(std::isfinite(second.ProjectionMatrix(1, 1)));
  const D3DXVECTOR3 eye{0, 0, 5}, at{0, 0, 0}, up{0, 1, 0};
  D3DXMATRIX expected;
  D3DXMatrixLookAtLH(&expected, &eye, &at, &up);
  // Without a camera, Render keeps the view matrix that Attach set: a left-handed look from (0, 0,
  // 5) at the origin.
  EXPECT_EQ(second.ViewMatrix, expected);
  TxGL gl;
  TPickTag tag;
  // No triangles were added, so picking finds nothing.
  EXPECT_FALSE(gl.PickTriangle(second, 0, 0, tag));
}

TEST_F(Drawing, ResizeSetsUpAgainRestoresTexturesAndDraws) {
  const int devices = *env_.devicesMade;
  const int textures = testing_graphics::RecordingTexture::Made;
  // Resizing makes a new device and draws a new frame.
  control_.Resize(128, 32);
  EXPECT_EQ(*env_.devicesMade, devices + 1);
  // All three textures were made again on the new device.
  EXPECT_EQ(testing_graphics::RecordingTexture::Made, textures + 3);
  EXPECT_EQ(control_.Frames, 1);
  // The projection's y scale over its x scale is the aspect ratio, 128 / 32 = 4.
  EXPECT_FLOAT_EQ(viewport_.ProjectionMatrix(1, 1) / viewport_.ProjectionMatrix(0, 0), 4.0f);
}

TEST_F(Drawing, HardwareFailureFallsBackToTheReferenceDevice) {
  *env_.failuresLeft = 1;
  // With one failure, the hardware device fails, a warning is shown and the reference device is
  // used without ending the program.
  control_.Resize(64, 64);
  EXPECT_EQ(env_.Messages, (std::vector<std::string>{"Warning.|Hardware Mode no availible...Trying software mode"}));
  EXPECT_EQ(*env_.referenceDevices, 1);
  EXPECT_EQ(env_.Ends, 0);
  *env_.failuresLeft = 2;
  // With two failures, both device kinds fail: an error is shown, the program end is recorded and
  // the device is released.
  control_.Resize(64, 64);
  EXPECT_EQ(env_.Messages.back(), "Error|Error trying to setup Direct3d");
  EXPECT_EQ(env_.Ends, 1);
  EXPECT_EQ(D3DDevice, nullptr);
  viewport_.Render();  // no device any more: nothing happens
}

TEST_F(Drawing, PaintPresentsAgainAndSetsUpOnFailure) {
  control_.OnPaint();
  // OnPaint renders a frame and then presents once more.
  EXPECT_EQ(control_.Frames, 2);  // the frame and the extra presentation
  const int devices = *env_.devicesMade;
  // A failed presentation makes OnPaint set the device up again.
  Recorder().FailPresent = true;
  control_.OnPaint();
  EXPECT_EQ(*env_.devicesMade, devices + 1);
}

TEST(Attach, TenFailuresEndTheProgram) {
  RecordingEnvironment env;
  ASSERT_TRUE(CreateDirect3D());
  *env.failuresLeft = 10;
  // Ten failed tries in a row stop Attach: it shows an error, records the program end and releases
  // the Direct3D object.
  TestControl control(10, 10);
  TGLViewport viewport;
  viewport.Attach(control);
  EXPECT_EQ(*env.devicesMade, 10);
  EXPECT_EQ(env.Messages, (std::vector<std::string>{"Error|Error trying to Create DX Viewport!"}));
  EXPECT_EQ(env.Ends, 1);
  EXPECT_EQ(D3DObject, nullptr);
}

TEST(Attach, NinthTrySucceedsAndHooksTheControl) {
  RecordingEnvironment env;
  ASSERT_TRUE(CreateDirect3D());
  *env.failuresLeft = 9;
  // Nine failures leave the tenth try to succeed, with no message shown.
  TestControl control(10, 10);
  int previousDown = 0;
  control.OnMouseDown = [&](TShiftState, int, int) { ++previousDown; };
  {
    TGLViewport viewport;
    viewport.Attach(control);
    EXPECT_TRUE(env.Messages.empty());
    // The hooked handler calls the control's previous handler and also starts a rotation for the
    // right button.
    control.OnMouseDown(ssRight, 3, 4);
    EXPECT_EQ(previousDown, 1);
    EXPECT_TRUE(viewport.Rotating);
  }
  // The viewport is gone: the control has its own handler back.
  control.OnMouseDown(ssRight, 3, 4);
  EXPECT_EQ(previousDown, 2);
}

TEST(CreateDirect3D, FalseWithoutAFactory) {
  // Without a factory, no Direct3D object can be made.
  SetDirect3DFactory(nullptr);
  EXPECT_FALSE(CreateDirect3D());
}

}  // namespace
