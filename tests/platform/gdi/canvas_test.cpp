#include "platform/gdi/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace {

// A white 32-bit bitmap to draw on.
TBitmap Sheet(int32_t width, int32_t height, TPixelFormat format = pf32bit) {
  TBitmap b(width, height, format);
  b.Canvas().FillRectSolid(Rect(0, 0, width, height), clWhite);
  return b;
}

// The bitmap as text, one line per row: '.' white, '#' black, 'r' red,
// 'b' blue, '?' anything else.
std::string Picture(const TBitmap& b) {
  std::string out;
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (int32_t x = 0; x < b.Width(); ++x) {
      const TColor c = b.Canvas().Pixel(x, y);
      out += c == clWhite ? '.' : c == clBlack ? '#' : c == clRed ? 'r' : c == clBlue ? 'b' : '?';
    }
    out += '\n';
  }
  return out;
}

std::string Lines(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) (out += r) += '\n';
  return out;
}

TEST(Canvas, RectangleLeavesOutItsRightAndBottomEdge) {
  TBitmap b = Sheet(8, 7);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Picture(b), Lines({"........",
                               ".#####..",
                               ".#rrr#..",
                               ".#rrr#..",
                               ".#####..",
                               "........",
                               "........"}));
  // Corners given the other way round draw the same rectangle.
  TBitmap c = Sheet(8, 7);
  c.Canvas().Brush.Color = clRed;
  c.Canvas().Rectangle(6, 5, 1, 1);
  EXPECT_EQ(Picture(c), Picture(b));
}

TEST(Canvas, RectangleWithClearBrushOrClearPen) {
  TBitmap b = Sheet(5, 4);
  b.Canvas().Brush.Style = bsClear;
  b.Canvas().Rectangle(Rect(0, 0, 4, 4));
  EXPECT_EQ(Picture(b), Lines({"####.", "#..#.", "#..#.", "####."}));
  TBitmap c = Sheet(5, 4);
  c.Canvas().Pen.Style = psClear;
  c.Canvas().Brush.Color = clRed;
  c.Canvas().Rectangle(1, 1, 3, 3);
  EXPECT_EQ(Picture(c), Lines({".....", ".rr..", ".rr..", "....."}));
  TBitmap d = Sheet(4, 3);
  d.Canvas().Rectangle(1, 1, 1, 3);  // no width: nothing
  d.Canvas().Rectangle(0, 0, 3, 1);  // one row high: a line of its width
  EXPECT_EQ(Picture(d), Lines({"###.", "....", "...."}));
}

TEST(Canvas, FillRectLeavesOutRightAndBottomAndIgnoresClearBrush) {
  TBitmap b = Sheet(5, 4);
  b.Canvas().Brush.Color = clBlue;
  b.Canvas().FillRect(Rect(1, 1, 4, 3));
  EXPECT_EQ(Picture(b), Lines({".....", ".bbb.", ".bbb.", "....."}));
  b.Canvas().Brush.Style = bsClear;
  b.Canvas().FillRect(Rect(0, 0, 5, 4));
  EXPECT_EQ(Picture(b), Lines({".....", ".bbb.", ".bbb.", "....."}));
}

TEST(Canvas, PolylineLeavesOutOnlyItsEndPoint) {
  TBitmap b = Sheet(7, 5);
  const std::array<TPoint, 3> points = {Point(1, 1), Point(5, 1), Point(5, 4)};
  b.Canvas().Polyline(points);
  EXPECT_EQ(Picture(b), Lines({".......",
                               ".#####.",
                               ".....#.",
                               ".....#.",
                               "......."}));
  b.Canvas().MoveTo(0, 0);
  b.Canvas().LineTo(3, 3);  // a diagonal without its end point
  EXPECT_EQ(b.Canvas().PenPos, Point(3, 3));
  EXPECT_EQ(Picture(b), Lines({"#......",
                               ".#####.",
                               "..#..#.",
                               ".....#.",
                               "......."}));
}

