// Trigger blocks, their actions, and copying floor data between sectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/state.h"
#include "script/targets.h"
#include "script_test_support.h"

namespace {

using script_test::Compile;
using script_test::Error;
using script_test::MakeTriggerLevel;
using script_test::Sector;
using script_test::SectorList;
using Words = std::vector<uint16_t>;

// The setup word 0xBE00 is 62 in the high byte plus 0x8000 from the third parameter, 1. The list
// lands at index 1, after the level's single word, so NumFloorData grows from 1 to 4.
TEST(TriggerBlock, WorkedExampleAppendsThreeWords) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level,
                    "Start_Trigger(3,4,5)\n"
                    "Do_with_Activate(62,0,1)\n"
                    "Item(2)\n"
                    "End()\n"
                    "End_Trigger()\n"),
            0)
      << Error();
  EXPECT_EQ(Sector(level, 3, 4, 5).FloorDataIndex, 1);
  EXPECT_EQ(SectorList(level, 3, 4, 5), (Words{0x8004, 0xBE00, 0x8001}));
  EXPECT_EQ(level.NumFloorData, 4u);
}

// Each type is followed by Item(1), which becomes 0x8000 with its end bit. The setup word holds
// the first parameter in its high byte and the second in its low byte:
// If_Item_at_Sector_Do_with_Activate(127,255,1,2) gives 0x7F00 | 0xFF | 0x8000 = 0xFFFF, and its
// fourth parameter, 2, becomes the extra word 0x0001.
TEST(TriggerBlock, EachTriggerTypeWritesItsWords) {
  const struct {
    const char* Line;
    Words Expected;  // first word, setup word, item word
  } cases[] = {
      {"Do_with_Activate(62,0,1)", {0x8004, 0xBE00}},
      {"Do_with_Deactivate(62,1)", {0x8904, 0xBE00}},
      {"If_Lara_on_ground_Do_with_Activate(4,7,0)", {0x8104, 0x0407}},
      {"If_Lara_on_ground_Do_with_Deactivate(4,0)", {0x8604, 0x0400}},
      {"TrapDoor(0,0,0)", {0x8804, 0x0000}},
      {"If_KeyLock_is_ON_Do_with_Activate(62,0,0,3)", {0x8304, 0x3E00, 0x0002}},
      {"If_Switch_is_ON_Do_with_Activate(62,0,0,7)", {0x8204, 0x3E00, 0x0006}},
      {"If_Item_is_picked_Up_Do_with_Activate(62,0,0,1)", {0x8404, 0x3E00, 0x0000}},
      {"If_Item_at_Sector_Do_with_Activate(127,255,1,2)", {0x8504, 0xFFFF, 0x0001}},
      {"IF_Lara_in_Combat_Do_With_Activate(62,0,0)", {0x8704, 0x3E00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    // A fresh level for each case keeps the sector lists of the cases apart.
    Ttrlevel level = MakeTriggerLevel(TR2);
    ASSERT_EQ(Compile(level, std::string("Start_Trigger(1,2,2)\n") + c.Line + "\nItem(1)\nEnd()\nEnd_Trigger()\n"), 0)
        << Error();
    Words expected = c.Expected;
    expected.push_back(0x8000);
    EXPECT_EQ(SectorList(level, 1, 2, 2), expected);
  }
}

// Items, cameras, flows, look targets, secrets and cutscenes are written one below the script's
// number (Item(2) gives 0x8001, Item(1024) gives 0x83FF), while alternate rooms, levels, tracks
// and effects are written as given (Alternate_Room(5) gives 0x9005). A camera's second word holds
// the timer in its low byte, the third parameter as 0x1000 and the fourth as 0x0100:
// Switch_camera(3,10,1,1) gives 0x910A with the end bit.
TEST(TriggerBlock, EachActionWritesItsWord) {
  const struct {
    const char* Line;
    Words Expected;  // the action's words, the last with its end bit
  } cases[] = {
      {"Item(2)", {0x8001}},
      {"Item(1024)", {0x83FF}},
      {"Switch_camera(3)", {0x0402, 0x8000}},
      {"Switch_camera(3,10,1,1)", {0x0402, 0x910A}},
      {"Switch_camera(3,10,1)", {0x0402, 0x900A}},
      {"Switch_camera(3,0,0,1)", {0x0402, 0x8100}},
      {"Underwater_Flow(2)", {0x8801}},
      {"Alternate_On()", {0x8C00}},
      {"Alternate_Room(5)", {0x9005}},
      {"Alternate_Off()", {0x9400}},
      {"Look_at_item(4)", {0x9803}},
      {"End_Level()", {0x9C00}},
      {"End_Level(2)", {0x9C02}},
      {"Play_sound_Track(9)", {0xA009}},
      {"Effects(3)", {0xA403}},
      {"Found_Secret(1)", {0xA800}},
      {"Play_cutscene(2)", {0xAC01}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeTriggerLevel(TR1);
    ASSERT_EQ(Compile(level, std::string("Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\n") + c.Line +
                                 "\nEnd()\nEnd_Trigger()\n"),
              0)
        << Error();
    // Do_with_Activate(0,0,0) gives the type word with its end bit and a setup word of 0x0000.
    Words expected = {0x8004, 0x0000};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(SectorList(level, 1, 2, 2), expected);
  }
}

// Only the type's last action carries the end bit. The first camera pair ends in 0x0000, the
// second pair's 0x110A lacks 0x8000, and Item(1) closes the list as 0x8000.
TEST(TriggerBlock, SwitchCameraPairKeepsItsSecondWordBeforeTheNextAction) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level,
                    "Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\n"
                    "Switch_camera(3)\nSwitch_camera(3,10,1,1)\nItem(1)\nEnd()\nEnd_Trigger()\n"),
            0)
      << Error();
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x8004, 0x0000, 0x0402, 0x0000, 0x0402, 0x110A, 0x8000}));
}

