// Scripts compiled into the real test levels; the level written afterwards
// reads back with the new records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/build/floordata.h"
#include "level/build/sectors.h"
#include "script/compiler.h"
#include "script/state.h"
#include "script/targets.h"
#include "script_test_support.h"

namespace {

using script_test::DataPath;
using script_test::Error;
using Words = std::vector<uint16_t>;

// One level file, the VersionCode it must load with, and the script to compile into it.
struct TRealCase {
  const char* File;
  int32_t Code;
  const char* Script;
};

class ScriptOnRealLevel : public ::testing::TestWithParam<TRealCase> {};

// Returns the floor data list of the sector at (column, row) of the 1-based room, sized by
// FloorDataListLength. It is empty when SectorAt finds no sector.
Words ListOf(const Ttrlevel& level, int32_t room, int32_t column, int32_t row) {
  const troom_sector* s = SectorAt(level.Rooms[static_cast<std::size_t>(room - 1)], column, row);
  if (s == nullptr) return {};
  const uint32_t length = FloorDataListLength(level, s->FloorDataIndex);
  return {level.FloorData.begin() + s->FloorDataIndex, level.FloorData.begin() + s->FloorDataIndex + length};
}

TEST_P(ScriptOnRealLevel, CompilesAndReadsBack) {
  const TRealCase& c = GetParam();
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(script_test::LevelPath(c.File)), 0);
  // Here the count is raised first, so the appended record is the last one, and its id is then
  // set.
  ASSERT_EQ(level.VersionCode, c.Code);
  // The scripts place static mesh 3, which a script may place only in a
  // level that defines it: the test levels from TR2 on define none.
  if (!LevelHoldsStaticMesh(level, 3)) {
    level.SetStaticMeshCount(level.NumStaticMeshes + 1);
    level.StaticMeshes.back().Id = 3;
  }
  // A copy taken before compiling, used as the baseline for every count and list compared below.
  const Ttrlevel before = level;

  ASSERT_EQ(CompileScript(DataPath(c.Script), level), 0) << Error() << " at line " << ScriptLineNo;
  // exit() stopped the compile on its own line.
  EXPECT_GT(ScriptLineNo, 0);

  // Three items, two camera records, one sound source.
  EXPECT_EQ(level.NumItems, before.NumItems + 3);
  EXPECT_EQ(level.NumCameras, before.NumCameras + 2);
  EXPECT_EQ(level.NumSoundSources, before.NumSoundSources + 1);
  // Rooms[1] is room 2 in the script's 1-based numbering.
  const troom& room = level.Rooms[1];
  EXPECT_EQ(room.NumStatics, before.Rooms[1].NumStatics + 1);
  EXPECT_EQ(room.NumLights, before.Rooms[1].NumLights + 1);
  // The trigger block on (3, 3), shared by (3, 4) until the climb entry came.
  const Words trigger = {0x0004, 0xBE00, 0x0000, 0x0400, 0x910A, 0x8604, 0x1F00, 0xA005};
  // Expected list for (3, 3): the old list with bit 0x8000 of its first word cleared, followed by
  // the trigger words.
  const Words old33 = ListOf(before, 2, 3, 3);
  Words expected33 = old33;
  if (!expected33.empty()) expected33.front() = static_cast<uint16_t>(expected33.front() & 0x7FFF);
  expected33.insert(expected33.end(), trigger.begin(), trigger.end());
  EXPECT_EQ(ListOf(level, 2, 3, 3), expected33);
  EXPECT_EQ(ListOf(level, 2, 3, 4).back(), 0x8406);
  EXPECT_EQ(ListOf(level, 2, 2, 2).back(), 0x8005);
  EXPECT_EQ(ListOf(level, 2, 3, 2).back(), 0x8106);
  // The raw record ends with 0x8309 followed by the plain word 300.
  const Words raw = ListOf(level, 2, 4, 4);
  ASSERT_GE(raw.size(), 2u);
  EXPECT_EQ(raw[raw.size() - 2], 0x8309);
  EXPECT_EQ(raw.back(), 300);

