/*
 * Sets up the view's layers and maps edits to the groups Update must rebuild. A room group also
 * dirties the object groups drawn with it, and All and code 10 also empty every drawing slot.
 */
#include "scene/scene.h"

#include "scene/project.h"

tr_scene::tr_scene() {
  // Every group starts dirty, so the first Update builds the whole view.
  Dirty.fill(true);
  SetVertexBufferCount(Layers, SceneLayer::kCount);
  for (Tvbuffer& layer : Layers.Items) {
    layer.FillMode = 3;
    layer.FallbackTexture = kSolidTexture;
  }
  // These four layers override the solid defaults set by the loop above, so that loop must run
  // first.
  for (int wire : {SceneLayer::CurrentOrnament, SceneLayer::MarkedItems, SceneLayer::Lights,
                   SceneLayer::FlybyCameras}) {
    Layers.Items[static_cast<size_t>(wire)].FillMode = 2;
    Layers.Items[static_cast<size_t>(wire)].FallbackTexture = kColoredTexture;
  }
}

tr_scene::~tr_scene() { FreeVertexBuffers(Layers); }

void tr_scene::Invalidate(uint8_t part) {
  switch (part) {
    case ViewPart::CurrentRoom:
      // A change to the current room also marks every object group, so they are rebuilt along with
      // the room.
      for (uint8_t g : {ViewPart::CurrentRoom, ViewPart::Ornaments, ViewPart::Items, ViewPart::Cameras, ViewPart::Lights, ViewPart::Portals, ViewPart::FlybyCameras, ViewPart::SoundSources})
        Dirty[g] = true;
      break;
    case ViewPart::NeighbourRoom:
      for (uint8_t g : {ViewPart::NeighbourRoom, ViewPart::Ornaments, ViewPart::Items, ViewPart::Lights}) Dirty[g] = true;
      break;
    case ViewPart::OtherRooms:
      for (uint8_t g : {ViewPart::OtherRooms, ViewPart::Ornaments, ViewPart::Items}) Dirty[g] = true;
      break;
    case ViewPart::All:
      Dirty.fill(true);
      GL.ClearSlot(-1);
      break;
    default:
      if (part < ViewPart::kGroups) Dirty[part] = true;
      break;
  }
}

void tr_scene::InvalidateLayer(uint8_t code) {
  switch (code) {
    case 0: Dirty[ViewPart::CurrentRoom] = true; break;
    case 1: Dirty[ViewPart::NeighbourRoom] = true; break;
    case 2: Dirty[ViewPart::OtherRooms] = true; break;
    case 4: Dirty[ViewPart::Items] = true; break;
    case 10:
      for (uint8_t g : {ViewPart::CurrentRoom, ViewPart::NeighbourRoom, ViewPart::OtherRooms, ViewPart::Ornaments, ViewPart::Items}) Dirty[g] = true;
      GL.ClearSlot(-1);
      break;
    default: break;
  }
}
