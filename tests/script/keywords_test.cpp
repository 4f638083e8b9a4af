// The keyword table and its look-up.
#include <gtest/gtest.h>

#include "script/keywords.h"
#include "script/state.h"

namespace {

// One expected row of the keyword table: its position, text, class and code.
struct TRow {
  int32_t Index;
  const char* Text;
  int32_t Class;
  int32_t Code;
};

// The 45 entries in their order; rows 27 to 31 are the empty slots.
const TRow kTable[] = {
    {0, "Start_Trigger", 0, 1},
    {1, "Copy_Trigger", 0, 2},
    {2, "Paste_Trigger", 0, 3},
    {3, "Put_Item", 0, 4},
    {4, "Kill_Lara", 0, 5},
    {5, "Add_Camera", 0, 6},
    {6, "Put_Alternate", 0, 7},
    {7, "Put_Static_Mesh", 0, 8},
    {8, "Put_Spot_Light", 0, 9},
    {9, "Put_RGB_Light", 0, 10},
    {10, "Climb_Wall", 0, 11},
    {11, "Monkey_Swing", 0, 12},
    {12, "exit", 0, 13},
    {13, "Add_Sink", 0, 14},
    {14, "Put_Sound_Source", 0, 15},
    {15, "Put_Raw_FD", 0, 16},
    {16, "Do_with_Activate", 1, 1},
    {17, "Do_with_Deactivate", 1, 2},
    {18, "If_Lara_on_ground_Do_with_Activate", 1, 3},
    {19, "If_Lara_on_ground_Do_with_Deactivate", 1, 4},
    {20, "TrapDoor", 1, 5},
    {21, "If_KeyLock_is_ON_Do_with_Activate", 1, 6},
    {22, "If_Switch_is_ON_Do_with_Activate", 1, 7},
    {23, "If_Item_is_picked_Up_Do_with_Activate", 1, 8},
    {24, "If_Item_at_Sector_Do_with_Activate", 1, 9},
    {25, "End_Trigger", 1, 10},
    {26, "IF_Lara_in_Combat_Do_With_Activate", 1, 11},
    {27, "", -1, 0},
    {28, "", -1, 0},
    {29, "", -1, 0},
    {30, "", -1, 0},
    {31, "", -1, 0},
    {32, "Item", 2, 1},
    {33, "Switch_camera", 2, 2},
    {34, "Underwater_Flow", 2, 3},
    {35, "Alternate_On", 2, 4},
    {36, "Alternate_Room", 2, 5},
    {37, "Alternate_Off", 2, 6},
    {38, "Look_at_item", 2, 7},
    {39, "End_Level", 2, 8},
    {40, "Play_sound_Track", 2, 9},
    {41, "Effects", 2, 10},
    {42, "Found_Secret", 2, 11},
    {43, "End", 2, 12},
    {44, "Play_cutscene", 2, 13},
};

TEST(KeywordTable, HoldsTheFortyFiveEntriesInOrder) {
  FillKeywordTable();
  // After filling, the table holds 45 entries, and each is compared field by field with kTable.
  // Codes count up from 1 within each class: 1 to 16 for class 0, 1 to 11 for class 1 and 1 to 13
  // for class 2.
  ASSERT_EQ(KeywordTable.size(), 45u);
  for (const TRow& row : kTable) {
    SCOPED_TRACE(row.Index);
    const Tscp_tabla& entry = KeywordTable[static_cast<std::size_t>(row.Index)];
    EXPECT_EQ(entry.Text, row.Text);
    EXPECT_EQ(entry.Class, row.Class);
    EXPECT_EQ(entry.Code, row.Code);
  }
}

TEST(KeywordTable, FillResetsTheCopiedIndexAndTheErrorFreeReleases) {
  // Both globals are first set to other values so the test can see FillKeywordTable reset them.
  CopiedFloorIndex = 77;
  ScriptError = "old";
  FillKeywordTable();
  EXPECT_EQ(CopiedFloorIndex, 0);
  EXPECT_TRUE(ScriptError.empty());
  // FreeKeywordTable empties the table, and a second fill restores all 45 entries.
  FreeKeywordTable();
  EXPECT_TRUE(KeywordTable.empty());
  FillKeywordTable();
  EXPECT_EQ(KeywordTable.size(), 45u);
}

TEST(FindKeyword, MatchesIgnoringCaseAndFindsEveryEntry) {
  FillKeywordTable();
  for (const TRow& row : kTable) {
    // Empty slots are skipped here; how they behave is tested with an empty name below.
    if (row.Class < 0) continue;
    EXPECT_EQ(FindKeyword(row.Text, KeywordTable), row.Index) << row.Text;
  }
  // Case is ignored, but the whole name must match: a trailing blank, a missing underscore or a
  // prefix finds nothing, and an empty name finds nothing.
  const struct {
    const char* Name;
    int32_t Index;
  } cases[] = {
      {"START_TRIGGER", 0}, {"start_trigger", 0}, {"EXIT", 12},       {"eXiT", 12},
      {"END", 43},          {"END_TRIGGER", 25},  {"PUT_RGB_LIGHT", 9}, {"", -1},
      {"STARTTRIGGER", -1}, {"End ", -1},         {"Ite", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindKeyword(c.Name, KeywordTable), c.Index) << c.Name;
}

TEST(FindKeyword, NeverMatchesAnEmptySlotAndGivesTheFirstMatch) {
  // A slot with class -1 is never matched, not even by an empty name. When two entries differ only
  // in case, the lower index is returned for either spelling.
  const Tscp_command_table table = {{"", 0, -1}, {"A", 1, 0}, {"a", 2, 0}};
  EXPECT_EQ(FindKeyword("", table), -1);
  EXPECT_EQ(FindKeyword("A", table), 1);
  EXPECT_EQ(FindKeyword("a", table), 1);
}

}  // namespace
