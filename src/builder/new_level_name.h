// Checks of the new level's name, made before anything is built: the name
// must reach none of the files the build reads, and must keep the level
// name rule (LevelNameRefusal) for the level written under it.
#pragma once

#include <string>
#include <vector>

#include "platform/file/file_kind.h"

class Ttrlevel;
struct tcuarto_list;

// A file the build reads, and what the build dialog calls it.
using TBuildInput = TNamedFile;

// The project file (empty when the project has none), the base level, the
// texture file, the meshes file, the scripting file and, when the build will
// run it (`repacker` not empty), the texture repacker's program.
std::vector<TBuildInput> BuildInputs(const tcuarto_list& project, const std::string& projectFile,
                                     const std::string& repacker = {});

// Empty when `out` reaches none of the inputs; otherwise the message naming
// the input it is. Files are compared by device and inode with links
// followed, so a hard link or a symbolic link to an input is that input; an
// `out` that does not exist yet is none of them.
std::string NewLevelIsAnInput(const std::string& out, const std::vector<TBuildInput>& inputs);

// Empty when `level` may be written under `out`; otherwise the message that
// says why not, naming the one extension that fits.
std::string NewLevelNameMisfits(const Ttrlevel& level, const std::string& out);
