/*
 * Drives the viewport that shows a surface inside a host. A fake host paints into a 16-bit bitmap
 * and counts Painted calls, and a fake scroll bar clamps its position and fails any range that
 * would leave the position outside it. The tests cover the image area inset, scroll ranges, bar
 * placement, mapping host points to surface pixels, painting, what a small surface leaves black,
 * and the rubber band drawn onto the surface and later removed from it.
 */
#include "graphics/dib/dib_viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class TFakeHost : public TDIBHost {
 public:
  TFakeHost(int32_t left, int32_t top, int32_t width, int32_t height)
      : left_(left), top_(top), width_(width), height_(height), form_(left + width + 20, top + height + 20, pf16bit) {}
  int32_t Left() const override { return left_; }
  int32_t Top() const override { return top_; }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  TCanvas& FormCanvas() override { return form_.Canvas(); }
  void Painted(const TRect& area) override {
    ++paints;
    last_paint = area;
  }
  bool visible_ = true;
  int paints = 0;
  TRect last_paint;
  TBitmap& Form() { return form_; }

 private:
  int32_t left_, top_, width_, height_;
  TBitmap form_;
};

// Keeps its position inside its range, as a real scroll bar does.
class TFakeScrollBar : public TDIBScrollBar {
 public:
  int32_t Position() const override { return position_; }
  void SetPosition(int32_t p) override { position_ = std::clamp(p, min_, max_); }
  int32_t Min() const override { return min_; }
  int32_t Max() const override { return max_; }
  void SetRange(int32_t min, int32_t max) override {
    // This makes the viewport move the position into a new range before it sets that range, as
    // when a 1000-row surface at position 700 gives way to a 300-row one.
    ASSERT_TRUE(position_ >= min && position_ <= max) << "range excludes the position";
    min_ = min;
    max_ = max;
  }
  void SetKind(TScrollBarKind kind) override { kind_ = kind; }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    // Right and bottom are stored one past the bar, like the other rectangles compared here.
    bounds = Rect(left, top, left + width, top + height);
    width_ = width;
    height_ = height;
  }
  void SetVisible(bool visible) override { visible_ = visible; }
  TScrollBarKind kind_ = sbVertical;
  TRect bounds;
  bool visible_ = true;

 private:
  int32_t position_ = 0;
  int32_t min_ = 0;
  // A wide default range lets a bar take positions before any surface gives it a real range.
  int32_t max_ = 100000;
  // These decide the bars' thickness in the placement test: 223 to 240 and 313 to 330 are both 17
  // pixels.
  int32_t width_ = 17;
  int32_t height_ = 17;
};

TEST(DIBUltraviewport, ImageAreaIsTheHostInsetByThree) {
  TFakeHost host(10, 20, 206, 100);
  TDIBUltraviewport view(host);
  // Each side moves 3 pixels in: 10 + 3 = 13 and 10 + 206 - 3 = 213; likewise 23 and 117.
  EXPECT_EQ(view.ImageArea(), Rect(13, 23, 213, 117));
  EXPECT_TRUE(view.Visible());
  EXPECT_EQ(view.DIB(), nullptr);
  EXPECT_EQ(view.RubberBand(), Rect(-1, -1, -1, -1));
  EXPECT_FALSE(view.Dragging());
  EXPECT_FALSE(view.BandShown());
}

TEST(DIBUltraviewport, ScrollRangeCoversWhatTheImageAreaCannotShow) {
  struct Case {
    int32_t surface;
    int32_t maximum;
  };
  // Host 206 wide and 106 high: an image area of 200 x 100.
  const Case cases[] = {{200, 0}, {300, 100}, {150, 0}, {201, 1}, {1, 0}};
  for (const Case& c : cases) {
    TFakeHost host(0, 0, 206, 106);
    TDIBUltraviewport view(host);
    TFakeScrollBar horz;
    TFakeScrollBar vert;
    view.SetHorzScrollBar(&horz);
    view.SetVertScrollBar(&vert);
    TDIBUltra dib(c.surface, c.surface, dibRGB565);
    view.SetDIB(&dib);
    EXPECT_EQ(horz.Max(), c.maximum) << c.surface;
    EXPECT_EQ(horz.Min(), 0);
    EXPECT_EQ(vert.Max(), std::max(c.surface - 100, 0)) << c.surface;
  }
}

