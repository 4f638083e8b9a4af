/*
 * Reshapes a room's floor or ceiling. RandomSurface gives marked sectors random corner clicks and
 * splits from the given source, and TerrainSurface stamps a repeating pattern from fixed tables
 * over a block. Both go through FieldsOf, which picks the floor or ceiling shape and split of a
 * sector, so a single code path serves either surface.
 */
#include "editor/tools/generators.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

enum { kFront = 0, kBack = 1, kLeft = 2, kRight = 3 };

// The five shape fields of a surface.
struct TSurfaceFields {
  // References into the sector, so passing the struct by value still writes the sector itself.
  std::array<int8_t, 4>& Shape;
  uint8_t& Split;
};

TSurfaceFields FieldsOf(tcuarto_sector& s, TSurface surface) {
  if (surface == TSurface::Floor) return {s.FloorShape, s.FloorSplit};
  return {s.CeilingShape, s.CeilingSplit};
}

int8_t Clicks(int v) { return static_cast<int8_t>(v); }

void RandomOne(TSurfaceFields f, int n, bool triangles, const TRandomSource& random) {
  f.Shape[kFront] = Clicks(random(n));
  f.Shape[kBack] = Clicks(random(n));
  f.Shape[kLeft] = Clicks(random(n));
  f.Shape[kRight] = Clicks(random(n));
  f.Split = triangles ? static_cast<uint8_t>(random(3)) : 0;
  // Left and front may not both be raised, nor may right and back; for example, front 2 with left
  // 3 leaves left at 0.
  if (f.Shape[kLeft] != 0 && f.Shape[kFront] != 0) f.Shape[kLeft] = 0;
  if (f.Shape[kRight] != 0 && f.Shape[kBack] != 0) f.Shape[kRight] = 0;
  // No split is kept when front and back are both flat.
  if (f.Shape[kFront] == 0 && f.Shape[kBack] == 0) f.Split = 0;
}

void RandomTwo(TSurfaceFields f, int n, const TRandomSource& random) {
  // One value serves both front and back; left and right stay flat.
  const int8_t v = Clicks(random(n));
  f.Shape = {v, v, 0, 0};
  f.Split = 0;
}

// Split, front, back, left, right by the column's place in the block (rows)
// and the row's place (entries).
constexpr int kTerrain[4][5][5] = {
    {{2, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 1, 0}, {2, 1, 1, 0, 0}, {1, 0, 1, 0, 0}},
    {{1, 1, 1, 0, 0}, {2, 1, 1, 0, 0}, {0, 0, 0, 0, 1}, {1, 1, 1, 0, 0}, {2, 1, 1, 0, 0}},
    {{2, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 1, 0}, {2, 1, 1, 0, 0}, {1, 1, 1, 0, 0}},
    {{1, 1, 0, 0, 0}, {2, 1, 1, 0, 0}, {0, 0, 0, 0, 1}, {1, 1, 1, 0, 0}, {2, 1, 0, 0, 0}},
};
// Front, back, left, right; the split is always 0.
constexpr int kFlatTerrain[4][3][4] = {
    {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}},
    {{1, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 0, 1}},
    {{1, 0, 1, 0}, {0, 0, 1, 0}, {0, 1, 1, 0}},
    {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}},
};

}  // namespace

void RandomSurface(tcuarto& room, TSurface surface, TRandomKind kind, int strength, bool triangles,
                   const TRandomSource& random) {
  // Strength 0..7 gives an n from 2 to 9, the bound passed to the random source.
  const int n = std::clamp(strength, 0, 7) + 2;
  for (int c = 1; c <= room.Width; ++c) {
    for (int r = 1; r <= room.Depth; ++r) {
      tcuarto_sector* s = SectorOf(room, c, r);
      // Only marked sectors change; missing sectors are skipped.
      if (s == nullptr || s->Marked == 0) continue;
      if (kind == TRandomKind::Random1)
        RandomOne(FieldsOf(*s, surface), n, triangles, random);
      else
        RandomTwo(FieldsOf(*s, surface), n, random);
    }
  }
}

void TerrainSurface(tcuarto& room, TSurface surface, TSectorBlock block, bool triangles) {
  // The block's corners may come in either order.
  const int c1 = std::min(block.Column1, block.Column2), c2 = std::max(block.Column1, block.Column2);
  const int r1 = std::min(block.Row1, block.Row2), r2 = std::max(block.Row1, block.Row2);
  for (int c = c1; c <= c2; ++c) {
    // The pattern repeats every 4 columns, and every 5 rows (every 3 without triangles). In a
    // block starting at column 1 and row 3, column 5 and row 8 use the same entry as column 1 and
    // row 3.
    const int i = (c - c1) % 4;
    for (int r = r1; r <= r2; ++r) {
      tcuarto_sector* s = SectorOf(room, c, r);
      if (s == nullptr) continue;
      TSurfaceFields f = FieldsOf(*s, surface);
      if (triangles) {
        const int* e = kTerrain[i][(r - r1) % 5];
        f.Split = static_cast<uint8_t>(e[0]);
        for (int k = 0; k < 4; ++k) f.Shape[static_cast<std::size_t>(k)] = Clicks(e[k + 1]);
      } else {
        const int* e = kFlatTerrain[i][(r - r1) % 3];
        for (int k = 0; k < 4; ++k) f.Shape[static_cast<std::size_t>(k)] = Clicks(e[k]);
        f.Split = 0;
      }
    }
  }
}
