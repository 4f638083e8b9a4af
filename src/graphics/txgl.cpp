/*
 * Gathers triangles per slot, turns one slot into a device vertex buffer, and finds the face under
 * a pixel. Each Add call flips the caller's y, moves the point by the current matrix, and appends
 * it to its slot in the vertex list with the current texture, pick tag, colour, texture
 * coordinates and a running sequence number. ClearSlot empties slots, and for a single slot it
 * re-sorts the list. BuildBuffers does not sort, so an unsorted slot splits into more, smaller
 * texture groups. PickTriangle turns a pixel into a ray and clip depths, and PickRay tests every
 * stored triangle against that ray.
 */
#include "graphics/txgl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "graphics/device.h"
#include "graphics/messages.h"
#include "graphics/viewport.h"

namespace {

// Radians per degree; RotateMatrix multiplies angles by it unless they are already radians.
constexpr double kDegrees = 0.017453292519940686;

// Only debug builds print; release builds drop the message, and the attribute keeps the unused
// parameter quiet.
void ReportStackFault([[maybe_unused]] const char* what) {
#ifndef NDEBUG
  std::fprintf(stderr, "TxGL: %s\n", what);
#endif
}

// Compares exactly, so a matrix only close to identity still counts as a transform; PickRay uses
// this to skip transforming corners.
bool IsIdentity(const D3DXMATRIX& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m(r, c) != (r == c ? 1.0f : 0.0f)) return false;
  return true;
}

// The ray through the middle of pixel (x, y) of the viewport's control, the
// point that the device's drawing samples.
bool PixelRay(const TGLViewport& viewport, int x, int y, TVector3& origin, TVector3& direction) {
  // The half-pixel offset aims at the pixel centre, e.g. pixel (10, 20) casts through (10.5,
  // 20.5); the result is ComputePickRay's success.
  return ComputePickRay(viewport.ProjectionMatrix, viewport.ViewMatrix, static_cast<float>(x) + 0.5f,
                        static_cast<float>(y) + 0.5f, viewport.ViewWidth(), viewport.ViewHeight(), origin,
                        direction);
}

}  // namespace

void TranslateMatrix(D3DXMATRIX& m, float x, float y, float z) {
  D3DXMATRIX t;
  // The y is negated as AddVertex negates a point's y, so a positive y moves points up in the
  // caller's coordinates. Multiplying t on the left makes it act before the transforms already in
  // m, under D3DX's row vectors.
  D3DXMatrixTranslation(&t, x, -y, z);
  D3DXMatrixMultiply(&m, &t, &m);
}

void RotateMatrix(D3DXMATRIX& m, float ax, float ay, float az, bool radians) {
  // With degrees, 90 becomes about 1.5708 radians.
  const double f = radians ? 1.0 : kDegrees;
  D3DXMATRIX ry, rx, rz, r;
  D3DXMatrixRotationY(&ry, static_cast<float>(ay * f));
  D3DXMatrixRotationX(&rx, static_cast<float>(ax * f));
  D3DXMatrixRotationZ(&rz, static_cast<float>(az * f));
  // The product ry x rx x rz turns a row vector about y first, then x, then z. It is put in front
  // of m, like a translation.
  D3DXMatrixMultiply(&r, &ry, &rx);
  D3DXMatrixMultiply(&r, &r, &rz);
  D3DXMatrixMultiply(&m, &r, &m);
}

void SetIdentityMatrix(D3DXMATRIX& m) { D3DXMatrixIdentity(&m); }

namespace {

// Texture first and sequence second. Every corner of a triangle shares one texture and has
// consecutive sequence numbers, so sorting keeps the three together and in order.
bool Before(const TxGLVertex& a, const TxGLVertex& b) {
  if (a.Texture != b.Texture) return a.Texture < b.Texture;
  return a.Sequence < b.Sequence;
}

// The empty list handed out for a slot past the last one.
const std::vector<TxGLVertex> kNoVertices;

}  // namespace

