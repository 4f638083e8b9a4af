/*
 * Keeps the compiler's keywords as a constant array of rows, copies them into the shared
 * KeywordTable and finds names in it without regard to case. A lookup gives the entry's position,
 * from which the caller reads its class and code, so FillKeywordTable (or BuildKeywordTable) must
 * have run first. CompileOpenScript fills an empty table itself, which also covers a compile after
 * FreeKeywordTable.
 */
#include "script/keywords.h"

#include <cctype>

#include "script/state.h"

Tscp_command_table KeywordTable;

namespace {

struct TKeywordRow {
  const char* Text;
  int32_t Class;
  int32_t Code;
};

// FindKeyword stops at the first match ignoring case, so of two rows differing only in case, the
// later one could never be found.
constexpr TKeywordRow kRows[kKeywordTableSize] = {
    {"Start_Trigger", kKeywordCommand, kCmdStartTrigger},
    {"Copy_Trigger", kKeywordCommand, kCmdCopyTrigger},
    {"Paste_Trigger", kKeywordCommand, kCmdPasteTrigger},
    {"Put_Item", kKeywordCommand, kCmdPutItem},
    {"Kill_Lara", kKeywordCommand, kCmdKillLara},
    {"Add_Camera", kKeywordCommand, kCmdAddCamera},
    {"Put_Alternate", kKeywordCommand, kCmdPutAlternate},
    {"Put_Static_Mesh", kKeywordCommand, kCmdPutStaticMesh},
    {"Put_Spot_Light", kKeywordCommand, kCmdPutSpotLight},
    {"Put_RGB_Light", kKeywordCommand, kCmdPutRGBLight},
    {"Climb_Wall", kKeywordCommand, kCmdClimbWall},
    {"Monkey_Swing", kKeywordCommand, kCmdMonkeySwing},
    {"exit", kKeywordCommand, kCmdExit},
    {"Add_Sink", kKeywordCommand, kCmdAddSink},
    {"Put_Sound_Source", kKeywordCommand, kCmdPutSoundSource},
    {"Put_Raw_FD", kKeywordCommand, kCmdPutRawFD},
    {"Do_with_Activate", kKeywordTrigger, kTrgDoWithActivate},
    {"Do_with_Deactivate", kKeywordTrigger, kTrgDoWithDeactivate},
    {"If_Lara_on_ground_Do_with_Activate", kKeywordTrigger, kTrgOnGroundActivate},
    {"If_Lara_on_ground_Do_with_Deactivate", kKeywordTrigger, kTrgOnGroundDeactivate},
    {"TrapDoor", kKeywordTrigger, kTrgTrapDoor},
    {"If_KeyLock_is_ON_Do_with_Activate", kKeywordTrigger, kTrgKeyLock},
    {"If_Switch_is_ON_Do_with_Activate", kKeywordTrigger, kTrgSwitch},
    {"If_Item_is_picked_Up_Do_with_Activate", kKeywordTrigger, kTrgPickUp},
    {"If_Item_at_Sector_Do_with_Activate", kKeywordTrigger, kTrgItemAtSector},
    {"End_Trigger", kKeywordTrigger, kTrgEndTrigger},
    {"IF_Lara_in_Combat_Do_With_Activate", kKeywordTrigger, kTrgInCombat},
    {"", kKeywordEmpty, 0},
    {"", kKeywordEmpty, 0},
    {"", kKeywordEmpty, 0},
    {"", kKeywordEmpty, 0},
    {"", kKeywordEmpty, 0},
    {"Item", kKeywordAction, kActItem},
    {"Switch_camera", kKeywordAction, kActSwitchCamera},
    {"Underwater_Flow", kKeywordAction, kActUnderwaterFlow},
    {"Alternate_On", kKeywordAction, kActAlternateOn},
    {"Alternate_Room", kKeywordAction, kActAlternateRoom},
    {"Alternate_Off", kKeywordAction, kActAlternateOff},
    {"Look_at_item", kKeywordAction, kActLookAtItem},
    {"End_Level", kKeywordAction, kActEndLevel},
    {"Play_sound_Track", kKeywordAction, kActPlaySoundTrack},
    {"Effects", kKeywordAction, kActEffects},
    {"Found_Secret", kKeywordAction, kActFoundSecret},
    {"End", kKeywordAction, kActEnd},
    {"Play_cutscene", kKeywordAction, kActPlayCutscene},
};

// Lengths are compared first. Each byte goes through unsigned char because std::toupper is
// undefined for negative char values, and its result follows the current C locale.
bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (std::toupper(ca) != std::toupper(cb)) return false;
  }
  return true;
}

}  // namespace

void BuildKeywordTable(Tscp_command_table& table) {
  table.clear();
  table.reserve(kKeywordTableSize);
  // Tscp_tabla's members run Text, Code, Class while a row's run Text, Class, Code, so the braces
  // list Code before Class.
  for (const TKeywordRow& row : kRows) table.push_back({row.Text, row.Code, row.Class});
}

void FillKeywordTable() {
  BuildKeywordTable(KeywordTable);
  ScriptError.clear();
  CopiedFloorIndex = 0;
}

void FreeKeywordTable() {
  KeywordTable.clear();
  // shrink_to_fit asks for the storage back; the table is then empty, and the next compile refills
  // it.
  KeywordTable.shrink_to_fit();
  ScriptError.clear();
  ScriptError.shrink_to_fit();
}

// A plain linear scan over all entries, the empty slots included.
int32_t FindKeyword(std::string_view name, const Tscp_command_table& table) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (SameTextIgnoringCase(name, table[i].Text)) return static_cast<int32_t>(i);
  }
  return -1;
}
