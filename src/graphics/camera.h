// The camera of a 3D view: it sits on the z side of the scene and looks along -z.
#pragma once

#include "platform/d3dx/d3dx.h"

class TGLCamera {
 public:
  TGLCamera() = default;
  virtual ~TGLCamera() = default;

  float X() const { return x_; }
  float Y() const { return y_; }
  float Z() const { return z_; }
  void SetX(float x) { x_ = x; }
  void SetY(float y) { y_ = y; }
  void SetZ(float z) { z_ = z; }

  // Writes the view matrix (when linked to a viewport) and sets it on the
  // device (when there is one).
  void Apply();
  // The view matrix of the camera's current numbers.
  D3DXMATRIX ViewMatrix() const;

  double TranslationFactor = 2.0;  // the eye's x and y are multiplied by it
  double RotationFactor = 50.0;    // mouse pixels per radian of scene rotation
  double ScaleFactor = 5.0;        // mouse pixels per unit of distance in a zoom drag
  double DistanceOffset = 0.0;     // subtracted from the eye's z

  // The viewport's view matrix, set by TGLViewport::SetCamera.
  D3DXMATRIX* View = nullptr;

 private:
  float x_ = 0.0f;
  float y_ = 0.0f;
  float z_ = 5.0f;
};
