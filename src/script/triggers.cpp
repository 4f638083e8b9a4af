// Trigger blocks: Start_Trigger ... End_Trigger, and copying one sector's
// floor-data list to another.
#include <array>

#include "level/build/floordata.h"
#include "level/build/sectors.h"
#include "script/commands.h"
#include "script/keywords.h"
#include "script/place.h"
#include "script/state.h"
#include "script/targets.h"

namespace {

// A trigger type of the script and what it writes.
struct TTriggerForm {
  int32_t Code;
  uint8_t Type;       // the floor-data trigger type
  int32_t Params;     // all required
  bool HasTimer;      // mask, timer, once; else mask, once
  bool HasItem;       // a fourth parameter, the item, written as a third word
};

constexpr std::array<TTriggerForm, 10> kTriggerForms = {{
    {kTrgDoWithActivate, 0, 3, true, false},
    {kTrgDoWithDeactivate, 9, 2, false, false},
    {kTrgOnGroundActivate, 1, 3, true, false},
    {kTrgOnGroundDeactivate, 6, 2, false, false},
    {kTrgTrapDoor, 8, 3, true, false},
    {kTrgKeyLock, 3, 4, true, true},
    {kTrgSwitch, 2, 4, true, true},
    {kTrgPickUp, 4, 4, true, true},
    {kTrgItemAtSector, 5, 4, true, true},
    {kTrgInCombat, 7, 3, true, false},
}};

// A trigger action of the script: its word's action code and parameter.
struct TActionForm {
  int32_t Code;
  uint16_t Base;      // the action code in bits 10-14
  int32_t Params;     // required parameters (0 or 1)
  int32_t Offset;     // subtracted from the parameter (counted from 1: 1)
  bool Optional;      // a parameter that may be left out (0 then)
};

constexpr std::array<TActionForm, 12> kActionForms = {{
    {kActItem, 0x0000, 1, 1, false},
    {kActSwitchCamera, 0x0400, 1, 1, false},
    {kActUnderwaterFlow, 0x0800, 1, 1, false},
    {kActAlternateOn, 0x0C00, 0, 0, false},
    {kActAlternateRoom, 0x1000, 1, 0, false},
    {kActAlternateOff, 0x1400, 0, 0, false},
    {kActLookAtItem, 0x1800, 1, 1, false},
    {kActEndLevel, 0x1C00, 0, 0, true},
    {kActPlaySoundTrack, 0x2000, 1, 0, false},
    {kActEffects, 0x2400, 1, 0, false},
    {kActFoundSecret, 0x2800, 1, 1, false},
    {kActPlayCutscene, 0x2C00, 1, 1, false},
}};

constexpr uint16_t kActionParamMask = 0x03FF;

// Looks up the next line of a block: its keyword entry, which must be of
// class `wanted`. -1 with the error set otherwise.
int32_t NextBlockKeyword(const std::string& line, int32_t wanted, const Tscp_tabla*& entry) {
  std::string name;
  if (TokenizeScriptLine(line, name) != 0) return -1;
  const int32_t index = FindKeyword(name, KeywordTable);
  if (index < 0) return ScriptFail(kMsgInvalidCommand, line);
  entry = &KeywordTable[static_cast<std::size_t>(index)];
  if (entry->Class != wanted) return ScriptFail(kMsgMissingEnd, line);
  return 0;
}

// The end of the file inside a block: the error names the Start_Trigger line.
int32_t BlockNotClosed(const std::string& blockLine, int32_t blockLineNo) {
  ScriptLineNo = blockLineNo;
  return ScriptFail(kMsgMissingEnd, blockLine);
}

int32_t WriteWord(uint16_t word, const std::string& line) {
  return PutTriggerWord(word) ? 0 : ScriptFail(kMsgTriggerTooLong, line);
}

// Keeps what the line just written names, for the judgement after the
// whole script.
void NoteTarget(TScriptTargetKind kind, int32_t index, const std::string& line) {
  ScriptTargets.push_back({kind, index, ScriptLineNo, line});
}

// What an action's word names in the level, when it names anything there.
void NoteActionTarget(int32_t code, int32_t value, const std::string& line) {
  switch (code) {
    case kActItem:
    case kActLookAtItem: NoteTarget(TScriptTargetKind::Item, value, line); break;
    case kActSwitchCamera:
    case kActUnderwaterFlow: NoteTarget(TScriptTargetKind::Camera, value, line); break;
    case kActAlternateOn:
    case kActAlternateRoom:
    case kActAlternateOff: NoteTarget(TScriptTargetKind::FlipGroup, value, line); break;
    default: break;
  }
}

// Writes one action's word or words.
int32_t WriteAction(const TActionForm& form, const std::string& line) {
  if (NeedParams(form.Params) != 0) return -1;
  const bool takesValue = form.Params > 0 || form.Optional;
  const int32_t value = takesValue ? ScriptParam(0) - form.Offset : 0;
  // The parameter has ten bits; a wider one would spill into the action code.
  if (CheckRange(int64_t{value}, 0, kActionParamMask, line) != 0) return -1;
  const auto word = static_cast<uint16_t>(form.Base | value);
  NoteActionTarget(form.Code, value, line);
  if (form.Code != kActSwitchCamera) return WriteWord(word, line);

  const int32_t timer = ScriptParam(1);
  const int32_t third = ScriptParam(2);
  const int32_t fourth = ScriptParam(3);
  for (int32_t v : {timer, third, fourth}) {
    if (CheckBits(v, 8, line) != 0) return -1;
  }
  uint16_t second = static_cast<uint16_t>(timer & 0xFF);
  if ((fourth & 0xFF) != 0) second |= 0x0100;
  if ((third & 0xFF) != 0) second |= 0x1000;
  if (WriteWord(word, line) != 0) return -1;
  return WriteWord(second, line);
}

// Writes a trigger type's first word, setup word and item word.
int32_t WriteTriggerType(const TTriggerForm& form, const std::string& line) {
  if (NeedParams(form.Params) != 0) return -1;
  const int32_t mask = ScriptParam(0);
  const int32_t timer = form.HasTimer ? ScriptParam(1) : 0;
  const int32_t once = ScriptParam(form.HasTimer ? 2 : 1);
  if (CheckBits(mask, 7, line) != 0 || CheckBits(timer, 8, line) != 0 ||
      CheckBits(once, 1, line) != 0) {
    return -1;
  }
  const auto first = static_cast<uint16_t>(kFunctionTrigger | (form.Type << 8));
  const auto setup = static_cast<uint16_t>(timer | (((once << 7) | mask) << 8));
  if (WriteWord(first, line) != 0 || WriteWord(setup, line) != 0) return -1;
  if (!form.HasItem) return 0;
  // The item word never carries bit 15: that bit ends an entry's actions.
  const int32_t item = ScriptParam(3);
  if (CheckRange(item, 1, 0x8000, line) != 0) return -1;
  NoteTarget(TScriptTargetKind::Item, item - 1, line);
  return WriteWord(static_cast<uint16_t>(item - 1), line);
}

}  // namespace

