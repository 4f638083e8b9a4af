// One room of a game level: placement, geometry, sector grid, portals,
// lights, placed static meshes and the extra data TRC files keep per room.
//
// Every list is a count followed by a fixed-capacity array (TFixedList: slots
// read as zero until written). Where the game generations
// store an element in different widths the room keeps one array per width
// side by side under the one shared count. Arrays are stored from index 0:
// entry n of a list (1-based) is slot n - 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/fixed_list.h"

// Capacities of the room's lists.
inline constexpr std::size_t kRoomMaxVertices = 1500;
inline constexpr std::size_t kRoomMaxRectangles = 2000;
inline constexpr std::size_t kRoomMaxTriangles = 1250;
inline constexpr std::size_t kRoomMaxSprites = 50;
inline constexpr std::size_t kRoomMaxFogBulbs = 21;
inline constexpr std::size_t kRoomMaxPortals = 20;
inline constexpr std::size_t kRoomMaxSectors = 512;
inline constexpr std::size_t kRoomMaxLights = 50;
// TRC layers a room read from a file may have (each layer holds full-size
// vertex and face blocks).
inline constexpr std::size_t kRoomMaxLayers = 64;
// Placed static meshes a room holds, under every level profile
// (RoomStaticCapacity() in level/profile.h).
inline constexpr std::size_t kRoomMaxStatics = 128;

// ---- vertices --------------------------------------------------------------

// 8-byte form (TR1 files; the build's working form). The vertex pool keeps a
// vertex's shade in the high byte of Light.
struct troom_vertex {
  int16_t X = 0, Y = 0, Z = 0;
  int16_t Light = 0;
  bool operator==(const troom_vertex&) const = default;
};

// 12-byte form (TR2, TR3, TR4 files).
struct troom_vertex12 {
  int16_t X = 0, Y = 0, Z = 0;
  int16_t Light = 0;
  uint16_t Attributes = 0;
  uint16_t Colour = 0;  // 15-bit red-green-blue, 5 bits each, red highest
  bool operator==(const troom_vertex12&) const = default;
};

// 28-byte form (TRC).
struct troom_vertex_trc {
  float X = 0, Y = 0, Z = 0;
  float NormalX = 0, NormalY = 0, NormalZ = 0;
  std::array<uint8_t, 4> Colour{};  // blue, green, red, alpha
  bool operator==(const troom_vertex_trc&) const = default;
};

// ---- faces -----------------------------------------------------------------

// The texture word of a textured face, of a room or of a mesh, as the games
// read it and the build writes it: bits 0-14 the object-texture index, bit 15
// a face flag (double-sided).
inline constexpr uint16_t kFaceTextureIndex = 0x7FFF;
inline constexpr uint16_t kFaceFlagBit = 0x8000;

// 10-byte form: four vertex indices (0-based into the room's vertices) and the
// texture word.
struct troom_rectangle {
  std::array<uint16_t, 4> Vertices{};
  uint16_t Texture = 0;
  bool operator==(const troom_rectangle&) const = default;
};

// 12-byte form (TRC): the same five words and one more (0 from a build).
struct troom_rectangle_trc {
  std::array<uint16_t, 4> Vertices{};
  uint16_t Texture = 0;
  uint16_t Extra = 0;
  bool operator==(const troom_rectangle_trc&) const = default;
};

// 8-byte form.
struct troom_triangle {
  std::array<uint16_t, 3> Vertices{};
  uint16_t Texture = 0;
  bool operator==(const troom_triangle&) const = default;
};

// 10-byte form (TRC).
struct troom_triangle_trc {
  std::array<uint16_t, 3> Vertices{};
  uint16_t Texture = 0;
  uint16_t Extra = 0;
  bool operator==(const troom_triangle_trc&) const = default;
};

struct troom_sprite {
  uint16_t Vertex = 0;
  uint16_t Texture = 0;  // sprite texture index
  bool operator==(const troom_sprite&) const = default;
};

// ---- portals and sectors ---------------------------------------------------

struct troom_portal {
  uint16_t AdjoiningRoom = 0;
  std::array<int16_t, 3> Normal{};
  std::array<std::array<int16_t, 3>, 4> Corners{};  // x, y, z of each corner
  bool operator==(const troom_portal&) const = default;
};

struct troom_sector {
  uint16_t FloorDataIndex = 0;
  // The box index; from version code 5 the box index shifted left by 4 with
  // the footstep material in the low 4 bits.
  uint16_t BoxIndex = 0;
  uint8_t RoomBelow = 0;  // 255 none
  int8_t Floor = 0;       // clicks of 256 units; -127 (0x81) a wall
  uint8_t RoomAbove = 0;  // 255 none
  int8_t Ceiling = 0;
  bool operator==(const troom_sector&) const = default;
};

// ---- lights ----------------------------------------------------------------

// 18-byte form (TR1).
struct troom_light {
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t Intensity = 0;
  uint32_t Fade = 0;
  bool operator==(const troom_light&) const = default;
};

