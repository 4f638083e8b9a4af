// The dispatcher: line numbers, messages, exit(), spelling freedom, files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/compiler.h"
#include "script/state.h"
#include "script_test_support.h"

namespace {

using script_test::Compile;
using script_test::DataPath;
using script_test::Error;
using script_test::MakeLevel;
using script_test::SectorList;
using Words = std::vector<uint16_t>;

// A script of only comments, blank lines and whitespace lines compiles to 0 and changes nothing.
// ScriptLineNo goes back to -1 when a run ends without an error or an exit, ScriptError keeps what
// it held before, and the floor data stays at the one word MakeLevel gives it.
TEST(CompileScript, CommentsAndEmptyLinesOnlyDoNothing) {
  Ttrlevel level = MakeLevel(TR1);
  ScriptError = "kept";
  EXPECT_EQ(Compile(level, "; one\n\n   ; two\n\t\n"), 0);
  EXPECT_EQ(ScriptLineNo, -1);
  EXPECT_EQ(ScriptError, "kept");
  EXPECT_EQ(level.NumFloorData, 1u);
  // An empty string takes the same path: no line is read, so the line number is again -1.
  EXPECT_EQ(Compile(level, ""), 0);
  EXPECT_EQ(ScriptLineNo, -1);
}

TEST(CompileScript, ErrorsCarryThePhysicalLineNumber) {
  Ttrlevel level = MakeLevel(TR1);
  EXPECT_EQ(Compile(level,
                    "; a\n"
                    "; b\n"
                    "Kill_Lara(1,2,2)\n"
                    "\n"
                    "Add_Camera(1,2,2,0)\n"
                    "   ; c\n"
                    "  Bogus(1)  \n"
                    "Kill_Lara(1,3,3)\n"),
            -1);
  // The count is of physical lines, comments and the blank line included, so Bogus on the seventh
  // line reports 7 even though only two commands ran before it.
  EXPECT_EQ(ScriptLineNo, 7);
  // The quoted text is the line with its leading and trailing blanks removed.
  EXPECT_EQ(Error(), "Invalid Command:->Bogus(1)");
  // What ran before the error stays in the level.
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x8005}));
  EXPECT_EQ(level.NumCameras, 1u);
  // The Kill_Lara after the failing line was never reached, so its sector still has index 0.
  EXPECT_EQ(script_test::Sector(level, 1, 3, 3).FloorDataIndex, 0);
  // ScriptErrorMessage joins the stored line number and the error text in this fixed form.
  EXPECT_EQ(ScriptErrorMessage(), "Error at line 7 --> Invalid Command:->Bogus(1)");
}

