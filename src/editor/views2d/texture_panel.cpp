/*
 * Draws a 256-pixel-wide texture column with grid lines onto a kept copy and turns mouse presses
 * on it into a selection rectangle, outlined in lime on the panel surface. Install keeps the
 * picture and draws the grid once. Every press or drag first copies that clean picture back over
 * the surface, which wipes the previous outline. The select and extend methods then set
 * TextureSelection in panel-wide pixels, and TakeSelection splits it into a page index and a
 * page-relative rectangle. ShowTextureRect goes the other way, from page and rectangle back to an
 * outline and a scroll position.
 */
#include "editor/views2d/texture_panel.h"

#include <algorithm>
#include <array>

#include "editor/views2d/colors.h"

using namespace views2d;

namespace {

// The column's width and also the height of one page, so a y coordinate divided by it gives the
// page.
constexpr int32_t kPage = 256;
// The image area starts 3 pixels inside the control; the selection formulas
// count from 2.
constexpr int32_t kInset = 3;

void Line(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const std::array<TPoint, 2> points = {Point(x1, y1), Point(x2, y2)};
  canvas.Polyline(points);
}

}  // namespace

// Until Install, the surface has the control's size in 16-bit 565 format.
TTexturePanel::TTexturePanel(int32_t width, int32_t height)
    : TexturePanelSurface(std::make_unique<TDIBUltra>(width, height, dibRGB565)),
      controlWidth_(width),
      controlHeight_(height) {}

void TTexturePanel::Uninstall() {
  NoTexturePicture = true;
  TextureSelecting = false;
  TexturePicture = TBitmap();
  // Replacing the unique_ptr destroys the old surface, so the view has to be pointed at the new
  // one straight away.
  TexturePanelSurface = std::make_unique<TDIBUltra>(controlWidth_, controlHeight_, dibRGB565);
  if (TexturePanelView != nullptr) TexturePanelView->SetDIB(TexturePanelSurface.get());
  Paint();
}

void TTexturePanel::Install(const TBitmap& column) {
  TexturePicture = column;
  const int32_t height = column.Height();
  TexturePanelSurface = std::make_unique<TDIBUltra>(kPage, height, dibRGB565);
  if (TexturePanelView != nullptr) TexturePanelView->SetDIB(TexturePanelSurface.get());

  // The grid goes onto the kept copy, not the surface, so each Redraw brings the lines back
  // without any outline.
  TCanvas& canvas = TexturePicture.Canvas();
  canvas.Pen.Color = kWhite;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = psSolid;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(0, 0, kPage, height);
  for (int32_t x = 64; x < kPage; x += 64) Line(canvas, x, 0, x, height);
  // One horizontal line per 64 rows inside the picture; every fourth one falls on a page boundary
  // and is drawn in aqua. For a height of 512, i runs from 1 to 7, and the line at y = 256 (i = 4)
  // is aqua.
  for (int32_t i = 1; i <= height / 64 - 1; ++i) {
    canvas.Pen.Color = i % 4 == 0 ? kAqua : kWhite;
    Line(canvas, 0, 64 * i, kPage, 64 * i);
  }
  Redraw();
  Paint();
  // The flag is cleared only after the picture is drawn and shown, and this is what starts mouse
  // handling.
  NoTexturePicture = false;
}

void TTexturePanel::Paint() {
  if (TexturePanelView != nullptr) TexturePanelView->Paint();
}

void TTexturePanel::Redraw() { TexturePanelSurface->Canvas().Draw(0, 0, TexturePicture); }

void TTexturePanel::Outline(const TRect& rect) {
  TCanvas& canvas = TexturePanelSurface->Canvas();
  canvas.Pen.Color = kLime;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = psSolid;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(rect);
}

// For example, a selection whose Top is 273 gives page 1 (273 / 256) and a rectangle top of 17;
// Left and Right are kept as they are.
void TTexturePanel::TakeSelection() {
  const TRect& s = TextureSelection;
  CurrentTexturePage = s.Top / kPage;
  const int32_t top = kPage * CurrentTexturePage;
  CurrentTextureRect = Rect(s.Left, s.Top - top, s.Right, s.Bottom - top);
}

