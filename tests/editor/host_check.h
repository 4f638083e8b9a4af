// Checks of the 2D view hosts that need the drawing surfaces. They live in a
// file of their own: the surfaces' colour type and the project's share a
// name and cannot meet in one file.
#pragma once

#include <QRect>

class QScrollBar;
class QWidget;
class TDIBHostWidget;

// The host as the widget the registry holds.
QWidget* AsWidget(TDIBHostWidget& host);
// A view painting a green surface on the host shows green inside its frame.
bool HostShowsAPaintedSurface(TDIBHostWidget& host);
// Where a view on the host puts the bar as its vertical scroll bar.
QRect PlaceVerticalBar(TDIBHostWidget& host, QScrollBar& bar);
