// Build vertex and face pools, and the TRC layer merge built on them.
#include <gtest/gtest.h>

#include <memory>

#include "level/pools.h"

namespace {

std::unique_ptr<troom> NewRoom() { return std::make_unique<troom>(); }
std::unique_ptr<tbuild_face_pool> NewPool() { return std::make_unique<tbuild_face_pool>(); }

// The index is 1-based, as FindPoolVertex returns it, and the shade sits in the high byte of
// Light.
uint8_t Shade(const troom& room, uint16_t index) {
  return static_cast<uint8_t>(static_cast<uint16_t>(room.Vertices[index - 1].Light) >> 8);
}

TEST(VertexPool, FindAndAverage) {
  auto room = NewRoom();
  // FindPoolVertex returns 0 for an absent position, otherwise the 1-based index of the vertex.
  EXPECT_EQ(FindPoolVertex(*room, 1, 2, 3), 0);
  room->Vertices[0].Light = 0x0012;  // the low byte is never written
  EXPECT_TRUE(AddPoolVertex(*room, 1, 2, 3, 100));
  EXPECT_EQ(room->NumVertices, 1);
  EXPECT_EQ(FindPoolVertex(*room, 1, 2, 3), 1);
  EXPECT_EQ(room->Vertices[0].Light & 0xFF, 0x12);
  EXPECT_EQ(room->Vertices12[0].X, 1);
  // Adding a position that is already present averages the shade instead of adding a vertex: (100
  // + 50) / 2 = 75, then (75 + 0) / 2 = 37 after truncation.
  AddPoolVertex(*room, 1, 2, 3, 50);
  EXPECT_EQ(Shade(*room, 1), 75);
  AddPoolVertex(*room, 1, 2, 3, 0);
  EXPECT_EQ(Shade(*room, 1), 37);
  EXPECT_EQ(room->Vertices12[0].Light >> 8, 100);  // the 12-byte form keeps the first shade
  EXPECT_EQ(room->NumVertices, 1);
}

TEST(VertexPool, AFullPoolTakesNothing) {
  auto room = NewRoom();
  // 1500 distinct positions fill the pool.
  for (int i = 0; i < 1500; ++i) ASSERT_TRUE(AddPoolVertex(*room, static_cast<int16_t>(i), 0, 0, 1));
  EXPECT_EQ(room->NumVertices, 1500);
  // A new position past the capacity is refused with false, and the count stays at 1500.
  EXPECT_FALSE(AddPoolVertex(*room, -1, 0, 0, 1));
  EXPECT_EQ(room->NumVertices, 1500);
  EXPECT_TRUE(AddPoolVertex(*room, 1499, 0, 0, 1));  // present: averaged
}

TEST(FacePool, AddBuildFace) {
  auto pool = NewPool();
  // The arguments are four corners as x, y, z, then the texture word, the shade byte and the
  // flags. Texture 9999 adds nothing, even with 0x80 asking for a twin.
  AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 9999, 0x80, 0);
  EXPECT_EQ(pool->Count, 0);  // no face, not even its twin
  struct TCase {
    uint16_t flags;
    uint16_t word;
  };
  // On texture 5, flags 1 and 5 set 0x4000 and flags 2 sets 0x8000.
  for (const TCase& c : {TCase{1, 0x4005}, TCase{2, 0x8005}, TCase{5, 0x4005}}) {
    pool->Count = 0;
    AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 3, c.flags);
    EXPECT_EQ(pool->Faces[0].Texture, c.word);
  }
  pool->Count = 0;
  // Shade 0x85 has 0x80 set, which adds a twin face; both faces store the remaining 5, and a
  // texture that already has both high bits keeps them.
  AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0xC007, 0x85, 0);
  ASSERT_EQ(pool->Count, 2);
  EXPECT_EQ(pool->Faces[0].Shade, 5);
  EXPECT_EQ(pool->Faces[1].Shade, 5);
  EXPECT_EQ(pool->Faces[0].Texture, 0xC007);
  // The twin lists B, A, D, C for the original A, B, C, D: the same quad with its winding
  // reversed.
  EXPECT_EQ(pool->Faces[1].Corners[0], (tbuild_corner{1, 0, 0}));
  EXPECT_EQ(pool->Faces[1].Corners[1], (tbuild_corner{0, 0, 0}));
  EXPECT_EQ(pool->Faces[1].Corners[2], (tbuild_corner{0, 1, 0}));
  EXPECT_EQ(pool->Faces[1].Corners[3], (tbuild_corner{1, 1, 0}));
}

