/*
 * Defines the compiler's single shared state, zero at program start, and ScriptFail, the common
 * way a check records its error and fails.
 */
#include "script/state.h"

std::array<int32_t, kScriptMaxParams> ScriptParams{};
int32_t ScriptParamCount = 0;
int32_t ScriptLineNo = 0;
std::string ScriptError;
std::array<uint8_t, kTriggerBufferBytes> TriggerBuffer{};
int32_t TriggerBufferLen = 0;
uint16_t CopiedFloorIndex = 0;
bool CopiedFloorIndexSet = false;

int32_t ScriptFail(const char* message, const std::string& line) {
  ScriptError = message;
  ScriptError += line;
  return -1;
}
