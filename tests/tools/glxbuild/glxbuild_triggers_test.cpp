// Triggers made through the trigger editor, built by glxbuild against real
// base levels: each built sector's floor data holds the trigger entry of its
// trigger, naming the level items of the project items it was made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A trigger of the commands, on all activation bits, on sector (3, 4) of
// room 1: trigger 5 of the project above.
void AddTriggerOn34(tcuarto_list& p, const std::vector<ttrigger_command>& commands) {
  p.Triggers.emplace_back();
  p.TriggerCount = static_cast<int16_t>(p.Triggers.size());
  tproject_trigger& trigger = p.Triggers.back();
  trigger.Bits = 0x3E;
  for (const ttrigger_command& command : commands) {
    trigger.Commands[static_cast<std::size_t>(++trigger.CommandCount)] = command;
  }
  p.Rooms[1].Sectors[3][4].Trigger = static_cast<uint16_t>(p.TriggerCount);
}

// A built level never names a camera, sink or flyby sequence that it lacks,
// nor an object of a moveable it lacks: what the triggers name is judged
// against the level as written, after the trigger script, which may add the
// camera a trigger names. Each case adds a trigger on sector (3, 4) and a
// script to the project of the test above, which has one camera here.
struct TNamedCase {
  const char* Name;
  std::vector<ttrigger_command> Commands;  // of the trigger on (3, 4)
  std::string Script;                      // empty: none
  int Code;
  std::string Said;  // the last line on standard error, or (exit 0) a line of the log
};

class GlxbuildNamedTargets : public testing::TestWithParam<std::string> {};

TEST_P(GlxbuildNamedTargets, TheLevelNamesOnlyWhatItHas) {
  const std::string block = "Start_Trigger(1,2,4)\nDo_with_Activate(62,0,1)\n";
  const bool tr4 = GetParam() == "tr4-test.tr4";
  const TNamedCase cases[] = {
      {"Switch_Camera 5 with one camera", {{2, 5, 0, 0}}, "", 1,
       "not written: trigger 5: Switch_Camera names camera 5, and the level holds 1 camera or sink"},
      {"FlyBy 200 with one flyby camera of sequence 1", {{11, 200, 0, 0}}, "", 1,
       tr4 ? "not written: trigger 5: FlyBy_Camera names flyby sequence 200, and no flyby camera of the level has it"
           : "not written: trigger 5: FlyBy_Camera names flyby sequence 200, and a TR1 level holds no flyby cameras"},
      {"a script with Put_Item of moveable 999 and Switch_camera(9)", {},
       "Put_Item(1,3,4,0,999,0,0)\n" + block + "Switch_camera(9)\nEnd()\nEnd_Trigger()\n", 2,
       "message: Error at line 1 --> Moveable not in the level:->Put_Item(1,3,4,0,999,0,0)"},
      {"Switch_camera(9) of the script", {}, block + "Switch_camera(9)\nEnd()\nEnd_Trigger()\n", 2,
       "message: Error at line 3 --> Camera or sink not in the level:->Switch_camera(9)"},
      {"Put_Static_Mesh of mesh 77", {}, "Put_Static_Mesh(1,3,4,0,77,0)\n", 2,
       "message: Error at line 1 --> Static mesh not in the level:->Put_Static_Mesh(1,3,4,0,77,0)"},
      // The camera the script adds, named by the project's trigger and the
      // script's own; a missing item and a flip group no room has are told.
      {"Add_Camera then Switch_camera of the new camera",
       {{2, 2, 0, 0}, {0, 999, 0, 0}, {4, 5, 0, 0}},
       block + "Switch_camera(2)\nEnd()\nEnd_Trigger()\nAdd_Camera(1,3,3,0)\n", 0,
       "trigger 5: Item names item 999, and no item of the project has that id: the command is left out"},
  };
  const std::string base = RealLevelPath(GetParam());
  for (const TNamedCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TTriggerProject t = MakeTriggerProject();
    tcuarto_list& p = t.Project;
    p.CameraCount = 1;
    p.Cameras[1] = tproject_camera{0, 1, 3, 2, 0, 0, 0};
    if (!k.Commands.empty()) AddTriggerOn34(p, k.Commands);
    TTestFolder folder;
    WriteTestPicture(folder.File("tex.bmp"), 256, 256);
    const std::string project = folder.File("named.glx");
    ASSERT_TRUE(SaveBuildProject(p, project));
    const std::string out = folder.File("out" + GetParam().substr(GetParam().rfind('.')));
    std::vector<std::string> args{"--base", base, "--texture", folder.File("tex.bmp")};
    if (!k.Script.empty()) {
      std::ofstream(folder.File("named.scp")) << k.Script;
      args.insert(args.end(), {"--script", folder.File("named.scp")});
    }
    args.insert(args.end(), {project, out});
    const TRun run = RunGlxbuild(folder, args);
    EXPECT_EQ(run.Code, k.Code) << run.Err;
    if (k.Code != 0) {
      EXPECT_EQ(run.Err.substr(run.Err.rfind('\n', run.Err.size() - 2) + 1), k.Said + "\n");
      ASSERT_FALSE(run.Out.empty());
      EXPECT_EQ(run.Out.back(), "***Levels WAS NOT BUILT***");
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    EXPECT_NE(std::find(run.Out.begin(), run.Out.end(), k.Said), run.Out.end());
    const std::string group = "trigger 5: Alternate_ON names flip group 5, and no room with an alternate room is in it";
    EXPECT_NE(std::find(run.Out.begin(), run.Out.end(), group), run.Out.end());
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(level.NumCameras, 2u);
    // Camera 2 is the script's: the project's trigger switches to it, and
    // so does the script's own on (2, 4).
    const troom_sector* sector = SectorAt(level.Rooms[0], 3, 4);
    ASSERT_NE(sector, nullptr);
    const std::optional<TTriggerEntry> entry = TriggerEntryAt(level, sector->FloorDataIndex);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Actions, (std::vector<uint16_t>{0x0401, 0x0C05}));
    sector = SectorAt(level.Rooms[0], 2, 4);
    ASSERT_NE(sector, nullptr);
    const std::optional<TTriggerEntry> script = TriggerEntryAt(level, sector->FloorDataIndex);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->Actions, (std::vector<uint16_t>{0x0401}));
  }
}

