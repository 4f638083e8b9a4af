// Triggers made through the trigger editor, built by glxbuild against real
// base levels: each built sector's floor data holds the trigger entry of its
// trigger, naming the level items of the project items it was made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "build_projects.h"
#include "built_level_check.h"
#include "editor/tools/trigger_edit.h"
#include "glxbuild_run.h"
#include "level/build/sectors.h"
#include "level/level.h"
#include "support/levels_dir.h"

namespace {

struct TExpectedSector {
  int Column, Row;
  std::optional<TTriggerEntry> Entry;
};

// Item action words of level items; the level index of project item i is i
// (the player's default item is level item 0).
uint16_t ItemAction(int item) { return static_cast<uint16_t>(item); }
uint16_t LookAtAction(int item) { return static_cast<uint16_t>(0x1800 | item); }
uint16_t SoundtrackAction(int track) { return static_cast<uint16_t>(0x2000 | track); }

struct TTriggerProject {
  tcuarto_list Project;
  std::vector<TExpectedSector> Expected;
};

void Mark(tcuarto_list& p, std::initializer_list<std::pair<int, int>> sectors, std::initializer_list<int> items) {
  for (const auto& [c, r] : sectors) p.Rooms[1].Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].Marked = 1;
  for (int i : items) p.Items[static_cast<std::size_t>(i)].TriggerMark = 1;
}

// The one-room project with three items, and four triggers made by the
// editor's commands: a quick "Do_Activate" on an item, Lara on the ground
// with a soundtrack and a look at an item, a switch with its item's sector,
// and a quick "Do_Deactivate" on two items.
TTriggerProject MakeTriggerProject() {
  std::vector<TBuildProject> projects = MakeBuildProjects();
  auto objects = std::find_if(projects.begin(), projects.end(), [](const TBuildProject& b) { return b.Name == "objects"; });
  TTriggerProject t{std::move(objects->Project), {}};
  tcuarto_list& p = t.Project;
  p.Triggers.clear();
  p.TriggerCount = 0;
  p.Rooms[1].Sectors[3][3].Trigger = 0;
  p.CurrentRoom = 1;
  p.ItemCount = 3;
  const int places[3][2] = {{3, 3}, {4, 3}, {2, 4}};
  for (int i = 1; i <= 3; ++i) {
    tproject_item& item = p.Items[static_cast<std::size_t>(i)];
    item = p.Items[1];
    item.Id = static_cast<uint32_t>(i);
    item.Column = static_cast<int16_t>(places[i - 1][0]);
    item.Row = static_cast<int16_t>(places[i - 1][1]);
    item.Amount = 1;
  }
  p.NextItemId = 4;

  TTriggerEditor editor(p);
  int answer = 0;
  editor.AskParameter = [&answer](const std::string&, int) { return answer; };

  Mark(p, {{2, 2}}, {1});
  editor.QuickTrigger(0);

  Mark(p, {{3, 2}}, {});
  editor.KindBox = 2;
  editor.AddTrigger();
  editor.CommandBox = 7;
  answer = 5;
  editor.AddCommand();
  Mark(p, {}, {3});
  editor.CommandBox = 1;
  editor.AddCommand();

  p.TriggerItem = 2;
  Mark(p, {{4, 4}}, {});
  editor.KindBox = 4;
  editor.AddTrigger();
  Mark(p, {}, {3});
  editor.CommandBox = 0;
  editor.AddCommand();

  Mark(p, {{2, 3}}, {1, 3});
  editor.QuickTrigger(1);

  const TTriggerEntry activate{0, -1, {ItemAction(1)}};
  const TTriggerEntry pad{1, -1, {SoundtrackAction(5), LookAtAction(3)}};
  const TTriggerEntry onSwitch{2, 2, {ItemAction(3)}};
  const TTriggerEntry deactivate{9, -1, {ItemAction(1), ItemAction(3)}};
  t.Expected = {{2, 2, activate}, {3, 2, pad},           {4, 4, onSwitch},
                {4, 3, onSwitch}, {2, 3, deactivate},    {3, 3, std::nullopt},
                {3, 4, std::nullopt}};
  return t;
}

TEST(GlxbuildTriggers, TheEditorMadeTheRecords) {
  const TTriggerProject t = MakeTriggerProject();
  const tcuarto_list& p = t.Project;
  ASSERT_EQ(p.TriggerCount, 4);
  const struct {
    int kind, commands;
    uint32_t item;
  } records[] = {{0, 1, 0}, {2, 2, 0}, {4, 1, 2}, {1, 2, 0}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(p.Triggers[k].Kind, records[k].kind) << k;
    EXPECT_EQ(p.Triggers[k].CommandCount, records[k].commands) << k;
    EXPECT_EQ(p.Triggers[k].Item, records[k].item) << k;
  }
  const int numbers[][3] = {{2, 2, 1}, {3, 2, 2}, {4, 4, 3}, {4, 3, 3}, {2, 3, 4}, {3, 3, 0}};
  for (const auto& n : numbers)
    EXPECT_EQ(p.Rooms[1].Sectors[static_cast<std::size_t>(n[0])][static_cast<std::size_t>(n[1])].Trigger, n[2])
        << n[0] << "," << n[1];
}

class GlxbuildTriggerLevels : public testing::TestWithParam<std::string> {};

TEST_P(GlxbuildTriggerLevels, EverySectorHoldsItsTriggerEntry) {
  TTriggerProject t = MakeTriggerProject();
  TTestFolder folder;
  const std::string base = RealLevelPath(GetParam());
  Ttrlevel probe;
  ASSERT_EQ(probe.LoadFromFile(base), kLevelReadOk);
  WriteTestPicture(folder.File("tex.bmp"), 256, 256);
  const std::string project = folder.File("triggers.glx");
  ASSERT_TRUE(SaveBuildProject(t.Project, project));
  const std::string out = folder.File("out" + GetParam().substr(GetParam().rfind('.')));
  std::vector<std::string> args{"--base", base, "--texture", folder.File("tex.bmp")};
  if (probe.VersionCode == TRC) args.push_back("--dummy");
  args.insert(args.end(), {project, out});
  const TRun run = RunGlxbuild(folder, args);
  ASSERT_EQ(run.Code, 0) << run.Err;

  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
  ASSERT_EQ(level.NumRooms, 1);
  for (const TExpectedSector& e : t.Expected) {
    SCOPED_TRACE(testing::Message() << "sector " << e.Column << "," << e.Row);
    const troom_sector* sector = SectorAt(level.Rooms[0], e.Column, e.Row);
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(TriggerEntryAt(level, sector->FloorDataIndex), e.Entry);
  }
}

INSTANTIATE_TEST_SUITE_P(Bases, GlxbuildTriggerLevels,
                         testing::Values("tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4", "trc-test.trc"),
                         [](const testing::TestParamInfo<std::string>& base) {
                           std::string name = base.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
