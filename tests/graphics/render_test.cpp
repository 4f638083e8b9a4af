// Scenes drawn through the drawing layer, a viewport and the OpenGL device,
// off-screen through surfaceless EGL, checked by pixels, by picking and
// against small golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "graphics/device.h"
#include "graphics/texture_store.h"
#include "graphics/txgl.h"
#include "graphics/viewport.h"
#include "platform/d3d8/egl_context.h"
#include "recording_device.h"

namespace {

using testing_graphics::TestControl;

constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr uint32_t kBackground = 0x404040;  // system colour: grey
constexpr uint32_t kBackgroundArgb = 0xFF404040u;

std::shared_ptr<d3d8::ContextBinding> Context() {
  static std::shared_ptr<d3d8::ContextBinding> context = d3d8::CreateEglSurfacelessContext();
  return context;
}

// Pixel of scene point (x, y) at depth 0 seen by the default camera (eye at
// z 5, 45 degrees vertically): x right, y up.
int PixelX(float x) { return static_cast<int>(kWidth / 2 + x / (2.0710678f * kWidth / kHeight) * (kWidth / 2)); }
int PixelY(float y) { return static_cast<int>(kHeight / 2 - y / 2.0710678f * (kHeight / 2)); }

class Render : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Context(), nullptr) << "no surfaceless EGL context (Mesa)";
    SetDirect3DFactory([] { return d3d8::CreateGLDirect3D(Context()); });
    SetGraphicsMessageBox([this](const std::string& text, const std::string&, TMessageIcon) {
      messages_.push_back(text);
    });
    ASSERT_TRUE(CreateDirect3D());
    viewport_ = std::make_unique<TGLViewport>();
    viewport_->SetCamera(&camera_);
    viewport_->SetBackColor(kBackground);
    viewport_->Attach(control_);
    ASSERT_NE(D3DDevice, nullptr);
    viewport_->Buffers = &buffers_;
    SetVertexBufferCount(buffers_, 4);
    gl_.LoadIdentity();
    AddColourTexture(1, 0x07E0);  // green
    AddColourTexture(2, 0xF800);  // red
    AddColourTexture(5001, 0x001F);  // blue
  }
  void TearDown() override {
    viewport_.reset();
    FreeVertexBuffers(buffers_);
    TextureStore.Destroy();
    ReleaseDirect3D();
    SetDirect3DFactory(nullptr);
    SetGraphicsMessageBox(nullptr);
  }

  static void AddColourTexture(int32_t number, uint16_t texel) {
    ASSERT_TRUE(TextureStore.AddRaw(number, 1, 1, &texel, true, 16));
  }

  // A rectangle at depth z whose corners run clockwise on screen (drawn) or
  // the other way round.
  void Rect(float x0, float y0, float x1, float y1, float z, bool clockwise = true) {
    if (clockwise) {
      gl_.AddQuad(x0, y1, z, 0, 0, x1, y1, z, 1, 0, x1, y0, z, 1, 1, x0, y0, z, 0, 1);
    } else {
      gl_.AddQuad(x0, y1, z, 0, 0, x0, y0, z, 0, 1, x1, y0, z, 1, 1, x1, y1, z, 1, 0);
    }
  }
  void Tag(uint16_t index) {
    TPickTag tag;
    tag.Kind = 2;
    tag.ObjectIndex = index;
    gl_.SetPickTag(tag);
  }

  void Draw() {
    gl_.VertexList().Sort();
    for (int32_t slot = 0; slot < buffers_.Count; ++slot) gl_.BuildBuffers(buffers_, slot);
    viewport_->Render();
    pixels_.clear();
    ASSERT_TRUE(D3DDevice->ImplicitSwapChain().ReadPixels(pixels_));
    ASSERT_EQ(pixels_.size(), static_cast<size_t>(kWidth * kHeight));
  }
  uint32_t At(int x, int y) const { return pixels_.at(static_cast<size_t>(y * kWidth + x)) | 0xFF000000u; }
  uint32_t AtScene(float x, float y) const { return At(PixelX(x), PixelY(y)); }
  uint16_t Pick(float x, float y) {
    TPickTag tag;
    if (!gl_.PickTriangle(*viewport_, PixelX(x), PixelY(y), tag)) return 0;
    return tag.ObjectIndex;
  }

  void CompareWithGolden(const std::string& name);

  // Over the pixels whose 3 x 3 block shows one colour (away from edges):
  // how many the pick names a face of another colour at (the background
  // for no face), and how many were looked at.
  struct Agreement {
    int checked = 0;
    int wrong = 0;
  };
  Agreement PicksAgreeWithPixels(const std::map<uint16_t, uint32_t>& colours,
                                 THiddenFaces hiddenFaces = THiddenFaces::BehindDrawn) {
    Agreement a;
    for (int y = 1; y + 1 < kHeight; ++y) {
      for (int x = 1; x + 1 < kWidth; ++x) {
        const uint32_t shown = At(x, y);
        bool even = true;
        for (int dy = -1; dy <= 1 && even; ++dy)
          for (int dx = -1; dx <= 1 && even; ++dx) even = At(x + dx, y + dy) == shown;
        if (!even) continue;
        TPickTag tag;
        uint32_t named = kBackgroundArgb;
        if (gl_.PickTriangle(*viewport_, x, y, tag, hiddenFaces)) {
          const auto it = colours.find(tag.ObjectIndex);
          named = it == colours.end() ? 0 : it->second;
        }
        ++a.checked;
        if (named != shown) ++a.wrong;
      }
    }
    return a;
  }

  TestControl control_{kWidth, kHeight};
  std::unique_ptr<TGLViewport> viewport_;
  TGLCamera camera_;
  TVertexBuffer_array buffers_;
  TxGL gl_;
  std::vector<uint32_t> pixels_;
  std::vector<std::string> messages_;
};

