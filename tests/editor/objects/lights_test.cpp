// Lights: add, select, move, clone, replace, delete, the keys and gamma.
#include "object_fixture.h"

namespace objects_test {
namespace {

using LightTest = ObjectTest;

TEST_F(LightTest, AddFillsTheLightFromTheGroupUpToTwentyFiveThenShowsTheLimit)
{
  // The group's fields are colour, brightness, fall-off, power, effect, affect-faces, fake and one
  // more flag. Twenty-five lights on one sector are all accepted with no duplicate test, and the
  // last one is current.
  panel.Lights = {0x00FF00, -5, 3, 2, -1, false, true, false};
  for (int i = 1; i <= 25; ++i) {
    Pick(1, 1, 2, 3);
    input->Handlers.AddLight();
  }
  EXPECT_EQ(Room(1).LightCount, 25);
  EXPECT_EQ(StatusTexts().back(), "1 Lights in room:25");
  const tcuarto_light& l = Room(1).Lights[25];
  EXPECT_EQ(l.Row, 3);
  EXPECT_EQ(l.Column, 2);
  EXPECT_EQ(l.Colour, 0x00FF00u);
  EXPECT_EQ(l.Brightness, -5);
  EXPECT_EQ(l.FallOff, 3);
  EXPECT_EQ(l.Power, 2);
  EXPECT_EQ(l.Effect, -1);
  EXPECT_EQ(l.AffectFaces, 0);
  EXPECT_EQ(l.Fake, 1);
  EXPECT_EQ(Room(1).CurrentLight, 25);

  // The limit text: "Only " is translated, the tail with its leading blank
  // is never found.
  translations["Only "] = "Solo ";
  Pick(1, 1, 4, 4);
  input->Handlers.AddLight();
  EXPECT_EQ(Room(1).LightCount, 25);
  EXPECT_EQ(messages, (std::vector<std::string>{"P:Solo 25 max lights per each room"}));
  EXPECT_EQ(input->LastPickColumn, 4);
}

TEST_F(LightTest, ClickOnALightMakesItCurrentAndSelectLoadsTheGroup)
{
  Room(1).LightCount = 2;
  Room(1).Lights[2] = {1, 1, 0, 0x123456, -7, 9, 3, 2, 0, 1};
  // Pick kind 5 with index 2 hits light 2. AddLight then makes it current without loading the
  // group, whose brightness stays at the default 4.
  Pick(5, 1, 1, 1, 2);
  input->Handlers.AddLight();
  EXPECT_EQ(Room(1).CurrentLight, 2);
  EXPECT_EQ(panel.Lights.Brightness, 4);  // a plain click loads nothing
  input->Handlers.SelectLight();
  EXPECT_EQ(panel.Lights.Brightness, -7);
  EXPECT_EQ(panel.Lights.Colour, 0x123456u);
  EXPECT_EQ(panel.Lights.FallOff, 9);
  EXPECT_FALSE(panel.Lights.AffectFaces);
  EXPECT_TRUE(panel.Lights.Fake);
  // A light index the room does not hold is no pick.
  Pick(5, 1, 1, 1, 3);
  input->Handlers.SelectLight();
  EXPECT_EQ(Room(1).CurrentLight, 2);
}

TEST_F(LightTest, MoveAndCloneNeedALightInThePickedRoom)
{
  // Room 2 has no lights, so move and clone do nothing and write no status.
  Pick(1, 2, 3, 3);
  input->Handlers.MoveLight();
  input->Handlers.CloneLight();
  EXPECT_EQ(Room(2).LightCount, 0);
  EXPECT_TRUE(StatusTexts().empty());

  Room(2).LightCount = 1;
  Room(2).CurrentLight = 1;
  Room(2).Lights[1] = {1, 1, 6, 0xABCDEF, 8, 4, 1, 1, 1, 0};
  panel.Lights.Brightness = 30;
  Pick(1, 2, 4, 2);
  // The clone copies current light 1 whole, ignoring the panel's brightness of 30, and takes only
  // the picked row and column. The clone becomes current, and the move then shifts only it.
  input->Handlers.CloneLight();
  ASSERT_EQ(Room(2).LightCount, 2);
  tcuarto_light expected = Room(2).Lights[1];
  expected.Row = 2;
  expected.Column = 4;
  EXPECT_EQ(Room(2).Lights[2], expected);
  EXPECT_EQ(Room(2).CurrentLight, 2);
  Pick(1, 2, 5, 5);
  input->Handlers.MoveLight();
  EXPECT_EQ(Room(2).Lights[2].Column, 5);
  EXPECT_EQ(Room(2).Lights[2].Row, 5);
  EXPECT_EQ(Room(2).Lights[1].Column, 1);
}

TEST_F(LightTest, DeleteMovesTheLastIntoThePlaceOfTheCurrent)
{
  // Light i stands i clicks up, so that the height names the record.
  struct Case {
    // For a count of 5 with current 2, light 5 moves into slot 2. Deleting the last of 5 makes 4
    // current, and deleting the only light leaves current 0. Currents of 0 and 7 point at no
    // light, and nothing changes.
    int count, current, expectCount, expectCurrent, slot, heightInSlot;
  } cases[] = {{5, 2, 4, 2, 2, 5}, {5, 5, 4, 4, 4, 4}, {1, 1, 0, 0, 1, 1}, {3, 0, 3, 0, 1, 1}, {3, 7, 3, 7, 3, 3}};
  for (const Case& c : cases) {
    tcuarto& room = Room(1);
    room.LightCount = static_cast<int16_t>(c.count);
    for (int i = 1; i <= 5; ++i) room.Lights[static_cast<std::size_t>(i)].Height = static_cast<int16_t>(i);
    room.CurrentLight = static_cast<int16_t>(c.current);
    objects.DeleteLight();
    EXPECT_EQ(room.LightCount, c.expectCount) << c.count << " " << c.current;
    EXPECT_EQ(room.CurrentLight, c.expectCurrent) << c.count << " " << c.current;
    EXPECT_EQ(room.Lights[static_cast<std::size_t>(c.slot)].Height, c.heightInSlot) << c.count << " " << c.current;
  }
}

TEST_F(LightTest, ReplaceAndKeysActOnTheCurrentRoomsCurrentLightOnly)
{
  Room(1).LightCount = 1;
  Room(1).CurrentLight = 1;
  Room(1).Lights[1] = {3, 3, 0, 0, 1, 1, 0, 0, 1, 0};
  panel.Lights.Colour = 0x0000FF;
  // Replace takes the panel's colour but keeps the light's place (row 3).
  objects.ReplaceLight();
  EXPECT_EQ(Room(1).Lights[1].Colour, 0x0000FFu);
  EXPECT_EQ(Room(1).Lights[1].Row, 3);

  // Height steps from 3: Shift+Up gives 4, Down gives 3, Down again gives 2, and Shift+Down gives
  // -2, so the light may go below 0.
  struct Key {
    TKeyCode key;
    TShiftState shift;
    int height;
  } keys[] = {{vk::Up, ssShift, 4}, {vk::Down, 0, 3}, {vk::Down, 0, 2}, {vk::Down, ssShift, -2}};
  for (const Key& k : keys) {
    input->Handlers.AdjustLightHeight(k.key, k.shift);
    EXPECT_EQ(Room(1).Lights[1].Height, k.height);
  }
  // Left lowers the column from 3 to 2, and Up raises the row from 3 to 4.
  input->Handlers.MoveLightByKey(vk::Left);
  input->Handlers.MoveLightByKey(vk::Up);
  EXPECT_EQ(Room(1).Lights[1].Column, 2);
  EXPECT_EQ(Room(1).Lights[1].Row, 4);
  // At the edge of the grid the key does nothing.
  input->Handlers.MoveLightByKey(vk::Left);
  input->Handlers.MoveLightByKey(vk::Left);
  EXPECT_EQ(Room(1).Lights[1].Column, 1);

  // A stale current light: nothing is indexed.
  for (int16_t stale : {int16_t{0}, int16_t{2}, int16_t{-1}}) {
    Room(1).CurrentLight = stale;
    const tcuarto before = Room(1);
    objects.ReplaceLight();
    objects.DeleteLight();
    input->Handlers.AdjustLightHeight(vk::Up, 0);
    input->Handlers.MoveLightByKey(vk::Right);
    EXPECT_EQ(Room(1), before) << stale;
  }
}

TEST_F(LightTest, DeleteAllLightsAsksEvenWithoutLights)
{
  // The question is asked even when the room has no lights. A no keeps all three lights, and a yes
  // sets both the count and the current light to 0.
  objects.DeleteAllLights();
  EXPECT_EQ(questions.size(), 1u);
  Room(1).LightCount = 3;
  Room(1).CurrentLight = 2;
  answers = {false};
  objects.DeleteAllLights();
  EXPECT_EQ(Room(1).LightCount, 3);
  answers = {true};
  objects.DeleteAllLights();
  EXPECT_EQ(Room(1).LightCount, 0);
  EXPECT_EQ(Room(1).CurrentLight, 0);
  EXPECT_EQ(questions.back(), "Are you sure you want to delete all lights in this room?");
}

TEST_F(LightTest, ColourAndIntensityOfAllLights)
{
  Room(1).LightCount = 3;
  panel.Lights.Colour = 0x445566;
  panel.Lights.Brightness = -9;
  // Only lights 1 to 3, the room's count, get the colour and brightness. Light 4 keeps colour 0.
  objects.ReplaceColourInAllLights();
  objects.ReplaceIntensityInAllLights();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Room(1).Lights[static_cast<std::size_t>(i)].Colour, 0x445566u);
    EXPECT_EQ(Room(1).Lights[static_cast<std::size_t>(i)].Brightness, -9);
  }
  EXPECT_EQ(Room(1).Lights[4].Colour, 0u);
}

TEST_F(LightTest, GammaStopsAtZeroAndThirtyOne)
{
  struct Case {
    int16_t start;
    TKeyCode key;
    int16_t expect;
  } cases[] = {{31, vk::Prior, 31}, {30, vk::Prior, 31}, {0, vk::Next, 0}, {5, vk::Next, 4}};
  // Prior raises gamma and Next lowers it, within 0 to 31. The status line shows the value even
  // when the key is stopped at an end.
  for (const Case& c : cases) {
    scene.Gamma = c.start;
    Take();
    input->Handlers.AdjustGamma(c.key);
    EXPECT_EQ(scene.Gamma, c.expect);
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"1 Gama value:" + std::to_string(c.expect)}));
  }
}

TEST_F(LightTest, HideOtherLightsSetsTheSceneSwitch)
{
  // The switch goes straight to the scene. LightsMode(false) returns the scene to geometry mode.
  objects.HideOtherLights(true);
  EXPECT_TRUE(scene.HideOtherLights);
  objects.LightsMode(true);
  EXPECT_EQ(scene.Mode, EditorMode::Lights);
  objects.LightsMode(false);
  EXPECT_EQ(scene.Mode, EditorMode::Geometry);
}

}  // namespace
}  // namespace objects_test