// The first type's word loses its end bit (0x0004) while its last action, Item(1), keeps one
// (0x8000). TrapDoor, the second type, ends the list, so both its word 0x8804 and Item(3), written
// as 0x8002, carry the bit. TrapDoor(2,0,0) puts 2 in the setup word's high byte.
TEST(TriggerBlock, TwoTypesInOneBlockEndOnlyTheSecond) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level,
                    "Start_Trigger(1,2,2)\n"
                    "Do_with_Activate(31,5,0)\nItem(1)\nEnd()\n"
                    "TrapDoor(2,0,0)\nItem(3)\nEnd()\n"
                    "End_Trigger()\n"),
            0)
      << Error();
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x0004, 0x1F05, 0x8000, 0x8804, 0x0200, 0x8002}));
}

// Kill_Lara gives the sector the list 0x8005. The trigger is written after it, and that earlier
// last word drops its end bit to 0x0005 so the list runs on.
TEST(TriggerBlock, AppendsAfterTheSectorsOwnList) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level,
                    "Kill_Lara(1,2,2)\n"
                    "Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\nItem(1)\nEnd()\nEnd_Trigger()\n"),
            0)
      << Error();
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x0005, 0x8004, 0x0000, 0x8000}));
}

// A block with no type leaves the Kill_Lara list and the floor data, one word plus that list, as
// they were.
TEST(TriggerBlock, EmptyBlockAddsNothing) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level, "Kill_Lara(1,2,2)\nStart_Trigger(1,2,2)\nEnd_Trigger()\n"), 0) << Error();
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x8005}));
  EXPECT_EQ(level.NumFloorData, 2u);
}