// Slots still flagged as sorted are skipped.
void TxGLVertexList::Sort() {
  for (size_t s = 0; s < slots_.size(); ++s) {
    if (sorted_[s]) continue;
    std::sort(slots_[s].begin(), slots_[s].end(), Before);
    sorted_[s] = true;
  }
}

int32_t TxGLVertexList::Count() const {
  size_t count = 0;
  for (const auto& slot : slots_) count += slot.size();
  return static_cast<int32_t>(count);
}

// Walks the slots and subtracts their sizes. With sizes 3, 0 and 6, index 5 becomes 2 after slot 0
// and returns slot 2's third vertex. A negative index turns into a huge size_t and also reaches
// abort.
const TxGLVertex& TxGLVertexList::operator[](int32_t index) const {
  auto i = static_cast<size_t>(index);
  for (const auto& slot : slots_) {
    if (i < slot.size()) return slot[i];
    i -= slot.size();
  }
  std::abort();  // an index past the last vertex
}

TxGLVertex& TxGLVertexList::operator[](int32_t index) {
  return const_cast<TxGLVertex&>(static_cast<const TxGLVertexList&>(*this)[index]);
}

// Counts the vertices of earlier slots; with sizes 3, 0 and 6, slot 2 starts at 3.
int32_t TxGLVertexList::FirstOfSlot(uint16_t slot) const {
  if (slot >= kSlots || slots_[slot].empty()) return -1;
  size_t first = 0;
  for (uint16_t s = 0; s < slot; ++s) first += slots_[s].size();
  return static_cast<int32_t>(first);
}

const std::vector<TxGLVertex>& TxGLVertexList::SlotVertices(uint16_t slot) const {
  return slot < kSlots ? slots_[slot] : kNoVertices;
}

// Past the last slot this returns a static list that each such call empties, so anything put into
// it lasts only until the next such call.
std::vector<TxGLVertex>& TxGLVertexList::SlotVertices(uint16_t slot) {
  static std::vector<TxGLVertex> none;
  none.clear();
  return slot < kSlots ? slots_[slot] : none;
}

void TxGLVertexList::Add(const TxGLVertex& v) {
  // There is no bounds check here; AddVertex keeps Slot below kSlots.
  std::vector<TxGLVertex>& slot = slots_[v.Slot];
  // A slot stays sorted while its vertices come in texture order.
  if (slot.empty()) {
    sorted_[v.Slot] = true;
  } else if (Before(v, slot.back())) {
    sorted_[v.Slot] = false;
  }
  slot.push_back(v);
}

void TxGLVertexList::Clear(int32_t slot) {
  // The slot must lie in 0..15; ClearSlot checks this before calling.
  slots_[static_cast<size_t>(slot)].clear();
  sorted_[static_cast<size_t>(slot)] = true;
}

void TxGLVertexList::ClearAll() {
  for (auto& slot : slots_) slot.clear();
  sorted_.fill(true);
}

void TxGL::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
}

// Red comes from the lowest byte, then green, then blue; 0x00FF8000 gives red 0, green 0x80 and
// blue 0xFF.
void TxGL::SetColorFromTColor(uint32_t systemColour) {
  SetColor(static_cast<uint8_t>(systemColour & 0xFF), static_cast<uint8_t>((systemColour >> 8) & 0xFF),
           static_cast<uint8_t>((systemColour >> 16) & 0xFF));
}

// Holds a single saved colour, so a second push replaces the first.
void TxGL::PushColor() {
  savedRed_ = red_;
  savedGreen_ = green_;
  savedBlue_ = blue_;
}

void TxGL::PopColor() {
  red_ = savedRed_;
  green_ = savedGreen_;
  blue_ = savedBlue_;
}

