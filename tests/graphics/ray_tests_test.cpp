/*
 * Checks the ray and segment tests against a triangle, which count only its drawn side and report
 * a hit's distance or fraction. It also covers sphere distance, point distance, point transforms,
 * truncation of a float, and the pick ray built from a projection, a view and a point in the view.
 * The tables share the triangle kA, kB, kC in z = 2.
 */
#include "graphics/ray_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A triangle in the plane z = 2 that runs clockwise seen from -z (left-handed),
// so a ray from the origin along +z meets its drawn side.
const TVector3 kA{-1, -1, 2}, kB{0, 1, 2}, kC{1, -1, 2};

struct RayCase {
  const char* name;
  TVector3 origin, direction;
  TVector3 c0, c1, c2;
  bool hit;
  float distance;
};

TEST(RayHitsTriangle, TableOfCases) {
  // Swapping two corners reverses the winding, so a ray from z = 4 along -z meets the drawn side.
  // A direction of length 2 reaches the plane at distance 1.
  const RayCase cases[] = {
      {"front side", {0, 0, 0}, {0, 0, 1}, kA, kB, kC, true, 2.0f},
      {"back side: not hit", {0, 0, 0}, {0, 0, 1}, kA, kC, kB, false, 0},
      {"back side with two corners swapped is the front", {0, 0, 4}, {0, 0, -1}, kA, kC, kB, true, 2.0f},
      {"distance in units of the direction's length", {0, 0, 0}, {0, 0, 2}, kA, kB, kC, true, 1.0f},
      {"behind the origin", {0, 0, 3}, {0, 0, 1}, kA, kB, kC, false, 0},
      {"beside the triangle", {5, 0, 0}, {0, 0, 1}, kA, kB, kC, false, 0},
      {"parallel to the plane (det 0)", {0, 0, 2}, {1, 0, 0}, kA, kB, kC, false, 0},
      {"through a corner", {-1, -1, 0}, {0, 0, 1}, kA, kB, kC, true, 2.0f},
      {"degenerate triangle", {0, 0, 0}, {0, 0, 1}, kA, kA, kC, false, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A sentinel value that a miss must leave unchanged.
    float d = -7.0f;
    EXPECT_EQ(RayHitsTriangle(c.origin, c.direction, c.c0, c.c1, c.c2, d), c.hit);
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-6f);
    } else {
      EXPECT_EQ(d, -7.0f);
    }
  }
}

struct SegmentCase {
  const char* name;
  TVector3 start, end;
  bool hit;
  float fraction;
};

TEST(SegmentHitsTriangle, TableOfCases) {
  // The fraction runs from start to end: from z = 0 to 4 the plane at z = 2 is 0.5 of the way.
  // Going from z = 4 to 0 meets only the back side.
  const SegmentCase cases[] = {
      {"crosses the triangle half way", {0, 0, 0}, {0, 0, 4}, true, 0.5f},
      {"ends exactly on it", {0, 0, 0}, {0, 0, 2}, true, 1.0f},
      {"stops short of it", {0, 0, 0}, {0, 0, 1.5f}, false, 0},
      {"starts on it", {0, 0, 2}, {0, 0, 3}, true, 0.0f},
      {"from the back side", {0, 0, 4}, {0, 0, 0}, false, 0},
      {"far from the origin", {100, 100, 0}, {100, 100, 4}, false, 0},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    float f = -7.0f;
    EXPECT_EQ(SegmentHitsTriangle(c.start, c.end, kA, kB, kC, f), c.hit);
    if (c.hit) {
      EXPECT_NEAR(f, c.fraction, 1e-6f);
    }
  }
  // The same triangle moved away from the origin with the segment.
  const TVector3 o{1000, -500, 250};
  auto moved = [&](TVector3 p) { return TVector3{p.x + o.x, p.y + o.y, p.z + o.z}; };
  float f = 0;
  EXPECT_TRUE(SegmentHitsTriangle(moved({0, 0, 0}), moved({0, 0, 4}), moved(kA), moved(kB), moved(kC), f));
  EXPECT_NEAR(f, 0.5f, 1e-5f);
}

