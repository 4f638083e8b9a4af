// The script's commands. Each reads the current line's parameters from
// ScriptParams, changes the level at once, and gives 0, or -1 with
// ScriptError set; `line` is the command line as read, for the messages.
// A command refused for its parameters changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "level/level.h"
#include "script/reader.h"

// Trigger blocks: Start_Trigger reads the block's further lines from `file`
// and appends the whole block to its sector at End_Trigger.
int32_t CompileStartTrigger(TScriptFile& file, Ttrlevel& level, const std::string& line);
// One trigger type's action lines up to End(); `blockLine` and `blockLineNo`
// are the Start_Trigger line's, named when the file ends inside the list.
int32_t CompileTriggerActions(TScriptFile& file, const std::string& blockLine, int32_t blockLineNo);
int32_t CompileCopyTrigger(Ttrlevel& level, const std::string& line);
int32_t CompilePasteTrigger(Ttrlevel& level, const std::string& line);

// Objects and single floor-data entries.
int32_t CompilePutSoundSource(Ttrlevel& level, const std::string& line);
int32_t CompilePutItem(Ttrlevel& level, const std::string& line);
int32_t CompileAddCamera(Ttrlevel& level, const std::string& line);
int32_t CompileAddSink(Ttrlevel& level, const std::string& line);
int32_t CompileKillLara(Ttrlevel& level, const std::string& line);
int32_t CompilePutRawFD(Ttrlevel& level, const std::string& line);
int32_t CompilePutAlternate(Ttrlevel& level, const std::string& line);
int32_t CompilePutStaticMesh(Ttrlevel& level, const std::string& line);
int32_t CompileClimbWall(Ttrlevel& level, const std::string& line);
int32_t CompileMonkeySwing(Ttrlevel& level, const std::string& line);

// Lights, baked into the room's vertices.
int32_t CompilePutSpotLight(Ttrlevel& level, const std::string& line);
int32_t CompilePutRGBLight(Ttrlevel& level, const std::string& line);

// The most items a level may hold after a Put_Item (item numbers in trigger
// words are 16-bit).
inline constexpr uint32_t kScriptMaxItems = 65535;