TEST(TriggerBlock, ErrorsInsideABlockAppendNothing) {
  const std::string open = "Start_Trigger(3,4,5)\n";
  const struct {
    std::string Script;
    int32_t Line;
    std::string Error;
  } cases[] = {
      // The end of the file inside a block names the block's first line.
      {"; c\n" + open + "Do_with_Activate(62,0,1)\nItem(2)\n", 2, "Missing End() command:->Start_Trigger(3,4,5)"},
      {open + "Do_with_Activate(62,0,1)\nItem(2)\nEnd()\n", 1, "Missing End() command:->Start_Trigger(3,4,5)"},
      {open, 1, "Missing End() command:->Start_Trigger(3,4,5)"},
      {open + "Put_Item(2,3,4,0,5,1,0)\n", 2, "Missing End() command:->Put_Item(2,3,4,0,5,1,0)"},
      {open + "Do_with_Activate(62,0,1)\nPut_Item(2,3,4,0,5,1,0)\n", 3,
       "Missing End() command:->Put_Item(2,3,4,0,5,1,0)"},
      {open + "Item(2)\n", 2, "Missing End() command:->Item(2)"},
      {open + "Do_with_Activate(62,0,1)\nTrapDoor(0,0,0)\n", 3, "Missing End() command:->TrapDoor(0,0,0)"},
      {open + "Do_with_Activate(62,0,1)\nFoo(1)\n", 3, "Invalid Command:->Foo(1)"},
      {open + "Bar()\n", 2, "Invalid Command:->Bar()"},
      {open + "Do_with_Activate(62,0)\n", 2, "Not enough parameters:->"},
      {open + "If_Switch_is_ON_Do_with_Activate(62,0,0)\n", 2, "Not enough parameters:->"},
      {open + "Do_with_Activate(62,0,1)\nItem()\n", 3, "Not enough parameters:->"},
      {open + "Do_with_Activate(62,0,1)\nItem(2,)\nEnd()\nEnd_Trigger(\n", 5, "Invalid Command:->End_Trigger("},
      {open + "Do_with_Activate(62,0,1)\nEnd()\nEnd_Trigger()\n", 3, "Missing trigger action:->End()"},
      {open + "Do_with_Activate(62,0,1)\nItem(x)\n", 3, "'X' is not a valid integer value"},
      {"Start_Trigger(3,4)\n", 1, "Not enough parameters:->"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    Ttrlevel level = MakeTriggerLevel(TR1);
    EXPECT_EQ(Compile(level, c.Script), -1);
    EXPECT_EQ(ScriptLineNo, c.Line);
    EXPECT_EQ(Error(), c.Error);
    // A failed block appends nothing, even when its earlier lines parsed.
    EXPECT_EQ(Sector(level, 3, 4, 5).FloorDataIndex, 0);
    EXPECT_EQ(level.NumFloorData, 1u);
  }
}

// Each value lies just outside its field. Item(1024) is accepted elsewhere, while Item(0) and
// Item(1025) are refused here. The setup word's first field stops at 127 (128 refused), its second
// at 255 (256 refused), and its third takes only 0 or 1.
TEST(TriggerBlock, ParametersWiderThanTheirFieldsAreRefused) {
  const char* lines[] = {
      "Do_with_Activate(128,0,0)",
      "Do_with_Activate(-1,0,0)",
      "Do_with_Activate(0,256,0)",
      "Do_with_Activate(0,-1,0)",
      "Do_with_Activate(0,0,2)",
      "Do_with_Deactivate(0,3)",
      "If_Switch_is_ON_Do_with_Activate(62,0,0,0)",
      "If_Item_at_Sector_Do_with_Activate(62,0,0,32769)",
      "Item(0)",
      "Item(1025)",
      "Switch_camera(0)",
      "Switch_camera(3,256)",
      "Switch_camera(3,0,256)",
      "Switch_camera(3,0,0,-1)",
      "Underwater_Flow(1025)",
      "Alternate_Room(1024)",
      "Look_at_item(0)",
      "End_Level(1024)",
      "End_Level(-1)",
      "Play_sound_Track(-1)",
      "Effects(2000)",
      "Found_Secret(0)",
      "Play_cutscene(1025)",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // Types, found by "Do_with" at the start or "_Do_with" inside, open the block and get Item(1)
    // as their action. Every other line is an action and follows TrapDoor(0,0,0), so each line is
    // tried where it may stand.
    const bool isType = std::string(line).find("_Do_with") != std::string::npos ||
                        std::string(line).rfind("Do_with", 0) == 0;
    const std::string script = std::string("Start_Trigger(1,2,2)\n") +
                               (isType ? std::string(line) + "\nItem(1)\n" : std::string("TrapDoor(0,0,0)\n") + line + "\n") +
                               "End()\nEnd_Trigger()\n";
    Ttrlevel level = MakeTriggerLevel(TR1);
    EXPECT_EQ(Compile(level, script), -1);
    EXPECT_EQ(Error(), std::string("Parameter out of range:->") + line);
    // The error quotes the refused line in full, and the sector keeps index 0 because nothing of
    // the block is appended.
    EXPECT_EQ(Sector(level, 1, 2, 2).FloorDataIndex, 0);
  }
}

TEST(TriggerBlock, SectorsOutsideTheLevelAreRefused) {
  // MakeLevel's rooms run 1 to 10, columns 1 to 6 and rows 1 to 7. Each of the first six cases
  // puts one coordinate just past an end, and the last puts all three below.
  for (const char* line : {"Start_Trigger(0,2,2)", "Start_Trigger(11,2,2)", "Start_Trigger(1,0,2)",
                           "Start_Trigger(1,7,2)", "Start_Trigger(1,2,0)", "Start_Trigger(1,2,8)",
                           "Start_Trigger(-1,-1,-1)"}) {
    Ttrlevel level = MakeTriggerLevel(TR1);
    EXPECT_EQ(Compile(level, std::string(line) + "\nDo_with_Activate(0,0,0)\nItem(1)\nEnd()\nEnd_Trigger()\n"), -1);
    EXPECT_EQ(Error(), std::string("Room or sector outside the level:->") + line);
    // The error falls on the Start_Trigger line itself, before any type or action is read.
    EXPECT_EQ(ScriptLineNo, 1);
    EXPECT_EQ(level.NumFloorData, 1u);
  }
}

// A block of one Do_with_Activate type and `actions` lines of Item(1); the type takes two words
// and each Item one.
std::string BlockWithActions(int32_t actions) {
  std::string script = "Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\n";
  for (int32_t i = 0; i < actions; ++i) script += "Item(1)\n";
  return script + "End()\nEnd_Trigger()\n";
}

TEST(TriggerBlock, ABlockMustFitItsBuffer) {
  // 256 bytes: the type's two words and 126 action words.
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level, BlockWithActions(126)), 0) << Error();
  EXPECT_EQ(SectorList(level, 1, 2, 2).size(), 128u);

  Ttrlevel full = MakeTriggerLevel(TR1);
  EXPECT_EQ(Compile(full, BlockWithActions(127)), -1);
  EXPECT_EQ(Error(), "Trigger block too long:->Item(1)");
  EXPECT_EQ(ScriptLineNo, 129);
  EXPECT_EQ(full.NumFloorData, 1u);

  // A switch camera's pair that no longer fits, and a second type.
  Ttrlevel pair = MakeTriggerLevel(TR1);
  // 125 items bring the block to 127 words, one short of the two words a camera pair needs.
  std::string script = "Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\n";
  for (int32_t i = 0; i < 125; ++i) script += "Item(1)\n";
  EXPECT_EQ(Compile(pair, script + "Switch_camera(2)\nEnd()\nEnd_Trigger()\n"), -1);
  EXPECT_EQ(Error(), "Trigger block too long:->Switch_camera(2)");
  Ttrlevel types = MakeTriggerLevel(TR1);
  // A 126th item fills all 128 words, so the second type's two words cannot follow. The script
  // needs no End_Trigger because the error comes first.
  script += "Item(1)\n";
  EXPECT_EQ(Compile(types, script + "End()\nTrapDoor(0,0,0)\n"), -1);
  EXPECT_EQ(Error(), "Trigger block too long:->TrapDoor(0,0,0)");
}