void Render::CompareWithGolden(const std::string& name) {
  const std::string path = std::string(GLOAMIX_GRAPHICS_GOLDEN_DIR) + "/" + name + ".ppm";
  if (std::getenv("GLOAMIX_UPDATE_GOLDEN")) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (uint32_t p : pixels_) {
      const char rgb[3] = {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                           static_cast<char>(p & 0xFF)};
      out.write(rgb, 3);
    }
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path << " is missing; run with GLOAMIX_UPDATE_GOLDEN=1 to write it";
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  ASSERT_EQ(magic, "P6");
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  int differing = 0;
  for (size_t i = 0; i < pixels_.size(); ++i) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    ASSERT_TRUE(in);
    const uint32_t p = pixels_[i];
    const int dr = std::abs(static_cast<int>((p >> 16) & 0xFF) - rgb[0]);
    const int dg = std::abs(static_cast<int>((p >> 8) & 0xFF) - rgb[1]);
    const int db = std::abs(static_cast<int>(p & 0xFF) - rgb[2]);
    if (std::max({dr, dg, db}) > 8) ++differing;
  }
  // Rasterisers may differ on a few edge pixels.
  EXPECT_LE(differing, kWidth * kHeight / 200) << name;
}

TEST_F(Render, EmptySceneIsTheBackground) {
  Draw();
  EXPECT_EQ(At(0, 0), kBackgroundArgb);
  EXPECT_EQ(At(kWidth - 1, kHeight - 1), kBackgroundArgb);
  EXPECT_EQ(control_.Frames, 1);
}

