/*
 * Tests a texture panel that shows a picture 256 pixels wide as a column of 256-row pages, with
 * white grid lines every 64 pixels and an aqua line at each page border. Each test installs a
 * picture, drives the panel through MouseDown, MouseMove, MouseUp or ShowTextureRect, then checks
 * the selection fields and the pixels drawn on the panel's surface. A left press picks a 64 x 64
 * tile, while a right press picks a 16 x 16 cell and starts a drag. CurrentTextureRect holds the
 * selection relative to its page, and CurrentTexturePage holds the page number.
 */
#include "editor/views2d/texture_panel.h"

#include <gtest/gtest.h>

#include "editor/views2d/colors.h"
#include "views2d_support.h"

namespace {

using namespace views2d;
using namespace views2d_test;

// The viewport draws the panel's surface and reads the fake scroll bar. Members are built in
// declaration order, so host_ exists before view_ takes it. The wiring in the body runs only after
// panel_ has created its surface.
class TexturePanel : public testing::Test {
 protected:
  // The panel control at 530, 30, 262 x 583: an image area of 256 x 577.
  TexturePanel() : host_(530, 30, 262, 583), view_(host_), panel_(262, 583) {
    view_.SetDIB(panel_.TexturePanelSurface.get());
    view_.SetVertScrollBar(&scroll_);
    panel_.TexturePanelView = &view_;
  }
  // Each page is 256 rows, so a picture of n pages is 256 x 256n in 16-bit pixels.
  void Install(int32_t pages) { panel_.Install(TBitmap(256, 256 * pages, pf16bit)); }
  TColor At(int32_t x, int32_t y) const { return PixelAt(panel_.TexturePanelSurface->Bitmap(), x, y); }

