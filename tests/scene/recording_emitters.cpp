#include "scene/recording_emitters.h"

#include "scene/scene.h"

namespace scene_test {

std::vector<std::string>& Calls() {
  // One log serves the whole process, so the fixtures clear it before each case.
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace scene_test

namespace {

void Record(tr_scene& scene, const std::string& what, int room, int slot = -1) {
  // The slot is switched before the entry is written, so the entry shows the slot the triangle
  // actually lands in.
  if (slot >= 0) scene.GL.SetSlot(static_cast<uint16_t>(slot));
  scene_test::Calls().push_back(what + "(" + std::to_string(room) + ")@" + std::to_string(scene.GL.Slot()));
  TPickTag tag;
  tag.Room = static_cast<uint8_t>(room);
  scene.GL.SetPickTag(tag);
  scene.GL.AddTriangle(0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
}

}  // namespace

void tr_scene::BuildRoomView(int room) { Record(*this, "Room", room); }
void tr_scene::LightRoomView(int room, int slot) {
  scene_test::Calls().push_back("Light(" + std::to_string(room) + ")@" + std::to_string(slot));
}
void tr_scene::LightRoomViewLights(int, int) {}
bool tr_scene::ViewShadowTest(int, int, float, float, float, float, float, float) { return true; }
void tr_scene::BuildOrnamentsView(int room) { Record(*this, "Ornaments", room, SceneLayer::Ornaments); }
void tr_scene::BuildItemsView(int room) { Record(*this, "Items", room, SceneLayer::Items); }
void tr_scene::BuildCamerasView(int room) { Record(*this, "Cameras", room); }
void tr_scene::BuildLightsView(int room) { Record(*this, "Lights", room); }
void tr_scene::BuildFlybyView(int room) { Record(*this, "Flyby", room); }
void tr_scene::BuildSoundSourcesView(int room) { Record(*this, "Sounds", room); }
void tr_scene::BuildPortalsView() { Record(*this, "Portals", CurrentRoom); }
void tr_scene::DrawStartSector() { Record(*this, "Start", 0); }
