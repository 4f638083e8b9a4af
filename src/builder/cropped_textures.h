// Object textures for shortened walls: the displacement of a wall's corners
// as pixel offsets of its texture, the texture's corners moved by them, and
// the level's object texture with exactly those corners (appended when the
// level has none yet).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "builder/sorted_names.h"
#include "level/level.h"

// Horizontal and vertical pixel offsets of corners 0..3, in that order.
using TTextureOffsets = std::array<int16_t, 8>;

// A corner of a wall seen from the front: its position along the wall and its
// height (y grows downward).
struct TWallPoint {
  int16_t H = 0;
  int16_t Y = 0;
};
using TWallCorners = std::array<TWallPoint, 4>;

// The offsets that crop texture t from the uncropped corners to the cropped
// ones, in single precision as the game's tools computed them.
TTextureOffsets CroppedUVs(const tobject_texture& t, uint8_t shape, const TWallCorners& cropped,
                           const TWallCorners& uncropped);

// T's corner pixels (x, y of corners 0..3) moved by the offsets through its
// flip and rotation, on bytes.
std::array<uint8_t, 8> CropTextureCorners(const tobject_texture& t, const TTextureOffsets& offsets);

struct CroppedTextureRec {
  uint16_t Tile = 0;
  std::array<uint8_t, 8> Pixels{};
  uint8_t Attribute = 0;
  uint16_t Index = 0;
  uint8_t Width = 0;
  uint8_t Height = 0;
};

// The list of one run of the cropping step.
class TCroppedTextureList {
 public:
  // Files the level's room textures: every object texture from
  // meshTextureCount on.
  void FileRoomTextures(const Ttrlevel& level, int16_t meshTextureCount);

  // The object texture for texture `texture` cropped by the offsets. An
  // uncropped face (all offsets 0), and a texture index outside the level,
  // keep their own index. A cropped texture that would take index 9999 (the
  // hidden-face mark) or above is not appended: the face keeps its own index
  // and PastLastIndex() names the index.
  uint16_t FindOrAddCroppedTexture(Ttrlevel& level, uint16_t texture, const TTextureOffsets& offsets,
                                   uint8_t shape);

  std::size_t Count() const { return records_.size(); }
  // The first index the list could not give a cropped face, 9999 or above;
  // 0 while every one has its own.
  uint32_t PastLastIndex() const { return past_last_index_; }

 private:
  void File(const CroppedTextureRec& rec, uint16_t keyAttribute);

  std::vector<CroppedTextureRec> records_;
  TSortedNames keys_;
  uint32_t past_last_index_ = 0;
};
