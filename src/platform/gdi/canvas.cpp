/*
 * Draws figures and copies pixels onto the TBitmap the canvas belongs to, writing pixel values
 * after converting each colour once with ColorToPixel. Lines, polylines and the outlines of
 * polygons and rectangles each build one PenStroke. It walks every segment pixel by pixel and
 * carries the dash position from one segment to the next, so a pattern runs on around a figure.
 * Fills scan rows and clip to the bitmap. Copies of equal size go through CopyShifted, scaled ones
 * through Blit, both converting formats with PixelConverter; copies from the canvas's own bitmap
 * first duplicate it, so no read sees a pixel that was already overwritten.
 */
#include "platform/gdi/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace {

// On and off run lengths of the styled pens, starting with a run that draws.
std::span<const int> PenPattern(TPenStyle style) {
  // Runs alternate on, off, on and so on, and each array has an even length, so a cycle always
  // ends on an off run; the dash cycle is 18 + 6 = 24 pixels.
  static constexpr std::array<int, 2> kDash = {18, 6};
  static constexpr std::array<int, 2> kDot = {3, 3};
  static constexpr std::array<int, 4> kDashDot = {9, 6, 3, 6};
  static constexpr std::array<int, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case psDash: return kDash;
    case psDot: return kDot;
    case psDashDot: return kDashDot;
    case psDashDotDot: return kDashDotDot;
    // psSolid and psClear land here. An empty span makes Plot draw every pixel, and a clear pen
    // never reaches Plot because Segment returns first.
    default: return {};
  }
}

// Finds the run that holds the position within one cycle; runs at even indexes draw. With kDashDot
// (cycle 24), position 40 gives p = 16, then 16 - 9 = 7, then 7 - 6 = 1, and 1 < 3 at index 2, so
// the pixel is on. Positions passed in are never negative.
bool PatternOn(std::span<const int> pattern, int64_t position) {
  int total = 0;
  for (int run : pattern) total += run;
  int64_t p = position % total;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (p < pattern[i]) return i % 2 == 0;
    p -= pattern[i];
  }
  return true;
}

// Converts pixels of one bitmap into the format of another: a raw copy when
// both share format and palette, through the colour otherwise.
class PixelConverter {
 public:
  // A raw copy needs equal formats and, for indexed formats, palettes equal entry for entry and of
  // equal length; for direct formats the palette is not compared.
  PixelConverter(const TBitmap& source, const TBitmap& dest)
      : source_(source),
        dest_(dest),
        raw_(source.PixelFormat() == dest.PixelFormat() &&
             (!source.Indexed() ||
              std::equal(source.Palette().begin(), source.Palette().end(), dest.Palette().begin(),
                         dest.Palette().end()))) {}

  bool Raw() const { return raw_; }

  uint32_t operator()(uint32_t value) {
    if (raw_) return value;
    if (source_.BitsPerPixel() <= 16) {
      // Few distinct source values: remember each conversion.
      if (cache_.empty()) cache_.assign(std::size_t{1} << source_.BitsPerPixel(), std::nullopt);
      // cache_ has 2^bits slots, so masking with size - 1 keeps any value in range; for an 8-bit
      // source, 300 maps to slot 44.
      std::optional<uint32_t>& slot = cache_[value & (cache_.size() - 1)];
      // Each slot is filled on first use, so later pixels with the same value skip both colour
      // conversions.
      if (!slot) slot = dest_.ColorToPixel(source_.PixelToColor(value));
      return *slot;
    }
    // Deeper sources would need a table of 2^24 or more entries, so each of their pixels is
    // converted every time.
    return dest_.ColorToPixel(source_.PixelToColor(value));
  }

 private:
  const TBitmap& source_;
  const TBitmap& dest_;
  bool raw_;
  // Stays empty until the first non-raw lookup from a source of 16 bits or fewer, and is sized
  // then.
  std::vector<std::optional<uint32_t>> cache_;
};

