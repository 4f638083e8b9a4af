// The Qt side of the 2D views: a control that hosts a TDIBUltraviewport and
// a scroll-bar adapter over a QScrollBar.
//
//   TDIBHostWidget* grid = new TDIBHostWidget(form);   // placed like any control
//   grid->setGeometry(11, 27, 205, 205);
//   TDIBUltraviewport view(*grid);
//   TDIBQtScrollBar bar(new QScrollBar(form));
//   view.SetVertScrollBar(&bar);
//   view.SetDIB(&surface);
//   view.Paint();                                     // shows on the next paint
//   grid->OnMouseDown = [](TMouseButton b, TShiftState s, int x, int y) {...};
//
// The view paints into the form's canvas at the host's place on the form (the
// host's rectangle inset by 3 pixels); the host keeps that canvas for the part
// of the form it covers and shows it whenever the window system repaints.
// Mouse events arrive in host coordinates, as the view's ClientToDIB and
// rubber band take them.
#pragma once

#include <QWidget>
#include <functional>

#include "graphics/dib/dib_viewport.h"
#include "graphics/shift_state.h"
#include "platform/gdi/bitmap.h"

class QScrollBar;

class TDIBHostWidget : public QWidget, public TDIBHost {
 public:
  using TButtonHandler = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
  using TMoveHandler = std::function<void(TShiftState shift, int x, int y)>;

  explicit TDIBHostWidget(QWidget* parent = nullptr);

  // TDIBHost: the rectangle on the parent, in the parent's coordinates.
  int32_t Left() const override { return x(); }
  int32_t Top() const override { return y(); }
  int32_t Width() const override { return width(); }
  int32_t Height() const override { return height(); }
  void SetVisible(bool visible) override { setVisible(visible); }
  TCanvas& FormCanvas() override;
  void Painted(const TRect& area) override;

  // The form's pixel under a point of the host (what the host shows there);
  // for tests and the screen check.
  TColor ShownPixel(int x, int y);

  TButtonHandler OnMouseDown;
  TMoveHandler OnMouseMove;
  TButtonHandler OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Grows the canvas to reach the host's bottom right corner on the form.
  void FitCanvas();

  TBitmap canvas_;
};

// A QScrollBar as the scroll bar of a 2D view. The bar is not owned; its
// value changes reach whoever connects to it.
class TDIBQtScrollBar final : public TDIBScrollBar {
 public:
  explicit TDIBQtScrollBar(QScrollBar* bar) : bar_(bar) {}
  QScrollBar* Bar() const { return bar_; }

  int32_t Position() const override;
  void SetPosition(int32_t position) override;
  int32_t Min() const override;
  int32_t Max() const override;
  void SetRange(int32_t min, int32_t max) override;
  void SetKind(TScrollBarKind kind) override;
  int32_t Width() const override;
  int32_t Height() const override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetVisible(bool visible) override;

 private:
  QScrollBar* bar_;
};
