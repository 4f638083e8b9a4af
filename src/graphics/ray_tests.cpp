/*
 * Implements the Möller–Trumbore ray–triangle test. The segment tests build on it by moving the
 * start to the origin and using the segment as the direction, so the ray distance becomes the
 * fraction along the segment. The remaining functions are small helpers: point transformation,
 * distances, truncation that maps out-of-range values to INT32_MIN, and turning a pixel into a
 * pick ray through the inverse view matrix.
 */
#include "graphics/ray_tests.h"

#include <cmath>

bool RayHitsTriangle(const TVector3& origin, const TVector3& direction, const TVector3& c0,
                     const TVector3& c1, const TVector3& c2, float& distance) {
  const TVector3 e1 = D3DXVec3Subtract(c1, c0);
  const TVector3 e2 = D3DXVec3Subtract(c2, c0);
  const TVector3 p = D3DXVec3Cross(direction, e2);
  float det = D3DXVec3Dot(e1, p);
  // A negative determinant means the ray meets the triangle's back side, which this one-sided test
  // rejects.
  if (det < 0.0f) return false;
  TVector3 t;
  if (det > 0.0f) {
    t = D3DXVec3Subtract(origin, c0);
  } else {
    t = D3DXVec3Subtract(c0, origin);
    det = -det;
  }
  // A near-zero determinant, from a ray nearly parallel to the triangle, is rejected here so it is
  // never divided by.
  if (det < 0.0001f) return false;
  const float u = D3DXVec3Dot(t, p);
  // u and v are barycentric coordinates scaled by det: the hit lies inside only when u >= 0, v >=
  // 0 and u + v <= det.
  if (u < 0.0f || u > det) return false;
  const TVector3 q = D3DXVec3Cross(t, e1);
  const float v = D3DXVec3Dot(direction, q);
  if (v < 0.0f || u + v > det) return false;
  // Dividing by det gives the distance in multiples of the direction's length; hits behind the
  // origin are rejected.
  const float d = D3DXVec3Dot(e2, q) / det;
  if (d < 0.0f) return false;
  distance = d;
  return true;
}

bool SegmentHitsTriangle(const TVector3& start, const TVector3& end, const TVector3& c0,
                         const TVector3& c1, const TVector3& c2, float& fraction) {
  // Shifting everything by start puts the ray at the origin, and with direction = end - start a
  // distance of 1 lands on the end point.
  const TVector3 origin{};
  const TVector3 direction = D3DXVec3Subtract(end, start);
  float d = 0.0f;
  if (!RayHitsTriangle(origin, direction, D3DXVec3Subtract(c0, start), D3DXVec3Subtract(c1, start),
                       D3DXVec3Subtract(c2, start), d))
    return false;
  // Points beyond the end are misses; a d of 0.25 means a quarter of the way from start to end.
  if (d > 1.0f) return false;
  fraction = d;
  return true;
}

bool SegmentHitsTriangleEitherSide(const TVector3& start, const TVector3& end, const TVector3& c0,
                                   const TVector3& c1, const TVector3& c2, float& fraction) {
  // Swapping c1 and c2 reverses the winding, so the second call catches the back side; when the
  // front side hits, its fraction is used.
  return SegmentHitsTriangle(start, end, c0, c1, c2, fraction) || SegmentHitsTriangle(start, end, c0, c2, c1, fraction);
}

void TransformPoint(float& x, float& y, float& z, const D3DXMATRIX& m) {
  const TVector3 r = D3DXVec3TransformCoordNoDivide({x, y, z}, m);
  x = r.x;
  y = r.y;
  z = r.z;
}

float PointDistance(const TVector3& a, const TVector3& b) {
  return D3DXVec3Length(D3DXVec3Subtract(a, b));
}

float DistanceToSphere(float x, float y, float z, float cx, float cy, float cz, float radius) {
  return PointDistance({x, y, z}, {cx, cy, cz}) - radius;
}

int32_t TruncSingle(float value) {
  const float t = std::trunc(value);
  // The negated range check also catches NaN, because every comparison with NaN is false;
  // 2147483648 itself is excluded because it does not fit in int32_t.
  if (!(t >= -2147483648.0f && t < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(t);
}

bool ComputePickRay(const D3DXMATRIX& projection, const D3DXMATRIX& view, float x, float y, int width,
                    int height, TVector3& origin, TVector3& direction) {
  // A zero scale in the projection would cause a division by zero below.
  if (width <= 0 || height <= 0 || projection(0, 0) == 0.0f || projection(1, 1) == 0.0f) return false;
  // Maps the pixel to normalised x in -1..1 and divides by the projection's x scale to get the
  // view-space slope; in a view 200 wide, x 0 gives -1 and x 100 gives 0. y is negated below
  // because screen y grows downward.
  const float vx = (2.0f * x / static_cast<float>(width) - 1.0f) / projection(0, 0);
  const float vy = -(2.0f * y / static_cast<float>(height) - 1.0f) / projection(1, 1);
  const float vz = 1.0f;
  D3DXMATRIX m;
  if (!D3DXMatrixInverse(&m, nullptr, &view)) return false;
  // The view-space direction (vx, vy, 1) times the inverse view's 3x3 part gives the world
  // direction; the inverse's fourth row is the camera's world position.
  direction = {vx * m(0, 0) + vy * m(1, 0) + vz * m(2, 0), vx * m(0, 1) + vy * m(1, 1) + vz * m(2, 1),
               vx * m(0, 2) + vy * m(1, 2) + vz * m(2, 2)};
  origin = {m(3, 0), m(3, 1), m(3, 2)};
  return true;
}
