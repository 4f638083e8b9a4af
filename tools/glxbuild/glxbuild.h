// glxbuild: Build Level with no window.
//
//   glxbuild [--base LEVEL] [--texture PICTURE] [--script FILE] [--mesh FILE]
//            [--dummy] [--optimize] [--texgrind PATH] [--] PROJECT OUT
//
// The options override the names the project stores (a file an option names
// must be a regular file); OUT overrides its new level name. "--" ends the
// options. Without --texgrind, --optimize runs the texgrind beside glxbuild,
// or else the one the build that made glxbuild put in its program folder.
// Exit codes: 0 written (and repacked: the level reads whole), 1 refused
// before writing, 2 script error, 3 the write failed (or the repacker broke
// the level and it could not be put back), 4 written but not repacked (the
// repacker failed, is missing, or left no whole level: the level as built is
// in place). Every road but 0 says why on standard error.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TGlxbuildArgs {
  std::optional<std::string> Base, Texture, Script, Mesh, Texgrind;
  bool Optimize = false;
  bool Dummy = false;
  std::string Project;
  std::string Out;
};

enum : int {
  kGlxbuildWritten = 0,
  kGlxbuildRefused = 1,
  kGlxbuildScriptError = 2,
  kGlxbuildWriteFailed = 3,
  kGlxbuildRepackFailed = 4,
};

// Reads the arguments (without the program name); nullopt with the reason in
// `error` when they do not fit the usage.
std::optional<TGlxbuildArgs> ParseGlxbuildArgs(const std::vector<std::string>& args, std::string& error);

// The whole run: start-up as the editor's, the project, the picture and the
// base level opened, the build. `programFolder` ends with "/".
int RunGlxbuild(const TGlxbuildArgs& args, const std::string& programFolder);

// The usage text.
const char* GlxbuildUsage();