// 24-byte form (TR2, TR3).
struct troom_light24 {
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t Intensity1 = 0;
  uint16_t Intensity2 = 0;
  uint32_t Fade1 = 0;
  uint32_t Fade2 = 0;
  bool operator==(const troom_light24&) const = default;
};

// 46-byte form (TR4).
struct troom_light46 {
  int32_t X = 0, Y = 0, Z = 0;
  uint8_t Red = 0, Green = 0, Blue = 0;
  uint8_t LightType = 0;
  uint8_t Spare = 0;
  uint8_t Intensity = 0;
  // Range and direction values: in, out, length, cut-off, direction x, y, z.
  float In = 0, Out = 0, Length = 0, Cutoff = 0;
  float DirectionX = 0, DirectionY = 0, DirectionZ = 0;
  bool operator==(const troom_light46&) const = default;
};

// 88-byte form (TRC).
struct troom_light_trc {
  std::array<float, 3> Position{};
  std::array<float, 3> Colour{};
  uint32_t Word = 0;
  std::array<float, 5> Ranges{};  // in, out, radius in, radius out, range
  std::array<float, 3> Direction{};
  std::array<int32_t, 3> IntPosition{};
  std::array<int32_t, 3> IntDirection{};
  uint8_t LightType = 0;
  std::array<uint8_t, 3> Filler{};
  bool operator==(const troom_light_trc&) const = default;
};

// ---- placed static meshes --------------------------------------------------

// 18-byte form (TR1).
struct troom_static {
  int32_t X = 0, Y = 0, Z = 0;  // world units
  uint16_t Rotation = 0;
  uint16_t Intensity = 0;
  uint16_t MeshId = 0;  // static mesh id
  bool operator==(const troom_static&) const = default;
};

// 20-byte form (from TR2).
struct troom_static20 {
  int32_t X = 0, Y = 0, Z = 0;
  uint16_t Rotation = 0;
  uint16_t Intensity1 = 0;
  uint16_t Intensity2 = 0;
  uint16_t MeshId = 0;
  bool operator==(const troom_static20&) const = default;
};

struct troom_fog_bulb {
  std::array<uint8_t, 36> Bytes{};  // kept
  bool operator==(const troom_fog_bulb&) const = default;
};

// ---- TRC layers ------------------------------------------------------------

// The 56-byte layer header of TRC files.
struct ttr5_layer_info {
  uint32_t NumVertices = 0;
  uint16_t Word1 = 0;
  uint16_t NumRectangles = 0;
  uint16_t NumTriangles = 0;
  uint16_t Word2 = 0;
  uint32_t Long1 = 0;
  std::array<float, 6> Bounds{};  // x min, y min, z min, x max, y max, z max
  uint32_t Long2 = 0;
  std::array<uint32_t, 3> Constants{};
  bool operator==(const ttr5_layer_info&) const = default;
};

struct ttr5_vertex_block {
  uint16_t Count = 0;
  TFixedList<troom_vertex_trc, kRoomMaxVertices> Vertices;
  bool operator==(const ttr5_vertex_block&) const = default;
};

struct ttr5_rectangle_block {
  uint16_t Count = 0;
  TFixedList<troom_rectangle_trc, kRoomMaxRectangles> Rectangles;
  bool operator==(const ttr5_rectangle_block&) const = default;
};

struct ttr5_triangle_block {
  uint16_t Count = 0;
  TFixedList<troom_triangle_trc, kRoomMaxTriangles> Triangles;
  bool operator==(const ttr5_triangle_block&) const = default;
};

// Vertex indices inside a layer's faces are 0-based into that layer's vertex
// block.
struct ttr5_layers {
  uint32_t Count = 0;
  std::vector<ttr5_vertex_block> VertexBlocks;
  std::vector<ttr5_rectangle_block> RectangleBlocks;
  std::vector<ttr5_triangle_block> TriangleBlocks;
};

// ---- the room --------------------------------------------------------------

struct troom {
  int32_t X = 0, Z = 0;            // origin in world units (1024 per sector)
  int32_t YBottom = 0, YTop = 0;   // y grows downwards: YBottom is the larger
  uint32_t DataSize = 0;           // geometry block size in the file, in words
  uint32_t NumLayers = 0;          // TRC layer count as read
  std::vector<ttr5_layer_info> LayerInfo;
  ttr5_layers Layers;

  uint16_t NumVertices = 0;
  TFixedList<troom_vertex, kRoomMaxVertices> Vertices;
  TFixedList<troom_vertex12, kRoomMaxVertices> Vertices12;
  TFixedList<troom_vertex_trc, kRoomMaxVertices> VerticesTRC;

  uint16_t NumRectangles = 0;
  TFixedList<troom_rectangle, kRoomMaxRectangles> Rectangles;
  TFixedList<troom_rectangle_trc, kRoomMaxRectangles> RectanglesTRC;
  TFixedList<uint8_t, kRoomMaxRectangles> RectangleTurns;

  uint16_t NumTriangles = 0;
  TFixedList<troom_triangle, kRoomMaxTriangles> Triangles;
  TFixedList<troom_triangle_trc, kRoomMaxTriangles> TrianglesTRC;
  TFixedList<uint8_t, kRoomMaxTriangles> TriangleTurns;

