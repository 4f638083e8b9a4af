/*
 * Builds the list of files a build reads and words the two name checks as messages, empty when the
 * name passes; the input check is left to WritesOverAnInput.
 */
#include "builder/new_level_name.h"

#include "builder/pipeline.h"
#include "level/level.h"
#include "scene/project.h"

std::vector<TBuildInput> BuildInputs(const tcuarto_list& project, const std::string& projectFile,
                                     const std::string& repacker) {
  // The meshes and scripting names are trimmed as the build trims them before opening them.
  std::vector<TBuildInput> inputs{
      {"project file", projectFile},
      {"base level", project.BaseLevelFile.str()},
      {"texture file", project.TextureFile.str()},
      {"meshes file", TrimName(project.MeshesFile.str())},
      {"scripting file", TrimName(project.ScriptFile.str())},
  };
  if (!repacker.empty()) inputs.push_back({"texture repacker", repacker});
  return inputs;
}

std::string NewLevelIsAnInput(const std::string& out, const std::vector<TBuildInput>& inputs) {
  return WritesOverAnInput("new level", out, "the build", inputs);
}

std::string NewLevelNameMisfits(const Ttrlevel& level, const std::string& out) {
  const std::string why = LevelNameRefusal(level, out);
  // An empty reason passes through unchanged; otherwise it is prefixed so the message begins "The
  // new level ".
  return why.empty() ? why : "The new level " + why;
}
