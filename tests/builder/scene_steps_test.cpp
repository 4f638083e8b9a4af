/*
 * Checks that tr_scene's members run build steps on the level, project and catalog they are
 * pointed at, and that a step run with none of them set refuses with a single report line.
 */
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "scene/scene.h"

namespace {

using builder_test::TBuildFixture;

TEST(SceneSteps, TheScenesMembersRunTheStepsOnItsData) {
  TBuildFixture fx;
  const int32_t room = fx.AddRoom(3, 3, 2);
  fx.Sector(room, 2, 2).FloorShape = {0, 0, 0, 2};
  tr_scene scene;
  scene.Level = fx.level.get();
  scene.Project = fx.project.get();
  scene.Catalog = fx.catalog.get();
  scene.BuildRoomGeometry(static_cast<uint8_t>(room));
  scene.AddFloorSlant(room, 2, 2);
  EXPECT_FALSE(scene.BuildReport.Refused);
  EXPECT_EQ(fx.Game(room).NumRectangles, 10);
  EXPECT_EQ(fx.SectorWords(room, 2, 2), (std::vector<uint16_t>{0x8002, 0x0002}));
}

// A default tr_scene has no level data, so BuildItems refuses instead of building.
TEST(SceneSteps, AStepWithoutItsDataRefuses) {
  tr_scene scene;
  scene.BuildItems();
  EXPECT_TRUE(scene.BuildReport.Refused);
  EXPECT_EQ(scene.BuildReport.Lines.size(), 1u);
}

}  // namespace
