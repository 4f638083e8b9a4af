// glxshot: draws one frame of the editor's main 3D view of a project into a
// PNG file, with no window: surfaceless EGL on Mesa.
//
//   glxshot [--base LEVEL] [--texture PICTURE] [--room N] [--filter TEXT]
//           [--mode NAME] [--size WxH] [--lighting] [--view PITCH,YAW]
//           PROJECT OUT.png
//
// The project, its base level and its texture picture are opened as the
// editor opens them (options override the names the project stores); the
// room (the project's current room unless --room says otherwise) is centred
// as the "CENTER" button does; --view then turns the view about the room's
// middle as a mouse drag would (degrees down and round). Exit status 0 means
// the picture was written. The picture is never written over a file it is
// made from, nor over a side file of the program's folder.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file/file_kind.h"
#include "foundation/message.h"
#include "graphics/camera.h"
#include "graphics/device.h"
#include "graphics/messages.h"
#include "graphics/texture_store.h"
#include "graphics/viewport.h"
#include "platform/d3d8/egl_context.h"
#include "platform/file/safefile.h"
#include "platform/picture/png_writer.h"
#include "scene/interface_textures.h"
#include "scene/project_file.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "scene/view_centre.h"

namespace {

constexpr const char* kUsage =
    "usage: glxshot [--base LEVEL] [--texture PICTURE] [--room N] [--filter TEXT] [--mode NAME] [--size WxH] "
    "[--lighting] [--view PITCH,YAW] PROJECT OUT.png\n";

struct TOptions {
  std::string base, texture, filter, mode, project, out;
  bool hasBase = false, hasTexture = false, lighting = false;
  int room = 0;
  int width = 640, height = 480;
  int pitch = 0, yaw = 0;  // degrees
};

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

// A whole number from `low` to `high`.
bool ParseIntIn(const std::string& text, int low, int high, int& value) {
  return ParseInt(text, value) && value >= low && value <= high;
}

bool ParseOptions(int argc, char** argv, TOptions& o, std::string& error) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--base") {
      if (!value(o.base)) return error = "--base needs a level file", false;
      o.hasBase = true;
    } else if (arg == "--texture") {
      if (!value(o.texture)) return error = "--texture needs a picture file", false;
      o.hasTexture = true;
    } else if (arg == "--room") {
      if (!value(text) || !ParseIntIn(text, 1, INT_MAX, o.room)) return error = "--room needs a room number", false;
    } else if (arg == "--filter") {
      if (!value(o.filter)) return error = "--filter needs a text", false;
    } else if (arg == "--mode") {
      if (!value(o.mode)) return error = "--mode needs a mode name", false;
    } else if (arg == "--size") {
      const std::size_t x = (value(text), text.find('x'));
      if (x == std::string::npos || !ParseIntIn(text.substr(0, x), 1, 8192, o.width) ||
          !ParseIntIn(text.substr(x + 1), 1, 8192, o.height)) {
        return error = "--size needs WIDTHxHEIGHT (1..8192 each)", false;
      }
    } else if (arg == "--view") {
      const std::size_t comma = (value(text), text.find(','));
      if (comma == std::string::npos || !ParseIntIn(text.substr(0, comma), -360, 360, o.pitch) ||
          !ParseIntIn(text.substr(comma + 1), -360, 360, o.yaw)) {
        return error = "--view needs PITCH,YAW in whole degrees", false;
      }
    } else if (arg == "--lighting") {
      o.lighting = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return error = "unknown option " + arg, false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return error = "a project file and an output file are needed", false;
  o.project = positional[0];
  o.out = positional[1];
  return true;
}

bool ParseMode(std::string name, EditorMode& mode) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, EditorMode> kModes[] = {
      {"geometry", EditorMode::Geometry},     {"select", EditorMode::Select},
      {"texturing", EditorMode::Texturing},   {"items", EditorMode::Items},
      {"cameras", EditorMode::Cameras},       {"triggers", EditorMode::Triggers},
      {"lights", EditorMode::Lights},         {"statics", EditorMode::Statics},
      {"portals", EditorMode::Portals},       {"flybycameras", EditorMode::FlybyCameras},
      {"soundsources", EditorMode::SoundSources}};
  for (const auto& [n, m] : kModes) {
    if (name == n) {
      mode = m;
      return true;
    }
  }
  return false;
}

// The running program's file, and its folder (with a trailing '/').
std::string ProgramFile() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}
std::string ProgramFolder() {
  const std::string exe = ProgramFile();
  return exe.empty() ? std::string("./") : std::filesystem::path(exe).parent_path().string() + "/";
}

class TStdoutLog : public TSessionLog {
 public:
  void AddLog(const std::string& line) override { std::printf("%s\n", line.c_str()); }
};

// A window control that is only a size.
class TOffscreenControl : public TViewControl {
 public:
  TOffscreenControl(int width, int height) : width_(width), height_(height) {}
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  bool ShowFrame(d3d8::SwapChain&) override { return true; }

 private:
  int width_, height_;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "glxshot: %s\n", message.c_str());
  return 1;
}

// The side files of the program's folder that glxshot or the editor reads
// (the view textures, the moveable catalogue, the settings, the help
// files), and the program itself: no picture goes over them, nor takes the
// place of one that is not there yet (the settings file the editor makes on
// its first save, say).
std::vector<TNamedFile> SideFiles(const std::string& folder) {
  std::vector<TNamedFile> files;
  const std::string names = GLOAMIX_SIDE_FILES;  // '/'-separated
  for (std::size_t from = 0; from < names.size();) {
    const std::size_t to = std::min(names.find('/', from), names.size());
    if (to > from) files.push_back({"side file", folder + names.substr(from, to - from), true});
    from = to + 1;
  }
  files.push_back({"program", ProgramFile()});
  return files;
}

