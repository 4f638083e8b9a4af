/*
 * Draws the current room's sectors as 10-pixel cells and turns presses on them into a selected
 * block of sectors. TGridFrame centres the room and converts between 0-based cell indices, pixel
 * rectangles and 1-based columns and rows. TSectorGrid keeps GridBackground, GridCache (background
 * plus cells) and GridSurface, which GridView shows. Each selection outline is drawn on a fresh
 * copy of GridCache, so moving the selection never redraws the cells. The pressed-button flag is
 * shared with the map and the 3D view.
 */
#include "editor/views2d/sector_grid.h"

#include <algorithm>
#include <array>

#include "editor/views2d/colors.h"
#include "editor/views2d/room_map.h"

using namespace views2d;

namespace {
constexpr int32_t kCell = 10;
constexpr int32_t kTile = 100;
}  // namespace

// Centres the room among 20 cells: Width 6 gives OffsetX = 7, and Depth 4 gives OffsetZ = 8.
TGridFrame::TGridFrame(const tcuarto& room) : OffsetX(10 - room.Width / 2), OffsetZ(10 - room.Depth / 2) {}

// i and j are 0-based. The 11-pixel rectangle starts one pixel up and to the left, so neighbouring
// cells share their outline; with the offsets above, cell (0, 0) runs from (69, 109) to (80, 120).
TRect TGridFrame::Cell(int32_t i, int32_t j) const {
  const int32_t x = (i + OffsetX) * kCell;
  const int32_t y = 190 - (j + OffsetZ) * kCell;
  return Rect(x - 1, y - 1, x + kCell, y + kCell);
}

// With OffsetX = 7, x = 75 gives 75 / 10 + 1 - 7 = column 1, the cell drawn at pixel 70.
int32_t TGridFrame::Column(int32_t x) const { return x / kCell + 1 - OffsetX; }

// Pixel rows 190 - 10 k .. 199 - 10 k are cell row k; the row is counted
// from the cell's top pixel, so that a press on the first pixel row of a
// cell (y a multiple of 10) names the cell that is outlined.
int32_t TGridFrame::Row(int32_t y) const { return 20 - y / kCell - OffsetZ; }

TColor GridCellColor(const tcuarto& room, const tcuarto_sector& sector) {
  // A floor or ceiling at or above the room's height greys the cell before any door is considered.
  if (sector.Floor >= room.Height || sector.Ceiling >= room.Height) return kGray;
  if (sector.WallDoorRoom != 0 || sector.FloorDoorRoom != 0) return kBlack;
  return kAqua;
}

int SectorDoorRoom(const tcuarto& room, int32_t column, int32_t row) {
  const tcuarto_sector* sector = RoomSector(room, column, row);
  if (sector == nullptr) return 0;
  const bool border = column == 1 || column == room.Width || row == 1 || row == room.Depth;
  // Border sectors answer their wall door and inner ones their floor door; the result is 0 outside
  // the grid.
  return border ? sector->WallDoorRoom : sector->FloorDoorRoom;
}

TSectorGrid::TSectorGrid(tcuarto_list& project, bool& viewMouseDown, int32_t width, int32_t height)
    : GridSurface(std::make_unique<TDIBUltra>(width, height, dibRGB565)),
      GridBackground(std::make_unique<TDIBUltra>(width, height, dibRGB565)),
      GridCache(std::make_unique<TDIBUltra>(width, height, dibRGB565)),
      project_(project),
      viewMouseDown_(viewMouseDown) {}

void TSectorGrid::Paint() {
  if (GridView != nullptr) GridView->Paint();
}

void TSectorGrid::DrawGridBackground(const TBitmap* tile) {
  TCanvas& canvas = GridSurface->Canvas();
  if (tile != nullptr) {
    for (int32_t a = 0; a <= 1; ++a)
      for (int32_t b = 0; b <= 1; ++b) canvas.Draw(kTile * a, kTile * b, *tile);
  } else {
    canvas.FillRectSolid(Rect(0, 0, GridSurface->Width(), GridSurface->Height()), kBlack);
  }
  // Both copies get the bare background, so until DrawSectorGrid runs, the cache and any selection
  // show no cells.
  GridBackground->Draw(0, 0, *GridSurface);
  GridCache->Draw(0, 0, *GridSurface);
}

void TSectorGrid::DrawSectorGrid(TDIBUltra& surface) {
  surface.Draw(0, 0, *GridBackground);
  TCanvas& canvas = surface.Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Pen.Color = kBlack;
  canvas.Pen.Style = psSolid;
  canvas.Pen.Width = 1;
  if (const tcuarto* room = RoomOf(project_, project_.CurrentRoom)) {
    const TGridFrame frame(*room);
    for (int32_t j = 0; j < room->Depth; ++j) {
      for (int32_t i = 0; i < room->Width; ++i) {
        const tcuarto_sector* sector = RoomSector(*room, i + 1, j + 1);
        if (sector == nullptr) continue;
        surface.SetBrushColor(GridCellColor(*room, *sector));
        canvas.Rectangle(frame.Cell(i, j));
      }
    }
    // The closed half of a split door sector, over the cells.
    surface.SetBrushColor(kAqua);
    for (int32_t j = 0; j < room->Depth; ++j) {
      for (int32_t i = 0; i < room->Width; ++i) {
        const tcuarto_sector* sector = RoomSector(*room, i + 1, j + 1);
        if (sector == nullptr || sector->FloorDoorRoom == 0) continue;
        const TRect c = frame.Cell(i, j);
        const int32_t L = c.Left, T = c.Top, R = c.Right, B = c.Bottom;
        std::array<TPoint, 3> triangle;
        // Split 1 cuts along the bottom-left to top-right diagonal and split 2 along the other.
        // FloorDoorHalf 1 paints the triangle holding the right edge, and any other value paints
        // the one holding the left edge.
        if (sector->FloorSplit == 1 && sector->FloorDoorHalf == 1)
          triangle = {Point(L - 1, B - 1), Point(R - 1, T - 1), Point(R - 1, B - 1)};
        else if (sector->FloorSplit == 1)
          triangle = {Point(L, B), Point(R, T), Point(L, T)};
        else if (sector->FloorSplit == 2 && sector->FloorDoorHalf == 1)
          triangle = {Point(L - 1, T), Point(R - 1, B), Point(R - 1, T)};
        else if (sector->FloorSplit == 2)
          triangle = {Point(L, T - 1), Point(R, B - 1), Point(L, B - 1)};
        else
          continue;
        canvas.Polygon(triangle);
      }
    }
  }
  // The cache keeps the cells without any outline, so later selections are drawn on a copy of it.
  GridCache->Draw(0, 0, surface);
}