void TxGL::AddVertex(float x, float y, float z, uint8_t red, uint8_t green, uint8_t blue) {
  // A slot out of range drops the vertex silently; the sequence and counts stay unchanged.
  if (slot_ >= kSlots) return;
  TxGLVertex v;
  v.Slot = slot_;
  v.Texture = texture_;
  v.Tag = tag_;
  // The texture coordinates come from CurrentU and CurrentV, not from parameters. counts_ grows
  // beside the list, and BuildBuffers sizes buffers from it.
  float px = x, py = -y, pz = z;
  TransformPoint(px, py, pz, matrix_);
  v.x = px;
  v.y = py;
  v.z = pz;
  v.u = CurrentU;
  v.v = CurrentV;
  v.Red = red;
  v.Green = green;
  v.Blue = blue;
  v.Sequence = sequence_;
  list_.Add(v);
  ++sequence_;
  ++counts_[slot_];
}

// CurrentU and CurrentV keep these values after the call, so later plain AddVertex calls reuse
// them.
void TxGL::AddCorner(float x, float y, float z, uint8_t r, uint8_t g, uint8_t b, long double u, long double v) {
  CurrentU = u;
  CurrentV = v;
  AddVertex(x, y, z, r, g, b);
}

void TxGL::AddTriangle(float x1, float y1, float z1, long double u1, long double v1,
                       float x2, float y2, float z2, long double u2, long double v2,
                       float x3, float y3, float z3, long double u3, long double v3) {
  // Uses the current colour from SetColor for all three corners.
  const auto r = static_cast<uint8_t>(red_), g = static_cast<uint8_t>(green_), b = static_cast<uint8_t>(blue_);
  AddTriangleRGB(x1, y1, z1, r, g, b, u1, v1, x2, y2, z2, r, g, b, u2, v2, x3, y3, z3, r, g, b, u3, v3);
}

void TxGL::AddTriangleRGB(float x1, float y1, float z1, uint8_t r1, uint8_t g1, uint8_t b1, long double u1, long double v1,
                          float x2, float y2, float z2, uint8_t r2, uint8_t g2, uint8_t b2, long double u2, long double v2,
                          float x3, float y3, float z3, uint8_t r3, uint8_t g3, uint8_t b3, long double u3, long double v3) {
  AddCorner(x1, y1, z1, r1, g1, b1, u1, v1);
  AddCorner(x2, y2, z2, r2, g2, b2, u2, v2);
  AddCorner(x3, y3, z3, r3, g3, b3, u3, v3);
}

void TxGL::AddQuad(float x1, float y1, float z1, long double u1, long double v1,
                   float x2, float y2, float z2, long double u2, long double v2,
                   float x3, float y3, float z3, long double u3, long double v3,
                   float x4, float y4, float z4, long double u4, long double v4) {
  // Splits the quad into the triangles (2, 3, 1) and (4, 1, 3).
  const auto r = static_cast<uint8_t>(red_), g = static_cast<uint8_t>(green_), b = static_cast<uint8_t>(blue_);
  AddCorner(x2, y2, z2, r, g, b, u2, v2);
  AddCorner(x3, y3, z3, r, g, b, u3, v3);
  AddCorner(x1, y1, z1, r, g, b, u1, v1);
  AddCorner(x4, y4, z4, r, g, b, u4, v4);
  AddCorner(x1, y1, z1, r, g, b, u1, v1);
  AddCorner(x3, y3, z3, r, g, b, u3, v3);
}

void TxGL::AddQuadRGB(float x1, float y1, float z1, uint8_t r1, uint8_t g1, uint8_t b1, long double u1, long double v1,
                      float x2, float y2, float z2, uint8_t r2, uint8_t g2, uint8_t b2, long double u2, long double v2,
                      float x3, float y3, float z3, uint8_t r3, uint8_t g3, uint8_t b3, long double u3, long double v3,
                      float x4, float y4, float z4, uint8_t r4, uint8_t g4, uint8_t b4, long double u4, long double v4) {
  // Splits the quad into (1, 3, 4) and (1, 2, 3), a different split from AddQuad.
  AddCorner(x1, y1, z1, r1, g1, b1, u1, v1);
  AddCorner(x3, y3, z3, r3, g3, b3, u3, v3);
  AddCorner(x4, y4, z4, r4, g4, b4, u4, v4);
  AddCorner(x1, y1, z1, r1, g1, b1, u1, v1);
  AddCorner(x2, y2, z2, r2, g2, b2, u2, v2);
  AddCorner(x3, y3, z3, r3, g3, b3, u3, v3);
}