TEST_F(Render, NearerFaceHidesTheFartherWhateverTheOrder) {
  gl_.SetTexture(1);  // green, near, sorted first
  Tag(1);
  Rect(-1, -1, 1, 1, 1);
  gl_.SetTexture(2);  // red, far, drawn second
  Tag(2);
  Rect(-2, -1.5f, 2, 1.5f, 0);
  Draw();
  EXPECT_EQ(AtScene(0, 0), 0xFF00FF00u);
  EXPECT_EQ(AtScene(1.6f, 0), 0xFFFF0000u);
  EXPECT_EQ(AtScene(0, 1.3f), 0xFFFF0000u);
  EXPECT_EQ(AtScene(2.4f, 1.8f), kBackgroundArgb);
  EXPECT_EQ(Pick(0, 0), 1);
  EXPECT_EQ(Pick(1.6f, 0), 2);
  EXPECT_EQ(Pick(2.4f, 1.8f), 0);
}

TEST_F(Render, VertexColourTimesTexture) {
  gl_.SetTexture(1);
  gl_.SetColor(255, 128, 0);  // green texel x (1, 0.5, 0)
  Rect(-1, -1, 1, 1, 0);
  gl_.SetTexture(4000);  // not in the store, no fallback: the colour alone
  Rect(1.2f, -1, 2, 1, 0);
  buffers_.Items[0].FallbackTexture = 4001;
  Draw();
  EXPECT_EQ(AtScene(0, 0), 0xFF008000u);
  EXPECT_EQ(AtScene(1.6f, 0), 0xFFFF8000u);
}

TEST_F(Render, OnlyTheClockwiseSideIsDrawnAndPicked) {
  Tag(1);
  Rect(-2, -1, -0.5f, 1, 0, true);
  Tag(2);
  Rect(0.5f, -1, 2, 1, 1, false);  // seen from its back: culled
  gl_.SetTexture(2);
  Tag(3);
  Rect(0.5f, -1, 2, 1, -1, true);  // behind it, facing the camera
  Draw();
  EXPECT_EQ(AtScene(-1.2f, 0), 0xFFFFFFFFu);  // no texture 0: white vertex colour
  EXPECT_EQ(AtScene(1.2f, 0), 0xFFFF0000u);
  EXPECT_EQ(Pick(-1.2f, 0), 1);
  EXPECT_EQ(Pick(1.2f, 0), 3);

  // Turned half round about y, the scene shows the other sides.
  viewport_->RotationY = 50.0 * std::numbers::pi;
  Draw();
  EXPECT_EQ(AtScene(-1.2f, 0), 0xFFFFFFFFu);  // the culled face, now facing
  EXPECT_EQ(Pick(-1.2f, 0), 2);
  EXPECT_EQ(AtScene(1.2f, 0), kBackgroundArgb);  // face 1 from behind
  EXPECT_EQ(Pick(1.2f, 0), 0);
}

TEST_F(Render, HiddenFaceIsNotDrawnButPicked) {
  gl_.SetTexture(1);
  Tag(8);
  Rect(-1, -1, 1, 1, 0);
  gl_.SetTexture(kHiddenTexture);
  Tag(7);
  Rect(-1.5f, -1.5f, 1.5f, 1.5f, 1);
  Draw();
  EXPECT_EQ(AtScene(0, 0), 0xFF00FF00u);
  EXPECT_EQ(AtScene(1.3f, 0), kBackgroundArgb);
  EXPECT_EQ(Pick(0, 0), 7);
  EXPECT_EQ(Pick(1.3f, 0), 7);
  // Left out, the hidden face lets the pick reach what the view shows.
  TPickTag tag;
  ASSERT_TRUE(gl_.PickTriangle(*viewport_, PixelX(0), PixelY(0), tag, THiddenFaces::Skipped));
  EXPECT_EQ(tag.ObjectIndex, 8);
  EXPECT_FALSE(gl_.PickTriangle(*viewport_, PixelX(1.3f), PixelY(0), tag, THiddenFaces::Skipped));
}

