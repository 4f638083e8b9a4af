/*
 * Checks the D3DX-style math against Direct3D's row-vector, left-handed rules: a point is
 * multiplied as a row on the left of a matrix, so translation lives in the last row and a product
 * applies its left factor first. Apply transforms with no divide, and Project adds the divide by w
 * taken from column 3. Other tests cover the look-at view, the perspective depth mapping, inverse
 * with its singular refusal, and the sphere mesh's counts, winding and refused arguments.
 */
#include "platform/d3dx/d3dx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Tolerance for results that go through sin, cos and tan in float.
constexpr float kEps = 1e-5f;

D3DXVECTOR3 Apply(const D3DXMATRIX& m, D3DXVECTOR3 v) { return D3DXVec3TransformCoordNoDivide(v, m); }

// (x, y, z, 1) x m with the perspective divide.
D3DXVECTOR3 Project(const D3DXMATRIX& m, D3DXVECTOR3 v) {
  // w is (x, y, z, 1) dotted with column 3; for the perspective matrix p(2, 3) = 1 and p(3, 3) =
  // 0, so w is the view z.
  const float w = v.x * m(0, 3) + v.y * m(1, 3) + v.z * m(2, 3) + m(3, 3);
  const D3DXVECTOR3 p = Apply(m, v);
  return {p.x / w, p.y / w, p.z / w};
}

void ExpectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

struct RotationCase {
  const char* name;
  D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
  D3DXVECTOR3 in;
  D3DXVECTOR3 out;  // after a quarter turn
};

TEST(D3DXRotation, QuarterTurnsFollowLeftHandedSigns) {
  const float q = static_cast<float>(std::numbers::pi / 2);
  // Each axis has one case per sign: a left-handed quarter turn about y sends +x to -z, not to +z.
  const RotationCase cases[] = {
      {"y turns +x to -z", D3DXMatrixRotationY, {1, 0, 0}, {0, 0, -1}},
      {"y turns +z to +x", D3DXMatrixRotationY, {0, 0, 1}, {1, 0, 0}},
      {"x turns +y to +z", D3DXMatrixRotationX, {0, 1, 0}, {0, 0, 1}},
      {"x turns +z to -y", D3DXMatrixRotationX, {0, 0, 1}, {0, -1, 0}},
      {"z turns +x to +y", D3DXMatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
      {"z turns +y to -x", D3DXMatrixRotationZ, {0, 1, 0}, {-1, 0, 0}},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    c.rotate(&m, q);
    ExpectNear(Apply(m, c.in), c.out);
  }
}

TEST(D3DXMatrix, RowVectorsPutTranslationInTheLastRow) {
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, 1, 2, 3);
  EXPECT_EQ(t(3, 0), 1.0f);
  EXPECT_EQ(t(3, 1), 2.0f);
  EXPECT_EQ(t(3, 2), 3.0f);
  EXPECT_EQ(t(0, 3), 0.0f);
  ExpectNear(Apply(t, {1, 1, 1}), {2, 3, 4});
}

TEST(D3DXMatrix, MultiplyAppliesTheLeftMatrixFirst) {
  D3DXMATRIX r, t, rt, tr;
  D3DXMatrixRotationY(&r, static_cast<float>(std::numbers::pi / 2));
  D3DXMatrixTranslation(&t, 5, 0, 0);
  D3DXMatrixMultiply(&rt, &r, &t);
  D3DXMatrixMultiply(&tr, &t, &r);
  // rotate (1,0,0) to (0,0,-1), then move: (5,0,-1)
  ExpectNear(Apply(rt, {1, 0, 0}), {5, 0, -1});
  // move to (6,0,0), then rotate: (0,0,-6)
  ExpectNear(Apply(tr, {1, 0, 0}), {0, 0, -6});
  // aliasing the output with an input
  D3DXMatrixMultiply(&r, &r, &t);
  EXPECT_EQ(r, rt);
}

TEST(D3DXMatrix, ScalingAndIdentity) {
  D3DXMATRIX s, i;
  D3DXMatrixScaling(&s, 2, 3, 4);
  ExpectNear(Apply(s, {1, 1, 1}), {2, 3, 4});
  D3DXMatrixIdentity(&i);
  ExpectNear(Apply(i, {7, -8, 9}), {7, -8, 9});
}

TEST(D3DXMatrix, LookAtPutsTheTargetOnThePositiveZAxis) {
  const D3DXVECTOR3 eye{0, 0, 5}, at{0, 0, 0}, up{0, 1, 0};
  D3DXMATRIX v;
  D3DXMatrixLookAtLH(&v, &eye, &at, &up);
  // The target lies 5 ahead along +z of view space, the eye at the origin.
  ExpectNear(Apply(v, at), {0, 0, 5});
  ExpectNear(Apply(v, eye), {0, 0, 0});
  // Looking along -z with y up, left-handed: world +x appears on the left (-x).
  ExpectNear(Apply(v, {1, 0, 0}), {-1, 0, 5});
  ExpectNear(Apply(v, {0, 1, 0}), {0, 1, 5});
}

TEST(D3DXMatrix, LookAtWithFlippedUpMirrorsY) {
  // The views' camera: up (0, -1, 0) so the scene's y grows downwards.
  const D3DXVECTOR3 eye{0, 0, 5}, at{0, 0, 0}, up{0, -1, 0};
  D3DXMATRIX v;
  D3DXMatrixLookAtLH(&v, &eye, &at, &up);
  // With up (0, -1, 0), right becomes (0, -1, 0) × (0, 0, -1) = (1, 0, 0): x is kept and y flips.
  ExpectNear(Apply(v, {0, 1, 0}), {0, -1, 5});
  ExpectNear(Apply(v, {1, 0, 0}), {1, 0, 5});
}

