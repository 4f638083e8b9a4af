// Object mesh list: parsing mesh words, bounds, storing back.
#include <gtest/gtest.h>

#include "foundation/binio.h"
#include "level/mesh_list.h"
#include "level_test_support.h"

using namespace level_test;

namespace {

// The part counts of one test mesh as MeshBytes writes them; a negative normals count means
// -normals single light words follow instead of normals * 3 normal words.
struct TMeshShape {
  int16_t vertices;
  int16_t normals;  // negative: lights
  int16_t rectangles, triangles, coloured_rectangles, coloured_triangles;
};

// The mesh words of one mesh in the layout of the version code.
std::vector<uint8_t> MeshBytes(const TMeshShape& m, int32_t code) {
  TByteWriter w;
  // Centre (1, 2, 3) as three 16-bit words and radius 100 as a 32-bit word come first;
  // ParsedFieldsAndBounds expects exactly these values back.
  w.WriteI16(1); w.WriteI16(2); w.WriteI16(3);
  w.WriteI32(100);
  w.WriteI16(m.vertices);
  for (int i = 0; i < m.vertices; ++i) {
    // Vertex i lies at (i * 100, -i * 200, 50), so three vertices give x from 0 to 200 and y from
    // 0 to -400 for the bounds checks.
    w.WriteI16(static_cast<int16_t>(i * 100)); w.WriteI16(static_cast<int16_t>(-i * 200)); w.WriteI16(50);
  }
  w.WriteI16(m.normals);
  // Worked count: 3 normals write 9 words, while -3 lights write 3 words.
  const int lists = m.normals >= 0 ? m.normals * 3 : -m.normals;
  for (int i = 0; i < lists; ++i) w.WriteI16(7);
  // Codes at or above TR4 add one extra word to every textured face and have no coloured face
  // lists.
  const bool modern = code >= TR4;
  w.WriteI16(m.rectangles);
  for (int i = 0; i < m.rectangles; ++i) {
    for (uint16_t v : {0, 1, 2, 0}) w.WriteU16(v);
    // Every rectangle gets the same index and texture words; only the counts matter to the offset
    // checks.
    w.WriteU16(0x8005);
    if (modern) w.WriteU16(3);
  }
  w.WriteI16(m.triangles);
  for (int i = 0; i < m.triangles; ++i) {
    for (uint16_t v : {0, 1, 2}) w.WriteU16(v);
    w.WriteU16(6);
    if (modern) w.WriteU16(4);
  }
  // Older codes end with two coloured lists, 5 words per rectangle and 4 per triangle, each list
  // preceded by its count.
  if (!modern) {
    w.WriteI16(m.coloured_rectangles);
    for (int i = 0; i < m.coloured_rectangles * 5; ++i) w.WriteU16(1);
    w.WriteI16(m.coloured_triangles);
    for (int i = 0; i < m.coloured_triangles * 4; ++i) w.WriteU16(1);
  }
  return w.Take();
}

// A level of the code holding the given meshes one after the other (each
// padded to a multiple of 4 bytes), with one pointer per mesh.
Ttrlevel LevelWithMeshes(int32_t code, const std::vector<TMeshShape>& meshes) {
  Ttrlevel level;
  level.VersionCode = code;
  std::vector<uint8_t> bytes;
  std::vector<int32_t> pointers;
  for (const TMeshShape& m : meshes) {
    pointers.push_back(static_cast<int32_t>(bytes.size()));
    const std::vector<uint8_t> one = MeshBytes(m, code);
    bytes.insert(bytes.end(), one.begin(), one.end());
    // Every write is 2 or 4 bytes, so the size is always even and two zero bytes reach a multiple
    // of 4.
    if (bytes.size() % 4 != 0) bytes.insert(bytes.end(), {0, 0});
  }
  // The length is given in 16-bit words, so the setter must size MeshData before the memcpy fills
  // it from the byte buffer.
  level.SetMeshDataLength(static_cast<uint32_t>(bytes.size() / 2));
  std::memcpy(level.MeshData.data(), bytes.data(), bytes.size());
  level.SetMeshPointerCount(static_cast<uint32_t>(pointers.size()));
  // Each pointer is the byte offset at which its mesh starts in the mesh data.
  level.MeshPointers = pointers;
  return level;
}

TEST(MeshList, MeshSizesFollowTheVersion) {
  struct TCase {
    const char* what;
    int32_t code;
    TMeshShape mesh;
    int32_t next_offset;
  };
  // Two equal meshes are parsed, so the second one's offset is the first one's padded size. TR4:
  // 10 header + 20 vertex + 20 normal + 14 rectangle + 12 triangle bytes = 76. TR1 loses the two
  // extra words but adds two empty coloured counts, so it is still 76; one coloured triangle adds
  // 2 + 8 - 2 = 8 bytes, giving 84. The last case is 10 + 20 + 8 + 22 + 2 + 2 + 10 = 74, padded to
  // 76.
  const TCase cases[] = {
      {"TR4 mesh", TR4, {3, 3, 1, 1, 0, 0}, 76},
      {"the same in TR1", TR1, {3, 3, 1, 1, 0, 0}, 76},
      {"TR1 with a coloured triangle", TR1, {3, 3, 1, 1, 0, 1}, 84},
      {"74 bytes and 2 filler bytes", TR1, {3, -3, 2, 0, 0, 1}, 76},
  };
  for (const TCase& c : cases) {
    Ttrlevel level = LevelWithMeshes(c.code, {c.mesh, c.mesh});
    Tmesh_list list;
    // The third argument is stored as each mesh's SourceFlag, as the next test shows with 7.
    Ttrlevel::ParseMeshes(list, level, 0);
    ASSERT_EQ(list.Count, 2) << c.what;
    EXPECT_EQ(list.Meshes[1].Offset, c.next_offset) << c.what;
    EXPECT_EQ(list.PointerMesh, (std::vector<int32_t>{0, 1})) << c.what;
  }
}

TEST(MeshList, ParsedFieldsAndBounds) {
  Ttrlevel level = LevelWithMeshes(TR4, {{3, 3, 1, 1, 0, 0}, {2, 0, 0, 0, 0, 0}});
  Tmesh_list list;
  Ttrlevel::ParseMeshes(list, level, 7);
  const tmesh_entry& m = list.Meshes[0];
  EXPECT_EQ(m.SourceFlag, 7);
  EXPECT_EQ(m.Centre, (tmesh_vector{1, 2, 3}));
  EXPECT_EQ(m.Radius, 100);
  EXPECT_EQ(m.NumVertices, 3);
  EXPECT_EQ(m.TexturedRectangles[0].Texture, 0x8005);
  EXPECT_EQ(m.TexturedRectangles[0].Extra, 3);
  EXPECT_EQ(m.TexturedTriangles[0].Extra, 4);
  EXPECT_EQ(m.NumColouredRectangles, 0);
  // Vertices (0,0,50), (100,-200,50), (200,-400,50) as (x/100, -y/100, -z/100).
  EXPECT_DOUBLE_EQ(m.Bounds[0], 0.0);
  // The checks fit a layout of minima in Bounds[0..2] and maxima in Bounds[3..5]: mapped x runs
  // from 0 to 2, mapped y from 0 to 4, and mapped z is -0.5.
  EXPECT_DOUBLE_EQ(m.Bounds[3], 2.0);
  EXPECT_DOUBLE_EQ(m.Bounds[4], 4.0);
  EXPECT_DOUBLE_EQ(m.Bounds[2], static_cast<double>(-50.0f / 100.0f));
  // The centring offset is the negated midpoint of a range: -(0 + 2) / 2 = -1 for x.
  EXPECT_DOUBLE_EQ(m.CentringOffset[0], -1.0);
  // No faces: bounds stay preset, centring offset 0.5.
  const tmesh_entry& empty = list.Meshes[1];
  // The second mesh has two vertices but no faces, and those vertices do not move the bounds, so
  // the preset minimum stays above the preset maximum.
  EXPECT_EQ(empty.Bounds[0], 2144883647.0);
  EXPECT_EQ(empty.Bounds[3], -2144883648.0);
  // This equals the negated midpoint of the presets: -(2144883647 + -2144883648) / 2 = 0.5.
  EXPECT_EQ(empty.CentringOffset[1], 0.5);
}

TEST(MeshList, CountsAboveTheCapacitiesAreNotWrittenPast) {
  Ttrlevel level = LevelWithMeshes(TR4, {{600, 600, 0, 400, 0, 0}, {3, 3, 1, 1, 0, 0}});
  Tmesh_list list;
  Ttrlevel::ParseMeshes(list, level, 0);
  ASSERT_EQ(list.Count, 2);
  // The stored counts stop at 501, 501 and 301. The parse still steps over all 600 written
  // vertices, 600 normals and 400 triangles, so the second mesh is found at its real offset.
  EXPECT_EQ(list.Meshes[0].NumVertices, 501);
  EXPECT_EQ(list.Meshes[0].NumNormals, 501);
  EXPECT_EQ(list.Meshes[0].NumTexturedTriangles, 301);
  EXPECT_EQ(list.Meshes[1].NumVertices, 3);  // the next mesh is found where it is
  EXPECT_EQ(list.PointerMesh[1], 1);
}

TEST(MeshList, SkinSubstitutionByVersion) {
  struct TCase {
    int32_t code;
    uint32_t skin, moveable, mesh;
  };
  for (const TCase& c : {TCase{TR1, 0, 0, 1}, TCase{TR3, 315, 1, 2}, TCase{TRC, 8, 1, 11}}) {
    Ttrlevel level = LevelWithMeshes(c.code, {{3, 3, 1, 1, 0, 0}});
    // Moveable 0 gets id 99, which matches none of the skin ids used here, so the substitution
    // must come from moveable 1.
    level.SetMoveableCount(2);
    level.Moveables[0].ObjectId = 99;
    level.Moveables[1].ObjectId = c.skin;
    level.Moveables[1].StartingMesh = 42;
    Tmesh_list list;
    Ttrlevel::ParseMeshes(list, level, 0);
    // Under each version, the matching moveable's StartingMesh 42 becomes SkinFirstPointer; the
    // two exempt values differ per version, as the cases list.
    EXPECT_EQ(list.SkinFirstPointer, 42u) << c.code;
    EXPECT_EQ(list.SkinExemptMoveable, c.moveable);
    EXPECT_EQ(list.SkinExemptMesh, c.mesh);
  }
}

TEST(MeshList, StoringARealLevelsMeshesReproducesThem) {
  for (const char* name : {"tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4", "trc-lake.trc"}) {
    Ttrlevel level;
    LoadReal(level, name);
    // The copies are taken before parsing, because StoreMeshes rewrites MeshData and MeshPointers
    // in the level.
    const std::vector<uint16_t> words = level.MeshData;
    const std::vector<int32_t> pointers = level.MeshPointers;
    Tmesh_list list;
    Ttrlevel::ParseMeshes(list, level, 0);
    EXPECT_GT(list.Count, 0) << name;
    for (std::size_t i = 0; i < pointers.size(); ++i) {
      // Each pointer, mapped through PointerMesh to a mesh, must land on the mesh parsed at that
      // byte offset.
      ASSERT_EQ(list.Meshes[static_cast<std::size_t>(list.PointerMesh[i])].Offset, pointers[i]) << name << i;
    }
    Ttrlevel::StoreMeshes(list, level);
    EXPECT_TRUE(level.MeshPointers == pointers) << name;
    ASSERT_EQ(level.MeshData.size(), words.size()) << name;
    // Filler words after meshes whose size is not a multiple of 4 may differ.
    std::size_t differences = 0;
    for (std::size_t i = 0; i < words.size(); ++i) differences += words[i] != level.MeshData[i];
    // There is at most one 16-bit filler word per mesh, so the number of differing words cannot
    // exceed the mesh count.
    EXPECT_LE(differences, static_cast<std::size_t>(list.Count)) << name;
    // A negative offset, at which no mesh starts, gives 0.
    EXPECT_EQ(FindMeshByOffset(list, -4), 0);
  }
}

}  // namespace
