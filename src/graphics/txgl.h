// The immediate-mode drawing layer: vertices collect per slot (0..15) with a
// texture number, a colour, texture coordinates and a pick tag; a sorted slot
// becomes one vertex buffer, drawn one texture group after another.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "graphics/hidden_texture.h"
#include "graphics/pick_tag.h"
#include "graphics/ray_tests.h"
#include "graphics/vertex_buffer.h"
#include "platform/d3dx/d3dx.h"

class TGLViewport;

// What a pick reads besides the drawn faces: hidden faces and how they meet
// drawn ones, and the depths the view keeps between its near and far planes.
struct TPickRules {
  THiddenFaces HiddenFaces = THiddenFaces::BehindDrawn;
  float NearDepth = 0.0f;
  float FarDepth = std::numeric_limits<float>::infinity();
};

// Two hits whose distances differ by no more than this part of the nearer
// one lie at one depth. Float rounding moves the distance of one plane met
// through two different triangles by less than a tenth of it, even for a
// plane seen nearly edge-on; and a 16-bit depth buffer with the near plane
// at 0.1 tells depths beyond 0.66 units no finer apart than this.
inline constexpr float kPickTieFraction = 1.0e-4f;

// The depths between the near and the far plane of a perspective projection
// (Direct3D's 0..1 depth range); any other matrix keeps every depth.
TPickRules VisibleDepths(const D3DXMATRIX& projection);

struct TxGLVertex {
  uint16_t Slot = 0;
  int32_t Texture = 0;
  TPickTag Tag;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  long double u = 0.0L;
  long double v = 0.0L;
  int32_t Red = 0;
  int32_t Green = 0;
  int32_t Blue = 0;
  int32_t Sequence = 0;
};

// The collected vertices, kept per slot so that emptying and rebuilding one
// slot leaves the others untouched. Indices run over the slots in order.
// Sorting orders each slot by texture number, then the order of addition, so
// a triangle's three vertices stay together; a slot whose vertices arrived
// in that order is not sorted again.
class TxGLVertexList {
 public:
  static constexpr int32_t kSlots = 16;

  void Sort();
  int32_t Count() const;
  const TxGLVertex& operator[](int32_t index) const;
  TxGLVertex& operator[](int32_t index);
  // Index of the slot's first vertex, or -1 when the slot is empty.
  int32_t FirstOfSlot(uint16_t slot) const;
  // The vertices of one slot (an empty list past the last slot).
  const std::vector<TxGLVertex>& SlotVertices(uint16_t slot) const;
  std::vector<TxGLVertex>& SlotVertices(uint16_t slot);
  // Reserves room for count vertices in slot 0.
  void Reserve(size_t count) { slots_[0].reserve(count); }

 private:
  friend class TxGL;
  void Add(const TxGLVertex& v);
  void Clear(int32_t slot);
  void ClearAll();

  std::array<std::vector<TxGLVertex>, kSlots> slots_;
  std::array<bool, kSlots> sorted_{};
};

class TxGL {
 public:
  static constexpr int32_t kSlots = 16;
  static constexpr int32_t kStackDepth = 64;

  TxGL() = default;
  virtual ~TxGL() = default;

  void SetSlot(uint16_t slot) { slot_ = slot; }
  uint16_t Slot() const { return slot_; }
  void SetTexture(int32_t texture) { texture_ = texture; }
  int32_t Texture() const { return texture_; }
  void SetPickTag(const TPickTag& tag) { tag_ = tag; }
  void SetColor(uint8_t red, uint8_t green, uint8_t blue);
  void SetColorFromTColor(uint32_t systemColour);
  void PushColor();
  void PopColor();