// Copies a dest-sized area, each destination pixel taking the source pixel
// that map_x / map_y choose; pixels on either side of an edge are skipped.
template <typename MapX, typename MapY>
void Blit(TBitmap& dest, const TRect& area, const TBitmap& source, MapX map_x, MapY map_y) {
  // Clips the area to the destination; an area wholly off the bitmap returns before a converter is
  // built.
  const int32_t x0 = std::max(area.Left, 0);
  const int32_t y0 = std::max(area.Top, 0);
  const int32_t x1 = std::min(area.Right, dest.Width());
  const int32_t y1 = std::min(area.Bottom, dest.Height());
  if (x0 >= x1 || y0 >= y1) return;
  PixelConverter convert(source, dest);
  for (int32_t y = y0; y < y1; ++y) {
    // Each destination row is mapped once. Rows that map outside the source leave the destination
    // row unchanged.
    const int64_t sy = map_y(y);
    if (sy < 0 || sy >= source.Height()) continue;
    for (int32_t x = x0; x < x1; ++x) {
      const int64_t sx = map_x(x);
      if (sx < 0 || sx >= source.Width()) continue;
      dest.SetPixelValue(x, y, convert(source.PixelValue(static_cast<int32_t>(sx), static_cast<int32_t>(sy))));
    }
  }
}

// Copies pixels one to one: dest pixel (x, y) takes source pixel
// (x - dx, y - dy); only pixels inside both bitmaps are touched.
void CopyShifted(TBitmap& dest, const TRect& area, const TBitmap& source, int64_t dx, int64_t dy) {
  // Clips against three bounds at once: the area, the destination, and where the shifted source
  // lands. With dx = -5, a 10-wide source and a 20-wide area and dest, x0 = 0 and x1 = 5, which
  // reads source columns 5 to 9.
  const int64_t x0 = std::max<int64_t>({area.Left, 0, dx});
  const int64_t y0 = std::max<int64_t>({area.Top, 0, dy});
  const int64_t x1 = std::min<int64_t>({area.Right, dest.Width(), dx + source.Width()});
  const int64_t y1 = std::min<int64_t>({area.Bottom, dest.Height(), dy + source.Height()});
  if (x0 >= x1 || y0 >= y1) return;
  PixelConverter convert(source, dest);
  const int bits = dest.BitsPerPixel();
  // Byte copies need whole bytes per pixel. 1- and 4-bit rows can start in the middle of a byte,
  // so they go pixel by pixel.
  if (convert.Raw() && bits >= 8) {
    // Same layout: whole row pieces at once.
    const auto bytes = static_cast<std::size_t>(bits / 8);
    const auto count = static_cast<std::size_t>(x1 - x0) * bytes;
    for (int64_t y = y0; y < y1; ++y) {
      std::memcpy(dest.ScanLine(static_cast<int32_t>(y)) + static_cast<std::size_t>(x0) * bytes,
                  source.ScanLine(static_cast<int32_t>(y - dy)) + static_cast<std::size_t>(x0 - dx) * bytes, count);
    }
    return;
  }
  // Taken when formats or palettes differ, or pixels are narrower than a byte.
  for (int64_t y = y0; y < y1; ++y)
    for (int64_t x = x0; x < x1; ++x)
      dest.SetPixelValue(static_cast<int32_t>(x), static_cast<int32_t>(y),
                         convert(source.PixelValue(static_cast<int32_t>(x - dx), static_cast<int32_t>(y - dy))));
}

// Puts the smaller coordinates in Left and Top so that widths are never negative; Rect(5, 5, 2, 8)
// becomes Rect(2, 5, 5, 8).
TRect Normalized(const TRect& r) {
  return Rect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
              std::max(r.Top, r.Bottom));
}