TEST(DistanceAndTransform, Values) {
  // A point 3 from the centre of a sphere of radius 1 is 2 from its surface; one 0.5 from the
  // centre is inside, which gives a negative result.
  EXPECT_FLOAT_EQ(DistanceToSphere(3, 0, 0, 0, 0, 0, 1), 2.0f);
  EXPECT_LT(DistanceToSphere(0.5f, 0, 0, 0, 0, 0, 1), 0.0f);
  // A 3-4-5 triangle: the points differ by 3 and 4, and z is the same.
  EXPECT_FLOAT_EQ(PointDistance({1, 2, 3}, {4, 6, 3}), 5.0f);

  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, 1, 2, 3);
  float x = 1, y = 1, z = 1;
  // A pure translation adds (1, 2, 3) to the point.
  TransformPoint(x, y, z, m);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(y, 3.0f);
  EXPECT_EQ(z, 4.0f);
}

TEST(TruncSingle, RoundsTowardZeroAndSaturatesToMinimum) {
  const struct {
    float in;
    int32_t out;
  } cases[] = {{-2.7f, -2}, {2.7f, 2}, {0.0f, 0}, {-0.5f, 0}, {3e9f, INT32_MIN}, {-3e9f, INT32_MIN},
               {std::numeric_limits<float>::quiet_NaN(), INT32_MIN}, {-2147483648.0f, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(TruncSingle(c.in), c.out) << c.in;
}

TEST(ComputePickRay, CentreOfTheViewLooksAlongTheCamera) {
  D3DXMATRIX p, v;
  D3DXMatrixPerspectiveFovLH(&p, 0.7853982f, 2.0f, 0.1f, 1000.0f);
  const D3DXVECTOR3 eye{1, 2, 5}, at{1, 2, 0}, up{0, -1, 0};
  D3DXMatrixLookAtLH(&v, &eye, &at, &up);
  TVector3 origin, direction;
  // Pixel (100, 50) is the centre of a 200 x 100 view, so the ray starts at the eye (1, 2, 5) and
  // runs straight toward the target along -z.
  ASSERT_TRUE(ComputePickRay(p, v, 100, 50, 200, 100, origin, direction));
  EXPECT_NEAR(origin.x, 1, 1e-5);
  EXPECT_NEAR(origin.y, 2, 1e-5);
  EXPECT_NEAR(origin.z, 5, 1e-5);
  EXPECT_NEAR(direction.x, 0, 1e-6);
  EXPECT_NEAR(direction.y, 0, 1e-6);
  EXPECT_NEAR(direction.z, -1, 1e-6);

  // The right edge of the view: x in view space is 1 / P11; with up -y and
  // looking along -z, view +x stays world +x.
  ASSERT_TRUE(ComputePickRay(p, v, 200, 50, 200, 100, origin, direction));
  EXPECT_NEAR(direction.x, 1.0f / p(0, 0), 1e-5);
  // The top edge: view +y, world -y (the flipped up vector).
  ASSERT_TRUE(ComputePickRay(p, v, 100, 0, 200, 100, origin, direction));
  EXPECT_NEAR(direction.y, -1.0f / p(1, 1), 1e-5);
}

TEST(ComputePickRay, ViewWithoutAreaGivesNoRay) {
  D3DXMATRIX p, v;
  D3DXMatrixPerspectiveFovLH(&p, 0.7853982f, 1.0f, 0.1f, 1000.0f);
  D3DXMatrixIdentity(&v);
  TVector3 origin, direction;
  // A view with zero height or zero width gives no ray, and neither does a view matrix of all
  // zeros, which has no inverse.
  EXPECT_FALSE(ComputePickRay(p, v, 0, 0, 100, 0, origin, direction));
  EXPECT_FALSE(ComputePickRay(p, v, 0, 0, 0, 100, origin, direction));
  D3DXMATRIX singular{};
  EXPECT_FALSE(ComputePickRay(p, singular, 0, 0, 100, 100, origin, direction));
}

}  // namespace
