/*
 * Keeps a bitmap covering the parent form from its top left corner to the host's bottom right
 * corner; views paint into it in form coordinates. Painted turns a form rectangle into a repaint
 * request for the widget's own area, and paintEvent copies the widget's slice of the bitmap to the
 * screen. FitCanvas runs before each canvas access, so the bitmap grows as the host moves or grows
 * and never shrinks. Mouse events reach the optional handlers with the button and the held keys
 * converted.
 */
#include "graphics/qt/dib_host.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "graphics/qt/qt_shift_state.h"

namespace {

// Every button other than right and middle, including any extra buttons, is reported as left.
TMouseButton ButtonOf(Qt::MouseButton button)
{
  switch (button) {
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

// Packs red into the low byte, green into the next and blue above them; for example (255, 128, 0)
// gives 0x0080FF.
TColor SystemColour(const QColor& c)
{
  return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

}  // namespace

// The canvas starts 32-bit and 0 by 0 pixels; FitCanvas gives it its size on first use.
TDIBHostWidget::TDIBHostWidget(QWidget* parent) : QWidget(parent), canvas_(0, 0, pf32bit)
{
  // An opaque paint event tells Qt that paintEvent covers every pixel, so Qt skips clearing the
  // background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDIBHostWidget::FitCanvas()
{
  // The canvas must reach the host's right and bottom edges in parent coordinates; a host at x 11
  // that is 205 wide needs 216 columns.
  const int32_t right = std::max(0, x() + width());
  const int32_t bottom = std::max(0, y() + height());
  // Each side keeps the larger of its old and needed length, so pixels painted earlier stay where
  // they are.
  if (canvas_.Width() >= right && canvas_.Height() >= bottom) return;
  const int32_t oldWidth = canvas_.Width();
  const int32_t oldHeight = canvas_.Height();
  canvas_.SetSize(std::max(right, oldWidth), std::max(bottom, oldHeight));
  // What no view has painted yet shows the form's face.
  const TColor face = SystemColour(palette().color(QPalette::Window));
  TCanvas& c = canvas_.Canvas();
  // The first fill covers the new strip right of the old width over the full height; the second
  // covers only the part below the old height under the old width, so the two fills never overlap.
  c.FillRectSolid(Rect(oldWidth, 0, canvas_.Width(), canvas_.Height()), face);
  c.FillRectSolid(Rect(0, oldHeight, oldWidth, canvas_.Height()), face);
}

TCanvas& TDIBHostWidget::FormCanvas()
{
  FitCanvas();
  return canvas_.Canvas();
}

void TDIBHostWidget::Painted(const TRect& area)
{
  // The area is in form coordinates, so subtracting the host's position gives the widget
  // rectangle. update schedules a paintEvent rather than painting now.
  update(QRect(area.Left - x(), area.Top - y(), area.Width(), area.Height()));
}

TColor TDIBHostWidget::ShownPixel(int px, int py)
{
  FitCanvas();
  // The point is shifted by the host's position because the canvas is in form coordinates.
  return canvas_.Canvas().Pixel(x() + px, y() + py);
}

void TDIBHostWidget::paintEvent(QPaintEvent*)
{
  FitCanvas();
  // The canvas rows are 32-bit blue, green, red, unused: Qt's RGB32.
  const QImage form(canvas_.Bits().data(), canvas_.Width(), canvas_.Height(),
                    static_cast<qsizetype>(canvas_.RowPitch()), QImage::Format_RGB32);
  QPainter painter(this);
  // Draws the part of the form canvas that lies under the host, placed at the widget's origin.
  painter.drawImage(QPoint(0, 0), form, QRect(x(), y(), width(), height()));
}

void TDIBHostWidget::mousePressEvent(QMouseEvent* event)
{
  const QPoint p = event->position().toPoint();
  if (OnMouseDown) OnMouseDown(ButtonOf(event->button()), QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TDIBHostWidget::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint p = event->position().toPoint();
  if (OnMouseMove) OnMouseMove(QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TDIBHostWidget::mouseReleaseEvent(QMouseEvent* event)
{
  const QPoint p = event->position().toPoint();
  // The released button no longer counts as held.
  if (OnMouseUp) OnMouseUp(ButtonOf(event->button()), QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

// Each member passes straight through to the QScrollBar, so bar_ must outlive this adapter.
int32_t TDIBQtScrollBar::Position() const { return bar_->value(); }
void TDIBQtScrollBar::SetPosition(int32_t position) { bar_->setValue(position); }
int32_t TDIBQtScrollBar::Min() const { return bar_->minimum(); }
int32_t TDIBQtScrollBar::Max() const { return bar_->maximum(); }
void TDIBQtScrollBar::SetRange(int32_t min, int32_t max) { bar_->setRange(min, max); }
void TDIBQtScrollBar::SetKind(TScrollBarKind kind)
{
  bar_->setOrientation(kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
}
int32_t TDIBQtScrollBar::Width() const { return bar_->width(); }
int32_t TDIBQtScrollBar::Height() const { return bar_->height(); }
void TDIBQtScrollBar::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
  bar_->setGeometry(left, top, width, height);
}
void TDIBQtScrollBar::SetVisible(bool visible) { bar_->setVisible(visible); }
