/*
 * Implements the Direct3D-style vector and matrix helpers on row vectors, with translation in row
 * 3, together with a UV sphere generator. Builders first reset their output to identity or zero
 * and then set only the entries they need, so nothing from the earlier contents of out survives.
 * Multiply, LookAtLH and Inverse build their results from these same row and column conventions.
 */
#include "platform/d3dx/d3dx.h"

#include <cmath>
#include <numbers>

D3DXVECTOR3 D3DXVec3Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

D3DXVECTOR3 D3DXVec3Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float D3DXVec3Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

float D3DXVec3Length(const D3DXVECTOR3& a) { return std::sqrt(D3DXVec3Dot(a, a)); }

D3DXVECTOR3 D3DXVec3Normalize(const D3DXVECTOR3& a) {
  const float length = D3DXVec3Length(a);
  if (length == 0.0f) return {};
  return {a.x / length, a.y / length, a.z / length};
}

D3DXVECTOR3 D3DXVec3TransformCoordNoDivide(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  // Multiplies the row vector (x, y, z, 1) by m; for example, (1, 2, 3) times a translation by
  // (10, 0, 0) gives (11, 2, 3).
  return {v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0) + m(3, 0),
          v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1) + m(3, 1),
          v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2) + m(3, 2)};
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX{};
  for (int i = 0; i < 4; ++i) (*out)(i, i) = 1.0f;
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // Accumulates into a local, so out may be the same matrix as a or b without corrupting the
  // inputs mid-product.
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*a)(i, k) * (*b)(k, j);
      r(i, j) = sum;
    }
  }
  *out = r;
  return out;
}

// With row vectors, the offset sits in row 3, so (x, y, z, 1) times this matrix adds (x, y, z).
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  (*out)(3, 0) = x;
  (*out)(3, 1) = y;
  (*out)(3, 2) = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  D3DXMatrixIdentity(out);
  (*out)(0, 0) = sx;
  (*out)(1, 1) = sy;
  (*out)(2, 2) = sz;
  return out;
}

// Maps (0, 1, 0) to (0, cos, sin); an angle of pi/2 sends +y to +z.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  (*out)(1, 1) = c;
  (*out)(1, 2) = s;
  (*out)(2, 1) = -s;
  (*out)(2, 2) = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  (*out)(0, 0) = c;
  (*out)(0, 2) = -s;
  (*out)(2, 0) = s;
  (*out)(2, 2) = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  (*out)(0, 0) = c;
  (*out)(0, 1) = s;
  (*out)(1, 0) = -s;
  (*out)(1, 1) = c;
  return out;
}

// The z axis points from eye to at, x is up crossed with z, and y completes the frame; each column
// holds one axis, and row 3 holds the eye moved into view space, so the eye itself maps to the
// origin.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye,
                               const D3DXVECTOR3* at, const D3DXVECTOR3* up) {
  const D3DXVECTOR3 zaxis = D3DXVec3Normalize(D3DXVec3Subtract(*at, *eye));
  const D3DXVECTOR3 xaxis = D3DXVec3Normalize(D3DXVec3Cross(*up, zaxis));
  const D3DXVECTOR3 yaxis = D3DXVec3Cross(zaxis, xaxis);
  D3DXMatrixIdentity(out);
  const D3DXVECTOR3 axes[3] = {xaxis, yaxis, zaxis};
  for (int c = 0; c < 3; ++c) {
    (*out)(0, c) = axes[c].x;
    (*out)(1, c) = axes[c].y;
    (*out)(2, c) = axes[c].z;
    (*out)(3, c) = -D3DXVec3Dot(axes[c], *eye);
  }
  return out;
}

