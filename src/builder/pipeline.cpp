#include "builder/pipeline.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "builder/door_pairs.h"
#include "builder/new_level_name.h"
#include "builder/room_records.h"
#include "foundation/gauge.h"
#include "level/build/boxes.h"
#include "level/build/convert.h"
#include "level/build/meshfile.h"
#include "level/level.h"
#include "platform/process/spawn.h"
#include "scene/project.h"
#include "script/compiler.h"
#include "script/state.h"

namespace {

constexpr const char* kNotBuilt = "***Levels WAS NOT BUILT***";
constexpr uint16_t kDummyTrcObject = 434;
constexpr uint32_t kMaxTiles = 256;

bool FileExists(const std::string& name) {
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(name, error);
}

// One run of the pipeline.
class TLevelBuild {
 public:
  TLevelBuild(tr_scene& scene, TBuildHost& host, const TBuildOptions& options)
      : scene_(scene), host_(host), options_(options), level_(*scene.Level), project_(*scene.Project) {}

  TBuildResult Run();
  // Why a build that wrote nothing ended as it did.
  const std::string& Reason() const { return reason_; }

 private:
  std::string T(const std::string& text) { return host_.TranslateText(text); }
  void Log(const std::string& translated) { host_.Log(T(translated)); }
  void LogCount(const std::string& label, int64_t n) { host_.Log(T(label) + std::to_string(n)); }
  void Gauge(int32_t value) { level_.SetGauge(value); }
  void GaugeMaximum(int32_t value) {
    if (level_.Gauge != nullptr) level_.Gauge->SetMaximum(value);
  }

  // Ends the build before it starts: a whole message the host translates
  // (ShowMessageT), or a message already joined.
  TBuildResult RefuseAtOnceT(const std::string& text);
  TBuildResult RefuseAtOnce(const std::string& message);
  bool CheckNewLevelName();
  bool CheckProject();
  bool CheckTexturePages();
  // The steps' notes go to the log; false when a step refused the build.
  bool StepsAccepted();
  TBuildResult Refuse(const std::string& reason);
  void Release();

  void AddObjectTextures();
  void BuildRooms();
  bool BuildBoxes();
  void BuildPortals();
  void AddDefaultItem();
  void UseMeshFile();
  void BuildObjects();
  // False after a script error.
  bool CompileTriggerScript();
  void FinishHeader();
  TBuildResult Write();
  TBuildResult Repack();