// What the project names is built as the user named it: a pick-up that
// TR1 and TR2 hold as a sprite is an item like any other, a trigger names the
// camera of the project's number even when the build left out one before it,
// and flyby cameras are left out, with a line in the log, where the level
// cannot hold them (before TR4, or of sequence 0). Each case changes the
// project of the tests above, whose trigger 5 on (3, 4) holds the commands.
struct TObjectCase {
  const char* Name;
  std::vector<int32_t> Games;  // the base levels' games the case is for
  std::function<void(tcuarto_list&, int32_t code)> Edit;
  std::vector<ttrigger_command> Commands;
  int Code;
  std::vector<std::string> Said;  // lines of the log; with exit 1, the last is the last line on standard error
  std::vector<uint16_t> Actions;  // exit 0: the actions of the entry on (3, 4)
  std::function<void(const Ttrlevel&)> Check;
};

void AddFlyby(tcuarto_list& p, uint8_t sequence, uint8_t number) {
  tproject_flyby& f = p.Flybys[static_cast<std::size_t>(++p.FlybyCount)];
  f = p.Flybys[1];
  f.Sequence = sequence;
  f.Number = number;
}

void TwoCamerasTheFirstInNoRoom(tcuarto_list& p, int32_t) {
  p.CameraCount = 2;
  p.Cameras[1] = tproject_camera{0, 9, 3, 2, 0, 0, 0};  // a one-room project has no room 9
  p.Cameras[2] = tproject_camera{0, 1, 2, 2, 0, 0, 0};
}

class GlxbuildProjectObjects : public testing::TestWithParam<std::string> {};

