#include <gtest/gtest.h>

#include "builder_fixture.h"

namespace {

using builder_test::TBuildFixture;
using Words = std::vector<uint16_t>;

struct TTriggers {
  TBuildFixture fx;
  explicit TTriggers(int32_t code = TR3) : fx(code) {
    fx.AddRoom(5, 5, 3);
    fx.AddRoom(5, 5, 3);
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

TEST(Triggers, AFullFloorDataRefuses) {
  TTriggers t;
  TTriggers::Command(t.Add(0), 7, 5);
  t.fx.level->SetFloorDataLength(0xFFFF);
  t.Build();
  EXPECT_TRUE(t.fx.report.Refused);
  EXPECT_EQ(t.fx.project->Triggers[0].FloorDataStart, 0xFFFF);
}

TEST(Triggers, FindItemById) {
  TTriggers t;
  EXPECT_EQ(build_steps::FindItemById(*t.fx.project, 41), 2);
  EXPECT_EQ(build_steps::FindItemById(*t.fx.project, 42), -1);
}

}  // namespace