TEST(FacePool, AFullPoolTakesNoMoreFaces) {
  auto pool = NewPool();
  // The pool holds 3000 faces, so starting from 2998 leaves room for two.
  pool->Count = 2998;
  EXPECT_TRUE(AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 0, 0));
  // The face takes the last slot and the twin is dropped, so the call reports false even though
  // one face was added.
  EXPECT_FALSE(AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 0x80, 0));
  EXPECT_EQ(pool->Count, 3000);  // the twin found no room
  EXPECT_FALSE(AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 0, 0));
  EXPECT_EQ(pool->Count, 3000);
  // Texture 9999 adds nothing, so a full pool does not refuse it.
  EXPECT_TRUE(AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 9999, 0, 0));  // nothing to add
}

// One quad for BuildRoomFaces and what it must become; for triangles only the first three stored
// corners are compared.
struct TFaceCase {
  const char* what;
  std::array<tbuild_corner, 4> corners;
  bool triangle;
  std::array<tbuild_corner, 4> stored;  // the corners the stored face names
};

class BuildRoomFacesCase : public ::testing::TestWithParam<TFaceCase> {};

TEST_P(BuildRoomFacesCase, StoresTheExpectedFace) {
  const TFaceCase c = GetParam();
  auto pool = NewPool();
  auto room = NewRoom();
  // The single pool face carries texture 12; BuildRoomFaces returns how many faces it left out, 0
  // here.
  pool->Faces[0] = {c.corners, 12, 0};
  pool->Count = 1;
  EXPECT_EQ(BuildRoomFaces(*pool, *room), 0u);
  // Maps a 0-based face vertex index to the position of that room vertex.
  auto at = [&](uint16_t index) {
    const troom_vertex& v = room->Vertices[index];
    return tbuild_corner{v.X, v.Y, v.Z};
  };
  if (c.triangle) {
    ASSERT_EQ(room->NumTriangles, 1);
    ASSERT_EQ(room->NumRectangles, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(at(room->Triangles[0].Vertices[k]), c.stored[k]) << c.what << k;
    EXPECT_EQ(room->Triangles[0].Texture, 12);
  } else {
    ASSERT_EQ(room->NumRectangles, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(at(room->Rectangles[0].Vertices[k]), c.stored[k]) << c.what << k;
  }
}

constexpr tbuild_corner A{0, 0, 0}, B{1024, 0, 0}, C{1024, 256, 0}, D{0, 256, 0};
constexpr tbuild_corner E{0, 0, 0}, F{0, 0, 1024}, G{0, 256, 0};
// Corners for the other rules of a quad whose first and last corners meet.
constexpr tbuild_corner H{0, 256, 0}, I{1024, 0, 0}, J{1024, 256, 0}, K{1024, 256, 512}, L{0, 0, 1024},
    M{0, 256, 512}, N{1024, 256, 0};

// A quad whose second and third corners are equal becomes a triangle. When corners 1 and 4 meet,
// the comparisons named in each case choose the triangle's corner order. If no rule holds, the
// quad is kept as given.
INSTANTIATE_TEST_SUITE_P(
    Rules, BuildRoomFacesCase,
    ::testing::Values(
        TFaceCase{"plain quad", {A, B, C, D}, false, {A, B, C, D}},
        TFaceCase{"corner 2 equals corner 3", {A, B, B, D}, true, {A, B, D, D}},
        TFaceCase{"1 = 4, constant z, y1 < y3", {A, B, C, A}, true, {A, B, C, C}},
        TFaceCase{"1 = 4, z2 > z1 = z3", {E, F, G, E}, true, {F, G, E, E}},
        TFaceCase{"1 = 4, constant z, y2 < y1", {H, I, J, H}, true, {I, J, H, H}},
        TFaceCase{"1 = 4, z2 differs from z1, y2 < y1", {H, F, K, H}, true, {F, K, H, H}},
        TFaceCase{"1 = 4, constant x, y1 < y3", {L, E, M, L}, true, {L, E, M, M}},
        TFaceCase{"1 = 4 and no rule holds", {H, N, I, H}, false, {H, N, I, H}}));

TEST(BuildRoomFaces, SharedCornersAverageTheShadeAndEmptyPoolGivesNothing) {
  auto pool = NewPool();
  auto room = NewRoom();
  // An empty pool leaves the room without faces and reports nothing left out.
  EXPECT_EQ(BuildRoomFaces(*pool, *room), 0u);
  EXPECT_EQ(room->NumRectangles, 0);
  EXPECT_EQ(room->NumTriangles, 0);
  AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 100, 0);
  AddBuildFace(*pool, 0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 0xFFFF, 50, 0);
  BuildRoomFaces(*pool, *room);
  // The two quads share only the corner at the origin, so they need 4 + 3 = 7 vertices.
  EXPECT_EQ(room->NumVertices, 7);
  // Shades 100 and 50 at the shared corner average to 75.
  EXPECT_EQ(Shade(*room, FindPoolVertex(*room, 0, 0, 0)), 75);
  EXPECT_EQ(room->Rectangles[1].Texture, 0);  // 0xFFFF is stored as 0
}

TEST(BuildRoomFaces, NeverWritesPastTheFaceLists) {
  auto pool = NewPool();
  for (int i = 0; i < 2100; ++i) AddBuildFace(*pool, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0);
  auto room = NewRoom();
  // The 2100 identical quads share 4 vertices, but the room holds only 2000 rectangles; the 100
  // beyond that are counted as left out.
  const uint32_t left_out = BuildRoomFaces(*pool, *room);
  EXPECT_EQ(room->NumRectangles, 2000);
  EXPECT_EQ(left_out, 100u);
}

TEST(BuildRoomFaces, FacesWhoseCornersFoundThePoolFullAreLeftOut) {
  auto pool = NewPool();
  // 500 separate quads need 2000 vertices; the pool holds 1500.
  for (int i = 0; i < 500; ++i) {
    const int16_t x = static_cast<int16_t>(i * 4);
    AddBuildFace(*pool, x, 0, 0, static_cast<int16_t>(x + 1), 0, 0, static_cast<int16_t>(x + 1), 1, 0, x, 1, 0, 1, 0, 0);
  }
  auto room = NewRoom();
  // The pool fills after 1500 / 4 = 375 quads. The other 125 are left out and reported, and no
  // stored rectangle names an index past the pool.
  EXPECT_EQ(BuildRoomFaces(*pool, *room), 125u);
  EXPECT_EQ(room->NumVertices, 1500);
  EXPECT_EQ(room->NumRectangles, 375);
  for (uint16_t i = 0; i < room->NumRectangles; ++i) {
    for (uint16_t v : room->Rectangles[i].Vertices) ASSERT_LT(v, 1500);
  }
}

// Every face corner names the first pool vertex at its position, as the
// linear search finds it: with vertices already in the pool (one position
// twice), with negative and extreme coordinates, and with many faces sharing
// corners on a lattice.
TEST(BuildRoomFaces, CornersNameTheFirstVertexAtTheirPosition) {
  auto pool = NewPool();
  auto room = NewRoom();
  // The room starts with three placed vertices, the first and third at the same position; their
  // shades, the high bytes of Light, are 0x10, 0x20 and 0x30.
  room->NumVertices = 3;
  room->Vertices[0] = {5, 5, 5, 0x1000};
  room->Vertices[1] = {-32768, 32767, -1, 0x2000};
  room->Vertices[2] = {5, 5, 5, 0x3000};  // the same position again: never chosen
  // The first two corners match placed vertices 1 and 2, while (6, 5, 5) and (6, 6, 5) are new.
  AddBuildFace(*pool, 5, 5, 5, -32768, 32767, -1, 6, 5, 5, 6, 6, 5, 1, 0x30, 0);
  // x runs from -20 to 18 in steps of 2 and z from -1024 to 768 in steps of 256. That gives 20 by
  // 8 cells, so 21 by 9 corner positions in each of the two planes.
  for (int16_t x = -20; x < 20; x += 2) {
    for (int16_t z = -1024; z < 1024; z += 256) {
      const auto x1 = static_cast<int16_t>(x + 2), z1 = static_cast<int16_t>(z + 256);
      AddBuildFace(*pool, x, 0, z, x1, 0, z, x1, 0, z1, x, 0, z1, 2, 0x10, 0);
      AddBuildFace(*pool, x, -512, z, x1, -512, z, x1, -512, z1, x, -512, z1, 3, 0x90, 0);  // with its twin
    }
  }
  EXPECT_EQ(BuildRoomFaces(*pool, *room), 0u);
  // 3 placed, 2 new corners of the first face, two lattices of 21 x 9.
  EXPECT_EQ(room->NumVertices, 3u + 2u + 2u * 21u * 9u);
  // The pool count includes the twins: 1 + 160 + 2 * 160 = 481 rectangles.
  EXPECT_EQ(room->NumRectangles, pool->Count);
  for (uint16_t f = 0; f < room->NumRectangles; ++f) {
    for (int k = 0; k < 4; ++k) {
      const tbuild_corner& c = pool->Faces[f].Corners[static_cast<std::size_t>(k)];
      // Room face indices are 0-based while FindPoolVertex is 1-based, hence the + 1.
      EXPECT_EQ(room->Rectangles[f].Vertices[static_cast<std::size_t>(k)] + 1, FindPoolVertex(*room, c.X, c.Y, c.Z))
          << "face " << f << " corner " << k;
    }
  }
  EXPECT_EQ(room->Rectangles[0].Vertices[0], 0);
  EXPECT_EQ(Shade(*room, 1), (0x10 + 0x30) >> 1);  // averaged into the first of the two
  EXPECT_EQ(Shade(*room, 3), 0x30);                // the second is left as it was
  // Vertex 2 starts at shade 0x20 and is averaged with the first face's 0x30.
  EXPECT_EQ(Shade(*room, 2), (0x20 + 0x30) >> 1);
}

// A room of two TRC layers.
std::unique_ptr<troom> LayeredRoom() {
  auto room = NewRoom();
  room->NumLayers = 2;
  room->Layers.Count = 2;
  room->Layers.VertexBlocks.resize(2);
  room->Layers.RectangleBlocks.resize(2);
  room->Layers.TriangleBlocks.resize(2);
  auto& v0 = room->Layers.VertexBlocks[0];
  v0.Count = 3;
  v0.Vertices[0] = {-0.7f, 0.0f, 0.0f, 0, 0, 0, {255, 0, 0, 255}};
  v0.Vertices[1] = {1024.9f, 0.0f, 0.0f, 0, 0, 0, {0, 255, 0, 255}};
  v0.Vertices[2] = {1024.0f, 0.0f, 1024.0f, 0, 0, 0, {0, 0, 255, 255}};
  room->Layers.TriangleBlocks[0].Count = 1;
  // The triangle holds layer-local vertex indices, texture 7 and extra 1, as the merge checks read
  // them back.
  room->Layers.TriangleBlocks[0].Triangles[0] = {{0, 1, 2}, 7, 1};
  auto& v1 = room->Layers.VertexBlocks[1];
  v1.Count = 2;
  v1.Vertices[0] = {1024.2f, 0.0f, 1024.0f, 1, 2, 3, {8, 16, 24, 255}};  // same as layer 0's third
  v1.Vertices[1] = {0.0f, 0.0f, 1024.0f, 0, 0, 0, {0, 0, 0, 255}};
  room->Layers.TriangleBlocks[1].Count = 1;
  // Layer 1's indices are local to layer 1: 1 is its new vertex and 0 is the shared one.
  room->Layers.TriangleBlocks[1].Triangles[0] = {{1, 0, 0}, 9, 2};
  return room;
}

TEST(FlattenTr5Layers, SharedPositionsBecomeOneVertex) {
  auto room = LayeredRoom();
  // Positions are truncated to integers before matching, so 1024.2 meets 1024; the three vertices
  // of layer 0 plus one new vertex give 4.
  ASSERT_TRUE(FlattenTr5Layers(*room));
  EXPECT_EQ(room->NumVertices, 4);
  EXPECT_EQ(room->Vertices[0].X, 0);  // -0.7 truncates to 0
  EXPECT_EQ(room->Vertices[1].X, 1024);
  ASSERT_EQ(room->NumTriangles, 2);
  EXPECT_EQ(room->Triangles[0].Vertices, (std::array<uint16_t, 3>{0, 1, 2}));
  // Layer 1's {1, 0, 0} becomes {3, 2, 2}: its vertex 1 is new as index 3, and its vertex 0 was
  // merged into index 2.
  EXPECT_EQ(room->Triangles[1].Vertices, (std::array<uint16_t, 3>{3, 2, 2}));
  EXPECT_EQ(room->TrianglesTRC[1].Extra, 2);
  EXPECT_EQ(room->TrianglesTRC[1].Texture, 9);
  // The last vertex copied wins the 28-byte slot.
  EXPECT_EQ(room->VerticesTRC[2].NormalX, 1.0f);
  // The colour packs the top 5 bits of each byte, the third byte into bits 10-14, the second into
  // bits 5-9 and the first into bits 0-4. So {8, 16, 24} gives (3 << 10) | (2 << 5) | 1 = 3137.
  EXPECT_EQ(room->Vertices12[2].Colour, ((24 >> 3) << 10) | ((16 >> 3) << 5) | (8 >> 3));
  EXPECT_EQ(room->Vertices12[0].Colour, 255 >> 3);  // blue
}

TEST(FlattenTr5Layers, RefusesFacesNamingMissingVertices) {
  auto room = LayeredRoom();
  room->Layers.TriangleBlocks[1].Triangles[0].Vertices[2] = 2;  // layer 1 has 2 vertices
  // A face index beyond its layer's vertex count makes the merge return false, and so does a NaN
  // coordinate.
  EXPECT_FALSE(FlattenTr5Layers(*room));
  auto nan = LayeredRoom();
  nan->Layers.VertexBlocks[0].Vertices[0].X = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(FlattenTr5Layers(*nan));
}

}  // namespace
