// The scene of the editor's 3D view: twelve vertex-buffer layers rebuilt
// group by group through the scene's drawing layer when an edit marks them
// dirty. The same object carries the level build's steps (defined in
// src/builder) and the counters of the texture packing they share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/txgl.h"
#include "graphics/vertex_buffer.h"
#include "level/build/build_report.h"
#include "level/catalog/moveable_catalog.h"

class Ttrlevel;
class Tmesh_list;
struct tcuarto_list;

// The groups of layers that an edit marks dirty (the argument of Invalidate).
namespace ViewPart {
constexpr uint8_t CurrentRoom = 0;
constexpr uint8_t NeighbourRoom = 1;
constexpr uint8_t OtherRooms = 2;
constexpr uint8_t Ornaments = 3;
constexpr uint8_t Items = 4;
constexpr uint8_t Cameras = 5;
constexpr uint8_t Lights = 6;
constexpr uint8_t Portals = 7;
constexpr uint8_t FlybyCameras = 8;
constexpr uint8_t SoundSources = 9;
constexpr uint8_t All = 10;
constexpr int kGroups = 10;
}  // namespace ViewPart

// The layers of the view; layer n is collected in slot n of the drawing layer.
namespace SceneLayer {
constexpr int OtherRooms = 0;
constexpr int NeighbourRoom = 1;
constexpr int CurrentRoom = 2;
constexpr int Ornaments = 3;
constexpr int CurrentOrnament = 4;
constexpr int Items = 5;
constexpr int MarkedItems = 6;
constexpr int Cameras = 7;
constexpr int Lights = 8;
constexpr int Portals = 9;
constexpr int FlybyCameras = 10;
constexpr int SoundSources = 11;
constexpr int kCount = 12;
}  // namespace SceneLayer

enum class EditorMode : int32_t {
  Geometry = 0,
  Select = 1,
  Texturing = 2,
  Items = 3,
  Cameras = 4,
  Triggers = 5,
  Lights = 6,
  Statics = 7,
  Portals = 8,
  FlybyCameras = 9,
  SoundSources = 10,
};

// Texture numbers of the view's two interface textures in the store.
constexpr int32_t kSolidTexture = 5001;    // "solid.bmp"
constexpr int32_t kColoredTexture = 5002;  // "colored.bmp"
// The base level's texture pages are numbered from here in the store.
constexpr int32_t kFirstLevelPage = 1000;

// The number of fields of text separated by delimiter: 0 when the delimiter
// does not occur, otherwise its occurrences + 1 (an empty last field counts).
int CountFields(std::string_view text, std::string_view delimiter);
// Field n (from 1) without its delimiter; n below 2 gives the text up to the
// first delimiter, n past the last field the text after the last delimiter.
std::string GetField(std::string_view text, std::string_view delimiter, int n);

class tr_scene {
 public:
  // Create: every group dirty, the empty scene box, twelve layers (4, 6, 8
  // and 10 wireframe on "colored.bmp", the rest solid on "solid.bmp").
  tr_scene();
  // Destroy: frees the layers' buffers and the drawing layer.
  virtual ~tr_scene();
  tr_scene(const tr_scene&) = delete;
  tr_scene& operator=(const tr_scene&) = delete;

  // Marks the groups of a ViewPart dirty (All also empties every slot);
  // values above All do nothing.
  void Invalidate(uint8_t part);
  // 0, 1, 2, 4 mark one group; 10 the five room and object groups and empties
  // every slot; other codes do nothing.
  void InvalidateLayer(uint8_t code);
  // Rebuilds every dirty group into its slot and commits it to its layer.
  // Called from the main viewport's scene-build callback only.
  void Update();

  // The room numbers the filter puts on the other-rooms layer, in the order
  // drawn: every room but the current and the neighbour for "ALL," (any case);
  // otherwise each field (a number, or a range a-b clamped to 1..roomCount)
  // of a list with at least one ",". Rooms outside 1..roomCount, the current
  // and the neighbour room are skipped.
  static std::vector<int> FilterRooms(std::string_view filter, int roomCount, int current, int neighbour);
  // The same for the object layers: each field read as a single room number,
  // so a range field adds no rooms.
  static std::vector<int> FilterObjectRooms(std::string_view filter, int roomCount, int current,
                                            int neighbour);

  // ---- room operations ----------------------------------------------------
  // Gives room `room` (1..RoomCount of Project) a fresh grid of its size.
  void ResetRoom(int room);
  // Fits the scene box and translation to the current room; always 0.
  float CentreOnRoom();

  // ---- view emitters (the scene's view code) --------------------------------
  // Each draws into the drawing layer's current slot under its matrix.
  void BuildRoomView(int room);
  void LightRoomView(int room, int slot);
  void LightRoomViewLights(int room, int slot);
  bool ViewShadowTest(int slot, int first, float x1, float y1, float z1, float x2, float y2, float z2);
  void BuildOrnamentsView(int room);
  void BuildItemsView(int room);
  void BuildCamerasView(int room);
  void BuildLightsView(int room);
  void BuildFlybyView(int room);
  void BuildSoundSourcesView(int room);
  void BuildPortalsView();
  void DrawStartSector();

