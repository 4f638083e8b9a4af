#include "builder/pipeline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "builder/build_steps.h"
#include "builder/door_pairs.h"
#include "builder/new_level_name.h"
#include "builder/room_records.h"
#include "foundation/count_text.h"
#include "foundation/gauge.h"
#include "level/build/boxes.h"
#include "level/build/convert.h"
#include "level/build/meshfile.h"
#include "level/level.h"
#include "level/texpack/refcheck.h"
#include "platform/file/file_kind.h"
#include "platform/file/safefile.h"
#include "platform/process/spawn.h"
#include "scene/project.h"
#include "script/compiler.h"
#include "script/state.h"
#include "script/targets.h"

namespace {

constexpr const char* kNotBuilt = "***Levels WAS NOT BUILT***";
constexpr uint16_t kDummyTrcObject = 434;
constexpr uint32_t kMaxTiles = 256;

constexpr const char* kRepackerMissing = "Texgrind tool is not found at Gloamix folder!";

bool FileExists(const std::string& name) { return NotARegularFile(name).empty(); }

// "<what><name> not found" (the fragments translated) for a file that is
// not there, "<what><name>: <why>" for one that cannot be reached or used.
template <typename Translate>
std::string FileRefusal(Translate&& t, const std::string& what, const std::string& name, const std::string& why) {
  return why == kFileNotFound ? t(what) + name + t(" not found") : t(what) + name + ": " + why;
}

// The level as the build wrote it, kept while the repacker works on its
// file, so that it can be put back when the repacker leaves no whole level.
struct TWrittenLevel {
  std::string Name;          // the new level's name, as the build wrote it
  std::string File;          // where its bytes are: Name, or where its link leads
  std::string LinkText;      // Name was a symbolic link with this text; empty: it was none
  std::vector<uint8_t> Bytes;
  int32_t VersionCode = 0;
  uint64_t BytesAfterEnd = 0;  // what the build wrote after the level's end
};

std::string SystemReason(int error) { return std::strerror(error); }

// Why what has the name `path` now is not a regular file, links not
// followed; empty when it is one.
std::string NotARegularFileHere(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? std::string(kFileNotFound) : SystemReason(errno);
  }
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return "a symbolic link, not a regular file";
  return std::string(FileKindName(st.st_mode)) + ", not a regular file";
}

// The text of the symbolic link `path`; nullopt when it is none.
std::optional<std::string> LinkText(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return std::nullopt;
  const std::filesystem::path text = std::filesystem::read_symlink(path, error);
  if (error) return std::nullopt;
  return text.string();
}

// Empty when the new level's name holds a level that reads whole, of the
// game and layout the build wrote, where the build wrote it, and names
// nothing it does not have; otherwise why not.
std::string WhyNotWhole(const TWrittenLevel& written) {
  if (written.LinkText.empty()) {
    const std::string here = NotARegularFileHere(written.Name);
    if (!here.empty()) return here;
  } else {
    if (LinkText(written.Name) != written.LinkText) return "no longer the symbolic link to " + written.LinkText;
    const std::string there = NotARegularFileHere(written.File);
    if (!there.empty()) return written.File + ": " + there;
  }
  Ttrlevel back;
  std::string why;
  const uint8_t read = back.LoadFromFile(written.Name, false, &why);
  if (read != kLevelReadOk) return LevelReadReason(written.Name, read, why);
  if (back.VersionCode != written.VersionCode) {
    return "it reads as a " + LevelGameName(back.VersionCode) + " level, the build wrote a " +
           LevelGameName(written.VersionCode) + " level";
  }
  // Bytes after the level's end are no part of it: readers warn of them or
  // count them as something else, and no later write keeps them.
  if (const uint64_t after = BytesAfterLevelEnd(back); after > written.BytesAfterEnd) {
    return "it holds " + CountOf(after, "byte") + " after the level's end" +
           (written.BytesAfterEnd == 0 ? std::string()
                                       : ", where the build wrote " + std::to_string(written.BytesAfterEnd));
  }
  // Every face, range and sprite names what the level has: a face's object
  // texture read from every bit of its word but the top one, as the game
  // reads it.
  std::string named;
  if (JudgeRepackReferences(back, &named) == TRepackReferences::OutOfRange) return named;
  return {};
}

