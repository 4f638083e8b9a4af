// The OpenGL device drawn off-screen through EGL: Direct3D's conventions as
// pixels. Every matrix is the identity unless a test says otherwise, so
// positions are clip coordinates (x right, y up, depth 0 near to 1 far).
#include "platform/d3d8/gl_device.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d8/egl_context.h"

namespace {

using d3d8::Format;

// Laid out as FvfXyzDiffuseTex1 expects: position, packed ARGB colour, one texture coordinate
// pair; the static_assert holds the 24-byte stride that Draw passes to SetStreamSource.
struct Vertex {
  float x, y, z;
  uint32_t diffuse;
  float u, v;
};
static_assert(sizeof(Vertex) == 24);

std::shared_ptr<d3d8::ContextBinding> Context() {
  // The function-local static makes one context for every test; if creation fails it stays null
  // and each SetUp stops at its assertion.
  static std::shared_ptr<d3d8::ContextBinding> context = d3d8::CreateEglSurfacelessContext();
  return context;
}

class GLDevice : public testing::Test {
 protected:
  // Point filtering makes 1 x 1 and 2 x 2 textures give exact texel colours with no blending, and
  // counter-clockwise culling is what CounterClockwiseFacesAreCulled expects before it changes the
  // mode.
  void SetUp() override {
    ASSERT_NE(Context(), nullptr) << "no surfaceless EGL context (Mesa)";
    d3d_ = d3d8::CreateGLDirect3D(Context());
    ASSERT_NE(d3d_, nullptr);
    device_ = d3d_->CreateDevice(window_, true, true);
    ASSERT_NE(device_, nullptr);
    device_->SetRenderTarget(device_->ImplicitSwapChain());
    device_->SetRenderState(d3d8::RenderState::CullMode, d3d8::CullCounterClockwise);
    device_->SetTextureStageState(0, d3d8::TextureStageState::MagFilter, d3d8::FilterPoint);
    device_->SetTextureStageState(0, d3d8::TextureStageState::MinFilter, d3d8::FilterPoint);
  }

  void Clear(uint32_t argb = 0xFF000000u) {
    // Depth is cleared to 1.0, so any drawn z from 0 to 1 passes the less-or-equal test.
    device_->Clear(d3d8::ClearTarget | d3d8::ClearZBuffer, argb, 1.0f, 0);
  }

  // Draws the triangles; keeps the buffer alive until the test ends.
  void Draw(const std::vector<Vertex>& vertices, d3d8::Texture* texture = nullptr) {
    // Each draw gets its own buffer; pushing it into buffers_ keeps it alive while the device
    // still has it as stream source.
    auto buffer = device_->CreateVertexBuffer(vertices.size() * sizeof(Vertex));
    ASSERT_NE(buffer, nullptr);
    std::memcpy(buffer->Lock(), vertices.data(), vertices.size() * sizeof(Vertex));
    buffer->Unlock();
    device_->SetStreamSource(buffer.get(), 24);
    device_->SetVertexShader(d3d8::FvfXyzDiffuseTex1);
    device_->SetTexture(0, texture);
    // The count is in triangles, so Rect's 6 vertices draw 2.
    EXPECT_TRUE(device_->DrawPrimitive(d3d8::PrimitiveTriangleList, 0,
                                       static_cast<uint32_t>(vertices.size() / 3)));
    buffers_.push_back(std::move(buffer));
  }

  // A rectangle from (x0, y0) to (x1, y1), clockwise on screen (drawn).
  static std::vector<Vertex> Rect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
    // With y up, the order top-left, top-right, bottom-right runs clockwise on screen; v is 0 at
    // y1, the top, which TextureRowsRunDownFromVZero relies on.
    return {{x0, y1, z, colour, 0, 0}, {x1, y1, z, colour, 1, 0}, {x1, y0, z, colour, 1, 1},
            {x0, y1, z, colour, 0, 0}, {x1, y0, z, colour, 1, 1}, {x0, y0, z, colour, 0, 1}};
  }

  uint32_t Pixel(int x, int y) {
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(device_->ImplicitSwapChain().ReadPixels(pixels));
    // Rows come back top first and 64 wide, so (x, y) is at y * 64 + x; alpha is forced to FF so
    // every comparison ignores the back buffer's alpha.
    return pixels.at(static_cast<size_t>(y * 64 + x)) | 0xFF000000u;
  }

  // The 64 x 64 size is the 64 that Pixel indexes by.
  d3d8::OffscreenWindow window_{64, 64};
  std::unique_ptr<d3d8::Direct3D> d3d_;
  std::unique_ptr<d3d8::Device> device_;
  std::vector<std::unique_ptr<d3d8::VertexBuffer>> buffers_;
};

