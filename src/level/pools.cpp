// Build vertex and face pools.
#include "level/pools.h"

#include <algorithm>
#include <memory>

namespace {

// The shade is a light word's high byte. WithShade replaces it and keeps the low byte, so light
// 0x1234 with shade 0x80 gives 0x8034.
uint8_t ShadeOf(int16_t light) { return static_cast<uint8_t>(static_cast<uint16_t>(light) >> 8); }

int16_t WithShade(int16_t light, uint8_t shade) {
  return static_cast<int16_t>((static_cast<uint16_t>(light) & 0x00FF) | (uint16_t{shade} << 8));
}

// The pool's positions in a hash table, for rooms built from many faces:
// each position maps to the pool index of its first vertex, as the linear
// search finds it. The table follows the vertices added through Add.
class TPoolIndex {
 public:
  // Seeding keeps the first vertex of a repeated position, matching FindPoolVertex's first match.
  // Entries hold index + 1, so 0 marks an empty slot.
  explicit TPoolIndex(const troom& pool) {
    const std::size_t n = std::min<std::size_t>(pool.NumVertices, kRoomMaxVertices);
    for (std::size_t i = 0; i < n; ++i) {
      const troom_vertex& v = pool.Vertices[i];
      const std::size_t slot = Slot(v.X, v.Y, v.Z);
      if (entries_[slot] == 0) {
        entries_[slot] = static_cast<uint16_t>(i + 1);
        keys_[slot] = Key(v.X, v.Y, v.Z);
      }
    }
  }
  uint16_t Find(int16_t x, int16_t y, int16_t z) const { return entries_[Slot(x, y, z)]; }
  void Add(int16_t x, int16_t y, int16_t z, uint16_t index) {
    const std::size_t slot = Slot(x, y, z);
    entries_[slot] = index;
    keys_[slot] = Key(x, y, z);
  }

 private:
  // Twice the pool's size or more, a power of two.
  static constexpr std::size_t kSlots = 4096;
  // Only pool vertices enter the table, so it stays at most half full and the probe in Slot always
  // ends.
  static_assert(kSlots >= 2 * kRoomMaxVertices);

  // Packs the coordinates' 16-bit patterns into 48 bits, one key per position.
  static uint64_t Key(int16_t x, int16_t y, int16_t z) {
    return (uint64_t{static_cast<uint16_t>(x)} << 32) | (uint64_t{static_cast<uint16_t>(y)} << 16) |
           uint64_t{static_cast<uint16_t>(z)};
  }
  // The slot holding the position, or the empty slot where it would go.
  std::size_t Slot(int16_t x, int16_t y, int16_t z) const {
    const uint64_t key = Key(x, y, z);
    // The top 12 bits of the product pick one of 4096 slots; collisions probe linearly.
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kSlots - 1);
    while (entries_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & (kSlots - 1);
    return slot;
  }

  std::array<uint64_t, kSlots> keys_{};
  std::array<uint16_t, kSlots> entries_{};  // pool index; 0 for an empty slot
};

// The pool index (1-based) of the vertex at x, y, z after adding it; 0 when
// the pool is full and the position is not in it.
uint16_t AddAndFind(troom& pool, int16_t x, int16_t y, int16_t z, uint8_t shade, TPoolIndex* index = nullptr) {
  const uint16_t found = index != nullptr ? index->Find(x, y, z) : FindPoolVertex(pool, x, y, z);
  if (found != 0) {
    troom_vertex& v = pool.Vertices[found - 1];
    // A repeated position averages its stored shade with the new one, so 100 and 50 give 75 and
    // later faces weigh more.
    v.Light = WithShade(v.Light, static_cast<uint8_t>((ShadeOf(v.Light) + shade) >> 1));
    return found;
  }
  // The pool is full, so nothing is added and 0 tells the caller the position has no index.
  if (pool.NumVertices >= kRoomMaxVertices) return 0;
  const uint16_t k = pool.NumVertices++;
  troom_vertex& v = pool.Vertices[k];
  v.X = x; v.Y = y; v.Z = z;
  v.Light = WithShade(v.Light, shade);
  // Vertices12 gets the same position and shade at the same index, keeping both arrays parallel.
  troom_vertex12& w = pool.Vertices12[k];
  w.X = x; w.Y = y; w.Z = z;
  w.Light = WithShade(w.Light, shade);
  if (index != nullptr) index->Add(x, y, z, static_cast<uint16_t>(k + 1));
  return static_cast<uint16_t>(k + 1);
}

bool SameCorner(const tbuild_corner& a, const tbuild_corner& b) { return a == b; }

}  // namespace

uint16_t FindPoolVertex(const troom& pool, int16_t x, int16_t y, int16_t z) {
  const std::size_t n = std::min<std::size_t>(pool.NumVertices, kRoomMaxVertices);
  for (std::size_t i = 0; i < n; ++i) {
    const troom_vertex& v = pool.Vertices[i];
    if (v.X == x && v.Y == y && v.Z == z) return static_cast<uint16_t>(i + 1);
  }
  return 0;
}

bool AddPoolVertex(troom& pool, int16_t x, int16_t y, int16_t z, uint8_t shade) {
  return AddAndFind(pool, x, y, z, shade) != 0;
}

