/*
 * Gives every face texture of the project's rooms and every animated frame an object-texture
 * index, filing a new record when no earlier one matches, then writes the records and the animated
 * ranges into the level. BuildRoomTextureTable files all animated frames first, then each room's
 * sectors through FileSector. For each face, FileFace reads the UV corners, applies flip and
 * rotation, cuts a top wall band by the slope, and asks FindOrAddRoomTexture. That table matches
 * faces by page, corner pixels, attribute and triangle kind through its sorted keys, caches
 * answers that cannot change, and stops filing before the hidden-face index. Indices follow on
 * from the mesh textures counted in the base, in filing order, so the order of calls decides every
 * index.
 */
#include "builder/room_textures.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "builder/step_support.h"
#include "foundation/listmem.h"

namespace {

// Positions of the four sides in FloorShape and CeilingShape.
constexpr int kFront = 0, kBack = 1, kLeft = 2, kRight = 3;

// Joins texture, the eight pixels, the attribute and a last field in that order, so equal inputs
// give equal key texts for keys_.
std::string PixelKey(uint16_t texture, const std::array<uint8_t, 8>& pixels, uint8_t attribute,
                     uint8_t last) {
  std::string key = NumToStrW(texture, 2);
  key.reserve(40);
  for (uint8_t p : pixels) key += NumToStrW(p, 4);
  key += NumToStrW(attribute, 2);
  key += NumToStrW(last, 2);
  return key;
}

struct TPixelBox {
  // The bounds start inverted, so the first corner sets both ends of each axis.
  uint8_t XMin = 255, XMax = 0, YMin = 255, YMax = 0;
};

// For example, pixels (10,20, 30,20, 30,40, 10,40) give X 10..30 and Y 20..40.
TPixelBox BoxOf(const std::array<uint8_t, 8>& p) {
  TPixelBox box;
  for (int k = 0; k < 4; ++k) {
    box.XMin = std::min(box.XMin, p[2 * k]);
    box.XMax = std::max(box.XMax, p[2 * k]);
    box.YMin = std::min(box.YMin, p[2 * k + 1]);
    box.YMax = std::max(box.YMax, p[2 * k + 1]);
  }
  return box;
}

// The edge of wall group g (0..7) as its pair of corner heights.
std::pair<double, double> GroupPair(const std::array<double, 4>& c, int group) {
  // Groups g and g + 4 share an edge: 0 is front (corners 0 and 1), 1 back, 2 left and 3 right.
  switch (group % 4) {
    case 0: return {c[0], c[1]};
    case 1: return {c[2], c[3]};
    case 2: return {c[3], c[0]};
    default: return {c[1], c[2]};
  }
}

// V index of corner k in the corner array.
constexpr int V(int k) { return 2 * k + 1; }

// Copies both U and V of a corner.
void CopyCorner(TFaceCorners& c, int to, int from) {
  c[2 * to] = c[2 * from];
  c[2 * to + 1] = c[2 * from + 1];
}

}  // namespace

// The cut of a floor group's top band by the floor's slope; single-precision
// steps.
uint8_t CutFloorBand(TFaceCorners& c, double a, double b) {
  // A zero at one end makes the band a triangle. When b is zero, corner 1 first takes corner 2's
  // UV. If both heights are 1 or more, the quad is left as it is.
  if (a == 0 && b != 0) return kTriangleNoCorner0;
  if (b == 0 && a != 0) {
    CopyCorner(c, 1, 2);
    return kTriangleNoCorner1;
  }
  // A slope within one unit moves corner 1's V toward corner 2 by a - b of their distance. For
  // example, V1 = 0.2, V2 = 0.6, a = 1 and b = 0.5 give step 0.2, so V1 becomes 0.4. The
  // arithmetic is done in float.
  if (a <= 1 && b <= 1 && 0 < b && b < a) {
    const float d = c[V(2)] - c[V(1)];
    const float step = d * static_cast<float>(a - b);
    c[V(1)] = c[V(1)] + step;
  } else if (a <= 1 && b <= 1 && 0 < a && a < b) {
    const float d = c[V(3)] - c[V(0)];
    const float step = d * static_cast<float>(b - a);
    c[V(0)] = c[V(0)] + step;
  }
  return kTriangleNone;
}

