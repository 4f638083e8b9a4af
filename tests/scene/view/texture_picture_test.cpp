// The texture picture as page columns: sizes refused, 512-wide pictures
// folded right half under left, heights rounded up to whole pages.
#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "scene/texture_picture.h"

namespace {

TEST(TexturePicture, FoldsAndRoundsToWholePages) {
  struct Case {
    int32_t width, height;
    bool accepted;
    int32_t pagesHeight;
    int32_t rightHalfRow;  // where row 5 of the right half lands
  };
  const Case cases[] = {
      {256, 64, true, 256, -1},  {256, 300, true, 512, -1}, {256, 512, true, 512, -1},
      {512, 256, true, 512, 256 + 5}, {512, 128, true, 256, 128 + 5},
      {512, 100, true, 256, 128 + 5},  // each half rounded up to whole 64-pixel rows
      {512, 300, true, 768, 320 + 5},  // 300 is no multiple of 64: (300 div 64 + 1) x 128 = 640, then whole pages
      {300, 64, false, 0, -1},   {256, 63, false, 0, -1},   {512, 0, false, 0, -1},
  };
  for (const Case& c : cases) {
    TBitmap picture(c.width, c.height, pf16bit);
    if (c.height > 5) {
      picture.SetPixelValue(10, 5, 0x1234);
      if (c.width == 512) picture.SetPixelValue(256 + 10, 5, 0x4321);
    }
    TBitmap pages;
    ASSERT_EQ(TexturePicturePages(picture, pages), c.accepted) << c.width << "x" << c.height;
    if (!c.accepted) {
      EXPECT_TRUE(pages.Empty());
      continue;
    }
    EXPECT_EQ(pages.Width(), 256) << c.width << "x" << c.height;
    EXPECT_EQ(pages.Height(), c.pagesHeight) << c.width << "x" << c.height;
    EXPECT_EQ(pages.PixelFormat(), pf16bit);
    EXPECT_EQ(pages.PixelValue(10, 5), 0x1234u);
    if (c.rightHalfRow >= 0) {
      EXPECT_EQ(pages.PixelValue(10, c.rightHalfRow), 0x4321u) << c.width << "x" << c.height;
    }
  }
}

}  // namespace