  tr_scene& scene_;
  TBuildHost& host_;
  const TBuildOptions& options_;
  Ttrlevel& level_;
  tcuarto_list& project_;
  std::size_t logged_notes_ = 0;
  std::string reason_;
};

TBuildResult TLevelBuild::Run() {
  if (scene_.RoomPageCount == 0) return RefuseAtOnceT("You have to open a texture file!");
  if (project_.RoomCount == 0) return RefuseAtOnceT("There is not any room to build in the level");
  if (!level_.IsLoaded()) return RefuseAtOnceT("You have to Open a level base !");
  if (options_.SaveWhenCompile) host_.SaveProject();
  // After the save, which may have given the project its file.
  if (!CheckNewLevelName()) return TBuildResult::Refused;
  host_.SetBusy(true);
  host_.OpenStatus();
  if (level_.Gauge == nullptr) level_.Gauge = host_.Gauge();
  GaugeMaximum(100);
  scene_.BuildReport.Clear();

  host_.Log(T("Building new level ") + project_.NewLevelFile.str());
  host_.Log(" ");
  const std::string base = project_.BaseLevelFile.str();
  if (!FileExists(base)) {
    reason_ = T("Base Level file ") + base + T(" not found");
    host_.ShowMessage(reason_);
    host_.CloseStatus();
    host_.SetBusy(false);
    host_.RepaintMain();
    return TBuildResult::Refused;
  }
  // The base level the level is made from, so that the log tells which.
  host_.Log(T("Base level: ") + base);
  if (!CheckProject()) return TBuildResult::Refused;

  AddObjectTextures();
  if (!CheckTexturePages()) return TBuildResult::Refused;

  Log("Building rooms texture table...");
  scene_.BuildRoomTextures();
  LogCount("Total Textures Id for rooms:", int64_t{level_.NumObjectTextures} - scene_.MeshTextureCount);
  LogCount("Total Textures Id built:", level_.NumObjectTextures);
  StepsAccepted();  // frames left out of their sets
  GaugeMaximum(100);

  BuildRooms();
  if (!StepsAccepted()) return Refuse({});
  Log("Cleaning and Fixing Up semi-hiden room faces...");
  scene_.FixSemiHiddenFaces();
  GaugeMaximum(100);
  Log("Fixing Rotated and animated Faces...");
  scene_.FixRotatedFaces();
  if (!BuildBoxes()) return TBuildResult::Refused;
  BuildPortals();
  if (!StepsAccepted()) return Refuse({});
  AddDefaultItem();
  Log("Converting data...");
  ConvertBuiltData(level_);
  if (level_.VersionCode == TRC) {
    Log("building TR5 layer...");
    BuildTr5Layers(level_);
  }
  UseMeshFile();
  BuildObjects();
  if (!StepsAccepted()) return Refuse({});
  if (!CompileTriggerScript()) return TBuildResult::ScriptError;
  FinishHeader();
  const TBuildResult written = Write();
  if (written != TBuildResult::Written) return written;
  const TBuildResult repacked = Repack();

  // The whole way done: the gauge full beside the last line.
  GaugeMaximum(100);
  Gauge(100);
  Log("***** DONE *****");
  scene_.Invalidate(ViewPart::All);
  host_.RefreshView();
  host_.SetBusy(false);
  host_.RepaintMain();
  return repacked;
}

TBuildResult TLevelBuild::RefuseAtOnceT(const std::string& text) {
  reason_ = T(text);
  host_.ShowMessageT(text);
  host_.RepaintMain();
  return TBuildResult::Refused;
}

TBuildResult TLevelBuild::RefuseAtOnce(const std::string& message) {
  reason_ = message;
  host_.ShowMessage(message);
  host_.RepaintMain();
  return TBuildResult::Refused;
}

// The new level must not be written over a file the build reads (the
// repacker's program too, when the build will start it), and its name must
// keep the level name rule.
bool TLevelBuild::CheckNewLevelName() {
  const std::string out = project_.NewLevelFile.str();
  const bool repacks = options_.OptimizeTextures && options_.LevelBytes == nullptr;
  std::string refusal = NewLevelIsAnInput(
      out, BuildInputs(project_, host_.ProjectFileName(), repacks ? options_.TexgrindProgram : std::string()));
  if (refusal.empty()) refusal = NewLevelNameMisfits(level_, out);
  if (refusal.empty()) return true;
  RefuseAtOnce(refusal);
  return false;
}

// Checks the level's formats cannot hold, made before anything is built.
bool TLevelBuild::CheckProject() {
  for (int32_t r = 1; r <= project_.RoomCount; ++r) {
    std::string reason = CheckRoomLimits(project_, r);
    if (reason.empty()) reason = CheckDoorPairs(project_, r);
    if (!reason.empty()) {
      Refuse(reason);
      return false;
    }
  }
  return true;
}

// Every face's texture page must be a page of the picture, and the picture's
// pages must fit beside the object pages.
bool TLevelBuild::CheckTexturePages() {
  const uint32_t pages = scene_.RoomPageCount;
  if (uint32_t{scene_.ObjectPageCount} + pages > kMaxTiles) {
    Refuse("The texture picture's " + std::to_string(pages) + " pages do not fit beside the " +
           std::to_string(scene_.ObjectPageCount) + " object pages (" + std::to_string(kMaxTiles) +
           " at most)");
    return false;
  }
  auto check = [&](const tface_texture& face, const std::string& where) {
    if (face.Texture == 0 || face.Texture == kHiddenTexture || face.Texture <= pages) return true;
    Refuse(where + ": a face uses texture page " + std::to_string(face.Texture) + ", the picture has " +
           std::to_string(pages));
    return false;
  };
  for (int32_t set = 1; set <= std::clamp<int32_t>(project_.AnimSetCount, 0, kMaxAnimSets); ++set) {
    const tanim_set& anim = project_.AnimSets[static_cast<std::size_t>(set)];
    for (int32_t f = 1; f <= std::min<int32_t>(anim.FrameCount, kMaxAnimFrames); ++f) {
      const tface_texture& frame = anim.Frames[static_cast<std::size_t>(f)];
      const std::string where = "Animated set " + std::to_string(set) + ", frame " + std::to_string(f);
      if (!check(frame, where)) return false;
    }
  }
  for (int32_t r = 1; r <= project_.RoomCount; ++r) {
    const tcuarto& room = project_.Rooms[static_cast<std::size_t>(r)];
    for (int32_t x = 1; x <= room.Width; ++x) {
      for (int32_t z = 1; z <= room.Depth; ++z) {
        const tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
        const std::string where = "Room " + std::to_string(r) + ", column " + std::to_string(x) +
                                  ", row " + std::to_string(z);
        for (const tface_texture& face : s.WallFaces) {
          if (!check(face, where)) return false;
        }
        for (const tface_texture* face : {&s.FloorFace, &s.FloorFace2, &s.CeilingFace, &s.CeilingFace2}) {
          if (!check(*face, where)) return false;
        }
      }
    }
  }
  return true;
}

bool TLevelBuild::StepsAccepted() {
  const auto& lines = scene_.BuildReport.Lines;
  for (; logged_notes_ < lines.size(); ++logged_notes_) host_.Log(lines[logged_notes_]);
  return !scene_.BuildReport.Refused;
}

// Ends a build that must not write: the reason (when given) as a message and
// in the log, the build arrays released.
TBuildResult TLevelBuild::Refuse(const std::string& reason) {
  if (!reason.empty()) {
    host_.Log(reason);
    host_.ShowMessage(reason);
  }
  reason_ = reason.empty() ? scene_.BuildReport.Refusal : reason;
  host_.Log(T(kNotBuilt));
  Release();
  Gauge(0);
  host_.SetBusy(false);
  host_.RepaintMain();
  return TBuildResult::Refused;
}

void TLevelBuild::Release() {
  level_.SetRoomCount(0);
  level_.SetFloorDataLength(0);
  level_.SetCameraCount(0);
  level_.SetBoxCount(0);
  level_.SetOverlapCount(0);
  level_.SetZoneCount(0);
  level_.SetItemCount(0);
  level_.SetSoundSourceCount(0);
  level_.SetFlybyCameraCount(0);
  if (level_.VersionCode >= TR4) level_.SetAIObjectCount(0);
}

void TLevelBuild::AddObjectTextures() {
  if (scene_.MeshTextureCount == 0) {
    Log("Adding Textures from movables,ornaments and sprites...");
    scene_.AddObjectTextures();
  } else {
    Log("Textures from movables,ornaments and sprites already added...skiping this process.");
  }
  LogCount("Total Textures pages added for objects:", scene_.ObjectPageCount);
  LogCount("Total Textures pages added for Rooms:", scene_.RoomPageCount);
  LogCount("Total Textures pages:", int64_t{scene_.ObjectPageCount} + scene_.RoomPageCount);
  LogCount("Total texture Ids for meshes:", scene_.MeshTextureCount);
}

void TLevelBuild::BuildRooms() {
  // Rooms of an earlier build are released first, so every room starts blank.
  level_.SetRoomCount(0);
  level_.SetRoomCount(project_.RoomCount);
  level_.SetFloorDataLength(1);
  const double step = 100.0 / project_.RoomCount;
  double done = 0;
  Log("generating rooms's meshes & colisional data...");
  for (int32_t r = 1; r <= project_.RoomCount; ++r) {
    scene_.BuildRoomRecords(r);
    done += step;
    Gauge(static_cast<int32_t>(done));
  }
}

bool TLevelBuild::BuildBoxes() {
  Log("building boxes...");
  const uint8_t result = BuildLevelBoxes(level_);
  if (result != kBoxesOk) {
    Refuse(result == kBoxesTooMany ? "The level needs more AI boxes than its format can hold"
                                   : "The level's AI boxes could not be built");
    return false;
  }
  LogCount("Total Boxes used in level------>", level_.NumBoxes);
  LogCount("Total Overlaps used in level--->", level_.NumOverlaps);
  return true;
}

void TLevelBuild::BuildPortals() {
  const double step = 100.0 / project_.RoomCount;
  double done = 0;
  Log("Building Portals, adding step sounds...");
  for (int32_t r = 1; r <= project_.RoomCount; ++r) {
    const tcuarto& room = project_.Rooms[static_cast<std::size_t>(r)];
    for (int32_t x = 1; x <= room.Width; ++x) {
      for (int32_t z = 1; z <= room.Depth; ++z) {
        const tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
        scene_.SetStepMaterial(r, x, z);
        scene_.AddWallPortal(r, x, z);
        if (s.ClimbBits != 0) scene_.AddClimbData(r, x, z);
        if (s.Death != 0) scene_.AddDeathData(r, x, z);
        if (s.Monkey != 0) scene_.AddMonkeyData(r, x, z);
      }
    }
    scene_.BuildPortals(r);
    done += step;
    Gauge(static_cast<int32_t>(done));
  }
}

void TLevelBuild::AddDefaultItem() {
  Log("Adding default Lara item...");
  auto& start = project_.StartSector;
  if (start[0] < 1 || start[0] > project_.RoomCount) start[0] = 1;
  const tcuarto& room = project_.Rooms[static_cast<std::size_t>(start[0])];
  const troom& built = level_.Rooms[static_cast<std::size_t>(start[0] - 1)];
  // The player stands on an inner sector of the start room.
  const int32_t column = std::clamp<int32_t>(start[1], 2, std::max<int32_t>(2, room.Width - 1));
  const int32_t row = std::clamp<int32_t>(start[2], 2, std::max<int32_t>(2, room.Depth - 1));
  level_.SetItemCount(1);
  tlevel_item_tr1& item = level_.ItemsTR1[0];
  item = tlevel_item_tr1{};
  item.ObjectId = 0;
  item.Room = static_cast<int16_t>(start[0] - 1);
  item.X = built.X + (column - 1) * 1024 + 512;
  item.Y = built.YBottom;
  item.Z = built.Z + (row - 1) * 1024 + 512;
  item.Angle = 0;
  item.Intensity = 0xFFFF;
  item.Flags = 0;
  level_.SetCameraCount(0);
  level_.SetSoundSourceCount(0);
  level_.SetFlybyCameraCount(0);
  if (level_.VersionCode >= TR4) level_.SetAIObjectCount(0);
}

void TLevelBuild::UseMeshFile() {
  const std::string stored = project_.MeshesFile.str();
  const std::string name = TrimName(stored);
  if (name.empty()) return;
  host_.Log(T("Using Mirel Geometry file ") + stored + "...");
  if (!FileExists(name)) {
    host_.ShowMessage(T("Mirel Meshes file ") + name + T(" not found"));
    Log("Mirel Msh file WAS NOT USED");
    return;
  }
  if (LoadMeshFile(level_, name) != kMeshFileRead) host_.ShowMessageT("Error en MSH file!");
}

void TLevelBuild::BuildObjects() {
  Log("Adding Lights...");
  scene_.BuildLights();
  Log("Adding Items...");
  scene_.BuildItems();
  LogCount("Total Items added:", level_.NumItems);
  Log("Adding Cameras & Sinks...");
  scene_.BuildCameras();
  LogCount("Total Cameras & Sinks added:", level_.NumCameras);
  Log("Adding Flyby Cameras...");
  scene_.BuildFlybyCameras();
  LogCount("Total Flyby Cameras added:", level_.NumFlybyCameras);
  Log("Adding Sound Sources...");
  scene_.BuildSoundSources();
  LogCount("Total Sound Sources added:", level_.NumSoundSources);
  Log("Adding Triggers...");
  scene_.BuildTriggers();
  LogCount("Floor data size (bytes):", 2 * int64_t{level_.NumFloorData});
}

bool TLevelBuild::CompileTriggerScript() {
  const std::string stored = project_.ScriptFile.str();
  const std::string name = TrimName(stored);
  if (name.empty()) return true;
  host_.Log(T("Compiling TR Scripting Program ") + stored + "...");
  if (!FileExists(name)) {
    host_.ShowMessage(T("Scripting program file ") + name + T(" not found"));
    return true;
  }
  if (CompileScript(name, level_) != -1) return true;
  reason_ = T("Error at line ") + std::to_string(ScriptLineNo) + " --> " + ScriptError;
  host_.ShowMessage(reason_);
  Log("TR Scripting Program HAS ERRORS!!!");
  Log(kNotBuilt);
  Release();
  host_.SetBusy(false);
  return false;
}

void TLevelBuild::FinishHeader() {
  level_.SetWeather(project_.Weather);
  level_.SetScrollRangeCount(project_.ScrollSets);
  if (level_.VersionCode == TRC && options_.IncludeDummy && level_.NumItems > 0) {
    const tlevel_item first = level_.Items[0];
    level_.SetItemCount(level_.NumItems + 1);
    level_.Items.back() = first;
    level_.Items.back().ObjectId = static_cast<int16_t>(kDummyTrcObject);
  }
}

TBuildResult TLevelBuild::Write() {
  Gauge(0);
  host_.Log(" ");
  Log("writing new level...");
  const std::string name = project_.NewLevelFile.str();
  std::string error;
  const uint8_t saved = options_.LevelBytes != nullptr ? level_.SaveToBuffer(name, *options_.LevelBytes)
                                                       : level_.SaveToFile(name, &error);
  Release();
  level_.NumberAnimatedTextures();
  if (saved == kLevelSaveOk) return TBuildResult::Written;
  // The system's own words first, then the line that ends the build.
  if (!error.empty()) host_.Log(error);
  Log("***The new level file could not be written***");
  reason_ = error.empty() ? T("***The new level file could not be written***") : error;
  host_.SetBusy(false);
  host_.RepaintMain();
  return TBuildResult::WriteFailed;
}

TBuildResult TLevelBuild::Repack() {
  if (!options_.OptimizeTextures || options_.LevelBytes != nullptr) return TBuildResult::Written;
  const std::string& program = options_.TexgrindProgram;
  if (!FileExists(program)) {
    // The level is written, but the repacking asked for did not happen.
    host_.ShowMessageT("Texgrind tool is not found at Gloamix folder!");
    host_.NotRepacked(T("Texgrind tool is not found at Gloamix folder!"));
    return TBuildResult::RepackFailed;
  }
  // The repacker runs in its own folder: it is given the whole path of the
  // file just written, never a name relative to another folder.
  const std::string name = project_.NewLevelFile.str();
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(name, error);
  host_.SetStatusOnTop(false);
  host_.Log("Optimizing Textures via Optimizer tool...");
  const TProgramRun run = host_.RunProgram(program, {error ? name : whole.string()});
  host_.SetStatusOnTop(true);
  if (run.Succeeded()) return TBuildResult::Written;
  host_.Log(RepackerFailureText(run));
  host_.NotRepacked(RepackerReason(run));
  return TBuildResult::RepackFailed;
}

// The lines a program wrote on standard error, trimmed, the empty ones left
// out, on one line; a long text is cut.
std::string ErrorOutputLine(const std::string& text) {
  constexpr std::size_t kMostChars = 1000;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = TrimName(text.substr(start, end - start));
    if (!part.empty()) line += (line.empty() ? "" : "; ") + part;
    start = end + 1;
  }
  if (line.size() > kMostChars) line = line.substr(0, kMostChars) + "...";
  return line;
}

