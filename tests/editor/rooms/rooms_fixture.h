// The sector editor's two-room project with a room editor on top: the room
// dialog answers with what the test sets, the questions with `confirm`, and
// the room list, spin edits and clicks are recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/rooms/room_editor.h"
#include "sector_fixture.h"

namespace rooms_test {

class RoomTest : public sector_test::SectorTest {
 protected:
  RoomTest();

  // Places and sizes a room (border ring included) and gives it a fresh grid.
  void SetRoom(int r, int x, int y, int z, int width, int depth, int height);
  // Adds rooms until the project holds `count`.
  void AddRooms(int count);
  // An item, a camera, a flyby, a sound source standing in the room.
  void PlaceObjects(int room, int column, int row);

  TRoomEditor rooms{project, scene, *input, view, host, editor};
  // What the dialog does when shown (edits the fields, answers OK or not).
  std::function<bool(TRoomDialogFields&)> dialog = [](TRoomDialogFields&) { return true; };
  bool confirm = true;
  std::vector<std::string> questions;
  std::vector<std::string> shownMessages;
  std::vector<std::string> lines;  // the room list
  int selectedLine = -1;
  int dialogRuns = 0;
  int doorClicks = 0;
  TRoomDialogFields lastShown;  // the fields as the dialog was shown
  std::vector<std::array<int, 3>> positions;  // shown in the spin edits
  std::vector<int> neighbours;                // shown in the neighbour spin
};

}  // namespace rooms_test