  TFakeHost host_;
  TDIBUltraviewport view_;
  TFakeScrollBar scroll_;
  TTexturePanel panel_;
};

// Two pages make 512 rows, which fit the 577 visible rows, so the bar's maximum is 0. Four pages
// make 1024 rows, which gives a maximum of 1024 - 577 = 447.
TEST_F(TexturePanel, GridLinesEvery64PixelsAquaAtThePageBorders) {
  Install(2);
  EXPECT_EQ(panel_.TexturePanelSurface->Width(), 256);
  EXPECT_EQ(panel_.TexturePanelSurface->Height(), 512);
  EXPECT_EQ(scroll_.Max(), 0);
  for (int32_t x : {0, 64, 128, 192, 255}) EXPECT_EQ(At(x, 10), Shown(kWhite)) << x;
  for (int32_t y : {0, 64, 128, 192, 320, 511}) EXPECT_EQ(At(10, y), Shown(kWhite)) << y;
  EXPECT_EQ(At(10, 256), Shown(kAqua));
  EXPECT_EQ(At(64, 256), Shown(kAqua));  // drawn over the vertical lines
  EXPECT_EQ(At(30, 30), Shown(kBlack));
  EXPECT_FALSE(panel_.NoTexturePicture);
  Install(4);
  EXPECT_EQ(scroll_.Max(), 1024 - 577);
  EXPECT_EQ(At(10, 768), Shown(kAqua));
}

// Without Install the panel has no picture, so presses of either button leave the selection empty
// and no drag begins.
TEST_F(TexturePanel, TheMouseIsIgnoredBeforeAPicture) {
  panel_.MouseDown(mbLeft, 50, 50, 0);
  panel_.MouseDown(mbRight, 50, 50, 0);
  EXPECT_FALSE(panel_.TextureSelecting);
  EXPECT_EQ(panel_.TextureSelection, TRect{});
}

// The cases run one after another on the same panel, but each left press replaces the selection
// and never starts a drag.
TEST_F(TexturePanel, TileSelectionUpToTheLastVisiblePixel) {
  Install(2);
  struct Case {
    int32_t x, y, scroll;
    TRect selection;
    int32_t page;
    TRect rect;
  };
  // The page is the selection's top row divided by 256, and the rect is the selection moved up by
  // 256 per page. For example, Rect(65, 257, 128, 320) lies on page 1 and becomes Rect(65, 1, 128,
  // 64).
  const Case cases[] = {
      {3, 3, 0, Rect(1, 1, 64, 64), 0, Rect(1, 1, 64, 64)},
      {65, 65, 0, Rect(1, 1, 64, 64), 0, Rect(1, 1, 64, 64)},
      {66, 66, 0, Rect(65, 65, 128, 128), 0, Rect(65, 65, 128, 128)},
      {66, 258, 0, Rect(65, 257, 128, 320), 1, Rect(65, 1, 128, 64)},
      // The last visible column (surface x 255) and the picture's last row.
      {258, 3, 0, Rect(193, 1, 256, 64), 0, Rect(193, 1, 256, 64)},
      {258, 514, 0, Rect(193, 449, 256, 512), 1, Rect(193, 193, 256, 256)},
      {100, 258, 0, Rect(65, 257, 128, 320), 1, Rect(65, 1, 128, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    panel_.MouseDown(mbLeft, c.x, c.y, c.scroll);
    EXPECT_EQ(panel_.TextureSelection, c.selection);
    EXPECT_EQ(panel_.CurrentTexturePage, c.page);
    EXPECT_EQ(panel_.CurrentTextureRect, c.rect);
    EXPECT_FALSE(panel_.TextureSelecting);
    // The lime outline, the right column and bottom row left out.
    EXPECT_EQ(At(c.selection.Left, c.selection.Top + 5), Shown(kLime));
    EXPECT_EQ(At(c.selection.Right - 1, c.selection.Top + 5), Shown(kLime));
    EXPECT_EQ(At(c.selection.Left + 5, c.selection.Bottom - 1), Shown(kLime));
  }
  // Presses beside the picture change nothing.
  const TRect kept = panel_.TextureSelection;
  // Host x 259 and 2 lie just beyond the picture's columns. Host y 2 lies above it, and y 515 lies
  // past its last row, 511.
  for (auto [x, y] : {std::pair<int32_t, int32_t>{259, 10}, {2, 10}, {10, 2}, {10, 515}}) {
    panel_.MouseDown(mbLeft, x, y, 0);
    EXPECT_EQ(panel_.TextureSelection, kept) << x << "," << y;
  }
}

// At the bar's maximum of 447, lastY is 3 + 1023 - 447 = 579. The 16 x 16 cell Rect(241, 1009,
// 256, 1024) lies on page 1009 / 256 = 3, at page top 1009 - 768 = 241.
TEST_F(TexturePanel, TheLastRowOfAScrolledPanel) {
  Install(4);
  scroll_.SetPosition(scroll_.Max());
  const int32_t lastY = 3 + 1023 - scroll_.Position();  // surface row 1023
  panel_.MouseDown(mbRight, 258, lastY, scroll_.Position());
  EXPECT_EQ(panel_.TextureSelection, Rect(241, 1009, 256, 1024));
  EXPECT_EQ(panel_.CurrentTexturePage, 3);
  EXPECT_EQ(panel_.CurrentTextureRect, Rect(241, 241, 256, 256));
  // A press one row below the picture leaves the previous rect as it was.
  panel_.MouseDown(mbRight, 258, lastY + 1, scroll_.Position());
  EXPECT_EQ(panel_.CurrentTextureRect, Rect(241, 241, 256, 256));
}

// A move changes only the right and bottom edges, and the right edge stops at 256. A move into the
// next page, or to the left of or above the start, keeps the last rect but removes the outline, so
// the corner reads black.
TEST_F(TexturePanel, ARightDragGrowsRightAndDownInsideItsPage) {
  Install(2);
  panel_.MouseDown(mbRight, 35, 35, 0);
  EXPECT_TRUE(panel_.TextureSelecting);
  EXPECT_EQ(panel_.CurrentTextureRect, Rect(33, 33, 48, 48));
  struct Case {
    int32_t x, y;
    TRect rect;  // the current texture afterwards
    bool outlined;
  };
  const Case cases[] = {
      {60, 90, Rect(33, 33, 64, 96), true},
      {258, 90, Rect(33, 33, 256, 96), true},     // the last column: right stays 256
      {300, 90, Rect(33, 33, 256, 96), true},
      {100, 257, Rect(33, 33, 112, 256), true},  // the page's last row
      {100, 258, Rect(33, 33, 112, 256), false},  // into the next page: refused
      {10, 90, Rect(33, 33, 112, 256), false},    // left of the start
      {60, 10, Rect(33, 33, 112, 256), false},    // above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    panel_.MouseMove(c.x, c.y, 0);
    EXPECT_EQ(panel_.CurrentTextureRect, c.rect);
    EXPECT_EQ(panel_.CurrentTexturePage, 0);
    const TColor corner = At(33, 33);
    EXPECT_EQ(corner, c.outlined ? Shown(kLime) : Shown(kBlack));
  }
  // After MouseUp the drag is over, so later moves leave the rect unchanged.
  panel_.MouseUp();
  panel_.MouseMove(200, 200, 0);
  EXPECT_EQ(panel_.CurrentTextureRect, Rect(33, 33, 112, 256));
}

// Page 1 starts at surface row 256, and that row is within the maximum of 447, so the bar moves
// exactly there. The outline is drawn one pixel inside the rect's left and top edges, so the grid
// line at x 64 stays white.
TEST_F(TexturePanel, ShowTextureRectScrollsToThePickedTexture) {
  Install(4);
  panel_.CurrentTexturePage = 1;
  panel_.CurrentTextureRect = Rect(64, 0, 128, 64);
  panel_.ShowTextureRect(scroll_);
  EXPECT_EQ(scroll_.Position(), 256);
  EXPECT_EQ(At(65, 300), Shown(kLime));
  EXPECT_EQ(At(128, 300), Shown(kLime));
  EXPECT_EQ(At(100, 257), Shown(kLime));
  EXPECT_EQ(At(100, 320), Shown(kLime));
  EXPECT_EQ(At(64, 300), Shown(kWhite));  // the grid line beside it
  // Past the end of the column the bar stops at its maximum.
  panel_.CurrentTexturePage = 3;
  panel_.ShowTextureRect(scroll_);
  EXPECT_EQ(scroll_.Position(), scroll_.Max());
  // Writes a file only when the snapshot folder variable is set.
  Snapshot(panel_.TexturePanelSurface->Bitmap(), "texture_panel");
}

}  // namespace
