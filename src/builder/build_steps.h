// The level build steps, each working on a build context (the project, the
// level being built, the moveable catalogue and the report). The scene's
// build members call these; rooms, columns and rows count from 1.
//
// A step that meets something the level cannot hold either leaves it out
// with a note, or refuses the build (TBuildReport::Refuse) so that no file is
// written; each routine below says which.
#pragma once

#include <cstdint>
#include <string>

#include "builder/step_support.h"

class Td3dTexture_buffer;

namespace build_steps {

// ---- room geometry ---------------------------------------------------------
// The game room's vertices, rectangles, triangles and turn counts from the
// project room's sectors. Refuses a room whose faces pass the face pool or
// the room's vertex or face capacities, whose Height, Floor or Ceiling bases
// pass the six pieces a wall column has, whose face records name an object
// texture above 9999, or whose corners leave 16-bit coordinates.
void BuildRoomGeometry(TBuildContext& c, int32_t room);
// Turns the corner order of every face by its kept turn count.
void FixRotatedFaces(TBuildContext& c);

// ---- sector floor data -----------------------------------------------------
// Entries whose values do not fit their fields, or whose height byte would
// wrap, are left out with a note; a full floor data refuses the build.
void AddFloorSlant(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void AddCeilingSlant(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void AddFloorSplit(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void AddCeilingSplit(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void SetStepMaterial(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void AddClimbData(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void AddDeathData(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void AddMonkeyData(TBuildContext& c, int32_t room, int32_t column, int32_t row);

// ---- portals ---------------------------------------------------------------
// A door naming no room of the project (or its own room) refuses the build;
// so do more than 20 portals in a room. Portal views outside the room's grid
// or with a facing above 5 are left out with a note.
void AddWallPortal(TBuildContext& c, int32_t room, int32_t column, int32_t row);
void BuildPortals(TBuildContext& c, int32_t room);
// The sector whose floor data the game reads for a player at sector (room,
// column, row), as the level is built: through the wall doors the sector
// opens into, to the sector of the room behind at the same place, then down
// that sector's room-below links. A sector that opens into no room is its
// own. The portal entries of the doors on the way need not be written yet.
// True when the walk went through a wall door.
bool SectorTheGameReads(TBuildContext& c, int32_t& room, int32_t& column, int32_t& row);

// ---- lights ----------------------------------------------------------------
struct TLightParams {
  int32_t Room = 0, Row = 0, Column = 0, Height = 0;
  uint8_t Red = 0, Green = 0, Blue = 0;
  int32_t RecordIntensity = 31;
  int8_t Brightness = 0;
  int32_t Range = 0;
  uint8_t Bake = 0, Fake = 0;
  int8_t Effect = 0, Power = 0;
};
// A light past the 50 records of a room keeps no record (noted) but still
// bakes.
void AddLightMono(TBuildContext& c, const TLightParams& light);
void AddLightColour(TBuildContext& c, const TLightParams& light);
void AddRoomCentreLight(TBuildContext& c, int32_t room);
void BuildLights(TBuildContext& c);

// ---- statics ---------------------------------------------------------------
// Ornaments outside the room's grid, or past the room's static capacity, are
// left out with a note. An ornament on a wall sector stands on the room's
// bottom (SectorPosition), with a note naming it by its number `ornament`.
void BuildRoomStatics(TBuildContext& c, int32_t room);
void AddStaticMesh(TBuildContext& c, int32_t room, int32_t column, int32_t row, int32_t height,
                   uint16_t objectId, int32_t facing, float xOffset, float yOffset, float zOffset,
                   int32_t light, uint8_t red5, uint8_t green5, uint8_t blue5, int32_t ornament);

// ---- items, cameras, flyby cameras, sound sources --------------------------
// Objects in no built room or outside its grid, and items whose catalogue
// index lies outside the catalogue, are left out with a note (an item left
// out keeps LevelIndex 0). An object on a wall sector is written standing on
// the room's bottom (SectorPosition), with a note naming it by its number in
// the project's list. AI items get LevelIndex 0; below version code 6
// they are left out with a note. An item whose object the level holds
// neither as a moveable nor as a sprite sequence (the player's object 0
// aside) refuses the build, naming its room and number.
void BuildItems(TBuildContext& c);
void BuildCameras(TBuildContext& c);
// The level index (from 0) of the camera or sink that a trigger names by its
// project number (from 1), once BuildCameras has run: the cameras the build
// left out before it do not count. A number past the project's list names a
// camera the trigger script adds after them. False when the build left that
// very camera out.
bool LevelCameraIndex(TBuildContext& c, int32_t number, int32_t& index);
// A TR1, TR2 or TR3 level holds no flyby cameras: they are all left out, with
// a note; so is a flyby camera of sequence 0 (sequences count from 1).
void BuildFlybyCameras(TBuildContext& c);
void BuildSoundSources(TBuildContext& c);

// ---- triggers --------------------------------------------------------------
// Triggers and commands that cannot be written as they are (unknown kinds,
// parameters past 10 bits, items missing or without a level index, entries
// past the 256-byte buffer) are left out with a note; a full floor data
// refuses the build.
void BuildTriggers(TBuildContext& c);
// The 1-based position of the first project item with the id; -1 when none.
int32_t FindItemById(const tcuarto_list& project, uint32_t id);
// The parameter the action word of a command other than "Item" and
// "Look_at_Item" carries: p1, or p1 - 1 for those counted from 1, and for
// Switch_Camera and Underwater_Flow the level index of the camera or sink the
// project numbers p1 (LevelCameraIndex). False, with `why` for the log after
// the trigger's name, when the command is left out: 0 where the numbers count
// from 1, a camera the build left out, or a parameter past its 10 bits. False
// with `why` empty for "Item", "Look_at_Item" and kinds that do not exist,
// which carry no parameter word.
bool TriggerActionParameter(TBuildContext& c, const ttrigger_command& cmd, int32_t& parameter, std::string& why);
// The name of a command kind, as the trigger editor lists it.
std::string TriggerCommandName(int16_t kind);

// ---- what the level as written names ----------------------------------------
// Run once the trigger script has run, on the level as it will be written.
// A stored trigger whose Switch_Camera or Underwater_Flow names a camera or
// sink past the level's, or whose FlyBy_Camera names a sequence no flyby
// camera has, refuses the build, naming the trigger; a flip command whose
// group no room with an alternate room has is noted.
void CheckTriggerTargets(TBuildContext& c);
// A project sound source that plays a sound past the level's sound map
// refuses the build, naming the sound source.
void CheckSoundSources(TBuildContext& c);

// ---- object texture packing ---------------------------------------------
// The scene's counters the packing reads and writes (16 bits each).
struct TTexturePackCounters {
  uint16_t RoomPageCount = 0;  // read: pages of the texture picture in the store from 1
  uint16_t ObjectPageCount = 0;
  uint16_t MeshTextureCount = 0;
  uint16_t AnimatedWordCount = 0;
  uint16_t KeptRangeCount = 0;
  uint16_t BasePageCount = 0;  // the level's pages in the store from 1000
};
// Packs the base level's mesh, animated and sprite textures into new pages
// with the texture picture's pages behind them and rewrites every reference
// (mesh texture words in place, leaving every other mesh word as it was).
// A level whose faces, ranges or sprites name textures or pages it lacks, or
// whose packing needs more than 256 pages, refuses the step and is left as
// it was. True when the level was packed.
bool AddObjectTextures(TBuildContext& c, TTexturePackCounters& counters, Td3dTexture_buffer& store);

}  // namespace build_steps