// One figure drawn with the canvas's pen: keeps the position in the pen's
// pattern across the figure's segments.
class PenStroke {
 public:
  // Reads the pen and brush once, when the stroke is built. Only 1-pixel pens take a pattern, so
  // wide pens always draw solid, and widths of 0 or less draw as 1.
  explicit PenStroke(TCanvas& canvas)
      : bitmap_(canvas.Bitmap()),
        pen_value_(bitmap_.ColorToPixel(canvas.Pen.Color)),
        gap_value_(bitmap_.ColorToPixel(canvas.Brush.Color)),
        fill_gaps_(canvas.Brush.Style == bsSolid),
        width_(std::max<int32_t>(canvas.Pen.Width, 1)),
        visible_(canvas.Pen.Style != psClear),
        pattern_(width_ == 1 ? PenPattern(canvas.Pen.Style) : std::span<const int>{}) {}

  // Every pixel of the line from a towards b, b itself left out.
  void Segment(TPoint a, TPoint b) {
    if (!visible_) return;
    const int64_t dx = int64_t{b.X} - a.X;
    const int64_t dy = int64_t{b.Y} - a.Y;
    // Each step moves the major coordinate by one, so (0, 0) to (5, 2) takes 5 steps and plots i =
    // 0 to 4, leaving out b.
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0) return;
    // Ties go to x, so a 45-degree line walks along x.
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    // Only the steps whose major coordinate can reach the bitmap are walked,
    // so far-away coordinates cost nothing.
    const int64_t margin = width_;
    const int64_t major0 = x_major ? a.X : a.Y;
    const int64_t major_step = x_major ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
    const int64_t limit = x_major ? bitmap_.Width() : bitmap_.Height();
    int64_t first = 0;
    int64_t last = steps - 1;
    if (major_step > 0) {
      // Going forward, step i sits at major0 + i, which must lie between -margin and limit +
      // margin. With major0 = -100 and margin 1, first = 99, the step at -1.
      first = std::max<int64_t>(first, -margin - major0);
      last = std::min<int64_t>(last, limit + margin - major0);
    } else {
      // Going backward, the major coordinate is major0 - i, which gives the mirrored bounds; last
      // < first leaves the loop empty.
      first = std::max<int64_t>(first, major0 - limit - margin);
      last = std::min<int64_t>(last, major0 + margin);
    }
    const int64_t minor0 = x_major ? a.Y : a.X;
    const int64_t minor_total = x_major ? dy : dx;
    for (int64_t i = first; i <= last; ++i) {
      // Minor coordinate rounded to the nearest pixel, halves away from a.
      const int64_t num = 2 * i * std::llabs(minor_total) + steps;
      // Each minor coordinate is computed from i rather than summed up step by step, so the walk
      // can start at first without replaying skipped steps. With minor_total = 2 and steps = 5: i
      // = 1 gives 9 / 10 = 0, i = 2 gives 13 / 10 = 1, and i = 4 gives 21 / 10 = 2.
      const int64_t minor = minor0 + (minor_total < 0 ? -1 : 1) * (num / (2 * steps));
      const int64_t major = major0 + major_step * i;
      // The pattern position counts skipped steps too, so clipping never shifts the dashes.
      Plot(x_major ? major : minor, x_major ? minor : major, position_ + i);
    }
    // Advances by the whole segment so that the next segment carries on the pattern where this one
    // ended.
    position_ += steps;
  }

 private:
  void Plot(int64_t x, int64_t y, int64_t position) {
    uint32_t value = pen_value_;
    // In an off run the pixel takes the brush colour when the brush is solid, and nothing is drawn
    // when the brush is clear.
    if (!pattern_.empty() && !PatternOn(pattern_, position)) {
      if (!fill_gaps_) return;
      value = gap_value_;
    }
    if (width_ == 1) {
      if (x >= 0 && y >= 0 && x < bitmap_.Width() && y < bitmap_.Height())
        bitmap_.SetPixelValue(static_cast<int32_t>(x), static_cast<int32_t>(y), value);
      return;
    }
    // A wide pen covers a square of its width centred on the point.
    const int64_t left = x - (width_ - 1) / 2;
    const int64_t top = y - (width_ - 1) / 2;
    for (int64_t py = std::max<int64_t>(top, 0); py < std::min<int64_t>(top + width_, bitmap_.Height()); ++py)
      for (int64_t px = std::max<int64_t>(left, 0); px < std::min<int64_t>(left + width_, bitmap_.Width()); ++px)
        bitmap_.SetPixelValue(static_cast<int32_t>(px), static_cast<int32_t>(py), value);
  }

  TBitmap& bitmap_;
  uint32_t pen_value_;
  uint32_t gap_value_;
  bool fill_gaps_;
  int32_t width_;
  bool visible_;
  std::span<const int> pattern_;
  // Pattern position in pixels since the stroke began, shared by every segment of one figure.
  int64_t position_ = 0;
};

}  // namespace