// A bare exit without parentheses is an unknown command. A class-1 or class-2 keyword outside a
// Start_Trigger block is refused with the whole line quoted, trailing comment included. A short
// parameter list gives a message with no line text, and a bad integer is quoted upper-cased, with
// an empty field shown as ''.
TEST(CompileScript, MessagesAreExact) {
  const struct {
    const char* Line;
    const char* Error;
  } cases[] = {
      {"exit", "Invalid Command:->exit"},
      {"  Put_Item(1,2  ", "Invalid Command:->Put_Item(1,2"},
      {"Put_Item 1,2,3,4,5,6,7", "Invalid Command:->Put_Item 1,2,3,4,5,6,7"},
      {"Foo()", "Invalid Command:->Foo()"},
      {"()", "Invalid Command:->()"},
      {"Item(2)", "Missing Start_trigger commando:->Item(2)"},
      {"do_with_activate (1,0,0) ; note", "Missing Start_trigger commando:->do_with_activate (1,0,0) ; note"},
      {"End_Trigger()", "Missing Start_trigger commando:->End_Trigger()"},
      {"End()", "Missing Start_trigger commando:->End()"},
      {"Put_Item(1,2,3)", "Not enough parameters:->"},
      {"Put_Item(1,2,x,0,5,1,0)", "'X' is not a valid integer value"},
      {"Put_Item(1,,2,0,5,1,0)", "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    Ttrlevel level = MakeLevel(TR1);
    EXPECT_EQ(Compile(level, std::string("; first\n") + c.Line + "\n"), -1);
    EXPECT_EQ(ScriptLineNo, 2);
    EXPECT_EQ(Error(), c.Error);
  }
}

TEST(CompileScript, LinesAfterExitAreNeverRead) {
  // exit is found in any case, with blanks inside the parentheses and a trailing comment, and any
  // parameters are ignored. The line after it would be an invalid command, so a result of 0 shows
  // nothing past exit was read.
  for (const char* exit : {"exit()", " EXIT ( ) ; done", "Exit(1,2)"}) {
    SCOPED_TRACE(exit);
    Ttrlevel level = MakeLevel(TR1);
    EXPECT_EQ(Compile(level, std::string("Kill_Lara(1,2,2)\n") + exit + "\nthis is no command\nKill_Lara(1,3,3)\n"), 0)
        << Error();
    // ScriptLineNo stays at the exit line instead of going back to -1.
    EXPECT_EQ(ScriptLineNo, 2);
    // One word from MakeLevel plus the single word of the first Kill_Lara; the later Kill_Lara
    // adds none.
    EXPECT_EQ(level.NumFloorData, 2u);
  }
}

// Two spellings of one script compile to the same level.
TEST(CompileScript, CaseBlanksAndCommentsDoNotChangeWhatCompiles) {
  const std::string plain =
      "Start_Trigger(2,3,4)\nIf_Switch_is_ON_Do_with_Activate(62,0,0,7)\nSwitch_camera(3,10,1,1)\n"
      "Item(2)\nEnd()\nEnd_Trigger()\n"
      "Put_Item(2,3,4,0,5,1,0,0,2,10,20,30)\nAdd_Camera(2,3,4,1,5)\nAdd_Sink(2,2,2,0,300,7)\n"
      "Put_Sound_Source(2,3,4,1,120,64)\nPut_Static_Mesh(2,3,4,0,7,1,0,12,13)\nClimb_Wall(2,3,3,15)\n"
      "Put_Raw_FD(2,5,5,9,3,300)\nMonkey_Swing(2,5,6)\nPut_RGB_Light(2,3,4,0,255,128,0,128,2)\n";
  const std::string spaced =
      "  ; the same script, spelled differently\n"
      "start_trigger ( 2 , 3 , 4 )   ; open\n"
      "\tIF_SWITCH_IS_ON_DO_WITH_ACTIVATE( 62, 0, 0, 7 )\n"
      "   switch_CAMERA(3 ,10, 1 ,1) ; camera\n"
      "   ITEM ( 2 )\n"
      "   end ( )\n"
      "END_TRIGGER()\n"
      "\n"
      "put_item(2, 3, 4, 0, 5, 1, 0, 0, 2, 10, 20, 30)\n"
      "ADD_CAMERA ( 2,3,4,1,5 ) ;;\n"
      "add_sink(2,2,2,0,300,7)\n"
      "PUT_sound_SOURCE(2,3,4,1,120,64)\n"
      "put_static_mesh( 2,3,4,0,7,1,0,12,13 )\n"
      "climb_wall(2,3,3,15)\n"
      "put_raw_fd(2,5,5,9,3,300)\n"
      "MONKEY_SWING(2,5,6)\n"
      "put_rgb_light ( 2 , 3 , 4 , 0 , 255 , 128 , 0 , 128 , 2 )\n";
  // Both levels start out identical, so any difference in floor data, items, cameras, sound
  // sources, sectors, statics or lights could only come from the spelling.
  Ttrlevel a = script_test::MakeTriggerLevel(TR3);
  Ttrlevel b = script_test::MakeTriggerLevel(TR3);
  ASSERT_EQ(Compile(a, plain), 0) << Error();
  ASSERT_EQ(Compile(b, spaced), 0) << Error();
  EXPECT_GT(a.NumFloorData, 1u);
  EXPECT_EQ(a.FloorData, b.FloorData);
  EXPECT_EQ(a.Items, b.Items);
  // The Put_Item amount of 2 adds two items to the kMadeItems that MakeTriggerLevel starts with.
  EXPECT_EQ(a.NumItems, script_test::kMadeItems + 2);
  EXPECT_EQ(a.Cameras, b.Cameras);
  EXPECT_EQ(a.SoundSources, b.SoundSources);
  for (std::size_t r = 0; r < a.Rooms.size(); ++r) {
    SCOPED_TRACE(r);
    // Columns 1 to 6 and rows 1 to 7 are the sector bounds of each room, the same bounds the
    // out-of-level tests rely on.
    for (int32_t c = 1; c <= 6; ++c) {
      for (int32_t z = 1; z <= 7; ++z) EXPECT_EQ(script_test::Sector(a, int32_t(r) + 1, c, z), script_test::Sector(b, int32_t(r) + 1, c, z));
    }
    EXPECT_EQ(a.Rooms[r].NumStatics, b.Rooms[r].NumStatics);
    EXPECT_EQ(a.Rooms[r].Statics20[0], b.Rooms[r].Statics20[0]);
    EXPECT_EQ(a.Rooms[r].NumLights, b.Rooms[r].NumLights);
    EXPECT_EQ(a.Rooms[r].Lights24[0], b.Rooms[r].Lights24[0]);
  }
}

TEST(CompileScript, ParametersOfAnEarlierLineAreNotUsed) {
  Ttrlevel level = MakeLevel(TR1);
  ASSERT_EQ(Compile(level, "Add_Camera(1,2,2,0,77)\nAdd_Camera(1,2,2,0)\nAdd_Sink(1,2,2,0,5,9)\nAdd_Sink(1,2,2,0,5)\n"),
            0)
      << Error();
  // The second camera and the second sink leave out their last parameter. Their Flags must fall
  // back to 0 rather than keep 77 and 9 from the line before.
  ASSERT_EQ(level.NumCameras, 4u);
  EXPECT_EQ(level.Cameras[1].Flags, 0);
  EXPECT_EQ(level.Cameras[3].Flags, 0);
}

TEST(CompileScript, CompilesAFile) {
  Ttrlevel level = script_test::MakeTriggerLevel(TR2);
  // The file goes through CompileScript itself, not the Compile helper, and the run still ends
  // with ScriptLineNo at -1.
  ASSERT_EQ(CompileScript(DataPath("switch_camera.scp"), level), 0) << Error();
  EXPECT_EQ(SectorList(level, 1, 2, 2), (Words{0x8204, 0x3E00, 0x0006, 0x0402, 0x910A}));
  EXPECT_EQ(ScriptLineNo, -1);
}

TEST(CompileScript, AMissingFileOrAFolderIsAnError) {
  Ttrlevel level = MakeLevel(TR2);
  // A path that cannot be opened fails before any line is read, which is why the line number is 0
  // and not -1.
  EXPECT_EQ(CompileScript("/nonexistent/folder/none.scp", level), -1);
  EXPECT_EQ(ScriptLineNo, 0);
  EXPECT_EQ(Error(), "Script file not found:->/nonexistent/folder/none.scp");
  // A folder is refused with the same message as a missing file.
  EXPECT_EQ(CompileScript(SCRIPT_TEST_DATA, level), -1);
  EXPECT_EQ(Error(), std::string("Script file not found:->") + SCRIPT_TEST_DATA);
}

TEST(CompileScript, AListASectorCannotPointAtIsRefused) {
  // A sector holds a 16-bit floor-data index.
  Ttrlevel level = MakeLevel(TR1);
  level.SetFloorDataLength(0xFFFF);
  // With 0xFFFF words already present, the Kill_Lara list lands at index 0xFFFF. That is the last
  // index a 16-bit sector field can hold, and it brings the length to 0x10000.
  ASSERT_EQ(Compile(level, "Kill_Lara(1,2,2)"), 0) << Error();
  EXPECT_EQ(script_test::Sector(level, 1, 2, 2).FloorDataIndex, 0xFFFF);
  // The next list would have to start at 0x10000, so the line is refused.
  EXPECT_EQ(Compile(level, "Kill_Lara(1,3,3)"), -1);
  EXPECT_EQ(Error(), "Floor data full:->Kill_Lara(1,3,3)");
  EXPECT_EQ(Compile(level, "Start_Trigger(1,3,3)\nTrapDoor(0,0,0)\nItem(1)\nEnd()\nEnd_Trigger()"), -1);
  EXPECT_EQ(Error(), "Floor data full:->End_Trigger()");
  EXPECT_EQ(ScriptLineNo, 5);
  EXPECT_EQ(script_test::Sector(level, 1, 3, 3).FloorDataIndex, 0);
  // Neither refused line changed the length.
  EXPECT_EQ(level.NumFloorData, 0x10000u);
}

TEST(CompileScript, TheFileIsClosedOnEveryRoad) {
  const std::string dir = script_test::TempDir("roads");
  const struct {
    const char* Text;
    int32_t Result;
  } roads[] = {
      {"Kill_Lara(1,2,2)\n", 0},
      {"exit()\nKill_Lara(1,2,2)\n", 0},
      {"Bogus()\n", -1},
      {"Kill_Lara(1,2,zz)\n", -1},
      {"Start_Trigger(1,2,2)\nDo_with_Activate(0,0,0)\n", -1},
      {"Kill_Lara(1,2,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,"
       "33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64,65,66,"
       "67,68,69,70,71,72,73,74,75,76,77,78,79,80,81,82,83,84,85,86,87,88,89,90,91,92,93,94,95,96,97,98,99,100,"
       "101)\n",
       -1},
      {"Put_Item(1,2,2,0,5,1,0,0,1,999)\n", -1},
  };
  // Each road writes a one-script file and compares the open-handle count before and after the
  // run. The roads are success, exit, an unknown command, a bad integer, an unclosed trigger
  // block, an overlong parameter list and an out-of-range parameter, so a return that skips
  // closing the file shows up as a changed count.
  for (const auto& road : roads) {
    SCOPED_TRACE(road.Text);
    const std::string path = dir + "/road.scp";
    script_test::WriteText(path, road.Text);
    Ttrlevel level = MakeLevel(TR1);
    const int32_t before = script_test::OpenHandles();
    EXPECT_EQ(CompileScript(path, level), road.Result) << Error();
    EXPECT_EQ(script_test::OpenHandles(), before);
  }
  for (const char* fixture : {"open_block.scp", "bad_number.scp"}) {
    Ttrlevel level = MakeLevel(TR1);
    const int32_t before = script_test::OpenHandles();
    EXPECT_EQ(CompileScript(DataPath(fixture), level), -1) << fixture;
    EXPECT_EQ(script_test::OpenHandles(), before);
  }
  EXPECT_EQ(Error(), "'$G' is not a valid integer value");
  EXPECT_EQ(ScriptLineNo, 4);
}

}  // namespace
