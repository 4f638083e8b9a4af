// Cameras and sinks, flyby cameras, sound sources and "Clear All Objetcs".
#include <functional>

#include "object_fixture.h"

namespace objects_test {
namespace {

using CameraTest = ObjectTest;

// Camera fields are checked in the order kind, room, column, row, height and then the panel's two
// values. A default panel gives a kind-0 camera four clicks up. The panel {1, 7, 3} gives a kind-1
// sink at height 0 that carries 7 and 3.
TEST_F(CameraTest, CamerasStandFourClicksUpSinksOnTheFloorReplaceKeepsTheHeight)
{
  Pick(1, 1, 2, 2);
  input->Handlers.AddCamera();
  panel.Cameras = {1, 7, 3};
  Pick(1, 2, 3, 3);
  input->Handlers.AddCamera();
  ASSERT_EQ(project.CameraCount, 2);
  EXPECT_EQ(project.Cameras[1], (tproject_camera{0, 1, 2, 2, 4, 0, 0}));
  EXPECT_EQ(project.Cameras[2], (tproject_camera{1, 2, 3, 3, 0, 7, 3}));
  // Each accepted add writes two status slots: slot 1 with the camera count and slot 2 with the
  // current camera's index.
  EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"1 Cameras in Level:1", "2 Current Camera/Sink:1",
                                                     "1 Cameras in Level:2", "2 Current Camera/Sink:2"}));
  project.CurrentCamera = 1;
  // Replace takes the panel's kind 1 onto camera 1 but keeps its height of 4.
  objects.ReplaceCamera();
  EXPECT_EQ(project.Cameras[1].Kind, 1);
  EXPECT_EQ(project.Cameras[1].Height, 4);

  // Only the current and the neighbour room take new ones.
  project.RoomCount = 3;
  project.Rooms[3] = project.Rooms[1];
  Pick(1, 3, 2, 2);
  input->Handlers.AddCamera();
  EXPECT_EQ(project.CameraCount, 2);
  EXPECT_TRUE(StatusTexts().empty());
  // Moving goes anywhere.
  input->Handlers.MoveCamera();
  EXPECT_EQ(project.Cameras[1].Room, 3);
}

TEST_F(CameraTest, HeightsStayAtZeroAndAbove)
{
  Pick(1, 1, 2, 2);
  input->Handlers.AddCamera();
  input->Handlers.AddSoundSource();
  // The camera starts at 4 and the sound source at 0. Shift+Up takes them to 8 and 4, and Down to
  // 7 and 3. Shift+Down then gives 3 and 0, because the sound stops at 0. A second Shift+Down
  // clamps the camera at 0 as well.
  struct Step {
    TKeyCode key;
    TShiftState shift;
    int camera, sound;
  } steps[] = {{vk::Up, ssShift, 8, 4}, {vk::Down, 0, 7, 3}, {vk::Down, ssShift, 3, 0}, {vk::Down, ssShift, 0, 0}};
  for (const Step& s : steps) {
    input->Handlers.AdjustCameraHeight(s.key, s.shift);
    input->Handlers.AdjustSoundHeight(s.key, s.shift);
    EXPECT_EQ(project.Cameras[1].Height, s.camera);
    EXPECT_EQ(project.Sounds[1].Height, s.sound);
  }
}

// Five flybys are placed on columns 2, 3, 4, 2 and 3, so two of them share a sector and neither is
// refused. The first starts at height 4. After it is edited to pitch 30, yaw 90 and height 9, all
// four later ones carry those values, and they are numbered 0 to 4.
TEST_F(CameraTest, FlybysAreNumberedOnAndCopyTheLastOne)
{
  for (int i = 0; i < 5; ++i) {
    Pick(1, 1, 2 + i % 3, 2);
    input->Handlers.AddFlybyCamera();
    if (i == 0) {
      EXPECT_EQ(project.Flybys[1].Height, 4);
      project.Flybys[1].Pitch = 30;
      project.Flybys[1].Yaw = 90;
      project.Flybys[1].Height = 9;
      project.CurrentFlyby = 1;
    }
  }
  EXPECT_EQ(panel.Flybys.Number, 5);
  for (int i = 1; i <= 5; ++i) {
    const tproject_flyby& f = project.Flybys[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.Number, i - 1);
    EXPECT_EQ((std::vector<int>{f.Pitch, f.Yaw, f.Height}), (std::vector<int>{30, 90, 9})) << i;
  }
}