  uint16_t NumSprites = 0;
  TFixedList<troom_sprite, kRoomMaxSprites> Sprites;

  uint32_t NumFogBulbs = 0;
  TFixedList<troom_fog_bulb, kRoomMaxFogBulbs> FogBulbs;

  // TRC room header words kept between read and write.
  uint32_t TrcDataSize = 0;
  uint32_t TrcEndSDOffset = 0, TrcStartSDOffset = 0;
  uint32_t TrcSeparator = 0;
  uint32_t TrcEndPortalOffset = 0;
  uint32_t TrcInfoSeparator = 0;
  std::array<uint8_t, 4> TrcColour{};  // blue, green, red, alpha
  std::array<uint8_t, 4> TrcReverbWater{};
  uint32_t TrcFiller1 = 0, TrcFiller2 = 0;
  std::array<uint8_t, 16> TrcCentre{};
  uint32_t TrcSeparator5 = 0;
  uint32_t TrcNumTriangles = 0, TrcNumRectangles = 0;
  uint32_t TrcSeparator6 = 0;
  uint32_t TrcLightDataSize = 0;
  uint32_t TrcNumLights = 0;  // the writer sets NumLights
  // The room's top and bottom as the 32-bit floats the header holds (as
  // read; the writer writes YTop and YBottom instead).
  float TrcYTop = 0, TrcYBottom = 0;
  uint32_t TrcLayerOffset = 0, TrcVerticesOffset = 0, TrcPolyOffset = 0,
           TrcPolyOffset2 = 0, TrcVertexBytes = 0;
  uint32_t TrcTailBytes = 0;
  // The alternate-room word of a TRC room header as read (offset 84); the
  // repacker profile writes it back unchanged.
  uint16_t TrcAlternateWord = 0;
  // The whole TRC room header as read (TrcHeaderRead true after a read). The
  // repacker profile writes back from it every byte the writer does not
  // compute from the room's content: separators, fillers, the words after
  // the flags, the centre and the floats of the room's place.
  bool TrcHeaderRead = false;
  std::array<uint8_t, 216> TrcHeaderBytes{};

  uint16_t NumPortals = 0;
  TFixedList<troom_portal, kRoomMaxPortals> Portals;

  uint16_t NumZSectors = 0, NumXSectors = 0;  // rows (z) and columns (x)
  // Sector (x, z), both 1-based, is slot (x - 1) * NumZSectors + (z - 1).
  TFixedList<troom_sector, kRoomMaxSectors> Sectors;

  std::array<uint8_t, 2> Ambient{};  // first ambient word, as bytes
  uint16_t Ambient2 = 0;
  uint16_t LightMode = 0;

  uint16_t NumLights = 0;
  TFixedList<troom_light, kRoomMaxLights> Lights;
  TFixedList<troom_light24, kRoomMaxLights> Lights24;
  TFixedList<troom_light46, kRoomMaxLights> Lights46;
  TFixedList<troom_light_trc, kRoomMaxLights> LightsTRC;

  uint16_t NumStatics = 0;
  TFixedList<troom_static, kRoomMaxStatics> Statics;
  TFixedList<troom_static20, kRoomMaxStatics> Statics20;

  int16_t AlternateRoom = 0;  // 0-based; -1 (0xFFFF) none
  std::array<uint8_t, 2> Flags{};  // bit 0 of the first byte: water
  uint16_t WaterScheme = 0;
  uint8_t AlternateGroup = 0;
  uint16_t TrcExtra = 0;  // the word after the flags of a TRC room header
  std::array<uint8_t, 4> AmbientColour{};  // red, green, blue, 0
  std::array<uint8_t, 4> LightColour{};    // red, green, blue, 0
  uint8_t AmbientLevel = 0;  // editor ambient level 0..31; never in files

  // The ambient word as a 16-bit value (low byte first in the file).
  uint16_t AmbientWord() const {
    return static_cast<uint16_t>(Ambient[0] | (Ambient[1] << 8));
  }
  void SetAmbientWord(uint16_t value) {
    Ambient[0] = static_cast<uint8_t>(value & 0xFF);
    Ambient[1] = static_cast<uint8_t>(value >> 8);
  }
  uint16_t FlagsWord() const {
    return static_cast<uint16_t>(Flags[0] | (Flags[1] << 8));
  }
  void SetFlagsWord(uint16_t value) {
    Flags[0] = static_cast<uint8_t>(value & 0xFF);
    Flags[1] = static_cast<uint8_t>(value >> 8);
  }
};

// Merges a TRC room's layers into its vertex, rectangle and triangle lists.
// Returns false when the merged vertices or faces do not fit the room, a
// vertex lies at no room coordinate or a face names a vertex its layer does
// not have; `why` (when given) then says which, as a predicate of the room
// ("has a triangle in layer 0 that names vertex 9 of the layer's 4").
bool FlattenTr5Layers(troom& room, std::string* why = nullptr);