// Mirrors CutFloorBand: the zero ends and the V moves fall on corners 2 and 3, and the moves
// subtract.
uint8_t CutCeilingBand(TFaceCorners& c, double a, double b) {
  if (b == 0 && a != 0) return kTriangleNoCorner2;
  if (a == 0 && b != 0) {
    CopyCorner(c, 3, 0);
    return kTriangleNoCorner3;
  }
  if (a <= 1 && b <= 1 && 0 < b && b < a) {
    const float d = c[V(2)] - c[V(1)];
    const float step = d * static_cast<float>(a - b);
    c[V(2)] = c[V(2)] - step;
  } else if (a <= 1 && b <= 1 && 0 < a && a < b) {
    const float d = c[V(3)] - c[V(0)];
    const float step = d * static_cast<float>(b - a);
    c[V(3)] = c[V(3)] - step;
  }
  return kTriangleNone;
}

namespace {

// Split 0 is a quad. Split 1 drops corner 2 and then corner 0; split 2 drops corner 1 and then
// corner 3.
uint8_t FloorFaceKind(uint8_t split, bool second) {
  if (split == 1) return second ? kTriangleNoCorner0 : kTriangleNoCorner2;
  if (split == 2) return second ? kTriangleNoCorner3 : kTriangleNoCorner1;
  return kTriangleNone;
}

// The ceiling drops the corners the floor keeps for the same split.
uint8_t CeilingFaceKind(uint8_t split, bool second) {
  if (split == 1) return second ? kTriangleNoCorner3 : kTriangleNoCorner1;
  if (split == 2) return second ? kTriangleNoCorner0 : kTriangleNoCorner2;
  return kTriangleNone;
}

enum class TBand5 { None, Floor, Ceiling };

// One face record: flip, rotation, the top band's cut, then the filing.
void FileFace(TRoomTextureTable& table, tface_texture& face, uint8_t kind, TBand5 band5,
              double a, double b) {
  TFaceCorners c{};
  for (int k = 0; k < 4; ++k) {
    c[2 * k] = face.UV[k].u;
    c[2 * k + 1] = face.UV[k].v;
  }
  // A flip swaps U between corners 0 and 1 and between corners 3 and 2, leaving V alone. The cut
  // runs after flip and rotation because its corner numbers refer to the turned corners.
  if (face.Flip != 0) {
    std::swap(c[0], c[2]);
    std::swap(c[6], c[4]);
  }
  RotateCorners(c, face.Rotation);
  if (band5 == TBand5::Floor) kind = CutFloorBand(c, a, b);
  if (band5 == TBand5::Ceiling) kind = CutCeilingBand(c, a, b);
  // The index is written back into the face record.
  face.ObjectTexture = table.FindOrAddRoomTexture(face.Texture, face.Attributes, kind, c,
                                                  face.Flip, face.Rotation, false);
}

// The faces of one sector in their filing order.
void FileSector(TRoomTextureTable& table, tcuarto_sector& s) {
  // The floor comes first, then the ceiling. The floor's wall groups are 0..3 and the ceiling's
  // 4..7, each with kWallPieces bands laid out at g * kWallPieces + band. The lower bands of all
  // four groups are filed before the top bands, then the flat face and its second triangle; this
  // order fixes the indices new records get.
  for (int side = 0; side < 2; ++side) {
    const bool ceiling = side == 1;
    const std::array<double, 4> corners = ceiling ? CeilingCorners(s) : FloorCorners(s);
    const int first = ceiling ? 4 : 0;
    for (int band = 0; band < kWallPieces - 1; ++band) {
      for (int g = first; g < first + 4; ++g) {
        FileFace(table, s.WallFaces[static_cast<std::size_t>(g * kWallPieces + band)],
                 kTriangleNone, TBand5::None, 0, 0);
      }
    }
    for (int g = first; g < first + 4; ++g) {
      const auto [a, b] = GroupPair(corners, g);
      FileFace(table, s.WallFaces[static_cast<std::size_t>(g * kWallPieces + kWallPieces - 1)],
               kTriangleNone, ceiling ? TBand5::Ceiling : TBand5::Floor, a, b);
    }
    const uint8_t split = ceiling ? s.CeilingSplit : s.FloorSplit;
    tface_texture& face = ceiling ? s.CeilingFace : s.FloorFace;
    tface_texture& face2 = ceiling ? s.CeilingFace2 : s.FloorFace2;
    auto kindOf = ceiling ? CeilingFaceKind : FloorFaceKind;
    FileFace(table, face, kindOf(split, false), TBand5::None, 0, 0);
    // The second triangle exists only for a split face.
    if (split != 0) FileFace(table, face2, kindOf(split, true), TBand5::None, 0, 0);
  }
}

}  // namespace

std::string CornerKey(uint16_t texture, const std::array<uint8_t, 8>& pixels, uint8_t attribute,
                      uint8_t kind) {
  // The kind is part of the key, so a triangle and a quad with the same pixels get separate
  // records.
  return PixelKey(texture, pixels, attribute, kind);
}

