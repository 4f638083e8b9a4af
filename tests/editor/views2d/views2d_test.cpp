/*
 * Tests loading the grid tile picture and how the 2D views behave without it. A missing file
 * leaves no bitmap and a message that names gridmap.bmp. Setup with no tile still resets the mouse
 * state and draws plain views. Redraw2DViews then shows a newly added current room on both the map
 * and the grid.
 */
#include "editor/views2d/views2d.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/views2d/colors.h"
#include "views2d_support.h"

namespace {

using namespace views2d;
using namespace views2d_test;

TEST(GridTile, TheProgramsTileIsRead) {
  // Reads the tile from the resources folder of the source tree. It expects a 100 x 100 picture
  // and an empty message.
  const TGridTile tile = LoadGridTile(GLOAMIX_SOURCE_DIR "/resources/");
  ASSERT_TRUE(tile.Bitmap.has_value()) << tile.Message;
  EXPECT_EQ(tile.Bitmap->Width(), 100);
  EXPECT_EQ(tile.Bitmap->Height(), 100);
  EXPECT_TRUE(tile.Message.empty());
}

TEST(GridTile, AMissingTileLeavesPlainViewsAndOneMessage) {
  const TGridTile tile = LoadGridTile("/nonexistent-gloamix-folder/");
  EXPECT_FALSE(tile.Bitmap.has_value());
  EXPECT_NE(tile.Message.find("gridmap.bmp"), std::string::npos) << tile.Message;

  auto project = std::make_unique<tcuarto_list>();
  TViews2D views(*project, 205, 205);
  // These flags are set to the opposite of what Setup should leave, so the following checks show
  // that Setup resets them.
  views.ViewMouseDown = true;
  views.Map.MapDragAllowed = false;
  views.Setup(nullptr);
  EXPECT_FALSE(views.ViewMouseDown);
  EXPECT_TRUE(views.Map.MapDragAllowed);
  EXPECT_EQ(PixelAt(views.Map.MapSurface->Bitmap(), 600, 600), Shown(kBlack));
  EXPECT_EQ(PixelAt(views.Map.MapSurface->Bitmap(), 3, 600), Shown(kGray));
  EXPECT_EQ(PixelAt(views.Grid.GridSurface->Bitmap(), 100, 100), Shown(kBlack));

  // With a room both views show it.
  AddRoom(*project, 4, 4, 10, 10);
  // Rooms are numbered from 1, so CurrentRoom 1 is the room AddRoom just made.
  project->CurrentRoom = 1;
  views.Redraw2DViews();
  // The point 5 pixels inside the room's map rectangle should show red, the colour of the current
  // room.
  const TRect r = MapRoomRect(project->Rooms[1]);
  EXPECT_EQ(PixelAt(views.Map.MapSurface->Bitmap(), r.Left + 5, r.Top + 5), Shown(kRed));
  EXPECT_EQ(PixelAt(views.Grid.GridSurface->Bitmap(), 95, 95), Shown(kAqua));
}

}  // namespace