// A pick names the face that the view draws at the pixel: faces at one depth
// in two slots (the later slot drawn over the earlier, whichever collected
// its faces first), a face nearer than the near plane (clipped away), a
// hidden face at the depth of a drawn one.
TEST_F(Render, APickNamesTheFaceTheViewDrawsThere) {
  constexpr uint32_t kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
  const std::map<uint16_t, uint32_t> colours = {{1, kGreen}, {2, kRed}, {3, kBlue}};
  // A floor of two squares tilted back, as the editor's view looks down on
  // one; the right square again in another slot with the same corners.
  const auto floorSquare = [this](uint16_t slot, int32_t texture, uint16_t index, float x0, float x1) {
    gl_.SetSlot(slot);
    gl_.SetTexture(texture);
    Tag(index);
    gl_.PushMatrix();
    gl_.Rotate(-55, 0, 0);
    Rect(x0, -2, x1, 1.5f, 0);
    gl_.PopMatrix();
  };
  struct Case {
    const char* what;
    std::function<void()> build;
    uint32_t middle;  // the colour at the view's middle
  } cases[] = {
      {"one floor in two slots, the later collected first",
       [&] {
         floorSquare(2, 2, 2, -0.6f, 2);
         floorSquare(1, 1, 1, -2, -0.6f);
         floorSquare(1, 1, 1, -0.6f, 2);
       },
       kRed},
      {"one floor in two slots, the earlier collected first",
       [&] {
         floorSquare(0, 1, 1, -2, -0.6f);
         floorSquare(0, 1, 1, -0.6f, 2);
         floorSquare(3, 5001, 3, -0.6f, 2);
       },
       kBlue},
      {"a face before the near plane",
       [&] {
         gl_.SetSlot(3);
         gl_.SetTexture(5001);
         Tag(3);
         Rect(-0.02f, -0.02f, 0.02f, 0.02f, 4.95f);  // 0.05 from the eye
         gl_.SetSlot(0);
         gl_.SetTexture(1);
         Tag(1);
         Rect(-1, -1, 1, 1, 0);
       },
       kGreen},
      {"a hidden face on a drawn one, in a later slot",
       [&] {
         floorSquare(1, 1, 1, -2, 2);
         floorSquare(2, kHiddenTexture, 2, -2, 2);
       },
       kGreen},
  };
  for (const Case& c : cases) {
    for (int32_t slot = 0; slot < 4; ++slot) gl_.ClearSlot(slot);
    c.build();
    Draw();
    ASSERT_EQ(At(kWidth / 2, kHeight / 2), c.middle) << c.what;
    const Agreement a = PicksAgreeWithPixels(colours);
    EXPECT_GT(a.checked, kWidth * kHeight / 2) << c.what;
    EXPECT_EQ(a.wrong, 0) << c.what << ": of " << a.checked << " pixels";
  }
}

// The pick goes through the middle of the pixel, the point the device
// samples: an edge that crosses a pixel left of its middle leaves the pixel
// to the face on the right, in the view and in the pick.
TEST_F(Render, APickGoesThroughThePixelsMiddle) {
  // Scene x of pixel coordinate 40.3 (the left edge of pixel 40 is 40.0).
  const float edge = (40.3f - kWidth / 2.0f) / (kWidth / 2.0f) * (2.0710678f * kWidth / kHeight);
  gl_.SetTexture(1);
  Tag(1);
  Rect(-3, -1, edge, 1, 0);
  gl_.SetTexture(2);
  Tag(2);
  Rect(edge, -1, 3, 1, 0);
  Draw();
  const int y = kHeight / 2;
  EXPECT_EQ(At(39, y), 0xFF00FF00u);
  EXPECT_EQ(At(40, y), 0xFFFF0000u);
  for (int x = 0; x < kWidth; ++x) {
    TPickTag tag;
    ASSERT_TRUE(gl_.PickTriangle(*viewport_, x, y, tag)) << x;
    EXPECT_EQ(At(x, y), tag.ObjectIndex == 1 ? 0xFF00FF00u : 0xFFFF0000u) << "pixel " << x;
  }
}