void TxGL::AddBox(float x, float y, float z, float s, float h) {
  // The box spans x..x+s, y..y+h and z down to z-s; with x = 0 and s = 2, x runs 0..2 and z runs
  // 0..-2. Every texture coordinate is 0.
  const float x2 = x + s, y2 = y + h, z2 = z - s;
  AddQuad(x, y2, z, 0, 0, x2, y2, z, 0, 0, x2, y, z, 0, 0, x, y, z, 0, 0);
  AddQuad(x2, y2, z2, 0, 0, x, y2, z2, 0, 0, x, y, z2, 0, 0, x2, y, z2, 0, 0);
  AddQuad(x, y2, z2, 0, 0, x, y2, z, 0, 0, x, y, z, 0, 0, x, y, z2, 0, 0);
  AddQuad(x2, y2, z, 0, 0, x2, y2, z2, 0, 0, x2, y, z2, 0, 0, x2, y, z, 0, 0);
  AddQuad(x, y2, z2, 0, 0, x2, y2, z2, 0, 0, x2, y2, z, 0, 0, x, y2, z, 0, 0);
  AddQuad(x, y, z, 0, 0, x2, y, z, 0, 0, x2, y, z2, 0, 0, x, y, z2, 0, 0);
}

void TxGL::AddPyramid(float x, float y, float z, float l, float a, float b) {
  // The apex is at (x, y, z), and the base rectangle lies at z-l with half-sides a and b. Four
  // sides and the base give 6 triangles, 18 vertices.
  const float zb = z - l;
  AddTriangle(x, y, z, 0, 0, x - a, y + b, zb, 0, 0, x + a, y + b, zb, 0, 0);
  AddTriangle(x, y, z, 0, 0, x - a, y - b, zb, 0, 0, x - a, y + b, zb, 0, 0);
  AddTriangle(x, y, z, 0, 0, x + a, y + b, zb, 0, 0, x + a, y - b, zb, 0, 0);
  AddTriangle(x, y, z, 0, 0, x + a, y - b, zb, 0, 0, x - a, y - b, zb, 0, 0);
  AddQuad(x + a, y + b, zb, 0, 0, x - a, y + b, zb, 0, 0, x - a, y - b, zb, 0, 0, x + a, y - b, zb, 0, 0);
}

void TxGL::AddSphere(int32_t slices, int32_t stacks, double x, double y, double z, float radius) {
  // Negative counts, or a sphere D3DX cannot create, add nothing.
  if (slices < 0 || stacks < 0) return;
  D3DXMESH_SPHERE mesh;
  if (!D3DXCreateSphere(radius, static_cast<uint32_t>(slices), static_cast<uint32_t>(stacks), &mesh)) return;
  const auto r = static_cast<uint8_t>(red_), g = static_cast<uint8_t>(green_), b = static_cast<uint8_t>(blue_);
  // Each index adds one vertex, so the indices' triangle order becomes the list's. The x is
  // mirrored, and every vertex shares CurrentU and CurrentV.
  for (uint16_t index : mesh.Indices) {
    const D3DXVECTOR3& p = mesh.Positions[index];
    AddVertex(static_cast<float>(x - p.x), static_cast<float>(y + p.y), static_cast<float>(z + p.z), r, g, b);
  }
}

void TxGL::LoadIdentity() { D3DXMatrixIdentity(&matrix_); }

// Replaces the whole matrix and drops any translation or rotation.
void TxGL::LoadScaling(float sx, float sy, float sz) { D3DXMatrixScaling(&matrix_, sx, sy, sz); }

void TxGL::Translate(float x, float y, float z) { TranslateMatrix(matrix_, x, y, z); }

void TxGL::Rotate(float ax, float ay, float az, bool radians) { RotateMatrix(matrix_, ax, ay, az, radians); }

