/*
 * Tests the texture store against the recording device: how sizes are rounded up to powers of two,
 * how 256-wide bitmaps are cut into pages, raw pixel formats, replacement and deletion by number,
 * rebuilding textures on a new device, reading pixels back and loading files. Each test owns a
 * RecordingEnvironment, which clears the store and installs the recording factory and the message
 * collector. The Store fixture then creates Direct3D and attaches a viewport to a 16 x 16 control
 * so that a device exists. StoreWithoutDevice skips that step and shows that records keep their
 * pixels until a device appears.
 */
#include "graphics/texture_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/gdi/bitmap.h"
#include "platform/picture/picture.h"
#include "recording_device.h"

namespace {

using testing_graphics::RecordingEnvironment;
using testing_graphics::RecordingTexture;
using testing_graphics::Recorder;
using testing_graphics::TestControl;

// 1 rounds up to 2, so the smallest result is 2. Exact powers stay as they are. Values above 8192,
// zero and negatives are returned unchanged.
TEST(NextPowerOfTwo, Table) {
  const int32_t cases[][2] = {{1, 2},       {2, 2},       {3, 4},       {4, 4},      {256, 256},
                              {257, 512},   {4097, 8192}, {8192, 8192}, {8193, 8193}, {0, 0},
                              {-5, -5}};
  for (const auto& c : cases) EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

// env_ is declared first, so it resets the globals before the constructor body calls
// CreateDirect3D. It is also destroyed last, after the viewport and control.
class Store : public testing::Test {
 protected:
  Store() : control_(16, 16) {
    CreateDirect3D();
    viewport_.Attach(control_);
  }
  // Find is not checked, so the number must exist. The dynamic_cast to a reference throws
  // std::bad_cast if the texture is not a RecordingTexture.
  const RecordingTexture& Tex(int32_t n) {
    return dynamic_cast<const RecordingTexture&>(*TextureStore.Find(n)->Texture);
  }
  // A 16-bit bitmap whose word at (x, y) is y x 256 + x (low bits).
  static TBitmap Numbered(int32_t width, int32_t height, TPixelFormat format = pf16bit) {
    // Only the low 16 bits are kept, so row numbers wrap every 256 rows. For example, (7, 5) holds
    // 5 x 256 + 7 = 1287.
    TBitmap b(width, height, format);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) b.SetPixelValue(x, y, static_cast<uint32_t>((y * 256 + x) & 0xFFFF));
    return b;
  }
  RecordingEnvironment env_;
  TestControl control_;
  TGLViewport viewport_;
};

TEST_F(Store, BitmapIsStretchedToPowerOfTwoSides) {
  // 100 x 60 rounds up to 128 x 64 at 2 bytes per pixel, giving 128 x 64 x 2 = 16384 owned bytes.
  // The word read is the last pixel (row 63, column 127), which checks that the stretch reaches
  // the far corner.
  TBitmap picture(100, 60, pf24bit);
  picture.Canvas().FillRectSolid(Rect(0, 0, 100, 60), 0x0000FF);  // red
  ASSERT_TRUE(TextureStore.AddBitmap(12, picture));
  const ttexture_record* r = TextureStore.Find(12);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Width, 128);
  EXPECT_EQ(r->Height, 64);
  EXPECT_EQ(r->BytesPerPixel, 2);
  EXPECT_EQ(r->Owned.size(), 16384u);
  EXPECT_TRUE(r->Keep);
  EXPECT_EQ(Tex(12).PixelFormat(), d3d8::Format::R5G6B5);
  uint16_t word;
  std::memcpy(&word, r->Pixels + 2 * (128 * 63 + 127), 2);
  EXPECT_EQ(word, 0xF800);  // red in 5-6-5, to the far corner
  EXPECT_EQ(Tex(12).Pixels, r->Owned);
  // Adding a texture also selects it.
  EXPECT_EQ(TextureStore.CurrentNumber(), 12);
  EXPECT_EQ(TextureStore.CurrentTexture(), r->Texture.get());
}

TEST_F(Store, FailedBitmapKeepsTheOldTexture) {
  TBitmap first(4, 4, pf16bit);
  ASSERT_TRUE(TextureStore.AddBitmap(3, first));
  // With creation failing, the second AddBitmap reports false and the record from the first stays,
  // still 4 wide. An empty bitmap is refused too.
  Recorder().FailTextures = true;
  EXPECT_FALSE(TextureStore.AddBitmap(3, TBitmap(8, 8, pf16bit)));
  ASSERT_NE(TextureStore.Find(3), nullptr);
  EXPECT_EQ(TextureStore.Find(3)->Width, 4);
  EXPECT_FALSE(TextureStore.AddBitmap(4, TBitmap()));
}