// Optional parameters start from their defaults on every line. Switch_camera(3) after a
// four-parameter camera writes 0x8000 and not 0x910A, and End_Level() after Play_sound_Track(7)
// writes 0x9C00 and not 0x9C07.
TEST(TriggerBlock, ParametersOfAnEarlierLineAreNotUsed) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level,
                    "Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\nSwitch_camera(3,10,1,1)\nEnd()\nEnd_Trigger()\n"
                    "Start_Trigger(1,3,3)\nDo_with_Activate(0,0,0)\nSwitch_camera(3)\nEnd()\nEnd_Trigger()\n"
                    "Start_Trigger(1,4,4)\nDo_with_Activate(0,0,0)\nPlay_sound_Track(7)\nEnd_Level()\nEnd()\n"
                    "End_Trigger()\n"),
            0)
      << Error();
  EXPECT_EQ(SectorList(level, 1, 3, 3), (Words{0x8004, 0x0000, 0x0402, 0x8000}));
  EXPECT_EQ(SectorList(level, 1, 4, 4), (Words{0x8004, 0x0000, 0x2007, 0x9C00}));
}

// A level of 11 items and 3 cameras and sinks: what the trigger actions name
// is judged once the whole script has run, against the level it leaves.
Ttrlevel SmallLevel() {
  Ttrlevel level = script_test::MakeLevel(TR4);
  level.SetItemCount(11);
  level.SetCameraCount(3);
  return level;
}

std::string Block(const std::string& actions) {
  return "Start_Trigger(1,2,2)\nDo_with_Activate(62,0,1)\n" + actions + "\nEnd()\nEnd_Trigger()\n";
}

