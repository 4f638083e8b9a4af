// Rebuilding the dirty groups of the 3D view and committing them to their
// layers.
#include "scene/project.h"
#include "scene/scene.h"

namespace {

// Decides in Commit whether the other-rooms layer is committed at all.
bool HasComma(const std::string& filter) { return filter.find(',') != std::string::npos; }

}  // namespace

// Dereferences Project without a check, so callers must have confirmed it is set.
bool tr_scene::NeighbourShown() const {
  const int neighbour = Project->NeighbourRoom;
  return neighbour != 0 && neighbour != Project->CurrentRoom && !HideNeighbours;
}

void tr_scene::BuildOtherRooms() {
  const tcuarto_list& p = *Project;
  GL.SetSlot(SceneLayer::OtherRooms);
  // Every filtered room draws into the one OtherRooms slot set above, and so does the start
  // marker.
  for (int r : FilterRooms(RoomFilter, p.RoomCount, p.CurrentRoom, p.NeighbourRoom)) {
    BuildRoomView(r);
    if (r == p.StartSector[0]) DrawStartSector();
  }
}

// The ornaments or items of the current room, and unless the neighbours are
// hidden those of the neighbour and of the filter's rooms.
void tr_scene::BuildObjectGroup(void (tr_scene::*build)(int)) {
  const tcuarto_list& p = *Project;
  (this->*build)(p.CurrentRoom);
  // Hiding the neighbours also suppresses the filter's rooms.
  if (HideNeighbours) return;
  if (NeighbourShown()) (this->*build)(p.NeighbourRoom);
  for (int r : FilterObjectRooms(RoomFilter, p.RoomCount, p.CurrentRoom, p.NeighbourRoom)) (this->*build)(r);
}

void tr_scene::Update() {
  if (Project == nullptr) return;
  const tcuarto_list& p = *Project;

  // 1. Empty the slots of every dirty group.
  if (Dirty[ViewPart::CurrentRoom]) GL.ClearSlot(SceneLayer::CurrentRoom);
  // The two room groups that share buffers with other layers also reset their buffer, not just the
  // slot.
  if (Dirty[ViewPart::NeighbourRoom]) {
    GL.ClearSlot(SceneLayer::NeighbourRoom);
    GL.ResetBuffer(Layers, SceneLayer::NeighbourRoom);
  }
  if (Dirty[ViewPart::OtherRooms]) {
    GL.ClearSlot(SceneLayer::OtherRooms);
    GL.ResetBuffer(Layers, SceneLayer::OtherRooms);
  }
  if (Dirty[ViewPart::Ornaments]) {
    GL.ClearSlot(SceneLayer::Ornaments);
    GL.ClearSlot(SceneLayer::CurrentOrnament);
  }
  if (Dirty[ViewPart::Items]) {
    GL.ClearSlot(SceneLayer::Items);
    GL.ClearSlot(SceneLayer::MarkedItems);
  }
  if (Dirty[ViewPart::Cameras]) GL.ClearSlot(SceneLayer::Cameras);
  if (Dirty[ViewPart::Lights]) GL.ClearSlot(SceneLayer::Lights);
  if (Dirty[ViewPart::Portals]) GL.ClearSlot(SceneLayer::Portals);
  if (Dirty[ViewPart::FlybyCameras]) GL.ClearSlot(SceneLayer::FlybyCameras);
  if (Dirty[ViewPart::SoundSources]) GL.ClearSlot(SceneLayer::SoundSources);

  // 2. Nothing is built without rooms or past the last room.
  if (p.RoomCount > 0 && CurrentRoom <= p.RoomCount) {
    const int current = p.CurrentRoom;
    const int neighbour = p.NeighbourRoom;
    const bool neighbourShown = NeighbourShown();
    const auto isStart = [&](int room) { return room == p.StartSector[0]; };

    // 3. The scene matrix.
    GL.LoadIdentity();
    // Identity is loaded before the push so every later transform starts from the same scene
    // matrix of scale, then translate, then rotate.
    GL.PushMatrix();
    GL.LoadScaling(static_cast<float>(Scale[0]), static_cast<float>(Scale[1]), static_cast<float>(Scale[2]));
    GL.Translate(static_cast<float>(Translation[0]), static_cast<float>(Translation[1]),
                 static_cast<float>(Translation[2]));
    GL.Rotate(static_cast<float>(Rotation[0]), static_cast<float>(Rotation[1]), static_cast<float>(Rotation[2]));

    // 4. Other rooms.
    if (Dirty[ViewPart::OtherRooms] && !HideNeighbours) BuildOtherRooms();
    // 5. Neighbour room.
    if (Dirty[ViewPart::NeighbourRoom] && neighbourShown) {
      GL.SetSlot(SceneLayer::NeighbourRoom);
      BuildRoomView(neighbour);
      if (RoomLighting) LightRoomView(neighbour, SceneLayer::NeighbourRoom);
      if (isStart(neighbour)) DrawStartSector();
    }
    // 6. Current room.
    if (Dirty[ViewPart::CurrentRoom]) {
      GL.SetSlot(SceneLayer::CurrentRoom);
      BuildRoomView(current);
      if (RoomLighting) LightRoomView(current, SceneLayer::CurrentRoom);
      if (isStart(current)) DrawStartSector();
    }
    // 7. Lights: relight the room layers not rebuilt above, then the light
    // markers in Lights mode.
    if (Dirty[ViewPart::Lights]) {
      // Rebuilt room layers were already lit above. Only undirty ones are relit here, which is why
      // Commit also commits both room layers for the Lights group.
      if (RoomLighting) {
        if (!Dirty[ViewPart::NeighbourRoom] && neighbourShown) LightRoomView(neighbour, SceneLayer::NeighbourRoom);
        if (!Dirty[ViewPart::CurrentRoom]) LightRoomView(current, SceneLayer::CurrentRoom);
      }
      if (Mode == EditorMode::Lights) {
        GL.SetSlot(SceneLayer::Lights);
        BuildLightsView(current);
        if (neighbourShown) BuildLightsView(neighbour);
      }
    }
    // 8.-10. The markers bound to their own mode.
    const auto markers = [&](uint8_t group, EditorMode mode, int slot, void (tr_scene::*build)(int)) {
      // Camera, flyby and sound markers are built only when their group is dirty and the editor is
      // in that group's mode.
      if (!Dirty[group] || Mode != mode) return;
      GL.SetSlot(static_cast<uint16_t>(slot));
      (this->*build)(current);
      if (neighbourShown) (this->*build)(neighbour);
    };
    markers(ViewPart::Cameras, EditorMode::Cameras, SceneLayer::Cameras, &tr_scene::BuildCamerasView);
    markers(ViewPart::FlybyCameras, EditorMode::FlybyCameras, SceneLayer::FlybyCameras, &tr_scene::BuildFlybyView);
    markers(ViewPart::SoundSources, EditorMode::SoundSources, SceneLayer::SoundSources, &tr_scene::BuildSoundSourcesView);
    // 11. Ornaments and 12. items (their builders choose the slot).
    if (Dirty[ViewPart::Ornaments] && !HideOrnaments) BuildObjectGroup(&tr_scene::BuildOrnamentsView);
    if (Dirty[ViewPart::Items] && !HideItems) BuildObjectGroup(&tr_scene::BuildItemsView);
    // 13. Portals of the current room, then the matrix is popped and the
    // vertices sorted by slot and texture.
    if (Dirty[ViewPart::Portals] && Mode == EditorMode::Portals) {
      GL.SetSlot(SceneLayer::Portals);
      BuildPortalsView();
    }
    GL.PopMatrix();
    // Sorting after the pop puts the vertices of all builds in order by slot and texture before
    // their buffers are built.
    GL.VertexList().Sort();
  }

  // 14. Commit.
  Commit();
}

