// The scene's room operations: a fresh grid for a room, and the scene box and
// translation of the current room for the CENTER button.
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/scene.h"

void tr_scene::ResetRoom(int room) {
  if (Project != nullptr) ::ResetRoom(*Project, room);
}

float tr_scene::CentreOnRoom() {
  if (Project == nullptr || CurrentRoom < 1 || CurrentRoom > Project->RoomCount ||
      static_cast<size_t>(CurrentRoom) >= Project->Rooms.size())
    return 0.0f;
  const TRoomExtent e = RoomExtent(Project->Rooms[static_cast<size_t>(CurrentRoom)]);
  for (int a = 0; a < 3; ++a) {
    BoxMin[a] = e.Min[a];
    BoxMax[a] = e.Max[a];
    Translation[a] = e.Translation[a];
  }
  return 0.0f;
}
