// Placeholder definitions of the scene's view emitters: they draw nothing
// until the room, object and lighting views are written. This file goes
// away when they land.
#include "scene/scene.h"

void tr_scene::BuildRoomView(int) {}
void tr_scene::LightRoomView(int, int) {}
void tr_scene::LightRoomViewLights(int, int) {}
bool tr_scene::ViewShadowTest(int, int, float, float, float, float, float, float) { return true; }
void tr_scene::BuildOrnamentsView(int) {}
void tr_scene::BuildItemsView(int) {}
void tr_scene::BuildCamerasView(int) {}
void tr_scene::BuildLightsView(int) {}
void tr_scene::BuildFlybyView(int) {}
void tr_scene::BuildSoundSourcesView(int) {}
void tr_scene::BuildPortalsView() {}
void tr_scene::DrawStartSector() {}
