// The editor's project in memory: one tcuarto_list with its rooms, sector
// grids, face textures and object lists.
//
// Every record here is plain data. The project file stores the records field
// by field, packed, in the order the fields are declared (see
// scene/project_records.h); the in-memory layout is never written as it is.
// Booleans are kept as bytes so that whatever byte a file holds reads back
// and writes out unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/hidden_texture.h"
#include "foundation/gauge.h"

// A short string: a length byte followed by N characters. The bytes behind
// the length are kept as they are.
template <std::size_t N>
struct TShortString {
  static_assert(N <= 255);
  uint8_t Length = 0;
  std::array<char, N> Chars{};

  std::string str() const {
    return std::string(Chars.data(), std::min<std::size_t>(Length, N));
  }
  // Cuts the text to N characters; the bytes behind the new length stay.
  void assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::copy_n(text.data(), n, Chars.data());
    Length = static_cast<uint8_t>(n);
  }
  bool operator==(const TShortString&) const = default;
};

// A fixed list whose entries are numbered 1..N, as the project's object lists
// are counted. Element i is at storage index i - 1.
template <class T, std::size_t N>
struct TOneBasedArray {
  std::array<T, N> Items{};

  static constexpr std::size_t Capacity() { return N; }
  constexpr T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N);
    return Items[i - 1];
  }
  constexpr const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N);
    return Items[i - 1];
  }
  constexpr auto begin() { return Items.begin(); }
  constexpr auto end() { return Items.end(); }
  constexpr auto begin() const { return Items.begin(); }
  constexpr auto end() const { return Items.end(); }
  bool operator==(const TOneBasedArray&) const = default;
};

// A stored colour: red in the low byte, then green, then blue. Unsigned, so
// kept apart from the 2D views' signed TColor.
using TProjectColor = uint32_t;

// Capacities of the project's lists and the room sizes the editor makes.
inline constexpr int kMaxItems = 1024;
inline constexpr int kMaxCameras = 99;
inline constexpr int kMaxFlybys = 128;
inline constexpr int kMaxSounds = 128;
inline constexpr int kMaxAnimSets = 30;
inline constexpr int kMaxAnimFrames = 60;
inline constexpr int kMaxTriggerCommands = 15;
inline constexpr int kMaxRooms = 255;
inline constexpr int kMaxPortals = 10;
inline constexpr int kMaxOrnaments = 128;
inline constexpr int kMaxLights = 25;
inline constexpr int kWallFaceCount = 48;  // 8 groups of 6 pieces
inline constexpr int kWallPieces = 6;
inline constexpr int kMinRoomSide = 3;   // inner size 1 plus the border ring
inline constexpr int kMaxRoomSide = 20;  // inner size 18 plus the border ring
inline constexpr int kMinRoomHeight = 1;
inline constexpr int kMaxRoomHeight = 5;
// Extra room slots the loader keeps behind the last room.
inline constexpr int kSpareRoomSlots = 12;

inline constexpr uint16_t kEndMark = 9998;

struct tuv {
  float u = 0.0f;
  float v = 0.0f;
  bool operator==(const tuv&) const = default;
};

// The texture of one face, and one frame of an animated texture set.
struct tface_texture {
  uint16_t Texture = 0;      // page + 1; 0 none; 9999 hidden face
  std::array<tuv, 4> UV{};   // corners 1..4 at indices 0..3, page units
  uint8_t Flip = 0;          // boolean
  uint8_t Rotation = 0;      // quarter turns 0..3
  uint8_t Attributes = 0;    // bits 0..6 blend attribute, bit 7 double-sided
  uint16_t ObjectTexture = 0;  // written back by the level build
  bool operator==(const tface_texture&) const = default;
};