// Used by the TRC layer merge: the pool index of the position, added with
// shade 0; 0 when the pool is full.
uint16_t AddPoolVertexIndex(troom& pool, int16_t x, int16_t y, int16_t z, uint8_t shade) {
  return AddAndFind(pool, x, y, z, shade);
}

bool AddBuildFace(tbuild_face_pool& pool, int16_t x1, int16_t y1, int16_t z1,
                  int16_t x2, int16_t y2, int16_t z2, int16_t x3, int16_t y3,
                  int16_t z3, int16_t x4, int16_t y4, int16_t z4,
                  uint16_t texture, uint8_t shade, uint16_t flags) {
  // A texture of 9999 adds no face but counts as success.
  if (texture == 9999) return true;
  // The two low flag bits go into the word's top two bits; texture 5 with flags 2 gives 0x8005.
  const uint16_t word = static_cast<uint16_t>(texture | ((flags & 3u) << 14));
  const tbuild_corner c1{x1, y1, z1}, c2{x2, y2, z2}, c3{x3, y3, z3}, c4{x4, y4, z4};
  const uint8_t low = static_cast<uint8_t>(shade & 0x7F);
  if (pool.Count >= kBuildFacePoolCapacity) return false;
  pool.Faces[pool.Count++] = {{c1, c2, c3, c4}, word, low};
  // Shade bit 7 adds a second face with corners swapped in pairs, the opposite winding; only the
  // low 7 bits are stored. If only the first face fits, it stays and false is returned.
  if ((shade & 0x80) != 0) {
    if (pool.Count >= kBuildFacePoolCapacity) return false;
    pool.Faces[pool.Count++] = {{c2, c1, c4, c3}, word, low};
  }
  return true;
}

uint32_t BuildRoomFaces(tbuild_face_pool& pool, troom& room) {
  const std::size_t count = std::min<std::size_t>(pool.Count, kBuildFacePoolCapacity);
  // Every corner of every face enters the pool first, so the second pass can look each one up. The
  // table lives on the heap, as its arrays take 40 KB.
  const auto positions = std::make_unique<TPoolIndex>(room);
  for (std::size_t i = 0; i < count; ++i) {
    const tbuild_face& f = pool.Faces[i];
    for (const tbuild_corner& c : f.Corners) AddAndFind(room, c.X, c.Y, c.Z, f.Shade, positions.get());
  }
  uint16_t rectangles = 0;
  uint16_t triangles = 0;
  uint32_t left_out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    tbuild_face& f = pool.Faces[i];
    auto& c = f.Corners;
    // Triangles arrive as four corners with one repeated: (a, b, b, d) becomes (a, b, d, d).
    if (SameCorner(c[2], c[1])) c[2] = c[3];
    // With corners 0 and 3 equal, the shift turns (a, b, c, a) into (b, c, a, a); the Y and Z
    // comparisons decide when this happens.
    if (SameCorner(c[0], c[3])) {
      const bool shift = (c[0].Z == c[2].Z && c[1].Z > c[0].Z) ||
                         (c[0].Z == c[2].Z && c[0].Z == c[1].Z && c[1].Y < c[0].Y) ||
                         (c[1].Z != c[0].Z && c[1].Y < c[0].Y);
      if (shift) {
        c[0] = c[1];
        c[1] = c[2];
        c[2] = c[3];
      }
    }
    // Otherwise the close test turns (a, b, c, a) into (a, b, c, c). A face passing neither test
    // stays a rectangle with corners 0 and 3 equal.
    if (SameCorner(c[0], c[3])) {
      const bool close = (c[0].Z == c[2].Z && c[0].Z == c[1].Z && c[0].Y < c[2].Y) ||
                         (c[0].X == c[2].X && c[0].X == c[1].X && c[0].Y < c[2].Y);
      if (close) c[3] = c[2];
    }
    const uint16_t texture = f.Texture == 0xFFFF ? 0 : f.Texture;
    const bool triangle = SameCorner(c[3], c[2]);
    const int corners = triangle ? 3 : 4;
    std::array<uint16_t, 4> index{};
    bool complete = true;
    for (int k = 0; k < corners; ++k) {
      // A corner absent from the pool, which happens when the pool filled, leaves the face out.
      const uint16_t found = positions->Find(c[k].X, c[k].Y, c[k].Z);
      if (found == 0) complete = false;
      index[k] = static_cast<uint16_t>(found - 1);
    }
    // Faces missing a corner, or beyond the room's triangle or rectangle capacity, are counted
    // rather than stored.
    if (!complete) {
      ++left_out;
    } else if (triangle) {
      if (triangles < kRoomMaxTriangles) {
        room.Triangles[triangles++] = {{index[0], index[1], index[2]}, texture};
      } else {
        ++left_out;
      }
    } else if (rectangles < kRoomMaxRectangles) {
      room.Rectangles[rectangles++] = {index, texture};
    } else {
      ++left_out;
    }
  }
  // The room's face lists are replaced, not appended to, and the pool's faces keep their reordered
  // corners.
  room.NumRectangles = rectangles;
  room.NumTriangles = triangles;
  return left_out;
}