  // The first new item stands on the middle of sector (3, 3) of room 2.
  const troom_sector& middle = *SectorAt(room, 3, 3);
  // Sector (3, 3) is 1-based, so its corner lies 2 * 1024 from the room origin and its middle 512
  // further; for example, room.X 0 gives x 2560. Y is the sector's Floor times 256.
  const int32_t x = room.X + 2 * 1024 + 512;
  const int32_t z = room.Z + 2 * 1024 + 512;
  const int32_t y = middle.Floor * 256;
  // Version codes up to TR1_TUB keep TR1 item records, compared whole. Later versions compare
  // position and angle only.
  if (c.Code <= TR1_TUB) {
    EXPECT_EQ(level.ItemsTR1[before.NumItems], (tlevel_item_tr1{0, 1, x, y, z, 0x4000, 0x10FF, 0}));
  } else {
    const tlevel_item& item = level.Items[before.NumItems];
    EXPECT_EQ(item.X, x);
    EXPECT_EQ(item.Y, y);
    EXPECT_EQ(item.Z, z);
    EXPECT_EQ(item.Angle, 0x4000);
  }

  // The level is saved into a temporary folder per version code, then loaded into a fresh level so
  // that each new record is checked as written.
  const std::string path = script_test::TempDir(std::string("real-") + std::to_string(c.Code)) + "/" + c.File;
  ASSERT_EQ(level.SaveToFile(path), 0);
  Ttrlevel back;
  ASSERT_EQ(back.LoadFromFile(path), 0);
  EXPECT_EQ(back.VersionCode, c.Code);
  EXPECT_EQ(back.NumItems, level.NumItems);
  if (c.Code <= TR1_TUB) {
    EXPECT_EQ(back.ItemsTR1, level.ItemsTR1);
  } else {
    EXPECT_EQ(back.Items, level.Items);
  }
  EXPECT_EQ(back.Cameras, level.Cameras);
  EXPECT_EQ(back.SoundSources, level.SoundSources);
  EXPECT_EQ(back.FloorData, level.FloorData);
  // Every list of the sectors (1..5, 1..5) in room 2 must come back word for word.
  for (int32_t column = 1; column <= 5; ++column) {
    for (int32_t row = 1; row <= 5; ++row) {
      EXPECT_EQ(ListOf(back, 2, column, row), ListOf(level, 2, column, row));
    }
  }
  const troom& backRoom = back.Rooms[1];
  ASSERT_EQ(backRoom.NumStatics, room.NumStatics);
  ASSERT_EQ(backRoom.NumLights, room.NumLights);
  // The statics and lights added by the script are the last of each.
  const uint16_t s = room.NumStatics - 1;
  const uint16_t l = room.NumLights - 1;
  // Each version stores statics and lights in its own arrays, so the arrays compared here depend
  // on the version code.
  switch (c.Code) {
    case TR1:
      EXPECT_EQ(backRoom.Statics[s], room.Statics[s]);
      EXPECT_EQ(backRoom.Lights[l], room.Lights[l]);
      EXPECT_EQ(room.Lights[l].Intensity, 0x1700);
      break;
    case TR2:
    case TR3:
      EXPECT_EQ(backRoom.Statics20[s], room.Statics20[s]);
      EXPECT_EQ(backRoom.Lights24[l], room.Lights24[l]);
      break;
    case TR4:
      EXPECT_EQ(backRoom.Statics20[s], room.Statics20[s]);
      EXPECT_EQ(backRoom.Lights46[l], room.Lights46[l]);
      EXPECT_EQ(room.Lights46[l].Red, 255);
      break;
    default:
      EXPECT_EQ(backRoom.Statics20[s], room.Statics20[s]);
      EXPECT_EQ(backRoom.LightsTRC[l], room.LightsTRC[l]);
      EXPECT_EQ(room.LightsTRC[l].LightType, 1);
      break;
  }
  // The baked vertices read back as baked, and some vertex was reached.
  ASSERT_EQ(backRoom.NumVertices, room.NumVertices);
  // Counts the vertices whose baked lighting differs from the baseline. This is Light up to
  // TR2_TRG, Colour in Vertices12 below TRC, and VerticesTRC for TRC.
  int32_t changed = 0;
  for (uint16_t i = 0; i < room.NumVertices; ++i) {
    if (c.Code <= TR2_TRG) {
      changed += room.Vertices12[i].Light != before.Rooms[1].Vertices12[i].Light;
      EXPECT_EQ(backRoom.Vertices12[i].Light, room.Vertices12[i].Light);
    } else if (c.Code < TRC) {
      changed += room.Vertices12[i].Colour != before.Rooms[1].Vertices12[i].Colour;
      EXPECT_EQ(backRoom.Vertices12[i].Colour, room.Vertices12[i].Colour);
    } else {
      changed += room.VerticesTRC[i].Colour != before.Rooms[1].VerticesTRC[i].Colour;
      EXPECT_EQ(backRoom.VerticesTRC[i].Colour, room.VerticesTRC[i].Colour);
    }
  }
  EXPECT_GT(changed, 0);
}

