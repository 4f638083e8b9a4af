// The scene's build members: each runs its step on the scene's project,
// level and catalogue, reporting into the scene's build report.
#include <optional>

#include "builder/build_steps.h"
#include "graphics/texture_store.h"
#include "scene/scene.h"

namespace {

// The context of the scene's build; none, with the build refused, while the
// scene lacks its level, project or catalogue.
std::optional<TBuildContext> ContextOf(tr_scene& scene) {
  if (scene.Level == nullptr || scene.Project == nullptr || scene.Catalog == nullptr) {
    scene.BuildReport.Refuse("the scene has no level, project or catalogue to build");
    return std::nullopt;
  }
  return TBuildContext{*scene.Level, *scene.Project, *scene.Catalog, scene.BuildReport, scene.MeshList};
}

template <class Step, class... Args>
void Run(tr_scene& scene, Step step, Args... args) {
  std::optional<TBuildContext> c = ContextOf(scene);
  if (c) step(*c, args...);
}

}  // namespace

void tr_scene::AddObjectTextures() {
  std::optional<TBuildContext> c = ContextOf(*this);
  if (!c) return;
  build_steps::TTexturePackCounters counters{RoomPageCount,    ObjectPageCount, MeshTextureCount,
                                             AnimatedWordCount, KeptRangeCount,  BasePageCount};
  build_steps::AddObjectTextures(*c, counters, TextureStore);
  RoomPageCount = counters.RoomPageCount;
  ObjectPageCount = counters.ObjectPageCount;
  MeshTextureCount = counters.MeshTextureCount;
  AnimatedWordCount = counters.AnimatedWordCount;
  KeptRangeCount = counters.KeptRangeCount;
  BasePageCount = counters.BasePageCount;
}

void tr_scene::BuildRoomGeometry(uint8_t room) { Run(*this, build_steps::BuildRoomGeometry, int32_t{room}); }
void tr_scene::FixRotatedFaces() { Run(*this, build_steps::FixRotatedFaces); }
void tr_scene::AddFloorSlant(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddFloorSlant, room, column, row);
}
void tr_scene::AddCeilingSlant(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddCeilingSlant, room, column, row);
}
void tr_scene::AddFloorSplit(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddFloorSplit, room, column, row);
}
void tr_scene::AddCeilingSplit(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddCeilingSplit, room, column, row);
}
void tr_scene::SetStepMaterial(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::SetStepMaterial, room, column, row);
}
void tr_scene::AddClimbData(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddClimbData, room, column, row);
}
void tr_scene::AddDeathData(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddDeathData, room, column, row);
}
void tr_scene::AddMonkeyData(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddMonkeyData, room, column, row);
}
void tr_scene::AddWallPortal(int32_t room, int32_t column, int32_t row) {
  Run(*this, build_steps::AddWallPortal, room, column, row);
}
void tr_scene::BuildPortals(int32_t room) { Run(*this, build_steps::BuildPortals, room); }
void tr_scene::AddRoomCentreLight(int32_t room) { Run(*this, build_steps::AddRoomCentreLight, room); }
void tr_scene::BuildLights() { Run(*this, build_steps::BuildLights); }
void tr_scene::BuildRoomStatics(int32_t room) { Run(*this, build_steps::BuildRoomStatics, room); }
void tr_scene::BuildItems() { Run(*this, build_steps::BuildItems); }
void tr_scene::BuildCameras() { Run(*this, build_steps::BuildCameras); }
void tr_scene::BuildFlybyCameras() { Run(*this, build_steps::BuildFlybyCameras); }
void tr_scene::BuildSoundSources() { Run(*this, build_steps::BuildSoundSources); }
void tr_scene::BuildTriggers() { Run(*this, build_steps::BuildTriggers); }
