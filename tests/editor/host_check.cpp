/*
 * Builds a viewport on the host for each check: one paints an oversized green RGB565 surface and
 * reads the shown pixels back, the other attaches a scroll bar through its adapter and reports
 * where it lands.
 */
#include "host_check.h"

#include <QScrollBar>

#include "graphics/qt/dib_host.h"

QWidget* AsWidget(TDIBHostWidget& host) { return &host; }

bool HostShowsAPaintedSurface(TDIBHostWidget& host)
{
  constexpr TColor kGreen = 0x00FF00;
  TDIBUltra surface(host.width() + 10, host.height() + 10, dibRGB565);
  surface.Canvas().FillRectSolid(Rect(0, 0, surface.Width(), surface.Height()), kGreen);
  TDIBUltraviewport view(host);
  // Green showing before any paint would prove nothing, so the check fails early.
  if (host.ShownPixel(3, 3) == kGreen) return false;
  view.SetDIB(&surface);
  view.Paint();
  return host.ShownPixel(3, 3) == kGreen && host.ShownPixel(host.width() - 4, host.height() - 4) == kGreen &&
         host.ShownPixel(2, 2) != kGreen;
}

QRect PlaceVerticalBar(TDIBHostWidget& host, QScrollBar& bar)
{
  TDIBUltraviewport view(host);
  TDIBQtScrollBar adapter(&bar);
  view.SetVertScrollBar(&adapter);
  return bar.geometry();
}
