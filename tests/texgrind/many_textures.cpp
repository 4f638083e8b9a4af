/*
 * Builds levels that hold a given number of object textures and keeps each one for the rest of the
 * program, keyed by base level and count. Make first builds a probe of one face and reads from
 * glxbuild's log how many mesh textures the base level brings, then builds that many fewer faces
 * than the count asked for. It loads the result and checks its texture count. Any failure is
 * written into the entry's Failure and stays cached, so later calls with the same key return it
 * without building again.
 */
#include "texgrind/many_textures.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "builder/build_projects.h"
#include "foundation/test_folder.h"
#include "level/level.h"
#include "support/levels_dir.h"
#include "tools/glxbuild/glxbuild_run.h"

namespace {

// The build's log line that begins with this text carries the base level's mesh texture count
// after it.
constexpr const char* kMeshTexturesLine = "Total texture Ids for meshes:";

// The level of `faces` distinct room faces on `base`, built into `out`; the
// build's standard output, or the failure.
bool BuildFaces(const std::string& glxbuild, const TTestFolder& folder, TManyTexturesLevel& made, int faces,
                const std::string& name, const std::string& out, TRun& run) {
  tcuarto_list project;
  MakeDistinctFacesProject(project, faces);
  const std::string file = folder.File(name + ".glx");
  if (!SaveBuildProject(project, file)) {
    made.Failure = "the project " + file + " could not be written";
    return false;
  }
  // run keeps the build's standard output, which the caller searches for the mesh texture count.
  run = RunGlxbuildAt(glxbuild, folder, {"--base", made.Base, "--texture", made.Picture, file, out});
  if (run.Code != 0) {
    made.Failure = "glxbuild exited with " + std::to_string(run.Code) + ": " + run.Err;
    return false;
  }
  made.Project = file;
  return true;
}

void Make(const std::string& glxbuild, const TTestFolder& folder, TManyTexturesLevel& made, uint32_t objectTextures) {
  const std::string extension = std::filesystem::path(made.Base).extension().string();
  // The base level's mesh textures come first: a build of one face tells how
  // many there are.
  TRun run;
  // The probe is named with the base level's extension, so its name fits the level's version.
  if (!BuildFaces(glxbuild, folder, made, 1, "probe", folder.File("probe" + extension), run)) return;
  const auto line = std::find_if(run.Out.begin(), run.Out.end(), [](const std::string& l) {
    return l.rfind(kMeshTexturesLine, 0) == 0;
  });
  if (line == run.Out.end()) {
    made.Failure = "the build's log has no line \"" + std::string(kMeshTexturesLine) + "\"";
    return;
  }
  // For a line "Total texture Ids for meshes: 37" and a count of 4100, this gives 37, and so 4063
  // faces.
  const int meshTextures = std::stoi(line->substr(std::string(kMeshTexturesLine).size()));
  const int faces = static_cast<int>(objectTextures) - meshTextures;
  if (faces < 1) {
    made.Failure = "the base level has " + std::to_string(meshTextures) + " mesh textures already";
    return;
  }
  const std::string name = "many" + std::to_string(objectTextures);
  made.Level = folder.File(name + extension);
  if (!BuildFaces(glxbuild, folder, made, faces, name, made.Level, run)) return;
  Ttrlevel level;
  if (level.LoadFromFile(made.Level) != kLevelReadOk) {
    made.Failure = "the level built does not read";
    return;
  }
  made.ObjectTextures = level.NumObjectTextures;
  if (made.ObjectTextures != objectTextures) {
    made.Failure = "the level built holds " + std::to_string(made.ObjectTextures) + " object textures";
  }
}

}  // namespace

const TManyTexturesLevel& ManyTexturesLevel(const std::string& glxbuild, const std::string& baseName,
                                            uint32_t objectTextures) {
  // The folder is made once and lasts while the program runs, so every cached level and the shared
  // picture stay in place.
  static const std::unique_ptr<TTestFolder> folder = std::make_unique<TTestFolder>();
  static std::map<std::pair<std::string, uint32_t>, TManyTexturesLevel> levels;
  const auto key = std::make_pair(baseName, objectTextures);
  if (const auto found = levels.find(key); found != levels.end()) return found->second;
  TManyTexturesLevel& made = levels[key];
  made.Base = RealLevelPath(baseName);
  made.Picture = folder->File("faces.bmp");
  // One picture serves every build in the folder.
  if (!std::filesystem::exists(made.Picture)) WriteTestPicture(made.Picture, 256, 256);
  Make(glxbuild, *folder, made, objectTextures);
  return made;
}
