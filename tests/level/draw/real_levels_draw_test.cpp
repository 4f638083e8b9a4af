// Every moveable and static mesh of every real base level, under all seven
// version codes, drawn in frame 0: nothing read outside the level's data
// (the sanitizers watch), and the frame bounds always set.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "draw_fixture.h"
#include "level/draw/mesh_draw.h"
#include "support/levels_dir.h"

namespace {

struct RealCase {
  const char* file;
  const char* loadAs;  // the name that decides the version code
  int32_t code;
};

const RealCase kCases[] = {
    {"tr1-test.phd", "level.phd", TR1},       {"tr1-full.phd", "level.phd", TR1},
    {"tr1-altroom.phd", "level.phd", TR1_TUB}, {"tr1-cutscene.phd", "level.phd", TR1},
    {"tr2-test.tr2", "level.tr2", TR2},       {"tr2-test.tr2", "level.trg", TR2_TRG},
    {"tr3-test.tr2", "level.tr2", TR3},       {"tr4-test.tr4", "level.tr4", TR4},
    {"trc-test.trc", "level.trc", TRC},       {"trc-lake.trc", "level.trc", TRC},
};

class RealLevelDrawing : public testing::TestWithParam<RealCase> {};

TEST_P(RealLevelDrawing, EveryMoveableAndStaticMesh) {
  const RealCase& c = GetParam();
  std::ifstream in(RealLevelPath(c.file), std::ios::binary);
  ASSERT_TRUE(in) << c.file;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), c.loadAs), kLevelReadOk) << c.file;
  // No real .tub file is at hand: a TR1 file read as one lays its palette
  // out differently, so code 2 is drawn from a TR1 file under that code.
  if (c.code == TR1_TUB) level.VersionCode = TR1_TUB;
  ASSERT_EQ(level.VersionCode, c.code);
  auto meshes = std::make_unique<Tmesh_list>();
  Ttrlevel::ParseMeshes(*meshes, level, 0);
  ASSERT_GT(meshes->Count, 0);

  int32_t drawnMoveables = 0;
  for (int32_t m = 0; m < static_cast<int32_t>(level.NumMoveables); ++m) {
    TxGL gl;
    draw_test::Prepare(gl);
    DrawPlacedMoveable(level, gl, 1000, *meshes, m, {1, 2, 3, 90, 0.1f}, {});
    EXPECT_EQ(gl.StackDepth(), 0);
    const std::array<double, 6> box = MoveableFrameBounds(level, gl, *meshes, m, 0, 0);
    for (double v : box) EXPECT_TRUE(std::isfinite(v)) << c.file << " moveable " << m;
    if (gl.VertexList().Count() > 0) {
      ++drawnMoveables;
      EXPECT_LE(box[0], box[3]) << c.file << " moveable " << m;
      EXPECT_LE(box[1], box[4]) << c.file << " moveable " << m;
      EXPECT_GE(box[2], box[5]) << c.file << " moveable " << m;  // both negated
    }
  }
  EXPECT_GT(drawnMoveables, 0) << c.file;

  int32_t drawnStatics = 0;
  for (const tstatic_mesh& s : level.StaticMeshes) {
    const int32_t mesh = s.Mesh < meshes->PointerMesh.size() ? meshes->PointerMesh[s.Mesh] : 0;
    TxGL gl;
    draw_test::Prepare(gl);
    DrawMesh(level, gl, 1000, *meshes, mesh, {0, 0, 0, 270, 0.1f}, false, false, false, 0xC0C0C0);
    DrawMesh(level, gl, 1000, *meshes, mesh, {}, true, true, false, 0xFFFFFF);
    if (gl.VertexList().Count() > 0) ++drawnStatics;
  }
  if (!level.StaticMeshes.empty()) {
    EXPECT_GT(drawnStatics, 0) << c.file;
  }
  // Every mesh of the list, centred as the previews draw them.
  for (int32_t mesh = 0; mesh < meshes->Count; ++mesh) {
    TxGL gl;
    draw_test::Prepare(gl);
    DrawMesh(level, gl, 1000, *meshes, mesh, {0, 0, 0, 0, 1.0f}, true, false, false, 0xFFFFFF);
  }
}

INSTANTIATE_TEST_SUITE_P(AllCodes, RealLevelDrawing, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RealCase>& param) {
                           std::string name = std::string(param.param.file) + "_" + std::to_string(param.param.code);
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
