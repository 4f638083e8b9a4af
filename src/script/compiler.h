// The trigger script compiler: compiles a script, line by line, straight into
// the level being built (floor-data triggers and entries, items, cameras,
// sinks, sound sources, static meshes, lights and alternate rooms).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "level/level.h"

// Compiles the script file at `path` into `level`. 0 when the whole file was
// compiled or an exit() command was reached; -1 at the first error, with
// ScriptError set and ScriptLineNo on the offending line (0 when the file
// could not be opened). What the commands before the error wrote stays in
// the level. The file is closed whatever the outcome.
int32_t CompileScript(const std::string& path, Ttrlevel& level);

// The same for script text already in memory.
int32_t CompileScriptText(std::string_view text, Ttrlevel& level);

// The message the build shows after a compile gave -1: "Error at line ",
// ScriptLineNo, " --> " and ScriptError.
std::string ScriptErrorMessage();
