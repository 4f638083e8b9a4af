// Projects made in code for whole builds, and the picture they use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/test_folder.h"
#include "scene/project.h"

// A 24-bit BMP of width x height with a pattern of stripes.
void WriteTestPicture(const std::string& path, int32_t width, int32_t height);

// What a project implies for the level built from it.
struct TBuildExpectation {
  int32_t Rooms = 0;
  int32_t ItemsAdded = 0;     // items beside the default player item
  int32_t Portals = 0;        // portal records over all rooms
  int32_t Flybys = 0;
  bool HasTrigger = false;
};

struct TBuildProject {
  std::string Name;
  tcuarto_list Project;
  TBuildExpectation Expect;
};

// The 3 x 3 room; two rooms joined by a door; slopes and splits; items, a
// flyby and a trigger; a room with an alternate partner.
std::vector<TBuildProject> MakeBuildProjects();

// The log of a build that writes its level: the lines of every build, with
// "#" at the end of a line standing for a decimal number and "*" for any
// text.
std::vector<std::string> ExpectedBuildLog(const std::string& out, const TBuildExpectation& e, int32_t versionCode,
                                          int32_t roomPages, bool firstBuild = true);
// Empty when the log matches the expected lines; otherwise the first line
// that differs.
std::string LogMismatch(const std::vector<std::string>& log, const std::vector<std::string>& want);

// A grid of `rooms` rooms of 20 x 20 sectors, each joined to the next along x
// by a door, with a baked light and two items per room.
void MakeLargeProject(tcuarto_list& p, int rooms);

// Rooms of 20 x 20 sectors, side by side without doors, whose floors and
// ceilings show `faces` rectangles of page 1, each a 2 x 2 pixel rectangle
// of its own, in room order; every other face is untextured. A build gives
// each of them an object texture of its own.
void MakeDistinctFacesProject(tcuarto_list& p, int faces);

// The project saved under `file`; false when it could not be written.
bool SaveBuildProject(tcuarto_list& project, const std::string& file);
