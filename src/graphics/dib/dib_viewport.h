// A scrolling view of a memory surface inside a host control of a form, with
// a dotted rubber band for dragged selections.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/dib/dib_ultra.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/geometry.h"

// The control that frames a view, as the window layer provides it.
class TDIBHost {
 public:
  virtual ~TDIBHost() = default;
  // The control's rectangle on its owner form.
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // The owner form's canvas, where the view paints.
  virtual TCanvas& FormCanvas() = 0;
  // Told after the view painted this rectangle of the form's canvas.
  virtual void Painted(const TRect& /*area*/) {}
};

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

// A scroll bar beside the host, as the window layer provides it. The bar
// keeps its position inside its range.
class TDIBScrollBar {
 public:
  virtual ~TDIBScrollBar() = default;
  virtual int32_t Position() const = 0;
  virtual void SetPosition(int32_t position) = 0;
  virtual int32_t Min() const = 0;
  virtual int32_t Max() const = 0;
  virtual void SetRange(int32_t min, int32_t max) = 0;
  virtual void SetKind(TScrollBarKind kind) = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual void SetVisible(bool visible) = 0;
};

class TDIBUltraviewport {
 public:
  // The host is not owned and must outlive the viewport.
  explicit TDIBUltraviewport(TDIBHost& host);
  virtual ~TDIBUltraviewport();
  TDIBUltraviewport(const TDIBUltraviewport&) = delete;
  TDIBUltraviewport& operator=(const TDIBUltraviewport&) = delete;

  // Attaches a surface (not owned; nullptr detaches) and sets the attached
  // scroll bars' ranges from it.
  void SetDIB(TDIBUltra* surface);
  TDIBUltra* DIB() const { return surface_; }
  // Attach a scroll bar (not owned): it takes the host's width (height), is
  // placed 3 pixels below (right of) the host and gets its range.
  void SetHorzScrollBar(TDIBScrollBar* bar);
  void SetVertScrollBar(TDIBScrollBar* bar);
  // Shows or hides the host and the attached scroll bars with the view.
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

  // Copies the visible part of the surface, at the scroll bars' positions,
  // into the image area of the form's canvas; the part of the image area
  // that the surface does not reach is painted black.
  void Paint();
  // A point of the host control in surface pixels: the scroll position
  // added; -1, -1 while hidden or without a surface.
  void ClientToDIB(int32_t& x, int32_t& y);
  // The surface pixel drawn under a point of the host: ClientToDIB with the
  // image inset taken off (what a press on the picture names).
  void PixelUnder(int32_t& x, int32_t& y);

  // The rubber band (host coordinates).
  void BeginRubberBand(int32_t x, int32_t y);
  void DrawRubberBand(int32_t x, int32_t y);
  void FinishRubberBand(int32_t x, int32_t y);
  void SetRubberBandStart(int32_t x, int32_t y) { FinishRubberBand(x, y); }
  void EndRubberBand();
  // Start corner first, then the end corner, in no particular order.
  TRect RubberBand() const { return Rect(start_.X, start_.Y, end_.X, end_.Y); }
  bool Dragging() const { return dragging_; }
  bool BandShown() const { return band_shown_; }

  // The image area begins this many pixels inside the host on each side.
  static constexpr int32_t kImageInset = 3;
  // The host rectangle inset by kImageInset pixels on each side.
  TRect ImageArea() const;
  int32_t ScrollX() const { return scroll_x_; }
  int32_t ScrollY() const { return scroll_y_; }

 private:
  void ReadScrollPositions();
  void SetScrollRange(TDIBScrollBar& bar, int32_t surface_size, int32_t host_size);
  void RestoreBackground();

  TDIBHost& host_;
  TDIBUltra* surface_ = nullptr;
  std::unique_ptr<TDIBUltra> background_;
  TPoint background_at_;
  int32_t scroll_x_ = 0;
  int32_t scroll_y_ = 0;
  TDIBScrollBar* horz_ = nullptr;
  TDIBScrollBar* vert_ = nullptr;
  bool visible_ = true;
  bool dragging_ = false;
  bool band_shown_ = false;
  TPoint start_ = Point(-1, -1);
  TPoint end_ = Point(-1, -1);
};