int Run(const TOptions& o) {
  SetPlainMessageHandler([](const std::string& text) { std::fprintf(stderr, "glxshot: %s\n", text.c_str()); });
  SetGraphicsMessageBox([](const std::string& text, const std::string&, TMessageIcon) {
    std::fprintf(stderr, "glxshot: %s\n", text.c_str());
  });
  SetGraphicsEndProgram([] {});
  EditorMode mode = EditorMode::Geometry;
  if (!o.mode.empty() && !ParseMode(o.mode, mode)) return Fail("unknown mode " + o.mode);

  auto session = std::make_unique<TSession>();
  tcuarto_list& project = session->Project;
  if (LoadProject(project, o.project) != 0) {
    const std::string why = NotAReadableFile(o.project);
    return Fail("cannot open the project " + o.project + (why.empty() ? "" : ": " + why));
  }
  const std::string base = o.hasBase ? o.base : project.BaseLevelFile.str();
  const std::string picture = o.hasTexture ? o.texture : project.TextureFile.str();
  const std::string folder = ProgramFolder();
  // Nothing is drawn, let alone written, over a file the picture is made
  // from or a file of the program's own.
  std::vector<TNamedFile> inputs{{"project file", o.project}, {"base level", base}, {"texture picture", picture}};
  for (TNamedFile& side : SideFiles(folder)) inputs.push_back(std::move(side));
  const std::string over = WritesOverAnInput("picture", o.out, "glxshot", inputs);
  if (!over.empty()) return Fail(over);

  const auto context = d3d8::CreateEglSurfacelessContext();
  if (!context) return Fail("no surfaceless EGL context (Mesa's EGL is needed)");
  SetDirect3DFactory([context] { return d3d8::CreateGLDirect3D(context); });
  InstallPictureLoader();
  TOffscreenControl control(o.width, o.height);
  TGLCamera camera;
  int status = 0;
  {
    TGLViewport viewport;
    viewport.SetCamera(&camera);
    if (!CreateDirect3D()) return Fail("the OpenGL device could not be made");
    viewport.Attach(control);

    for (const std::string& missing : LoadInterfaceTextures(folder)) {
      std::fprintf(stderr, "glxshot: cannot read the view texture %s\n", missing.c_str());
    }
    tr_scene& scene = session->MainScene;
    TStdoutLog log;
    // An option names a file that must open; a name the project stores is
    // skipped with a warning when the file is missing, as the editor does.
    // A file that is there but out of reach is not "not found": the
    // reader's reason says what it is.
    if (!base.empty()) {
      const bool missing = NotAReadableFile(base) == kFileNotFound;
      if (missing && o.hasBase) return Fail("base level " + base + " not found");
      std::string why;
      if (!missing && !session->OpenBaseLevel(base, folder, log, nullptr, &why)) {
        const std::string refusal = "cannot read the base level: Cannot read \"" + base + "\": " + why;
        if (o.hasBase) return Fail(refusal);
        std::fprintf(stderr, "glxshot: %s\n", refusal.c_str());
      } else if (missing) {
        std::fprintf(stderr, "glxshot: base level %s not found\n", base.c_str());
      }
    }
    bool textured = false;
    if (!picture.empty()) {
      std::string error = NotAReadableFile(picture);
      if (error.empty()) {
        const TTexturePicture loaded = LoadTextureFile(*session, picture);
        textured = loaded.Status == TTextureFileStatus::Loaded;
        error = loaded.Message;
      }
      if (!textured && o.hasTexture) return Fail("cannot open the texture picture " + picture + ": " + error);
      if (!textured) std::fprintf(stderr, "glxshot: texture picture %s not used: %s\n", picture.c_str(), error.c_str());
    }

    if (o.room != 0) {
      if (o.room > project.RoomCount) return Fail("the project has no room " + std::to_string(o.room));
      project.CurrentRoom = static_cast<uint8_t>(o.room);
    }
    if (project.CurrentRoom < 1 || project.CurrentRoom > project.RoomCount) return Fail("the project has no room to show");
    scene.Project = &project;
    scene.CurrentRoom = project.CurrentRoom;
    scene.Mode = mode;
    scene.Textured = textured;
    scene.RoomLighting = o.lighting;
    scene.RoomFilter = o.filter;
    viewport.Buffers = &scene.Layers;
    viewport.BuildScene = [&scene](TGLViewport&) { scene.Update(); };
    CentreViewOnRoom(scene, viewport);
    constexpr double kRadian = 3.14159265358979323846 / 180.0;
    viewport.RotationX = o.pitch * kRadian * camera.RotationFactor;
    viewport.RotationY = o.yaw * kRadian * camera.RotationFactor;
    viewport.Rebuild();
    std::vector<uint32_t> pixels;
    std::string error;
    if (!D3DDevice->ImplicitSwapChain().ReadPixels(pixels)) {
      status = Fail("the frame could not be read back");
    } else if (!SavePngRgb(o.out, o.width, o.height, pixels, error)) {
      status = Fail(error);
    }
  }
  session.reset();
  TextureStore.Destroy();
  ReleaseDirect3D();
  SetDirect3DFactory(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past the file-size limit fails with its reason
  TOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "glxshot: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  try {
    return Run(options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
