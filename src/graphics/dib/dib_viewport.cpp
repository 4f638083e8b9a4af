/*
 * Shows an unowned surface through a host control: the scroll bar positions pick the part shown,
 * Paint copies it into the host inset by three pixels, and host points become surface pixels. The
 * rubber band is drawn onto the surface itself. BeginRubberBand saves the visible part, each
 * DrawRubberBand puts it back before drawing the new dotted rectangle and repainting, and
 * EndRubberBand restores it once more and drops it.
 */
#include "graphics/dib/dib_viewport.h"

#include <algorithm>

namespace {
constexpr int32_t kInset = TDIBUltraviewport::kImageInset;
}  // namespace

TDIBUltraviewport::TDIBUltraviewport(TDIBHost& host) : host_(host) {}

TDIBUltraviewport::~TDIBUltraviewport() = default;

// For example, a host at 10, 20 of 100 x 50 gives Rect(13, 23, 107, 67).
TRect TDIBUltraviewport::ImageArea() const {
  const int32_t left = host_.Left() + kInset;
  const int32_t top = host_.Top() + kInset;
  return Rect(left, top, left + host_.Width() - 2 * kInset, top + host_.Height() - 2 * kInset);
}

void TDIBUltraviewport::SetScrollRange(TDIBScrollBar& bar, int32_t surface_size, int32_t host_size) {
  // The bar scrolls over the part of the surface the image area cannot show;
  // a surface that fits gets the range 0..0.
  const int64_t hidden = int64_t{surface_size} - (int64_t{host_size} - 2 * kInset);
  // For example, a surface 300 wide in a host 200 wide hides 300 - 194 = 106, giving the range
  // 0..106; a negative hidden size becomes 0.
  const auto maximum = static_cast<int32_t>(std::clamp<int64_t>(hidden, 0, INT32_MAX));
  if (bar.Position() > maximum) bar.SetPosition(maximum);
  if (bar.Position() < 0) bar.SetPosition(0);
  bar.SetRange(0, maximum);
}

void TDIBUltraviewport::SetDIB(TDIBUltra* surface) {
  surface_ = surface;
  if (surface_ == nullptr) return;
  if (horz_ != nullptr) SetScrollRange(*horz_, surface_->Width(), host_.Width());
  if (vert_ != nullptr) SetScrollRange(*vert_, surface_->Height(), host_.Height());
}

void TDIBUltraviewport::SetHorzScrollBar(TDIBScrollBar* bar) {
  horz_ = bar;
  if (bar == nullptr) return;
  if (surface_ != nullptr) SetScrollRange(*bar, surface_->Width(), host_.Width());
  bar->SetKind(sbHorizontal);
  bar->SetBounds(host_.Left(), host_.Top() + host_.Height() + kInset, host_.Width(), bar->Height());
}

void TDIBUltraviewport::SetVertScrollBar(TDIBScrollBar* bar) {
  vert_ = bar;
  if (bar == nullptr) return;
  if (surface_ != nullptr) SetScrollRange(*bar, surface_->Height(), host_.Height());
  bar->SetKind(sbVertical);
  bar->SetBounds(host_.Left() + host_.Width() + kInset, host_.Top(), bar->Width(), host_.Height());
}

void TDIBUltraviewport::SetVisible(bool visible) {
  visible_ = visible;
  host_.SetVisible(visible);
  if (horz_ != nullptr) horz_->SetVisible(visible);
  if (vert_ != nullptr) vert_->SetVisible(visible);
}

void TDIBUltraviewport::ReadScrollPositions() {
  if (horz_ != nullptr) scroll_x_ = horz_->Position();
  if (vert_ != nullptr) scroll_y_ = vert_->Position();
}

