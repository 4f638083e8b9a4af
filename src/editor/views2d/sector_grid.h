// The sector grid: the current room's sectors as 10-pixel cells in a fixed
// 20 x 20 frame (rows growing upward), coloured by kind, on which the user
// selects the sector block that the door, block and generator commands use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/shift_state.h"
#include "graphics/dib/dib_ultra.h"
#include "graphics/dib/dib_viewport.h"
#include "scene/project.h"

// The grid's hint.
inline constexpr const char* kSectorGridHint =
    "Righ+click= select block sectors, click=put door in single sector";

// Where a room's sector (i + 1, j + 1) lies: the frame offsets ox, oz and the
// cell rectangle (left, top inclusive; right, bottom exclusive; neighbouring
// cells share their border line).
struct TGridFrame {
  int32_t OffsetX = 0;
  int32_t OffsetZ = 0;
  explicit TGridFrame(const tcuarto& room);
  TRect Cell(int32_t i, int32_t j) const;
  // The 1-based column and row of a grid pixel.
  int32_t Column(int32_t x) const;
  int32_t Row(int32_t y) const;
};

// The fill of a sector's cell: gray when solid, black for a door, aqua
// otherwise.
TColor GridCellColor(const tcuarto& room, const tcuarto_sector& sector);

// The door room shown for a sector of the room: the wall door on the border
// ring, the floor door inside, 0 outside the grid.
int SectorDoorRoom(const tcuarto& room, int32_t column, int32_t row);

struct TGridHooks {
  // The "Door" button, for the single sector just selected.
  std::function<void()> DoorClick;
  // The neighbour spin edit (its change handler runs).
  std::function<void(int room)> SetNeighbourSpin;
};

class TSectorGrid {
 public:
  // Surfaces of the grid control's size.
  TSectorGrid(tcuarto_list& project, bool& viewMouseDown, int32_t width, int32_t height);

  // The empty grid: the tile drawn 2 x 2 times (plain black without one),
  // kept as GridBackground and GridCache.
  void DrawGridBackground(const TBitmap* tile);
  // The current room's cells onto the surface, split-door halves after them;
  // GridCache is taken afterwards. The caller paints.
  void DrawSectorGrid(TDIBUltra& surface);
  // Start and extend a block selection at a grid pixel.
  void SelectGridBlock(TDIBUltra& surface, int32_t x, int32_t y);
  void ExtendGridBlock(TDIBUltra& surface, int32_t x, int32_t y);
  // A block selected elsewhere (the 3D view's block drag): it becomes the
  // selection, the grid is redrawn with the block's outline and painted.
  void ShowBlock(const std::array<int32_t, 4>& block);
  // The door room of the block's first sector, into the neighbour spin edit.
  void ShowSectorDoorRoom();
  void Paint();

  // Points of the grid's host control while the grid is shown through
  // GridView (the surface begins a few pixels inside the host), else points
  // of the surface.
  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  void MouseMove(TShiftState shift, int32_t x, int32_t y);
  void MouseUp();

  std::unique_ptr<TDIBUltra> GridSurface;
  std::unique_ptr<TDIBUltra> GridBackground;
  std::unique_ptr<TDIBUltra> GridCache;
  TDIBUltraviewport* GridView = nullptr;  // set by the window (not owned)
  int32_t GridStartX = 0;
  int32_t GridStartY = 0;
  // First column, first row, second column, second row (1-based, not
  // sorted); may lie outside the room after a press beside its cells.
  std::array<int32_t, 4> SelectedBlock{};
  TGridHooks Hooks;

 private:
  void Outline(TDIBUltra& surface, const TRect& rect);
  // A point of the host control as a point of the grid surface.
  void ToSurface(int32_t& x, int32_t& y) const;

  tcuarto_list& project_;
  bool& viewMouseDown_;
};
