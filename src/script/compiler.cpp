#include "script/compiler.h"

#include "script/commands.h"
#include "script/keywords.h"
#include "script/reader.h"
#include "script/state.h"
#include "script/targets.h"

namespace {

// Runs one top-level command; `exit` is set by the exit() command.
int32_t RunCommand(int32_t code, TScriptFile& file, Ttrlevel& level, const std::string& line,
                   bool& exit) {
  switch (code) {
    case kCmdStartTrigger: return CompileStartTrigger(file, level, line);
    case kCmdCopyTrigger: return CompileCopyTrigger(level, line);
    case kCmdPasteTrigger: return CompilePasteTrigger(level, line);
    case kCmdPutItem: return CompilePutItem(level, line);
    case kCmdKillLara: return CompileKillLara(level, line);
    case kCmdAddCamera: return CompileAddCamera(level, line);
    case kCmdPutAlternate: return CompilePutAlternate(level, line);
    case kCmdPutStaticMesh: return CompilePutStaticMesh(level, line);
    case kCmdPutSpotLight: return CompilePutSpotLight(level, line);
    case kCmdPutRGBLight: return CompilePutRGBLight(level, line);
    case kCmdClimbWall: return CompileClimbWall(level, line);
    case kCmdMonkeySwing: return CompileMonkeySwing(level, line);
    case kCmdAddSink: return CompileAddSink(level, line);
    case kCmdPutSoundSource: return CompilePutSoundSource(level, line);
    case kCmdPutRawFD: return CompilePutRawFD(level, line);
    case kCmdExit: exit = true; return 0;
    default: return ScriptFail(kMsgInvalidCommand, line);
  }
}

int32_t CompileOpenScript(TScriptFile& file, Ttrlevel& level) {
  // A program that compiles without having filled the table at start-up.
  if (KeywordTable.empty()) BuildKeywordTable(KeywordTable);
  // A Paste_Trigger takes only what a Copy_Trigger of the same compile kept.
  CopiedFloorIndexSet = false;
  ScriptTargets.clear();
  ScriptNotes.clear();
  std::string line;
  std::string name;
  while (ReadScriptLine(file, line) != -1) {
    if (TokenizeScriptLine(line, name) != 0) return -1;
    const int32_t index = FindKeyword(name, KeywordTable);
    if (index < 0) return ScriptFail(kMsgInvalidCommand, line);
    const Tscp_tabla& entry = KeywordTable[static_cast<std::size_t>(index)];
    if (entry.Class != kKeywordCommand) return ScriptFail(kMsgMissingStartTrigger, line);
    bool exit = false;
    if (RunCommand(entry.Code, file, level, line, exit) != 0) return -1;
    if (exit) break;
  }
  // What the trigger blocks name is judged against the level the whole
  // script left: a later line may add the camera or item an action names.
  if (JudgeScriptTargets(level) == 0) return 0;
  ScriptNotes.clear();
  return -1;
}

}  // namespace

int32_t CompileScript(const std::string& path, Ttrlevel& level) {
  TScriptFile file;
  if (OpenScript(file, path) != 0) {
    ScriptLineNo = 0;
    return ScriptFail(kMsgScriptNotFound, path);
  }
  const int32_t result = CompileOpenScript(file, level);
  file.Close();
  return result;
}

int32_t CompileScriptText(std::string_view text, Ttrlevel& level) {
  TScriptFile file;
  file.OpenText(text);
  ScriptLineNo = 0;
  const int32_t result = CompileOpenScript(file, level);
  file.Close();
  return result;
}

std::string ScriptErrorMessage() {
  return "Error at line " + std::to_string(ScriptLineNo) + " --> " + ScriptError;
}