void tr_scene::Commit() {
  const tcuarto_list& p = *Project;
  // Lists only the layers built in this call, in commit order.
  CommittedLayers.clear();
  const auto commit = [&](uint8_t group, std::initializer_list<int> layers) {
    // A group that is committed has its dirty flag cleared. A group skipped here stays dirty for a
    // later Commit.
    if (!Dirty[group]) return;
    for (int layer : layers) {
      GL.BuildBuffers(Layers, layer);
      CommittedLayers.push_back(layer);
    }
    Dirty[group] = false;
  };
  // Without a comma in the filter the other rooms are not committed and their flag stays set.
  if (HasComma(RoomFilter)) commit(ViewPart::OtherRooms, {SceneLayer::OtherRooms});
  if (p.NeighbourRoom != 0 && p.NeighbourRoom != p.CurrentRoom) commit(ViewPart::NeighbourRoom, {SceneLayer::NeighbourRoom});
  commit(ViewPart::CurrentRoom, {SceneLayer::CurrentRoom});
  commit(ViewPart::Cameras, {SceneLayer::Cameras});
  commit(ViewPart::FlybyCameras, {SceneLayer::FlybyCameras});
  commit(ViewPart::SoundSources, {SceneLayer::SoundSources});
  commit(ViewPart::Ornaments, {SceneLayer::Ornaments, SceneLayer::CurrentOrnament});
  commit(ViewPart::Items, {SceneLayer::Items, SceneLayer::MarkedItems});
  // Committed after the room groups because relighting changes both room layers besides the light
  // markers.
  commit(ViewPart::Lights, {SceneLayer::NeighbourRoom, SceneLayer::CurrentRoom, SceneLayer::Lights});
  commit(ViewPart::Portals, {SceneLayer::Portals});
}
