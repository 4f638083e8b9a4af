// Rooms placed as the door commands expect them, a sector editor and a door
// editor on the input road; blocks are set on the road as the grid sets them.
//
// Room 1: X 10, Z 10, 10 x 10 sectors, Y 32, height 3 (the current room).
// Room 2: the same size to its right (X 18), the neighbour.
// Room 3: 7 x 7 sectors directly below room 1 (X 12, Z 12, Y 29).
#pragma once

#include <string>
#include <vector>

#include "editor/doors/door_editor.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "recording_input.h"

namespace door_test {

struct TRoomPlace {
  int X, Y, Z, Width, Depth, Height;
};

inline constexpr TRoomPlace kRoom1{10, 32, 10, 10, 10, 3};
inline constexpr TRoomPlace kRoom2{18, 32, 10, 10, 10, 3};
inline constexpr TRoomPlace kRoom3{12, 29, 12, 7, 7, 3};

class DoorTest : public input_test::InputTest {
 protected:
  DoorTest();

  // Room r (the array grown as needed, RoomCount at least r), reset.
  tcuarto& Place(int r, const TRoomPlace& at);
  tcuarto& Room(int r) { return project.Rooms[static_cast<size_t>(r)]; }
  tcuarto_sector& At(int room, int column, int row)
  {
    return Room(room).Sectors[static_cast<size_t>(column)][static_cast<size_t>(row)];
  }
  void Block(int x1, int z1, int x2, int z2) { input->SelectedBlock = {x1, z1, x2, z2}; }
  void Neighbour(int room) { project.NeighbourRoom = static_cast<uint8_t>(room); }
  std::vector<uint8_t> Payload() const;

  std::vector<std::string> messages;
  std::vector<std::string> confirms;
  bool confirmAnswer = true;
  int redraws = 0;
  std::string moreNeighbours = "unset";
  int roomSide = 0;
  int roomDeleted = 0;
  TSectorEditor sectors{project, scene, *input, view, host};
  TDoorEditor doors{project, scene, *input, view, host, sectors};
};

}  // namespace door_test