TEST_F(CameraTest, YawAndPitchWrapAtTheEnds)
{
  project.FlybyCount = 1;
  project.CurrentFlyby = 1;
  // Yaw cases: 355 turned Left ends at 0, and 5 turned Right ends at 359. With Shift, 359 turned
  // Left gives 0 and 100 turned Right gives 99. Pitch runs the same cases with Down in place of
  // Left and Up in place of Right.
  struct Case {
    int start;
    TKeyCode key;
    TShiftState shift;
    int yaw;
  } cases[] = {{355, vk::Left, 0, 0}, {5, vk::Right, 0, 359}, {359, vk::Left, ssShift, 0}, {100, vk::Right, ssShift, 99}};
  for (const Case& c : cases) {
    project.Flybys[1].Yaw = static_cast<int16_t>(c.start);
    input->Handlers.TurnFlybyYaw(c.key, c.shift);
    EXPECT_EQ(project.Flybys[1].Yaw, c.yaw) << c.start;
    project.Flybys[1].Pitch = static_cast<int16_t>(c.start);
    input->Handlers.TurnFlybyPitch(c.key == vk::Left ? vk::Down : vk::Up, c.shift);
    EXPECT_EQ(project.Flybys[1].Pitch, c.yaw) << c.start;
  }
  // Flyby height stops at 0: -1 from 0 stays at 0, and +1 gives 1.
  project.Flybys[1].Height = 0;
  input->Handlers.AdjustFlybyHeight(-1);
  EXPECT_EQ(project.Flybys[1].Height, 0);
  input->Handlers.AdjustFlybyHeight(1);
  EXPECT_EQ(project.Flybys[1].Height, 1);
}

// Three cameras, flybys and sound sources are added, with sound values 1 to 3.
TEST_F(CameraTest, CamerasAndFlybysDeleteTheLastSoundsTheCurrent)
{
  for (int i = 1; i <= 3; ++i) {
    Pick(1, 1, i + 1, 2);
    input->Handlers.AddCamera();
    input->Handlers.AddFlybyCamera();
    panel.Sounds.Sound = i;
    input->Handlers.AddSoundSource();
  }
  project.CurrentCamera = 1;
  project.CurrentFlyby = 3;
  project.CurrentSound = 1;
  // Camera and flyby deletes remove the last entry whatever is current. The first camera keeps
  // column 2 and stays current, while current flyby 3 falls back to 2. The sound delete removes
  // the current one, and the last sound moves into its slot.
  objects.DeleteCamera();
  objects.DeleteFlybyCamera();
  objects.DeleteSoundSource();
  EXPECT_EQ(project.CameraCount, 2);
  EXPECT_EQ(project.Cameras[1].Column, 2);  // the first camera stays
  EXPECT_EQ(project.CurrentCamera, 1);
  EXPECT_EQ(project.FlybyCount, 2);
  EXPECT_EQ(project.CurrentFlyby, 2);
  EXPECT_EQ(project.SoundCount, 2);
  EXPECT_EQ(project.Sounds[1].Sound, 3);  // the last took the deleted one's place
  EXPECT_EQ(StatusTexts().back(), "2 Current sound source:1");
}

