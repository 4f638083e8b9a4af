// Where the tests find the real level files: the folder named by the
// environment variable GLOAMIX_LEVELS when it is set, otherwise the folder
// the build was configured with.
#pragma once

#include <cstdlib>
#include <string>

inline std::string RealLevelsDir()
{
  if (const char* dir = std::getenv("GLOAMIX_LEVELS"); dir != nullptr && *dir != '\0') return dir;
  return GLOAMIX_LEVELS_DIR;
}

inline std::string RealLevelPath(const std::string& name) { return RealLevelsDir() + "/" + name; }
