// Build step 2: the room texture table. Every face texture of the project's
// rooms and every frame of its animated sets becomes an object texture of the
// level being built; the index is written back into the face record. The
// filed records then become the level's object textures in the version's
// form, and the animated sets become animated-texture ranges.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "builder/sorted_names.h"
#include "level/build/build_report.h"
#include "level/level.h"
#include "scene/project.h"

// What build step 1 left for this step.
struct TRoomTextureBase {
  uint16_t ObjectPageCount = 0;    // tiles before the project's pages
  uint16_t MeshTextureCount = 0;   // object textures before the rooms'
  uint16_t AnimatedLastWord = 0;   // last animated word step 1 wrote
  uint16_t AnimatedRangeCount = 0; // ranges step 1 kept
};

// Shapes of a filed face texture: 0 a quad, 1..4 a triangle without corner
// 2, 0, 1 and 3 in turn.
enum : uint8_t {
  kTriangleNone = 0,
  kTriangleNoCorner2 = 1,
  kTriangleNoCorner0 = 2,
  kTriangleNoCorner1 = 3,
  kTriangleNoCorner3 = 4,
};

// One filed face texture.
struct RoomTexRec {
  uint16_t Texture = 0;
  std::array<uint8_t, 8> Pixels{};  // X0, Y0, X1, Y1, X2, Y2, X3, Y3
  uint8_t Attribute = 0;
  uint8_t TriangleKind = 0;
  uint16_t Index = 0;
  uint8_t BoxWidth = 0;
  uint8_t BoxHeight = 0;
  uint8_t Flip = 0;
  uint8_t Rotation = 0;
  uint8_t Animated = 0;
};

// Four (U, V) corners: U0, V0, U1, V1, U2, V2, U3, V3.
using TFaceCorners = std::array<float, 8>;

// The table of one run of the step: the records in filing order and their
// sorted corner keys.
class TRoomTextureTable {
 public:
  explicit TRoomTextureTable(uint16_t meshTextureCount) : mesh_texture_count_(meshTextureCount) {}

  // The object-texture index of one face texture; files a new record when
  // none fits. Texture 0 gives 0 and 9999 gives 9999, filing nothing. A
  // record that would take index 9999 (the hidden-face mark) or above is not
  // filed: the face gets 0 and PastLastIndex() names the index.
  uint16_t FindOrAddRoomTexture(uint16_t texture, uint8_t attribute, uint8_t kind,
                                const TFaceCorners& corners, uint8_t flip, uint8_t rotation,
                                bool animated);

  const std::vector<RoomTexRec>& Records() const { return records_; }
  // The first index the table could not give a face, 9999 or above; 0
  // while every face has its own.
  uint32_t PastLastIndex() const { return past_last_index_; }

 private:
  // A face texture as the table sees it: page, corner pixels, attribute and
  // triangle kind.
  struct TFaceKey {
    uint64_t Pixels = 0;
    uint32_t Rest = 0;  // texture, attribute, kind
    bool operator==(const TFaceKey&) const = default;
  };
  struct TFaceKeyHash {
    std::size_t operator()(const TFaceKey& k) const {
      return std::hash<uint64_t>()(k.Pixels ^ (uint64_t{k.Rest} * 0x9E3779B97F4A7C15ull));
    }
  };

  uint16_t mesh_texture_count_;
  uint32_t past_last_index_ = 0;
  std::vector<RoomTexRec> records_;  // in filing order
  TSortedNames keys_;                // corner key -> record number
  // Answers already given to faces whose keys name one record only: those
  // answers cannot change as the list grows.
  std::unordered_map<TFaceKey, uint16_t, TFaceKeyHash> answers_;
};

// Key texts.
std::string CornerKey(uint16_t texture, const std::array<uint8_t, 8>& pixels, uint8_t attribute,
                      uint8_t kind);
std::string BoxKey(uint16_t texture, const std::array<uint8_t, 8>& pixels, uint8_t attribute);

// The page pixel of a corner coordinate: trunc(c * 256) - 1 modulo 256.
uint8_t CornerPixel(float coordinate);

// Turns the corners n times: corner 0 takes corner 3's (U, V), 1 takes 0's,
// 2 takes 1's and 3 takes 2's.
void RotateCorners(TFaceCorners& corners, uint32_t n);

// The top band (band 5) of a wall group with the corner-height pair (a, b)
// of its edge: the corners cut by the slope, and the triangle kind it leaves.
uint8_t CutFloorBand(TFaceCorners& corners, double a, double b);
uint8_t CutCeilingBand(TFaceCorners& corners, double a, double b);

// Corner heights (whole units) of a sector's floor and ceiling: corner 0
// front-left, 1 front-right, 2 back-right, 3 back-left.
std::array<double, 4> FloorCorners(const tcuarto_sector& sector);
std::array<double, 4> CeilingCorners(const tcuarto_sector& sector);

// The whole step on the project and the level: face records' and animated
// frames' ObjectTexture written, the level's object textures and animated
// ranges written. Gauge per room when the level has one. Frames left out of
// their sets are noted in the report, when one is given. A project whose
// faces need object texture 9999 or above refuses the build in the report,
// naming the index and the first room (or animated frame) that needed it:
// 9999 marks a hidden face, so room faces end at 9998.
void BuildRoomTextureTable(tcuarto_list& project, Ttrlevel& level, const TRoomTextureBase& base,
                           TBuildReport* report = nullptr);

// The second half, on its own: the records as object textures, then the
// animated ranges.
void WriteRoomObjectTextures(const std::vector<RoomTexRec>& records, Ttrlevel& level,
                             const TRoomTextureBase& base);
// A frame of no texture, a frame that is a hidden face, and one whose object
// texture the level does not have are left out of their set; a set left
// without frames adds no range.
void WriteAnimatedRanges(const tcuarto_list& project, Ttrlevel& level, const TRoomTextureBase& base,
                         TBuildReport* report = nullptr);