void TCanvas::LineTo(int32_t x, int32_t y) {
  // Each call builds a new stroke, so successive LineTo calls each restart the pattern at its
  // first run.
  PenStroke stroke(*this);
  stroke.Segment(PenPos, Point(x, y));
  PenPos = Point(x, y);
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  PenStroke stroke(*this);
  // One stroke for all segments keeps the pattern running on; fewer than 2 points draw nothing.
  for (std::size_t i = 1; i < points.size(); ++i) stroke.Segment(points[i - 1], points[i]);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  // With exactly 2 points there is no fill, and the outline draws the segment there and back.
  if (points.size() < 2) return;
  TBitmap& bitmap = Bitmap();
  if (Brush.Style == bsSolid && points.size() >= 3) {
    const uint32_t value = bitmap.ColorToPixel(Brush.Color);
    int64_t min_y = points[0].Y;
    int64_t max_y = points[0].Y;
    for (const TPoint& p : points) {
      min_y = std::min<int64_t>(min_y, p.Y);
      max_y = std::max<int64_t>(max_y, p.Y);
    }
    std::vector<double> crossings;
    // Rows run from min_y up to max_y, excluded, clipped to the bitmap; each row is tested at its
    // centre, y + 0.5.
    for (int64_t y = std::max<int64_t>(min_y, 0); y < std::min<int64_t>(max_y, bitmap.Height()); ++y) {
      const double cy = static_cast<double>(y) + 0.5;
      crossings.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[(i + 1) % points.size()];
        const double py = p.Y;
        const double qy = q.Y;
        // The half-open test counts a vertex shared by two edges only once and never passes a
        // horizontal edge (py == qy), so crossings come in pairs.
        if ((py <= cy && cy < qy) || (qy <= cy && cy < py))
          crossings.push_back(p.X + (cy - py) * (static_cast<double>(q.X) - p.X) / (qy - py));
      }
      // Sorted crossings pair up left to right, which gives the even-odd rule.
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Pixels whose centres lie in [left crossing, right crossing).
        const double from = std::max(std::ceil(crossings[i] - 0.5), 0.0);
        // Crossings 2.3 and 5.5 give from = 2 and to = 5, which fills x = 2, 3 and 4, whose
        // centres 2.5 to 4.5 lie inside.
        const double to = std::min(std::ceil(crossings[i + 1] - 0.5), static_cast<double>(bitmap.Width()));
        for (auto x = static_cast<int64_t>(from); x < static_cast<int64_t>(to); ++x)
          bitmap.SetPixelValue(static_cast<int32_t>(x), static_cast<int32_t>(y), value);
      }
    }
  }
  // The outline is drawn after the fill so it lies on top, and it closes back to the first point.
  PenStroke stroke(*this);
  for (std::size_t i = 0; i < points.size(); ++i) stroke.Segment(points[i], points[(i + 1) % points.size()]);
}

void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style != bsSolid) return;
  FillRectSolid(rect, Brush.Color);
}