TEST(TriggerTargets, ActionsNamingWhatTheLevelLacksAreRefused) {
  const struct {
    std::string Script;
    int32_t Line;
    std::string Error;
  } cases[] = {
      {Block("Item(40)"), 3, "Item not in the level:->Item(40)"},
      {Block("Item(11)\nLook_at_item(12)"), 4, "Item not in the level:->Look_at_item(12)"},
      {Block("Switch_camera(9)"), 3, "Camera or sink not in the level:->Switch_camera(9)"},
      {Block("Switch_camera(4,10,1,1)") + "Put_Item(1,2,2,0,5,0,0)\n", 3,
       "Camera or sink not in the level:->Switch_camera(4,10,1,1)"},
      {Block("Underwater_Flow(4)"), 3, "Camera or sink not in the level:->Underwater_Flow(4)"},
      {"Start_Trigger(1,2,2)\nIf_KeyLock_is_ON_Do_with_Activate(62,0,0,12)\nItem(1)\nEnd()\nEnd_Trigger()\n", 2,
       "Item not in the level:->If_KeyLock_is_ON_Do_with_Activate(62,0,0,12)"},
      // The first line that names what the level lacks, after exit() too.
      {Block("Item(12)") + Block("Switch_camera(4)") + "exit()\nAdd_Camera(1,2,2,0)\n", 3,
       "Item not in the level:->Item(12)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    Ttrlevel level = SmallLevel();
    EXPECT_EQ(Compile(level, c.Script), -1);
    EXPECT_EQ(ScriptLineNo, c.Line);
    EXPECT_EQ(Error(), c.Error);
  }
}

// A line before or after the block can supply what its actions name. Add_Camera makes
// Switch_camera(4) valid, written as 0x0403, and the Add_Sink and Put_Item after the third block
// let camera 4 and item 13 (0x980C) through. Underwater_Flow(1) becomes 0x8800, one below its
// number.
TEST(TriggerTargets, ALaterLineMayAddWhatAnActionNames) {
  const struct {
    std::string Script;
    Words Actions;  // after the type's two words
  } cases[] = {
      {Block("Item(11)\nSwitch_camera(3)\nUnderwater_Flow(1)"), {0x000A, 0x0402, 0x0000, 0x8800}},
      {"Add_Camera(1,3,3,0)\n" + Block("Switch_camera(4)"), {0x0403, 0x8000}},
      {Block("Switch_camera(4)\nLook_at_item(13)") + "Add_Sink(1,3,3,0,5)\nPut_Item(1,3,3,0,5,0,0,0,2)\n",
       {0x0403, 0x0000, 0x980C}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    Ttrlevel level = SmallLevel();
    ASSERT_EQ(Compile(level, c.Script), 0) << Error();
    // Do_with_Activate(62,0,1) gives the type words 0x8004 and 0xBE00 in every case.
    Words expected{0x8004, 0xBE00};
    expected.insert(expected.end(), c.Actions.begin(), c.Actions.end());
    EXPECT_EQ(SectorList(level, 1, 2, 2), expected);
  }
}

// A flip action whose group no room with an alternate room has is written
// as it is, with a note.
TEST(TriggerTargets, FlipGroupsNoRoomHasAreNoted) {
  const struct {
    std::string Script;
    std::vector<std::string> Notes;
  } cases[] = {
      {Block("Alternate_Room(1)"), {}},
      {Block("Alternate_Room(5)"), {"script line 3, Alternate_Room(5): no room with an alternate room is in flip group 5"}},
      {Block("Alternate_On()\nAlternate_Off()"),
       {"script line 3, Alternate_On(): no room with an alternate room is in flip group 0",
        "script line 4, Alternate_Off(): no room with an alternate room is in flip group 0"}},
      // A later line may pair rooms of group 0.
      {Block("Alternate_On()") + "Put_Alternate(3,4)\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    Ttrlevel level = SmallLevel();
    // Only room 1 (index 0) has an alternate room, and it is in group 1; room 2 is in group 1
    // without one. So Alternate_Room(1) passes without a note and group 5 gets one. Alternate_On
    // and Alternate_Off check group 0 and get a note each, unless Put_Alternate(3,4) later pairs
    // rooms there. Each note names the script line and quotes it.
    level.Rooms[0].AlternateRoom = 1;
    level.Rooms[0].AlternateGroup = 1;
    level.Rooms[1].AlternateGroup = 1;
    ASSERT_EQ(Compile(level, c.Script), 0) << Error();
    EXPECT_EQ(ScriptNotes, c.Notes);
  }
  // A compile that fails tells no note.
  Ttrlevel level = SmallLevel();
  // Item(12) exceeds the 11 items, so the compile fails, and the note that Alternate_Room(5) would
  // give is not kept.
  EXPECT_EQ(Compile(level, Block("Alternate_Room(5)\nItem(12)")), -1);
  EXPECT_TRUE(ScriptNotes.empty());
}

TEST(CopyTrigger, PasteSharesTheCopiedList) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  // Put_Raw_FD first gives sector (2, 3, 3) a list of its own. Paste_Trigger then points that
  // sector at the list of (1, 2, 2), and CopiedFloorIndex holds that list's start, 1.
  ASSERT_EQ(Compile(level,
                    "Start_Trigger(1,2,2)\nDo_with_Activate(62,0,1)\nItem(2)\nEnd()\nEnd_Trigger()\n"
                    "Put_Raw_FD(2,3,3,2,0,258)\n"
                    "Copy_Trigger(1,2,2)\n"
                    "Paste_Trigger(2,3,3)\n"),
            0)
      << Error();
  EXPECT_EQ(Sector(level, 2, 3, 3).FloorDataIndex, Sector(level, 1, 2, 2).FloorDataIndex);
  // The slant that sector had is no longer in its list.
  EXPECT_EQ(SectorList(level, 2, 3, 3), (Words{0x8004, 0xBE00, 0x8001}));
  EXPECT_EQ(CopiedFloorIndex, 1);

  // An append to the pasted sector gives it its own copy.
  ASSERT_EQ(Compile(level, "Copy_Trigger(1,2,2)\nPaste_Trigger(2,3,3)\nKill_Lara(2,3,3)\n"), 0) << Error();
  // An append clears the end bit on the first word of the list's last entry: the trigger word
  // 0x8004 becomes 0x0004, while its action 0x8001 keeps its bit and 0x8005 follows. The shared
  // original in sector (1, 2, 2) is unchanged.
  EXPECT_EQ(SectorList(level, 2, 3, 3), (Words{0x0004, 0xBE00, 0x8001, 0x8005}));
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x8004, 0xBE00, 0x8001}));
}

