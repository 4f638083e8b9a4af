#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "level/build/sectors.h"

namespace {

using builder_test::TBuildFixture;

struct TObjects {
  TBuildFixture fx;
  explicit TObjects(int32_t code) : fx(code) {
    fx.AddRoom(4, 4, 3, 1024, 2048);
    fx.AddRoom(4, 4, 3, 8192, 2048);
    fx.GameSector(2, 2, 3).Floor = -2;
    fx.level->SetItemCount(1);  // the player's default item
    // The objects the items below name.
    fx.level->SetMoveableCount(3);
    fx.level->Moveables[0].ObjectId = 10;
    fx.level->Moveables[1].ObjectId = 11;
    fx.level->Moveables[2].ObjectId = 21;
  }
  tproject_item& Item(int16_t moveable, uint8_t amount = 0) {
    tcuarto_list& p = *fx.project;
    ++p.ItemCount;
    tproject_item& item = p.Items[static_cast<std::size_t>(p.ItemCount)];
    item = tproject_item{};
    item.Id = static_cast<uint32_t>(100 + p.ItemCount);
    item.Room = 2;
    item.Column = 2;
    item.Row = 3;
    item.Height = 1;
    item.Moveable = moveable;
    item.Amount = amount;
    return item;
  }
  TBuildContext c() { return fx.Context(); }
};

constexpr int32_t kX = 8192 + 1024 + 512, kZ = 2048 + 2048 + 512, kY = -2 * 256 - 256;

TEST(Items, AmountsAndLevelIndices) {
  TObjects t(TR2);
  tproject_item& a = t.Item(10, 3);
  tproject_item& b = t.Item(11);
  TBuildContext c = t.c();
  build_steps::BuildItems(c);
  EXPECT_EQ(t.fx.level->NumItems, 5u);
  EXPECT_EQ(a.LevelIndex, 2);
  EXPECT_EQ(b.LevelIndex, 5);
  for (uint32_t i = 1; i <= 3; ++i) EXPECT_EQ(t.fx.level->Items[i], t.fx.level->Items[1]);
  const tlevel_item& item = t.fx.level->Items[1];
  EXPECT_EQ(item.ObjectId, 10);
  EXPECT_EQ(item.Room, 1);
  EXPECT_EQ((std::array<int32_t, 3>{item.X, item.Y, item.Z}), (std::array<int32_t, 3>{kX, kY, kZ}));
}

TEST(Items, IntensityColourAndOcbPerVersionCode) {
  struct TCase {
    int32_t code;
    int8_t light;
    uint16_t at18, at20;
  };
  // Colour 0x0810F8 (blue 8, green 16, red 248) kept at light 0.
  const uint16_t colour = static_cast<uint16_t>(1 << 10 | 2 << 5 | 31);
  for (const TCase& k : {TCase{TR2, 5, 19 * 256, 19 * 256}, TCase{TR2, -1, 0xFFFF, 0xFFFF},
                         TCase{TR3, -1, 0xFFFF, 0xFFFF}, TCase{TR3, 0, colour, colour}, TCase{TR4, 0, colour, 77}}) {
    TObjects t(k.code);
    tproject_item& item = t.Item(10);
    item.Light = k.light;
    item.Colour = 0x0810F8;
    item.Ocb = 77;
    item.Orientation = 2;
    item.Flags = 0xC3;  // invisible, clear body, bits 0 and 1
    TBuildContext c = t.c();
    build_steps::BuildItems(c);
    const tlevel_item& out = t.fx.level->Items[1];
    EXPECT_EQ(out.Intensity1, k.at18) << k.code << " " << int{k.light};
    EXPECT_EQ(out.Intensity2, k.at20) << k.code << " " << int{k.light};
    EXPECT_EQ(out.Angle, 16384);
    EXPECT_EQ(out.Flags, 0x8300);
  }
}

TEST(Items, TheFirstGameKeepsTheLightInItsHighByte) {
  for (const int8_t light : {int8_t{5}, int8_t{-1}}) {
    TObjects t(TR1);
    t.Item(10).Light = light;
    TBuildContext c = t.c();
    build_steps::BuildItems(c);
    EXPECT_EQ(t.fx.level->ItemsTR1[1].Intensity, light < 0 ? 0xFFFF : 0x13FF);
  }
}

TEST(Items, AIItemsBecomeAIObjectsWithoutALevelIndex) {
  TObjects t(TR4);
  (*t.fx.catalog)[20].AI = 1;
  (*t.fx.catalog)[20].ID2 = 21;
  tproject_item& ai = t.Item(20);
  ai.Ocb = 9;
  ai.Orientation = 3;
  tproject_item& next = t.Item(10);
  TBuildContext c = t.c();
  build_steps::BuildItems(c);
  EXPECT_EQ(ai.LevelIndex, 0);
  EXPECT_EQ(next.LevelIndex, 2);
  ASSERT_EQ(t.fx.level->NumAIObjects, 1u);
  const tai_object& o = t.fx.level->AIObjects[0];
  EXPECT_EQ(o.ObjectId, 21);
  EXPECT_EQ(o.Code, 9);
  EXPECT_EQ(o.Angle, 96);
  EXPECT_EQ(t.fx.level->NumItems, 2u);

  TObjects old(TR3);
  (*old.fx.catalog)[20].AI = 1;
  old.Item(20);
  TBuildContext oc = old.c();
  build_steps::BuildItems(oc);
  EXPECT_EQ(old.fx.level->NumItems, 1u);
  EXPECT_EQ(old.fx.report.Lines.size(), 1u);
}

TEST(Items, ObjectsOutsideTheLevelAreLeftOut) {
  TObjects t(TR2);
  t.Item(700);                 // no catalogue entry
  t.Item(10).Room = 3;         // no such room
  t.Item(10).Column = 5;       // off the grid
  tproject_item& kept = t.Item(10);
  TBuildContext c = t.c();
  build_steps::BuildItems(c);
  EXPECT_EQ(t.fx.level->NumItems, 2u);
  EXPECT_EQ(kept.LevelIndex, 2);
  EXPECT_EQ(t.fx.report.Lines.size(), 3u);
  EXPECT_FALSE(t.fx.report.Refused);
}

TEST(Items, AnItemTheBaseLevelCannotDrawRefusesTheBuild) {
  TObjects t(TR2);
  t.Item(10);
  t.Item(12);  // in the catalogue, not in the level
  (*t.fx.catalog)[13].ID2 = 21;
  t.Item(13);  // written as 21, which the level holds
  t.Item(0);   // the player, which the build writes in any case
  TBuildContext c = t.c();
  build_steps::BuildItems(c);
  EXPECT_TRUE(t.fx.report.Refused);
  ASSERT_EQ(t.fx.report.Lines.size(), 1u);
  EXPECT_EQ(t.fx.report.Lines[0],
            "room 2: item 2 is object 12, which the base level has neither as a moveable nor as a sprite");
  EXPECT_EQ(t.fx.level->NumItems, 4u);
  EXPECT_EQ(t.fx.level->Items[2].ObjectId, 21);
  EXPECT_EQ(t.fx.level->Items[3].ObjectId, 0);
}

// The pick-ups of TR1 and TR2 are sprite sequences of the level, not
// moveables: the game draws such an item as its sprite, and a trigger names
// it like any other item.
TEST(Items, PickUpsHeldAsSpritesAreItems) {
  for (const int32_t code : {TR1, TR2}) {
    SCOPED_TRACE(code);
    TObjects t(code);
    t.fx.level->SetSpriteSequenceCount(2);
    t.fx.level->SpriteSequences[0].ObjectId = 93;
    t.fx.level->SpriteSequences[1].ObjectId = 149;
    tproject_item& medipack = t.Item(code == TR1 ? 93 : 149, 2);
    tproject_item& wolf = t.Item(10);
    TBuildContext c = t.c();
    build_steps::BuildItems(c);
    EXPECT_FALSE(t.fx.report.Refused) << t.fx.Lines();
    EXPECT_EQ(medipack.LevelIndex, 2);
    EXPECT_EQ(wolf.LevelIndex, 4);
    ASSERT_EQ(t.fx.level->NumItems, 4u);
    const int16_t id = code == TR1 ? t.fx.level->ItemsTR1[1].ObjectId : t.fx.level->Items[1].ObjectId;
    EXPECT_EQ(id, code == TR1 ? 93 : 149);
  }
}

TEST(Cameras, CamerasAndSinks) {
  struct TCase {
    int32_t code;
    int16_t kind;
    uint16_t room, flags;
  };
  for (const TCase& k : {TCase{TR2, 0, 1, 7}, TCase{TR2, 1, 300, 1}, TCase{TR3, 1, 300, 7}}) {
    TObjects t(k.code);
    t.fx.project->CameraCount = 1;
    t.fx.project->Cameras[1] = tproject_camera{k.kind, 2, 2, 3, 1, 300, 7};
    TBuildContext c = t.c();
    build_steps::BuildCameras(c);
    ASSERT_EQ(t.fx.level->NumCameras, 1u);
    EXPECT_EQ(t.fx.level->Cameras[0], (tlevel_camera{kX, kY, kZ, k.room, k.flags}));
  }
}

// A trigger names a camera by its number in the project: the cameras the
// build leaves out do not shift the ones after them, and a number past the
// project's list names a camera the script adds after them.
TEST(Cameras, TriggersNameTheProjectsCameras) {
  TObjects t(TR3);
  tcuarto_list& p = *t.fx.project;
  p.CameraCount = 4;
  p.Cameras[1] = tproject_camera{0, 9, 2, 3, 0, 0, 0};  // room 9: not in the level
  p.Cameras[2] = tproject_camera{0, 2, 2, 3, 0, 0, 0};
  p.Cameras[3] = tproject_camera{1, 2, 7, 3, 0, 5, 0};  // column 7: off the grid
  p.Cameras[4] = tproject_camera{1, 1, 2, 2, 0, 5, 0};
  TBuildContext c = t.c();
  build_steps::BuildCameras(c);
  ASSERT_EQ(t.fx.level->NumCameras, 2u);
  EXPECT_EQ(t.fx.report.Lines.size(), 2u);
  const struct {
    int32_t number;
    bool written;
    int32_t index;
  } cases[] = {{1, false, 0}, {2, true, 0}, {3, false, 0}, {4, true, 1}, {5, true, 2}, {7, true, 4}, {0, true, -1}};
  for (const auto& k : cases) {
    int32_t index = 99;
    EXPECT_EQ(build_steps::LevelCameraIndex(c, k.number, index), k.written) << k.number;
    if (k.written) {
      EXPECT_EQ(index, k.index) << k.number;
    }
  }
}

// A TR1, TR2 or TR3 file holds no flyby cameras: the build writes none and
// says so, and the count it logs is 0. A flyby camera of sequence 0 would
// share the place of sequence 1's: it is left out.
TEST(FlybyCameras, LeftOutWhereTheLevelHoldsNone) {
  for (const int32_t code : {TR1, TR2, TR3, TR4}) {
    SCOPED_TRACE(code);
    TObjects t(code);
    tcuarto_list& p = *t.fx.project;
    p.FlybyCount = 3;
    for (std::size_t i = 1; i <= 3; ++i) {
      p.Flybys[i].Room = 2;
      p.Flybys[i].Column = 2;
      p.Flybys[i].Row = 3;
      p.Flybys[i].Sequence = 1;
      p.Flybys[i].Number = static_cast<uint8_t>(i - 1);
    }
    p.Flybys[2].Sequence = 0;
    TBuildContext c = t.c();
    build_steps::BuildFlybyCameras(c);
    EXPECT_FALSE(t.fx.report.Refused);
    if (code < TR4) {
      EXPECT_EQ(t.fx.level->NumFlybyCameras, 0u);
      EXPECT_EQ(t.fx.Lines(), "flyby cameras left out: a " + LevelGameName(code) +
                                  " level holds none, and 3 are in the project\n");
      continue;
    }
    ASSERT_EQ(t.fx.level->NumFlybyCameras, 2u);
    EXPECT_EQ(t.fx.level->FlybyCameras[0].Index, 0);
    EXPECT_EQ(t.fx.level->FlybyCameras[1].Index, 2);
    EXPECT_EQ(t.fx.level->FlybyCameras[1].Sequence, 0);
    EXPECT_EQ(t.fx.Lines(), "flyby camera 2 left out, its sequence 0 is none: sequences count from 1\n");
  }
}

TEST(FlybyCameras, SortedBySequenceThenNumber) {
  TObjects t(TR4);
  tcuarto_list& p = *t.fx.project;
  p.FlybyCount = 3;
  const std::array<std::array<uint8_t, 2>, 3> order{{{2, 0}, {1, 3}, {1, 1}}};
  for (std::size_t i = 0; i < 3; ++i) {
    tproject_flyby& f = p.Flybys[i + 1];
    f.Room = 2;
    f.Column = 2;
    f.Row = 3;
    f.Height = 1;
    f.Sequence = order[i][0];
    f.Number = order[i][1];
    f.Fov = 80;
    f.Speed = 1;
  }
  TBuildContext c = t.c();
  build_steps::BuildFlybyCameras(c);
  ASSERT_EQ(t.fx.level->NumFlybyCameras, 3u);
  const std::array<std::array<uint8_t, 2>, 3> written{{{0, 1}, {0, 3}, {1, 0}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const tflyby_camera& f = t.fx.level->FlybyCameras[i];
    EXPECT_EQ(f.Sequence, written[i][0]);
    EXPECT_EQ(f.Index, written[i][1]);
    EXPECT_EQ(f.Fov, 14560);
    EXPECT_EQ(f.Speed, 655);
    EXPECT_EQ(f.Room, 1);
    EXPECT_EQ((std::array<int32_t, 3>{f.TargetX, f.TargetY, f.TargetZ}),
              (std::array<int32_t, 3>{kX, kY, kZ + 1024}));
  }
}

TEST(SoundSources, ModesGiveFlags) {
  TObjects t(TR2);
  tcuarto_list& p = *t.fx.project;
  const std::array<int16_t, 5> modes{1, 2, 3, 0, 4};
  p.SoundCount = 5;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    p.Sounds[i + 1] = tproject_sound{2, 2, 3, 1, static_cast<uint16_t>(40 + i), modes[i], {}};
  }
  TBuildContext c = t.c();
  build_steps::BuildSoundSources(c);
  const std::array<uint16_t, 5> flags{0xC0, 0x80, 0x40, 0, 0};
  ASSERT_EQ(t.fx.level->NumSoundSources, 5u);
  for (std::size_t i = 0; i < modes.size(); ++i) {
    EXPECT_EQ(t.fx.level->SoundSources[i], (tsound_source{kX, kY, kZ, static_cast<uint16_t>(40 + i), flags[i]}));
  }
}

// A wall sector's floor byte (-127) is no floor: an item, camera, sink,
// flyby camera or sound source there stands at its height above the room's
// bottom, inside the room, and the log names it. Objects on floors keep
// their floor byte.
TEST(ObjectsOnWalls, StandOnTheRoomsBottomAndAreNamed) {
  constexpr int32_t kBottom = 768;  // room 2's bottom, below its floors
  for (const int32_t code : {TR1, TR4}) {
    SCOPED_TRACE(code);
    TObjects t(code);
    t.fx.Game(2).YBottom = kBottom;
    t.fx.GameSector(2, 1, 3).Floor = kWallFloor;  // on the border ring
    t.fx.GameSector(2, 3, 2).Floor = kWallFloor;  // inside the room
    tcuarto_list& p = *t.fx.project;
    const struct {
      int32_t column, row, height;
      int32_t y;  // expected
    } places[] = {
        {2, 3, 1, kY},             // the floor of byte -2
        {1, 3, 1, kBottom - 256},  // the border wall
        {3, 2, 0, kBottom},        // the inner wall
        {4, 4, 2, -2 * 256},       // a floor of byte 0
    };
    for (const auto& at : places) {
      tproject_item& item = t.Item(10);
      item.Column = static_cast<int16_t>(at.column);
      item.Row = static_cast<int16_t>(at.row);
      item.Height = static_cast<int16_t>(at.height);
    }
    p.Items[3].AdjustY = 5;  // half a sector up, from the room's bottom
    p.CameraCount = 2;
    p.Cameras[1] = tproject_camera{0, 2, 2, 3, 4, 0, 0};
    p.Cameras[2] = tproject_camera{1, 2, 1, 3, 0, 9, 0};
    p.SoundCount = 2;
    p.Sounds[1] = tproject_sound{2, 3, 2, 2, 40, 1, {}};
    p.Sounds[2] = tproject_sound{2, 2, 3, 0, 41, 1, {}};
    p.FlybyCount = 2;
    for (std::size_t i = 1; i <= 2; ++i) {
      p.Flybys[i].Room = 2;
      p.Flybys[i].Column = static_cast<uint16_t>(i == 1 ? 2 : 1);
      p.Flybys[i].Row = 3;
      p.Flybys[i].Height = 4;
      p.Flybys[i].Sequence = 1;
      p.Flybys[i].Number = static_cast<uint8_t>(i);
    }
    TBuildContext c = t.c();
    build_steps::BuildItems(c);
    build_steps::BuildCameras(c);
    build_steps::BuildFlybyCameras(c);
    build_steps::BuildSoundSources(c);
    EXPECT_FALSE(t.fx.report.Refused);
    const std::string tail = " is in a wall sector, placed at its height above the room's base floor\n";
    std::string said = "room 2, column 1, row 3: item 2" + tail + "room 2, column 3, row 2: item 3" + tail +
                       "room 2, column 1, row 3: sink 2" + tail;
    said += code >= TR4 ? "room 2, column 1, row 3: flyby camera 2" + tail
                        : "flyby cameras left out: a " + LevelGameName(code) +
                              " level holds none, and 2 are in the project\n";
    said += "room 2, column 3, row 2: sound source 1" + tail;
    EXPECT_EQ(t.fx.Lines(), said);

    ASSERT_EQ(t.fx.level->NumItems, 5u);
    for (uint32_t i = 1; i <= 4; ++i) {
      const int32_t y = code == TR1 ? t.fx.level->ItemsTR1[i].Y : t.fx.level->Items[i].Y;
      const int32_t adjust = i == 3 ? 512 : 0;
      EXPECT_EQ(y, places[i - 1].y - adjust) << "item " << i;
    }
    ASSERT_EQ(t.fx.level->NumCameras, 2u);
    EXPECT_EQ(t.fx.level->Cameras[0].Y, kY - 3 * 256);
    const auto sinkFlags = static_cast<uint16_t>(code <= TR2_TRG ? 1 : 0);  // the room, up to TR3
    EXPECT_EQ(t.fx.level->Cameras[1], (tlevel_camera{kX - 1024, kBottom, kZ, 9, sinkFlags}));
    // A trigger names the camera on the wall as any other.
    int32_t index = -1;
    EXPECT_TRUE(build_steps::LevelCameraIndex(c, 2, index));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(t.fx.level->NumSoundSources, 2u);
    EXPECT_EQ(t.fx.level->SoundSources[0], (tsound_source{kX + 1024, kBottom - 512, kZ - 1024, 40, 0xC0}));
    EXPECT_EQ(t.fx.level->SoundSources[1], (tsound_source{kX, kY + 256, kZ, 41, 0xC0}));
    if (code < TR4) continue;
    ASSERT_EQ(t.fx.level->NumFlybyCameras, 2u);
    const tflyby_camera& floor = t.fx.level->FlybyCameras[0];
    const tflyby_camera& wall = t.fx.level->FlybyCameras[1];
    EXPECT_EQ(floor.Y, kY - 3 * 256);
    EXPECT_EQ((std::array<int32_t, 3>{wall.X, wall.Y, wall.Z}),
              (std::array<int32_t, 3>{kX - 1024, kBottom - 1024, kZ}));
    // The target looks from where the camera stands.
    EXPECT_EQ(wall.TargetY, kBottom - 1024);
    EXPECT_EQ(wall.TargetZ, kZ + 1024);
  }
}

}  // namespace