TEST(DIBUltraviewport, ANewSurfaceBringsTheScrollPositionIntoItsRange) {
  // An image area of 100 x 100: the tall surface scrolls to 900, the shorter one to only 200, so
  // position 700 is pulled down to 200.
  TFakeHost host(0, 0, 106, 106);
  TDIBUltraviewport view(host);
  TFakeScrollBar vert;
  view.SetVertScrollBar(&vert);
  TDIBUltra tall(100, 1000, dibRGB565);
  view.SetDIB(&tall);
  vert.SetPosition(700);
  TDIBUltra shorter(100, 300, dibRGB565);
  view.SetDIB(&shorter);
  EXPECT_EQ(vert.Max(), 200);
  EXPECT_EQ(vert.Position(), 200);
}

TEST(DIBUltraviewport, ScrollBarsArePlacedBesideTheHost) {
  TFakeHost host(10, 20, 300, 200);
  TDIBUltraviewport view(host);
  // The bars are given after the surface and still get their ranges: 500 - 294 = 206 across, while
  // 100 rows fit in the 194-row area, so the vertical maximum is 0.
  TDIBUltra dib(500, 100, dibRGB565);
  view.SetDIB(&dib);
  TFakeScrollBar horz;
  TFakeScrollBar vert;
  view.SetHorzScrollBar(&horz);
  view.SetVertScrollBar(&vert);
  EXPECT_EQ(horz.kind_, sbHorizontal);
  EXPECT_EQ(horz.bounds, Rect(10, 223, 310, 240));  // below the host, 3 apart, its width
  EXPECT_EQ(horz.Max(), 206);
  EXPECT_EQ(vert.kind_, sbVertical);
  EXPECT_EQ(vert.bounds, Rect(313, 20, 330, 220));  // right of the host, its height
  EXPECT_EQ(vert.Max(), 0);
  view.SetVisible(false);
  EXPECT_FALSE(host.visible_);
  EXPECT_FALSE(horz.visible_);
  EXPECT_FALSE(vert.visible_);
  view.SetVisible(true);
  EXPECT_TRUE(host.visible_ && horz.visible_ && vert.visible_);
}