// A script line that names what the level lacks is an error on that line;
// what the trigger actions name is judged after the whole script, so an
// action may name the camera or item a later line adds.
TEST_P(ScriptOnRealLevel, NamesOnlyWhatTheLevelHas) {
  const TRealCase& c = GetParam();
  Ttrlevel base;
  ASSERT_EQ(base.LoadFromFile(script_test::LevelPath(c.File)), 0);
  ASSERT_GT(base.NumItems, 0u);
  ASSERT_GT(base.NumCameras, 0u);
  // Item and camera numbers in a script count from 1, so these strings name the last existing item
  // and camera. The "next" strings name one that exists only if the script adds it.
  const std::string items = std::to_string(base.NumItems);
  const std::string cameras = std::to_string(base.NumCameras);
  const std::string nextItem = std::to_string(base.NumItems + 1);
  const std::string nextCamera = std::to_string(base.NumCameras + 1);
  auto block = [](const std::string& action) {
    return "Start_Trigger(2,3,3)\nDo_with_Activate(62,0,1)\n" + action + "\nEnd()\nEnd_Trigger()\n";
  };
  // An object the level holds as a sprite sequence and not as a moveable:
  // the pick-ups of TR1 and TR2 (the small medipack is 93 in TR1, 149 in TR2).
  const auto spriteOnly = [&](int32_t id) {
    const bool sprite = std::any_of(base.SpriteSequences.begin(), base.SpriteSequences.end(),
                                    [&](const tsprite_sequence& q) { return q.ObjectId == id; });
    return sprite && std::none_of(base.Moveables.begin(), base.Moveables.end(), [&](const tmoveable& m) {
             return static_cast<int32_t>(m.ObjectId) == id;
           });
  };
  // TR1 and TR2 use the fixed ids. Other versions take the first sequence that is sprite-only, and
  // the assert below stops the test if none is found.
  int32_t sprite = c.Code == TR1 ? 93 : c.Code == TR2 ? 149 : -1;
  for (const tsprite_sequence& q : base.SpriteSequences) {
    if (sprite < 0 && spriteOnly(q.ObjectId)) sprite = q.ObjectId;
  }
  ASSERT_TRUE(spriteOnly(sprite)) << sprite;
  // Places the sprite-only object as an item, which must compile and raise the item count.
  const std::string pickUp = "Put_Item(2,3,3,0," + std::to_string(sprite) + ",0,0)\n";
  const struct {
    std::string Script;
    int32_t Line;  // 0: the script compiles
    std::string Error;
  } cases[] = {
      {"Kill_Lara(2,2,2)\nPut_Item(2,3,3,0,999,0,0)\n", 2, "Moveable not in the level:->Put_Item(2,3,3,0,999,0,0)"},
      {"Put_Static_Mesh(2,3,3,0,77,0)\n", 1, "Static mesh not in the level:->Put_Static_Mesh(2,3,3,0,77,0)"},
      {"Put_Sound_Source(2,3,3,0,1000,0)\n", 1, "Sound not in the level:->Put_Sound_Source(2,3,3,0,1000,0)"},
      {block("Item(40)"), 3, "Item not in the level:->Item(40)"},
      {block("Look_at_item(" + nextItem + ")"), 3, "Item not in the level:->Look_at_item(" + nextItem + ")"},
      {block("Switch_camera(9)") + "Add_Camera(2,3,3,0)\n", 3, "Camera or sink not in the level:->Switch_camera(9)"},
      {block("Underwater_Flow(" + nextCamera + ")"), 3,
       "Camera or sink not in the level:->Underwater_Flow(" + nextCamera + ")"},
      {"Start_Trigger(2,3,3)\nIf_Switch_is_ON_Do_with_Activate(62,0,0," + nextItem + ")\nItem(1)\nEnd()\nEnd_Trigger()\n",
       2, "Item not in the level:->If_Switch_is_ON_Do_with_Activate(62,0,0," + nextItem + ")"},
      // What the level has, the level's own or added by a later line.
      {"Put_Item(2,3,3,0,0,0,0)\n" + block("Item(" + items + ")\nSwitch_camera(" + cameras + ")"), 0, ""},
      {"Add_Camera(2,3,3,0)\n" + block("Switch_camera(" + nextCamera + ")"), 0, ""},
      {pickUp + block("Item(" + nextItem + ")\nLook_at_item(" + nextItem + ")"), 0, ""},
      {block("Switch_camera(" + nextCamera + ")\nLook_at_item(" + nextItem + ")") +
           "Add_Sink(2,2,2,0,5)\nPut_Item(2,3,3,0,0,0,0)\n",
       0, ""},
  };
  // Each case compiles into a fresh copy of base and writes its own script file.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Script);
    Ttrlevel level = base;
    std::string path = script_test::TempDir(std::string("names-") + std::to_string(c.Code)) + "/names.scp";
    script_test::WriteText(path, k.Script);
    if (k.Line == 0) {
      // A clean compile runs to the end of the file, so ScriptLineNo reads -1.
      EXPECT_EQ(CompileScript(path, level), 0) << Error();
      EXPECT_EQ(ScriptLineNo, -1);
      if (k.Script.starts_with(pickUp)) {
        ASSERT_EQ(level.NumItems, base.NumItems + 1);
        // The added item keeps the sprite object's id.
        const int32_t last = c.Code <= TR1_TUB ? level.ItemsTR1.back().ObjectId : level.Items.back().ObjectId;
        EXPECT_EQ(last, sprite);
      }
      continue;
    }
    // A failure returns -1, leaves ScriptLineNo on the offending line, and leaves no notes behind.
    EXPECT_EQ(CompileScript(path, level), -1);
    EXPECT_EQ(ScriptLineNo, k.Line);
    EXPECT_EQ(Error(), k.Error);
    EXPECT_TRUE(ScriptNotes.empty());
  }
}

// Each instance is named by its version code.
INSTANTIATE_TEST_SUITE_P(Levels, ScriptOnRealLevel,
                         ::testing::Values(TRealCase{"tr1-test.phd", TR1, "mono.scp"},
                                           TRealCase{"tr2-test.tr2", TR2, "mono.scp"},
                                           TRealCase{"tr3-test.tr2", TR3, "colour.scp"},
                                           TRealCase{"tr4-test.tr4", TR4, "colour.scp"},
                                           TRealCase{"trc-test.trc", TRC, "colour.scp"}),
                         [](const auto& p) { return std::to_string(p.param.Code); });

}  // namespace