TEST_F(GLDevice, ClearFillsTheBackBuffer) {
  Clear(0xFF123456u);
  EXPECT_EQ(Pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(Pixel(63, 63), 0xFF123456u);
  EXPECT_TRUE(device_->Present());
  EXPECT_EQ(window_.Frames(), 1);
}

TEST_F(GLDevice, RowsAreReadTopFirst) {
  Clear();
  // Clip y from 0 to 1 is the top half, so row 5 is red and row 58 keeps the clear colour.
  Draw(Rect(-1, 0, 1, 1, 0.5f, 0xFFFF0000u));  // the upper half
  EXPECT_EQ(Pixel(32, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(32, 58), 0xFF000000u);
}

TEST_F(GLDevice, CounterClockwiseFacesAreCulled) {
  Clear();
  std::vector<Vertex> cw = Rect(-1, -1, 0, 1, 0.5f, 0xFF00FF00u);   // left half
  std::vector<Vertex> ccw = Rect(0, -1, 1, 1, 0.5f, 0xFF00FF00u);   // right half, reversed
  // Swapping the second and third vertex of each triangle reverses its winding to
  // counter-clockwise.
  std::swap(ccw[1], ccw[2]);
  std::swap(ccw[4], ccw[5]);
  Draw(cw);
  Draw(ccw);
  EXPECT_EQ(Pixel(16, 32), 0xFF00FF00u);
  EXPECT_EQ(Pixel(48, 32), 0xFF000000u);
  // Without culling both sides draw.
  device_->SetRenderState(d3d8::RenderState::CullMode, d3d8::CullNone);
  // With culling off, the same reversed rectangle now fills the right half.
  Draw(ccw);
  EXPECT_EQ(Pixel(48, 32), 0xFF00FF00u);
}

TEST_F(GLDevice, NearerDepthWinsWhateverTheOrder) {
  Clear();
  Draw(Rect(-0.5f, -0.5f, 0.5f, 0.5f, 0.2f, 0xFF0000FFu));  // near, first
  Draw(Rect(-1, -1, 1, 1, 0.7f, 0xFFFF0000u));              // far, second
  EXPECT_EQ(Pixel(32, 32), 0xFF0000FFu);
  EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
  // Equal depth passes (less or equal): the later one shows.
  Draw(Rect(-0.5f, -0.5f, 0.5f, 0.5f, 0.2f, 0xFF00FF00u));
  EXPECT_EQ(Pixel(32, 32), 0xFF00FF00u);
  // Depth beyond 1 is clipped away.
  Draw(Rect(-1, -1, 1, 1, 1.5f, 0xFFFFFFFFu));
  EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
}

TEST_F(GLDevice, TextureFormatsUploadAsTheyAre) {
  // R8G8B8 is read as bytes blue, green, red, giving 0xFF302010; A8R8G8B8's alpha 0x80 is hidden
  // by Pixel's mask, giving 0xFF405060; 0x83E0 has the alpha bit set and all five green bits.
  const uint16_t r565 = 0xF800;      // red
  const uint16_t a1555 = 0x83E0;     // opaque green
  const uint8_t r888[3] = {0x10, 0x20, 0x30};  // blue, green, red bytes
  const uint32_t a8888 = 0x80405060u;
  const struct {
    Format format;
    const void* pixels;
    uint32_t expected;
  } cases[] = {{Format::R5G6B5, &r565, 0xFFFF0000u},
               {Format::A1R5G5B5, &a1555, 0xFF00FF00u},
               {Format::R8G8B8, r888, 0xFF302010u},
               {Format::A8R8G8B8, &a8888, 0xFF405060u}};
  for (const auto& c : cases) {
    auto texture = device_->CreateTexture(1, 1, c.format);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->Write(c.pixels));
    Clear();
    Draw(Rect(-1, -1, 1, 1, 0.5f, 0xFFFFFFFFu), texture.get());
    EXPECT_EQ(Pixel(32, 32), c.expected) << static_cast<int>(c.format);
  }
}

// A white texel multiplied by the vertex colour leaves the colour, and drawing with no texture
// gives the same result as white.
TEST_F(GLDevice, VertexColourTimesTextureAndWhiteWithoutOne) {
  const uint16_t white = 0xFFFF;
  auto texture = device_->CreateTexture(1, 1, Format::R5G6B5);
  texture->Write(&white);
  Clear();
  Draw(Rect(-1, -1, 0, 1, 0.5f, 0xFF336699u), texture.get());
  Draw(Rect(0, -1, 1, 1, 0.5f, 0xFF336699u), nullptr);
  EXPECT_EQ(Pixel(16, 32), 0xFF336699u);
  EXPECT_EQ(Pixel(48, 32), 0xFF336699u);
}

TEST_F(GLDevice, TextureRowsRunDownFromVZero) {
  // 2 x 2: top row red, green; bottom row blue, white.
  const uint16_t texels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  auto texture = device_->CreateTexture(2, 2, Format::R5G6B5);
  texture->Write(texels);
  Clear();
  Draw(Rect(-1, -1, 1, 1, 0.5f, 0xFFFFFFFFu), texture.get());
  EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);
  EXPECT_EQ(Pixel(54, 10), 0xFF00FF00u);
  EXPECT_EQ(Pixel(10, 54), 0xFF0000FFu);
  EXPECT_EQ(Pixel(54, 54), 0xFFFFFFFFu);
}

