/*
 * Builds the camera's view matrix and hands it to the linked viewport and the device.
 */
#include "graphics/camera.h"

#include "graphics/device.h"

D3DXMATRIX TGLCamera::ViewMatrix() const {
  const float tf = static_cast<float>(TranslationFactor);
  const D3DXVECTOR3 eye{x_ * tf, -y_ * tf, static_cast<float>(z_ - DistanceOffset)};
  // Same x and y as the eye, so the view runs straight along -z.
  const D3DXVECTOR3 at{eye.x, eye.y, static_cast<float>(z_ - DistanceOffset - 5.0)};
  const D3DXVECTOR3 up{0.0f, -1.0f, 0.0f};
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  D3DXMatrixLookAtLH(&m, &eye, &at, &up);
  return m;
}

void TGLCamera::Apply() {
  const D3DXMATRIX m = ViewMatrix();
  if (View) *View = m;
  if (D3DDevice) D3DDevice->SetTransform(d3d8::TransformType::View, m);
}