// Makes room at `path`: a symbolic link, a special file or an empty folder
// there is removed, and a regular file too unless `keepFile`; a folder that
// holds anything is never removed. False with the reason when it cannot be.
bool ClearPlace(const std::string& path, bool keepFile, std::string& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    error = "Cannot reach \"" + path + "\": " + SystemReason(errno);
    return false;
  }
  if (S_ISREG(st.st_mode) && keepFile) return true;
  if (S_ISDIR(st.st_mode)) {
    if (::rmdir(path.c_str()) == 0) return true;
    error = errno == ENOTEMPTY || errno == EEXIST ? "\"" + path + "\" is a folder that is not empty"
                                                  : "Cannot remove the folder \"" + path + "\": " + SystemReason(errno);
    return false;
  }
  if (::unlink(path.c_str()) == 0) return true;
  error = "Cannot remove \"" + path + "\": " + SystemReason(errno);
  return false;
}

// Puts the level as the build wrote it back in place: the new level's
// name as it was (the same link, or a regular file), and the bytes through
// the safe writer, never through a link the repacker left.
bool PutBack(const TWrittenLevel& written, std::string& error) {
  if (!written.LinkText.empty() && LinkText(written.Name) != written.LinkText) {
    if (!ClearPlace(written.Name, false, error)) return false;
    if (::symlink(written.LinkText.c_str(), written.Name.c_str()) != 0) {
      error = "Cannot make the link \"" + written.Name + "\" again: " + SystemReason(errno);
      return false;
    }
  }
  // The safe writer replaces a regular file whole.
  if (!ClearPlace(written.File, true, error)) return false;
  return SafeReplaceFile(written.File, written.Bytes, &error);
}