void TCanvas::FillRectSolid(const TRect& rect, TColor color) {
  TBitmap& bitmap = Bitmap();
  // Corners may come in any order; the result covers Left to Right - 1 and Top to Bottom - 1.
  const TRect r = Normalized(rect);
  const int32_t x0 = std::max(r.Left, 0);
  const int32_t y0 = std::max(r.Top, 0);
  const int32_t x1 = std::min(r.Right, bitmap.Width());
  const int32_t y1 = std::min(r.Bottom, bitmap.Height());
  const uint32_t value = bitmap.ColorToPixel(color);
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) bitmap.SetPixelValue(x, y, value);
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TRect r = Normalized(Rect(x1, y1, x2, y2));
  // A rectangle of zero width or height draws nothing, neither fill nor outline.
  if (r.Width() == 0 || r.Height() == 0) return;
  const bool outlined = Pen.Style != psClear;
  if (Brush.Style == bsSolid) {
    // With an outline, the fill shrinks by one pixel on each side so the border covers the edge; a
    // 2 by 2 rectangle gets an empty fill.
    FillRect(outlined ? Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1) : r);
  }
  if (!outlined) return;
  const int32_t right = r.Right - 1;
  const int32_t bottom = r.Bottom - 1;
  if (r.Width() == 1 || r.Height() == 1) {
    // A rectangle one pixel thin is a line; drawn with its end point.
    PenStroke stroke(*this);
    // Rectangle(0, 0, 5, 1) draws from (0, 0) to (5, 0) with the end point left out, so pixels 0
    // to 4 on row 0.
    stroke.Segment(Point(r.Left, r.Top), Point(right + (r.Height() == 1 ? 1 : 0), bottom + (r.Width() == 1 ? 1 : 0)));
    return;
  }
  // Goes clockwise through the last column and row and ends back at the start. That last segment
  // leaves its end point out, so the first pixel is drawn only once.
  const std::array<TPoint, 5> outline = {Point(r.Left, r.Top), Point(right, r.Top), Point(right, bottom),
                                         Point(r.Left, bottom), Point(r.Left, r.Top)};
  Polyline(outline);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const {
  const TBitmap& bitmap = Bitmap();
  // CLR_INVALID is -1, which no value built by RGB() can equal, since those stay below 2^24.
  if (!bitmap.Contains(x, y)) return CLR_INVALID;
  return bitmap.PixelToColor(bitmap.PixelValue(x, y));
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  TBitmap& bitmap = Bitmap();
  bitmap.SetPixelValue(x, y, bitmap.ColorToPixel(color));
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& source) {
  // A bitmap drawn onto itself goes through a copy; an in-place shifted copy would read pixels it
  // had already overwritten.
  if (&source == &Bitmap()) {
    const TBitmap copy(source);
    Draw(x, y, copy);
    return;
  }
  // Draw never scales: the whole destination is the area, and the shift (x, y) applies pixel for
  // pixel.
  CopyShifted(Bitmap(), Rect(0, 0, Bitmap().Width(), Bitmap().Height()), source, x, y);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
  // Uses the whole source, so the copy stretches whenever dest differs in size.
  CopyRect(dest, source.Canvas(), Rect(0, 0, source.Width(), source.Height()));
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& source_rect) {
  const int64_t dw = dest.Width();
  const int64_t dh = dest.Height();
  const int64_t sw = source_rect.Width();
  const int64_t sh = source_rect.Height();
  // An inverted or empty rectangle on either side copies nothing; unlike FillRect, the corners are
  // not normalized here.
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  if (&source == this) {
    const TBitmap copy(source.Bitmap());
    CopyRect(dest, copy.Canvas(), source_rect);
    return;
  }
  // Equal sizes copy one to one, the shift mapping source_rect's top left corner onto dest's.
  if (dw == sw && dh == sh) {
    CopyShifted(Bitmap(), dest, source.Bitmap(), int64_t{dest.Left} - source_rect.Left,
                int64_t{dest.Top} - source_rect.Top);
    return;
  }
  const TRect d = dest;
  const TRect s = source_rect;
  // Nearest-pixel scaling by integer division. For dest 10 wide and source 5 wide, x = d.Left + 7
  // maps to s.Left + 7 * 5 / 10 = s.Left + 3.
  Blit(Bitmap(), dest, source.Bitmap(), [d, s, dw, sw](int32_t x) { return s.Left + (int64_t{x} - d.Left) * sw / dw; },
       [d, s, dh, sh](int32_t y) { return s.Top + (int64_t{y} - d.Top) * sh / dh; });
}