// Texgrind says why on standard error on each of its failures: its exit
// codes are read as Texgrind's only from a program that did.
bool SpeaksAsTexgrind(const TProgramRun& run) {
  return run.Started && run.Signal == 0 && run.ExitCode >= 1 && run.ExitCode <= 6 &&
         !ErrorOutputLine(run.ErrorOutput).empty();
}

}  // namespace

std::string TexgrindExitText(int32_t code) {
  switch (code) {
    case 0: return {};
    case -1: return "***Texgrind could not be started***";
    case 1: return "***Texgrind failed: no level file was given***";
    case 2: return "***Texgrind failed: the level file was not found***";
    case 3: return "***Texgrind failed: the level file could not be read***";
    case 4: return "***Texgrind failed: the repacked level would not fit its limits***";
    case 5: return "***Texgrind failed: the repacked level could not be written***";
    case 6: return "***Texgrind failed: the level's name does not fit its game***";
    default: return "***Texgrind failed with exit code " + std::to_string(code) + "***";
  }
}

std::string RepackerFailureText(const TProgramRun& run) {
  if (run.Succeeded()) return {};
  if (!run.Started) return TexgrindExitText(-1);
  if (run.Signal != 0) {
    const char* name = ::sigabbrev_np(run.Signal);
    return "***the repacker was ended by signal " + std::to_string(run.Signal) +
           (name != nullptr ? std::string(" (SIG") + name + ")" : std::string()) + "***";
  }
  if (SpeaksAsTexgrind(run)) return TexgrindExitText(run.ExitCode);
  return "***the repacker failed (exit " + std::to_string(run.ExitCode) + ")***";
}