void TxGL::PushMatrix() {
  // A full stack keeps its depth and replaces the top entry, so the matrix it held is lost and the
  // next pop returns this one.
  if (depth_ >= kStackDepth) {
    ReportStackFault("matrix stack full: the top entry is overwritten");
    stack_[kStackDepth - 1] = matrix_;
    return;
  }
  stack_[static_cast<size_t>(depth_)] = matrix_;
  ++depth_;
}

void TxGL::PopMatrix() {
  if (depth_ <= 0) {
    ReportStackFault("matrix stack empty: nothing to pop");
    return;
  }
  --depth_;
  matrix_ = stack_[static_cast<size_t>(depth_)];
}

// The number of vertices added to the slot since it was last cleared, as kept by AddVertex.
int32_t TxGL::SlotCount(int32_t slot) const {
  if (slot < 0 || slot >= kSlots) return 0;
  return counts_[static_cast<size_t>(slot)];
}

void TxGL::ClearSlot(int32_t slot) {
  // A negative slot clears everything, restarts the sequence at 0 and resets the texture to -1.
  if (slot < 0) {
    list_.ClearAll();
    counts_.fill(0);
    sequence_ = 0;
    texture_ = -1;
    return;
  }
  if (slot >= kSlots) return;
  list_.Clear(slot);
  counts_[static_cast<size_t>(slot)] = 0;
  // Sequencing goes on from the number of remaining vertices, and every unsorted slot is sorted
  // before buffers are built.
  sequence_ = list_.Count();
  list_.Sort();
}

void TxGL::ResetBuffer(TVertexBuffer_array& buffers, int32_t slot) {
  if (slot < 0 || slot >= kSlots || slot >= buffers.Count ||
      static_cast<size_t>(slot) >= buffers.Items.size())
    return;
  Tvbuffer& buffer = buffers.Items[static_cast<size_t>(slot)];
  // A zero capacity makes the next BuildBuffers of a non-empty slot create a new buffer.
  buffer.VertexCapacity = 0;
  buffer.TriangleCount = 0;
}

