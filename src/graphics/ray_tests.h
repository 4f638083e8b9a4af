// Ray and segment tests against triangles, point transformation and distances.
// Vectors are three floats; matrices apply to row vectors.
#pragma once

#include <cstdint>

#include "platform/d3dx/d3dx.h"

using TVector3 = D3DXVECTOR3;

// One-sided test: a hit only from the side where c0, c1, c2 run clockwise (the
// drawn side). distance is in units of the direction's length.
bool RayHitsTriangle(const TVector3& origin, const TVector3& direction, const TVector3& c0,
                     const TVector3& c1, const TVector3& c2, float& distance);
// The same for the segment from start to end; fraction lies in 0..1 on a hit.
bool SegmentHitsTriangle(const TVector3& start, const TVector3& end, const TVector3& c0,
                         const TVector3& c1, const TVector3& c2, float& fraction);
// The segment test from either side of the triangle (a line of sight is
// blocked by a face whichever way it is turned).
bool SegmentHitsTriangleEitherSide(const TVector3& start, const TVector3& end, const TVector3& c0,
                                   const TVector3& c1, const TVector3& c2, float& fraction);
// (x, y, z, 1) x m, the w part dropped.
void TransformPoint(float& x, float& y, float& z, const D3DXMATRIX& m);
float PointDistance(const TVector3& a, const TVector3& b);
// The distance between the points minus the radius: negative inside.
float DistanceToSphere(float x, float y, float z, float cx, float cy, float cz, float radius);
// Rounded toward zero; NaN and values out of range give -2147483648.
int32_t TruncSingle(float value);

// The pick ray through point (x, y) of a view of width x height pixels (0, 0
// its top left corner, the middle of the first pixel at 0.5), from the
// projection and view matrices of its last frame. The direction's z in the
// camera's space is 1, so a distance along it is a view depth. False, with
// no ray, when the view has no area or the matrices cannot give one.
bool ComputePickRay(const D3DXMATRIX& projection, const D3DXMATRIX& view, float x, float y, int width,
                    int height, TVector3& origin, TVector3& direction);
