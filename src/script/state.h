// State of the trigger script compiler, one set for the program. The build
// driver reads ScriptLineNo and ScriptError after a compile that failed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kScriptMaxParams = 100;
inline constexpr std::size_t kTriggerBufferBytes = 256;

// The integer parameters of the current line, first parameter first. Every
// line starts from zeros, so nothing of an earlier line is ever read.
extern std::array<int32_t, kScriptMaxParams> ScriptParams;
// The number of parameters of the current line.
extern int32_t ScriptParamCount;
// The physical number (from 1) of the last line read; 0 after opening, -1 at
// the end of the file.
extern int32_t ScriptLineNo;
// The text of the last error.
extern std::string ScriptError;
// Where a command assembles floor-data words (little-endian) before they are
// appended to a sector.
extern std::array<uint8_t, kTriggerBufferBytes> TriggerBuffer;
extern int32_t TriggerBufferLen;
// The floor-data index remembered by the last "Copy_Trigger".
extern uint16_t CopiedFloorIndex;
// True once a "Copy_Trigger" ran in the compile under way; a "Paste_Trigger"
// needs it.
extern bool CopiedFloorIndexSet;

// Messages of the compiler. Each is followed by the offending line as read,
// except kMsgNotEnoughParams, which stands alone.
inline constexpr const char* kMsgInvalidCommand = "Invalid Command:->";
inline constexpr const char* kMsgMissingStartTrigger = "Missing Start_trigger commando:->";
inline constexpr const char* kMsgNotEnoughParams = "Not enough parameters:->";
inline constexpr const char* kMsgMissingEnd = "Missing End() command:->";
inline constexpr const char* kMsgTooManyParams = "Too many parameters:->";
inline constexpr const char* kMsgOutOfRange = "Parameter out of range:->";
inline constexpr const char* kMsgOutsideLevel = "Room or sector outside the level:->";
inline constexpr const char* kMsgTooManyLights = "Too many lights in room:->";
inline constexpr const char* kMsgTooManyStatics = "Too many static meshes in room:->";
inline constexpr const char* kMsgTooManyItems = "Too many items in level:->";
inline constexpr const char* kMsgTriggerTooLong = "Trigger block too long:->";
inline constexpr const char* kMsgNoAction = "Missing trigger action:->";
inline constexpr const char* kMsgMissingCopy = "Missing Copy_Trigger command:->";
inline constexpr const char* kMsgFloorDataFull = "Floor data full:->";
inline constexpr const char* kMsgScriptNotFound = "Script file not found:->";
// A line that names what the level being built does not have.
inline constexpr const char* kMsgNoMoveable = "Moveable not in the level:->";
inline constexpr const char* kMsgNoStaticMesh = "Static mesh not in the level:->";
inline constexpr const char* kMsgNoSound = "Sound not in the level:->";
inline constexpr const char* kMsgNoItem = "Item not in the level:->";
inline constexpr const char* kMsgNoCamera = "Camera or sink not in the level:->";

// Sets ScriptError to `message` followed by `line` and gives -1.
int32_t ScriptFail(const char* message, const std::string& line);
