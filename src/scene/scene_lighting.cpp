// The room-lighting preview of the 3D view: a drawn room layer's vertices get
// the room's ambient colour, then the light of each of its lights that
// reaches them unshadowed, in rings as the build bakes them.
#include <cmath>

#include "foundation/pixels.h"
#include "graphics/ray_tests.h"
#include "level/level.h"
#include "scene/scene.h"
#include "scene/view_support.h"

namespace {

// Codes 1-3 of the base level show white light that replaces.
bool WhiteLight(const Ttrlevel* level) { return level != nullptr && level->VersionCode >= TR1 && level->VersionCode <= TR2; }

struct TRGB8 {
  uint8_t r = 0, g = 0, b = 0;
};

// Red is the lowest byte, then green, then blue: 0x336699 gives r 0x99, g 0x66 and b 0x33.
TRGB8 Bytes(TColor colour) {
  return {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
          static_cast<uint8_t>((colour >> 16) & 0xFF)};
}

}  // namespace

void tr_scene::LightRoomView(int room, int slot) {
  if (Project == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  TRGB8 c = WhiteLight(Level) ? TRGB8{255, 255, 255} : Bytes(R->AmbientColour);
  // The ambient shade level is the room's AmbientLevel minus the view's Gamma, never below 0.
  ShadeRGB(c.r, c.g, c.b, std::max(R->AmbientLevel - Gamma, 0));
  TxGLVertexList& list = GL.VertexList();
  list.Sort();
  if (slot < 0 || slot >= TxGLVertexList::kSlots) return;
  for (TxGLVertex& v : list.SlotVertices(static_cast<uint16_t>(slot))) {
    v.Red = c.r;
    v.Green = c.g;
    v.Blue = c.b;
  }
  // Lights are added only after every vertex holds the ambient colour, because each light combines
  // with the colour already there.
  LightRoomViewLights(room, slot);
}

void tr_scene::LightRoomViewLights(int room, int slot) {
  if (Project == nullptr) return;
  const tcuarto* R = ViewRoom(*Project, room);
  if (R == nullptr) return;
  if (slot < 0 || slot >= TxGLVertexList::kSlots) return;
  TxGLVertexList& list = GL.VertexList();
  const int32_t first = list.FirstOfSlot(static_cast<uint16_t>(slot));
  if (first < 0) return;
  std::vector<TxGLVertex>& vertices = list.SlotVertices(static_cast<uint16_t>(slot));
  const bool white = WhiteLight(Level);
  // Lights are 1-based, and at most kMaxLights are used even if LightCount is larger.
  for (int k = 1; k <= std::min<int>(R->LightCount, kMaxLights); ++k) {
    const tcuarto_light& light = R->Lights[static_cast<std::size_t>(k)];
    // Lights with AffectFaces 0 add nothing. With HideOtherLights set, only the room's current
    // light is applied.
    if (light.AffectFaces == 0 || (HideOtherLights && k != R->CurrentLight)) continue;
    const TRGB8 colour = white ? TRGB8{255, 255, 255} : Bytes(light.Colour);
    uint16_t mode = white ? kCombineReplace : static_cast<uint16_t>(static_cast<int16_t>(light.Effect));
    const int32_t A = R->AmbientLevel - Gamma;
    const int32_t b = light.Brightness;
    // For example, A 20 and b 3 give lo 19 and li 15. FallOff 3 then gives 4 rings and a step of
    // 1.0, so ring 1 shades at 16 and ring 4 at 19. A negative b, say -2, sets both to 22 and
    // forces replace mode, so the step is 0.
    int32_t lo = A - 1, li = A - 2 - b;
    if (b < 0) {
      lo = li = A - b;
      mode = kCombineReplace;
    }
    lo = std::clamp(lo, 0, 31);
    li = std::clamp(li, 0, 31);
    const int32_t rings = light.FallOff + 1;
    const double step = static_cast<double>(lo - li) / rings;
    // The light sits at the centre of its 1-based sector, with z and y negated as the view shows
    // them and Height in quarters. It is then moved into the vertices' space by the drawing
    // matrix.
    float lx = static_cast<float>(R->X + light.Column - 1 + 0.5);
    float lz = static_cast<float>(-(static_cast<double>(R->Z) + light.Row - 1) - 0.5);
    float ly = static_cast<float>(-(R->Y + FloorTop(*R, light.Column, light.Row) + light.Height / 4.0));
    TransformPoint(lx, ly, lz, GL.Matrix());
    for (TxGLVertex& v : vertices) {
      if (DistanceToSphere(v.x, v.y, v.z, lx, ly, lz, static_cast<float>(rings)) > 0) continue;
      if (!ViewShadowTest(slot, first, lx, ly, lz, v.x, v.y, v.z)) continue;
      const float distance = PointDistance({v.x, v.y, v.z}, {lx, ly, lz});
      int32_t ring = rings;
      // The ring is the smallest r below rings with distance <= r + 0.15, otherwise rings. With 3
      // rings, distance 1.1 gives ring 1, 1.2 gives ring 2 and 2.5 gives ring 3.
      for (int32_t r = rings - 1; r >= 1; --r) {
        if (distance <= r + 0.15f) ring = r;
      }
      TRGB8 shaded = colour;
      ShadeRGB(shaded.r, shaded.g, shaded.b, static_cast<int32_t>(std::trunc(li + ring * step)));
      CombineRGB32(v.Red, v.Green, v.Blue, shaded.r, shaded.g, shaded.b, mode);
    }
  }
}

bool tr_scene::ViewShadowTest(int slot, int first, float x1, float y1, float z1, float x2, float y2, float z2) {
  // With no valid slot or an empty slot nothing can cast a shadow, so the vertex counts as lit.
  if (slot < 0 || slot >= TxGLVertexList::kSlots) return true;
  const TxGLVertexList& list = GL.VertexList();
  const int32_t slotStart = list.FirstOfSlot(static_cast<uint16_t>(slot));
  if (slotStart < 0) return true;
  // The slot's vertices from the given position on, three at a time.
  const std::vector<TxGLVertex>& vertices = list.SlotVertices(static_cast<uint16_t>(slot));
  const TVector3 start{x1, y1, z1}, end{x2, y2, z2};
  // Triangles that touch the lit vertex are skipped, so a vertex is not shadowed by its own faces.
  const auto isEnd = [&](const TxGLVertex& v) { return v.x == x2 && v.y == y2 && v.z == z2; };
  // A triangle wholly to one side of the segment's box cannot cross it.
  const float lo[3] = {std::min(x1, x2), std::min(y1, y2), std::min(z1, z2)};
  const float hi[3] = {std::max(x1, x2), std::max(y1, y2), std::max(z1, z2)};
  const auto apart = [&](const TxGLVertex& a, const TxGLVertex& b, const TxGLVertex& c) {
    return (a.x < lo[0] && b.x < lo[0] && c.x < lo[0]) || (a.x > hi[0] && b.x > hi[0] && c.x > hi[0]) ||
           (a.y < lo[1] && b.y < lo[1] && c.y < lo[1]) || (a.y > hi[1] && b.y > hi[1] && c.y > hi[1]) ||
           (a.z < lo[2] && b.z < lo[2] && c.z < lo[2]) || (a.z > hi[2] && b.z > hi[2] && c.z > hi[2]);
  };
  // Walks whole triangles from offset first - slotStart. LightRoomViewLights passes the slot's own
  // start, so the whole slot is tested. One or two leftover vertices at the end are ignored.
  for (std::size_t i = static_cast<std::size_t>(std::max(first - slotStart, 0)); i + 2 < vertices.size(); i += 3) {
    const TxGLVertex& a = vertices[i];
    const TxGLVertex& b = vertices[i + 1];
    const TxGLVertex& c = vertices[i + 2];
    if (apart(a, b, c) || isEnd(a) || isEnd(b) || isEnd(c)) continue;
    float fraction = 0;
    // The first triangle the segment crosses, from either side, ends the search as shadowed.
    if (SegmentHitsTriangleEitherSide(start, end, {a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}, fraction)) {
      return false;
    }
  }
  return true;
}