int32_t CompileTriggerActions(TScriptFile& file, const std::string& blockLine, int32_t blockLineNo) {
  bool anyAction = false;
  std::string line;
  while (ReadScriptLine(file, line) != -1) {
    const Tscp_tabla* entry = nullptr;
    if (NextBlockKeyword(line, kKeywordAction, entry) != 0) return -1;
    if (entry->Code == kActEnd) {
      // An action list must hold an action: the end bit would otherwise fall
      // on the setup or item word.
      if (!anyAction) return ScriptFail(kMsgNoAction, line);
      TriggerBuffer[static_cast<std::size_t>(TriggerBufferLen - 1)] |= 0x80;
      return 0;
    }
    for (const TActionForm& form : kActionForms) {
      if (form.Code != entry->Code) continue;
      if (WriteAction(form, line) != 0) return -1;
      anyAction = true;
      break;
    }
  }
  return BlockNotClosed(blockLine, blockLineNo);
}

int32_t CompileStartTrigger(TScriptFile& file, Ttrlevel& level, const std::string& line) {
  if (NeedParams(3) != 0) return -1;
  const int32_t room = ScriptParam(0);
  const int32_t column = ScriptParam(1);
  const int32_t row = ScriptParam(2);
  if (ScriptSector(level, room, column, row, line) == nullptr) return -1;
  const int32_t blockLineNo = ScriptLineNo;
  ClearTriggerBuffer();
  int32_t lastType = -1;  // byte offset of the last trigger type's first word

  std::string next;
  while (ReadScriptLine(file, next) != -1) {
    const Tscp_tabla* entry = nullptr;
    if (NextBlockKeyword(next, kKeywordTrigger, entry) != 0) return -1;
    if (entry->Code == kTrgEndTrigger) {
      // A block without a trigger type adds nothing.
      if (lastType < 0) return 0;
      TriggerBuffer[static_cast<std::size_t>(lastType + 1)] |= 0x80;
      return AppendScriptWords(level, room, column, row, TriggerBuffer.data(), TriggerBufferLen, next);
    }
    for (const TTriggerForm& form : kTriggerForms) {
      if (form.Code != entry->Code) continue;
      lastType = TriggerBufferLen;
      if (WriteTriggerType(form, next) != 0) return -1;
      if (CompileTriggerActions(file, line, blockLineNo) != 0) return -1;
      break;
    }
  }
  return BlockNotClosed(line, blockLineNo);
}

int32_t CompileCopyTrigger(Ttrlevel& level, const std::string& line) {
  if (NeedParams(3) != 0) return -1;
  troom* room = ScriptSector(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), line);
  if (room == nullptr) return -1;
  CopiedFloorIndex = SectorAt(*room, ScriptParam(1), ScriptParam(2))->FloorDataIndex;
  CopiedFloorIndexSet = true;
  return 0;
}

int32_t CompilePasteTrigger(Ttrlevel& level, const std::string& line) {
  if (NeedParams(3) != 0) return -1;
  if (!CopiedFloorIndexSet) return ScriptFail(kMsgMissingCopy, line);
  troom* room = ScriptSector(level, ScriptParam(0), ScriptParam(1), ScriptParam(2), line);
  if (room == nullptr) return -1;
  SectorAt(*room, ScriptParam(1), ScriptParam(2))->FloorDataIndex = CopiedFloorIndex;
  return 0;
}
