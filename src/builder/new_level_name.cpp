#include "builder/new_level_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "builder/pipeline.h"
#include "platform/file/file_kind.h"
#include "level/catalog/moveable_catalog.h"
#include "level/level.h"
#include "scene/project.h"

namespace {

// The level extensions the build dialog offers for a new level.
constexpr std::array<std::string_view, 5> kLevelExtensions{".phd", ".tub", ".tr2", ".tr4", ".trc"};

std::string Capitals(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

std::vector<TBuildInput> BuildInputs(const tcuarto_list& project, const std::string& projectFile) {
  return {
      {"project file", projectFile},
      {"base level", project.BaseLevelFile.str()},
      {"texture file", project.TextureFile.str()},
      {"meshes file", TrimName(project.MeshesFile.str())},
      {"scripting file", TrimName(project.ScriptFile.str())},
  };
}

std::string NewLevelIsAnInput(const std::string& out, const std::vector<TBuildInput>& inputs) {
  for (const TBuildInput& input : inputs) {
    if (SameFile(out, input.Name)) {
      return "The new level " + out + " is the " + input.What + " " + input.Name +
             ": the build would write over it. Give the new level another name.";
    }
  }
  return {};
}

std::string NewLevelReadsBackAsAnother(const Ttrlevel& level, const std::string& out) {
  const int32_t written = SaveVersionCode(level, out);
  const int32_t read = LevelVersionCode(level.VersionWord, out);
  if (read == written) return {};
  // The extensions under which the reader would take the file for the
  // version written, in the folder the name gives.
  auto fits = [&](std::string_view extension) {
    return LevelVersionCode(level.VersionWord, std::filesystem::path(out).replace_extension(extension).string()) ==
           written;
  };
  std::vector<std::string> small;
  bool capitals = true;
  for (std::string_view extension : kLevelExtensions) {
    if (!fits(extension)) continue;
    small.emplace_back(extension);
    capitals = capitals && fits(Capitals(extension));
  }
  std::string message = "The new level " + out + " would be read back as a " +
                        std::string(CatalogGameName(read)) + " level, not as the " +
                        std::string(CatalogGameName(written)) + " level the base level makes. ";
  if (small.empty()) return message + "No level extension fits a name in its folder.";
  return message + "Give it the extension " + Joined(small) + (capitals ? " (small or capital letters)." : ".");
}
