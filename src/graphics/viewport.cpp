/*
 * Binds a 3D view to a window control and draws it through the shared device. Attach creates the
 * device or a swap chain, sets the view and projection matrices, and hooks the control's handlers,
 * keeping the previous ones so it can chain to them and later restore them. Render builds the
 * scene once per Rebuild, composes the world matrix from the rotation and pan fields, draws the
 * vertex buffers by texture group and presents the frame. Mouse handlers turn drags into rotation,
 * pan and distance and redraw; FitToScene resets all of that around SceneBox.
 */
#include "graphics/viewport.h"

#include <algorithm>
#include <cmath>

#include "graphics/device.h"
#include "graphics/messages.h"
#include "graphics/texture_store.h"

// Slot 0 of Items stays unused; viewports fill slots 1..Count in creation order.
TViewportList ViewportList;

TGLViewport::TGLViewport(void* owner) : Owner(owner) {
  D3DXMatrixIdentity(&WorldMatrix);
  D3DXMatrixIdentity(&ProjectionMatrix);
  D3DXMatrixIdentity(&ViewMatrix);
  // Count is raised before the store, so the first viewport lands in Items[1] and the sixteenth in
  // Items[16], the last of the 17 slots; later viewports keep listed_ false.
  if (ViewportList.Count < 16) {
    ViewportList.Count += 1;
    ViewportList.Items[static_cast<size_t>(ViewportList.Count)] = this;
    listed_ = true;
  }
}

TGLViewport::~TGLViewport() {
  UnhookControl();
  if (!listed_) return;
  // The search covers slots 1..Count; later entries shift down one and the freed last slot is
  // cleared, keeping the list packed and in order.
  auto begin = ViewportList.Items.begin() + 1;
  auto end = begin + ViewportList.Count;
  auto it = std::find(begin, end, this);
  if (it != end) {
    std::move(it + 1, end, it);
    ViewportList.Items[static_cast<size_t>(ViewportList.Count)] = nullptr;
    ViewportList.Count -= 1;
  }
}

int TGLViewport::ViewWidth() const { return Control ? std::max(1, Control->ClientWidth()) : 1; }
int TGLViewport::ViewHeight() const { return Control ? std::max(1, Control->ClientHeight()) : 1; }

void TGLViewport::BuildProjection() {
  D3DXMatrixIdentity(&ProjectionMatrix);
  const float aspect = static_cast<float>(ViewWidth()) / static_cast<float>(ViewHeight());
  // A 45-degree (pi/4) vertical field of view with near plane 0.1 and far plane 1000, left-handed.
  D3DXMatrixPerspectiveFovLH(&ProjectionMatrix, 0.7853982f, aspect, 0.1f, 1000.0f);
  if (D3DDevice) D3DDevice->SetTransform(d3d8::TransformType::Projection, ProjectionMatrix);
}

