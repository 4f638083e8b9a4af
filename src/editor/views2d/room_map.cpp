/*
 * Draws rooms on the top-view map and picks them from map pixels, at 10 pixels a sector, with rows
 * counted up from the bottom edge. TRoomMap keeps three surfaces: MapBackground (tiles and frame),
 * MapCache (background plus every room except the current and neighbour) and MapSurface, which
 * MapView shows. DrawRoomMap rebuilds the cache, while DrawMapHighlights only copies it back and
 * redraws the two highlighted rooms; a room drag uses the latter on each move. Picks and moves
 * reach the window through the TMapHooks it sets.
 */
#include "editor/views2d/room_map.h"

#include <algorithm>
#include <array>
#include <optional>

#include "editor/views2d/colors.h"

using namespace views2d;

namespace {

constexpr int32_t kCell = 10;
constexpr int32_t kTile = 100;

void Line(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const std::array<TPoint, 2> points = {Point(x1, y1), Point(x2, y2)};
  canvas.Polyline(points);
}

bool HasWallDoor(const tcuarto& room, int column, int row) {
  const tcuarto_sector* sector = RoomSector(room, column, row);
  return sector != nullptr && sector->WallDoorRoom != 0;
}

}  // namespace

const tcuarto* MapRoom(const tcuarto_list& project, int room) {
  const tcuarto* r = RoomOf(project, room);
  return r != nullptr && RoomFitsLevelCoordinates(*r) ? r : nullptr;
}

