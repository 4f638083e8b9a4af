// The scene's room operations: a fresh grid for a room, and the scene box and
// translation of the current room for the CENTER button.
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/scene.h"
#include "scene/validity.h"

void tr_scene::ResetRoom(int room) {
  if (Project == nullptr || !ValidRoom(*Project, room)) return;
  ::ResetRoom(Project->Rooms[static_cast<size_t>(room)]);
}

float tr_scene::CentreOnRoom() {
  // A current room that names no room leaves the box and translation.
  if (Project == nullptr || !ValidRoom(*Project, CurrentRoom)) return 0.0f;
  const TRoomExtent e = RoomExtent(Project->Rooms[static_cast<size_t>(CurrentRoom)]);
  for (int a = 0; a < 3; ++a) {
    BoxMin[a] = e.Min[a];
    BoxMax[a] = e.Max[a];
    Translation[a] = e.Translation[a];
  }
  return 0.0f;
}