void TxGL::BuildBuffers(TVertexBuffer_array& buffers, int32_t slot) {
  if (slot < 0 || slot >= buffers.Count || static_cast<size_t>(slot) >= buffers.Items.size()) {
    GraphicsMessageBox("exiting prematuraly from vertex#" + std::to_string(slot));
    return;
  }
  Tvbuffer& buffer = buffers.Items[static_cast<size_t>(slot)];
  buffer.HighlightHit = false;
  const int32_t n = SlotCount(slot);
  if (n == 0) {
    buffer.TriangleCount = 0;
    return;
  }
  // The buffer is kept only when it already holds exactly n vertices. Without a device none is
  // made, and the message is shown.
  if (buffer.VertexCapacity != n || !buffer.VertexBuffer) {
    buffer.VertexBuffer.reset();
    if (D3DDevice) buffer.VertexBuffer = D3DDevice->CreateVertexBuffer(static_cast<size_t>(n) * sizeof(TBufferVertex));
    if (!buffer.VertexBuffer) {
      GraphicsMessageBox("Faling trying to build a vertex buffer!!");
      return;
    }
    buffer.VertexFormat = static_cast<int32_t>(d3d8::FvfXyzDiffuseTex1);
    buffer.Stride = static_cast<int32_t>(sizeof(TBufferVertex));
    buffer.PrimitiveType = static_cast<int32_t>(d3d8::PrimitiveTriangleList);
    buffer.VertexCapacity = n;
  }
  // For example, 7 vertices count as 2 triangles.
  buffer.TriangleCount = n / 3;

  const std::vector<TxGLVertex>& items = list_.SlotVertices(static_cast<uint16_t>(slot));
  if (items.empty()) return;
  auto* out = static_cast<TBufferVertex*>(buffer.VertexBuffer->Lock());
  if (!out) {
    GraphicsMessageBox("Failing to lock vertex buffer!!!");
    return;
  }

  // Entries 0 and 2 bound the rows, and 1 and 3 the columns, in either order; {5, 1, 2, 3} gives
  // rows 2..5 and columns 1..3.
  const int32_t rowLow = std::min(buffer.HighlightRect[0], buffer.HighlightRect[2]);
  const int32_t rowHigh = std::max(buffer.HighlightRect[0], buffer.HighlightRect[2]);
  const int32_t columnLow = std::min(buffer.HighlightRect[1], buffer.HighlightRect[3]);
  const int32_t columnHigh = std::max(buffer.HighlightRect[1], buffer.HighlightRect[3]);

  buffer.GroupCount = 0;
  buffer.GroupTriangles.clear();
  buffer.GroupTextures.clear();
  const size_t capacity = static_cast<size_t>(buffer.VertexCapacity);
  size_t written = 0;
  size_t groupStart = 0;
  int32_t groupTexture = 0;
  // Records the finished run as whole triangles; written 12 with groupStart 6 adds a group of 2
  // triangles.
  auto closeGroup = [&] {
    if (written == groupStart) return;
    buffer.GroupTriangles.push_back(static_cast<int32_t>((written - groupStart) / 3));
    buffer.GroupTextures.push_back(groupTexture);
    ++buffer.GroupCount;
  };
  // A new group starts wherever the texture changes, so a sorted slot gives one group per texture.
  for (size_t i = 0; i < items.size() && written < capacity; ++i) {
    const TxGLVertex& v = items[i];
    if (written == groupStart) {
      groupTexture = v.Texture;
    } else if (v.Texture != groupTexture) {
      closeGroup();
      groupStart = written;
      groupTexture = v.Texture;
    }
    TBufferVertex& o = out[written];
    // A hidden face collapses to the origin so it draws nothing, yet it still takes its place in
    // the buffer and its group.
    if (v.Texture == kHiddenTexture) {
      o.x = o.y = o.z = 0.0f;
    } else {
      o.x = v.x;
      o.y = v.y;
      o.z = v.z;
    }
    const bool red = buffer.Highlight && v.Tag.Row >= rowLow && v.Tag.Row <= rowHigh &&
                     v.Tag.Column >= columnLow && v.Tag.Column <= columnHigh;
    if (red) {
      o.Diffuse = 0xFFFF0000u;
      buffer.HighlightHit = true;
    } else {
      // Packs opaque ARGB; red 255, green 128 and blue 0 give 0xFFFF8000.
      o.Diffuse = 0xFF000000u | (static_cast<uint32_t>(v.Red & 0xFF) << 16) |
                  (static_cast<uint32_t>(v.Green & 0xFF) << 8) | static_cast<uint32_t>(v.Blue & 0xFF);
    }
    o.tu = static_cast<float>(v.u);
    o.tv = static_cast<float>(v.v);
    ++written;
  }
  closeGroup();
  buffer.VertexBuffer->Unlock();
}