void TDIBUltraviewport::Paint() {
  if (!visible_ || surface_ == nullptr) return;
  ReadScrollPositions();
  const TRect area = ImageArea();
  TCanvas& canvas = host_.FormCanvas();
  surface_->DrawTo(area.Left, area.Top, area.Width(), area.Height(), canvas, scroll_x_, scroll_y_);
  // Where the surface ends inside the image area there is no picture: black,
  // as an empty surface shows, never what a larger surface painted there.
  const auto shown = [](int32_t size, int32_t scroll, int32_t room) {
    // Counts the surface pixels that reach the area: size minus scroll, kept within 0..room. For
    // example, width 100, scroll 30 and area width 94 give 70, so area columns 70 to 93 turn
    // black.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{size} - std::max(scroll, 0), 0, std::max(room, 0)));
  };
  const int32_t w = shown(surface_->Width(), scroll_x_, area.Width());
  const int32_t h = shown(surface_->Height(), scroll_y_, area.Height());
  if (w < area.Width()) canvas.FillRectSolid(Rect(area.Left + w, area.Top, area.Right, area.Bottom), clBlack);
  // The bottom strip stops at the picture's width, where the right strip already starts.
  if (h < area.Height()) canvas.FillRectSolid(Rect(area.Left, area.Top + h, area.Left + w, area.Bottom), clBlack);
  host_.Painted(area);
}

void TDIBUltraviewport::ClientToDIB(int32_t& x, int32_t& y) {
  if (!visible_ || surface_ == nullptr) {
    x = -1;
    y = -1;
    return;
  }
  ReadScrollPositions();
  x += scroll_x_;
  y += scroll_y_;
}

void TDIBUltraviewport::PixelUnder(int32_t& x, int32_t& y) {
  const bool shown = visible_ && surface_ != nullptr;
  ClientToDIB(x, y);  // -1, -1 while nothing is shown
  // The -1, -1 is returned as is, not shifted to -4, -4.
  if (!shown) return;
  x -= kInset;
  y -= kInset;
}

void TDIBUltraviewport::BeginRubberBand(int32_t x, int32_t y) {
  dragging_ = true;
  start_ = end_ = Point(x, y);
  // Any earlier copy is dropped first, so a band begun without a surface or with an empty area has
  // nothing to restore.
  background_.reset();
  if (surface_ == nullptr) return;
  ReadScrollPositions();
  const TRect area = ImageArea();
  if (area.Width() <= 0 || area.Height() <= 0) return;
  // An exact copy of the visible part, in the surface's own format so that
  // putting it back restores every pixel unchanged.
  const TLogPalette* none = nullptr;
  TLogPalette palette;
  // Index formats get the surface's palette, so the copy's indices keep their colours.
  if (surface_->BitsPerPixel() <= 8) {
    palette.palPalEntry.assign(surface_->Palette().begin(), surface_->Palette().end());
    none = &palette;
  }
  background_ = std::make_unique<TDIBUltra>(area.Width(), area.Height(), surface_->Format(), none);
  // The copy's place in surface pixels is the scroll position at the press, where
  // RestoreBackground draws it back.
  background_at_ = Point(scroll_x_, scroll_y_);
  surface_->DrawTo(0, 0, area.Width(), area.Height(), background_->Canvas(), scroll_x_, scroll_y_);
}

void TDIBUltraviewport::RestoreBackground() {
  if (background_ != nullptr && surface_ != nullptr)
    surface_->Draw(background_at_.X, background_at_.Y, *background_);
}

void TDIBUltraviewport::DrawRubberBand(int32_t x, int32_t y) {
  int32_t sx = start_.X;
  int32_t sy = start_.Y;
  ClientToDIB(sx, sy);
  ClientToDIB(x, y);
  if (surface_ == nullptr) return;
  // The saved copy wipes the previous band off the surface before the new one is drawn.
  RestoreBackground();
  TCanvas& canvas = surface_->Canvas();
  // The canvas's pen and brush styles are saved and put back around the dotted, hollow rectangle.
  const TPenStyle pen_style = canvas.Pen.Style;
  const TBrushStyle brush_style = canvas.Brush.Style;
  canvas.Pen.Style = psDot;
  canvas.Brush.Style = bsClear;
  // The image area begins 3 pixels inside the host, so both corners land
  // under the mouse positions.
  canvas.Rectangle(sx - kInset, sy - kInset, x - kInset, y - kInset);
  canvas.Pen.Style = pen_style;
  canvas.Brush.Style = brush_style;
  Paint();
}

void TDIBUltraviewport::FinishRubberBand(int32_t x, int32_t y) {
  // No drawing happens here: the last band stays on the surface until EndRubberBand restores the
  // copy.
  dragging_ = false;
  band_shown_ = true;
  end_ = Point(x, y);
}

void TDIBUltraviewport::EndRubberBand() {
  // Repainting after the restore shows the surface without the band; the copy is dropped only
  // afterwards.
  RestoreBackground();
  Paint();
  band_shown_ = false;
  background_.reset();
}
