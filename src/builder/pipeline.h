// Build Level: the project and the base level held by the scene into a new
// game level file of the base level's version, through the build steps in
// their fixed order, each reporting into the host's status log.
#pragma once

#include "builder/build_host.h"
#include "scene/scene.h"

// Runs the whole build. The scene's Level, Project, catalogue and mesh list
// must be set; the level is the opened base level (or what the last build
// left of it). The build arrays of the level are released again on every
// road out, so a failed build leaves no built rooms behind.
TBuildResult BuildLevel(tr_scene& scene, TBuildHost& host, const TBuildOptions& options);

// The text of a repacker exit code for the status log; empty for 0.
std::string TexgrindExitText(int32_t code);

// The name without the blanks and control characters at either end.
std::string TrimName(const std::string& name);
