/*
 * Checks how a Windows bitmap becomes a column of 256-pixel-wide, 16-bit texture pages: which
 * sizes are accepted, how a 512-wide picture is folded with its right half under its left, and
 * what the store, the project and the page counters hold afterwards. WriteBmp writes two-coloured
 * pictures into a per-process folder. The TextureFile fixture loads them through LoadTextureFile
 * under a recording graphics environment, so the uploaded words can be read back. Each fixture
 * load starts from non-zero page and mesh-texture counters, so any change to them shows. The last
 * tests run the same loads through a session and its scene.
 */
#include "scene/texture_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/recording_device.h"
#include "graphics/texture_store.h"
#include "platform/gdi/bitmap.h"
#include "scene/project.h"
#include "scene/session.h"

namespace {

namespace fs = std::filesystem;
using testing_graphics::RecordingEnvironment;
using testing_graphics::RecordingTexture;
using testing_graphics::TestControl;

constexpr TColor kLeft = RGB(248, 0, 0);
constexpr TColor kRight = RGB(0, 0, 248);
// 248 is 31 shifted left by three, so the red or blue channel fills its five bits exactly and
// reads back as these words with no rounding.
constexpr uint16_t kLeftWord = 0xF800;  // 5-6-5
constexpr uint16_t kRightWord = 0x001F;

// A 24-bit bottom-up Windows bitmap: the left 256 columns one colour, the
// rest another.
void WriteBmp(const fs::path& path, int32_t width, int32_t height) {
  // Each row is padded to a multiple of four bytes: width 256 gives 768 bytes, and width 300 gives
  // 900.
  const int32_t pitch = (width * 3 + 3) / 4 * 4;
  // 54 header bytes (a 14-byte file header and a 40-byte info header) come before the rows.
  std::vector<uint8_t> out(54 + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  auto put32 = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  // Fields are little-endian: total size at 2, pixel-data offset at 10, info header size at 14,
  // then width and height at 18 and 22. A positive height means the rows are stored bottom-up.
  put32(2, static_cast<uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  // One plane and 24 bits per pixel; the other header bytes stay zero, which means no compression.
  out[26] = 1;
  out[28] = 24;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // The colour depends only on the column, so the bottom-up row order does not change what the
      // tests read.
      const TColor c = x < 256 ? kLeft : kRight;
      const std::size_t at = 54 + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) + 3u * static_cast<std::size_t>(x);
      // Each pixel is stored as blue, green, red.
      out[at] = GetBValue(c);
      out[at + 1] = GetGValue(c);
      out[at + 2] = GetRValue(c);
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

class TextureFile : public testing::Test {
 protected:
  TextureFile() : control_(16, 16) {
    // The device and viewport are set up before any load, so that loaded pages are uploaded as
    // textures that Word can read.
    CreateDirect3D();
    viewport_.Attach(control_);
    fs::create_directories(dir_);
  }
  ~TextureFile() override { fs::remove_all(dir_); }

  std::string Picture(int32_t width, int32_t height) {
    const fs::path path = dir_ / (std::to_string(width) + "x" + std::to_string(height) + ".bmp");
    WriteBmp(path, width, height);
    return path.string();
  }
  TTexturePicture Load(const std::string& name) {
    // Load writes to the fixture's project, roomPages_ and meshTextures_, and the tests then check
    // those fields.
    return LoadTextureFile({TextureStore, project_, roomPages_, meshTextures_}, name);
  }
  // The word the store uploaded for page p (texture p + 1) at (x, y).
  static uint16_t Word(int32_t page, int32_t x, int32_t y) {
    // A dynamic_cast on a reference throws std::bad_cast if the page was not uploaded as a
    // RecordingTexture.
    const auto& texture = dynamic_cast<const RecordingTexture&>(*TextureStore.Find(page + 1)->Texture);
    uint16_t word = 0;
    // Each page row is 256 two-byte words, so (10, 63) starts at byte 2 × (256 × 63 + 10) = 32276.
    std::memcpy(&word, texture.Pixels.data() + 2 * (256 * y + x), 2);
    return word;
  }

  RecordingEnvironment env_;
  TestControl control_;
  TGLViewport viewport_;
  // Short: the project keeps at most 100 bytes of a path.
  fs::path dir_ = fs::path("/tmp") / ("glx-tf-" + std::to_string(getpid()));
  tcuarto_list project_;
  // These are values no load would leave, so a test can tell whether a load set the counters or
  // kept them.
  uint16_t roomPages_ = 7;
  uint16_t meshTextures_ = 9;
};

TEST(TextureColumn, HeightsOfTheSizeRules) {
  struct Case {
    int32_t width, height;
    int64_t column;
  };
  // Width 256 rounds the height up to whole 256-row pages. Width 512 rounds each half up to a
  // multiple of 64, stacks the two halves and rounds to whole pages: 512x200 gives 256 + 256 =
  // 512, and 512x32641 gives 32704 × 2 = 65408, which rounds to 65536. Any other width, or a
  // height under 64, gives 0.
  const Case cases[] = {
      {256, 64, 256},    {256, 256, 256},   {256, 257, 512},   {256, 63, 0},       {300, 256, 0},
      {128, 256, 0},     {512, 256, 512},   {512, 320, 768},   {512, 100, 256},    {512, 64, 256},
      {512, 63, 0},      {512, 200, 512},   {512, 32640, 65280}, {512, 32641, 65536}, {256, 32768, 32768},
  };
  for (const Case& c : cases) EXPECT_EQ(TextureColumnHeight(c.width, c.height), c.column) << c.width << "x" << c.height;
}

TEST(TextureColumn, FoldPutsTheRightHalfUnderTheLeftAndRoundsToWholePages) {
  struct Case {
    int32_t width, height;
    int32_t pagesHeight;   // 0: refused
    int32_t rightHalfRow;  // where row 5 of the right half lands
  };
  const Case cases[] = {
      {256, 64, 256, -1},       {256, 300, 512, -1},      {256, 512, 512, -1},
      {512, 256, 512, 256 + 5}, {512, 128, 256, 128 + 5},
      {512, 100, 256, 128 + 5},  // each half rounded up to whole 64-pixel rows
      {512, 300, 768, 320 + 5},  // (300 div 64 + 1) x 128 = 640 rows, then whole pages
      {300, 64, 0, -1},         {256, 63, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TBitmap picture(c.width, c.height, pf16bit);
    // One marked pixel in each half shows where the fold puts it.
    picture.SetPixelValue(10, 5, 0x1234);
    if (c.width == 512) picture.SetPixelValue(256 + 10, 5, 0x4321);
    const TTexturePicture got = FoldTexturePicture(picture);
    if (c.pagesHeight == 0) {
      EXPECT_EQ(got.Status, TTextureFileStatus::WrongSize);
      EXPECT_TRUE(got.Column.Empty());
      continue;
    }
    ASSERT_EQ(got.Status, TTextureFileStatus::Loaded);
    EXPECT_EQ(got.Column.Width(), 256);
    EXPECT_EQ(got.Column.Height(), c.pagesHeight);
    EXPECT_EQ(got.PageCount, c.pagesHeight / 256);
    EXPECT_EQ(got.Column.PixelValue(10, 5), 0x1234u);
    // A rightHalfRow of -1 means the picture is 256 wide and has no right half.
    if (c.rightHalfRow >= 0) {
      EXPECT_EQ(got.Column.PixelValue(10, c.rightHalfRow), 0x4321u);
    }
  }
}

TEST(TextureColumn, AColumnPastTheTallestSurfaceIsRefusedBeforeAnythingIsMade) {
  // One bit per pixel keeps the test picture small; only its size matters.
  const TTexturePicture tall = FoldTexturePicture(TBitmap(512, 32641, pf1bit));
  // By the rule above, this picture needs a 65536-row column. It comes back TooTall with the
  // shared message and no column.
  EXPECT_EQ(tall.Status, TTextureFileStatus::TooTall);
  EXPECT_EQ(tall.Message, kTextureTooTallMessage);
  EXPECT_TRUE(tall.Column.Empty());
}

TEST_F(TextureFile, SizeRulesPagesAndMessage) {
  struct Case {
    int32_t width, height;
    TTextureFileStatus status;
    int32_t pages;
  };
  // The 512x100 case comes after 512x320, so its check that page 2 is absent shows that the
  // earlier load's extra pages were removed.
  const Case cases[] = {
      {256, 64, TTextureFileStatus::Loaded, 1},     {512, 256, TTextureFileStatus::Loaded, 2},
      {512, 320, TTextureFileStatus::Loaded, 3},    {512, 100, TTextureFileStatus::Loaded, 1},
      {256, 63, TTextureFileStatus::WrongSize, 0},  {300, 256, TTextureFileStatus::WrongSize, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::string name = Picture(c.width, c.height);
    const TTexturePicture got = Load(name);
    EXPECT_EQ(got.Status, c.status);
    EXPECT_EQ(got.PageCount, c.pages);
    if (c.status == TTextureFileStatus::Loaded) {
      EXPECT_TRUE(got.Message.empty());
      EXPECT_EQ(got.Column.Width(), 256);
      EXPECT_EQ(got.Column.Height(), 256 * c.pages);
      EXPECT_EQ(got.Column.PixelFormat(), pf16bit);
      // A successful load sets the room page count to the number of pages made and clears the mesh
      // texture count.
      EXPECT_EQ(roomPages_, c.pages);
      EXPECT_EQ(meshTextures_, 0);
      EXPECT_EQ(project_.TextureFile.str(), name);
      for (int32_t p = 0; p < c.pages; ++p) EXPECT_NE(TextureStore.Find(p + 1), nullptr) << p;
      EXPECT_EQ(TextureStore.Find(c.pages + 1), nullptr);
    } else {
      EXPECT_EQ(got.Message, "Height must be 64 pixels or more, and Width must be 256 or 512 pixels!");
    }
    // The markers are restored so the next case starts from untouched values.
    roomPages_ = 7;
    meshTextures_ = 9;
  }
}

TEST_F(TextureFile, TheRightHalfGoesUnderTheLeftHalf) {
  ASSERT_EQ(Load(Picture(512, 256)).Status, TTextureFileStatus::Loaded);
  EXPECT_EQ(Word(0, 0, 0), kLeftWord);
  EXPECT_EQ(Word(0, 255, 255), kLeftWord);
  EXPECT_EQ(Word(1, 0, 0), kRightWord);
  EXPECT_EQ(Word(1, 255, 255), kRightWord);

  // 320 rows: the right half starts at row 320 (page 1, row 64), the column
  // ends at row 640 and is padded black to 768.
  const TTexturePicture got = Load(Picture(512, 320));
  ASSERT_EQ(got.Status, TTextureFileStatus::Loaded);
  EXPECT_EQ(Word(1, 10, 63), kLeftWord);
  EXPECT_EQ(Word(1, 10, 64), kRightWord);
  EXPECT_EQ(Word(2, 10, 127), kRightWord);
  EXPECT_EQ(Word(2, 10, 128), 0);
  EXPECT_EQ(Word(2, 255, 255), 0);

  // 100 rows: each half rounded to 128, the rows between black.
  ASSERT_EQ(Load(Picture(512, 100)).Status, TTextureFileStatus::Loaded);
  // Each half keeps its 100 real rows inside a 128-row slot, so rows 100 to 127 and 228 to 255 of
  // page 0 are black.
  EXPECT_EQ(Word(0, 0, 99), kLeftWord);
  EXPECT_EQ(Word(0, 0, 100), 0);
  EXPECT_EQ(Word(0, 0, 128), kRightWord);
  EXPECT_EQ(Word(0, 0, 227), kRightWord);
  EXPECT_EQ(Word(0, 0, 228), 0);
}

TEST_F(TextureFile, ARefusedOrUnreadablePictureChangesNothing) {
  ASSERT_EQ(Load(Picture(256, 256)).Status, TTextureFileStatus::Loaded);
  const std::string kept = project_.TextureFile.str();
  // This is reset to 9 so that a refused load which cleared the mesh texture count would show.
  meshTextures_ = 9;

  const fs::path garbage = dir_ / "bad.bmp";
  std::ofstream(garbage) << "not a picture";
  // This path is 5 + 100 + 4 = 109 bytes, more than the 100 bytes the project keeps of a path.
  const std::string longName = "/tmp/" + std::string(100, 'a') + ".bmp";
  struct Case {
    std::string name;
    TTextureFileStatus status;
  };
  const Case cases[] = {
      {garbage.string(), TTextureFileStatus::Unreadable},
      {(dir_ / "missing.bmp").string(), TTextureFileStatus::Unreadable},
      {Picture(256, 63), TTextureFileStatus::WrongSize},
      {longName, TTextureFileStatus::NameTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TTexturePicture got = Load(c.name);
    EXPECT_EQ(got.Status, c.status);
    EXPECT_FALSE(got.Message.empty());
    // The counters, the project name and the store all stay as the 256x256 load left them, with a
    // single page.
    EXPECT_EQ(roomPages_, 1);
    EXPECT_EQ(meshTextures_, 9);
    EXPECT_EQ(project_.TextureFile.str(), kept);
    EXPECT_EQ(TextureStore.Count(), 1);
  }
}

TEST_F(TextureFile, PagesOfAnEarlierTallerPictureAreDropped) {
  const uint16_t pixel = 1;
  // Page 1000 lies outside the numbers the picture loads fill, and a picture load must leave it in
  // place.
  ASSERT_TRUE(TextureStore.AddRaw(1000, 1, 1, &pixel, true, 16));
  roomPages_ = 0;
  // 512x512 folds to 1024 rows, which is four pages; the 256x64 load that follows needs only page
  // 1.
  ASSERT_EQ(Load(Picture(512, 512)).PageCount, 4);
  ASSERT_EQ(Load(Picture(256, 64)).PageCount, 1);
  EXPECT_NE(TextureStore.Find(1), nullptr);
  for (int32_t n = 2; n <= 4; ++n) EXPECT_EQ(TextureStore.Find(n), nullptr) << n;
  EXPECT_NE(TextureStore.Find(1000), nullptr);
}

TEST_F(TextureFile, TheSessionsSceneCountsThePages) {
  TMoveableCatalog catalog;
  TSession session(project_, catalog);
  // The session overload writes the scene's RoomPageCount and MeshTextureCount; 512x320 gives
  // three pages.
  session.MainScene.RoomPageCount = 0;
  session.MainScene.MeshTextureCount = 3;
  const std::string name = Picture(512, 320);
  ASSERT_EQ(LoadTextureFile(session, name).Status, TTextureFileStatus::Loaded);
  EXPECT_EQ(session.MainScene.RoomPageCount, 3);
  EXPECT_EQ(session.MainScene.MeshTextureCount, 0);
  EXPECT_EQ(project_.TextureFile.str(), name);
  EXPECT_NE(TextureStore.Find(3), nullptr);
}

// The session knows the file its texture picture was read from by the file
// itself: a link to it is that file; another file with the same bytes, a
// name that reaches nothing or none is not. A refused picture leaves the
// picture in use and its file; unloading leaves none, and the project's name.
TEST_F(TextureFile, TheSessionKnowsThePictureInUseByItsFile) {
  TMoveableCatalog catalog;
  TSession session(project_, catalog);
  const std::string first = Picture(256, 256);
  const std::string other = (dir_ / "other.bmp").string();
  // other has the same bytes as first but is a separate file, while link and hard both reach
  // first's own file.
  fs::copy_file(first, other);
  const std::string link = (dir_ / "link.bmp").string();
  fs::create_symlink(first, link);
  const std::string hard = (dir_ / "hard.bmp").string();
  fs::create_hard_link(first, hard);
  EXPECT_FALSE(session.HoldsTexturePicture(first));  // none read yet
  ASSERT_EQ(LoadTextureFile(session, first).Status, TTextureFileStatus::Loaded);
  struct TCase {
    std::string name;
    bool held;
  };
  const TCase cases[] = {{first, true},  {link, true}, {hard, true}, {other, false}, {(dir_ / "none.bmp").string(), false},
                         {"", false}};
  for (const TCase& c : cases) EXPECT_EQ(session.HoldsTexturePicture(c.name), c.held) << c.name;

  std::ofstream(dir_ / "bad.bmp") << "not a picture";
  // One file cannot be read and the other has a refused width; neither replaces the picture in
  // use.
  for (const std::string& refused : {(dir_ / "bad.bmp").string(), Picture(300, 256)}) {
    SCOPED_TRACE(refused);
    EXPECT_NE(LoadTextureFile(session, refused).Status, TTextureFileStatus::Loaded);
    EXPECT_TRUE(session.HoldsTexturePicture(first));
    EXPECT_EQ(session.MainScene.RoomPageCount, 1);
    EXPECT_EQ(project_.TextureFile.str(), first);
  }

  const std::string taller = Picture(512, 256);
  ASSERT_EQ(LoadTextureFile(session, taller).Status, TTextureFileStatus::Loaded);
  EXPECT_TRUE(session.HoldsTexturePicture(taller));
  EXPECT_FALSE(session.HoldsTexturePicture(first));

  // This is set so the test can see that unloading clears it.
  session.MainScene.MeshTextureCount = 5;
  session.UnloadTexturePicture();
  EXPECT_FALSE(session.HoldsTexturePicture(taller));
  EXPECT_EQ(session.MainScene.RoomPageCount, 0);
  EXPECT_EQ(session.MainScene.MeshTextureCount, 0);
  EXPECT_EQ(TextureStore.Find(1), nullptr);
  EXPECT_EQ(TextureStore.Find(2), nullptr);
  // Unloading drops the pages and the counts but leaves the project's file name.
  EXPECT_EQ(project_.TextureFile.str(), taller);
}

}  // namespace