// Maps view z from zn to zf onto depth 0 to 1 after the w divide, with w taken from view z through
// entry (2, 3). With zn 1 and zf 101, m22 is 1.01 and m32 is -1.01, so z = 1 gives 0 and z = 101
// gives (102.01 - 1.01) / 101 = 1.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect,
                                       float zn, float zf) {
  const float yscale = 1.0f / std::tan(fovy / 2.0f);
  const float xscale = yscale / aspect;
  *out = D3DXMATRIX{};
  (*out)(0, 0) = xscale;
  (*out)(1, 1) = yscale;
  (*out)(2, 2) = zf / (zf - zn);
  (*out)(2, 3) = 1.0f;
  (*out)(3, 2) = -zn * zf / (zf - zn);
  return out;
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
  // Cofactor expansion in double, rounded once at the end.
  double a[16];
  // a holds m in row-major order, so a[4 * row + column].
  for (int i = 0; i < 16; ++i) a[i] = (*m)(i / 4, i % 4);
  double inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant along row 0 using the cofactors already computed in the first column
  // of inv.
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The determinant is reported even when it is zero and no inverse is written.
  if (determinant) *determinant = static_cast<float>(det);
  if (det == 0.0) return nullptr;
  for (int i = 0; i < 16; ++i) (*out)(i / 4, i % 4) = static_cast<float>(inv[i] / det);
  return out;
}

bool D3DXCreateSphere(float radius, uint32_t slices, uint32_t stacks, D3DXMESH_SPHERE* mesh) {
  // The negated comparison also rejects a NaN radius.
  if (!mesh || !(radius >= 0.0f) || slices < 2 || stacks < 2) return false;
  // In 64 bits, so slices times stacks cannot wrap; 4 slices and 3 stacks give 4 * 2 + 2 = 10
  // vertices.
  const uint64_t vertices = uint64_t{slices} * (stacks - 1) + 2;
  // 65536 vertices is the most that 16-bit indices from 0 to 65535 can address.
  if (vertices > 65536) return false;

  D3DXMESH_SPHERE out;
  out.Positions.reserve(vertices);
  out.Normals.reserve(vertices);
  auto add = [&](float nx, float ny, float nz) {
    out.Normals.push_back({nx, ny, nz});
    out.Positions.push_back({nx * radius, ny * radius, nz * radius});
  };
  const double pi = std::numbers::pi;
  // The negative step runs slice indices clockwise around +z, which gives the clockwise face
  // winding that the header describes.
  const double phiStep = -2.0 * pi / slices;
  const double thetaStep = pi / stacks;
  // Vertex 0 is the +z pole; the rings follow stack by stack, and the -z pole comes last.
  add(0.0f, 0.0f, 1.0f);
  for (uint32_t stack = 1; stack < stacks; ++stack) {
    const double theta = thetaStep * stack;
    const float st = static_cast<float>(std::sin(theta));
    const float ct = static_cast<float>(std::cos(theta));
    for (uint32_t slice = 0; slice < slices; ++slice) {
      const double phi = phiStep * slice;
      add(st * static_cast<float>(std::cos(phi)), st * static_cast<float>(std::sin(phi)), ct);
    }
  }
  add(0.0f, 0.0f, -1.0f);

  const uint32_t last = static_cast<uint32_t>(vertices - 1);
  auto face = [&](uint32_t a, uint32_t b, uint32_t c) {
    out.Indices.push_back(static_cast<uint16_t>(a));
    out.Indices.push_back(static_cast<uint16_t>(b));
    out.Indices.push_back(static_cast<uint16_t>(c));
  };
  // Index of a vertex on ring stack, counting from 1; slice % slices wraps the seam, so with 4
  // slices ring(1, 4) equals ring(1, 0), which is 1.
  auto ring = [&](uint32_t stack, uint32_t slice) { return 1 + (stack - 1) * slices + slice % slices; };
  // One triangle per slice fans from the top pole to ring 1.
  for (uint32_t slice = 0; slice < slices; ++slice) face(0, ring(1, slice + 1), ring(1, slice));
  // Each band between neighbouring rings gives two triangles per slice; with stacks 2 there is one
  // ring and no band.
  for (uint32_t stack = 1; stack + 1 < stacks; ++stack) {
    for (uint32_t slice = 0; slice < slices; ++slice) {
      face(ring(stack, slice), ring(stack, slice + 1), ring(stack + 1, slice));
      face(ring(stack, slice + 1), ring(stack + 1, slice + 1), ring(stack + 1, slice));
    }
  }
  // Fans the last ring to the bottom pole with the ring order reversed, so these faces wind the
  // same way from outside; the total is 2 * slices * (stacks - 1) faces, 16 for 4 slices and 3
  // stacks.
  for (uint32_t slice = 0; slice < slices; ++slice) face(last, ring(stacks - 1, slice), ring(stacks - 1, slice + 1));
  *mesh = std::move(out);
  return true;
}