// The repacker's program: the first of the places it may be that holds a
// regular file; empty when none does, and then `lookedFor` says where it was
// looked for ("Looked for: " and each place, with the reason when something
// is there that cannot be run).
std::string RepackerProgram(const TBuildOptions& options, std::string* lookedFor = nullptr) {
  std::vector<std::string> places{options.TexgrindProgram};
  places.insert(places.end(), options.MoreTexgrindPrograms.begin(), options.MoreTexgrindPrograms.end());
  std::string looked;
  for (const std::string& place : places) {
    if (place.empty()) continue;
    const std::string why = NotARegularFile(place);
    if (why.empty()) return place;
    looked += (looked.empty() ? "" : ", ") + place + (why == kFileNotFound ? std::string() : " (" + why + ")");
  }
  if (lookedFor != nullptr) *lookedFor = "Looked for: " + (looked.empty() ? std::string("no place given") : looked);
  return {};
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
  // The report's lines not logged yet, so that what a step left out stands
  // above the count it logs.
  void LogNotes();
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
  // False when the level, as the script left it, would name a camera, sink,
  // flyby sequence or sound it does not have.
  bool CheckNamedTargets();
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
  if (const std::string why = NotARegularFile(base); !why.empty()) {
    reason_ = FileRefusal([this](const std::string& t) { return T(t); }, "Base Level file ", base, why);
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
  // Frames left out of their sets are noted; faces past the last object
  // texture a room face can take refuse the build.
  if (!StepsAccepted()) return Refuse({});
  GaugeMaximum(100);

  BuildRooms();
  if (!StepsAccepted()) return Refuse({});
  Log("Cleaning and Fixing Up semi-hiden room faces...");
  scene_.FixSemiHiddenFaces();
  if (!StepsAccepted()) return Refuse({});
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
  if (!CheckNamedTargets()) return Refuse({});
  FinishHeader();
  const TBuildResult written = Write();
  if (written != TBuildResult::Written) return written;
  const TBuildResult repacked = Repack();
  if (repacked == TBuildResult::WriteFailed) {
    // The repacker left no whole level, and the one written could not be
    // put back: the level is not written.
    host_.SetBusy(false);
    host_.RepaintMain();
    return repacked;
  }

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
      out, BuildInputs(project_, host_.ProjectFileName(), repacks ? RepackerProgram(options_) : std::string()));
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

void TLevelBuild::LogNotes() {
  const auto& lines = scene_.BuildReport.Lines;
  for (; logged_notes_ < lines.size(); ++logged_notes_) host_.Log(lines[logged_notes_]);
}

bool TLevelBuild::StepsAccepted() {
  LogNotes();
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
  if (const std::string why = NotAReadableFile(name); !why.empty()) {
    host_.ShowMessage(FileRefusal([this](const std::string& t) { return T(t); }, "Mirel Meshes file ", name, why));
    Log("Mirel Msh file WAS NOT USED");
    return;
  }
  if (LoadMeshFile(level_, name) != kMeshFileRead) host_.ShowMessageT("Error en MSH file!");
}

void TLevelBuild::BuildObjects() {
  Log("Adding Lights...");
  scene_.BuildLights();
  LogNotes();
  Log("Adding Items...");
  scene_.BuildItems();
  LogNotes();
  LogCount("Total Items added:", level_.NumItems);
  Log("Adding Cameras & Sinks...");
  scene_.BuildCameras();
  LogNotes();
  LogCount("Total Cameras & Sinks added:", level_.NumCameras);
  Log("Adding Flyby Cameras...");
  scene_.BuildFlybyCameras();
  LogNotes();
  LogCount("Total Flyby Cameras added:", level_.NumFlybyCameras);
  Log("Adding Sound Sources...");
  scene_.BuildSoundSources();
  LogNotes();
  LogCount("Total Sound Sources added:", level_.NumSoundSources);
  Log("Adding Triggers...");
  scene_.BuildTriggers();
  LogNotes();
  LogCount("Floor data size (bytes):", 2 * int64_t{level_.NumFloorData});
}

bool TLevelBuild::CompileTriggerScript() {
  const std::string stored = project_.ScriptFile.str();
  const std::string name = TrimName(stored);
  if (name.empty()) return true;
  host_.Log(T("Compiling TR Scripting Program ") + stored + "...");
  if (const std::string why = NotAReadableFile(name); !why.empty()) {
    host_.ShowMessage(
        FileRefusal([this](const std::string& t) { return T(t); }, "Scripting program file ", name, why));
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

bool TLevelBuild::CheckNamedTargets() {
  // What the script tells beside its result (empty when no script ran).
  for (const std::string& note : ScriptNotes) host_.Log(note);
  ScriptNotes.clear();
  if (scene_.Catalog == nullptr) return StepsAccepted();
  TBuildContext c{level_, project_, *scene_.Catalog, scene_.BuildReport, scene_.MeshList};
  build_steps::CheckTriggerTargets(c);
  build_steps::CheckSoundSources(c);
  return StepsAccepted();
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
  std::string lookedFor;
  const std::string program = RepackerProgram(options_, &lookedFor);
  if (program.empty()) {
    // The level is written, but the repacking asked for did not happen.
    host_.ShowMessageT(kRepackerMissing);
    host_.NotRepacked(T(kRepackerMissing) + " " + lookedFor);
    return TBuildResult::RepackFailed;
  }
  // The level as written is kept in memory: the repacker works on the file
  // and may leave it broken, or something else in its place.
  const std::string name = project_.NewLevelFile.str();
  TWrittenLevel written;
  written.Name = name;
  written.VersionCode = level_.VersionCode;
  // A classic level is written without what followed the base level's end;
  // a TR4 or TRC level keeps its sample block as the base level had it.
  written.BytesAfterEnd = level_.VersionCode < TR4 ? 0 : BytesAfterLevelEnd(level_);
  if (const std::optional<std::string> link = LinkText(name)) {
    written.LinkText = *link;
    written.File = WriteTargetOf(name);
  } else {
    written.File = name;
  }
  std::string error;
  if (!ReadWholeFile(written.File, written.Bytes, &error)) {
    const std::string reason = "the level written could not be read back, so the repacker did not run: " + error;
    host_.Log("***" + reason + "***");
    host_.NotRepacked(reason);
    return TBuildResult::RepackFailed;
  }
  // The repacker runs in its own folder: it is given the whole path of the
  // file just written, never a name relative to another folder.
  std::error_code pathError;
  const std::filesystem::path whole = std::filesystem::absolute(name, pathError);
  host_.SetStatusOnTop(false);
  host_.Log("Optimizing Textures via Optimizer tool...");
  const TProgramRun run = host_.RunProgram(program, {pathError ? name : whole.string()});
  host_.SetStatusOnTop(true);
  // Whatever its exit, a repacker that ran may have left the level broken.
  const std::string notWhole = run.Started ? WhyNotWhole(written) : std::string();
  if (run.Succeeded() && notWhole.empty()) return TBuildResult::Written;
  std::string reason;
  if (!run.Succeeded()) {
    host_.Log(RepackerFailureText(run));
    reason = RepackerReason(run);
  }
  if (!notWhole.empty()) {
    // Never reported as written and repacked: the level as built goes back
    // in place, whole.
    const std::string left = "the level the repacker left does not read whole (" + notWhole + ")";
    if (!reason.empty()) reason += "; ";
    std::string putBack;
    if (!PutBack(written, putBack)) {
      host_.Log("***" + left + "***");
      host_.Log(putBack);
      Log("***The new level file could not be written***");
      reason_ = reason + left + ", and the level as built could not be put back: " + putBack;
      return TBuildResult::WriteFailed;
    }
    host_.Log("***" + left + "; the level as built is back in place***");
    reason += left + "; the level as built is back in place";
  }
  host_.NotRepacked(reason);
  return TBuildResult::RepackFailed;
}

// Blanks at either end of a line of a program's output: spaces, tabs and
// the carriage return of a line ended the other way.
std::string TrimBlanks(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

// The length of the well-formed UTF-8 character at `at` that is no control
// character; 0 when there is none.
std::size_t PrintableUtf8(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // U+0080..U+009F are control characters
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// The text with every control character and every byte that is no part of
// a well-formed UTF-8 character shown as "\xNN": nothing a program wrote can
// act on the terminal or the log that shows it.
std::string Printable(const std::string& text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PrintableUtf8(text, at);
    if (length > 0) {
      shown.append(text, at, length);
      at += length;
      continue;
    }
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(text[at]));
    shown += code;
    ++at;
  }
  return shown;
}

// The lines a program wrote on standard error, trimmed, the empty ones left
// out, on one line, its control characters shown as text; a long text is
// cut.
std::string ErrorOutputLine(const std::string& text) {
  constexpr std::size_t kMostChars = 1000;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = Printable(TrimBlanks(text.substr(start, end - start)));
    if (!part.empty()) line += (line.empty() ? "" : "; ") + part;
    start = end + 1;
  }
  if (line.size() > kMostChars) {
    // Cut between two characters, never inside one.
    std::size_t cut = kMostChars;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line = line.substr(0, cut) + "...";
  }
  return line;
}

}  // namespace

std::string RepackerFailureText(const TProgramRun& run) {
  if (run.Succeeded()) return {};
  if (!run.Started) return "***Texgrind could not be started***";
  if (run.Signal != 0) {
    const char* name = ::sigabbrev_np(run.Signal);
    return "***the repacker was ended by signal " + std::to_string(run.Signal) +
           (name != nullptr ? std::string(" (SIG") + name + ")" : std::string()) + "***";
  }
  // Its exit code as it is: the repacker says why on standard error.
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