bool TTexturePanel::OnPicture(int32_t x, int32_t y, int32_t scroll) const {
  const int32_t sx = x - kInset;
  // Worked in 64 bits so that y plus a large scroll position cannot overflow.
  const int64_t sy = int64_t{y} - kInset + scroll;
  return sx >= 0 && sx < kPage && sy >= 0 && sy < TexturePicture.Height();
}

void TTexturePanel::MouseDown(TMouseButton button, int32_t x, int32_t y, int32_t scroll) {
  if (NoTexturePicture || !OnPicture(x, y, scroll)) return;
  // Redraws first so that only the new outline is visible.
  Redraw();
  if (button == mbLeft)
    SelectTextureTile(x, y, scroll);
  else
    SelectTextureCell(x, y, scroll);
}

void TTexturePanel::MouseMove(int32_t x, int32_t y, int32_t scroll) {
  if (NoTexturePicture || !TextureSelecting) return;
  Redraw();
  ExtendTextureCell(x, y, scroll);
}

// The last visible column and row (x - 2 = 256, or the picture's last row)
// would name a tile past the picture: they stay in the last one.
void TTexturePanel::SelectTextureTile(int32_t x, int32_t y, int32_t scroll) {
  // For example, x = 258 gives (256) / 64 = 4, which is clamped to column 3. Column 1 gives the
  // rectangle 65..128.
  const int32_t column = std::clamp((x - 2) / 64, 0, kPage / 64 - 1);
  const int32_t row = std::clamp((y - 2 + scroll) / 64, 0, std::max(TexturePicture.Height() / 64 - 1, 0));
  const int32_t left = column * 64 + 1;
  const int32_t top = row * 64 + 1;
  TextureSelection = Rect(left, top, left + 63, top + 63);
  Outline(TextureSelection);
  Paint();
  TakeSelection();
}

void TTexturePanel::SelectTextureCell(int32_t x, int32_t y, int32_t scroll) {
  // Cells are 16 pixels on the same grid. For example, x = 50 gives column 3 and the rectangle
  // 49..64, and it starts a drag.
  const int32_t column = std::clamp((x - 2) / 16, 0, kPage / 16 - 1);
  const int32_t row = std::clamp((y - 2 + scroll) / 16, 0, std::max(TexturePicture.Height() / 16 - 1, 0));
  const int32_t left = column * 16 + 1;
  const int32_t top = row * 16 + 1;
  TextureSelection = Rect(left, top, left + 15, top + 15);
  TextureSelecting = true;
  Outline(TextureSelection);
  Paint();
  TakeSelection();
}

void TTexturePanel::ExtendTextureCell(int32_t x, int32_t y, int32_t scroll) {
  TRect& s = TextureSelection;
  // Right and Bottom snap to the far edge of the cell under the pointer. For example, x = 100
  // gives 98 / 16 = 6, so Right = 112.
  s.Right = std::min((x - 2) / 16 * 16 + 16, kPage);
  s.Bottom = (y - 2 + scroll) / 16 * 16 + 16;
  // Only growing right and down, inside the start page.
  if ((s.Bottom - 16) / kPage != CurrentTexturePage || s.Left >= s.Right || s.Top >= s.Bottom) return;
  Outline(s);
  Paint();
  TakeSelection();
}

void TTexturePanel::ShowTextureRect(TDIBScrollBar& scrollBar) {
  Redraw();
  const int32_t top = kPage * CurrentTexturePage;
  // The panel-wide row of the rectangle's top, clamped to the scroll bar's range. For example,
  // page 1 with a top of 17 gives 273.
  const int32_t position = top + CurrentTextureRect.Top;
  scrollBar.SetPosition(std::clamp(position, scrollBar.Min(), scrollBar.Max()));
  const TRect& r = CurrentTextureRect;
  Outline(Rect(r.Left + 1, top + r.Top + 1, r.Right + 1, top + r.Bottom + 1));
  Paint();
}