TEST(D3DXMatrix, PerspectiveMapsNearAndFarToZeroAndOne) {
  D3DXMATRIX p;
  // A field of view of π/4 and an aspect of 2, so the x scale is half the y scale.
  D3DXMatrixPerspectiveFovLH(&p, 0.7853982f, 2.0f, 0.1f, 1000.0f);
  EXPECT_NEAR(Project(p, {0, 0, 0.1f}).z, 0.0f, kEps);
  EXPECT_NEAR(Project(p, {0, 0, 1000.0f}).z, 1.0f, kEps);
  EXPECT_EQ(p(2, 3), 1.0f);  // w = view z
  EXPECT_EQ(p(3, 3), 0.0f);
  // y scale is cot(fov / 2) = 1 / tan(π/8), about 2.414.
  const float yscale = 1.0f / std::tan(0.7853982f / 2);
  EXPECT_NEAR(p(1, 1), yscale, kEps);
  EXPECT_NEAR(p(0, 0), yscale / 2.0f, kEps);
  // A point at the top edge of the field of view lands at y = 1.
  EXPECT_NEAR(Project(p, {0, std::tan(0.7853982f / 2) * 10, 10}).y, 1.0f, kEps);
}

TEST(D3DXMatrix, InverseUndoesAndRefusesSingular) {
  D3DXMATRIX r, t, m, inv, back;
  D3DXMatrixRotationX(&r, 0.3f);
  D3DXMatrixTranslation(&t, 1, -2, 3);
  D3DXMatrixMultiply(&m, &r, &t);
  float det = 0;
  ASSERT_NE(D3DXMatrixInverse(&inv, &det, &m), nullptr);
  // A rotation followed by a translation keeps volume, so the determinant is 1.
  EXPECT_NEAR(det, 1.0f, kEps);
  D3DXMatrixMultiply(&back, &m, &inv);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(back(i, j), i == j ? 1.0f : 0.0f, kEps);

  // A singular input returns null, sets det to 0 and leaves the output as it was.
  D3DXMATRIX zero{}, untouched;
  D3DXMatrixIdentity(&untouched);
  D3DXMATRIX out = untouched;
  EXPECT_EQ(D3DXMatrixInverse(&out, &det, &zero), nullptr);
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(out, untouched);
}

TEST(D3DXSphere, CountsOfTheViewsSphere) {
  D3DXMESH_SPHERE mesh;
  ASSERT_TRUE(D3DXCreateSphere(2.0f, 12, 12, &mesh));
  // 12 slices and 12 stacks: 2 poles plus 11 rings of 12 gives 134 positions; a fan of 12 at each
  // pole plus 2 triangles for each of 12 × 10 band quads gives 264 faces.
  EXPECT_EQ(mesh.Positions.size(), 2u + 11u * 12u);
  EXPECT_EQ(mesh.NumFaces(), 2u * 12u + 2u * 12u * 10u);
  for (const D3DXVECTOR3& p : mesh.Positions) EXPECT_NEAR(D3DXVec3Length(p), 2.0f, 1e-5f);
  for (uint16_t i : mesh.Indices) EXPECT_LT(i, mesh.Positions.size());
}

TEST(D3DXSphere, FacesRunClockwiseSeenFromOutside) {
  D3DXMESH_SPHERE mesh;
  ASSERT_TRUE(D3DXCreateSphere(1.0f, 12, 12, &mesh));
  for (size_t f = 0; f < mesh.NumFaces(); ++f) {
    const D3DXVECTOR3& a = mesh.Positions[mesh.Indices[3 * f]];
    const D3DXVECTOR3& b = mesh.Positions[mesh.Indices[3 * f + 1]];
    const D3DXVECTOR3& c = mesh.Positions[mesh.Indices[3 * f + 2]];
    // Left-handed and clockwise: (b - a) x (c - a) points at the viewer,
    // here outwards, away from the middle.
    const D3DXVECTOR3 n = D3DXVec3Cross(D3DXVec3Subtract(b, a), D3DXVec3Subtract(c, a));
    // The sphere is centred at the origin, so a positive dot with the face centre means the normal
    // points outward.
    const D3DXVECTOR3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    EXPECT_GT(D3DXVec3Dot(n, centre), 0.0f) << "face " << f;
  }
}

TEST(D3DXSphere, RefusesWhatD3DXRefuses) {
  D3DXMESH_SPHERE mesh;
  EXPECT_FALSE(D3DXCreateSphere(-1.0f, 12, 12, &mesh));
  EXPECT_FALSE(D3DXCreateSphere(1.0f, 1, 12, &mesh));
  EXPECT_FALSE(D3DXCreateSphere(1.0f, 12, 1, &mesh));
  // 1000 x 1000 would need 2 + 999 × 1000 positions, far more than the uint16_t indices can
  // address.
  EXPECT_FALSE(D3DXCreateSphere(1.0f, 1000, 1000, &mesh));
  EXPECT_FALSE(D3DXCreateSphere(1.0f, 12, 12, nullptr));
  // After each refusal the mesh is left empty.
  EXPECT_TRUE(mesh.Positions.empty());
}

}  // namespace
