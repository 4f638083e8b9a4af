// The preview windows' frames, drawn through the OpenGL device off-screen
// (surfaceless EGL on Mesa) at the windows' size, with a real base level's
// texture pages: white where nothing is, the mesh's textured colours where
// the static mesh or moveable stands, centred in the frame. Set
// GLOAMIX_PREVIEW_SNAPSHOTS to a folder to keep the frames as PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/objects/previews.h"
#include "graphics/camera.h"
#include "graphics/device.h"
#include "graphics/messages.h"
#include "graphics/texture_store.h"
#include "graphics/viewport.h"
#include "level/level.h"
#include "platform/d3d8/egl_context.h"
#include "platform/picture/png_writer.h"
#include "scene/interface_textures.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "support/levels_dir.h"

namespace {

constexpr int kWidth = 214;  // the preview panel
constexpr int kHeight = 217;
constexpr uint32_t kWhite = 0xFFFFFF;

std::shared_ptr<d3d8::ContextBinding> Context()
{
  static std::shared_ptr<d3d8::ContextBinding> context = d3d8::CreateEglSurfacelessContext();
  return context;
}

class TSizeControl : public TViewControl {
 public:
  int ClientWidth() const override { return kWidth; }
  int ClientHeight() const override { return kHeight; }
  bool ShowFrame(d3d8::SwapChain&) override { return true; }
};

class TQuietLog : public TSessionLog {
 public:
  void AddLog(const std::string&) override {}
};

// What a frame shows.
struct TFrame {
  std::vector<uint32_t> pixels;
  int painted = 0;  // pixels other than the white background
  std::set<uint32_t> colours;  // their colours
  int left = kWidth, top = kHeight, right = -1, bottom = -1;  // their extent
};

struct TPreviewCase {
  const char* file;
  bool hasStatics;
};

class PreviewRender : public ::testing::TestWithParam<TPreviewCase> {
 protected:
  void SetUp() override
  {
    ASSERT_NE(Context(), nullptr) << "no surfaceless EGL context (Mesa)";
    SetDirect3DFactory([] { return d3d8::CreateGLDirect3D(Context()); });
    SetGraphicsMessageBox([](const std::string& text, const std::string&, TMessageIcon) { ADD_FAILURE() << text; });
    InstallPictureLoader();
    ASSERT_TRUE(CreateDirect3D());
    viewport_ = std::make_unique<TGLViewport>();
    viewport_->SetCamera(&camera_);
    viewport_->Attach(control_);
    viewport_->SetBackColor(kWhite);
    SetUpPreviewLayer(layer_, kColoredTexture);
    viewport_->Buffers = &layer_.Buffers;
    const std::string folder = GLOAMIX_SOURCE_DIR "/resources/";
    EXPECT_TRUE(LoadInterfaceTextures(folder).empty());
    session_ = std::make_unique<TSession>();
    TQuietLog log;
    ASSERT_TRUE(session_->OpenBaseLevel(RealLevelPath(GetParam().file), folder, log, nullptr)) << GetParam().file;
  }
  void TearDown() override
  {
    viewport_.reset();
    FreeVertexBuffers(layer_.Buffers);
    session_.reset();
    TextureStore.Destroy();
    ReleaseDirect3D();
    SetDirect3DFactory(nullptr);
    SetGraphicsMessageBox(nullptr);
  }

  const Ttrlevel* Level() const { return session_->BaseLevel.get(); }
  const Tmesh_list* Meshes() const { return session_->BaseMeshList.get(); }

