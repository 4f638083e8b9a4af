#include "editor/views2d/room_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/views2d/colors.h"
#include "views2d_support.h"

namespace {

using namespace views2d;
using namespace views2d_test;

// A map pixel inside map cell (column, row).
int32_t CellX(int32_t column) { return (column - 1) * 10 + 5; }
int32_t CellY(int32_t row) { return kMapSize - (row - 1) * 10 - 5; }

class RoomMap : public testing::Test {
 protected:
  RoomMap() : project_(std::make_unique<tcuarto_list>()), map_(*project_, viewMouseDown_) {
    map_.BuildBackground(nullptr);
  }
  const TBitmap& Surface() const { return map_.MapSurface->Bitmap(); }
  TColor At(int32_t x, int32_t y) const { return PixelAt(Surface(), x, y); }

  std::unique_ptr<tcuarto_list> project_;
  bool viewMouseDown_ = false;
  TRoomMap map_;
};

TEST_F(RoomMap, ARoomIsTheRectangleOfItsInnerSectors) {
  // 5 x 4 sectors at X 10, Z 20: inner columns 12..14, rows 22..23 of the map.
  const tcuarto& room = AddRoom(*project_, 5, 4, 10, 20);
  EXPECT_EQ(MapRoomRect(room), Rect(110, 969, 141, 990));
  map_.MapSurface->SetBrushColor(kAqua);
  DrawMapRoom(*project_, 1, *map_.MapSurface, false);
  for (int32_t x : {110, 140}) EXPECT_EQ(At(x, 980), Shown(kBlack)) << x;
  for (int32_t y : {969, 989}) EXPECT_EQ(At(125, y), Shown(kBlack)) << y;
  EXPECT_EQ(At(111, 970), Shown(kAqua));
  EXPECT_EQ(At(139, 988), Shown(kAqua));
  const std::pair<int32_t, int32_t> outside[] = {{109, 980}, {141, 980}, {125, 968}, {125, 990}};
  for (auto [x, y] : outside) EXPECT_EQ(At(x, y), Shown(kBlack)) << x << "," << y;
  // Outside lies the plain background (black without a tile): the room's
  // fill must not reach it.
  map_.MapSurface->SetBrushColor(kRed);
  DrawMapRoom(*project_, 1, *map_.MapSurface, false);
  EXPECT_EQ(At(109, 975), Shown(kBlack));
  EXPECT_EQ(At(125, 975), Shown(kRed));
  // Rooms past the count or none draw nothing.
  const TBitmap before = Surface();
  for (int n : {0, 2, 255}) DrawMapRoom(*project_, n, *map_.MapSurface, true);
  EXPECT_TRUE(std::equal(before.Bits().begin(), before.Bits().end(), Surface().Bits().begin()));
}

TEST_F(RoomMap, DoorMarksAndTheirCornerPixels) {
  tcuarto& room = AddRoom(*project_, 5, 4, 10, 20);
  room.Sectors[1][2].WallDoorRoom = 2;  // left side, rows 2 and 3
  room.Sectors[1][3].WallDoorRoom = 2;
  room.Sectors[3][1].WallDoorRoom = 3;  // bottom side, column 3
  room.Sectors[4][4].WallDoorRoom = 3;  // top side, column 4
  struct Case {
    bool highlight;
    TColor mark;
  };
  for (const Case& c : {Case{true, kYellow}, Case{false, kAqua}}) {
    SCOPED_TRACE(c.highlight);
    map_.MapSurface->SetBrushColor(kAqua);
    DrawMapRoom(*project_, 1, *map_.MapSurface, c.highlight);
    // Left: rows 2 and 3 mark y 970..988; the last mark's first pixel, the
    // top corner, is black again.
    for (int32_t y = 970; y <= 988; ++y) EXPECT_EQ(At(110, y), Shown(c.mark)) << y;
    EXPECT_EQ(At(110, 969), Shown(kBlack));
    EXPECT_EQ(At(110, 989), Shown(kBlack));  // the mark of row 2 ends before it
    // Right side has no door.
    EXPECT_EQ(At(140, 980), Shown(kBlack));
    // Bottom: column 3 marks x 121..130, its last pixel black again.
    for (int32_t x = 121; x <= 129; ++x) EXPECT_EQ(At(x, 989), Shown(c.mark)) << x;
    EXPECT_EQ(At(130, 989), Shown(kBlack));
    EXPECT_EQ(At(120, 989), Shown(kBlack));
    // Top: column 4 marks x 131..140, the right corner black again.
    for (int32_t x = 131; x <= 139; ++x) EXPECT_EQ(At(x, 969), Shown(c.mark)) << x;
    EXPECT_EQ(At(140, 969), Shown(kBlack));
    EXPECT_EQ(map_.MapSurface->Canvas().Pen.Color, kBlack);
  }
}

TEST_F(RoomMap, FillsOfTheCurrentTheNeighbourAndTheOtherRoomsAndTheSamePlaneFilter) {
  AddRoom(*project_, 4, 4, 0, 0, 0, 3);    // 1 current
  AddRoom(*project_, 4, 4, 10, 0, 2, 3);   // 2 neighbour
  AddRoom(*project_, 4, 4, 20, 0, 1, 3);   // 3 overlaps the current room's heights
  AddRoom(*project_, 4, 4, 30, 0, 3, 3);   // 4 starts where the current room ends
  AddRoom(*project_, 4, 4, 40, 0, -3, 3);  // 5 ends where it starts
  project_->CurrentRoom = 1;
  project_->NeighbourRoom = 2;
  auto centre = [&](int room) {
    const TRect r = MapRoomRect(project_->Rooms[static_cast<std::size_t>(room)]);
    return At(r.Left + 5, r.Top + 5);
  };
  struct Case {
    bool samePlane;
    TColor fills[5];
  };
  const Case cases[] = {
      {false, {kRed, kSkyBlue, kAqua, kAqua, kAqua}},
      {true, {kRed, kSkyBlue, kAqua, kBlack, kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samePlane);
    map_.DrawRoomMap(c.samePlane);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(centre(n), Shown(c.fills[n - 1])) << n;
    // The cache holds the map without the two highlighted rooms.
    const TRect current = MapRoomRect(project_->Rooms[1]);
    EXPECT_EQ(PixelAt(map_.MapCache->Bitmap(), current.Left + 5, current.Top + 5), Shown(kBlack));
  }
  // The two highlighted rooms are drawn whatever the filter, the neighbour
  // over other rooms, the current room over both.
  project_->Rooms[2].Y = 50;
  map_.DrawRoomMap(true);
  EXPECT_EQ(centre(2), Shown(kSkyBlue));
  Snapshot(Surface(), "room_map");
}

TEST_F(RoomMap, ADraggedRoomIsDrawnClipped) {
  AddRoom(*project_, 5, 5, 10, 10);
  project_->CurrentRoom = 1;
  map_.DrawRoomMap(false);
  struct Case {
    int32_t x, z;
    std::vector<std::pair<TPoint, TColor>> pixels;
  };
  const Case cases[] = {
      // Left edge at -20: columns 0..9 filled, 10 the right outline.
      {-3, 10, {{Point(5, 1070), kRed}, {Point(10, 1070), kBlack}, {Point(11, 1070), kBlack}}},
      // Wholly right of the map: nothing of it shows.
      {125, 10, {{Point(1195, 1070), kGray}}},
      // Reaching past the right edge: its left part shows.
      {117, 10, {{Point(1181, 1070), kRed}, {Point(1199, 1070), kRed}}},
      // Past the bottom: rows above the edge show.
      {10, -3, {{Point(125, 1195), kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
    map_.MapDragOffsetX = 0;
    map_.MapDragOffsetZ = 0;
    // Points inside the target cells; the division truncates toward zero.
    auto inside = [](int32_t cell) { return cell * 10 + (cell < 0 ? -5 : 5); };
    map_.DragMapRoom(inside(c.x + 1), kMapSize - inside(c.z + 1));
    EXPECT_EQ(project_->Rooms[1].X, c.x);
    EXPECT_EQ(project_->Rooms[1].Z, c.z);
    for (const auto& [p, colour] : c.pixels) EXPECT_EQ(At(p.X, p.Y), Shown(colour)) << p.X << "," << p.Y;
    // Where the room was at the start only the background is left.
    EXPECT_NE(At(125, 1070), Shown(kRed));
  }
}

TEST_F(RoomMap, RoomPickRules) {
  AddRoom(*project_, 6, 6, 0, 0, 0);     // 1: inner map cells 2..5
  AddRoom(*project_, 6, 6, 2, 2, 2);     // 2: 4..7, higher
  AddRoom(*project_, 6, 6, 2, 2, 2);     // 3: the same place and height as 2
  AddRoom(*project_, 6, 6, 0, 0, 100);   // 4: over room 1, far above it
  struct Case {
    int column, row, current, reference;
    bool samePlane;
    int picked;
  };
  const Case cases[] = {
      {3, 3, 1, 1, false, 1},   // 1 and 4 under it: the current room is kept
      {3, 3, 2, 2, false, 4},   // otherwise the highest
      {3, 3, 2, 2, true, 1},    // 4 is not on the current room's plane
      {4, 4, 1, 1, true, 1},    // overlap of 1, 2, 3: current kept
      {4, 4, 4, 4, true, 4},
      {4, 4, 5, 0, true, 4},    // no current room: no filter; 4 the highest
      {6, 6, 1, 1, true, 2},    // 2 and 3 of equal height: the lower number
      {6, 6, 1, 3, true, 3},    // the neighbour kept in neighbour mode
      {1, 1, 1, 1, false, 0},   // border ring of 1 and 4
      {8, 8, 1, 1, false, 0},
      {2, 6, 1, 1, false, 0},   // room 1's border row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " current " << c.current);
    project_->CurrentRoom = static_cast<uint8_t>(c.current);
    EXPECT_EQ(MapRoomUnder(*project_, CellX(c.column), CellY(c.row), c.samePlane, c.reference), c.picked);
  }
}

// The map control with its viewport and scroll bars, as the window makes it.
class RoomMapMouse : public RoomMap {
 protected:
  RoomMapMouse() : host_(230, 28, 765, 550), view_(host_) {
    view_.SetDIB(map_.MapSurface.get());
    view_.SetHorzScrollBar(&horizontal_);
    view_.SetVertScrollBar(&vertical_);
    map_.MapView = &view_;
    // A white tile, so that the black dotted band shows on it.
    TBitmap tile(100, 100, pf24bit);
    tile.Canvas().FillRectSolid(Rect(0, 0, 100, 100), kWhite);
    map_.BuildBackground(&tile);
    AddRoom(*project_, 6, 6, 2, 2, 0);    // 1: inner cells 4..7
    AddRoom(*project_, 6, 6, 20, 2, 0);   // 2: inner cells 22..25
    project_->CurrentRoom = 1;
    map_.Hooks.AppendMoreNeighbour = [this](int room) { edit2_ = AppendRoomNumber(edit2_, room); };
    map_.Hooks.SetNeighbourSpin = [this](int room) { spin_ = room; };
    map_.Hooks.ShowRoomPosition = [this] { ++positionsShown_; };
    map_.DrawRoomMap(false);
  }
  // Window coordinates of map cell (column, row) at the scroll positions.
  // The host point over a surface pixel: the picture is drawn inside the
  // host's frame.
  int32_t WX(int32_t column) const { return CellX(column) - horizontal_.Position() + TDIBUltraviewport::kImageInset; }
  int32_t WY(int32_t row) const { return CellY(row) - vertical_.Position() + TDIBUltraviewport::kImageInset; }

  TFakeHost host_;
  TDIBUltraviewport view_;
  TFakeScrollBar horizontal_, vertical_;
  std::string edit2_;
  int spin_ = -1;
  int positionsShown_ = 0;
};

TEST_F(RoomMapMouse, ScrollBarsAndCentring) {
  EXPECT_EQ(horizontal_.Max(), 1200 - 759);
  EXPECT_EQ(vertical_.Max(), 1200 - 544);
  struct Case {
    int32_t x, z, horizontal, vertical;
  };
  const Case cases[] = {{30, 40, 112, 1200 - 550 - 228}, {0, 0, 0, 1200 - 544}, {118, 118, 441, 0}};
  for (const Case& c : cases) {
    project_->Rooms[1].X = c.x;
    project_->Rooms[1].Z = c.z;
    map_.CenterMapOnRoom(horizontal_, vertical_, 550);
    EXPECT_EQ(horizontal_.Position(), c.horizontal);
    EXPECT_EQ(vertical_.Position(), c.vertical);
  }
}

TEST_F(RoomMapMouse, APressNamesTheCellDrawnUnderThePointer) {
  vertical_.SetPosition(vertical_.Max());
  // Cell (5, 5) is drawn from CellX(5) - 5 to CellX(5) + 4 across and from
  // CellY(5) - 4 to CellY(5) + 5 down; the picture lies 3 pixels inside the
  // host, so host points are 3 pixels right of and below the surface pixels
  // they show.
  struct Case {
    int32_t dx, dy;
    int offsetX, offsetZ;
  };
  const Case cases[] = {{0, 0, 1, 1}, {4, 0, 1, 1}, {5, 0, 2, 1}, {-5, 0, 1, 1}, {-6, 0, 0, 1},
                        {0, 5, 1, 1}, {0, 6, 1, 0}, {0, -4, 1, 1}, {0, -5, 1, 2}};
  for (const Case& c : cases) {
    map_.MouseDown(mbLeft, 0, WX(5) + c.dx, WY(5) + c.dy);
    EXPECT_EQ(map_.MapDragOffsetX, c.offsetX) << c.dx << "," << c.dy;
    EXPECT_EQ(map_.MapDragOffsetZ, c.offsetZ) << c.dx << "," << c.dy;
    map_.MouseUp(WX(5) + c.dx, WY(5) + c.dy);
  }
}

TEST_F(RoomMapMouse, ALeftDragMovesTheCurrentRoomFromItsInnerSectorsOnly) {
  vertical_.SetPosition(vertical_.Max());
  // A press on inner cell (5, 5): the offsets are 1, 1.
  map_.MouseDown(mbLeft, 0, WX(5), WY(5));
  EXPECT_TRUE(viewMouseDown_);
  EXPECT_TRUE(map_.MapDragAllowed);
  EXPECT_EQ(map_.MapDragOffsetX, 1);
  EXPECT_EQ(map_.MapDragOffsetZ, 1);
  EXPECT_EQ(positionsShown_, 1);
  map_.MouseMove(ssLeft, WX(15), WY(9));
  EXPECT_EQ(project_->Rooms[1].X, 12);
  EXPECT_EQ(project_->Rooms[1].Z, 6);
  EXPECT_EQ(PixelAt(Surface(), CellX(15), CellY(9)), Shown(kRed));
  EXPECT_EQ(positionsShown_, 2);
  map_.MouseUp(WX(15), WY(9));
  EXPECT_FALSE(viewMouseDown_);
  // No button held, or after the release: no move.
  map_.MouseMove(ssLeft, WX(30), WY(9));
  EXPECT_EQ(project_->Rooms[1].X, 12);

  // The first inner column gives offset 0; the border ring -1, and no drag.
  map_.MouseDown(mbLeft, 0, WX(14), WY(9));  // room 1 now covers cells 14..17
  EXPECT_EQ(map_.MapDragOffsetX, 0);
  map_.MouseDown(mbLeft, 0, WX(13), WY(9));
  EXPECT_EQ(map_.MapDragOffsetX, -1);
  map_.MouseMove(ssLeft, WX(40), WY(9));
  EXPECT_EQ(project_->Rooms[1].X, 12);

  // A press that picks another room allows no drag until the next press.
  map_.MouseDown(mbLeft, 0, WX(23), WY(5));
  EXPECT_EQ(project_->CurrentRoom, 2);
  EXPECT_FALSE(map_.MapDragAllowed);
  map_.MouseMove(ssLeft, WX(30), WY(5));
  EXPECT_EQ(project_->Rooms[2].X, 20);
}

// A room beyond the level's coordinates (kept so that it can be moved back)
// is neither drawn, picked nor taken up by a press, and does not filter the
// other rooms by its plane; the other rooms stay drawn and pickable.
TEST_F(RoomMapMouse, RoomsBeyondTheLevelCoordinatesAreLeftOut) {
  // Pixels in a room fill colour outside `keep`, every fifth one across and
  // down (a room fills whole cells of 10 pixels).
  const auto RoomPixelsOutside = [this](const TRect& keep) {
    int n = 0;
    for (int32_t y = 0; y < kMapSize; y += 5) {
      for (int32_t x = 0; x < kMapSize; x += 5) {
        if (x >= keep.Left && x < keep.Right && y >= keep.Top && y < keep.Bottom) continue;
        const TColor p = At(x, y);
        if (p == Shown(kRed) || p == Shown(kSkyBlue) || p == Shown(kAqua)) ++n;
      }
    }
    return n;
  };
  vertical_.SetPosition(vertical_.Max());
  struct Case {
    int32_t x, y, z;
  };
  const Case cases[] = {{2097152, 0, 2}, {20, 0, -16777216}, {20, 536870912, 2}, {INT32_MAX, INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MIN, INT32_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    tcuarto& far = project_->Rooms[2];
    far.X = c.x;
    far.Y = c.y;
    far.Z = c.z;
    for (int current : {1, 2}) {
      project_->CurrentRoom = static_cast<uint8_t>(current);
      project_->NeighbourRoom = static_cast<uint8_t>(3 - current);
      for (bool samePlane : {false, true}) {
        map_.DrawRoomMap(samePlane);
        EXPECT_EQ(PixelAt(Surface(), CellX(5), CellY(5)), Shown(current == 1 ? kRed : kSkyBlue));
        EXPECT_EQ(MapRoomUnder(*project_, CellX(5), CellY(5), samePlane, 2), 1);
      }
      EXPECT_EQ(RoomPixelsOutside(MapRoomRect(project_->Rooms[1])), 0) << "only room 1 is on the map";
    }
    // With the far room current, a press on an empty cell keeps it current
    // and takes nothing up; a press on room 1 picks it.
    project_->CurrentRoom = 2;
    map_.MouseDown(mbLeft, 0, WX(40), WY(40));
    EXPECT_EQ(project_->CurrentRoom, 2);
    map_.MouseMove(ssLeft, WX(60), WY(40));
    map_.MouseUp(WX(60), WY(40));
    EXPECT_EQ(far.X, c.x);
    EXPECT_EQ(far.Z, c.z);
    map_.MouseDown(mbLeft, 0, WX(5), WY(5));
    EXPECT_EQ(project_->CurrentRoom, 1);
    map_.MouseUp(WX(5), WY(5));
  }
}

TEST_F(RoomMapMouse, RightClicksSetOrListTheNeighbour) {
  vertical_.SetPosition(vertical_.Max());
  map_.MouseDown(mbRight, 0, WX(23), WY(5));
  EXPECT_EQ(project_->NeighbourRoom, 2);
  EXPECT_EQ(spin_, 2);
  EXPECT_EQ(project_->CurrentRoom, 1);

  project_->NeighbourRoom = 0;
  edit2_ = "3";
  map_.MouseDown(mbRight, ssShift, WX(23), WY(5));
  EXPECT_EQ(edit2_, "3,2");
  EXPECT_EQ(project_->NeighbourRoom, 0);
  map_.MouseDown(mbRight, ssShift, WX(50), WY(50));  // empty map
  EXPECT_EQ(edit2_, "3,2");
  EXPECT_EQ(AppendRoomNumber("  ", 7), "  7");
  EXPECT_EQ(AppendRoomNumber("", 7), "7");
}

TEST_F(RoomMapMouse, AShiftDragLeavesABandThatTheNextPressRemoves) {
  const TBitmap before = Surface();
  map_.MouseDown(mbLeft, ssShift, 100, 100);
  EXPECT_TRUE(view_.Dragging());
  map_.MouseMove(ssLeft | ssShift, 160, 140);
  map_.MouseUp(160, 140);
  EXPECT_FALSE(view_.Dragging());
  EXPECT_TRUE(view_.BandShown());
  EXPECT_EQ(view_.RubberBand(), Rect(100, 100, 160, 140));
  // The dotted band is on the map, its corner under the press.
  EXPECT_NE(PixelAt(Surface(), 97, 97), PixelAt(before, 97, 97));
  map_.MouseDown(mbLeft, 0, 600, 400);
  EXPECT_FALSE(view_.BandShown());
  EXPECT_TRUE(std::equal(before.Bits().begin(), before.Bits().end(), Surface().Bits().begin()));
}

TEST_F(RoomMapMouse, NothingHappensWithoutRooms) {
  auto empty = std::make_unique<tcuarto_list>();
  bool down = false;
  TRoomMap map(*empty, down);
  map.BuildBackground(nullptr);
  const TBitmap before = map.MapSurface->Bitmap();
  map.DrawRoomMap(false);
  map.MouseDown(mbLeft, 0, 50, 50);
  map.MouseMove(ssLeft, 80, 80);
  map.MouseDown(mbRight, ssShift, 50, 50);
  EXPECT_EQ(empty->CurrentRoom, 0);
  EXPECT_TRUE(std::equal(before.Bits().begin(), before.Bits().end(), map.MapSurface->Bitmap().Bits().begin()));
  map.CenterMapOnRoom(horizontal_, vertical_, 550);
}

TEST_F(RoomMap, TheBackgroundIsTheTileWithAGrayFrame) {
  TBitmap tile(100, 100, pf24bit);
  tile.Canvas().FillRectSolid(Rect(0, 0, 100, 100), kWhite);
  tile.Canvas().SetPixel(50, 50, kLime);
  map_.BuildBackground(&tile);
  EXPECT_EQ(At(550, 550), Shown(kLime));
  EXPECT_EQ(At(1150, 1150), Shown(kLime));
  EXPECT_EQ(At(551, 550), Shown(kWhite));
  // The 18-pixel pen centred on the edges: half of it inside the map.
  for (int32_t d : {0, 7}) {
    EXPECT_EQ(At(d, 600), Shown(kGray)) << d;
    EXPECT_EQ(At(600, d), Shown(kGray)) << d;
    EXPECT_EQ(At(1199 - d, 600), Shown(kGray)) << d;
    EXPECT_EQ(At(600, 1199 - d), Shown(kGray)) << d;
  }
  EXPECT_EQ(At(1189, 600), Shown(kWhite));
  EXPECT_EQ(At(12, 600), Shown(kWhite));
}

}  // namespace
