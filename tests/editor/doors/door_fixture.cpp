/*
 * Sets up the door fixture with rooms 1 and 2 placed, room 1 current and room 2 the neighbour. It
 * also empties undo, installs both editors' handlers on the input and routes every editor hook
 * into fields the tests read. Place grows the room array and raises the room count as needed, then
 * resets the room at the given position and size. Payload encodes the whole project, so tests can
 * compare it before and after a command.
 */
#include "door_fixture.h"

#include "scene/project_payload.h"
#include "scene/room_ops.h"

namespace door_test {

DoorTest::DoorTest()
{
  // Rooms are indexed from 1, so slot 0 is never placed. The count starts at 0 and Place raises
  // it.
  project.Rooms.assign(1 + kSpareRoomSlots, tcuarto{});
  project.RoomCount = 0;
  Place(1, kRoom1);
  Place(2, kRoom2);
  project.CurrentRoom = 1;
  project.NeighbourRoom = 2;
  scene.CurrentRoom = 1;
  project.StartSector = {1, 2, 2};
  ClearUndoRooms();
  sectors.InstallHandlers();
  doors.InstallHandlers();
  // The texture panel's current texture: page 5 (stored as 6).
  sectors.CurrentTexturePage = 5;
  sectors.Hooks.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
  doors.Hooks.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
  doors.Hooks.Confirm = [this](const std::string& text) {
    confirms.push_back(text);
    return confirmAnswer;
  };
  doors.Hooks.Redraw2D = [this] { ++redraws; };
  doors.Hooks.ShowMoreNeighbours = [this](const std::string& text) { moreNeighbours = text; };
  doors.Hooks.RoomSide = [this] { return roomSide; };
  doors.Hooks.RoomDeleted = [this] { ++roomDeleted; };
}

tcuarto& DoorTest::Place(int r, const TRoomPlace& at)
{
  // The array only grows and the count only rises, so placing room 1 after room 3 keeps the count
  // at 3.
  if (project.Rooms.size() < static_cast<size_t>(r) + 1) project.Rooms.resize(static_cast<size_t>(r) + 1);
  if (project.RoomCount < r) project.RoomCount = static_cast<uint8_t>(r);
  tcuarto& room = Room(r);
  room = tcuarto{};
  room.X = at.X;
  room.Y = at.Y;
  room.Z = at.Z;
  room.Width = static_cast<uint16_t>(at.Width);
  room.Depth = static_cast<uint16_t>(at.Depth);
  room.Height = static_cast<uint16_t>(at.Height);
  room.EndMark = kEndMark;
  ResetRoom(room);
  return room;
}

std::vector<uint8_t> DoorTest::Payload() const { return EncodeProjectPayload(project); }

}  // namespace door_test