TEST_F(Store, PagesAreCutFromATallBitmap) {
  // 768 / 256 gives pages 1000 to 1002, each 256 x 256 x 2 = 131072 bytes. Row 5 of page p comes
  // from source row 256p + 5, hence the expected word.
  TextureStore.AddPages(Numbered(256, 768), 1000);
  EXPECT_EQ(TextureStore.Count(), 3);
  for (int p = 0; p < 3; ++p) {
    const ttexture_record* r = TextureStore.Find(1000 + p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Owned.size(), 131072u);
    uint16_t word;
    std::memcpy(&word, r->Pixels + 2 * (256 * 5 + 7), 2);  // row 5 of the page
    EXPECT_EQ(word, ((256 * p + 5) * 256 + 7) & 0xFFFF);
  }
  EXPECT_TRUE(env_.Messages.empty());
}

TEST_F(Store, PagesReplaceOnlyTheirNumbers) {
  // The first call makes numbers 1 and 2. The 256-row call makes only number 2 again, so the count
  // stays 3 and raw number 3 keeps its 1-pixel width.
  TextureStore.AddPages(Numbered(256, 512), 1);
  const uint16_t pixel = 1;
  TextureStore.AddRaw(3, 1, 1, &pixel, true, 16);
  TextureStore.AddPages(Numbered(256, 256), 2);
  EXPECT_EQ(TextureStore.Count(), 3);
  EXPECT_EQ(TextureStore.Find(2)->Owned.size(), 131072u);
  EXPECT_EQ(TextureStore.Find(3)->Width, 1);
}

TEST_F(Store, WrongPageBitmaps) {
  TextureStore.AddPages(Numbered(256, 300), 1000);
  TextureStore.AddPages(Numbered(128, 256), 1000);
  EXPECT_EQ(env_.Messages, (std::vector<std::string>{"Height have to be multiple of 256 pixels",
                                                     "width have to be 256 pixels"}));
  env_.Messages.clear();
  // A 24-bit page bitmap brings no message, yet the count of 0 shows that none of the three calls
  // added a page.
  TextureStore.AddPages(Numbered(256, 256, pf24bit), 1000);
  EXPECT_TRUE(env_.Messages.empty());
  EXPECT_EQ(TextureStore.Count(), 0);
}

TEST_F(Store, AddingANumberTwiceKeepsTheSecond) {
  // Same number twice: one record, holding the second call's bytes.
  const uint16_t a = 0x1111, b = 0x2222;
  ASSERT_TRUE(TextureStore.AddRaw(5, 1, 1, &a, true, 16));
  ASSERT_TRUE(TextureStore.AddRaw(5, 1, 1, &b, true, 16));
  EXPECT_EQ(TextureStore.Count(), 1);
  EXPECT_EQ(Tex(5).Pixels, (std::vector<uint8_t>{0x22, 0x22}));
}

