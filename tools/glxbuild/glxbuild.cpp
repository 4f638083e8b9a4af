#include "glxbuild.h"

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "builder/pipeline.h"
#include "console_host.h"
#include "platform/file/file_kind.h"
#include "foundation/message.h"
#include "level/level.h"
#include "level/profile.h"
#include "scene/project_file.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "script/keywords.h"

namespace {

constexpr std::size_t kMaxStoredName = 100;

// Stdout receives the session's own lines as the status window would.
class TConsoleSessionLog : public TSessionLog {
 public:
  explicit TConsoleSessionLog(TConsoleBuildHost& host) : host_(host) {}
  void AddLog(const std::string& line) override { host_.Log(line); }

 private:
  TConsoleBuildHost& host_;
};

bool StoreName(TShortString<100>& field, const std::optional<std::string>& name, const char* what,
               TConsoleBuildHost& host) {
  if (!name) return true;
  if (name->size() > kMaxStoredName) {
    host.Message(std::string("The ") + what + " name is longer than 100 bytes: " + *name);
    return false;
  }
  field.assign(*name);
  return true;
}

// A file an option names is there to be used: it must be a regular file.
bool OptionFilesAreFiles(const TGlxbuildArgs& args, TConsoleBuildHost& host) {
  const std::pair<const char*, const std::optional<std::string>*> named[] = {
      {"--base", &args.Base},     {"--texture", &args.Texture},   {"--script", &args.Script},
      {"--mesh", &args.Mesh},     {"--texgrind", &args.Texgrind},
  };
  for (const auto& [option, name] : named) {
    if (!*name) continue;
    const std::string why = NotARegularFile(**name);
    if (!why.empty()) {
      host.Message(std::string(option) + " " + **name + ": " + why);
      return false;
    }
  }
  return true;
}

int ExitCode(TBuildResult result) {
  switch (result) {
    case TBuildResult::Written: return kGlxbuildWritten;
    case TBuildResult::Refused: return kGlxbuildRefused;
    case TBuildResult::ScriptError: return kGlxbuildScriptError;
    case TBuildResult::WriteFailed: return kGlxbuildWriteFailed;
    case TBuildResult::RepackFailed: return kGlxbuildRepackFailed;
  }
  return kGlxbuildRefused;
}

void StartUp(TConsoleBuildHost& host) {
  SetLevelProfile(TLevelProfile::Editor);
  FillKeywordTable();
  std::setlocale(LC_NUMERIC, "C");
  SetPlainMessageHandler([&host](const std::string& text) { host.Message(text); });
}

// A TR1 or TR2 base level takes its file layout from the new name: a name
// the build accepts may still write the other layout of the same game.
void NoteLayoutChange(const Ttrlevel& level, const std::string& out, TConsoleBuildHost& host) {
  if (!LevelNameRefusal(level, out).empty()) return;  // the build refuses it and says why
  const int32_t saved = SaveVersionCode(level, out);
  if (saved != level.VersionCode) {
    host.Message("warning: " + out + " will be written as version code " + std::to_string(saved) +
                 ", the base level has code " + std::to_string(level.VersionCode));
  }
}

}  // namespace

const char* GlxbuildUsage() {
  return "usage: glxbuild [--base LEVEL] [--texture PICTURE] [--script FILE] [--mesh FILE]\n"
         "                [--dummy] [--optimize] [--texgrind PATH] [--] PROJECT OUT\n";
}

std::optional<TGlxbuildArgs> ParseGlxbuildArgs(const std::vector<std::string>& args, std::string& error) {
  TGlxbuildArgs out;
  std::vector<std::string> positional;
  bool options = true;  // until "--"
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!options) {
      positional.push_back(a);
      continue;
    }
    auto value = [&](std::optional<std::string>& field) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      field = args[++i];
      return true;
    };
    if (a == "--") {
      options = false;
    } else if (a == "--base") {
      if (!value(out.Base)) return std::nullopt;
    } else if (a == "--texture") {
      if (!value(out.Texture)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(out.Script)) return std::nullopt;
    } else if (a == "--mesh") {
      if (!value(out.Mesh)) return std::nullopt;
    } else if (a == "--texgrind") {
      if (!value(out.Texgrind)) return std::nullopt;
    } else if (a == "--optimize") {
      out.Optimize = true;
    } else if (a == "--dummy") {
      out.Dummy = true;
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) {
    error = "a project and an output file are needed";
    return std::nullopt;
  }
  out.Project = positional[0];
  out.Out = positional[1];
  return out;
}

int RunGlxbuild(const TGlxbuildArgs& args, const std::string& programFolder) {
  TConsoleBuildHost host(args.Project);
  StartUp(host);
  if (!OptionFilesAreFiles(args, host)) return kGlxbuildRefused;
  TSession session;
  tcuarto_list& project = session.Project;
  if (LoadProject(project, args.Project) != 0) return kGlxbuildRefused;
  if (!StoreName(project.BaseLevelFile, args.Base, "base level", host) ||
      !StoreName(project.TextureFile, args.Texture, "texture picture", host) ||
      !StoreName(project.ScriptFile, args.Script, "script", host) ||
      !StoreName(project.MeshesFile, args.Mesh, "mesh file", host) ||
      !StoreName(project.NewLevelFile, std::optional<std::string>(args.Out), "output", host)) {
    return kGlxbuildRefused;
  }

  tr_scene& scene = session.MainScene;
  // The session's picture is the one the build reads: the build asks for it
  // again and finds it in place. A project that names none builds with none,
  // which the build refuses.
  host.TexturePictureReader = [&](const std::string& name, std::string& reason) {
    if (name.empty() || session.HoldsTexturePicture(name)) return true;
    const TTexturePicture picture = LoadTextureFile(session, name);
    if (picture.Status == TTextureFileStatus::Loaded) return true;
    reason = picture.Message.empty() ? "The texture picture " + name + " can not be read" : picture.Message;
    host.Message(reason);
    return false;
  };
  std::string unread;
  if (!host.UseTexturePicture(project.TextureFile.str(), unread)) return kGlxbuildRefused;
  const std::string base = project.BaseLevelFile.str();
  TConsoleSessionLog log(host);
  // The session's base level is the one the build reads: the build asks for
  // it again and finds it in place.
  host.BaseLevelReader = [&](const std::string& name, std::string& reason) {
    std::string why;
    if (session.HoldsBaseLevel(name) || session.OpenBaseLevel(name, programFolder, log, nullptr, &why)) return true;
    // "not found" only when no file has the name; a file that cannot be
    // reached, is no regular file or no level is told with the reader's
    // reason.
    reason = NotARegularFile(name) == kFileNotFound ? "Base Level file " + name + " not found"
                                                    : "The base level " + name + " can not be read: " + why;
    host.Message(reason);
    return false;
  };
  if (!host.UseBaseLevel(base, unread)) return kGlxbuildRefused;
  NoteLayoutChange(*session.BaseLevel, args.Out, host);

  TBuildOptions options;
  options.OptimizeTextures = args.Optimize;
  options.IncludeDummy = args.Dummy;
  if (args.Texgrind) {
    options.TexgrindProgram = *args.Texgrind;
  } else {
    // Beside glxbuild first, then where the build that made glxbuild put
    // its texgrind.
    options.TexgrindProgram = programFolder + "texgrind";
#ifdef GLXBUILD_BUILT_TEXGRIND
    options.MoreTexgrindPrograms.push_back(
        std::filesystem::path(programFolder + GLXBUILD_BUILT_TEXGRIND).lexically_normal().string());
#endif
  }
  return ExitCode(BuildLevel(scene, host, options));
}
