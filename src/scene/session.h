// The editor's session: the state of an editing session that is no widget.
// It holds the open project, the base level with its parsed meshes, the
// moveable catalogue and the scene of the 3D view (`MainScene`), and opens a
// base level. The main window is one client; tools that run without a window
// (a headless build, a 3D view rendered into a file) are others.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file/file_kind.h"
#include "level/catalog/moveable_catalog.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/project.h"
#include "scene/scene.h"

class TGauge;

// Where a session reports its work: the status window's log in the editor,
// standard output in a tool.
class TSessionLog {
 public:
  virtual ~TSessionLog() = default;
  virtual void AddLog(const std::string& line) = 0;
  // The text shown for one of the system's own texts (the editor translates
  // it; the default shows it as written).
  virtual std::string Text(const std::string& text) { return text; }
};

class TSession {
 public:
  // A session over the given project and catalogue (the program's globals
  // `Project` and `MoveableCatalog` unless a test brings its own).
  TSession(tcuarto_list& project = ::Project, TMoveableCatalog& catalog = ::MoveableCatalog);
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Reads a base level: the parts the editor does not use are dropped, its
  // meshes parsed, the catalogue read from "trcatalog.xml" in programFolder
  // (with a trailing "/"), the item names and the catalogue's moveable
  // indices set, and its texture pages put into the store from
  // kFirstLevelPage. The gauge stays attached to the level for the build.
  // The whole scene is marked dirty, so the view's object layers are built
  // again from the new level. The file is read into a level of its own: false when it cannot be read,
  // and then the base level in use, its pages, lists and catalogue, and the
  // project's base level name stay as they were, and `why` (when given)
  // tells the reader's reason (never empty then).
  bool OpenBaseLevel(const std::string& fileName, const std::string& programFolder, TSessionLog& log,
                     TGauge* gauge, std::string* why = nullptr);
  // True when the base level in use was read from the file the name reaches
  // (the same device and inode, links followed).
  bool HoldsBaseLevel(const std::string& fileName) const;
  // Leaves the session without a base level (the whole scene marked dirty).
  void UnloadBaseLevel();
  // Frees the base level at the end of the session.
  void ReleaseBaseLevel();
  // True when the texture picture in use (pages in the store from 1) was
  // read from the file the name reaches (the same device and inode, links
  // followed). A picture is read by LoadTextureFile (scene/texture_file.h).
  bool HoldsTexturePicture(const std::string& fileName) const;
  // Leaves the session without a texture picture: its pages dropped from
  // the store, RoomPageCount and MeshTextureCount 0. The project's name for
  // the picture stays.
  void UnloadTexturePicture();

  tcuarto_list& Project;
  std::unique_ptr<Ttrlevel> BaseLevel;
  std::unique_ptr<Tmesh_list> BaseMeshList;
  // The base level as it was opened (what the editor does not use already
  // dropped), kept while BaseLevel is in use: the build packs its object
  // textures into BaseLevel, and a later packing (after a texture picture
  // was opened) starts again from this copy. Empty without a base level.
  std::unique_ptr<const Ttrlevel> OpenedLevel;
  TMoveableCatalog& MoveableCatalog;
  tr_scene MainScene;
  // False until a base level read succeeds, and again once it is unloaded.
  bool BaseLevelReady = false;
  // The file the base level in use was read from; unknown without one.
  TFileIdentity BaseLevelSource;
  // The name the base level in use was opened by; empty without one.
  std::string BaseLevelName;
  // The file the texture picture in use was read from; unknown without one.
  TFileIdentity TexturePictureSource;
  // What the base level offers the editor's lists: "Static Mesh#" + k for its
  // static meshes, and per moveable (in level order) its catalogue name, or
  // "Moveable Id#" + its id when the catalogue has no entry for it.
  std::vector<std::string> StaticMeshNames;
  std::vector<std::string> ItemNames;

 private:
  void AttachScene();
  void DropLevelPages();
};
