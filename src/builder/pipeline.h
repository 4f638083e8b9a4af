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

// The status-log line for a repacker run that did not succeed (empty for one
// that did): a program that could not be started, one ended by a signal, or
// "the repacker failed (exit N)" with its exit code as it is, whatever
// program it is: the repacker says why on standard error.
std::string RepackerFailureText(const TProgramRun& run);
// Why the level was not repacked: that text, then what the repacker wrote on
// standard error (or the system's reason it could not start) on one line,
// its control characters shown as "\xNN".
std::string RepackerReason(const TProgramRun& run);

// The name without the blanks and control characters at either end.
std::string TrimName(const std::string& name);
