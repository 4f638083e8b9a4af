// Matrix and vector routines of the 3D views: Direct3D conventions throughout.
// Row vectors (v' = v x M), left-handed coordinates, single precision, and
// clip-space depth from 0 (near) to 1 (far).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct D3DXVECTOR3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// m[row][column]; the translation sits in row 3.
struct D3DXMATRIX {
  float m[4][4] = {};

  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
  bool operator==(const D3DXMATRIX&) const = default;
};

D3DXVECTOR3 D3DXVec3Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
D3DXVECTOR3 D3DXVec3Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
float D3DXVec3Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
float D3DXVec3Length(const D3DXVECTOR3& a);
// A zero vector stays zero.
D3DXVECTOR3 D3DXVec3Normalize(const D3DXVECTOR3& a);
// (x, y, z, 1) x m with the w part dropped.
D3DXVECTOR3 D3DXVec3TransformCoordNoDivide(const D3DXVECTOR3& v, const D3DXMATRIX& m);

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
// out := a x b (a acts first on a row vector). out may alias a or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// Rotations by an angle in radians; positive angles turn clockwise when looking
// down the axis toward the origin (left-handed).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye,
                               const D3DXVECTOR3* at, const D3DXVECTOR3* up);
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect,
                                       float zn, float zf);
// Returns nullptr (and leaves out untouched) when m has no inverse.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m);

// The sphere mesh: positions and normals of the vertices, and three 16-bit
// indices per face. Faces run clockwise seen from outside (the drawn side).
struct D3DXMESH_SPHERE {
  std::vector<D3DXVECTOR3> Positions;
  std::vector<D3DXVECTOR3> Normals;
  std::vector<uint16_t> Indices;

  size_t NumFaces() const { return Indices.size() / 3; }
};

// A sphere around the origin with its poles on the z axis: a vertex at each
// pole and stacks - 1 rings of slices vertices. False (mesh untouched) for a
// negative radius, fewer than 2 slices or stacks, or more vertices than
// 16-bit indices can address.
bool D3DXCreateSphere(float radius, uint32_t slices, uint32_t stacks, D3DXMESH_SPHERE* mesh);
