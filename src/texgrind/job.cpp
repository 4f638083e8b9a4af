#include "texgrind/job.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "foundation/count_text.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "platform/file/file_kind.h"
#include "texgrind/repacker.h"

namespace {

// The program's own message, and on the next line the reason when there is
// one.
std::string WithReason(const char* message, const std::string& reason) {
  return reason.empty() ? std::string(message) : message + ("\n" + reason);
}

}  // namespace

void TexgrindMessage(TTexgrindView& view, const std::string& text) {
  std::cerr << text << std::endl;
  view.ShowMessage(text);
}

int ReadTexgrindCommandLine(const std::vector<std::string>& parameters, TTexgrindCommand& command,
                            TTexgrindView& view) {
  if (parameters.empty()) {
    TexgrindMessage(view, std::string(kTexgrindUsageLine1) + "\n" + kTexgrindUsageLine2);
    return kTexgrindUsage;
  }
  command.InFileName = parameters[0];
  // Only a name that reaches no file is missing: a file out of reach (in a
  // folder this user may not enter, say) is left to the read, which gives
  // the system's reason.
  if (NotARegularFile(command.InFileName) == kFileNotFound) {
    TexgrindMessage(view, kTexgrindMissingFile + command.InFileName);
    return kTexgrindInputMissing;
  }
  command.OutFileName = parameters.size() >= 2 ? parameters[1] : command.InFileName;
  return kTexgrindWritten;
}

int RepackLoadedLevel(Ttrlevel& level, Tmesh_list& meshes, std::string* message, TFilingMode mode) {
  // Mesh entries are large: room for one per mesh pointer up front saves
  // moving them while the list grows.
  meshes.Meshes.reserve(std::max<std::size_t>(meshes.Meshes.capacity(), level.NumMeshPointers));
  Ttrlevel::ParseMeshes(meshes, level, 0);
  TTextureRepacker repacker(level, meshes, mode);
  const TRepackResult result = repacker.OptimizeTextures();
  if (result == TRepackResult::Done) return kTexgrindWritten;
  if (message != nullptr) *message = repacker.Message();
  return result == TRepackResult::ReferencesOutOfRange ? kTexgrindUnreadable : kTexgrindRepackStopped;
}

int RunTexgrindJob(const TTexgrindCommand& command, TTexgrindView& view, TFilingMode mode) {
  view.ShowPhase("Loading file " + command.InFileName + "...");
  Ttrlevel level;
  level.Gauge = view.Gauge();
  view.Repaint();

  uint8_t loaded = kLevelDamaged;
  std::string refused;
  try {
    loaded = level.LoadFromFile(command.InFileName, false, &refused);
  } catch (const std::exception&) {
    loaded = kLevelDamaged;
  }
  if (loaded != kLevelReadOk) {
    TexgrindMessage(view, WithReason(kTexgrindOpenError, LevelReadRefusal(command.InFileName, loaded, refused)));
    return kTexgrindUnreadable;
  }
  // Bytes after a classic level's end are no part of it: the repacked level
  // is written without them.
  if (level.TrailingBytes != 0) {
    std::cerr << command.InFileName << ": warning: " << CountOf(level.TrailingBytes, "trailing byte")
              << " after the level's end " << (level.TrailingBytes == 1 ? "is" : "are") << " not written" << std::endl;
  }
  // The level keeps its game: an output name that would write or read it as
  // another is refused before anything is repacked.
  const std::string misfit = LevelNameRefusal(level, command.OutFileName);
  if (!misfit.empty()) {
    TexgrindMessage(view, misfit);
    return kTexgrindNameRefused;
  }

  view.ShowPhase("Optimizing Textures...");
  view.Repaint();
  Tmesh_list meshes;
  std::string why;
  const int repacked = RepackLoadedLevel(level, meshes, &why, mode);
  if (repacked == kTexgrindUnreadable) {
    std::cerr << why << std::endl;
    TexgrindMessage(view, kTexgrindOpenError);
    return repacked;
  }
  if (repacked != kTexgrindWritten) {
    TexgrindMessage(view, why);
    return repacked;
  }
  view.Repaint();

  view.ShowPhase("Saving file " + command.OutFileName + "...");
  uint8_t saved = kLevelSaveFailed;
  std::string failure;
  try {
    saved = level.SaveToFile(command.OutFileName, &failure);
  } catch (const std::exception& e) {
    saved = kLevelSaveFailed;
    failure = e.what();
  }
  if (saved != kLevelSaveOk) {
    TexgrindMessage(view, WithReason(kTexgrindSaveError, failure));
    return kTexgrindWriteFailed;
  }
  return kTexgrindWritten;
}
