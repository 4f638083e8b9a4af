/*
 * Pixel checks on whole-screen screenshots that find what the editor drew: counts of a colour in
 * an area, a red marker, a solid square or patch, a highlighted list line, and the screen point of
 * a grid sector. Scans clip their area to the image, so an area partly off the screen reads only
 * the pixels that exist. Exact matches compare RGB with alpha masked off; near matches use
 * Distance, the sum of the channel differences. Each function reads only the image it is given and
 * keeps no state.
 */
#include "screen_checks.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor/views2d/sector_grid.h"
#include "graphics/dib/dib_viewport.h"

namespace session_test {
namespace {

int Distance(const QColor& a, const QColor& b)
{
  // Ranges from 0 to 765: (10,20,30) against (13,18,30) gives 5.
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

QPoint GridCellPoint(const QRect& grid, int width, int depth, int column, int row)
{
  tcuarto room;
  room.Width = static_cast<uint16_t>(width);
  room.Depth = static_cast<uint16_t>(depth);
  // Columns and rows are counted from 1 here and from 0 by Cell.
  const TRect cell = TGridFrame(room).Cell(column - 1, row - 1);
  const int inset = TDIBUltraviewport::kImageInset;
  // The cell's midpoint in the image, moved by the image's inset in the viewport and then by the
  // grid's place on the screen.
  return grid.topLeft() + QPoint((cell.Left + cell.Right) / 2 + inset, (cell.Top + cell.Bottom) / 2 + inset);
}

int CountColour(const QImage& screen, const QRect& area, QRgb colour)
{
  int count = 0;
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += (screen.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
  return count;
}

int CountNear(const QImage& screen, const QRect& area, const QColor& colour, int tolerance)
{
  int count = 0;
  const QRect inside = area.intersected(screen.rect());
  // Only every second pixel in each direction is tested, so the count is about a quarter of the
  // matching pixels.
  for (int y = inside.top(); y <= inside.bottom(); y += 2)
    for (int x = inside.left(); x <= inside.right(); x += 2) count += Distance(screen.pixelColor(x, y), colour) < tolerance;
  return count;
}

QPoint RedPoint(const QImage& screen, const QRect& area)
{
  const auto red = [&screen](int x, int y) {
    const QColor c = screen.pixelColor(x, y);
    return c.red() > 100 && c.green() < 40 && c.blue() < 40;
  };
  // Shrinking by one keeps every 3×3 neighbourhood inside the image.
  const QRect inside = area.intersected(screen.rect()).adjusted(1, 1, -1, -1);
  // Rows are tried from the bottom up, each left to right; the first pixel whose whole 3×3 patch
  // is red wins, and (0,0) comes back when none is.
  for (int y = inside.bottom(); y >= inside.top(); --y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      bool patch = true;
      for (int dy = -1; dy <= 1 && patch; ++dy)
        for (int dx = -1; dx <= 1 && patch; ++dx) patch = red(x + dx, y + dy);
      if (patch) return QPoint(x, y);
    }
  }
  return {};
}

bool HasSolidSquare(const QImage& screen, const QRect& area, QRgb colour, int size)
{
  const QRect inside = area.intersected(screen.rect());
  // Only squares that fit wholly inside the clipped area are tried.
  for (int y = inside.top(); y + size - 1 <= inside.bottom(); ++y) {
    for (int x = inside.left(); x + size - 1 <= inside.right(); ++x) {
      bool solid = true;
      for (int dy = 0; dy < size && solid; ++dy)
        for (int dx = 0; dx < size && solid; ++dx)
          solid = (screen.pixel(x + dx, y + dy) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
      if (solid) return true;
    }
  }
  return false;
}

bool ShowsSomething(const QImage& screen, const QRect& area)
{
  if (screen.isNull()) return false;
  // The middle half of the area in each direction, centred on it.
  const QRect middle(area.center() - QPoint(area.width() / 4, area.height() / 4), area.size() / 2);
  QSet<QRgb> colours;
  int drawn = 0, all = 0;
  for (int y = middle.top(); y <= middle.bottom(); y += 2) {
    for (int x = middle.left(); x <= middle.right(); x += 2) {
      const QRgb c = screen.pixel(x, y) & 0xFFFFFFu;
      colours.insert(c);
      drawn += c != 0xFFFFFFu;
      ++all;
    }
  }
  // Needs more than two colours and at least one sample in twenty not white: 400 samples need 20.
  return colours.size() > 2 && drawn * 20 >= all;
}

QRect HighlightedLine(const QImage& screen, const QRect& list, int height)
{
  const QRect inside = list.intersected(screen.rect());
  // The colour of most of the pixel row, or white when no colour is.
  const auto rowColour = [&](int y) {
    QHash<QRgb, int> counts;
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[screen.pixel(x, y) & 0xFFFFFFu];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      if (it.value() * 10 >= inside.width() * 6) return it.key();
    return QRgb(0xFFFFFFu);
  };
  // The selection's colour may shade from row to row.
  int start = -1;
  // Running one row past the bottom closes a run that reaches the bottom edge.
  for (int y = inside.top(); y <= inside.bottom() + 1; ++y) {
    const bool coloured = y <= inside.bottom() && rowColour(y) != 0xFFFFFFu;
    if (coloured && start < 0) start = y;
    if (coloured || start < 0) continue;
    // The first run of coloured rows at least `height` tall is returned; shorter runs are dropped
    // and the search goes on.
    if (y - start >= height) return QRect(inside.left(), start, inside.width(), y - start);
    start = -1;
  }
  return {};
}

QRect ColourBounds(const QImage& screen, const QRect& area, const QColor& colour)
{
  QRect bounds;
  const QRect inside = area.intersected(screen.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (Distance(screen.pixelColor(x, y), colour) < 16) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QPoint SolidPoint(const QImage& screen, const QRect& area, const QColor& colour, int tolerance, int half)
{
  // Shrinking by `half` leaves only centres whose whole (2·half+1)-wide square lies within the
  // clipped area; an area too small for one square gives (0,0).
  const QRect inside = area.intersected(screen.rect()).adjusted(half, half, -half, -half);
  if (inside.isEmpty()) return {};
  // Whether each pixel of the rectangle, with its margin, is near the colour.
  std::vector<std::vector<bool>> near(static_cast<std::size_t>(inside.height() + 2 * half));
  for (int y = 0; y < inside.height() + 2 * half; ++y) {
    auto& row = near[static_cast<std::size_t>(y)];
    row.resize(static_cast<std::size_t>(inside.width() + 2 * half));
    for (int x = 0; x < inside.width() + 2 * half; ++x)
      row[static_cast<std::size_t>(x)] =
          Distance(screen.pixelColor(inside.left() - half + x, inside.top() - half + y), colour) < tolerance;
  }
  std::vector<QPoint> middles;
  for (int y = 0; y < inside.height(); ++y) {
    for (int x = 0; x < inside.width(); ++x) {
      bool solid = true;
      for (int dy = 0; dy <= 2 * half && solid; ++dy)
        for (int dx = 0; dx <= 2 * half && solid; ++dx)
          solid = near[static_cast<std::size_t>(y + dy)][static_cast<std::size_t>(x + dx)];
      if (solid) middles.emplace_back(inside.left() + x, inside.top() + y);
    }
  }
  if (middles.empty()) return {};
  long long sx = 0, sy = 0;
  for (const QPoint& p : middles) {
    sx += p.x();
    sy += p.y();
  }
  // The mean of all centres may lie outside a bent region, so the centre nearest to it, by
  // Manhattan distance, is returned instead.
  const QPoint centre(static_cast<int>(sx / static_cast<long long>(middles.size())),
                      static_cast<int>(sy / static_cast<long long>(middles.size())));
  return *std::min_element(middles.begin(), middles.end(), [&](const QPoint& a, const QPoint& b) {
    return (a - centre).manhattanLength() < (b - centre).manhattanLength();
  });
}

}  // namespace session_test