TEST(Canvas, DottedPenDrawsThreeOnThreeOffAcrossSegments) {
  // Clear brush: the gaps keep what was there.
  TBitmap b = Sheet(14, 3);
  b.Canvas().Pen.Style = psDot;
  b.Canvas().Brush.Style = bsClear;
  const std::array<TPoint, 3> points = {Point(0, 0), Point(4, 0), Point(13, 0)};
  b.Canvas().Polyline(points);
  EXPECT_EQ(Picture(b), Lines({"###...###...#.", "..............", ".............."}));
  // Solid brush: the gaps take the brush colour.
  TBitmap c = Sheet(10, 1);
  c.Canvas().Pen.Style = psDot;
  c.Canvas().Brush.Color = clRed;
  c.Canvas().MoveTo(0, 0);
  c.Canvas().LineTo(10, 0);
  EXPECT_EQ(Picture(c), Lines({"###rrr###r"}));
}

TEST(Canvas, DottedRectangleRunsThePatternRoundTheOutline) {
  TBitmap b = Sheet(6, 4);
  b.Canvas().Pen.Style = psDot;
  b.Canvas().Brush.Style = bsClear;
  b.Canvas().Rectangle(0, 0, 6, 4);
  // One pattern clockwise from the top left corner: top row (positions
  // 0..4), right column down (5..7), bottom row right to left (8..12), left
  // column up (13..15).
  EXPECT_EQ(Picture(b), Lines({"###...", ".....#", "#....#", "##...#"}));
}

TEST(Canvas, WidePenCoversASquareAroundEachPoint) {
  TBitmap b = Sheet(6, 5);
  b.Canvas().Pen.Width = 3;
  b.Canvas().Pen.Style = psDot;  // styles apply to one-pixel pens only
  b.Canvas().MoveTo(1, 2);
  b.Canvas().LineTo(4, 2);
  EXPECT_EQ(Picture(b), Lines({"......", "#####.", "#####.", "#####.", "......"}));
}

TEST(Canvas, PolygonFillsInsideAndClosesItsOutline) {
  TBitmap b = Sheet(7, 7);
  b.Canvas().Brush.Color = clRed;
  const std::array<TPoint, 4> square = {Point(1, 1), Point(5, 1), Point(5, 5), Point(1, 5)};
  b.Canvas().Polygon(square);
  EXPECT_EQ(Picture(b), Lines({".......",
                               ".#####.",
                               ".#rrr#.",
                               ".#rrr#.",
                               ".#rrr#.",
                               ".#####.",
                               "......."}));
  TBitmap t = Sheet(5, 5);
  t.Canvas().Pen.Style = psClear;
  t.Canvas().Brush.Color = clBlue;
  const std::array<TPoint, 3> triangle = {Point(0, 0), Point(4, 0), Point(0, 4)};
  t.Canvas().Polygon(triangle);
  // Pixels whose centres lie inside.
  EXPECT_EQ(Picture(t), Lines({"bbb..", "bb...", "b....", ".....", "....."}));
}

TEST(Canvas, PixelsOutsideTheBitmap) {
  TBitmap b = Sheet(2, 2);
  EXPECT_EQ(b.Canvas().Pixel(2, 0), CLR_INVALID);
  EXPECT_EQ(b.Canvas().Pixel(0, -1), CLR_INVALID);
  b.Canvas().SetPixel(-1, 0, clBlack);
  b.Canvas().SetPixel(1, 1, clBlack);
  EXPECT_EQ(Picture(b), Lines({"..", ".#"}));
}