std::string RepackerReason(const TProgramRun& run) {
  std::string reason = RepackerFailureText(run);
  if (reason.empty()) return reason;
  // Without the stars of the log line.
  while (!reason.empty() && reason.front() == '*') reason.erase(reason.begin());
  while (!reason.empty() && reason.back() == '*') reason.pop_back();
  const std::string why = ErrorOutputLine(run.Started ? run.ErrorOutput : run.StartFailure);
  return why.empty() ? reason : reason + ": " + why;
}

std::string TrimName(const std::string& name) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(name.begin(), name.end(), blank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

TBuildResult BuildLevel(tr_scene& scene, TBuildHost& host, const TBuildOptions& options) {
  if (scene.Project == nullptr) return TBuildResult::Refused;
  // The build reads the texture picture and the base level the project
  // names, never another file's picture or level that happens to be in
  // memory. The host may put new ones in place: the build works on what the
  // scene holds after this.
  std::string reason;
  if (!host.UseTexturePicture(scene.Project->TextureFile.str(), reason)) {
    host.NotWritten(reason);
    return TBuildResult::Refused;
  }
  const std::string base = scene.Project->BaseLevelFile.str();
  if (FileExists(base) && !host.UseBaseLevel(base, reason)) {
    host.NotWritten(reason);
    return TBuildResult::Refused;
  }
  if (scene.Level == nullptr) return TBuildResult::Refused;
  TLevelBuild build(scene, host, options);
  const TBuildResult result = build.Run();
  if (result == TBuildResult::Refused || result == TBuildResult::ScriptError ||
      result == TBuildResult::WriteFailed) {
    host.NotWritten(build.Reason());
  }
  return result;
}

TProgramRun RunInItsFolder(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string folder = std::filesystem::path(program).parent_path().string();
  const TSpawnResult ran = SpawnAndCollect(program, arguments, folder);
  TProgramRun run;
  run.Started = ran.Started;
  run.StartFailure = ran.StartFailure;
  run.ExitCode = ran.ExitCode;
  run.Signal = ran.Signal;
  run.ErrorOutput = ran.ErrorOutput;
  return run;
}
