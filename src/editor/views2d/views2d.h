// The two flat views of the main window together: the room map and the
// sector grid, made and drawn as one at start-up and after room changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editor/views2d/room_map.h"
#include "editor/views2d/sector_grid.h"

// The 100 x 100 tile behind both views, read from the program folder. A
// missing or unreadable file gives none (the views draw a plain background)
// and the message to show once.
struct TGridTile {
  std::optional<TBitmap> Bitmap;
  std::string Message;
};
TGridTile LoadGridTile(const std::string& programFolder);

class TViews2D {
 public:
  TViews2D(tcuarto_list& project, int32_t gridWidth, int32_t gridHeight);

  // The start-up drawing of both views from the tile (or without one).
  void Setup(const TBitmap* tile);
  // The whole map with the same-plane switch's state, the grid, both painted.
  void Redraw2DViews();

  bool ViewMouseDown = false;
  TRoomMap Map;
  TSectorGrid Grid;
};
