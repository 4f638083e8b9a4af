/*
 * Loads the background tile and builds and redraws the room map and the sector grid together; both
 * views share one ViewMouseDown flag held here.
 */
#include "editor/views2d/views2d.h"

#include "platform/picture/picture.h"

// The path is plain concatenation, so programFolder must already end with a separator. Only
// EPictureError is caught; it leaves Bitmap empty and sets Message.
TGridTile LoadGridTile(const std::string& programFolder) {
  TGridTile tile;
  try {
    tile.Bitmap = LoadPicture(programFolder + "gridmap.bmp");
  } catch (const EPictureError& e) {
    tile.Message = std::string("gridmap.bmp could not be read, the 2D views are drawn without it: ") + e.what();
  }
  return tile;
}

TViews2D::TViews2D(tcuarto_list& project, int32_t gridWidth, int32_t gridHeight)
    : Map(project, ViewMouseDown), Grid(project, ViewMouseDown, gridWidth, gridHeight) {}

// Clears the shared press flag, then builds the grid's background and the map's background from
// the same tile.
void TViews2D::Setup(const TBitmap* tile) {
  ViewMouseDown = false;
  Map.MapDragAllowed = true;
  Grid.DrawGridBackground(tile);
  Map.BuildBackground(tile);
}

// Both views are drawn first and then painted.
void TViews2D::Redraw2DViews() {
  Map.DrawRoomMap(Map.SamePlaneDown);
  Grid.DrawSectorGrid(*Grid.GridSurface);
  Map.Paint();
  Grid.Paint();
}
