// What the input road and the refresh routines need of the main 3D view:
// drawing, the camera's box and zoom, and picking through the scene's
// drawing layer. The program's view draws through the device; tests put a
// recording view with injected picks in its place.
#pragma once

#include <cstdint>

#include "graphics/pick_tag.h"

class TSceneView {
 public:
  virtual ~TSceneView() = default;
  // Marks the scene not built and draws one frame (the scene-build callback
  // runs first).
  virtual void Rebuild() = 0;
  // Draws one frame from the vertex buffers as they are.
  virtual void Render() = 0;
  // Adds the amounts to the view's scale factors and a to the camera distance.
  virtual void MoveBy(float a, float b, float c) = 0;
  virtual void SetSceneBox(const double minimum[3], const double maximum[3], const double offset[3]) = 0;
  virtual void FitToScene() = 0;
  virtual void SetBackColor(uint32_t systemColour) = 0;
  // The face under window point (x, y): of every slot, or of one slot. The
  // tag is zeroed first; true on a hit. In the pick of every slot, hidden
  // faces (drawn as nothing) take part as hiddenFaces says.
  virtual bool Pick(int x, int y, TPickTag& tag, THiddenFaces hiddenFaces) = 0;
  virtual bool PickInSlot(int x, int y, TPickTag& tag, int slot) = 0;
  // Builds the scene layer's vertex buffer from the drawing layer's slot.
  virtual void BuildLayer(int slot) = 0;
  // Whether the 3D panel is shown (the 2D room map takes its place).
  virtual bool Shown() const = 0;
};
