#include "build_harness.h"

#include <clocale>
#include <stdexcept>
#include <utility>

#include "builder/pipeline.h"
#include "builder/built_level_faults.h"
#include "foundation/test_folder.h"
#include "graphics/texture_store.h"
#include "level/profile.h"
#include "platform/gdi/bitmap.h"
#include "scene/project_payload.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "script/keywords.h"
#include "texgrind/synthlevel.h"

namespace {

using std::to_string;

// Every version code, with the extension its files are read under.
struct TBaseKind {
  int32_t Code;
  const char* Extension;
};
constexpr TBaseKind kBaseKinds[] = {{TR1, ".phd"}, {TR1_TUB, ".tub"}, {TR2, ".tr2"}, {TR2_TRG, ".trg"},
                                    {TR3, ".tr2"}, {TR4, ".tr4"},     {TRC, ".trc"}};
constexpr uint32_t kMoveables = 8;
constexpr uint32_t kStaticMeshes = 2;

// A base level with something for the object texture packing and the object
// steps to work on: one page; a mesh with a textured rectangle and triangle
// whose two object textures form an animated range; a sprite; moveables of
// object ids 0 to 7 and two static meshes.
void MakeBaseLevel(TSynthLevel& s, int32_t code) {
  MakeSynthLevel(s, code, 1);
  Ttrlevel& level = s.level;
  const uint16_t quad = AddObjectTexture(level, 0, 0, 0, 63, 63);
  const uint16_t triangle = AddObjectTexture(level, 0, 64, 0, 127, 63, true);
  AddMeshQuad(s.meshes, 0, quad);
  AddMeshTriangle(s.meshes, 0, triangle);
  SyncMeshes(s);
  SetAnimatedRanges(level, {{quad, triangle}});
  AddSprite(level, 0, 128, 0, 159, 31);
  level.SetMoveableCount(kMoveables);
  for (uint32_t m = 0; m < kMoveables; ++m) {
    level.Moveables[m].ObjectId = m;
    level.Moveables[m].NumMeshes = 1;
  }
  level.SetStaticMeshCount(kStaticMeshes);
  for (uint32_t k = 0; k < kStaticMeshes; ++k) level.StaticMeshes[k].Id = k;
}

// The texture picture, 256 x 512 pixels of stripes, into the texture store
// as the editor loads one; its page count.
uint16_t LoadStripedPicture() {
  TBitmap picture(256, 512, pf24bit);
  for (int32_t y = 0; y < picture.Height(); ++y) {
    uint8_t* line = picture.ScanLine(y);
    for (int32_t x = 0; x < picture.Width(); ++x) {
      line[3 * x] = static_cast<uint8_t>(x * 4);
      line[3 * x + 1] = static_cast<uint8_t>(y * 4);
      line[3 * x + 2] = static_cast<uint8_t>(((x / 16) + (y / 16)) % 2 == 0 ? 200 : 40);
    }
  }
  const TTexturePicture folded = FoldTexturePicture(picture);
  if (folded.Status != TTextureFileStatus::Loaded) throw std::runtime_error("the texture picture was refused");
  TextureStore.AddPages(folded.Column, 1);
  return static_cast<uint16_t>(folded.PageCount);
}

class TQuietSessionLog : public TSessionLog {
 public:
  void AddLog(const std::string&) override {}
};

class TQuietBuildHost : public TBuildHost {
 public:
  void OpenStatus() override {}
  void CloseStatus() override {}
  void SetStatusOnTop(bool) override {}
  void Log(const std::string&) override {}
  void ShowMessageT(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  void SetBusy(bool) override {}
  void SaveProject() override {}
  TProgramRun RunProgram(const std::string&, const std::vector<std::string>&) override { return {}; }
};

// The build arrays are released on every road out of a build.
std::string LeftBuildArrays(const Ttrlevel& level) {
  const std::pair<const char*, uint32_t> counts[] = {
      {"rooms", level.NumRooms},         {"floor data words", level.NumFloorData},
      {"cameras", level.NumCameras},     {"boxes", level.NumBoxes},
      {"overlaps", level.NumOverlaps},   {"zones", level.NumZones},
      {"items", level.NumItems},         {"sound sources", level.NumSoundSources},
      {"flyby cameras", level.NumFlybyCameras},
      {"AI objects", level.VersionCode >= TR4 ? level.NumAIObjects : 0},
  };
  for (const auto& [what, count] : counts) {
    if (count != 0) return "the build left " + to_string(count) + " " + what + " in the base level";
  }
  return {};
}

}  // namespace

struct TBuildHarness::TFolder {
  TTestFolder Folder;
};

struct TBuildHarness::TBase {
  int32_t Code = 0;
  std::string Name;  // "code" and the version code
  std::string File;  // the base level file
  std::string Out;   // the new level's name: it decides nothing but the version code
  std::unique_ptr<tcuarto_list> Project = std::make_unique<tcuarto_list>();
  std::unique_ptr<TMoveableCatalog> Catalog = std::make_unique<TMoveableCatalog>();
  std::unique_ptr<TSession> Session;
  // The base level and its meshes as the first build step left them (it
  // packs the object textures and the picture's pages, whatever the
  // project), copied into the session before each build, and the scene's
  // counters of that step.
  Ttrlevel Level;
  Tmesh_list Meshes;
  uint16_t RoomPages = 0, ObjectPages = 0, MeshTextures = 0, AnimatedWords = 0, KeptRanges = 0;