TEST_F(Store, RawFormatsAndBadInput) {
  // Each case uses its bit depth as the texture number too. Each 2 x 2 texture receives 4 pixels
  // of bpp bytes.
  const uint8_t pixels[4 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const struct {
    int32_t bits;
    d3d8::Format format;
    uint16_t bpp;
  } cases[] = {{15, d3d8::Format::A1R5G5B5, 2},
               {16, d3d8::Format::R5G6B5, 2},
               {24, d3d8::Format::R8G8B8, 3},
               {32, d3d8::Format::A8R8G8B8, 4}};
  for (const auto& c : cases) {
    ASSERT_TRUE(TextureStore.AddRaw(c.bits, 2, 2, pixels, true, c.bits));
    EXPECT_EQ(Tex(c.bits).PixelFormat(), c.format);
    EXPECT_EQ(TextureStore.Find(c.bits)->BytesPerPixel, c.bpp);
    EXPECT_EQ(Tex(c.bits).Pixels.size(), 4u * c.bpp);
  }
  // An 8-bit depth, a zero width and null pixels are each refused, and none leaves a record
  // behind.
  EXPECT_FALSE(TextureStore.AddRaw(8, 2, 2, pixels, true, 8));
  EXPECT_FALSE(TextureStore.AddRaw(9, 0, 2, pixels, true, 16));
  EXPECT_FALSE(TextureStore.AddRaw(9, 2, 2, nullptr, true, 16));
  EXPECT_EQ(TextureStore.Find(8), nullptr);
  EXPECT_EQ(TextureStore.Find(9), nullptr);
}

TEST_F(Store, SelectAndDeleteOfAbsentNumbers) {
  // Selecting an absent number clears the current texture and sets the current number to -1.
  // Deleting the current record clears the current texture as well.
  const uint16_t a = 0;
  TextureStore.AddRaw(7, 1, 1, &a, true, 16);
  TextureStore.Select(8);
  EXPECT_EQ(TextureStore.CurrentTexture(), nullptr);
  EXPECT_EQ(TextureStore.CurrentNumber(), -1);
  TextureStore.Select(7);
  EXPECT_EQ(TextureStore.CurrentNumber(), 7);
  EXPECT_FALSE(TextureStore.Delete(8));
  EXPECT_EQ(TextureStore.Count(), 1);
  EXPECT_TRUE(TextureStore.Delete(7));
  EXPECT_EQ(TextureStore.Count(), 0);
  EXPECT_EQ(TextureStore.CurrentTexture(), nullptr);
}

TEST_F(Store, RestoreMakesEveryTextureAgainFromKeptPixels) {
  // Record 1 is added with keep set to false, so its bytes are read from this array, which must
  // outlive the restore below. A 256-row page bitmap adds one record, so a full restore makes
  // three textures.
  const uint8_t borrowed[2] = {0xAB, 0xCD};
  const uint8_t rgba[4] = {1, 2, 3, 4};
  TextureStore.AddRaw(1, 1, 1, borrowed, false, 16);
  TextureStore.AddRaw(2, 1, 1, rgba, true, 32);
  TextureStore.AddPages(Numbered(256, 256), 3);
  ReleaseDirect3D();
  CreateDirect3D();
  viewport_.Attach(control_);  // a new device, old textures not yet made again
  const int made = RecordingTexture::Made;
  ASSERT_TRUE(TextureStore.RestoreAll(-1));
  EXPECT_EQ(RecordingTexture::Made, made + 3);
  EXPECT_EQ(Tex(1).Pixels, (std::vector<uint8_t>{0xAB, 0xCD}));
  // Each comes back in its own format with its own bytes.
  EXPECT_EQ(Tex(2).PixelFormat(), d3d8::Format::A8R8G8B8);
  EXPECT_EQ(Tex(2).Pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(Tex(3).Pixels, TextureStore.Find(3)->Owned);

  // With a number, RestoreAll remakes just that record, so Made rises by one.
  ASSERT_TRUE(TextureStore.RestoreAll(1));
  EXPECT_EQ(RecordingTexture::Made, made + 4);
  EXPECT_FALSE(TextureStore.RestoreAll(3));
  // A restore fails when creation fails, and also when the store is empty.
  Recorder().FailTextures = true;
  EXPECT_FALSE(TextureStore.RestoreAll(-1));
  TextureStore.Destroy();
  EXPECT_FALSE(TextureStore.RestoreAll(-1));
}

TEST_F(Store, CopyToBitmapGivesThePixelsBack) {
  // Pages come back as 16-bit 256 x 256 bitmaps. A 24-bit raw record comes back as 24-bit, with
  // its first byte lowest: bytes 9, 8, 7 read as 0x070809.
  TBitmap page = Numbered(256, 256);
  TextureStore.AddPages(page, 40);
  TBitmap back;
  ASSERT_TRUE(TextureStore.CopyToBitmap(back, 40));
  EXPECT_EQ(back.PixelFormat(), pf16bit);
  EXPECT_EQ(back.Width(), 256);
  EXPECT_EQ(back.Height(), 256);
  EXPECT_EQ(back.PixelValue(7, 200), page.PixelValue(7, 200));
  const uint8_t rgb[3] = {9, 8, 7};
  TextureStore.AddRaw(41, 1, 1, rgb, true, 24);
  ASSERT_TRUE(TextureStore.CopyToBitmap(back, 41));
  EXPECT_EQ(back.PixelFormat(), pf24bit);
  EXPECT_EQ(back.PixelValue(0, 0), 0x070809u);
  EXPECT_FALSE(TextureStore.CopyToBitmap(back, 42));
}

// A 24-bit BMP of width x height pixels, all of one colour (blue, green, red).
void WriteBmp(const std::string& path, int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r) {
  // Each row is padded to a multiple of 4 bytes; width 3 needs 9 bytes, so pitch is 12. The
  // 54-byte header is the 14-byte BMP file header plus the 40-byte info header, with little-endian
  // fields for file size, data offset, header size, width, height, planes and bits per pixel.
  const int32_t pitch = (width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> file(54 + static_cast<size_t>(pitch * height), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = 54 + static_cast<size_t>(y * pitch + x * 3);
      file[at] = b;
      file[at + 1] = g;
      file[at + 2] = r;
    }
  // A failed ASSERT here returns only from WriteBmp, not from the calling test.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
}

TEST_F(Store, FilesAreReadByThePictureLoader) {
  const std::string dir = testing::TempDir();
  // A 3 x 5 file rounds up to 4 x 8. Blue 0, green 0, red 255 gives the first word 0xF800. A
  // missing file throws EPictureError and leaves no record.
  WriteBmp(dir + "solid_test.bmp", 3, 5, 0, 0, 255);
  ASSERT_TRUE(TextureStore.AddFile(5001, dir + "solid_test.bmp"));
  const ttexture_record* r = TextureStore.Find(5001);
  EXPECT_EQ(r->Width, 4);
  EXPECT_EQ(r->Height, 8);
  uint16_t word;
  std::memcpy(&word, r->Pixels, 2);
  EXPECT_EQ(word, 0xF800);
  EXPECT_THROW(TextureStore.AddFile(5002, dir + "no_such_picture.bmp"), EPictureError);
  EXPECT_EQ(TextureStore.Find(5002), nullptr);
  std::remove((dir + "solid_test.bmp").c_str());
}

TEST_F(Store, AnInstalledLoaderIsUsed) {
  // The installed loader replaces file reading, and its exceptions pass straight out of AddFile.
  // It is removed at the end so that later tests use the default loader.
  Td3dTexture_buffer::SetPictureLoader([](const std::string& name, TBitmap& bitmap) {
    if (name != "solid.bmp") throw std::runtime_error("cannot open " + name);
    bitmap = TBitmap(3, 5, pf24bit);
  });
  EXPECT_TRUE(TextureStore.AddFile(5001, "solid.bmp"));
  EXPECT_EQ(TextureStore.Find(5001)->Width, 4);
  EXPECT_EQ(TextureStore.Find(5001)->Height, 8);
  EXPECT_THROW(TextureStore.AddFile(5002, "missing.bmp"), std::runtime_error);
  Td3dTexture_buffer::SetPictureLoader(nullptr);
}

}  // namespace

namespace {

// A store used before any device exists (a headless build) keeps every page.
class StoreWithoutDevice : public testing::Test {
 protected:
  // No CreateDirect3D here, so D3DDevice starts empty.
  RecordingEnvironment env_;
};

TEST_F(StoreWithoutDevice, KeepsPixelsAndMakesTexturesWhenADeviceAppears) {
  ASSERT_EQ(D3DDevice, nullptr);
  const uint8_t rgba[4] = {1, 2, 3, 4};
  TBitmap picture(100, 60, pf24bit);
  ASSERT_TRUE(TextureStore.AddRaw(2, 1, 1, rgba, true, 32));
  ASSERT_TRUE(TextureStore.AddBitmap(5, picture));
  TBitmap pages(256, 512, pf16bit);
  pages.SetPixelValue(3, 300, 0x1234);
  TextureStore.AddPages(pages, 1000);
  ASSERT_EQ(TextureStore.Count(), 4);
  // Without a device, every record keeps its pixels but has no texture. The bitmap is still
  // rounded to 128 wide, and page 1001 row 44 is source row 256 + 44 = 300.
  for (int32_t n : {2, 5, 1000, 1001}) EXPECT_EQ(TextureStore.Find(n)->Texture, nullptr) << n;
  EXPECT_EQ(TextureStore.Find(5)->Width, 128);
  // The build reads its pages back without a device.
  TBitmap back;
  ASSERT_TRUE(TextureStore.CopyToBitmap(back, 1001));
  EXPECT_EQ(back.PixelValue(3, 44), 0x1234u);
  TextureStore.Select(2);
  EXPECT_EQ(TextureStore.CurrentNumber(), 2);
  EXPECT_EQ(TextureStore.CurrentTexture(), nullptr);

  // A device appears: every record gets its texture from its kept pixels.
  CreateDirect3D();
  TestControl control(16, 16);
  TGLViewport viewport;
  viewport.Attach(control);
  ASSERT_NE(D3DDevice, nullptr);
  for (int32_t n : {2, 5, 1000, 1001}) ASSERT_NE(TextureStore.Find(n)->Texture, nullptr) << n;
  const auto& made = dynamic_cast<const RecordingTexture&>(*TextureStore.Find(2)->Texture);
  EXPECT_EQ(made.PixelFormat(), d3d8::Format::A8R8G8B8);
  EXPECT_EQ(made.Pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
}

// Selecting a record kept without a texture makes it once a device exists.
TEST_F(StoreWithoutDevice, SelectMakesAMissingTexture) {
  const uint8_t word[2] = {0xAB, 0xCD};
  ASSERT_TRUE(TextureStore.AddRaw(7, 1, 1, word, true, 16));
  testing_graphics::TestControl window(8, 8);
  // The device is installed directly, without the factory, and refers to window.
  D3DDevice = std::make_unique<testing_graphics::RecordingDevice>(window);
  TextureStore.Select(7);
  ASSERT_NE(TextureStore.CurrentTexture(), nullptr);
  EXPECT_EQ(dynamic_cast<const RecordingTexture&>(*TextureStore.CurrentTexture()).Pixels,
            (std::vector<uint8_t>{0xAB, 0xCD}));
  // The store's textures and then the device are released here, while window (which the device
  // refers to) is still in scope.
  TextureStore.Destroy();
  D3DDevice.reset();
}

}  // namespace