const tcuarto_sector* RoomSector(const tcuarto& room, int column, int row) {
  if (!ValidSector(room, column, row)) return nullptr;
  // Indexed by the 1-based column and row exactly as given, once ValidSector has accepted them.
  return &room.Sectors[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

int32_t MapColumn(int32_t x) { return x / kCell + 1; }
// Rows count up from the bottom edge: y = 1195 gives (1200 - 1195) / 10 + 1 = 1, and y = 1190
// gives 2.
int32_t MapRow(int32_t y) { return (kMapSize - y) / kCell + 1; }

// The outer ring of sectors is left off. For example, X = 4, Z = 2, Width = 5, Depth = 4 gives
// left 50, bottom 1170, w 31 and h 21, so the rectangle runs from (50, 1149) to (81, 1170).
TRect MapRoomRect(const tcuarto& room) {
  const int32_t left = (room.X + 1) * kCell;
  const int32_t bottom = kMapSize - (room.Z + 1) * kCell;
  const int32_t w = (room.Width - 2) * kCell + 1;
  const int32_t h = (room.Depth - 2) * kCell + 1;
  return Rect(left, bottom - h, left + w, bottom);
}

bool SamePlane(const tcuarto& current, const tcuarto& room) {
  // Uses half-open ranges [Y, Y + Height): a room with Y = 0 and Height 4 and one with Y = 4 only
  // touch, so they are not on the same plane.
  return current.Y + current.Height > room.Y && room.Y + room.Height > current.Y;
}

void DrawMapRoom(const tcuarto_list& project, int roomNumber, TDIBUltra& surface, bool highlight) {
  const tcuarto* room = MapRoom(project, roomNumber);
  if (room == nullptr) return;
  TCanvas& canvas = surface.Canvas();
  const TRect r = MapRoomRect(*room);
  const int32_t left = r.Left;
  const int32_t bottom = r.Bottom;
  const int32_t w = r.Width();
  const int32_t h = r.Height();
  canvas.Pen.Color = kBlack;
  canvas.Brush.Style = bsSolid;
  canvas.Rectangle(r);

  // Door marks on a room that is not highlighted take the fill colour, so they read as gaps in the
  // black outline.
  canvas.Pen.Color = highlight ? kYellow : surface.BrushColor();
  // Each side's last mark; its end on the room's corner goes back to black.
  std::optional<TPoint> lastLeft, lastRight, lastBottom, lastTop;
  for (int row = 1; row <= room->Depth; ++row) {
    // Row 1 starts one pixel above bottom and each further row is ten pixels higher; columns
    // likewise start at left - 9 and step ten pixels right.
    const int32_t y = bottom - 1 - kCell * (row - 1);
    if (HasWallDoor(*room, 1, row)) {
      Line(canvas, left, y, left, y + kCell);
      lastLeft = Point(left, y);
    }
    if (HasWallDoor(*room, room->Width, row)) {
      Line(canvas, left + w - 1, y, left + w - 1, y + kCell);
      lastRight = Point(left + w - 1, y);
    }
  }
  for (const auto& p : {lastLeft, lastRight})
    if (p) canvas.SetPixel(p->X, p->Y, kBlack);
  for (int column = 1; column <= room->Width; ++column) {
    const int32_t x = left - 9 + kCell * (column - 1);
    if (HasWallDoor(*room, column, 1)) {
      Line(canvas, x, bottom - 1, x + kCell, bottom - 1);
      lastBottom = Point(x + kCell - 1, bottom - 1);
    }
    if (HasWallDoor(*room, column, room->Depth)) {
      Line(canvas, x, bottom - h, x + kCell, bottom - h);
      lastTop = Point(x + kCell - 1, bottom - h);
    }
  }
  for (const auto& p : {lastBottom, lastTop})
    if (p) canvas.SetPixel(p->X, p->Y, kBlack);
  canvas.Pen.Color = kBlack;
}

int MapRoomUnder(const tcuarto_list& project, int32_t x, int32_t y, bool samePlane, int reference) {
  const tcuarto* current = MapRoom(project, project.CurrentRoom);
  const int32_t cx = MapColumn(x);
  const int32_t cz = MapRow(y);
  int chosen = 0;
  int32_t chosenY = 0;
  for (int n = 1; n <= project.RoomCount; ++n) {
    // The scan stops at the first number without a room, so later numbers are never tested.
    if (RoomOf(project, n) == nullptr) break;
    const tcuarto* room = MapRoom(project, n);
    if (room == nullptr) continue;
    if (samePlane && current != nullptr && !SamePlane(*current, *room)) continue;
    // Tests inner sectors only, matching MapRoomRect: X = 4 with Width = 5 accepts columns 6 to 8.
    const bool under = room->X + 2 <= cx && cx <= room->X + room->Width - 1 && room->Z + 2 <= cz &&
                       cz <= room->Z + room->Depth - 1;
    if (!under) continue;
    // The reference room wins at once, so pressing again on stacked rooms keeps the room already
    // picked.
    if (n == reference) return n;
    if (chosen == 0 || room->Y > chosenY) {
      chosen = n;
      chosenY = room->Y;
    }
  }
  return chosen;
}

std::string AppendRoomNumber(const std::string& text, int room) {
  // Text that is empty or only spaces and tabs gets no comma: "" gives "7", and "3,5" gives
  // "3,5,7".
  const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
  return text + (blank ? "" : ",") + std::to_string(room);
}

TRoomMap::TRoomMap(tcuarto_list& project, bool& viewMouseDown)
    : MapBackground(std::make_unique<TDIBUltra>(kMapSize, kMapSize, dibRGB565)),
      MapSurface(std::make_unique<TDIBUltra>(kMapSize, kMapSize, dibRGB565)),
      MapCache(std::make_unique<TDIBUltra>(kMapSize, kMapSize, dibRGB565)),
      project_(project),
      viewMouseDown_(viewMouseDown) {}

void TRoomMap::BuildBackground(const TBitmap* tile) {
  TCanvas& canvas = MapBackground->Canvas();
  if (tile != nullptr) {
    // 13 x 13 tiles of 100 pixels start at 0 to 1200, more than covering the 1200-pixel surface.
    for (int32_t a = 0; a <= 12; ++a)
      for (int32_t b = 0; b <= 12; ++b) canvas.Draw(kTile * a, kTile * b, *tile);
  } else {
    canvas.FillRectSolid(Rect(0, 0, kMapSize, kMapSize), kBlack);
  }
  canvas.Pen.Color = kGray;
  canvas.Pen.Width = 18;
  const std::array<TPoint, 5> frame = {Point(0, 0), Point(kMapSize, 0), Point(kMapSize, kMapSize),
                                       Point(0, kMapSize), Point(0, 0)};
  canvas.Polyline(frame);
  canvas.Pen.Width = 1;
  canvas.Pen.Color = kBlack;
  MapSurface->Draw(0, 0, *MapBackground);
  Paint();
}

void TRoomMap::Paint() {
  if (MapView != nullptr) MapView->Paint();
}

void TRoomMap::DrawHighlighted() {
  MapSurface->SetBrushColor(kSkyBlue);
  // Neighbour first and current last, so when both name one room it ends up red.
  DrawMapRoom(project_, project_.NeighbourRoom, *MapSurface, true);
  MapSurface->SetBrushColor(kRed);
  DrawMapRoom(project_, project_.CurrentRoom, *MapSurface, true);
}

void TRoomMap::DrawRoomMap(bool samePlane) {
  if (project_.RoomCount == 0) return;
  MapSurface->Draw(0, 0, *MapBackground);
  MapSurface->SetBrushColor(kAqua);
  const tcuarto* current = MapRoom(project_, project_.CurrentRoom);
  for (int n = 1; n <= project_.RoomCount; ++n) {
    // These two rooms stay out of MapCache and are drawn afterwards by DrawHighlighted, so a drag
    // moves them over the cached map.
    if (n == project_.CurrentRoom || n == project_.NeighbourRoom) continue;
    if (RoomOf(project_, n) == nullptr) break;
    const tcuarto* room = MapRoom(project_, n);
    if (room == nullptr) continue;
    if (samePlane && current != nullptr && !SamePlane(*current, *room)) continue;
    DrawMapRoom(project_, n, *MapSurface, false);
  }
  MapCache->Draw(0, 0, *MapSurface);
  DrawHighlighted();
}

void TRoomMap::DrawMapHighlights() {
  MapSurface->Draw(0, 0, *MapCache);
  DrawHighlighted();
}

void TRoomMap::SelectRoom(int room) {
  if (Hooks.SelectRoom)
    Hooks.SelectRoom(room);
  else
    project_.CurrentRoom = static_cast<uint8_t>(room);
}

int TRoomMap::MapRoomAt(int32_t x, int32_t y, bool samePlane, bool neighbourMode) {
  if (project_.RoomCount == 0) return 0;
  // The reference is the room this mode would replace, so it is preferred whenever it lies under
  // the pointer.
  const int reference = neighbourMode ? project_.NeighbourRoom : project_.CurrentRoom;
  const int room = MapRoomUnder(project_, x, y, samePlane, reference);
  if (room == 0) return 0;
  if (neighbourMode) {
    project_.NeighbourRoom = static_cast<uint8_t>(room);
    if (Hooks.RoomListClick) Hooks.RoomListClick();
  } else {
    SelectRoom(room);
  }
  return room;
}

void TRoomMap::DragMapRoom(int32_t x, int32_t y) {
  tcuarto* current = RoomOf(project_, project_.CurrentRoom);
  if (current == nullptr) return;
  // This inverts the offsets taken in MouseDown, in whole sectors. A press at x = 73 on a room
  // with X = 4 gives offset 7 - 1 - 4 = 2; moving to x = 95 then sets X = 9 - 1 - 2 = 6.
  current->X = x / 10 - 1 - MapDragOffsetX;
  current->Z = (kMapSize - y) / 10 - 1 - MapDragOffsetZ;
  DrawMapHighlights();
  Paint();
}

void TRoomMap::CenterMapOnRoom(TDIBScrollBar& horizontal, TDIBScrollBar& vertical, int32_t imageHeight) const {
  const tcuarto* current = RoomOf(project_, project_.CurrentRoom);
  if (current == nullptr) return;
  // Positions are computed in 64 bits and clamped to the bar's range before narrowing; X = 10
  // scrolls horizontally to (10 - 2) * 4 = 32.
  auto place = [](TDIBScrollBar& bar, int64_t position) {
    bar.SetPosition(static_cast<int32_t>(std::clamp<int64_t>(position, bar.Min(), bar.Max())));
  };
  place(horizontal, (int64_t{current->X} - 2) * 4);
  place(vertical, kMapSize - int64_t{imageHeight} - (int64_t{current->Z} - 2) * 6);
}
