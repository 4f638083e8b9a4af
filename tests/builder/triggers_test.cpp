#include <gtest/gtest.h>

#include <optional>

#include "builder_fixture.h"

namespace {

using builder_test::TBuildFixture;
using Words = std::vector<uint16_t>;

struct TTriggers {
  TBuildFixture fx;
  explicit TTriggers(int32_t code = TR3, bool rooms = true) : fx(code) {
    if (rooms) {
      fx.AddRoom(5, 5, 3);
      fx.AddRoom(5, 5, 3);
    }
    tcuarto_list& p = *fx.project;
    p.ItemCount = 2;
    p.Items[1].Id = 40;
    p.Items[1].Amount = 3;
    p.Items[1].LevelIndex = 10;
    p.Items[2].Id = 41;
    p.Items[2].LevelIndex = 0;  // an AI object
  }
  tproject_trigger& Add(int16_t kind) {
    tcuarto_list& p = *fx.project;
    p.Triggers.emplace_back();
    p.TriggerCount = static_cast<int16_t>(p.Triggers.size());
    tproject_trigger& t = p.Triggers.back();
    t.Kind = kind;
    return t;
  }
  static void Command(tproject_trigger& t, int16_t kind, int32_t value, uint16_t p2 = 0, uint16_t p3 = 0) {
    ++t.CommandCount;
    t.Commands[static_cast<std::size_t>(t.CommandCount)] = ttrigger_command{kind, value, p2, p3};
  }
  // The stored entry of trigger n (1-based).
  Words Entry(int n) {
    const tproject_trigger& t = fx.project->Triggers[static_cast<std::size_t>(n - 1)];
    if (t.FloorDataStart == 0xFFFF) return {};
    return Words(fx.level->FloorData.begin() + t.FloorDataStart,
                 fx.level->FloorData.begin() + t.FloorDataStart + t.FloorDataLength / 2);
  }
  void Build() {
    TBuildContext c = fx.Context();
    build_steps::BuildTriggers(c);
  }
};

struct TEntryCase {
  const char* what;
  int32_t code;
  int16_t kind;
  uint8_t bits;
  int16_t timer;
  uint32_t item;
  std::vector<ttrigger_command> commands;
  Words entry;
  uint16_t parity;
};

class TriggerEntries : public testing::TestWithParam<TEntryCase> {};

TEST_P(TriggerEntries, Words) {
  const TEntryCase& k = GetParam();
  TTriggers t(k.code);
  tproject_trigger& trig = t.Add(k.kind);
  trig.Bits = k.bits;
  trig.Timer = k.timer;
  trig.Item = k.item;
  for (const ttrigger_command& cmd : k.commands) TTriggers::Command(trig, cmd.Kind, cmd.Value, cmd.Param2, cmd.Param3);
  t.Build();
  EXPECT_EQ(t.Entry(1), k.entry);
  EXPECT_EQ(trig.Parity, k.parity);
  EXPECT_EQ(trig.FloorDataLength, 2 * k.entry.size());
  EXPECT_FALSE(t.fx.report.Refused);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TriggerEntries,
    testing::Values(
        TEntryCase{"disabled", TR3, 13, 0x3E, 0, 0, {{7, 5, 0, 0}}, {}, 0},
        TEntryCase{"no commands", TR3, 0, 0x3E, 0, 0, {}, {}, 0},
        TEntryCase{"missing switch item", TR3, 4, 0x3E, 0, 99, {{7, 5, 0, 0}}, {}, 0},
        TEntryCase{"switch on an AI object", TR3, 4, 0x3E, 0, 41, {{7, 5, 0, 0}}, {}, 0},
        TEntryCase{"switch", TR3, 4, 0x3E, 3, 40, {{7, 5, 0, 0}}, {0x8204, 0x3E03, 9, 0xA005}, 0},
        TEntryCase{"item with amount 3", TR3, 0, 0x02, 0, 0, {{0, 40, 0, 0}}, {0x8004, 0x0200, 9, 10, 0x800B}, 0},
        TEntryCase{"bit 0 dropped", TR3, 1, 0x3F, 0, 0, {{10, 2, 0, 0}}, {0x8904, 0x3E00, 0x9C02}, 0},
        TEntryCase{"freeze prefix", TR4, 0, 0x40, 0, 0, {{4, 1, 0, 0}}, {0x0014, 0x8004, 0x0000, 0x8C01}, 0},
        TEntryCase{"freeze bit before code 6", TR3, 0, 0x40, 0, 0, {{4, 1, 0, 0}}, {0x8004, 0x0000, 0x8C01}, 0},
        TEntryCase{"minecart stop", TR4, 16, 0x40, 0, 0, {}, {0x0014, 0x8015}, 0},
        TEntryCase{"minecart left", TR3, 14, 0, 0, 0, {}, {0x8014}, 0},
        TEntryCase{"switch camera", TR3, 0, 0, 0, 0, {{2, 3 | (9 << 16), 1, 1}}, {0x8004, 0x0000, 0x0402, 0x9109}, 0},
        TEntryCase{"flyby with a negative timer", TR4, 0, 0, -1, 0, {{11, 2, 0, 0}}, {0x8004, 0x00FF, 0xB001}, 2},
        TEntryCase{"flyby", TR4, 0, 0, 5, 0, {{11, 2, 0, 0}}, {0x8004, 0x0005, 0xB001}, 1},
        // Commands that cannot be written are left out; with none left the
        // trigger is not stored.
        TEntryCase{"only missing items", TR3, 0, 0, 0, 0, {{0, 99, 0, 0}, {1, 41, 0, 0}}, {}, 0},
        TEntryCase{"parameter past 10 bits", TR3, 0, 0, 0, 0, {{7, 2000, 0, 0}, {7, 4, 0, 0}}, {0x8004, 0, 0xA004}, 0},
        TEntryCase{"secret 0", TR3, 0, 0, 0, 0, {{8, 0, 0, 0}}, {}, 0},
        TEntryCase{"unknown command", TR3, 0, 0, 0, 0, {{14, 1, 0, 0}}, {}, 0},
        TEntryCase{"unknown kind", TR3, 17, 0, 0, 0, {{7, 1, 0, 0}}, {}, 0}),
    [](const testing::TestParamInfo<TEntryCase>& param) {
      std::string name = param.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(Triggers, SectorsWithoutFloorDataShareTheEntry) {
  TTriggers t;
  TTriggers::Command(t.Add(0), 7, 5);
  t.fx.Sector(1, 2, 2).Trigger = 1;
  t.fx.Sector(2, 3, 3).Trigger = 1;
  t.Build();
  const uint16_t start = t.fx.project->Triggers[0].FloorDataStart;
  EXPECT_EQ(start, 1);
  EXPECT_EQ(t.fx.GameSector(1, 2, 2).FloorDataIndex, start);
  EXPECT_EQ(t.fx.GameSector(2, 3, 3).FloorDataIndex, start);
}

TEST(Triggers, ASectorWithAListGetsACopyAtTheRightParity) {
  TTriggers t(TR4);
  TTriggers::Command(t.Add(0), 11, 2);
  t.fx.project->Triggers[0].Timer = -1;
  t.fx.Sector(1, 2, 2).Trigger = 1;
  t.fx.Sector(1, 2, 2).Death = 1;
  TBuildContext c = t.fx.Context();
  build_steps::AddDeathData(c, 1, 2, 2);  // words 1 (end of the data: 2)
  build_steps::BuildTriggers(c);
  // The entry is stored at 2; the sector's copy starts at an even index.
  const uint16_t index = t.fx.GameSector(1, 2, 2).FloorDataIndex;
  EXPECT_EQ(index % 2, 0);
  EXPECT_EQ(t.fx.SectorWords(1, 2, 2), (Words{0x0005, 0x8004, 0x00FF, 0xB001}));
}

TEST(Triggers, TheEntryGoesToTheEndOfTheRoomsBelow) {
  TTriggers t;
  TTriggers::Command(t.Add(0), 7, 5);
  t.fx.Sector(1, 2, 2).Trigger = 1;
  t.fx.GameSector(1, 2, 2).RoomBelow = 1;
  t.Build();
  EXPECT_EQ(t.fx.GameSector(1, 2, 2).FloorDataIndex, 0);
  EXPECT_EQ(t.fx.GameSector(2, 2, 2).FloorDataIndex, 1);
}

// Two rooms joined by a wall door overlap by two sectors: room 1 (5 x 4 at
// column 0) and room 2 (4 x 4 from column 3). Room 1's door sector (5, 2)
// lies on room 2's first inner column (2, 2), room 2's door sector (1, 2) on
// room 1's last inner column (4, 2). The game reads a door sector's place
// in the room behind, so a trigger put there goes to that room's sector.
struct TDoorTriggers : TTriggers {
  explicit TDoorTriggers(int32_t code = TR3) : TTriggers(code, false) {
    fx.AddRoom(5, 4, 3);
    fx.AddRoom(4, 4, 3, 3 * 1024, 0);
    fx.Sector(1, 5, 2).WallDoorRoom = 2;
    fx.Sector(2, 1, 2).WallDoorRoom = 1;
  }
  // Stores trigger `n` of a soundtrack command on the project sector.
  void Put(int32_t room, int32_t column, int32_t row, uint16_t n) {
    while (fx.project->Triggers.size() < n) {
      const auto soundtrack = static_cast<int32_t>(fx.project->Triggers.size());
      TTriggers::Command(Add(0), 7, soundtrack);
    }
    fx.Sector(room, column, row).Trigger = n;
  }
  // The trigger entry the game sector's list holds; none when it has none.
  std::optional<uint16_t> TriggerAt(int32_t room, int32_t column, int32_t row) {
    const Words w = fx.SectorWords(room, column, row);
    for (std::size_t i = 0; i < w.size(); ++i) {
      if ((w[i] & 0x1F) == 4 && i + 2 < w.size()) return static_cast<uint16_t>(w[i + 2] & 0x3FF);
      if ((w[i] & 0x1F) == 1) ++i;  // a portal entry's room word
    }
    return std::nullopt;
  }
};

TEST(Triggers, ATriggerOnADoorSectorGoesWhereTheGameReadsThePlace) {
  const struct {
    const char* what;
    int32_t room, column, row;    // where the trigger is put
    int32_t toRoom, toColumn, toRow;
    bool roomBelow;               // room 1's (4, 2) and room 2's (2, 2) open onto room 3
  } cases[] = {
      {"room 2's door sector", 2, 1, 2, 1, 4, 2, false},
      {"room 1's door sector", 1, 5, 2, 2, 2, 2, false},
      {"further in", 2, 3, 2, 2, 3, 2, false},
      {"a door sector whose place opens onto a room below", 2, 1, 2, 3, 4, 2, true},
      {"room 1's door sector, over a room below", 1, 5, 2, 3, 5, 2, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TDoorTriggers t;
    if (k.roomBelow) {
      t.fx.AddRoom(8, 4, 3);
      t.fx.GameSector(1, 4, 2).RoomBelow = 2;
      t.fx.GameSector(2, 2, 2).RoomBelow = 2;
    }
    TBuildContext c = t.fx.Context();
    for (int32_t r = 1; r <= 2; ++r) {
      for (int32_t x = 1; x <= t.fx.Room(r).Width; ++x) {
        for (int32_t z = 1; z <= t.fx.Room(r).Depth; ++z) build_steps::AddWallPortal(c, r, x, z);
      }
    }
    const Words door1 = t.fx.SectorWords(1, 5, 2), door2 = t.fx.SectorWords(2, 1, 2);
    ASSERT_EQ(door2, (Words{0x8001, 0}));
    t.Put(k.room, k.column, k.row, 1);
    t.Build();
    EXPECT_EQ(t.TriggerAt(k.toRoom, k.toColumn, k.toRow), std::optional<uint16_t>(0)) << t.fx.Lines();
    // The door sectors keep their portal entries alone.
    EXPECT_EQ(t.fx.SectorWords(1, 5, 2), door1);
    EXPECT_EQ(t.fx.SectorWords(2, 1, 2), door2);
    EXPECT_EQ(t.fx.Lines(), "");
    EXPECT_FALSE(t.fx.report.Refused);
  }
}

// A sector's own trigger stays the one the game reads there: a trigger that
// reaches it through a door comes after it and is left out, noted. The same
// trigger reaching it twice is written once.
TEST(Triggers, ATriggerThroughADoorNeverHidesTheSectorsOwn) {
  TDoorTriggers t;
  t.Put(2, 1, 2, 1);  // room 2's door sector, read at room 1's (4, 2)
  t.Put(1, 4, 2, 2);
  t.Put(1, 5, 2, 3);  // room 1's door sector, read at room 2's (2, 2)
  t.Put(2, 2, 2, 3);
  t.Build();
  EXPECT_EQ(t.TriggerAt(1, 4, 2), std::optional<uint16_t>(1));  // trigger 2's soundtrack
  EXPECT_EQ(t.fx.SectorWords(1, 4, 2).size(), 3u);
  EXPECT_EQ(t.fx.SectorWords(2, 2, 2).size(), 3u);
  EXPECT_EQ(t.fx.Lines(),
            "room 2, column 1, row 2: trigger 1 left out, the sector opens into room 1, column 4, row 2, where the "
            "game reads trigger 2\n");
}

TEST(Triggers, AFullFloorDataRefuses) {
  TTriggers t;
  TTriggers::Command(t.Add(0), 7, 5);
  t.fx.level->SetFloorDataLength(0xFFFF);
  t.Build();
  EXPECT_TRUE(t.fx.report.Refused);
  EXPECT_EQ(t.fx.project->Triggers[0].FloorDataStart, 0xFFFF);
}

// Commands on items that are no level item write nothing, and the log
// names the trigger and the id.
TEST(Triggers, MissingItemsAreNoted) {
  const struct {
    const char* what;
    int16_t kind;
    uint32_t item;
    ttrigger_command command;
    const char* note;
  } cases[] = {
      {"Item 999", 0, 0, {0, 999, 0, 0}, "trigger 1: Item names item 999, and no item of the project has that id: "
                                          "the command is left out"},
      {"Look_at_Item on an AI object", 0, 0, {1, 41, 0, 0},
       "trigger 1: Look_at_Item names item 41, which has no level item: the command is left out"},
      {"a switch of no item", 4, 99, {7, 5, 0, 0},
       "trigger 1 names item 99, and no item of the project has that id: the trigger is left out"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TTriggers t;
    tproject_trigger& trig = t.Add(k.kind);
    trig.Item = k.item;
    TTriggers::Command(trig, 7, 3);  // a soundtrack, so that the trigger is stored when the item is only left out
    TTriggers::Command(trig, k.command.Kind, k.command.Value);
    t.Build();
    EXPECT_EQ(t.fx.Lines(), std::string(k.note) + "\n");
    EXPECT_FALSE(t.fx.report.Refused);
  }
}

// Once the script has run, a stored trigger may name only a camera, sink or
// flyby sequence that the level as written holds; a flip group that no room
// with an alternate room has is noted.
struct TTargetCase {
  const char* what;
  int32_t code;
  int16_t kind;  // the trigger's
  ttrigger_command command;
  uint32_t cameras;
  std::vector<uint8_t> flybySequences;  // as written: the editor's sequence - 1
  bool refused;
  std::string line;  // the report's line; empty: none
};

class TriggerTargets : public testing::TestWithParam<TTargetCase> {};

TEST_P(TriggerTargets, AreJudgedAgainstTheWrittenLevel) {
  const TTargetCase& k = GetParam();
  TTriggers t(k.code);
  // Only rooms 1 and 2 are a pair, of flip group 1.
  t.fx.Game(1).AlternateRoom = 1;
  t.fx.Game(2).AlternateRoom = -1;
  t.fx.Game(1).AlternateGroup = 1;
  TTriggers::Command(t.Add(k.kind), k.command.Kind, k.command.Value, k.command.Param2, k.command.Param3);
  t.Build();
  t.fx.report.Clear();
  t.fx.level->SetCameraCount(k.cameras);
  t.fx.level->SetFlybyCameraCount(static_cast<uint32_t>(k.flybySequences.size()));
  for (std::size_t f = 0; f < k.flybySequences.size(); ++f) t.fx.level->FlybyCameras[f].Sequence = k.flybySequences[f];
  TBuildContext c = t.fx.Context();
  build_steps::CheckTriggerTargets(c);
  EXPECT_EQ(t.fx.report.Refused, k.refused);
  EXPECT_EQ(t.fx.Lines(), k.line.empty() ? std::string() : k.line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TriggerTargets,
    testing::Values(
        TTargetCase{"Switch_Camera 5 with one camera", TR1, 0, {2, 5, 0, 0}, 1, {}, true,
                    "trigger 1: Switch_Camera names camera 5, and the level holds 1 camera or sink"},
        TTargetCase{"Switch_Camera 5 with five cameras", TR1, 0, {2, 5 | (9 << 16), 1, 1}, 5, {}, false, ""},
        TTargetCase{"Switch_Camera 2 with none", TR4, 0, {2, 2, 0, 0}, 0, {}, true,
                    "trigger 1: Switch_Camera names camera 2, and the level holds no camera or sink"},
        TTargetCase{"Underwater_Flow past the sinks", TR3, 0, {3, 4, 0, 0}, 3, {}, true,
                    "trigger 1: Underwater_Flow names sink 4, and the level holds 3 cameras and sinks"},
        TTargetCase{"Underwater_Flow of the last sink", TR3, 0, {3, 3, 0, 0}, 3, {}, false, ""},
        TTargetCase{"FlyBy 200 with a flyby of sequence 1", TR4, 0, {11, 200, 0, 0}, 0, {0}, true,
                    "trigger 1: FlyBy_Camera names flyby sequence 200, and no flyby camera of the level has it"},
        TTargetCase{"FlyBy 2 of the second sequence", TRC, 0, {11, 2, 0, 0}, 0, {0, 0, 1}, false, ""},
        TTargetCase{"FlyBy in a level without flyby cameras", TR4, 0, {11, 1, 0, 0}, 1, {}, true,
                    "trigger 1: FlyBy_Camera names flyby sequence 1, and no flyby camera of the level has it"},
        // A TR1, TR2 or TR3 file holds no flyby camera, whatever the project
        // has: the reason names the game.
        TTargetCase{"FlyBy in a TR3 level", TR3, 0, {11, 1, 0, 0}, 1, {0}, true,
                    "trigger 1: FlyBy_Camera names flyby sequence 1, and a TR3 level holds no flyby cameras"},
        TTargetCase{"FlyBy in a TR1 level", TR1, 0, {11, 1, 0, 0}, 1, {}, true,
                    "trigger 1: FlyBy_Camera names flyby sequence 1, and a TR1 level holds no flyby cameras"},
        TTargetCase{"Alternate_ON of group 5", TR1, 0, {4, 5, 0, 0}, 0, {}, false,
                    "trigger 1: Alternate_ON names flip group 5, and no room with an alternate room is in it"},
        TTargetCase{"Alternate_OFF of group 200", TR4, 0, {5, 200, 0, 0}, 0, {}, false,
                    "trigger 1: Alternate_OFF names flip group 200, and no room with an alternate room is in it"},
        TTargetCase{"Alternate_Flag of group 9", TR4, 0, {6, 9, 0, 0}, 0, {}, false,
                    "trigger 1: Alternate_Flag names flip group 9, and no room with an alternate room is in it"},
        TTargetCase{"Alternate_ON of group 1", TR4, 0, {4, 1, 0, 0}, 0, {}, false, ""},
        // What is not written names nothing.
        TTargetCase{"a disabled trigger", TR1, 13, {2, 5, 0, 0}, 1, {}, false, ""},
        TTargetCase{"a camera past 10 bits, left out", TR1, 0, {2, 2000, 0, 0}, 1, {}, false, ""},
        TTargetCase{"plain numbers", TR4, 0, {9, 900, 0, 0}, 0, {}, false, ""}),
    [](const testing::TestParamInfo<TTargetCase>& param) {
      std::string name = param.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A sound source plays an entry of the level's sound map: 256 in TR1, 370 in
// TR2 to TR4, 450 in TRC.
TEST(Triggers, SoundSourcesPastTheSoundMapRefuse) {
  const struct {
    int32_t code;
    uint16_t sound;
    bool refused;
  } cases[] = {{TR1, 255, false}, {TR1, 256, true}, {TR2, 369, false}, {TR3, 370, true},
               {TR4, 370, true},  {TRC, 449, false}, {TRC, 450, true}, {TRC, 65535, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.code << " " << k.sound);
    TTriggers t(k.code);
    tcuarto_list& p = *t.fx.project;
    p.SoundCount = 2;
    p.Sounds[1].Sound = 3;
    p.Sounds[2].Sound = k.sound;
    TBuildContext c = t.fx.Context();
    build_steps::CheckSoundSources(c);
    EXPECT_EQ(t.fx.report.Refused, k.refused);
    if (k.refused) {
      const std::string map = k.code <= TR1_TUB ? "256" : k.code == TRC ? "450" : "370";
      EXPECT_EQ(t.fx.report.Refusal,
                "sound source 2 plays sound " + std::to_string(k.sound) + ", and the level's sound map holds " + map +
                    " sounds");
    }
  }
}

// Switch_Camera and Underwater_Flow name the camera or sink the user named
// in the project, written at its index in the level; one the build left out
// is told and left out. Commands of 0 where the numbers count from 1 are told
// as such.
TEST(Triggers, CommandsNameTheProjectsCameras) {
  const struct {
    const char* what;
    ttrigger_command command;
    Words entry;
    std::string line;
  } cases[] = {
      {"Switch_Camera 1, left out", {2, 1, 0, 0}, {0x8004, 0, 0xA005},
       "trigger 1: Switch_Camera names camera 1, which is not in the level: the command is left out"},
      {"Switch_Camera 2, the first written", {2, 2, 0, 0}, {0x8004, 0, 0x0400, 0x0000, 0xA005}, ""},
      {"Underwater_Flow 3, the second written", {3, 3, 0, 0}, {0x8004, 0, 0x0801, 0xA005}, ""},
      {"Switch_Camera 4, the script's first", {2, 4, 0, 0}, {0x8004, 0, 0x0402, 0x0000, 0xA005}, ""},
      {"Switch_Camera 0", {2, 0, 0, 0}, {0x8004, 0, 0xA005},
       "trigger 1: Switch_Camera left out, camera 0 names no camera or sink: they count from 1"},
      {"Underwater_Flow 0", {3, 0, 0, 0}, {0x8004, 0, 0xA005},
       "trigger 1: Underwater_Flow left out, sink 0 names no camera or sink: they count from 1"},
      {"FlyBy_Camera 0", {11, 0, 0, 0}, {0x8004, 0, 0xA005},
       "trigger 1: FlyBy_Camera left out, flyby sequence 0 names no flyby sequence: they count from 1"},
      {"Secret_Found 0", {8, 0, 0, 0}, {0x8004, 0, 0xA005},
       "trigger 1: Secret_Found left out, its parameter 0 names nothing: it counts from 1"},
      {"Effects 2000", {9, 2000, 0, 0}, {0x8004, 0, 0xA005},
       "trigger 1: Effects left out, its parameter 2000 does not fit 10 bits"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TTriggers t(TR4);
    tcuarto_list& p = *t.fx.project;
    p.CameraCount = 3;
    p.Cameras[1] = tproject_camera{0, 9, 2, 2, 0, 0, 0};  // no room 9: left out
    p.Cameras[2] = tproject_camera{0, 1, 2, 2, 0, 0, 0};
    p.Cameras[3] = tproject_camera{1, 2, 3, 3, 0, 4, 0};
    TBuildContext c = t.fx.Context();
    build_steps::BuildCameras(c);
    ASSERT_EQ(t.fx.level->NumCameras, 2u);
    t.fx.report.Clear();
    tproject_trigger& trig = t.Add(0);
    TTriggers::Command(trig, k.command.Kind, k.command.Value);
    TTriggers::Command(trig, 7, 5);  // a soundtrack keeps the trigger stored
    t.Build();
    EXPECT_EQ(t.Entry(1), k.entry);
    EXPECT_EQ(t.fx.Lines(), k.line.empty() ? std::string() : k.line + "\n");
    // Once the script has added one camera, the level holds what is named.
    t.fx.report.Clear();
    t.fx.level->SetCameraCount(3);
    build_steps::CheckTriggerTargets(c);
    EXPECT_FALSE(t.fx.report.Refused) << t.fx.Lines();
  }
}

TEST(Triggers, FindItemById) {
  TTriggers t;
  EXPECT_EQ(build_steps::FindItemById(*t.fx.project, 41), 2);
  EXPECT_EQ(build_steps::FindItemById(*t.fx.project, 42), -1);
}

}  // namespace
