// The object texture packing on the real base levels: every mesh face still
// shows the texels it showed, and the packed level writes and reads back.
#include <gtest/gtest.h>

#include <vector>

#include "builder_fixture.h"
#include "foundation/pixels.h"
#include "graphics/texture_store.h"
#include "level/mesh_list.h"
#include "level/texpack/meshwords.h"
#include "support/levels_dir.h"

namespace {

// The texel of an object texture's first corner, as the packer would copy
// it: 8-bit indices, or 1-5-5-5 words through the editor's 5-6-5 form.
uint32_t CornerTexel(const Ttrlevel& level, uint32_t id) {
  // The corner's texel index has 256 texels per row and 65536 per page. For example, tile 2, y 10
  // and x 5 give (2 * 256 + 10) * 256 + 5 = 133637.
  const tobject_texture& t = level.ObjectTextures[id];
  const std::size_t at = (std::size_t{t.Tile & 0xFFu} * 256 + t.Corners[0].YPixel) * 256 + t.Corners[0].XPixel;
  // Versions up to TR1_TUB keep one byte per texel, so the index reads the 8-bit page directly.
  if (level.VersionCode <= TR1_TUB) return level.Pages8[at];
  // The 16-bit pages hold each texel as two bytes, low byte first.
  const auto word = static_cast<uint16_t>(level.Pages16[2 * at] | (level.Pages16[2 * at + 1] << 8));
  // The round trip through 5-6-5 gives the value the packer writes, and the second argument
  // differs for versions from TR4 on.
  return Pixel565To1555(Pixel1555To565(word), level.VersionCode >= TR4);
}

class RealBaseLevels : public testing::TestWithParam<const char*> {};

TEST_P(RealBaseLevels, PackingKeepsWhatEveryMeshFaceShows) {
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(RealLevelPath(GetParam())), kLevelReadOk);
  Tmesh_list meshes;
  Ttrlevel::ParseMeshes(meshes, level, 0);
  TMeshTextureWords before;
  ASSERT_TRUE(LocateMeshTextureWords(level, before));
  std::vector<uint32_t> shown;
  // The low 12 bits of each mesh texture word are the object texture id, and its first corner's
  // texel is recorded before packing.
  for (const uint32_t at : before.Positions) shown.push_back(CornerTexel(level, level.MeshData[at] & 0xFFFu));

  tcuarto_list project;
  TMoveableCatalog catalog{};
  TBuildReport report;
  Td3dTexture_buffer store;
  build_steps::TTexturePackCounters counters;
  TBuildContext c{level, project, catalog, report, &meshes};
  build_steps::AddObjectTextures(c, counters, store);
  ASSERT_FALSE(report.Refused) << report.Lines.front();
  // Packing may not use more object pages than the level has, and every mesh texture must get an
  // object texture.
  EXPECT_LE(counters.ObjectPageCount, level.NumPages);
  EXPECT_EQ(level.NumObjectTextures, counters.MeshTextureCount);

  TMeshTextureWords after;
  ASSERT_TRUE(LocateMeshTextureWords(level, after));
  // Packing rewrites texture ids in place, so the words must stay at the same positions in the
  // mesh data.
  ASSERT_EQ(after.Positions, before.Positions);
  for (std::size_t i = 0; i < after.Positions.size(); ++i) {
    const uint32_t id = level.MeshData[after.Positions[i]] & 0xFFFu;
    ASSERT_LT(id, level.NumObjectTextures);
    if (level.VersionCode <= TR1_TUB) {
      ASSERT_EQ(CornerTexel(level, id), shown[i]) << "face " << i;
    } else {
      // The new 1-5-5-5 pages come from the same 5-6-5 texels.
      const tobject_texture& t = level.ObjectTextures[id];
      const std::size_t at = (std::size_t{t.Tile & 0xFFu} * 256 + t.Corners[0].YPixel) * 256 + t.Corners[0].XPixel;
      // Here the raw stored word is compared against the round-tripped value recorded before
      // packing.
      ASSERT_EQ(level.Pages16[2 * at] | (level.Pages16[2 * at + 1] << 8), shown[i]) << "face " << i;
    }
  }

  std::vector<uint8_t> bytes;
  // After packing, the level is saved to memory and read back under the same file name, and the
  // counts must survive.
  ASSERT_EQ(level.SaveToBuffer(GetParam(), bytes), kLevelSaveOk);
  Ttrlevel again;
  ASSERT_EQ(again.LoadFromMemory(bytes.data(), bytes.size(), GetParam()), kLevelReadOk);
  EXPECT_EQ(again.NumObjectTextures, level.NumObjectTextures);
  EXPECT_EQ(again.NumPages, level.NumPages);
}

INSTANTIATE_TEST_SUITE_P(Files, RealBaseLevels,
                         testing::Values("tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4",
                                         "trc-test.trc"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           // Test names must be identifiers, so for example "tr1-test.phd" becomes
                           // "tr1_test_phd".
                           std::string name = param.param;
                           for (char& ch : name) {
                             if (ch == '.' || ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