TEST_F(Render, MissingTexturesFallBack) {
  gl_.SetSlot(0);
  gl_.SetTexture(77);  // missing: the buffer's fallback 5001 (blue)
  Rect(-2, -1, -0.2f, 1, 0);
  gl_.SetSlot(2);
  gl_.SetColor(255, 255, 0);
  gl_.SetTexture(78);  // missing, and so is this buffer's fallback: colour only
  Rect(0.2f, -1, 2, 1, 0);
  buffers_.Items[0].FallbackTexture = 5001;
  buffers_.Items[2].FallbackTexture = 4242;
  Draw();
  EXPECT_EQ(AtScene(-1, 0), 0xFF0000FFu);
  EXPECT_EQ(AtScene(1, 0), 0xFFFFFF00u);
}

TEST_F(Render, WireframeBuffer) {
  gl_.SetSlot(1);
  gl_.SetTexture(1);
  gl_.Rotate(20, 30, 0);
  gl_.AddBox(-1, -1, 1, 2, 2);
  buffers_.Items[1].FillMode = 2;
  buffers_.Items[1].FallbackTexture = 5001;  // wireframe draws with the fallback
  Draw();
  EXPECT_EQ(AtScene(0.1f, 0.1f), kBackgroundArgb);
  int blue = 0;
  for (uint32_t p : pixels_) blue += (p | 0xFF000000u) == 0xFF0000FFu;
  EXPECT_GT(blue, 100);
  CompareWithGolden("wireframe_box");
}

TEST_F(Render, TexturedColouredScene) {
  // A 4 x 4 checker of white and red texels.
  uint16_t checker[16];
  for (int i = 0; i < 16; ++i) checker[i] = ((i / 4 + i % 4) % 2) ? 0xF800 : 0xFFFF;
  ASSERT_TRUE(TextureStore.AddRaw(10, 4, 4, checker, true, 16));
  gl_.SetTexture(10);
  gl_.AddQuadRGB(-2, 1.5f, 0, 255, 255, 255, 0, 0, 2, 1.5f, 0, 255, 255, 0, 1, 0, 2, -1.5f, 0, 0, 255, 255, 1, 1,
                 -2, -1.5f, 0, 255, 0, 255, 0, 1);
  gl_.SetTexture(1);
  gl_.PushMatrix();
  gl_.Translate(0.5f, 0.5f, 0.5f);
  gl_.Rotate(0, 45, 0);
  gl_.AddBox(-0.5f, -0.5f, 0.5f, 1, 1);
  gl_.PopMatrix();
  viewport_->RotationX = 10;
  Draw();
  CompareWithGolden("textured_scene");
}

TEST_F(Render, SecondViewSharesDeviceAndTextures) {
  TestControl other(40, 40);
  TGLViewport second;
  TGLCamera camera;
  second.SetCamera(&camera);
  second.SetBackColor(0x0000FF);
  second.Attach(other);
  TVertexBuffer_array buffers;
  SetVertexBufferCount(buffers, 1);
  second.Buffers = &buffers;
  TxGL gl;
  gl.LoadIdentity();
  gl.SetTexture(1);
  gl.AddQuad(-1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, -1, 0, 1, 1, -1, -1, 0, 0, 1);
  gl.VertexList().Sort();
  gl.BuildBuffers(buffers, 0);
  second.Render();
  Draw();  // the first view, empty
  ASSERT_NE(second.SwapChain, nullptr);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(second.SwapChain->ReadPixels(pixels));
  EXPECT_EQ(pixels[20 * 40 + 20] | 0xFF000000u, 0xFF00FF00u);
  EXPECT_EQ(pixels[0] | 0xFF000000u, 0xFFFF0000u);
  EXPECT_EQ(At(48, 36), kBackgroundArgb);

  // A resize sets up device and swap chains again and restores the textures.
  other.Resize(60, 30);
  ASSERT_TRUE(second.SwapChain->ReadPixels(pixels));
  ASSERT_EQ(pixels.size(), 60u * 30u);
  EXPECT_EQ(pixels[15 * 60 + 30] | 0xFF000000u, 0xFF00FF00u);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
