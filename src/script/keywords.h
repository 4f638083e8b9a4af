// The trigger script's keyword table: every command, trigger type and
// trigger action the compiler knows, with its code and class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Class of a keyword.
enum KeywordClass : int32_t {
  kKeywordEmpty = -1,    // an unused slot
  kKeywordCommand = 0,   // a top-level command
  kKeywordTrigger = 1,   // a trigger type inside a Start_Trigger block
  kKeywordAction = 2,    // a trigger action inside a trigger type's list
};

// One keyword: its text, its code within its class, and its class.
struct Tscp_tabla {
  std::string Text;
  int32_t Code = 0;
  int32_t Class = kKeywordEmpty;
};

using Tscp_command_table = std::vector<Tscp_tabla>;

// Codes of the top-level commands.
enum ScriptCommandCode : int32_t {
  kCmdStartTrigger = 1,
  kCmdCopyTrigger = 2,
  kCmdPasteTrigger = 3,
  kCmdPutItem = 4,
  kCmdKillLara = 5,
  kCmdAddCamera = 6,
  kCmdPutAlternate = 7,
  kCmdPutStaticMesh = 8,
  kCmdPutSpotLight = 9,
  kCmdPutRGBLight = 10,
  kCmdClimbWall = 11,
  kCmdMonkeySwing = 12,
  kCmdExit = 13,
  kCmdAddSink = 14,
  kCmdPutSoundSource = 15,
  kCmdPutRawFD = 16,
};

// Codes of the trigger types.
enum ScriptTriggerCode : int32_t {
  kTrgDoWithActivate = 1,
  kTrgDoWithDeactivate = 2,
  kTrgOnGroundActivate = 3,
  kTrgOnGroundDeactivate = 4,
  kTrgTrapDoor = 5,
  kTrgKeyLock = 6,
  kTrgSwitch = 7,
  kTrgPickUp = 8,
  kTrgItemAtSector = 9,
  kTrgEndTrigger = 10,
  kTrgInCombat = 11,
};

// Codes of the trigger actions.
enum ScriptActionCode : int32_t {
  kActItem = 1,
  kActSwitchCamera = 2,
  kActUnderwaterFlow = 3,
  kActAlternateOn = 4,
  kActAlternateRoom = 5,
  kActAlternateOff = 6,
  kActLookAtItem = 7,
  kActEndLevel = 8,
  kActPlaySoundTrack = 9,
  kActEffects = 10,
  kActFoundSecret = 11,
  kActEnd = 12,
  kActPlayCutscene = 13,
};

inline constexpr std::size_t kKeywordTableSize = 45;

// The one keyword table, filled at program start.
extern Tscp_command_table KeywordTable;

// Fills `table` with the 45 entries, and nothing else.
void BuildKeywordTable(Tscp_command_table& table);
// Fills KeywordTable with its 45 entries, empties ScriptError and sets
// CopiedFloorIndex to 0.
void FillKeywordTable();
// Releases KeywordTable and ScriptError.
void FreeKeywordTable();

// The index of the first entry whose text equals `name` ignoring case; -1 for
// an empty name or no match.
int32_t FindKeyword(std::string_view name, const Tscp_command_table& table);
