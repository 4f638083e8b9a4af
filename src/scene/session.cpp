#include "scene/session.h"

#include "foundation/gauge.h"
#include "graphics/texture_store.h"
#include "level/draw/upload_pages.h"

TSession::TSession(tcuarto_list& project, TMoveableCatalog& catalog)
    : Project(project),
      BaseLevel(std::make_unique<Ttrlevel>()),
      BaseMeshList(std::make_unique<Tmesh_list>()),
      MoveableCatalog(catalog) {
  MainScene.GL.ColorFaceTexture = kColoredTexture;
  AttachScene();
}

void TSession::AttachScene() {
  MainScene.Level = BaseLevel.get();
  MainScene.Project = &Project;
  MainScene.MeshList = BaseMeshList.get();
  MainScene.Catalog = &MoveableCatalog;
  MainScene.OpenedLevel = OpenedLevel.get();
}

void TSession::DropLevelPages() {
  for (int p = 0; p < MainScene.BasePageCount; ++p) TextureStore.Delete(kFirstLevelPage + p);
  MainScene.BasePageCount = 0;
}

void TSession::UnloadBaseLevel() {
  BaseLevel = std::make_unique<Ttrlevel>();
  BaseMeshList = std::make_unique<Tmesh_list>();
  OpenedLevel.reset();
  MainScene.LevelPacked = false;
  DropLevelPages();
  MainScene.MeshTextureCount = 0;
  BaseLevelReady = false;
  BaseLevelSource = {};
  BaseLevelName.clear();
  StaticMeshNames.clear();
  ItemNames.clear();
  AttachScene();
  // The ornaments and items drawn from the level's meshes go with it.
  MainScene.Invalidate(ViewPart::All);
}

void TSession::ReleaseBaseLevel() {
  BaseLevel.reset();
  BaseMeshList.reset();
  OpenedLevel.reset();
  MainScene.LevelPacked = false;
  BaseLevelReady = false;
  BaseLevelSource = {};
  BaseLevelName.clear();
  AttachScene();
  MainScene.Invalidate(ViewPart::All);
}

bool TSession::HoldsBaseLevel(const std::string& fileName) const {
  return BaseLevelReady && BaseLevel && BaseLevel->IsLoaded() && BaseLevelSource.SameAs(FileIdentity(fileName));
}

bool TSession::HoldsTexturePicture(const std::string& fileName) const {
  return MainScene.RoomPageCount > 0 && TexturePictureSource.SameAs(FileIdentity(fileName));
}

void TSession::UnloadTexturePicture() {
  for (int32_t page = 1; page <= MainScene.RoomPageCount; ++page) TextureStore.Delete(page);
  MainScene.RoomPageCount = 0;
  MainScene.MeshTextureCount = 0;
  TexturePictureSource = {};
}

bool TSession::OpenBaseLevel(const std::string& fileName, const std::string& programFolder, TSessionLog& log,
                             TGauge* gauge, std::string* why) {
  // The reader releases parts of the level it reads into before it finds a
  // file bad: a new level is read, and only a whole one replaces the one in
  // use.
  auto fresh = std::make_unique<Ttrlevel>();
  fresh->Gauge = gauge;
  log.AddLog(log.Text("Opening base file:") + fileName);
  const TFileIdentity source = FileIdentity(fileName);
  std::string reason;
  const uint8_t read = fresh->LoadFromFile(fileName, false, &reason);
  if (read != kLevelReadOk) {
    if (why != nullptr) *why = LevelReadReason(fileName, read, reason);
    return false;
  }
  BaseLevel = std::move(fresh);
  BaseLevelSource = source;
  // A level just read holds its own pages, however the last one was packed.
  MainScene.LevelPacked = false;
  OpenedLevel.reset();
  AttachScene();

  Ttrlevel& level = *BaseLevel;
  level.SetRoomCount(0);
  level.SetFloorDataLength(0);
  level.SetCameraCount(0);
  level.SetBoxCount(0);
  level.SetOverlapCount(0);
  level.SetZoneCount(0);
  level.SetItemCount(0);
  level.SetSoundSourceCount(0);
  level.SetFlybyCameraCount(0);
  if (level.VersionCode == TR4 || level.VersionCode == TRC) level.SetAIObjectCount(0);

  log.AddLog(log.Text("Building Meshes..."));
  BaseMeshList = std::make_unique<Tmesh_list>();
  Ttrlevel::ParseMeshes(*BaseMeshList, level, 0);
  BaseMeshList->State = 2;
  AttachScene();

  StaticMeshNames.clear();
  for (uint32_t k = 0; k < level.NumStaticMeshes; ++k) StaticMeshNames.push_back("Static Mesh#" + std::to_string(k));

  log.AddLog(log.Text("Building Movables..."));
  PresetMoveableCatalog(MoveableCatalog);
  LoadMoveableCatalog(MoveableCatalog, programFolder + "trcatalog.xml", level.VersionCode);

  ItemNames.clear();
  for (uint32_t m = 0; m < level.NumMoveables && m < level.Moveables.size(); ++m) {
    const uint32_t id = level.Moveables[m].ObjectId;
    // Object ids past the catalogue have no entry: they are listed under
    // their number and index nothing.
    tmovable_record* entry = CatalogEntry(MoveableCatalog, id);
    if (entry != nullptr) {
      ItemNames.push_back(entry->Name);
      entry->LevelMoveable = static_cast<uint16_t>(m);
    } else {
      ItemNames.push_back("Moveable Id#" + std::to_string(id));
    }
  }

  // Kept as it is now, before any build packs it; the copy drives no gauge.
  auto opened = std::make_unique<Ttrlevel>(level);
  opened->Gauge = nullptr;
  OpenedLevel = std::move(opened);
  AttachScene();

  DropLevelPages();
  MainScene.BasePageCount = static_cast<uint16_t>(UploadTexturePages(level, TextureStore, kFirstLevelPage));
  MainScene.MeshTextureCount = 0;
  BaseLevelReady = true;
  BaseLevelName = fileName;
  Project.BaseLevelFile.assign(fileName);
  // Whatever road put this level in place, the view draws the ornaments and
  // items again from its meshes and pages: layers built from the level it
  // replaced hold that level's meshes.
  MainScene.Invalidate(ViewPart::All);
  return true;
}