TEST_P(GlxbuildProjectObjects, AreBuiltAsTheUserNamedThem) {
  const std::string base = RealLevelPath(GetParam());
  Ttrlevel probe;
  ASSERT_EQ(probe.LoadFromFile(base), kLevelReadOk);
  const int32_t code = probe.VersionCode;
  const std::string game = LevelGameName(code);
  const uint16_t soundtrack = SoundtrackAction(5);
  const std::string leftOutCamera = "room 9, column 3, row 2: camera left out, the sector is not in the level";
  const TObjectCase cases[] = {
      {"a pick-up held as a sprite", {TR1, TR2},
       [](tcuarto_list& p, int32_t c) { p.Items[1].Moveable = c == TR1 ? 93 : 149; }, {{0, 1, 0, 0}}, 0,
       {"Total Items added:4"}, {ItemAction(1)},
       [code](const Ttrlevel& level) {
         ASSERT_GT(level.NumItems, 1u);
         EXPECT_EQ(code == TR1 ? level.ItemsTR1[1].ObjectId : level.Items[1].ObjectId, code == TR1 ? 93 : 149);
       }},
      {"FlyBy_Camera 1 with three flyby cameras", {TR1, TR3},
       [](tcuarto_list& p, int32_t) {
         AddFlyby(p, 1, 1);
         AddFlyby(p, 1, 2);
       },
       {{11, 1, 0, 0}}, 1,
       {"flyby cameras left out: a " + game + " level holds none, and 3 are in the project",
        "Total Flyby Cameras added:0",
        "not written: trigger 5: FlyBy_Camera names flyby sequence 1, and a " + game + " level holds no flyby cameras"},
       {}, nullptr},
      {"FlyBy_Camera 1 with three flyby cameras", {TR4},
       [](tcuarto_list& p, int32_t) {
         AddFlyby(p, 1, 1);
         AddFlyby(p, 1, 2);
       },
       {{11, 1, 0, 0}}, 0, {"Total Flyby Cameras added:3"}, {0x3000}, nullptr},
      {"flyby cameras of sequences 0 and 1", {TR4}, [](tcuarto_list& p, int32_t) { AddFlyby(p, 0, 0); },
       {{11, 1, 0, 0}}, 0,
       {"flyby camera 2 left out, its sequence 0 is none: sequences count from 1", "Total Flyby Cameras added:1"},
       {0x3000},
       [](const Ttrlevel& level) {
         ASSERT_EQ(level.NumFlybyCameras, 1u);
         EXPECT_EQ(level.FlybyCameras[0].Sequence, 0);
         EXPECT_EQ(level.FlybyCameras[0].Index, 0);
       }},
      {"Switch_Camera 1 with camera 1 left out", {TR1, TR2, TR3, TR4}, TwoCamerasTheFirstInNoRoom,
       {{2, 1, 0, 0}, {7, 5, 0, 0}}, 0,
       {leftOutCamera, "Total Cameras & Sinks added:1",
        "trigger 5: Switch_Camera names camera 1, which is not in the level: the command is left out"},
       {soundtrack}, nullptr},
      {"Switch_Camera 2 with camera 1 left out", {TR1, TR2, TR3, TR4}, TwoCamerasTheFirstInNoRoom,
       {{2, 2, 0, 0}, {7, 5, 0, 0}}, 0, {leftOutCamera, "Total Cameras & Sinks added:1"},
       {0x0400, soundtrack}, nullptr},  // the camera's second word is no action
      {"Underwater_Flow 2 with camera 1 left out", {TR2}, TwoCamerasTheFirstInNoRoom, {{3, 2, 0, 0}}, 0,
       {leftOutCamera}, {0x0800}, nullptr},
      {"Switch_Camera 0 and FlyBy_Camera 0", {TR4}, nullptr, {{2, 0, 0, 0}, {11, 0, 0, 0}, {7, 5, 0, 0}}, 0,
       {"trigger 5: Switch_Camera left out, camera 0 names no camera or sink: they count from 1",
        "trigger 5: FlyBy_Camera left out, flyby sequence 0 names no flyby sequence: they count from 1"},
       {soundtrack}, nullptr},
  };
  int ran = 0;
  for (const TObjectCase& k : cases) {
    if (std::find(k.Games.begin(), k.Games.end(), code) == k.Games.end()) continue;
    ++ran;
    SCOPED_TRACE(k.Name);
    TTriggerProject t = MakeTriggerProject();
    tcuarto_list& p = t.Project;
    if (k.Edit) k.Edit(p, code);
    AddTriggerOn34(p, k.Commands);
    TTestFolder folder;
    WriteTestPicture(folder.File("tex.bmp"), 256, 256);
    const std::string project = folder.File("objects.glx");
    ASSERT_TRUE(SaveBuildProject(p, project));
    const std::string out = folder.File("out" + GetParam().substr(GetParam().rfind('.')));
    const TRun run = RunGlxbuild(folder, {"--base", base, "--texture", folder.File("tex.bmp"), project, out});
    EXPECT_EQ(run.Code, k.Code) << run.Err;
    // The log tells the lines in order.
    auto at = run.Out.begin();
    for (std::size_t i = 0; i < k.Said.size(); ++i) {
      if (k.Code != 0 && i + 1 == k.Said.size()) break;
      at = std::find(at, run.Out.end(), k.Said[i]);
      EXPECT_NE(at, run.Out.end()) << k.Said[i];
    }
    if (k.Code != 0) {
      EXPECT_EQ(run.Err.substr(run.Err.rfind('\n', run.Err.size() - 2) + 1), k.Said.back() + "\n");
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    const troom_sector* sector = SectorAt(level.Rooms[0], 3, 4);
    ASSERT_NE(sector, nullptr);
    const std::optional<TTriggerEntry> entry = TriggerEntryAt(level, sector->FloorDataIndex);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Actions, k.Actions);
    if (k.Check) k.Check(level);
  }
  EXPECT_GT(ran, 0);
}

INSTANTIATE_TEST_SUITE_P(Bases, GlxbuildProjectObjects,
                         testing::Values("tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4"),
                         [](const testing::TestParamInfo<std::string>& base) {
                           std::string name = base.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Bases, GlxbuildNamedTargets, testing::Values("tr1-test.phd", "tr4-test.tr4"),
                         [](const testing::TestParamInfo<std::string>& base) {
                           std::string name = base.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Bases, GlxbuildTriggerLevels,
                         testing::Values("tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4", "trc-test.trc"),
                         [](const testing::TestParamInfo<std::string>& base) {
                           std::string name = base.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
