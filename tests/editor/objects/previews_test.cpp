// The preview windows' drawing: nothing without object meshes, a static mesh
// and a moveable of every real base level, and the boxes their cameras
// centre on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "editor/objects/previews.h"
#include "graphics/recording_device.h"
#include "level/draw/mesh_draw.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/scene.h"
#include "support/levels_dir.h"

namespace {

// Installs a recording device on a 64 x 64 test window as the global D3DDevice and builds the
// preview layer after it; the destructor clears the device so no test inherits it.
class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() : window_(64, 64)
  {
    D3DDevice = std::make_unique<testing_graphics::RecordingDevice>(window_);
    SetUpPreviewLayer(layer, kColoredTexture);
  }
  ~PreviewTest() override { D3DDevice.reset(); }

  testing_graphics::TestControl window_;
  TPreviewLayer layer;
};

TEST_F(PreviewTest, TheLayerHasOneSolidBufferOnTheFallbackTexture)
{
  // The layer holds exactly one buffer, with fill mode 3 and the solid fallback texture, not
  // restricted to one texture; the layer's GL colours faces with kColoredTexture.
  ASSERT_EQ(layer.Buffers.Count, 1);
  EXPECT_EQ(layer.Buffers.Items[0].FillMode, 3);
  EXPECT_EQ(layer.Buffers.Items[0].FallbackTexture, kSolidTexture);
  EXPECT_FALSE(layer.Buffers.Items[0].OneTexture);
  EXPECT_EQ(layer.GL.ColorFaceTexture, kColoredTexture);
}

TEST_F(PreviewTest, NothingIsDrawnWithoutObjectMeshes)
{
  Ttrlevel level;
  Tmesh_list meshes;
  std::array<double, 6> box{1, 2, 3, 4, 5, 6};
  // With no level, no mesh list, or an empty level, every draw and box call returns false; the box
  // keeps its old values and no GL slot is used.
  EXPECT_FALSE(DrawStaticPreview(layer, nullptr, nullptr, 0, true));
  EXPECT_FALSE(DrawItemPreview(layer, &level, &meshes, 0));
  EXPECT_FALSE(StaticPreviewBox(&level, &meshes, 0, box));
  EXPECT_FALSE(ItemPreviewBox(layer, &level, nullptr, 0, box));
  EXPECT_EQ(box, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(layer.GL.SlotCount(0), 0);
}

struct RealCase {
  const char* file;
  const char* loadAs;
  bool hasStatics;
};

// The fixture combined with a RealCase parameter.
class RealPreview : public PreviewTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealPreview, AStaticMeshAndAMoveableAreDrawnAndBoxed)
{
  const RealCase& c = GetParam();
  std::ifstream in(RealLevelPath(c.file), std::ios::binary);
  ASSERT_TRUE(in) << c.file;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Ttrlevel level;
  // The whole file is read into memory, and loadAs is the name passed with the bytes.
  ASSERT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), c.loadAs), kLevelReadOk) << c.file;
  auto meshes = std::make_unique<Tmesh_list>();
  // Builds the mesh list that the draw and box calls read.
  Ttrlevel::ParseMeshes(*meshes, level, 0);

  // The first static mesh and the first moveable that give faces.
  int statics = 0, moveables = 0;
  // Lines that give no faces are skipped, and the loop ends after the first static mesh that
  // draws.
  for (int line = 0; line < static_cast<int>(level.NumStaticMeshes) && statics == 0; ++line) {
    if (!DrawStaticPreview(layer, &level, meshes.get(), line, true)) continue;
    ++statics;
    EXPECT_GT(layer.Buffers.Items[0].TriangleCount, 0);
    std::array<double, 6> box{};
    ASSERT_TRUE(StaticPreviewBox(&level, meshes.get(), line, box));
    // Centred on the origin like the drawn mesh.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(box[static_cast<std::size_t>(axis)] + box[static_cast<std::size_t>(axis) + 3], 0.0, 1e-9);
  }
  for (int line = 0; line < static_cast<int>(level.NumMoveables) && moveables == 0; ++line) {
    if (!DrawItemPreview(layer, &level, meshes.get(), line)) continue;
    ++moveables;
    std::array<double, 6> box{};
    ASSERT_TRUE(ItemPreviewBox(layer, &level, meshes.get(), line, box));
    // With an identity matrix, MoveableFrameBounds gives the moveable's bounds in game units; the
    // preview box is those divided by 100, with Y and Z negated, so a game[1] of 300 gives a
    // box[1] of -3.
    TxGL gl;
    gl.LoadIdentity();
    const std::array<double, 6> game = MoveableFrameBounds(level, gl, *meshes, line, 0, 0);
    EXPECT_DOUBLE_EQ(box[0], game[0] / 100.0);
    EXPECT_DOUBLE_EQ(box[1], -game[1] / 100.0);
    EXPECT_DOUBLE_EQ(box[2], -game[2] / 100.0);
    EXPECT_DOUBLE_EQ(box[4], -game[4] / 100.0);
  }
  // Not every level holds static meshes.
  EXPECT_EQ(statics, level.NumStaticMeshes > 0 ? 1 : 0) << c.file;
  // The parameter's hasStatics must match whether the loaded level holds any static meshes.
  EXPECT_EQ(level.NumStaticMeshes > 0, c.hasStatics) << c.file;
  EXPECT_EQ(moveables, 1) << c.file;
  // A line past the level's lists draws nothing.
  EXPECT_FALSE(DrawItemPreview(layer, &level, meshes.get(), static_cast<int>(level.NumMoveables)));
  EXPECT_FALSE(DrawStaticPreview(layer, &level, meshes.get(), static_cast<int>(level.NumStaticMeshes), false));
}

// Each case names a real level file, the name it is loaded as, and whether it holds static meshes;
// only the two tr1 files do.
INSTANTIATE_TEST_SUITE_P(Levels, RealPreview,
                         ::testing::Values(RealCase{"tr1-test.phd", "level.phd", true},
                                           RealCase{"tr1-full.phd", "level.phd", true},
                                           RealCase{"tr2-test.tr2", "level.tr2", false},
                                           RealCase{"tr3-test.tr2", "level.tr2", false},
                                           RealCase{"tr4-test.tr4", "level.tr4", false},
                                           RealCase{"trc-test.trc", "level.trc", false},
                                           RealCase{"trc-lake.trc", "level.trc", false}));

}  // namespace
