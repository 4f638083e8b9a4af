// What a screenshot of the session shows: colours counted and found in a
// rectangle of the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

namespace session_test {

// The screen point in the middle of a cell of the sector grid shown at
// `grid`, for a room of that size (columns and rows counted from 1, the
// border ring included).
QPoint GridCellPoint(const QRect& grid, int width, int depth, int column, int row);

// Pixels of exactly that colour in the rectangle.
int CountColour(const QImage& screen, const QRect& area, QRgb colour);

// Pixels of every other column and row of the rectangle whose colour lies
// within `tolerance` (the sum of the channel differences) of `colour`.
int CountNear(const QImage& screen, const QRect& area, const QColor& colour, int tolerance);

// A point of the rectangle in the middle of a red patch (red, with no green
// or blue, over 3 x 3 pixels), the lowest first; a null point when there is
// none.
QPoint RedPoint(const QImage& screen, const QRect& area);

// Whether the rectangle holds a solid square of that colour, `size` wide: a
// filled cell, not a one-pixel line.
bool HasSolidSquare(const QImage& screen, const QRect& area, QRgb colour, int size);

// Whether the middle half of the rectangle shows something drawn on the 3D
// view's white: faces without a texture are white too, so a few hundredths
// of other colours (edges, textures, objects) are enough.
bool ShowsSomething(const QImage& screen, const QRect& area);

// The line of a list drawn in the selection's colour: the first band of at
// least `height` pixel rows, each mostly of one colour (which may shade from
// row to row) that is not the list's white; empty when there is none.
QRect HighlightedLine(const QImage& screen, const QRect& list, int height);

// The bounds of the pixels of the rectangle near that colour.
QRect ColourBounds(const QImage& screen, const QRect& area, const QColor& colour);

// A point of the rectangle inside a patch of that colour: the middle of a
// square 2 x half + 1 wide whose every pixel lies within `tolerance` of the
// colour, the one nearest the middle of all such squares; a null point when
// there is none.
QPoint SolidPoint(const QImage& screen, const QRect& area, const QColor& colour, int tolerance, int half);

}  // namespace session_test
