/*
 * Builds the shared fixture for the room command tests: a project with room 1 current, whose list
 * lines mirror the room names. The room commands' hooks record dialogs, questions, messages,
 * positions, neighbours and list changes. The dialog and question hooks answer with whatever the
 * test puts in dialog and confirm. The helpers resize rooms through ResetRoom, append rooms and
 * place one object of each kind.
 */
#include "rooms_fixture.h"

#include <type_traits>

#include "scene/room_ops.h"

namespace rooms_test {

RoomTest::RoomTest()
{
  project.CurrentRoom = 1;
  scene.Project = &project;
  for (int r = 1; r <= project.RoomCount; ++r) lines.push_back(project.Rooms[static_cast<size_t>(r)].Name.str());
  // lastShown keeps the fields as the command filled them, before the test's dialog edits them.
  rooms.Hooks.RunRoomDialog = [this](TRoomDialogFields& f) {
    ++dialogRuns;
    lastShown = f;
    return dialog(f);
  };
  rooms.Hooks.Confirm = [this](const std::string& text) {
    questions.push_back(text);
    return confirm;
  };
  rooms.Hooks.ShowMessage = [this](const std::string& text) { shownMessages.push_back(text); };
  rooms.Hooks.ShowPosition = [this](int x, int y, int z) {
    positions.push_back({x, y, z});
    // The spin edits' change handlers run as the controls change.
    rooms.PositionXChange(x);
    rooms.PositionYChange(y);
    rooms.PositionZChange(z);
  };
  rooms.Hooks.ShowNeighbour = [this](int room) {
    neighbours.push_back(room);
    rooms.NeighbourChange(room);
  };
  rooms.Hooks.AddRoomLine = [this](const std::string& name) { lines.push_back(name); };
  rooms.Hooks.SetRoomLine = [this](int index, const std::string& name) {
    lines.at(static_cast<size_t>(index)) = name;
  };
  rooms.Hooks.SelectRoomLine = [this](int index) { selectedLine = index; };
  rooms.Hooks.ClickDoor = [this] { ++doorClicks; };
}

void RoomTest::SetRoom(int r, int x, int y, int z, int width, int depth, int height)
{
  tcuarto& room = Room(r);
  room.X = x;
  room.Y = y;
  room.Z = z;
  room.Width = static_cast<uint16_t>(width);
  room.Depth = static_cast<uint16_t>(depth);
  room.Height = static_cast<uint16_t>(height);
  ResetRoom(room);
}

void RoomTest::AddRooms(int count)
{
  // Slot 0 is unused, so count rooms need count + 1 slots; the vector only grows here.
  if (project.Rooms.size() < static_cast<size_t>(count) + 1) project.Rooms.resize(static_cast<size_t>(count) + 1);
  // Rooms already present are kept; only the missing ones are added, as 5 by 5 by 2 rooms with an
  // empty list line each.
  while (project.RoomCount < count) {
    project.RoomCount = static_cast<uint8_t>(project.RoomCount + 1);
    SetRoom(project.RoomCount, 10, 20, 10, 5, 5, 2);
    lines.push_back("");
  }
}

void RoomTest::PlaceObjects(int room, int column, int row)
{
  // Fills slot 1 of each object list and sets its count to 1, so each list holds just that object.
  const auto place = [&](auto& list, int16_t& count) {
    count = 1;
    list[1].Room = static_cast<std::remove_reference_t<decltype(list[1].Room)>>(room);
    list[1].Column = static_cast<int16_t>(column);
    list[1].Row = static_cast<int16_t>(row);
  };
  place(project.Items, project.ItemCount);
  place(project.Cameras, project.CameraCount);
  place(project.Flybys, project.FlybyCount);
  place(project.Sounds, project.SoundCount);
  project.StartSector = {static_cast<int16_t>(room), static_cast<int16_t>(column), static_cast<int16_t>(row)};
}

}  // namespace rooms_test