std::string BoxKey(uint16_t texture, const std::array<uint8_t, 8>& pixels, uint8_t attribute) {
  // The key of the upright rectangle bounding the pixels, with kind 0. Faces of any shape inside
  // the same box share it, which lets them find an animated frame filed for that box.
  const TPixelBox box = BoxOf(pixels);
  const std::array<uint8_t, 8> upright{box.XMin, box.YMin, box.XMax, box.YMin,
                                       box.XMax, box.YMax, box.XMin, box.YMax};
  return PixelKey(texture, upright, attribute, 0);
}

uint8_t CornerPixel(float coordinate) {
  // For example, 0.5 gives 128 and then 127, and 0.0 gives -1, which becomes 255.
  const double t = std::trunc(static_cast<double>(coordinate) * 256.0);
  // Only the low byte counts; a value past 64 bits (or no number) keeps none.
  if (!(std::fabs(t) < 9.0e18)) return 255;
  return static_cast<uint8_t>(static_cast<int64_t>(t) - 1);
}

void RotateCorners(TFaceCorners& c, uint32_t n) {
  // Four turns bring every corner back, so only n mod 4 turns change anything.
  for (uint32_t step = 0; step < n % 4; ++step) {
    const TFaceCorners before = c;
    for (int k = 0; k < 4; ++k) {
      const int from = (k + 3) % 4;
      c[2 * k] = before[2 * from];
      c[2 * k + 1] = before[2 * from + 1];
    }
  }
}

std::array<double, 4> FloorCorners(const tcuarto_sector& s) {
  // Without a split, each corner sums the clicks and its two sides' shape values, in quarters: r =
  // 0 with front and left both 2 gives corner 0 = 1.0. A split gives each corner one side only.
  const int r = s.FloorClicks;
  const int f = s.FloorShape[kFront], k = s.FloorShape[kBack];
  const int l = s.FloorShape[kLeft], g = s.FloorShape[kRight];
  switch (s.FloorSplit) {
    case 1: return {(r + l) / 4.0, (r + k) / 4.0, (r + g) / 4.0, (r + f) / 4.0};
    case 2: return {(r + f) / 4.0, (r + g) / 4.0, (r + k) / 4.0, (r + l) / 4.0};
    default: return {(r + f + l) / 4.0, (r + f + g) / 4.0, (r + k + g) / 4.0, (r + k + l) / 4.0};
  }
}

std::array<double, 4> CeilingCorners(const tcuarto_sector& s) {
  const int r = s.CeilingClicks;
  const int f = s.CeilingShape[kFront], k = s.CeilingShape[kBack];
  const int l = s.CeilingShape[kLeft], g = s.CeilingShape[kRight];
  switch (s.CeilingSplit) {
    // With a split, two opposite corners keep the plain clicks.
    case 1: return {r / 4.0, (r + k) / 4.0, r / 4.0, (r + f) / 4.0};
    case 2: return {(r + f) / 4.0, r / 4.0, (r + k) / 4.0, r / 4.0};
    default: return {(r + f + l) / 4.0, (r + f + g) / 4.0, (r + k + g) / 4.0, (r + k + l) / 4.0};
  }
}

