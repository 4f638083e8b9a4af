// Opening a base level: the level read into BaseLevel, its meshes parsed,
// the static-mesh and item lists filled from the moveable catalogue, and its
// texture pages put into the texture store from number 1000.
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>

#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/ui_hooks.h"
#include "graphics/texture_store.h"
#include "level/catalog/moveable_catalog.h"
#include "level/draw/upload_pages.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/project.h"

namespace {

constexpr int kFirstLevelPage = 1000;

}  // namespace

void TMain_Form::OpenBaselevel1Click()
{
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Open;
  request.folder = OpenDialogTRLFolder;
  request.filter = QStringLiteral(
      "All Tomb Raider Files (*.pdh, *.tub,*.tr2,*.tr4,*.trc|*.phd;*.tub;*.tr2;*.tr4;*.trc");
  const QString name = AskFileName(this, request);
  if (name.isEmpty()) return;
  OpenBaseLevel(name);
  // The current room is refreshed whether or not the level was read.
  if (mainView_) mainView_->Rebuild();
}

void TMain_Form::UnloadBaseLevel()
{
  // The reader may have released parts of the previous level before it
  // found the file bad: nothing of it is used until the next good read.
  BaseLevel->Clear();
  BaseMeshList = std::make_unique<Tmesh_list>();
  for (int p = 0; p < LevelPageCount; ++p) TextureStore.Delete(kFirstLevelPage + p);
  LevelPageCount = 0;
  MeshTextureCount = 0;
  BaseLevelReady = false;
  ListBox1->clear();
  ListBox2->clear();
}

bool TMain_Form::OpenBaseLevel(const QString& fileName)
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Tfstatus& status = *forms_.fstatus;
  BaseLevel->Gauge = status.Gauge1;
  status.show();
  status.ClearLog();
  status.AddLog(TranslateText(QStringLiteral("Opening base file:")) + fileName);

  const uint8_t result = BaseLevel->LoadFromFile(fileName.toStdString());
  BaseLevel->Gauge = nullptr;
  if (result != kLevelReadOk) {
    UnloadBaseLevel();
    PlainMessageBox(TranslateText(QStringLiteral("Error reading base level ")) + fileName);
    QApplication::restoreOverrideCursor();
    status.close();
    return false;
  }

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

  status.AddLog(TranslateText(QStringLiteral("Building Meshes...")));
  BaseMeshList = std::make_unique<Tmesh_list>();
  Ttrlevel::ParseMeshes(*BaseMeshList, level, 0);
  BaseMeshList->State = 2;

  ListBox1->clear();
  for (uint32_t k = 0; k < level.NumStaticMeshes; ++k) ListBox1->addItem(QStringLiteral("Static Mesh#%1").arg(k));
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);

  status.AddLog(TranslateText(QStringLiteral("Building Movables...")));
  PresetMoveableCatalog(MoveableCatalog);
  LoadMoveableCatalog(MoveableCatalog, (ProgramFolder + QStringLiteral("trcatalog.xml")).toStdString(),
                      level.VersionCode);

  ListBox2->clear();
  for (uint32_t m = 0; m < level.NumMoveables && m < level.Moveables.size(); ++m) {
    const uint32_t id = level.Moveables[m].ObjectId;
    // Object ids past the catalogue have no entry: they are listed under
    // their number and index nothing.
    tmovable_record* entry = CatalogEntry(MoveableCatalog, id);
    if (entry != nullptr) {
      ListBox2->addItem(QString::fromStdString(entry->Name));
      entry->LevelMoveable = static_cast<uint16_t>(m);
    } else {
      ListBox2->addItem(QStringLiteral("Moveable Id#%1").arg(id));
    }
  }
  if (ListBox2->count() > 0) ListBox2->setCurrentRow(0);

  for (int p = 0; p < LevelPageCount; ++p) TextureStore.Delete(kFirstLevelPage + p);
  LevelPageCount = UploadTexturePages(level, TextureStore, kFirstLevelPage);
  MeshTextureCount = 0;
  BaseLevelReady = true;

  OpenDialogTRLFolder = QFileInfo(fileName).absolutePath();
  status.close();
  QApplication::restoreOverrideCursor();
  Project.BaseLevelFile.assign(fileName.toStdString());
  return true;
}