void TSectorGrid::Outline(TDIBUltra& surface, const TRect& rect) {
  TCanvas& canvas = surface.Canvas();
  canvas.Pen.Color = kRed;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(rect);
  canvas.Pen.Color = kBlack;
  canvas.Brush.Style = bsSolid;
}

void TSectorGrid::SelectGridBlock(TDIBUltra& surface, int32_t x, int32_t y) {
  // Snaps to the cell's top-left pixel: x = 73 and y = 118 give 70 and 110.
  GridStartX = x / kCell * kCell;
  GridStartY = y / kCell * kCell;
  surface.Draw(0, 0, *GridCache);
  Outline(surface, Rect(GridStartX - 1, GridStartY - 1, GridStartX + kCell, GridStartY + kCell));
  Paint();
  if (const tcuarto* room = RoomOf(project_, project_.CurrentRoom)) {
    const TGridFrame frame(*room);
    // Both corners start on the pressed cell; without a current room, the previous block stays.
    SelectedBlock = {frame.Column(x), frame.Row(GridStartY), frame.Column(x), frame.Row(GridStartY)};
  }
}

void TSectorGrid::ExtendGridBlock(TDIBUltra& surface, int32_t x, int32_t y) {
  const tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  if (room == nullptr) return;
  surface.Draw(0, 0, *GridCache);
  const int32_t cx = x / kCell * kCell;
  const int32_t cy = y / kCell * kCell;
  // The outline appears only once the pointer leaves the start cell.
  if (cx != GridStartX || cy != GridStartY) {
    Outline(surface, Rect(std::min(GridStartX, cx) - 1, std::min(GridStartY, cy) - 1,
                          std::max(GridStartX, cx) + kCell, std::max(GridStartY, cy) + kCell));
  }
  const TGridFrame frame(*room);
  // Corners are stored as pressed and reached, not sorted, so the second column or row may be
  // smaller than the first.
  SelectedBlock = {frame.Column(GridStartX), frame.Row(GridStartY), frame.Column(x), frame.Row(cy)};
  Paint();
}

void TSectorGrid::ShowBlock(const std::array<int32_t, 4>& block) {
  SelectedBlock = block;
  DrawSectorGrid(*GridSurface);
  if (const tcuarto* room = RoomOf(project_, project_.CurrentRoom)) {
    const TGridFrame frame(*room);
    // block holds 1-based {column, row, column, row}, and the outline covers both corner cells in
    // either order.
    const TRect first = frame.Cell(block[0] - 1, block[1] - 1);
    const TRect second = frame.Cell(block[2] - 1, block[3] - 1);
    Outline(*GridSurface, Rect(std::min(first.Left, second.Left), std::min(first.Top, second.Top),
                               std::max(first.Right, second.Right), std::max(first.Bottom, second.Bottom)));
  }
  Paint();
}

void TSectorGrid::ShowSectorDoorRoom() {
  const tcuarto* room = RoomOf(project_, project_.CurrentRoom);
  const int value = room != nullptr ? SectorDoorRoom(*room, SelectedBlock[0], SelectedBlock[1]) : 0;
  if (Hooks.SetNeighbourSpin) Hooks.SetNeighbourSpin(value);
}

void TSectorGrid::ToSurface(int32_t& x, int32_t& y) const {
  // The view shows the surface inside its host's frame: a press must name
  // the cell drawn under the pointer, not one a few pixels up and left.
  if (GridView == nullptr) return;
  x -= TDIBUltraviewport::kImageInset;
  y -= TDIBUltraviewport::kImageInset;
}

void TSectorGrid::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (project_.RoomCount == 0) return;
  ToSurface(x, y);
  viewMouseDown_ = true;
  SelectGridBlock(*GridSurface, x, y);
  const bool ctrl = (shift & ssCtrl) != 0;
  // Every press selects a cell. After that, left without Ctrl runs DoorClick, any button with Ctrl
  // shows the cell's door room, and right without Ctrl does nothing more.
  if (button == mbLeft && !ctrl) {
    if (Hooks.DoorClick) Hooks.DoorClick();
  } else if (ctrl) {
    ShowSectorDoorRoom();
  }
}

void TSectorGrid::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (project_.RoomCount == 0) return;
  ToSurface(x, y);
  // The block grows only while the shared press flag is set and the right button is held.
  if (viewMouseDown_ && (shift & ssRight) != 0) ExtendGridBlock(*GridSurface, x, y);
}

void TSectorGrid::MouseUp() { viewMouseDown_ = false; }