  // What the level written breaks; empty when it is sound.
  std::string WrittenLevelFault(const std::vector<uint8_t>& bytes) const {
    Ttrlevel back;
    const uint8_t read = back.LoadFromMemory(bytes.data(), bytes.size(), Out);
    if (read != kLevelReadOk) return "the level written does not read back (result " + to_string(read) + ")";
    if (back.VersionCode != Code) {
      return "the level written reads as version code " + to_string(back.VersionCode) + ", the base level has " +
             to_string(Code);
    }
    if (back.NumRooms != Project->RoomCount) {
      return "the level written has " + to_string(back.NumRooms) + " rooms, the project " +
             to_string(Project->RoomCount);
    }
    // Each room lies where its project room does, or the build refuses it.
    for (uint16_t r = 0; r < back.NumRooms; ++r) {
      const tcuarto& room = Project->Rooms[std::size_t{r} + 1];
      if (back.Rooms[r].X != int64_t{room.X} * 1024 || back.Rooms[r].Z != int64_t{room.Z} * 1024) {
        return "room " + to_string(r) + " is written at x " + to_string(back.Rooms[r].X) + ", z " +
               to_string(back.Rooms[r].Z) + "; its project room lies at " + to_string(room.X) + ", " +
               to_string(room.Z) + " sectors";
      }
    }
    std::string faults;
    for (const std::string& fault : BuiltLevelFaults(back)) faults += (faults.empty() ? "" : "\n") + fault;
    if (!faults.empty()) return faults;
    // The reader leaves a TRC room's alternate room and group in the header
    // bytes it keeps; the editor's writer takes them from the room.
    if (back.VersionCode == TRC) {
      for (troom& room : back.Rooms) {
        room.AlternateRoom = static_cast<int16_t>(room.TrcAlternateWord);
        room.AlternateGroup = room.TrcReverbWater[1];
      }
    }
    std::vector<uint8_t> again;
    if (back.SaveToBuffer(Out, again) != kLevelSaveOk || again != bytes) {
      return "the level written, read back and written again, is not the same";
    }
    return {};
  }
};

TBuildHarness::TBuildHarness() : folder_(std::make_unique<TFolder>()) {
  SetLevelProfile(TLevelProfile::Editor);
  FillKeywordTable();
  std::setlocale(LC_NUMERIC, "C");
  const uint16_t pages = LoadStripedPicture();
  const std::string resources = std::string(GLOAMIX_SOURCE_DIR) + "/resources/";
  for (const TBaseKind& kind : kBaseKinds) {
    auto base = std::make_unique<TBase>();
    base->Code = kind.Code;
    base->Name = "code" + to_string(kind.Code);
    base->File = folder_->Folder.File(base->Name + kind.Extension);
    base->Out = "new" + std::string(kind.Extension);
    if (base->File.size() > base->Project->BaseLevelFile.Chars.size()) {
      throw std::runtime_error("the temporary folder's name is too long for a project: " + base->File);
    }
    TSynthLevel synth;
    MakeBaseLevel(synth, kind.Code);
    if (synth.level.SaveToFile(base->File) != kLevelSaveOk) throw std::runtime_error("cannot write " + base->File);
    base->Session = std::make_unique<TSession>(*base->Project, *base->Catalog);
    TQuietSessionLog log;
    if (!base->Session->OpenBaseLevel(base->File, resources, log, nullptr)) {
      throw std::runtime_error("cannot open " + base->File);
    }
    tr_scene& scene = base->Session->MainScene;
    scene.RoomPageCount = pages;
    scene.AddObjectTextures();
    if (scene.BuildReport.Refused || scene.MeshTextureCount == 0) {
      throw std::runtime_error("the object textures of " + base->File + " were not packed");
    }
    base->Level = *base->Session->BaseLevel;
    base->Meshes = *base->Session->BaseMeshList;
    base->RoomPages = scene.RoomPageCount;
    base->ObjectPages = scene.ObjectPageCount;
    base->MeshTextures = scene.MeshTextureCount;
    base->AnimatedWords = scene.AnimatedWordCount;
    base->KeptRanges = scene.KeptRangeCount;
    bases_.push_back(std::move(base));
  }
}

TBuildHarness::~TBuildHarness() = default;

std::string TBuildHarness::BaseName(std::size_t base) const { return bases_.at(base)->Name; }

TBuildOutcome TBuildHarness::Run(std::span<const uint8_t> input) {
  TBuildOutcome outcome;
  if (input.empty()) return outcome;
  TBase& base = *bases_[input[0] % bases_.size()];
  tcuarto_list& project = *base.Project;
  project = tcuarto_list();
  if (DecodeProjectPayload(input.subspan(1), project) != TProjectDecode::Ok) return outcome;
  outcome.Decoded = true;
  // The build reads no file the payload names: the base level is the
  // harness's own, and there is no mesh file and no script.
  project.BaseLevelFile.assign(base.File);
  project.MeshesFile.assign("");
  project.ScriptFile.assign("");
  project.NewLevelFile.assign(base.Out);

  TSession& session = *base.Session;
  *session.BaseLevel = base.Level;
  *session.BaseMeshList = base.Meshes;
  tr_scene& scene = session.MainScene;
  scene.RoomPageCount = base.RoomPages;
  scene.ObjectPageCount = base.ObjectPages;
  scene.MeshTextureCount = base.MeshTextures;
  scene.AnimatedWordCount = base.AnimatedWords;
  scene.KeptRangeCount = base.KeptRanges;

  std::vector<uint8_t> bytes;
  TBuildOptions options;
  options.LevelBytes = &bytes;
  TQuietBuildHost host;
  outcome.Result = BuildLevel(scene, host, options);
  if (outcome.Result == TBuildResult::Written) {
    outcome.Fault = bytes.empty() ? "a build reported as written gave no level" : base.WrittenLevelFault(bytes);
  } else if (!bytes.empty()) {
    outcome.Fault = "a build that ended with result " + to_string(static_cast<int>(outcome.Result)) +
                    " assembled a level";
  }
  if (outcome.Fault.empty()) outcome.Fault = LeftBuildArrays(*session.BaseLevel);
  return outcome;
}

std::vector<uint8_t> BuildInput(std::size_t base, std::span<const uint8_t> payload) {
  std::vector<uint8_t> input{static_cast<uint8_t>(base)};
  input.insert(input.end(), payload.begin(), payload.end());
  return input;
}