TEST(DIBUltraviewport, ClientToDIBAddsTheScrollPosition) {
  TFakeHost host(0, 0, 106, 106);
  TDIBUltraviewport view(host);
  int32_t x = 10;
  int32_t y = 20;
  // Without a surface both coordinates become -1, and so they do while the view is hidden.
  view.ClientToDIB(x, y);  // no surface
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  TFakeScrollBar horz;
  TFakeScrollBar vert;
  view.SetHorzScrollBar(&horz);
  view.SetVertScrollBar(&vert);
  TDIBUltra dib(500, 500, dibRGB565);
  view.SetDIB(&dib);
  horz.SetPosition(30);
  vert.SetPosition(40);
  x = 10;
  y = 20;
  // Only the scroll position is added here, with no inset taken off: 10 + 30 and 20 + 40.
  view.ClientToDIB(x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 60);
  view.SetVisible(false);
  x = 10;
  y = 20;
  view.ClientToDIB(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

// Pixel (x, y) of the surface gets the value 100 y + x.
void Number(TDIBUltra& dib) {
  for (int32_t y = 0; y < dib.Height(); ++y)
    for (int32_t x = 0; x < dib.Width(); ++x) dib.Bitmap().SetPixelValue(x, y, static_cast<uint32_t>(100 * y + x));
}

TEST(DIBUltraviewport, PaintCopiesTheVisiblePartIntoTheImageArea) {
  // 5 + 3 = 8 and 7 + 3 = 10; 5 + 16 - 3 = 18 and 7 + 14 - 3 = 18.
  TFakeHost host(5, 7, 16, 14);  // image area 10 x 8 at (8, 10)
  TDIBUltraviewport view(host);
  TFakeScrollBar horz;
  TFakeScrollBar vert;
  view.SetHorzScrollBar(&horz);
  view.SetVertScrollBar(&vert);
  TDIBUltra dib(40, 30, dibRGB565);
  Number(dib);
  view.SetDIB(&dib);
  horz.SetPosition(12);
  vert.SetPosition(3);
  view.Paint();
  const TBitmap& form = host.Form();
  EXPECT_EQ(host.paints, 1);
  // The host is told about the image area alone, in form coordinates.
  EXPECT_EQ(host.last_paint, Rect(8, 10, 18, 18));
  for (int32_t y = 0; y < form.Height(); ++y) {
    for (int32_t x = 0; x < form.Width(); ++x) {
      const bool inside = x >= 8 && x < 18 && y >= 10 && y < 18;
      // Form (8, 10) shows surface (12, 3), which is value 312; everything outside the area stays
      // 0.
      const uint32_t want = inside ? static_cast<uint32_t>(100 * (y - 10 + 3) + (x - 8 + 12)) : 0;
      ASSERT_EQ(form.PixelValue(x, y), want) << x << "," << y;
    }
  }
  // A press anywhere on the picture names the surface pixel drawn under it
  // (host points are relative to the host at (5, 7)).
  for (int32_t hy = 3; hy < 11; ++hy) {
    // Host points 3 to 12 across and 3 to 10 down cover exactly the image area; PixelUnder takes
    // off the 3-pixel inset and adds the scroll.
    for (int32_t hx = 3; hx < 13; ++hx) {
      int32_t sx = hx;
      int32_t sy = hy;
      view.PixelUnder(sx, sy);
      ASSERT_EQ(form.PixelValue(5 + hx, 7 + hy), static_cast<uint32_t>(100 * sy + sx)) << hx << "," << hy;
    }
  }
  view.SetVisible(false);
  // A hidden view does not paint, so the count stays at 1.
  view.Paint();
  EXPECT_EQ(host.paints, 1);
}

// A surface smaller than the image area, after a larger one: what the new
// surface does not reach is black (as an empty surface shows), never the
// larger surface's picture; at any scroll position.
TEST(DIBUltraviewport, WhatTheSurfaceDoesNotReachIsBlack) {
  TFakeHost host(5, 7, 16, 14);  // image area 10 x 8 at (8, 10)
  TDIBUltraviewport view(host);
  TFakeScrollBar vert;
  view.SetVertScrollBar(&vert);
  TDIBUltra tall(40, 30, dibRGB565);
  Number(tall);
  const struct {
    int32_t width, height, scroll;  // the short surface, and the bar's position before it
  } cases[] = {{10, 5, 0}, {6, 8, 0}, {4, 3, 0}, {10, 5, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " after scroll " +
                 std::to_string(c.scroll));
    view.SetDIB(&tall);
    vert.SetPosition(c.scroll);
    view.Paint();
    TDIBUltra small(c.width, c.height, dibRGB565);
    // White is 0xFFFF, which sets the picture apart from the black 0 around it.
    small.Bitmap().Canvas().FillRectSolid(Rect(0, 0, c.width, c.height), clWhite);
    view.SetDIB(&small);
    EXPECT_EQ(vert.Position(), 0) << "the short surface scrolls no more";
    view.Paint();
    const TBitmap& form = host.Form();
    for (int32_t y = 10; y < 18; ++y) {
      for (int32_t x = 8; x < 18; ++x) {
        // A pixel is picture only where the small surface reaches, counted from the image area's
        // corner at (8, 10).
        const bool picture = x - 8 < c.width && y - 10 < c.height;
        ASSERT_EQ(form.PixelValue(x, y), picture ? 0xFFFFu : 0u) << x << "," << y;
      }
    }
  }
}

// The surface as text: '#' where the pixel is black, '.' elsewhere.
std::string Marks(const TDIBUltra& dib, int32_t width, int32_t height) {
  std::string out;
  for (int32_t y = 0; y < height; ++y) {
    // Only a value of exactly 0 counts as black; the 0x1234 pixel shows as '.'.
    for (int32_t x = 0; x < width; ++x) out += dib.Bitmap().PixelValue(x, y) == 0 ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(DIBUltraviewport, RubberBandDrawsADottedRectangleAndRestoresTheSurface) {
  TFakeHost host(0, 0, 26, 26);  // image area 20 x 20
  TDIBUltraviewport view(host);
  TFakeScrollBar horz;
  view.SetHorzScrollBar(&horz);
  TDIBUltra dib(40, 20, dibRGB565);
  dib.Clear();  // white
  // A marked pixel that the first band crosses at (5, 5) shows whether the surface under the band
  // comes back.
  dib.Bitmap().SetPixelValue(5, 5, 0x1234);
  view.SetDIB(&dib);
  horz.SetPosition(2);
  // A copy of every byte, for the final comparison once the band is removed.
  const std::vector<uint8_t> before(dib.Bits().begin(), dib.Bits().end());

  // The start is kept in host coordinates, unscrolled and not inset: (4, 3).
  view.BeginRubberBand(4, 3);
  EXPECT_TRUE(view.Dragging());
  EXPECT_EQ(view.RubberBand(), Rect(4, 3, 4, 3));
  // Host (4, 3) and (13, 9) are surface (6, 3) and (15, 9) at scroll 2; the
  // band goes 3 up and left of them: Rectangle(3, 0, 12, 6), right and
  // bottom edges left out, dotted clockwise from its top left corner.
  view.DrawRubberBand(13, 9);
  EXPECT_EQ(Marks(dib, 14, 7), "...###...###..\n"
                               "...#..........\n"
                               "...#..........\n"
                               "..............\n"
                               "...........#..\n"
                               "....###...##..\n"
                               "..............\n");
  EXPECT_EQ(dib.Canvas().Pen.Style, psSolid);  // the canvas's styles come back
  EXPECT_EQ(dib.Canvas().Brush.Style, bsSolid);
  EXPECT_GE(host.paints, 1);
  // A smaller band: the first one is gone, (5, 5) has its pixel back.
  view.DrawRubberBand(8, 6);
  EXPECT_EQ(Marks(dib, 14, 7), "...###........\n"
                               "..............\n"
                               "...###........\n"
                               "..............\n"
                               "..............\n"
                               "..............\n"
                               "..............\n");
  EXPECT_EQ(dib.Bitmap().PixelValue(5, 5), 0x1234u);

  // Finishing stops the drag but leaves the band on the surface, and keeps its end in host
  // coordinates.
  view.FinishRubberBand(8, 6);
  EXPECT_FALSE(view.Dragging());
  EXPECT_TRUE(view.BandShown());
  EXPECT_EQ(view.RubberBand(), Rect(4, 3, 8, 6));
  const int paints = host.paints;
  // Removing the band repaints once more and leaves the surface byte for byte as it was before the
  // band.
  view.EndRubberBand();
  EXPECT_FALSE(view.BandShown());
  EXPECT_EQ(host.paints, paints + 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), dib.Bits().begin())) << "surface not restored";
}

TEST(DIBUltraviewport, SetRubberBandStartIsFinishRubberBand) {
  TFakeHost host(0, 0, 26, 26);
  TDIBUltraviewport view(host);
  view.BeginRubberBand(1, 2);
  // This ends the drag just as FinishRubberBand does, taking (7, 9) as the band's end.
  view.SetRubberBandStart(7, 9);
  EXPECT_FALSE(view.Dragging());
  EXPECT_TRUE(view.BandShown());
  EXPECT_EQ(view.RubberBand(), Rect(1, 2, 7, 9));
  view.EndRubberBand();  // no surface: nothing to restore
  EXPECT_FALSE(view.BandShown());
}

TEST(DIBUltraviewport, BandsReachingPastTheSurfaceAreClipped) {
  TFakeHost host(0, 0, 56, 56);  // image area larger than the surface
  TDIBUltraviewport view(host);
  TDIBUltra dib(10, 8, dibRGB565);
  dib.Clear();
  view.SetDIB(&dib);
  const std::vector<uint8_t> before(dib.Bits().begin(), dib.Bits().end());
  // The corners lie far outside a 10 x 8 surface on both sides; drawing there changes no bytes
  // once the band is ended.
  view.BeginRubberBand(-40, -40);
  view.DrawRubberBand(60, 60);
  view.DrawRubberBand(5, 5);
  view.FinishRubberBand(5, 5);
  view.EndRubberBand();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), dib.Bits().begin()));
}

}  // namespace