struct tcuarto_sector {
  int8_t Floor = 0;
  int8_t FloorClicks = 0;
  std::array<int8_t, 4> FloorShape{};  // Front, Back, Left, Right
  int8_t Ceiling = 0;
  int8_t CeilingClicks = 0;
  std::array<int8_t, 4> CeilingShape{};
  uint8_t CeilingDoorRoom = 0;
  uint8_t WallDoorRoom = 0;
  uint8_t FloorDoorRoom = 0;
  uint8_t ClimbFront = 0;
  uint8_t ClimbBack = 0;
  uint8_t ClimbLeft = 0;
  uint8_t ClimbRight = 0;
  uint8_t Monkey = 0;
  uint8_t ClimbBits = 0;
  uint8_t StepSound = 0;  // low nibble footstep sound, high nibble zone
  uint8_t Death = 0;
  // Group g (0..3 lower walls of sides 0..3, 4..7 upper walls), piece k at
  // index 6 g + k.
  std::array<tface_texture, kWallFaceCount> WallFaces{};
  tface_texture FloorFace{};
  tface_texture FloorFace2{};
  tface_texture CeilingFace{};
  tface_texture CeilingFace2{};
  std::array<float, kWallPieces> FloorWallBreaks{};
  std::array<float, kWallPieces> CeilingWallBreaks{};
  uint8_t Marked = 0;
  uint8_t FloorSplit = 0;    // 0 none, 1 and 2 the two diagonals
  uint8_t CeilingSplit = 0;
  uint8_t FloorDoorHalf = 0;
  uint8_t CeilingDoorHalf = 0;
  uint16_t Trigger = 0;  // 1-based project trigger, 0 none
  bool operator==(const tcuarto_sector&) const = default;
};

struct tproject_item {
  uint32_t Id = 0;
  int16_t Room = 0;
  int16_t Column = 0;
  int16_t Row = 0;
  int16_t Height = 0;
  int16_t Moveable = 0;  // index in the moveable catalogue
  uint8_t Orientation = 0;
  int16_t AdjustX = 0;
  int16_t AdjustY = 0;
  int16_t AdjustZ = 0;
  uint8_t Flags = 0;
  uint8_t Amount = 0;
  int8_t Light = 0;
  TProjectColor Colour = 0;
  uint16_t Ocb = 0;
  uint16_t LevelIndex = 0;
  uint8_t TriggerMark = 0;
  bool operator==(const tproject_item&) const = default;
};

struct tproject_camera {
  int16_t Kind = 0;  // 0 camera, anything else a sink
  int16_t Room = 0;
  int16_t Column = 0;
  int16_t Row = 0;
  int16_t Height = 0;
  uint16_t Strength = 0;
  uint16_t Flags = 0;
  bool operator==(const tproject_camera&) const = default;
};

struct tproject_flyby {
  uint8_t Room = 0;
  int16_t Column = 0;
  int16_t Row = 0;
  int16_t Height = 0;
  int16_t Pitch = 0;
  int16_t Yaw = 0;
  uint8_t Sequence = 0;
  uint8_t Number = 0;
  int16_t Roll = 0;
  int16_t Fov = 0;
  uint16_t Timer = 0;
  int16_t Speed = 0;
  uint16_t Flags = 0;
  bool operator==(const tproject_flyby&) const = default;
};

struct tproject_sound {
  uint8_t Room = 0;
  int16_t Column = 0;
  int16_t Row = 0;
  int16_t Height = 0;
  uint16_t Sound = 0;
  int16_t Kind = 0;
  std::array<uint8_t, 12> Spare{};
  bool operator==(const tproject_sound&) const = default;
};

struct ttrigger_command {
  int16_t Kind = 0;
  int32_t Value = 0;
  uint16_t Param2 = 0;
  uint16_t Param3 = 0;
  bool operator==(const ttrigger_command&) const = default;
};

struct tproject_trigger {
  TShortString<100> Text;
  int16_t Kind = 0;
  uint8_t Bits = 0;
  int16_t Timer = 0;
  uint8_t Once = 0;
  uint32_t Item = 0;
  int16_t CommandCount = 0;
  TOneBasedArray<ttrigger_command, kMaxTriggerCommands> Commands;
  uint16_t FloorDataStart = 0;
  uint16_t Parity = 0;
  uint16_t FloorDataLength = 0;
  bool operator==(const tproject_trigger&) const = default;
};

struct tanim_set {
  uint16_t FrameCount = 0;
  TOneBasedArray<tface_texture, kMaxAnimFrames> Frames;
  bool operator==(const tanim_set&) const = default;
};

struct tcuarto_portal {
  uint8_t Facing = 0;  // 0 Front, 1 Back, 2 Left, 3 Right, 4 Ceiling, 5 Floor
  uint8_t TargetRoom = 0;
  int8_t Lift = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint16_t Row = 0;
  uint16_t Column = 0;
  bool operator==(const tcuarto_portal&) const = default;
};

struct tcuarto_ornament {
  uint32_t Mesh = 0;
  uint16_t Row = 0;
  uint16_t Column = 0;
  uint16_t Height = 0;
  uint16_t Orientation = 0;
  int16_t AdjustX = 0;
  int16_t AdjustY = 0;
  int16_t AdjustZ = 0;
  TProjectColor Colour = 0;
  int8_t Light = 0;
  bool operator==(const tcuarto_ornament&) const = default;
};

