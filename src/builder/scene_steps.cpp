// The scene's build members: each runs its step on the scene's project,
// level and catalogue, reporting into the scene's build report.
#include <optional>

#include "builder/build_steps.h"
#include "foundation/gauge.h"
#include "graphics/texture_store.h"
#include "level/level.h"
#include "level/mesh_list.h"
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

// Puts the base level back as it was opened, with its meshes parsed from it
// again, in the objects the scene and its owner hold; the level's gauge
// stays.
void RestoreOpenedLevel(tr_scene& scene) {
  Ttrlevel& level = *scene.Level;
  TGauge* gauge = level.Gauge;
  level = *scene.OpenedLevel;
  level.Gauge = gauge;
  if (scene.MeshList != nullptr) {
    Tmesh_list& meshes = *scene.MeshList;
    const uint8_t state = meshes.State;
    meshes = Tmesh_list{};
    Ttrlevel::ParseMeshes(meshes, level, 0);
    meshes.State = state;
  }
  scene.LevelPacked = false;
}

}  // namespace

void tr_scene::AddObjectTextures() {
  std::optional<TBuildContext> c = ContextOf(*this);
  if (!c) return;
  // A second packing of a packed level would pack its packed pages (and the
  // picture's pages already behind them): it starts from the level as it was
  // opened, so every packing gives what the first gives.
  if (LevelPacked && OpenedLevel != nullptr && OpenedLevel != Level) RestoreOpenedLevel(*this);
  build_steps::TTexturePackCounters counters{RoomPageCount,    ObjectPageCount, MeshTextureCount,
                                             AnimatedWordCount, KeptRangeCount,  BasePageCount};
  if (build_steps::AddObjectTextures(*c, counters, TextureStore)) LevelPacked = true;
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