bool TxGL::PickRay(const TVector3& origin, const TVector3& direction, const D3DXMATRIX& world,
                   int32_t slot, TPickTag& tag, const TPickRules& rules) const {
  // A slot past the last, or an empty slot, returns false and leaves the tag untouched.
  if (slot >= kSlots) return false;
  // One empty slot leaves the tag as it was.
  if (slot >= 0 && list_.SlotVertices(static_cast<uint16_t>(slot)).empty()) return false;
  const bool identity = IsIdentity(world);
  // Every hit in drawing order: slot by slot, each slot in list order.
  struct Hit {
    float distance;
    const TxGLVertex* first;
  };
  std::vector<Hit> hits;
  float nearest = std::numeric_limits<float>::infinity();
  const int32_t firstSlot = slot < 0 ? 0 : slot;
  const int32_t lastSlot = slot < 0 ? kSlots - 1 : slot;
  for (int32_t s = firstSlot; s <= lastSlot; ++s) {
    const std::vector<TxGLVertex>& items = list_.SlotVertices(static_cast<uint16_t>(s));
    // Trailing vertices that do not make a whole triangle are ignored.
    for (size_t i = 0; i + 2 < items.size(); i += 3) {
      if (rules.HiddenFaces == THiddenFaces::Skipped && items[i].Texture == kHiddenTexture) continue;
      TVector3 c[3];
      for (int k = 0; k < 3; ++k) {
        const TxGLVertex& v = items[i + static_cast<size_t>(k)];
        c[k] = {v.x, v.y, v.z};
        if (!identity) TransformPoint(c[k].x, c[k].y, c[k].z, world);
      }
      float distance = 0.0f;
      if (!RayHitsTriangle(origin, direction, c[0], c[1], c[2], distance)) continue;
      // Clipped away by the view (and never a distance that is no number).
      if (!(distance >= rules.NearDepth && distance <= rules.FarDepth)) continue;
      hits.push_back({distance, &items[i]});
      nearest = std::min(nearest, distance);
    }
  }
  // Of the hits at the nearest depth, the face drawn last; a hidden face
  // kept behind drawn ones only when no drawn face is among them.
  const float reach = nearest + nearest * kPickTieFraction;
  const TxGLVertex* front = nullptr;
  const TxGLVertex* behind = nullptr;
  for (const Hit& hit : hits) {
    if (hit.distance > reach) continue;
    // Under a rule other than Skipped or BehindDrawn, a hidden face competes as a drawn one.
    const bool kept = hit.first->Texture == kHiddenTexture && rules.HiddenFaces == THiddenFaces::BehindDrawn;
    (kept ? behind : front) = hit.first;
  }
  const TxGLVertex* best = front != nullptr ? front : behind;
  // When nothing is hit, the tag is reset to its default.
  tag = best != nullptr ? best->Tag : TPickTag{};
  return best != nullptr;
}

TPickRules VisibleDepths(const D3DXMATRIX& projection) {
  TPickRules rules;
  // A point at view depth z lands at depth (z m33 + m43) / (z m34 + m44);
  // a perspective matrix has m34 = 1 and m44 = 0, and the view keeps the
  // depths from 0 to 1.
  const float m33 = projection(2, 2), m34 = projection(2, 3), m43 = projection(3, 2), m44 = projection(3, 3);
  if (m34 == 0.0f || m44 != 0.0f || m33 == 0.0f || m33 == m34) return rules;
  // For a D3DX perspective with planes 1 and 100, m33 is about 1.0101 and m43 about -1.0101. That
  // gives near = 1 and far = -1.0101 / (1 - 1.0101) = 100.
  const float nearDepth = -m43 / m33;
  const float farDepth = m43 / (m34 - m33);
  // A negative near plane, a far plane not beyond it, or a no-number result keeps every depth.
  if (!(nearDepth >= 0.0f && farDepth > nearDepth)) return rules;
  rules.NearDepth = nearDepth;
  rules.FarDepth = farDepth;
  return rules;
}

bool TxGL::PickTriangle(const TGLViewport& viewport, int x, int y, TPickTag& tag, THiddenFaces hiddenFaces) const {
  TVector3 origin, direction;
  // A ray that cannot be built clears the tag before returning false.
  if (!PixelRay(viewport, x, y, origin, direction)) {
    tag = TPickTag{};
    return false;
  }
  TPickRules rules = VisibleDepths(viewport.ProjectionMatrix);
  rules.HiddenFaces = hiddenFaces;
  return PickRay(origin, direction, viewport.WorldMatrix, -1, tag, rules);
}

bool TxGL::PickTriangleInSlot(const TGLViewport& viewport, int x, int y, TPickTag& tag, int32_t slot) const {
  // A bad or empty slot returns false and keeps the tag. The rules' default treatment of hidden
  // faces applies here.
  if (slot < 0 || slot >= kSlots || list_.FirstOfSlot(static_cast<uint16_t>(slot)) < 0) return false;
  TVector3 origin, direction;
  if (!PixelRay(viewport, x, y, origin, direction)) {
    tag = TPickTag{};
    return false;
  }
  return PickRay(origin, direction, viewport.WorldMatrix, slot, tag, VisibleDepths(viewport.ProjectionMatrix));
}