  // ---- fields ----------------------------------------------------------------
  std::array<bool, ViewPart::kGroups> Dirty{};
  double Translation[3] = {0, 0, 0};
  double Rotation[3] = {0, 0, 0};
  double Scale[3] = {1.0, 1.0, 1.0};
  double BoxMin[3] = {922337203685477.6, 922337203685477.6, 922337203685477.6};
  double BoxMax[3] = {-922337203685477.6, -922337203685477.6, -922337203685477.6};
  TVertexBuffer_array Layers;
  TxGL GL;
  // Set by the owner after creation; not owned.
  Ttrlevel* Level = nullptr;
  tcuarto_list* Project = nullptr;
  Tmesh_list* MeshList = nullptr;
  TMoveableCatalog* Catalog = nullptr;
  // The base level as it was opened, beside Level (set by the owner; not
  // owned; none: the packing works on Level as it finds it). The packing of
  // the object textures starts again from it on a level it has packed.
  const Ttrlevel* OpenedLevel = nullptr;
  // Whether Level holds what a packing of its object textures made of it
  // (its pages, object textures, mesh words, sprites and animated ranges
  // describe packed pages); false for a level as it was opened.
  bool LevelPacked = false;

  int32_t CurrentRoom = 1;
  bool RoomLighting = false;
  bool Textured = false;
  bool HideNeighbours = false;
  EditorMode Mode = EditorMode::Geometry;
  bool HideFloor = false;
  bool HideCeiling = false;
  bool HideOrnaments = false;
  bool HideItems = false;
  bool HideOtherLights = false;
  std::string RoomFilter;
  int32_t SlopeMark = 0;  // 0..4
  int32_t SplitMark = 0;  // 0..4
  // Build counters of the texture packing.
  uint16_t RoomPageCount = 0;     // 256 x 256 pages of the project's picture; 0 none
  uint16_t ObjectPageCount = 0;   // tiles the first build step filled
  uint16_t MeshTextureCount = 0;  // object textures made by the first build step; 0 not run
  uint16_t AnimatedWordCount = 0;
  uint16_t KeptRangeCount = 0;
  uint16_t BasePageCount = 0;     // base level pages in the store from kFirstLevelPage
  int16_t Gamma = 0;              // darkening of the view, 0..31
  bool DrawLightMesh = false;
  bool ShowTextureAttrib = true;
  // The layers the last Update committed, in commit order.
  std::vector<int> CommittedLayers;

 private:
  bool NeighbourShown() const;
  void BuildOtherRooms();
  void BuildObjectGroup(void (tr_scene::*build)(int));
  void Commit();

 public:
  // Level build steps (defined in src/builder)
  // Rooms, columns and rows count from 1. What a step left out or refused
  // goes to BuildReport; a refused build writes no file. The build driver
  // clears the report when a build starts.
  TBuildReport BuildReport;
  // Packs the base level's object textures with the texture picture's pages
  // (from store page 1) behind them; uses the program's texture store. A
  // level packed before (LevelPacked) is first put back as it was opened
  // (OpenedLevel), its mesh list parsed again: every packing starts from
  // the base level's own pages, never from packed ones.
  void AddObjectTextures();
  void BuildRoomGeometry(uint8_t room);
  void FixRotatedFaces();
  void AddFloorSlant(int32_t room, int32_t column, int32_t row);
  void AddCeilingSlant(int32_t room, int32_t column, int32_t row);
  void AddFloorSplit(int32_t room, int32_t column, int32_t row);
  void AddCeilingSplit(int32_t room, int32_t column, int32_t row);
  void SetStepMaterial(int32_t room, int32_t column, int32_t row);
  void AddClimbData(int32_t room, int32_t column, int32_t row);
  void AddDeathData(int32_t room, int32_t column, int32_t row);
  void AddMonkeyData(int32_t room, int32_t column, int32_t row);
  void AddWallPortal(int32_t room, int32_t column, int32_t row);
  void BuildPortals(int32_t room);
  void AddRoomCentreLight(int32_t room);
  void BuildLights();
  void BuildRoomStatics(int32_t room);
  void BuildItems();
  void BuildCameras();
  void BuildFlybyCameras();
  void BuildSoundSources();
  void BuildTriggers();
  // -- end of level build steps --

  // Build pipeline (defined in src/builder)
  // Step 2: every face texture and animated frame of the project becomes an
  // object texture of the level; its index is written back into the face.
  void BuildRoomTextures();
  // Step 3 for one room (1-based): the game room's header, geometry, sector
  // grid, static meshes and centre light, and the editor sectors' climb bits.
  void BuildRoomRecords(int32_t room);
  // Step 4: walls shortened to the faces that hide part of them, each room's
  // faces rebuilt.
  void FixSemiHiddenFaces();
  // -- end of build pipeline --
};