// At each limit the add is refused with its own message, and the counts stay at the maximum.
TEST_F(CameraTest, LimitsShowTheirMessages)
{
  project.CameraCount = kMaxCameras;
  project.FlybyCount = kMaxFlybys;
  project.SoundCount = kMaxSounds;
  Pick(1, 1, 2, 2);
  input->Handlers.AddCamera();
  input->Handlers.AddFlybyCamera();
  input->Handlers.AddSoundSource();
  EXPECT_EQ(messages, (std::vector<std::string>{"T:Only 99 max cameras per level",
                                                "T:Only 128 max flybycameras per level",
                                                "T:Only 128 max Sound Sources per level"}));
  EXPECT_EQ(project.CameraCount, kMaxCameras);
  EXPECT_EQ(project.SoundCount, kMaxSounds);
}

// Current indexes of 0, one past the count, and -3 point at no record. Every move, replace, delete
// and turn then leaves the records at their defaults, and the sound count stays at 1.
TEST_F(CameraTest, StaleCurrentEntriesIndexNothing)
{
  project.CameraCount = 1;
  project.FlybyCount = 1;
  project.SoundCount = 1;
  project.CurrentCamera = 0;
  project.CurrentFlyby = 2;
  project.CurrentSound = -3;
  Pick(1, 1, 3, 3);
  input->Handlers.MoveCamera();
  input->Handlers.MoveFlybyCamera();
  input->Handlers.MoveSoundSource();
  objects.ReplaceCamera();
  objects.ReplaceFlybyCamera();
  objects.ReplaceSoundSource();
  objects.DeleteSoundSource();
  input->Handlers.TurnFlybyYaw(vk::Left, 0);
  EXPECT_EQ(project.Cameras[1], tproject_camera{});
  EXPECT_EQ(project.Flybys[1], tproject_flyby{});
  EXPECT_EQ(project.SoundCount, 1);
  EXPECT_EQ(project.Sounds[1], tproject_sound{});
}

// Fills every kind of object, including a sector in room 2 that names trigger 1.
TEST_F(CameraTest, ClearAllObjectsAsksTwice)
{
  auto fill = [this] {
    project.ItemCount = 3;
    project.CameraCount = 2;
    project.FlybyCount = 2;
    project.SoundCount = 2;
    project.Triggers.resize(1);
    project.TriggerCount = 1;
    project.CurrentItem = 2;
    Room(1).OrnamentCount = 4;
    Room(1).LightCount = 2;
    Room(1).PortalCount = 1;
    Room(2).Sectors[2][3].Trigger = 1;
  };
  fill();
  // Answering no to the first question clears nothing and only beeps.
  answers = {false};
  objects.ClearAllObjects();
  EXPECT_EQ(project.ItemCount, 3);
  EXPECT_EQ(messages, (std::vector<std::string>{"beep"}));

  struct Case {
    bool ornamentsToo;
    int ornaments;
  } cases[] = {{false, 4}, {true, 0}};
  // After a yes, the second answer decides whether room 1's four ornaments go too. Items, cameras,
  // flybys, sounds and triggers drop to 0 in both cases, and lights and portals stay.
  for (const Case& c : cases) {
    fill();
    answers = {true, c.ornamentsToo};
    objects.ClearAllObjects();
    EXPECT_EQ(project.ItemCount + project.CameraCount + project.FlybyCount + project.SoundCount + project.TriggerCount, 0);
    EXPECT_EQ(Room(1).OrnamentCount, c.ornaments);
    EXPECT_EQ(Room(1).LightCount, 2);
    EXPECT_EQ(Room(1).PortalCount, 1);
    // The sector's trigger reference is cleared along with the trigger list, and the current item
    // is reset to 0.
    EXPECT_EQ(Room(2).Sectors[2][3].Trigger, 0);
    EXPECT_EQ(project.CurrentItem, 0);
    EXPECT_EQ(messages.back(), "centre");
  }
  EXPECT_EQ(questions.back(), "Clear Static mesh from project too?");
}