uint16_t TRoomTextureTable::FindOrAddRoomTexture(uint16_t texture, uint8_t attribute, uint8_t kind,
                                                 const TFaceCorners& corners, uint8_t flip,
                                                 uint8_t rotation, bool animated) {
  // Neither of these is filed or counted.
  if (texture == 0) return 0;
  if (texture == kHiddenTexture) return kHiddenTexture;
  std::array<uint8_t, 8> pixels{};
  for (std::size_t i = 0; i < 8; ++i) pixels[i] = CornerPixel(corners[i]);
  // The top attribute bit is dropped, so faces differing only there share a record.
  attribute &= 0x7F;

  TFaceKey faceKey;
  // The pixels are packed one byte each for the cached lookup.
  for (std::size_t i = 0; i < 8; ++i) faceKey.Pixels |= uint64_t{pixels[i]} << (8 * i);
  faceKey.Rest = uint32_t{texture} | (uint32_t{attribute} << 16) | (uint32_t{kind} << 24);
  // Animated frames skip both lookups, so each frame always files a record of its own.
  if (!animated) {
    if (auto it = answers_.find(faceKey); it != answers_.end()) return it->second;
  }
  std::string key = CornerKey(texture, pixels, attribute, kind);
  bool lasting = false;
  if (!animated) {
    const std::string box = BoxKey(texture, pixels, attribute);
    // Remembered only when neither key names several records, whose order
    // the later sorts may change.
    lasting = !keys_.IsShared(box) && !keys_.IsShared(key);
    const uint32_t* found = keys_.Find(box);
    // A record found by the box key is used only when it is animated; otherwise the exact corner
    // key decides.
    if (found == nullptr || records_[*found].Animated == 0) found = keys_.Find(key);
    if (found != nullptr) {
      const uint16_t index = records_[*found].Index;
      if (lasting) answers_.emplace(faceKey, index);
      return index;
    }
  }

  // 9999 is the hidden-face mark: a face given it would be left out of its
  // room, and no index above it is a room texture either.
  const std::size_t next = records_.size() + mesh_texture_count_;
  // The count includes the mesh textures: 9000 of them plus 999 records gives 9999, so the face
  // gets 0. Only the first such index is kept.
  if (next >= static_cast<std::size_t>(kHiddenTexture)) {
    if (past_last_index_ == 0) past_last_index_ = static_cast<uint32_t>(next);
    return 0;
  }
  const TPixelBox box = BoxOf(pixels);
  RoomTexRec rec;
  rec.Texture = texture;
  rec.Pixels = pixels;
  rec.Attribute = attribute;
  rec.TriangleKind = kind;
  rec.Index = static_cast<uint16_t>(records_.size() + mesh_texture_count_);
  rec.BoxWidth = static_cast<uint8_t>(box.XMax - box.XMin);
  rec.BoxHeight = static_cast<uint8_t>(box.YMax - box.YMin);
  rec.Flip = animated ? 0 : flip;
  rec.Rotation = animated ? 0 : rotation;
  rec.Animated = animated ? 1 : 0;
  // The key maps to the record's position in records_, not to its index.
  keys_.Add(std::move(key), static_cast<uint32_t>(records_.size()));
  records_.push_back(rec);
  if (animated) {
    // A new frame may change what a face of its box finds.
    answers_.clear();
  } else if (lasting) {
    answers_.emplace(faceKey, rec.Index);
  }
  return rec.Index;
}

void BuildRoomTextureTable(tcuarto_list& project, Ttrlevel& level, const TRoomTextureBase& base,
                           TBuildReport* report) {
  TRoomTextureTable table(base.MeshTextureCount);
  std::string past;  // the first place whose face got no index of its own

  // Sets are numbered from 1, and the counts are clamped to what the arrays can hold.
  const int setCount = std::clamp<int>(project.AnimSetCount, 0, kMaxAnimSets);
  for (int set = 1; set <= setCount; ++set) {
    tanim_set& anim = project.AnimSets[static_cast<std::size_t>(set)];
    const int frames = std::min<int>(anim.FrameCount, kMaxAnimFrames);
    for (int f = 1; f <= frames; ++f) {
      tface_texture& frame = anim.Frames[static_cast<std::size_t>(f)];
      TFaceCorners c{};
      for (int k = 0; k < 4; ++k) {
        c[2 * k] = frame.UV[k].u;
        c[2 * k + 1] = frame.UV[k].v;
      }
      frame.ObjectTexture =
          table.FindOrAddRoomTexture(frame.Texture, frame.Attributes, kTriangleNone, c, 0, 0, true);
      // Checked after each frame, and later after each room, so the place named is the first one
      // during whose filing the table ran out.
      if (past.empty() && table.PastLastIndex() != 0)
        past = "animated set " + std::to_string(set) + ", frame " + std::to_string(f);
    }
  }

  // Slot 0 of Rooms, Sectors and each column is unused, hence the size - 1 bounds.
  const int roomCount = std::min<int>(project.RoomCount, static_cast<int>(project.Rooms.size()) - 1);
  if (level.Gauge != nullptr) level.Gauge->SetMaximum(project.RoomCount);
  for (int r = 1; r <= roomCount; ++r) {
    tcuarto& room = project.Rooms[static_cast<std::size_t>(r)];
    const int width = std::min<int>(room.Width, static_cast<int>(room.Sectors.size()) - 1);
    for (int x = 1; x <= width; ++x) {
      auto& column = room.Sectors[static_cast<std::size_t>(x)];
      const int depth = std::min<int>(room.Depth, static_cast<int>(column.size()) - 1);
      for (int z = 1; z <= depth; ++z) FileSector(table, column[static_cast<std::size_t>(z)]);
    }
    if (past.empty() && table.PastLastIndex() != 0) past = "room " + std::to_string(r);
    level.SetGauge(r);
  }
  // Resets the gauge once all rooms are done.
  level.SetGauge(0);

  // Written only after all filing, since the records are final only then.
  WriteRoomObjectTextures(table.Records(), level, base);
  WriteAnimatedRanges(project, level, base, report);
  // The refusal is reported only when a report is given.
  if (report != nullptr && !past.empty()) report->Refuse(past + ": " + PastLastIndexReason(table.PastLastIndex()));
}