void TGLViewport::Attach(TViewControl& control) {
  UnhookControl();
  Control = &control;
  Control->SetColor(BackColor);
  bool created = false;
  for (int attempt = 0; attempt < 10 && !created; ++attempt)
    created = CreateDeviceOrSwapChain(SwapChain, Control, false, 0, 0, 0, 1, true, true);
  // Failure is fatal: the device is released and the program told to end, and nothing is hooked.
  if (!created) {
    GraphicsMessageBox("Error trying to Create DX Viewport!", "Error", TMessageIcon::Error);
    ReleaseDirect3D();
    GraphicsEndProgram();
    return;
  }
  const D3DXVECTOR3 eye{0.0f, 0.0f, 5.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
  D3DXMatrixLookAtLH(&ViewMatrix, &eye, &at, &up);
  D3DDevice->SetTransform(d3d8::TransformType::View, ViewMatrix);
  BuildProjection();
  HookControl();
  SetDefaultRenderStates(*D3DDevice);
}

// Every previous handler is saved before it is replaced. Mouse lambdas run this viewport's
// navigation first and then the previous handler; paint and resize chain inside OnControlPaint and
// OnControlResize; click only forwards.
void TGLViewport::HookControl() {
  hooked_ = true;
  prevResize_ = Control->OnResize;
  prevClick_ = Control->OnClick;
  prevPaint_ = Control->OnPaint;
  prevMouseDown_ = Control->OnMouseDown;
  prevMouseMove_ = Control->OnMouseMove;
  prevMouseUp_ = Control->OnMouseUp;
  Control->OnPaint = [this] { OnControlPaint(); };
  Control->OnResize = [this] { OnControlResize(); };
  Control->OnClick = [this] {
    if (prevClick_) prevClick_();
  };
  Control->OnMouseDown = [this](TShiftState shift, int x, int y) {
    MouseDown(shift, x, y);
    if (prevMouseDown_) prevMouseDown_(shift, x, y);
  };
  Control->OnMouseMove = [this](TShiftState shift, int x, int y) {
    MouseMove(shift, x, y);
    if (prevMouseMove_) prevMouseMove_(shift, x, y);
  };
  Control->OnMouseUp = [this](TShiftState shift, int x, int y) {
    MouseUp(shift, x, y);
    if (prevMouseUp_) prevMouseUp_(shift, x, y);
  };
}

void TGLViewport::UnhookControl() {
  if (!Control || !hooked_) {
    Control = nullptr;
    return;
  }
  hooked_ = false;
  // The control gets back exactly the handlers it had before Attach.
  Control->OnResize = std::move(prevResize_);
  Control->OnClick = std::move(prevClick_);
  Control->OnPaint = std::move(prevPaint_);
  Control->OnMouseDown = std::move(prevMouseDown_);
  Control->OnMouseMove = std::move(prevMouseMove_);
  Control->OnMouseUp = std::move(prevMouseUp_);
  Control = nullptr;
}

void TGLViewport::OnControlPaint() {
  if (prevPaint_) prevPaint_();
  Render();
  // Presenting once more tells whether the device still works; on OpenGL it
  // only fails when the window cannot show frames any more.
  if (D3DDevice && !D3DDevice->Present()) {
    SetupDirect3D();
    Render();
  }
}

void TGLViewport::OnControlResize() {
  if (prevResize_) prevResize_();
  // The device is set up again on every resize; only a viewport outside ViewportList then gets a
  // new additional swap chain, which replaces its old one.
  SetupDirect3D();
  if (!listed_ && D3DDevice && Control) SwapChain = D3DDevice->CreateAdditionalSwapChain(*Control);
  BuildProjection();
  Render();
}

void TGLViewport::SetBackColor(uint32_t systemColour) {
  BackColor = systemColour;
  if (Control) Control->SetColor(systemColour);
}

void TGLViewport::SetCamera(TGLCamera* camera) {
  Camera = camera;
  if (Camera) Camera->View = &ViewMatrix;
}

void TGLViewport::Rebuild() {
  sceneBuilt_ = false;
  Render();
}

void TGLViewport::Render() {
  if (!D3DDevice || !Control) return;
  // The scene is built at most once per Rebuild; the flag is set even when no BuildScene is given.
  if (!sceneBuilt_) {
    if (BuildScene) BuildScene(*this);
    sceneBuilt_ = true;
  }
  d3d8::Device& device = *D3DDevice;
  device.SetRenderTarget(SwapChain ? *SwapChain : device.ImplicitSwapChain());
  // Without a camera the view keeps the matrix it has.
  if (Camera) {
    Camera->Apply();
  } else {
    device.SetTransform(d3d8::TransformType::View, ViewMatrix);
  }
  BuildProjection();
  device.Clear(d3d8::ClearTarget | d3d8::ClearZBuffer, ColorToD3D(BackColor), 1.0f, 0);
  device.BeginScene();

  // Rotations are kept in mouse pixels and divided by the factor to get radians: with the default
  // 50, a 100-pixel drag turns 2 radians.
  const double factor = Camera ? Camera->RotationFactor : 50.0;
  D3DXMATRIX ry, rx, rz, t;
  D3DXMatrixRotationY(&ry, static_cast<float>(RotationY / factor));
  D3DXMatrixRotationX(&rx, static_cast<float>(-(RotationX / factor)));
  D3DXMatrixRotationZ(&rz, static_cast<float>(RotationZ / factor));
  D3DXMatrixTranslation(&t, static_cast<float>(PanX), static_cast<float>(PanY), static_cast<float>(PanZ));
  // With D3DX row vectors, points turn about Y, then X, then Z, and are moved by the pan last.
  D3DXMatrixMultiply(&WorldMatrix, &ry, &rx);
  D3DXMatrixMultiply(&WorldMatrix, &WorldMatrix, &rz);
  D3DXMatrixMultiply(&WorldMatrix, &WorldMatrix, &t);
  device.SetTransform(d3d8::TransformType::World, WorldMatrix);

  DrawBuffers();

  device.EndScene();
  if (SwapChain) {
    SwapChain->Present();
  } else {
    device.Present();
  }
}

void TGLViewport::DrawBuffers() {
  if (!Buffers) return;
  d3d8::Device& device = *D3DDevice;
  const int32_t count = std::min<int32_t>(Buffers->Count, static_cast<int32_t>(Buffers->Items.size()));
  for (int32_t b = 0; b < count; ++b) {
    Tvbuffer& buffer = Buffers->Items[static_cast<size_t>(b)];
    // Stream, vertex format, fill mode and fallback texture are set even for a buffer that is then
    // skipped as empty.
    device.SetStreamSource(buffer.VertexBuffer.get(), static_cast<uint32_t>(buffer.Stride));
    device.SetVertexShader(static_cast<uint32_t>(buffer.VertexFormat));
    device.SetRenderState(d3d8::RenderState::FillMode, static_cast<uint32_t>(buffer.FillMode));
    TextureStore.Select(buffer.FallbackTexture);
    device.SetTexture(0, TextureStore.CurrentTexture());
    if (buffer.TriangleCount == 0 || !buffer.VertexBuffer) continue;

    // Wireframe or one-texture buffers draw all TriangleCount triangles in one call with the
    // fallback texture; otherwise each group draws its own run.
    const bool whole = buffer.OneTexture || buffer.FillMode == static_cast<int32_t>(d3d8::FillWireframe);
    const int32_t groups = whole ? 1 : buffer.GroupCount;
    uint32_t start = 0;
    for (int32_t g = 0; g < groups; ++g) {
      int32_t n = buffer.TriangleCount;
      int32_t texture = buffer.FallbackTexture;
      if (!whole) {
        // Group drawing stops at the first group that either vector lacks, and the rest of the
        // buffer stays undrawn.
        if (static_cast<size_t>(g) >= buffer.GroupTriangles.size() ||
            static_cast<size_t>(g) >= buffer.GroupTextures.size())
          break;
        n = buffer.GroupTriangles[static_cast<size_t>(g)];
        texture = buffer.GroupTextures[static_cast<size_t>(g)];
      }
      TextureStore.Select(texture);
      // A texture id that selects nothing falls back to the buffer's fallback texture.
      if (!TextureStore.CurrentTexture()) TextureStore.Select(buffer.FallbackTexture);
      device.SetTexture(0, TextureStore.CurrentTexture());
      if (n > 0) device.DrawPrimitive(d3d8::PrimitiveTriangleList, start, static_cast<uint32_t>(n));
      // Each triangle takes 3 vertices, so groups of 4 and 2 triangles draw from vertex 0 and
      // vertex 12; a negative count adds nothing.
      start += 3u * static_cast<uint32_t>(std::max(n, 0));
    }
  }
  device.SetRenderState(d3d8::RenderState::FillMode, d3d8::FillSolid);
}

void TGLViewport::SetSceneBox(const double a[3], const double b[3], const double offset[3]) {
  for (int i = 0; i < 3; ++i) {
    SceneBox.Min[i] = a[i] + offset[i];
    SceneBox.Max[i] = b[i] + offset[i];
  }
}

// Fits the box into a 6 by 4 unit window. For dx 12 and dy 2, f is min(0.5, 1) = 0.5, so the
// camera goes to half the box centre's x and y. Its z becomes the box top plus 5, plus the 6 units
// by which dx exceeds 6.
void TGLViewport::FitToScene() {
  const double dx = SceneBox.Max[0] - SceneBox.Min[0];
  const double dy = SceneBox.Max[1] - SceneBox.Min[1];
  const double cx = SceneBox.Min[0] + dx / 2.0;
  const double cy = SceneBox.Min[1] + dy / 2.0;
  const double cz = SceneBox.Max[2] + 5.0;
  const double fx = std::fabs(dx) > 6.0 ? 6.0 / std::fabs(dx) : 1.0;
  const double fy = std::fabs(dy) > 4.0 ? 4.0 / std::fabs(dy) : 1.0;
  const double f = std::min(fx, fy);
  const double ex = std::fabs(dx) > 6.0 ? std::fabs(dx) - 6.0 : 0.0;
  const double ey = std::fabs(dy) > 4.0 ? std::fabs(dy) - 4.0 : 0.0;
  const double e = std::max(ex, ey);
  if (Camera) {
    Camera->SetX(static_cast<float>(cx * f));
    Camera->SetY(static_cast<float>(cy * f));
    Camera->SetZ(static_cast<float>(cz + e));
    Camera->DistanceOffset = 0.0;
  }
  PanX = PanY = PanZ = 0.0;
  RotationX = RotationY = RotationZ = 0.0;
  RotateStartX = RotateStartY = PanStartX = PanStartY = ZoomStartX = ZoomStartY = 0;
  Rotating = Zooming = false;
  DragRotationX = DragRotationY = DragRotationZ = 0.0;
  DragDistance = 0.0;
  DragCameraX = Camera ? Camera->X() : 0.0;
  DragCameraY = Camera ? Camera->Y() : 0.0;
  LastMouseX = LastMouseY = 0;
}

// Only the first argument is used. It moves the camera distance, and DragDistance follows so that
// a zoom drag already in progress keeps the change.
void TGLViewport::MoveBy(float a, float, float) {
  if (!Camera) return;
  Camera->DistanceOffset += a;
  DragDistance = Camera->DistanceOffset;
}

void TGLViewport::MouseDown(TShiftState shift, int x, int y) {
  const bool right = shift & ssRight, shiftKey = shift & ssShift, ctrl = shift & ssCtrl;
  // The right button alone starts a rotation; with shift it only records the pan origin; a
  // ctrl-drag zoom begins in MouseMove.
  if (right && !shiftKey && !ctrl) {
    RotateStartX = x;
    RotateStartY = y;
    Rotating = true;
  }
  if (right && shiftKey) {
    PanStartX = x;
    PanStartY = y;
  }
}

void TGLViewport::MouseMove(TShiftState shift, int x, int y) {
  const bool right = shift & ssRight, shiftKey = shift & ssShift, ctrl = shift & ssCtrl;
  LastMouseX = x;
  LastMouseY = y;
  // Rotation is the pixel offset from the press plus what earlier drags left in DragRotation; a
  // 30-pixel move right after a drag that ended at 20 gives RotationY 50.
  if (Rotating && !shiftKey) {
    RotationY = (x - RotateStartX) + DragRotationY;
    RotationX = (y - RotateStartY) + DragRotationX;
  }
  if (right && shiftKey && Camera) {
    // Panning moves 1 camera unit per 50 pixels, or per 25 once the distance offset is negative;
    // 100 pixels right moves the camera 2 units toward -x from the last drag's end.
    const double d = Camera->DistanceOffset < 0.0 ? 25.0 : 50.0;
    Camera->SetX(static_cast<float>(-(x - PanStartX) / d + DragCameraX));
    Camera->SetY(static_cast<float>((y - PanStartY) / d + DragCameraY));
  }
  if (right && ctrl && Camera) {
    // The first move with ctrl and the right button fixes the zoom origin and base distance. Each
    // later move sets the distance from the vertical offset divided by ScaleFactor.
    if (!Zooming) {
      Zooming = true;
      DragDistance = Camera->DistanceOffset;
      ZoomStartX = x;
      ZoomStartY = y;
    }
    Camera->DistanceOffset = (y - ZoomStartY) / Camera->ScaleFactor + DragDistance;
  }
  // Letting go of ctrl ends the zoom, so the next ctrl drag re-bases on the current distance.
  if (!ctrl) Zooming = false;
  Render();
}

void TGLViewport::MouseUp(TShiftState, int, int) {
  Rotating = false;
  Zooming = false;
  // The current rotation and camera position become the base that the next drag adds to.
  DragRotationX = RotationX;
  DragRotationY = RotationY;
  if (Camera) {
    DragCameraX = Camera->X();
    DragCameraY = Camera->Y();
  }
}
