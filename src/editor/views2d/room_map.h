// The room map: a top view of every room of the project on a 1200 x 1200
// surface, 10 pixels per sector, map row 1 at the bottom edge. A click picks
// the current or the neighbour room, a left drag moves the current room, a
// Shift drag leaves a rubber band for the room commands.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/shift_state.h"
#include "graphics/dib/dib_ultra.h"
#include "graphics/dib/dib_viewport.h"
#include "scene/project.h"
#include "scene/validity.h"

inline constexpr int32_t kMapSize = 1200;

// Room `room` as the map shows it: nullptr when the number names no room or
// the room lies outside a level's coordinates (such a room is neither drawn
// nor picked on the map).
const tcuarto* MapRoom(const tcuarto_list& project, int room);

// Sector (column, row), 1-based, or nullptr outside the room's grid.
const tcuarto_sector* RoomSector(const tcuarto& room, int column, int row);

// The map column and row of a map pixel (1-based, truncated toward zero).
int32_t MapColumn(int32_t x);
int32_t MapRow(int32_t y);
// The pixels a room's inner sectors cover on the map (right and bottom just
// outside).
TRect MapRoomRect(const tcuarto& room);
// Whether two rooms' height ranges overlap.
bool SamePlane(const tcuarto& current, const tcuarto& room);

// Draws one room with the surface's brush colour and a black outline; its
// wall doors show yellow when highlighted, as gaps in the outline otherwise.
void DrawMapRoom(const tcuarto_list& project, int room, TDIBUltra& surface, bool highlight);

// The room under a map pixel: the reference room when it is under it,
// otherwise the highest (on equal Y the lower number); 0 for none. With
// samePlane, rooms whose height range misses the current room's are passed
// over.
int MapRoomUnder(const tcuarto_list& project, int32_t x, int32_t y, bool samePlane, int reference);

// The more-neighbours edit with a room number appended.
std::string AppendRoomNumber(const std::string& text, int room);

// What the main window does for the map.
struct TMapHooks {
  // The room list's item index := room - 1, then its click handler (the room
  // becomes current). Without it the project's current room is set alone.
  std::function<void(int room)> SelectRoom;
  // The room list's click handler alone (the views follow a new neighbour).
  std::function<void()> RoomListClick;
  // The room position edits show the current room (their change handlers
  // suppressed).
  std::function<void()> ShowRoomPosition;
  // The neighbour spin edit.
  std::function<void(int room)> SetNeighbourSpin;
  // The more-neighbours edit gets the room's number appended.
  std::function<void(int room)> AppendMoreNeighbour;
};

class TRoomMap {
 public:
  // The three 1200 x 1200 surfaces; viewMouseDown is shared with the grid
  // and the 3D view's block drag.
  TRoomMap(tcuarto_list& project, bool& viewMouseDown);

  // The empty map: the tile (100 x 100) drawn 13 x 13 times, or plain black
  // without one, and an 18-pixel gray frame; copied onto the shown map.
  void BuildBackground(const TBitmap* tile);

  // Every room, then the neighbour and the current room highlighted; the map
  // without the two is kept in MapCache. The caller paints.
  void DrawRoomMap(bool samePlane);
  // The cached map with the two highlighted rooms drawn again.
  void DrawMapHighlights();
  // The room under the map pixel becomes the current room (or the neighbour
  // room); answers it, 0 when none was there.
  int MapRoomAt(int32_t x, int32_t y, bool samePlane, bool neighbourMode);
  // Moves the current room to follow the pointer (no clamping) and paints.
  void DragMapRoom(int32_t x, int32_t y);
  // Scrolls toward the current room; imageHeight is the map control's.
  void CenterMapOnRoom(TDIBScrollBar& horizontal, TDIBScrollBar& vertical, int32_t imageHeight) const;
  void Paint();

  // The map control's mouse, in window coordinates of the control.
  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  void MouseMove(TShiftState shift, int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);

  std::unique_ptr<TDIBUltra> MapBackground;
  std::unique_ptr<TDIBUltra> MapSurface;
  std::unique_ptr<TDIBUltra> MapCache;
  // Shows MapSurface; set by the window (not owned).
  TDIBUltraviewport* MapView = nullptr;
  bool MapDragAllowed = true;
  int32_t MapDragOffsetX = 0;
  int32_t MapDragOffsetZ = 0;
  // The Down state of the same-plane switch.
  bool SamePlaneDown = false;
  TMapHooks Hooks;

 private:
  void DrawHighlighted();
  void SelectRoom(int room);

  tcuarto_list& project_;
  bool& viewMouseDown_;
};