TEST(CopyTrigger, CopyingASectorWithoutListClearsThePastedOne) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  // Sector (1, 5, 5) has no list, so its index 0 is pasted over the Kill_Lara list of (1, 2, 2).
  ASSERT_EQ(Compile(level, "Kill_Lara(1,2,2)\nCopy_Trigger(1,5,5)\nPaste_Trigger(1,2,2)\n"), 0) << Error();
  EXPECT_EQ(Sector(level, 1, 2, 2).FloorDataIndex, 0);
}

TEST(CopyTrigger, PasteNeedsACopyOfTheSameCompile) {
  Ttrlevel level = MakeTriggerLevel(TR1);
  ASSERT_EQ(Compile(level, "Kill_Lara(1,2,2)\nCopy_Trigger(1,2,2)\n"), 0) << Error();
  ASSERT_NE(CopiedFloorIndex, 0);
  // The index kept from the last compile is not taken.
  EXPECT_EQ(Compile(level, "; paste\nPaste_Trigger(1,3,3)\n"), -1);
  EXPECT_EQ(Error(), "Missing Copy_Trigger command:->Paste_Trigger(1,3,3)");
  EXPECT_EQ(ScriptLineNo, 2);
  EXPECT_EQ(Sector(level, 1, 3, 3).FloorDataIndex, 0);
}

TEST(CopyTrigger, ParametersAndSectorsAreChecked) {
  const struct {
    const char* Script;
    const char* Error;
  } cases[] = {
      {"Copy_Trigger(1,2)\n", "Not enough parameters:->"},
      {"Copy_Trigger(1,2,2)\nPaste_Trigger(1,2)\n", "Not enough parameters:->"},
      {"Copy_Trigger(1,2,9)\n", "Room or sector outside the level:->Copy_Trigger(1,2,9)"},
      {"Copy_Trigger(1,2,2)\nPaste_Trigger(12,2,2)\n", "Room or sector outside the level:->Paste_Trigger(12,2,2)"},
  };
  // Both commands need three parameters and a sector inside the level: row 9 exceeds the 7 rows,
  // and room 12 exceeds the 10 rooms.
  for (const auto& c : cases) {
    Ttrlevel level = MakeTriggerLevel(TR1);
    EXPECT_EQ(Compile(level, c.Script), -1) << c.Script;
    EXPECT_EQ(Error(), c.Error);
  }
}

}  // namespace
