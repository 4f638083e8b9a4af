/*
 * Turns the camera's world position into scene units, rotates by yaw and then pitch, and carries a
 * point ahead of the camera back to world units.
 */
#include "builder/flyby_target.h"

#include "graphics/ray_tests.h"
#include "graphics/txgl.h"

std::array<int32_t, 3> FlybyTarget(int32_t x, int32_t y, int32_t z, float pitch, float yaw) {
  D3DXMATRIX m;
  SetIdentityMatrix(m);
  TranslateMatrix(m, static_cast<float>(x) / 1024.0f, -(static_cast<float>(y) / 1024.0f),
                  -(static_cast<float>(z) / 1024.0f));
  RotateMatrix(m, 0.0f, yaw, 0.0f, false);
  RotateMatrix(m, pitch, 0.0f, 0.0f, false);
  // One scene unit (1024 world units) along the scene's negative z.
  float px = 0.0f, py = 0.0f, pz = -1.0f;
  TransformPoint(px, py, pz, m);
  return {TruncSingle(px * 1024.0f), TruncSingle(py * 1024.0f), -TruncSingle(pz * 1024.0f)};
}
