// The texture panel: the texture picture's page column with its grid lines,
// on which the user picks the current texture (a 64 x 64 tile with the left
// button, a rectangle on the 16-pixel grid with the right button dragged,
// always inside one page).
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/shift_state.h"
#include "graphics/dib/dib_ultra.h"
#include "graphics/dib/dib_viewport.h"

class TTexturePanel {
 public:
  // The panel's surface before the first picture: the control's size.
  TTexturePanel(int32_t width, int32_t height);

  // Takes a page column (16-bit, 256 wide, whole pages): the panel surface
  // gets its size, the grid lines are drawn on the kept copy and the panel
  // shows it; the mouse is taken from now on.
  void Install(const TBitmap& column);
  // Back to no picture, as before the first: an empty surface of the
  // control's size; the mouse is ignored until the next picture.
  void Uninstall();

  // Window coordinates of the panel control; scroll is the vertical scroll
  // bar's position. Presses beside the picture are ignored.
  void MouseDown(TMouseButton button, int32_t x, int32_t y, int32_t scroll);
  void MouseMove(int32_t x, int32_t y, int32_t scroll);
  void MouseUp() { TextureSelecting = false; }

  // The selections themselves (the surface redrawn first by the caller).
  void SelectTextureTile(int32_t x, int32_t y, int32_t scroll);
  void SelectTextureCell(int32_t x, int32_t y, int32_t scroll);
  void ExtendTextureCell(int32_t x, int32_t y, int32_t scroll);
  // Outlines the current texture and scrolls to it.
  void ShowTextureRect(TDIBScrollBar& scrollBar);
  void Paint();

  TBitmap TexturePicture;  // the column with the grid lines
  std::unique_ptr<TDIBUltra> TexturePanelSurface;
  TDIBUltraviewport* TexturePanelView = nullptr;  // set by the window (not owned)
  bool NoTexturePicture = true;
  bool TextureSelecting = false;
  TRect TextureSelection;  // panel pixels, all pages
  int32_t CurrentTexturePage = 0;
  TRect CurrentTextureRect;  // pixels of its page

 private:
  // Whether a press lands on the picture (inside the image area's first 256
  // columns and the picture's rows).
  bool OnPicture(int32_t x, int32_t y, int32_t scroll) const;
  void Redraw();
  void Outline(const TRect& rect);
  void TakeSelection();

  int32_t controlWidth_, controlHeight_;
};
