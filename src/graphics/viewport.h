// A 3D view: a viewport bound to a window control, drawn on demand through
// the one device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/camera.h"
#include "graphics/shift_state.h"
#include "graphics/vertex_buffer.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3dx/d3dx.h"


using TNotifyHandler = std::function<void()>;
using TMouseHandler = std::function<void(TShiftState shift, int x, int y)>;

// The window control that shows a view. The host window system calls the
// handlers; TGLViewport::Attach hooks them and calls the previous ones.
class TViewControl : public d3d8::Window {
 public:
  virtual void SetColor(uint32_t systemColour) { Color = systemColour; }
  uint32_t Color = 0;

  TNotifyHandler OnResize;
  TNotifyHandler OnClick;
  TNotifyHandler OnPaint;
  TMouseHandler OnMouseDown;
  TMouseHandler OnMouseMove;
  TMouseHandler OnMouseUp;
};

class TGLViewport;
using TSceneBuildProc = std::function<void(TGLViewport& viewport)>;

struct TSceneBox {
  double Min[3] = {922337203685477.6, 922337203685477.6, 922337203685477.6};
  double Max[3] = {-922337203685477.6, -922337203685477.6, -922337203685477.6};
};

class TGLViewport {
 public:
  // A new viewport, appended to ViewportList when it has room (it holds 16);
  // a further viewport still works but is not set up again with the others.
  explicit TGLViewport(void* owner = nullptr);
  // Unhooks the control and leaves ViewportList.
  virtual ~TGLViewport();
  TGLViewport(const TGLViewport&) = delete;
  TGLViewport& operator=(const TGLViewport&) = delete;

  void Attach(TViewControl& control);
  void SetBackColor(uint32_t systemColour);
  void SetCamera(TGLCamera* camera);
  void Rebuild();
  void Render();

  void SetSceneBox(const double a[3], const double b[3], const double offset[3]);
  void FitToScene();
  void MoveBy(float a, float b, float c);

  void MouseDown(TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TShiftState shift, int x, int y);

  // The control's client size as the view uses it (at least 1 pixel each way).
  int ViewWidth() const;
  int ViewHeight() const;
  // Rebuilds the projection for the control's aspect.
  void BuildProjection();
  bool Listed() const { return listed_; }
  bool SceneBuilt() const { return sceneBuilt_; }

  void* Owner = nullptr;
  TViewControl* Control = nullptr;
  uint32_t BackColor = 0;
  TGLCamera* Camera = nullptr;
  std::unique_ptr<d3d8::SwapChain> SwapChain;  // empty for the viewport that owns the device

  // Mouse navigation.
  int RotateStartX = 0, RotateStartY = 0;
  int PanStartX = 0, PanStartY = 0;
  int ZoomStartX = 0, ZoomStartY = 0;
  bool Rotating = false;
  bool Zooming = false;
  double DragRotationX = 0.0, DragRotationY = 0.0, DragRotationZ = 0.0;
  double DragCameraX = 0.0, DragCameraY = 0.0;
  double DragDistance = 0.0;
  int LastMouseX = 0, LastMouseY = 0;

  double PanX = 0.0, PanY = 0.0, PanZ = 0.0;
  double RotationX = 0.0, RotationY = 0.0, RotationZ = 0.0;  // in mouse pixels
  TSceneBox SceneBox;
  TVertexBuffer_array* Buffers = nullptr;
  D3DXMATRIX WorldMatrix;
  D3DXMATRIX ProjectionMatrix;
  D3DXMATRIX ViewMatrix;
  TSceneBuildProc BuildScene;

 private:
  void HookControl();
  void UnhookControl();
  void OnControlPaint();
  void OnControlResize();
  void DrawBuffers();

  bool sceneBuilt_ = false;
  bool hooked_ = false;
  bool listed_ = false;
  TNotifyHandler prevResize_, prevClick_, prevPaint_;
  TMouseHandler prevMouseDown_, prevMouseMove_, prevMouseUp_;
};

// The viewports in creation order at positions 1..16.
struct TViewportList {
  int32_t Count = 0;
  std::array<TGLViewport*, 17> Items{};
};
extern TViewportList ViewportList;
