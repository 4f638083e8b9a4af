#include "editor/views2d/sector_grid.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/views2d/colors.h"
#include "views2d_support.h"

namespace {

using namespace views2d;
using namespace views2d_test;

class SectorGrid : public testing::Test {
 protected:
  SectorGrid() : project_(std::make_unique<tcuarto_list>()), grid_(*project_, viewMouseDown_, 205, 205) {
    grid_.DrawGridBackground(nullptr);
    // 4 x 3 sectors: the frame offsets are 8 and 9, sector (1, 1) the cell
    // at x 79..89, y 99..109.
    AddRoom(*project_, 4, 3, 0, 0, 0, 3);
    project_->CurrentRoom = 1;
    grid_.Hooks.DoorClick = [this] { ++doors_; };
    grid_.Hooks.SetNeighbourSpin = [this](int room) { spin_ = room; };
  }
  tcuarto& Room() { return project_->Rooms[1]; }
  TColor At(int32_t x, int32_t y) const { return PixelAt(grid_.GridSurface->Bitmap(), x, y); }
  bool SurfaceIsCache() const {
    const auto a = grid_.GridSurface->Bits();
    const auto b = grid_.GridCache->Bits();
    return std::equal(a.begin(), a.end(), b.begin());
  }

  std::unique_ptr<tcuarto_list> project_;
  bool viewMouseDown_ = false;
  TSectorGrid grid_;
  int doors_ = 0;
  int spin_ = -1;
};

TEST_F(SectorGrid, CellsAreColouredByKind) {
  Room().Sectors[1][1].Floor = 3;  // solid floor
  Room().Sectors[2][1].Ceiling = 4;  // solid ceiling
  Room().Sectors[3][1].WallDoorRoom = 2;
  Room().Sectors[1][2].FloorDoorRoom = 2;
  Room().Sectors[4][3].Floor = 5;  // solid wins over the door
  Room().Sectors[4][3].FloorDoorRoom = 2;
  grid_.DrawSectorGrid(*grid_.GridSurface);
  const TGridFrame frame(Room());
  EXPECT_EQ(frame.OffsetX, 8);
  EXPECT_EQ(frame.OffsetZ, 9);
  EXPECT_EQ(frame.Cell(0, 0), Rect(79, 99, 90, 110));
  EXPECT_EQ(frame.Cell(1, 2), Rect(89, 79, 100, 90));
  struct Case {
    int column, row;
    TColor fill;
  };
  const Case cases[] = {{1, 1, kGray}, {2, 1, kGray}, {3, 1, kBlack}, {1, 2, kBlack},
                        {4, 3, kGray}, {2, 2, kAqua}, {4, 1, kAqua}, {1, 3, kAqua}};
  for (const Case& c : cases) {
    const TRect cell = frame.Cell(c.column - 1, c.row - 1);
    EXPECT_EQ(At(cell.Left + 5, cell.Top + 5), Shown(c.fill)) << c.column << "," << c.row;
    EXPECT_EQ(At(cell.Left, cell.Top + 5), Shown(kBlack)) << "outline";
  }
  // Outside the room's cells the background shows (black without a tile).
  EXPECT_EQ(At(60, 60), Shown(kBlack));
  EXPECT_TRUE(SurfaceIsCache());
}

TEST_F(SectorGrid, SplitDoorSectorsShowTheirClosedHalf) {
  // Sector (2, 2) of a 3 x 3 room: the cell x 99..109, y 89..99.
  project_->Rooms.pop_back();
  project_->RoomCount = 0;
  AddRoom(*project_, 3, 3, 0, 0, 0, 3);
  // The pixels away from the diagonal: top left and bottom right for the
  // first diagonal, top right and bottom left for the second.
  struct Case {
    uint8_t split, half;
    TColor first, second;
  };
  const Case cases[] = {
      {1, 1, kBlack, kAqua},  // the lower right half
      {1, 0, kAqua, kBlack},  // the upper left half
      {2, 1, kAqua, kBlack},  // the upper right half
      {2, 0, kBlack, kAqua},  // the lower left half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.split} << "," << int{c.half});
    tcuarto_sector& s = Room().Sectors[2][2];
    s.FloorDoorRoom = 4;
    s.FloorSplit = c.split;
    s.FloorDoorHalf = c.half;
    grid_.DrawSectorGrid(*grid_.GridSurface);
    if (c.split == 1) {
      EXPECT_EQ(At(101, 91), Shown(c.first));
      EXPECT_EQ(At(107, 97), Shown(c.second));
    } else {
      EXPECT_EQ(At(107, 91), Shown(c.first));
      EXPECT_EQ(At(101, 97), Shown(c.second));
    }
    Snapshot(grid_.GridSurface->Bitmap(), "sector_grid_split_" + std::to_string(c.split) + std::to_string(c.half));
    // Without the door, or a door not split: the plain cell.
    s.FloorDoorRoom = 0;
    grid_.DrawSectorGrid(*grid_.GridSurface);
    for (auto [x, y] : {std::pair<int32_t, int32_t>{101, 91}, {107, 97}, {107, 91}, {101, 97}})
      EXPECT_EQ(At(x, y), Shown(kAqua));
    s.FloorDoorRoom = 4;
    s.FloorSplit = 0;
    grid_.DrawSectorGrid(*grid_.GridSurface);
    for (auto [x, y] : {std::pair<int32_t, int32_t>{101, 91}, {107, 97}, {107, 91}, {101, 97}})
      EXPECT_EQ(At(x, y), Shown(kBlack));
  }
}

TEST_F(SectorGrid, APressSelectsTheOutlinedCellOnEveryPixelRowOfIt) {
  grid_.DrawSectorGrid(*grid_.GridSurface);
  struct Case {
    int32_t x, y;
    std::array<int32_t, 4> block;
  };
  const Case cases[] = {
      {85, 105, {1, 1, 1, 1}}, {80, 100, {1, 1, 1, 1}}, {89, 109, {1, 1, 1, 1}}, {85, 99, {1, 2, 1, 2}},
      {90, 90, {2, 2, 2, 2}},  {5, 5, {-7, 11, -7, 11}},  // beside the room: outside its grid
  };
  for (const Case& c : cases) {
    grid_.SelectGridBlock(*grid_.GridSurface, c.x, c.y);
    EXPECT_EQ(grid_.SelectedBlock, c.block) << c.x << "," << c.y;
    EXPECT_EQ(grid_.GridStartX, c.x / 10 * 10);
    EXPECT_EQ(grid_.GridStartY, c.y / 10 * 10);
    // The red outline of the cell (its right column and bottom row).
    EXPECT_EQ(At(grid_.GridStartX + 9, grid_.GridStartY + 4), Shown(kRed));
    EXPECT_EQ(At(grid_.GridStartX + 4, grid_.GridStartY + 9), Shown(kRed));
  }
}

TEST_F(SectorGrid, ARightDragExtendsTheBlock) {
  grid_.DrawSectorGrid(*grid_.GridSurface);
  grid_.MouseDown(mbRight, ssRight, 80, 100);
  EXPECT_EQ(doors_, 0);
  grid_.MouseMove(ssRight, 105, 80);
  EXPECT_EQ(grid_.SelectedBlock, (std::array<int32_t, 4>{1, 1, 3, 3}));
  EXPECT_EQ(At(79, 85), Shown(kRed));
  EXPECT_EQ(At(109, 85), Shown(kRed));
  EXPECT_EQ(At(95, 79), Shown(kRed));
  EXPECT_EQ(At(95, 109), Shown(kRed));
  // Down and left of the start the outline spans both cells too.
  grid_.MouseMove(ssRight, 60, 120);
  EXPECT_EQ(grid_.SelectedBlock, (std::array<int32_t, 4>{1, 1, -1, -1}));
  EXPECT_EQ(At(59, 110), Shown(kRed));
  // Back in the start cell: no outline at all.
  grid_.MouseMove(ssRight, 88, 108);
  EXPECT_EQ(grid_.SelectedBlock, (std::array<int32_t, 4>{1, 1, 1, 1}));
  EXPECT_TRUE(SurfaceIsCache());
  // Without the right button, or after the release, nothing extends.
  grid_.MouseMove(ssLeft, 105, 80);
  grid_.MouseUp();
  grid_.MouseMove(ssRight, 105, 80);
  EXPECT_EQ(grid_.SelectedBlock, (std::array<int32_t, 4>{1, 1, 1, 1}));
}

TEST_F(SectorGrid, PressesRunTheDoorOrShowTheDoorRoom) {
  Room().Sectors[1][2].WallDoorRoom = 5;
  Room().Sectors[1][2].FloorDoorRoom = 6;
  Room().Sectors[2][2].WallDoorRoom = 7;
  Room().Sectors[2][2].FloorDoorRoom = 8;
  grid_.DrawSectorGrid(*grid_.GridSurface);
  grid_.MouseDown(mbLeft, ssLeft, 85, 95);  // (1, 2)
  EXPECT_EQ(doors_, 1);
  EXPECT_TRUE(viewMouseDown_);
  struct Case {
    int32_t x, y;
    int room;
  };
  const Case cases[] = {{85, 95, 5}, {95, 95, 8}, {5, 5, 0}, {125, 95, 0}};
  for (const Case& c : cases) {
    grid_.MouseDown(mbLeft, ssLeft | ssCtrl, c.x, c.y);
    EXPECT_EQ(spin_, c.room) << c.x << "," << c.y;
  }
  EXPECT_EQ(doors_, 1);
  // The block stays when another room becomes current.
  AddRoom(*project_, 6, 6, 10, 10);
  project_->CurrentRoom = 2;
  grid_.DrawSectorGrid(*grid_.GridSurface);
  EXPECT_EQ(grid_.SelectedBlock, (std::array<int32_t, 4>{5, 2, 5, 2}));
}

TEST_F(SectorGrid, WithoutRoomsPressesAreIgnored) {
  project_->Rooms.clear();
  project_->RoomCount = 0;
  grid_.DrawSectorGrid(*grid_.GridSurface);
  grid_.MouseDown(mbLeft, ssLeft, 85, 95);
  grid_.MouseMove(ssRight, 95, 95);
  EXPECT_FALSE(viewMouseDown_);
  EXPECT_EQ(doors_, 0);
  EXPECT_TRUE(SurfaceIsCache());
}

TEST_F(SectorGrid, TheBackgroundIsTheTileTwiceEachWay) {
  TBitmap tile(100, 100, pf24bit);
  tile.Canvas().FillRectSolid(Rect(0, 0, 100, 100), kWhite);
  tile.Canvas().SetPixel(0, 0, kLime);
  grid_.DrawGridBackground(&tile);
  for (auto [x, y] : {std::pair<int32_t, int32_t>{0, 0}, {100, 0}, {0, 100}, {100, 100}})
    EXPECT_EQ(At(x, y), Shown(kLime)) << x << "," << y;
  EXPECT_EQ(At(200, 200), Shown(kBlack));  // the tile covers 200 x 200 of 205
  EXPECT_EQ(PixelAt(grid_.GridBackground->Bitmap(), 100, 100), Shown(kLime));
  grid_.DrawSectorGrid(*grid_.GridSurface);
  Snapshot(grid_.GridSurface->Bitmap(), "sector_grid");
}

}  // namespace