// A click that puts an item, a camera or sink, a flyby camera or a sound
// source on a wall's sector, by adding or by moving, places it as before and
// says so, naming the object and the wall. A floor, a door's sector and a
// sector under a ceiling door are no walls: clicks there say nothing.
TEST_F(CameraTest, PlacingOnAWallSaysSo)
{
  panel.Items.MoveableIds = {0, 7};
  panel.Items.Selected = 1;
  // Sectors are indexed [column][row]. Column 1 row 3 is reported as a wall with no change made
  // here. (3, 3) is raised to the room's height, and (4, 3) has its floor raised above a lowered
  // ceiling.
  Room(1).Sectors[3][3].Floor = static_cast<int8_t>(Room(1).Height);  // "Wall"
  Room(1).Sectors[4][3].Floor = 2;                                   // a floor raised
  Room(1).Sectors[4][3].Ceiling = 1;                                 // to a ceiling lowered
  Room(1).Sectors[6][2].WallDoorRoom = 2;                            // a door's sector
  Room(1).Sectors[6][2].Floor = 0;
  Room(1).Sectors[2][4].Floor = 2;                                   // a ceiling door's floor
  Room(1).Sectors[2][4].FloorClicks = 4;
  Room(1).Sectors[2][4].CeilingDoorRoom = 2;
  // The expected text is "P:", the kind's name, the object's index, the sector and this tail. Each
  // object's index is its count after the add, so the sixth item is "Item 6".
  const std::string tail = "). The build places it at its height above the room's base floor, inside the wall.";
  struct Place {
    int column, row;
    bool wall;
  } places[] = {{1, 3, true}, {3, 3, true}, {4, 3, true}, {2, 2, false}, {6, 2, false}, {2, 4, false}};
  struct Kind {
    const char* name;
    std::function<void()> add, move;
  } kinds[] = {
      {"Item", [&] { input->Handlers.AddItem(); }, [&] { input->Handlers.MoveItem(); }},
      {"Camera", [&] { input->Handlers.AddCamera(); }, [&] { input->Handlers.MoveCamera(); }},
      {"Flyby camera", [&] { input->Handlers.AddFlybyCamera(); }, [&] { input->Handlers.MoveFlybyCamera(); }},
      {"Sound source", [&] { input->Handlers.AddSoundSource(); }, [&] { input->Handlers.MoveSoundSource(); }},
  };
  for (const Kind& k : kinds) {
    int number = 0;
    for (const Place& at : places) {
      SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(at.column) + "," + std::to_string(at.row));
      std::vector<std::string> expected;
      if (at.wall) {
        expected.push_back("P:" + std::string(k.name) + " " + std::to_string(number + 1) +
                           " is in a wall sector (room 1, column " + std::to_string(at.column) + ", row " +
                           std::to_string(at.row) + tail);
      }
      messages.clear();
      Pick(1, 1, at.column, at.row);
      k.add();
      ++number;
      EXPECT_EQ(messages, expected) << "added";
      // The new one is current; moved away and back, it says so again.
      Pick(1, 1, 5, 4);
      k.move();
      messages.clear();
      Pick(1, 1, at.column, at.row);
      k.move();
      EXPECT_EQ(messages, expected) << "moved";
    }
    // Every kind takes all six places, walls and not walls alike. Item 1, moved back to its wall
    // sector, is again at column 1, row 3.
    EXPECT_EQ(number, 6);
  }
  ASSERT_EQ(project.ItemCount, 6);
  EXPECT_EQ(project.Items[1].Column, 1);
  EXPECT_EQ(project.Items[1].Row, 3);
  EXPECT_EQ(project.CameraCount, 6);
  EXPECT_EQ(project.FlybyCount, 6);
  EXPECT_EQ(project.SoundCount, 6);
  // A sink is named as one.
  panel.Cameras.Kind = 1;
  messages.clear();
  Pick(1, 1, 1, 3);
  input->Handlers.AddCamera();
  EXPECT_EQ(messages, (std::vector<std::string>{"P:Sink 7 is in a wall sector (room 1, column 1, row 3" + tail}));
}

}  // namespace
}  // namespace objects_test
