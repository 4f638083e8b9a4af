// The room map's mouse: picks, the room drag and the rubber band.
#include "editor/views2d/room_map.h"

void TRoomMap::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  viewMouseDown_ = true;
  const int before = project_.CurrentRoom;
  const bool shiftKey = (shift & ssShift) != 0;
  if (MapView != nullptr && MapView->BandShown()) {
    // The band left by an earlier Shift drag goes; its background comes back.
    MapView->EndRubberBand();
    DrawMapHighlights();
    Paint();
  }
  if (button == mbLeft && shiftKey && MapView != nullptr) MapView->BeginRubberBand(x, y);
  if (MapView != nullptr) MapView->PixelUnder(x, y);

  if (button == mbLeft && !shiftKey && project_.RoomCount > 0) {
    MapRoomAt(x, y, SamePlaneDown, false);
    if (Hooks.ShowRoomPosition) Hooks.ShowRoomPosition();
  } else if (button == mbRight && !shiftKey) {
    MapRoomAt(x, y, SamePlaneDown, true);
    if (Hooks.SetNeighbourSpin) Hooks.SetNeighbourSpin(project_.NeighbourRoom);
  } else if (button == mbRight && shiftKey) {
    const uint8_t saved = project_.NeighbourRoom;
    // Only a room found under the pointer is appended, never the neighbour
    // that happened to be set before.
    const int found = MapRoomAt(x, y, SamePlaneDown, true);
    if (found != 0 && Hooks.AppendMoreNeighbour) Hooks.AppendMoreNeighbour(found);
    project_.NeighbourRoom = saved;
  }

  MapDragAllowed = project_.CurrentRoom == before;
  if (const tcuarto* current = MapRoom(project_, project_.CurrentRoom)) {
    MapDragOffsetX = x / 10 - 1 - current->X;
    MapDragOffsetZ = (kMapSize - y) / 10 - 1 - current->Z;
  } else {
    // A room the map does not show cannot be taken up by a press on it.
    MapDragOffsetX = MapDragOffsetZ = -1;
  }
}

void TRoomMap::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (MapView != nullptr) {
    if (MapView->Dragging()) MapView->DrawRubberBand(x, y);
    MapView->PixelUnder(x, y);
  }
  const tcuarto* current = RoomOf(project_, project_.CurrentRoom);
  if (current == nullptr) return;
  // The press must have fallen on the room's inner sectors.
  const bool inner = MapDragOffsetX >= 0 && MapDragOffsetX <= current->Width - 3 && MapDragOffsetZ >= 0 &&
                     MapDragOffsetZ <= current->Depth - 3;
  if (inner && viewMouseDown_ && (shift & ssLeft) != 0 && MapDragAllowed) {
    DragMapRoom(x, y);
    if (Hooks.ShowRoomPosition) Hooks.ShowRoomPosition();
  }
}

void TRoomMap::MouseUp(int32_t x, int32_t y) {
  if (MapView != nullptr && MapView->Dragging()) MapView->SetRubberBandStart(x, y);
  viewMouseDown_ = false;
}
