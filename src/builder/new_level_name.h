// Checks of the new level's name, made before anything is built: the name
// must reach none of the files the build reads, and the level written under
// it must read back as the version it is written as.
#pragma once

#include <string>
#include <vector>

class Ttrlevel;
struct tcuarto_list;

// A file the build reads, and what the build dialog calls it.
struct TBuildInput {
  std::string What;  // "project file", "base level", ...
  std::string Name;  // as the build opens it; empty when there is none
};

// The project file (empty when the project has none), the base level, the
// texture file, the meshes file and the scripting file.
std::vector<TBuildInput> BuildInputs(const tcuarto_list& project, const std::string& projectFile);

// Empty when `out` reaches none of the inputs; otherwise the message naming
// the input it is. Files are compared by device and inode with links
// followed, so a hard link or a symbolic link to an input is that input; an
// `out` that does not exist yet is none of them.
std::string NewLevelIsAnInput(const std::string& out, const std::vector<TBuildInput>& inputs);

// Empty when the level reader takes a file named `out` for the version code
// `level` is written as under that name; otherwise the message naming the
// level extensions that would.
std::string NewLevelReadsBackAsAnother(const Ttrlevel& level, const std::string& out);