  // Draws a frame whose scene is built by draw, the camera on box as the
  // "Center" button puts it.
  TFrame Render(const std::function<void()>& draw, const std::array<double, 6>& box, const std::string& name)
  {
    viewport_->BuildScene = [&draw](TGLViewport&) { draw(); };
    const double offset[3] = {0.0, 0.0, 0.0};
    viewport_->SetSceneBox(box.data(), box.data() + 3, offset);
    viewport_->FitToScene();
    viewport_->Rebuild();
    TFrame frame;
    EXPECT_TRUE(D3DDevice->ImplicitSwapChain().ReadPixels(frame.pixels));
    EXPECT_EQ(frame.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight && frame.pixels.size() == static_cast<std::size_t>(kWidth * kHeight); ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t rgb = frame.pixels[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFFu;
        if (rgb == kWhite) continue;
        ++frame.painted;
        frame.colours.insert(rgb);
        frame.left = std::min(frame.left, x);
        frame.right = std::max(frame.right, x);
        frame.top = std::min(frame.top, y);
        frame.bottom = std::max(frame.bottom, y);
      }
    if (const char* keep = std::getenv("GLOAMIX_PREVIEW_SNAPSHOTS"); keep != nullptr && *keep != '\0') {
      std::string error;
      EXPECT_TRUE(SavePngRgb(std::string(keep) + "/" + name + ".png", kWidth, kHeight, frame.pixels, error)) << error;
    }
    return frame;
  }

  // A frame with the mesh: a good part of it painted, centred, in many
  // colours of the level's texture pages (without them every face would be
  // one flat colour of the fallback texture); with whiteAround, white is left
  // round it.
  static void ExpectMeshShown(const TFrame& frame, const std::string& what, bool whiteAround)
  {
    EXPECT_GT(frame.painted, kWidth * kHeight / 50) << what;
    if (whiteAround) {
      EXPECT_LT(frame.painted, kWidth * kHeight * 9 / 10) << what << ": little white left";
      EXPECT_GT(frame.left, 0) << what;
      EXPECT_LT(frame.right, kWidth - 1) << what;
    }
    EXPECT_LT(frame.left, kWidth / 2) << what;
    EXPECT_GT(frame.right, kWidth / 2) << what;
    EXPECT_LT(frame.top, kHeight / 2) << what;
    EXPECT_GT(frame.bottom, kHeight / 2) << what;
    EXPECT_GE(frame.colours.size(), 16u) << what;
  }

  // Whether "Center" brings the whole box into the frame: the camera backs
  // off only by what passes 6 x 4 units, so a larger box fills the window.
  static bool FitsTheFrame(const std::array<double, 6>& box)
  {
    return std::fabs(box[3] - box[0]) <= 6.0 && std::fabs(box[4] - box[1]) <= 4.0;
  }

  TGLCamera camera_;
  TSizeControl control_;
  std::unique_ptr<TGLViewport> viewport_;
  TPreviewLayer layer_;
  std::unique_ptr<TSession> session_;
};

std::string Stem(const char* file)
{
  std::string s(file);
  return s.substr(0, s.find('.'));
}

TEST_P(PreviewRender, TheItemPreviewShowsAMoveableOnWhite)
{
  // A line the level does not hold leaves the frame white.
  const int past = static_cast<int>(Level()->NumMoveables);
  const TFrame blank = Render([&] { DrawItemPreview(layer_, Level(), Meshes(), past); }, {-1, -1, -1, 1, 1, 1},
                              Stem(GetParam().file) + "-item-none");
  EXPECT_EQ(blank.painted, 0);

  // The first moveable with faces.
  int line = 0;
  while (line < past && !DrawItemPreview(layer_, Level(), Meshes(), line)) ++line;
  ASSERT_LT(line, past) << "no moveable with faces";
  std::array<double, 6> box{};
  ASSERT_TRUE(ItemPreviewBox(layer_, Level(), Meshes(), line, box));
  const TFrame frame = Render([&] { DrawItemPreview(layer_, Level(), Meshes(), line); }, box,
                              Stem(GetParam().file) + "-item");
  ExpectMeshShown(frame, "moveable line " + std::to_string(line), true);
}

TEST_P(PreviewRender, TheStaticMeshPreviewShowsAStaticMeshOnWhite)
{
  const int statics = static_cast<int>(Level()->NumStaticMeshes);
  ASSERT_EQ(statics > 0, GetParam().hasStatics);
  const TFrame blank = Render([&] { DrawStaticPreview(layer_, Level(), Meshes(), statics, true); },
                              {-1, -1, -1, 1, 1, 1}, Stem(GetParam().file) + "-static-none");
  EXPECT_EQ(blank.painted, 0);
  if (statics == 0) return;

  // The first static meshes with faces, each shaded and not.
  int shown = 0;
  for (int line = 0; line < statics && shown < 3; ++line) {
    if (!DrawStaticPreview(layer_, Level(), Meshes(), line, true)) continue;
    ++shown;
    std::array<double, 6> box{};
    ASSERT_TRUE(StaticPreviewBox(Level(), Meshes(), line, box));
    for (const bool noLights : {true, false}) {
      const std::string name = Stem(GetParam().file) + "-static" + std::to_string(line) + (noLights ? "" : "-shaded");
      const TFrame frame = Render([&] { DrawStaticPreview(layer_, Level(), Meshes(), line, noLights); }, box, name);
      ExpectMeshShown(frame, name, FitsTheFrame(box));
    }
  }
  EXPECT_GT(shown, 0) << "no static mesh with faces";
}

// Files that are no base level, opened one after the other and again,
// leave the level in use and its pages as they were: the moveable's preview
// is the picture the fresh open drew, and so it is after the level is opened
// again, twice.
TEST_P(PreviewRender, FailedOpensLeaveThePreviewAsTheFreshOpenDrewIt)
{
  const int past = static_cast<int>(Level()->NumMoveables);
  int line = 0;
  while (line < past && !DrawItemPreview(layer_, Level(), Meshes(), line)) ++line;
  ASSERT_LT(line, past) << "no moveable with faces";
  std::array<double, 6> box{};
  ASSERT_TRUE(ItemPreviewBox(layer_, Level(), Meshes(), line, box));
  const auto render = [&](const std::string& name) {
    return Render([&] { DrawItemPreview(layer_, Level(), Meshes(), line); }, box, Stem(GetParam().file) + name);
  };
  const TFrame fresh = render("-item-fresh");
  ASSERT_GT(fresh.painted, 0);

  const std::string folder = ::testing::TempDir() + "preview-bad-" + Stem(GetParam().file) + "-" +
                             std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(folder);
  const std::string level = RealLevelPath(GetParam().file);
  const auto write = [&folder](const std::string& name, const std::string& bytes) {
    std::ofstream(folder + name, std::ios::binary) << bytes;
    return folder + name;
  };
  std::ifstream in(level, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string bad[] = {
      write("text.tr4", "This is a text file, not a level.\n"),
      write("half.phd", whole.substr(0, whole.size() / 2)),
      write("most.tr4", whole.substr(0, whole.size() - 100)),
      write("empty.tr4", ""),
      RealLevelPath("bad/tr1-modified.phd"),
      RealLevelPath("bad/trc-encrypted.tr4"),
      folder + "none.tr4",
  };
  TQuietLog log;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& file : bad) {
      SCOPED_TRACE(file);
      EXPECT_FALSE(session_->OpenBaseLevel(file, GLOAMIX_SOURCE_DIR "/resources/", log, nullptr));
    }
    EXPECT_TRUE(render("-item-after-bad").pixels == fresh.pixels) << "round " << round;
  }
  for (int again = 0; again < 2; ++again) {
    ASSERT_TRUE(session_->OpenBaseLevel(level, GLOAMIX_SOURCE_DIR "/resources/", log, nullptr));
    EXPECT_TRUE(render("-item-again").pixels == fresh.pixels) << "open " << again + 2;
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, PreviewRender,
                         ::testing::Values(TPreviewCase{"tr1-test.phd", true}, TPreviewCase{"tr1-full.phd", true},
                                           TPreviewCase{"tr2-test.tr2", false}, TPreviewCase{"tr3-test.tr2", false},
                                           TPreviewCase{"tr4-test.tr4", false}, TPreviewCase{"trc-test.trc", false},
                                           TPreviewCase{"trc-lake.trc", false}),
                         [](const ::testing::TestParamInfo<TPreviewCase>& param) {
                           std::string name = Stem(param.param.file);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