// Drawing past a bitmap's edge writes nothing outside it (the sanitizer
// build would report any write past the pixel memory).
TEST(Canvas, DrawingPastTheEdgesIsClipped) {
  TBitmap b = Sheet(4, 3);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().Rectangle(-5, -5, 3, 2);
  b.Canvas().FillRect(Rect(3, 2, 100, 100));
  EXPECT_EQ(Picture(b), Lines({"rr#.", "###.", "...r"}));
  // Lines far outside cost nothing and still draw their visible part.
  TBitmap c = Sheet(5, 3);
  c.Canvas().MoveTo(-2000000000, 1);
  c.Canvas().LineTo(2000000000, 1);
  c.Canvas().MoveTo(1000000000, 1000000000);
  c.Canvas().LineTo(-1000000000, -1000000000);
  EXPECT_EQ(Picture(c), Lines({"#....", "#####", "..#.."}));
  c.Canvas().Pen.Width = 9;
  c.Canvas().MoveTo(-20, -20);
  c.Canvas().LineTo(-10, -10);  // its squares end 6 pixels before the corner
  EXPECT_EQ(Picture(c), Lines({"#....", "#####", "..#.."}));
  c.Canvas().Pen.Style = psClear;
  c.Canvas().Brush.Color = clRed;
  const std::array<TPoint, 3> huge = {Point(-100000, -100000), Point(300000, -100000), Point(-100000, 300000)};
  c.Canvas().Polygon(huge);
  EXPECT_EQ(Picture(c), Lines({"rrrrr", "rrrrr", "rrrrr"}));
}

TEST(Canvas, DrawCopiesWithTheCornerAtXYClippedOnEverySide) {
  TBitmap source(2, 2, pf32bit);
  source.Canvas().FillRectSolid(Rect(0, 0, 2, 2), clBlack);
  source.Canvas().SetPixel(1, 1, clRed);
  TBitmap b = Sheet(4, 3);
  b.Canvas().Draw(-1, -1, source);
  b.Canvas().Draw(3, 2, source);
  b.Canvas().Draw(1, 1, source);
  EXPECT_EQ(Picture(b), Lines({"r...", ".##.", ".#r#"}));
}

TEST(Canvas, DrawConvertsBetweenFormats) {
  TBitmap indexed(3, 1, pf8bit);
  indexed.SetPaletteEntries(std::vector<TPaletteEntry>{{0, 0, 0, 0}, {255, 0, 255, 0}, {0, 252, 0, 0}});
  indexed.SetPixelValue(0, 0, 1);
  indexed.SetPixelValue(1, 0, 2);
  TBitmap sixteen(3, 1, pf16bit);
  sixteen.Canvas().Draw(0, 0, indexed);
  EXPECT_EQ(sixteen.PixelValue(0, 0), 0xF81Fu);
  EXPECT_EQ(sixteen.PixelValue(1, 0), 0x07E0u);
  EXPECT_EQ(sixteen.PixelValue(2, 0), 0u);
  // Back to 8 bits: each 5-6-5 colour, widened, finds its nearest entry.
  TBitmap back(3, 1, pf8bit);
  back.SetPaletteEntries(indexed.Palette());
  back.Canvas().Draw(0, 0, sixteen);
  EXPECT_EQ(back.PixelValue(0, 0), 1u);
  EXPECT_EQ(back.PixelValue(1, 0), 2u);
  EXPECT_EQ(back.PixelValue(2, 0), 0u);
}

TEST(Canvas, StretchDrawAndCopyRect) {
  TBitmap source(2, 2, pf32bit);
  source.Canvas().SetPixel(0, 0, clRed);
  source.Canvas().SetPixel(1, 0, clBlue);
  source.Canvas().SetPixel(0, 1, clWhite);
  TBitmap b = Sheet(5, 4);
  b.Canvas().StretchDraw(Rect(0, 0, 4, 4), source);
  EXPECT_EQ(Picture(b), Lines({"rrbb.", "rrbb.", "..##.", "..##."}));
  // A copy within one bitmap reads the pixels as they were before it.
  b.Canvas().CopyRect(Rect(1, 0, 5, 1), b.Canvas(), Rect(0, 0, 4, 1));
  EXPECT_EQ(Picture(b).substr(0, 6), "rrrbb\n");
  // Source rectangles reaching past the source take only what is there.
  TBitmap c = Sheet(3, 1);
  c.Canvas().CopyRect(Rect(0, 0, 3, 1), source.Canvas(), Rect(-1, 0, 2, 1));
  EXPECT_EQ(Picture(c), Lines({".rb"}));
}

}  // namespace