  void AddVertex(float x, float y, float z, uint8_t red, uint8_t green, uint8_t blue);
  void AddTriangle(float x1, float y1, float z1, long double u1, long double v1,
                   float x2, float y2, float z2, long double u2, long double v2,
                   float x3, float y3, float z3, long double u3, long double v3);
  void AddTriangleRGB(float x1, float y1, float z1, uint8_t r1, uint8_t g1, uint8_t b1, long double u1, long double v1,
                      float x2, float y2, float z2, uint8_t r2, uint8_t g2, uint8_t b2, long double u2, long double v2,
                      float x3, float y3, float z3, uint8_t r3, uint8_t g3, uint8_t b3, long double u3, long double v3);
  void AddQuad(float x1, float y1, float z1, long double u1, long double v1,
               float x2, float y2, float z2, long double u2, long double v2,
               float x3, float y3, float z3, long double u3, long double v3,
               float x4, float y4, float z4, long double u4, long double v4);
  void AddQuadRGB(float x1, float y1, float z1, uint8_t r1, uint8_t g1, uint8_t b1, long double u1, long double v1,
                  float x2, float y2, float z2, uint8_t r2, uint8_t g2, uint8_t b2, long double u2, long double v2,
                  float x3, float y3, float z3, uint8_t r3, uint8_t g3, uint8_t b3, long double u3, long double v3,
                  float x4, float y4, float z4, uint8_t r4, uint8_t g4, uint8_t b4, long double u4, long double v4);
  void AddBox(float x, float y, float z, float size, float height);
  void AddPyramid(float x, float y, float z, float length, float a, float b);
  void AddSphere(int32_t slices, int32_t stacks, double x, double y, double z, float radius);

  void LoadIdentity();
  void LoadScaling(float sx, float sy, float sz);
  void Translate(float x, float y, float z);
  void Rotate(float ax, float ay, float az, bool radians = false);
  // A full stack (64) overwrites its top entry; popping an empty one does
  // nothing. Debug builds report both on standard error.
  void PushMatrix();
  void PopMatrix();
  const D3DXMATRIX& Matrix() const { return matrix_; }
  void SetMatrix(const D3DXMATRIX& m) { matrix_ = m; }
  int32_t StackDepth() const { return depth_; }

  void ClearSlot(int32_t slot);
  void BuildBuffers(TVertexBuffer_array& buffers, int32_t slot);
  void ResetBuffer(TVertexBuffer_array& buffers, int32_t slot);

  // The face the viewport draws at pixel (x, y), read from every slot
  // (PickTriangle) or from one slot: the ray through the pixel's middle, the
  // faces the projection clips away left out. Faces at one depth go to the
  // one drawn last, as the view's depth test (less or equal) gives them:
  // the higher slot, then the later triangle of a slot; distances that
  // differ by rounding alone count as one depth. A hidden face (texture
  // 9999) draws nothing: hiddenFaces says whether it takes part and how it
  // meets drawn faces at its depth; a nearer face of either kind wins.
  bool PickTriangle(const TGLViewport& viewport, int x, int y, TPickTag& tag,
                    THiddenFaces hiddenFaces = THiddenFaces::BehindDrawn) const;
  bool PickTriangleInSlot(const TGLViewport& viewport, int x, int y, TPickTag& tag, int32_t slot) const;
  // The same for a given ray and world matrix; -1 for every slot. Distances
  // run in units of the direction's length (view depths for a ray of
  // ComputePickRay); hits outside the rules' depths are left out.
  bool PickRay(const TVector3& origin, const TVector3& direction, const D3DXMATRIX& world,
               int32_t slot, TPickTag& tag, const TPickRules& rules = TPickRules{}) const;

  int32_t SlotCount(int32_t slot) const;
  int32_t Sequence() const { return sequence_; }
  TxGLVertexList& VertexList() { return list_; }
  const TxGLVertexList& VertexList() const { return list_; }

  // The texture of flat-coloured mesh faces (the editor's "colored.bmp").
  int32_t ColorFaceTexture = 0;
  long double CurrentU = 0.0L;
  long double CurrentV = 0.0L;

 private:
  void AddCorner(float x, float y, float z, uint8_t r, uint8_t g, uint8_t b, long double u, long double v);

  uint16_t slot_ = 0;
  TPickTag tag_;
  int32_t texture_ = 0;
  int32_t sequence_ = 0;
  int32_t red_ = 255, green_ = 255, blue_ = 255;
  int32_t savedRed_ = 255, savedGreen_ = 255, savedBlue_ = 255;
  std::array<int32_t, kSlots> counts_{};
  std::array<D3DXMATRIX, kStackDepth> stack_{};
  int8_t depth_ = 0;
  TxGLVertexList list_;
  D3DXMATRIX matrix_{};
};

// m := translation(x, -y, z) x m.
void TranslateMatrix(D3DXMATRIX& m, float x, float y, float z);
// m := (rotation about y x rotation about x x rotation about z) x m; degrees
// unless radians.
void RotateMatrix(D3DXMATRIX& m, float ax, float ay, float az, bool radians);
void SetIdentityMatrix(D3DXMATRIX& m);