TEST_F(GLDevice, WireframeDrawsOnlyEdges) {
  Clear();
  device_->SetRenderState(d3d8::RenderState::FillMode, d3d8::FillWireframe);
  Draw(Rect(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0xFFFFFFFFu));
  // The diagonal runs from pixel (16, 16) to (48, 48), so (32, 40) is inside the rectangle yet on
  // no edge.
  EXPECT_EQ(Pixel(32, 40), 0xFF000000u);  // inside, off the diagonal
  int lit = 0;
  // The left edge lies on the border of columns 15 and 16.
  for (int y = 0; y < 64; ++y) lit += Pixel(15, y) == 0xFFFFFFFFu || Pixel(16, y) == 0xFFFFFFFFu;
  EXPECT_GT(lit, 20);
  device_->SetRenderState(d3d8::RenderState::FillMode, d3d8::FillSolid);
  Draw(Rect(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0xFFFFFFFFu));
  EXPECT_EQ(Pixel(32, 40), 0xFFFFFFFFu);
}

TEST_F(GLDevice, WorldThenViewThenProjection) {
  D3DXMATRIX world, view;
  D3DXMatrixTranslation(&world, 0.5f, 0, 0);
  D3DXMatrixScaling(&view, 0.5f, 0.5f, 1);
  device_->SetTransform(d3d8::TransformType::World, world);
  device_->SetTransform(d3d8::TransformType::View, view);
  EXPECT_EQ(device_->GetTransform(d3d8::TransformType::World), world);
  Clear();
  // x from -0.5..0.5 moved to 0..1, then halved to 0..0.5: pixels 32..48.
  Draw(Rect(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0xFFFFFFFFu));
  EXPECT_EQ(Pixel(40, 32), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(28, 32), 0xFF000000u);
  EXPECT_EQ(Pixel(52, 32), 0xFF000000u);
}

TEST_F(GLDevice, SwapChainsDrawApart) {
  d3d8::OffscreenWindow other(32, 16);
  // The second chain has its own buffer: each Clear reaches only the current render target, and
  // each Present counts against its own window.
  auto chain = device_->CreateAdditionalSwapChain(other);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Width(), 32);
  device_->SetRenderTarget(*chain);
  Clear(0xFF00FF00u);
  device_->SetRenderTarget(device_->ImplicitSwapChain());
  Clear(0xFFFF0000u);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(chain->ReadPixels(pixels));
  ASSERT_EQ(pixels.size(), 32u * 16u);
  EXPECT_EQ(pixels[0] | 0xFF000000u, 0xFF00FF00u);
  EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
  EXPECT_TRUE(chain->Present());
  EXPECT_EQ(other.Frames(), 1);
  // A window of no area still gets a buffer.
  d3d8::OffscreenWindow empty(0, 0);
  auto tiny = device_->CreateAdditionalSwapChain(empty);
  ASSERT_NE(tiny, nullptr);
  // A 0 x 0 window is given at least one row.
  EXPECT_EQ(tiny->Height(), 1);
}

TEST_F(GLDevice, RefusesWhatItCannotMake) {
  EXPECT_EQ(device_->CreateTexture(0, 4, Format::R5G6B5), nullptr);
  // A zero width and a width of 1 << 20 are both refused, as is an empty vertex buffer.
  EXPECT_EQ(device_->CreateTexture(1 << 20, 4, Format::R5G6B5), nullptr);
  EXPECT_EQ(device_->CreateVertexBuffer(0), nullptr);
  // Drawing past the end of the buffer is refused, not read.
  auto buffer = device_->CreateVertexBuffer(24 * 3);
  device_->SetStreamSource(buffer.get(), 24);
  device_->SetVertexShader(d3d8::FvfXyzDiffuseTex1);
  // The buffer holds 3 vertices: 2 triangles need 6, and starting at vertex 3 needs vertices 3 to
  // 5, so both are refused, while one triangle from 0 fits.
  EXPECT_FALSE(device_->DrawPrimitive(d3d8::PrimitiveTriangleList, 0, 2));
  EXPECT_FALSE(device_->DrawPrimitive(d3d8::PrimitiveTriangleList, 3, 1));
  EXPECT_TRUE(device_->DrawPrimitive(d3d8::PrimitiveTriangleList, 0, 1));
}

}  // namespace
