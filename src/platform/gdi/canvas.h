// Drawing on an in-memory bitmap with the rules of the 2D views:
// - FillRect and Rectangle leave out the rectangle's right column and bottom
//   row; Rectangle outlines with the pen and fills the inside with the brush;
// - LineTo and Polyline leave out the end point of the line (a polyline's
//   inner points are drawn by the segment that starts there);
// - Polygon closes its outline and fills the pixels whose centres lie inside
//   (even-odd rule);
// - dotted and dashed pens are drawn 1 pixel wide with Windows' patterns
//   (dot: 3 on, 3 off; dash: 18 on, 6 off; ...), the pattern running on over
//   the segments of one figure; the gaps take the brush colour when the brush
//   is solid and are left alone when it is clear;
// - every write is clipped to the bitmap; nothing is written outside it.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"

class TBitmap;

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap* owner) : owner_(owner) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TPoint PenPos;

  TBitmap& Bitmap() { return *owner_; }
  const TBitmap& Bitmap() const { return *owner_; }

  void MoveTo(int32_t x, int32_t y) { PenPos = Point(x, y); }
  // Draws from the pen position to (x, y) without (x, y); the pen moves there.
  void LineTo(int32_t x, int32_t y);
  void Polyline(std::span<const TPoint> points);
  void Polygon(std::span<const TPoint> points);
  // The brush over left..right - 1, top..bottom - 1 (corners in any order).
  void FillRect(const TRect& rect);
  // The brush over the whole rectangle, even a clear brush (solid fill).
  void FillRectSolid(const TRect& rect, TColor color);
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }

  // A single pixel; reading outside the bitmap answers CLR_INVALID.
  TColor Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, TColor color);

  // Copies the source with its top left corner at (x, y), converting pixels to
  // this bitmap's format.
  void Draw(int32_t x, int32_t y, const TBitmap& source);
  // Stretches the source over the rectangle (nearest pixel).
  void StretchDraw(const TRect& dest, const TBitmap& source);
  // Copies (and stretches when the sizes differ) a rectangle of another
  // canvas, or of this one, onto dest.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& source_rect);

 private:
  friend class TBitmap;
  TBitmap* owner_;
};