struct tcuarto_light {
  uint16_t Row = 0;
  uint16_t Column = 0;
  int16_t Height = 0;
  TProjectColor Colour = 0;
  int8_t Brightness = 0;
  uint8_t FallOff = 0;
  int8_t Power = 0;
  int8_t Effect = 0;
  uint8_t AffectFaces = 0;
  uint8_t Fake = 0;
  bool operator==(const tcuarto_light&) const = default;
};

// Sector grid indexed [column][row]: Width + 1 columns of Depth + 1 sectors;
// index 0 in either dimension is allocated and never used.
using tsector_grid = std::vector<std::vector<tcuarto_sector>>;

struct tcuarto {
  uint16_t Depth = 0;   // rows (z), border ring included
  uint16_t Width = 0;   // columns (x), border ring included
  uint16_t Height = 0;  // whole units
  int32_t X = 0;
  int32_t Z = 0;
  int32_t Y = 0;
  TShortString<40> Name;
  uint8_t Water = 0;
  uint8_t Outdoor = 0;
  uint8_t Quicksand = 0;
  uint8_t Sky = 0;
  tsector_grid Sectors;
  uint8_t PortalCount = 0;
  uint8_t CurrentPortal = 0;
  TOneBasedArray<tcuarto_portal, kMaxPortals> Portals;
  int16_t OrnamentCount = 0;
  TOneBasedArray<tcuarto_ornament, kMaxOrnaments> Ornaments;
  int16_t LightCount = 0;
  TOneBasedArray<tcuarto_light, kMaxLights> Lights;
  int16_t CurrentOrnament = 0;
  int16_t CurrentLight = 0;
  int16_t AmbientLevel = 0;
  int16_t LaraLight = 0;
  int16_t SpotLight = 0;
  TProjectColor AmbientColour = 0;
  TProjectColor LaraColour = 0;
  TProjectColor SpotColour = 0;
  int16_t AlternateRoom = 0;
  uint8_t AlternateGroup = 0;
  uint16_t WaterScheme = 0;
  uint16_t EndMark = 0;
  bool operator==(const tcuarto&) const = default;
};

struct tcuarto_list {
  TShortString<100> LevelDescription;
  TShortString<250> Comments;
  TShortString<100> BaseLevelFile;
  TShortString<100> TextureFile;
  TShortString<100> MeshesFile;
  TShortString<100> ScriptFile;
  TShortString<100> NewLevelFile;
  uint8_t CurrentRoom = 0;
  uint8_t NeighbourRoom = 0;  // not stored
  uint8_t RoomCount = 0;
  std::vector<tcuarto> Rooms;  // rooms 1..RoomCount; slot 0 holds no room
  int16_t ItemCount = 0;
  TOneBasedArray<tproject_item, kMaxItems> Items;
  int16_t CurrentItem = 0;
  int16_t TriggerItem = 0;  // not stored
  uint16_t NextItemId = 0;
  int16_t CameraCount = 0;
  TOneBasedArray<tproject_camera, kMaxCameras> Cameras;
  int16_t CurrentCamera = 0;
  int16_t FlybyCount = 0;
  TOneBasedArray<tproject_flyby, kMaxFlybys> Flybys;
  int16_t CurrentFlyby = 0;
  int16_t SoundCount = 0;
  TOneBasedArray<tproject_sound, kMaxSounds> Sounds;
  int16_t CurrentSound = 0;
  int16_t TriggerCount = 0;
  std::vector<tproject_trigger> Triggers;  // trigger k is element k - 1
  int16_t AnimSetCount = 0;
  TOneBasedArray<tanim_set, kMaxAnimSets> AnimSets;
  std::array<int16_t, 3> StartSector{};  // room, column, row; room 0 none
  uint8_t Weather = 0;
  uint8_t ScrollSets = 0;
  std::array<uint8_t, 30> LastTextures{};
  // Progress of a load or save under way (the status window's gauge, moved
  // from 0 to 100 over the rooms); not owned, not stored.
  TGauge* Gauge = nullptr;
};

// The open project.
extern tcuarto_list Project;

// Bytes the project holds in memory: the record itself, its rooms and their
// grids, its triggers.
std::size_t ProjectMemorySize(const tcuarto_list& project);
