// Room geometry: every face of a project room's sectors goes into one face
// pool as a free-standing quad, which the pool then turns into the game
// room's shared vertices, rectangles and triangles.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "builder/build_steps.h"
#include "level/pools.h"
#include "scene/room_ops.h"

namespace build_steps {
namespace {

constexpr int32_t kUnit = 1024;
constexpr int32_t kFullWall = 3840;  // 15 clicks above the base
constexpr int32_t kHiddenFace = 9999;

// Corner heights 1..4 at indices 0..3.
using TCorners = std::array<double, 4>;

TCorners FloorCorners(const tcuarto_sector& s) {
  TCorners c{};
  CornerHeights(s.FloorSplit, s.Floor, s.FloorClicks, s.FloorShape[0], s.FloorShape[1], s.FloorShape[2],
                s.FloorShape[3], c[0], c[1], c[2], c[3]);
  return c;
}

TCorners CeilingCorners(const tcuarto_sector& s) {
  TCorners c{};
  CornerHeights(s.CeilingSplit, s.Ceiling, s.CeilingClicks, s.CeilingShape[0], s.CeilingShape[1],
                s.CeilingShape[2], s.CeilingShape[3], c[0], c[1], c[2], c[3]);
  return c;
}

double Min4(const TCorners& c) { return std::min(std::min(c[0], c[1]), std::min(c[2], c[3])); }

// The ends P and Q of each side's edge (offsets from the sector's low
// corner), the sector's corners there and the neighbour's.
struct TSide {
  int32_t dc, dr;
  int32_t px, pz, qx, qz;
  int32_t sp, sq;  // sector corner at P, at Q (1..4)
  int32_t np, nq;  // neighbour corner at P, at Q
};
constexpr std::array<TSide, 4> kSides{{
    {0, -1, 0, 0, kUnit, 0, 1, 2, 4, 3},
    {0, 1, kUnit, kUnit, 0, kUnit, 3, 4, 2, 1},
    {-1, 0, 0, kUnit, 0, 0, 4, 1, 3, 2},
    {1, 0, kUnit, 0, kUnit, kUnit, 2, 3, 1, 4},
}};

// Corner points of a sector, 1..4 at indices 0..3 (x, z offsets).
constexpr std::array<std::array<int32_t, 2>, 4> kCornerXZ{{{0, 0}, {kUnit, 0}, {kUnit, kUnit}, {0, kUnit}}};

struct TPoint {
  int32_t X = 0, Y = 0, Z = 0;
};

// The face pool of one room and what went wrong while it was filled.
class TFaceSink {
 public:
  TFaceSink(tbuild_face_pool& pool, uint8_t ambient) : pool_(pool), ambient_(ambient) {}

  // The shade byte of a face record: the room's ambient, bit 7 for a
  // double-sided record.
  uint8_t Shade(const tface_texture& face) const {
    return static_cast<uint8_t>(ambient_ | (face.Attributes & 0x80));
  }
  // A face record's object texture as the routines compare it; an index
  // above the hidden-face mark cannot be a room texture and is remembered.
  int32_t Texture(const tface_texture& face) {
    if (face.ObjectTexture > kHiddenFace && bad_texture_ < 0) bad_texture_ = face.ObjectTexture;
    return face.ObjectTexture;
  }

  void Add(const std::array<TPoint, 4>& p, int32_t texture, uint8_t rotation, uint8_t shade) {
    if (texture < 0 || texture > kHiddenFace) return;
    std::array<int16_t, 12> v{};
    for (std::size_t i = 0; i < 4; ++i) {
      const std::array<int32_t, 3> xyz{p[i].X, p[i].Y, p[i].Z};
      for (std::size_t a = 0; a < 3; ++a) {
        if (xyz[a] < std::numeric_limits<int16_t>::min() || xyz[a] > std::numeric_limits<int16_t>::max()) {
          out_of_range_ = true;
          return;
        }
        v[3 * i + a] = static_cast<int16_t>(xyz[a]);
      }
    }
    if (!AddBuildFace(pool_, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                      static_cast<uint16_t>(texture), shade, static_cast<uint16_t>(rotation & 3))) {
      full_ = true;
    }
  }

  bool Full() const { return full_; }
  bool OutOfRange() const { return out_of_range_; }
  int32_t BadTexture() const { return bad_texture_; }

 private:
  tbuild_face_pool& pool_;
  uint8_t ambient_;
  bool full_ = false;
  bool out_of_range_ = false;
  int32_t bad_texture_ = -1;
};

// Height of wall piece k of a column: ((1 - prev) + w(k)) x 1024 in single
// precision, cut toward zero. Breaks that leave 16 bits give 0x8000 (the
// corners then leave 16 bits too and the room is refused).
int32_t PieceHeight(float prev, float w) {
  const float h = ((1.0f - prev) + w) * 1024.0f;
  if (!(std::fabs(h) < 32768.0f)) return 0x8000;
  return static_cast<int32_t>(std::trunc(h));
}

int32_t TruncUnits(double h) { return static_cast<int32_t>(std::trunc(h * kUnit)); }

// Where one sector's faces go.
struct TFrame {
  TFaceSink& sink;
  int32_t x0, z0;
  int32_t yBottom, yTop;
  int32_t height;  // the room's height in units

  TPoint At(int32_t dx, int32_t dz, int32_t y) const { return {x0 + dx, y, z0 + dz}; }
  TPoint P(const TSide& s, int32_t y) const { return At(s.px, s.pz, y); }
  TPoint Q(const TSide& s, int32_t y) const { return At(s.qx, s.qz, y); }
  TPoint Corner(int32_t k, int32_t y) const {
    return At(kCornerXZ[static_cast<std::size_t>(k - 1)][0], kCornerXZ[static_cast<std::size_t>(k - 1)][1], y);
  }
};

const tface_texture& WallEntry(const tcuarto_sector& s, int32_t group, int32_t k) {
  return s.WallFaces[static_cast<std::size_t>(group * kWallPieces + k)];
}

double At(const TCorners& c, int32_t corner) { return c[static_cast<std::size_t>(corner - 1)]; }

// Lower wall pieces of one side, rising from the room's bottom, where they
// overlap the neighbour's open span.
void AddFloorWallLayers(TFrame& f, const TSide& side, int32_t pieces, const TCorners& nFloor,
                        const TCorners& nCeiling, int32_t door, const tcuarto_sector& s) {
  if (door < 0) return;
  const auto nf = static_cast<int32_t>(std::trunc(std::min(At(nFloor, side.np), At(nFloor, side.nq))));
  const auto nc = static_cast<int32_t>(std::trunc(std::min(At(nCeiling, side.np), At(nCeiling, side.nq))));
  const int32_t yF = f.yBottom - nf * kUnit;
  const int32_t yC = f.yBottom - (f.height - nc) * kUnit;
  const int32_t group = static_cast<int32_t>(&side - kSides.data());
  int32_t y = f.yBottom;
  float prev = 1.0f;
  for (int32_t k = 0; k < pieces; ++k) {
    const float w = s.FloorWallBreaks[static_cast<std::size_t>(k)];
    const int32_t h = PieceHeight(prev, w);
    prev = w;
    if (h != 0 && y - h < yF && y > yC) {
      const tface_texture& e = WallEntry(s, group, k);
      f.sink.Add({f.P(side, y - h), f.Q(side, y - h), f.Q(side, y), f.P(side, y)}, f.sink.Texture(e), e.Rotation,
                 f.sink.Shade(e));
    }
    y -= h;
  }
}

// The tips of a split floor: corners 2 and 4 for kind 1, 1 and 3 for kind 2.
bool IsTip(uint8_t split, int32_t corner) {
  if (split == 1) return corner == 2 || corner == 4;
  if (split == 2) return corner == 1 || corner == 3;
  return false;
}

// Whole wall pieces of group `group` from base unit `from` to the room's top,
// with the given corner points, each piece's texture from its entry.
template <class Quad>
void AddWholePieces(TFrame& f, const tcuarto_sector& s, int32_t group, int32_t from, int32_t y, Quad quad,
                    const tface_texture* shadeOf) {
  float prev = 1.0f;
  for (int32_t k = from; k < f.height; ++k) {
    const float w = s.FloorWallBreaks[static_cast<std::size_t>(k)];
    const int32_t h = PieceHeight(prev, w);
    prev = w;
    const tface_texture& e = WallEntry(s, group, k);
    const uint8_t shade = f.sink.Shade(shadeOf != nullptr ? *shadeOf : e);
    f.sink.Add(quad(y - h, y), f.sink.Texture(e), e.Rotation, shade);
    y -= h;
  }
}

// The closing piece of a lower wall at the sector's floor surface, or whole
// pieces to the room's top beside a split tip raised 15 clicks or more.
void AddFloorWallTop(TFrame& f, const TSide& side, const TCorners& floor, const TCorners& nFloor,
                     const TCorners& nCeiling, int32_t texture, const tcuarto_sector& s) {
  const int32_t group = static_cast<int32_t>(&side - kSides.data());
  const tface_texture& e5 = WallEntry(s, group, 5);
  if (texture < 0 || texture == kHiddenFace) return;
  const int32_t b = s.Floor;
  const double cP = At(floor, side.sp), cQ = At(floor, side.sq);
  const double nfP = At(nFloor, side.np), nfQ = At(nFloor, side.nq);
  const double ncP = At(nCeiling, side.np), ncQ = At(nCeiling, side.nq);
  if (!(f.height - std::min(ncP, ncQ) > b)) return;
  const double m = std::min(std::max(cP, cQ), static_cast<double>(f.height));
  if (std::min(nfP, nfQ) >= m) return;
  if (cP <= nfP && cQ <= nfQ) return;
  const int32_t hP = TruncUnits(cP - b), hQ = TruncUnits(cQ - b);
  const int32_t y = f.yBottom - b * kUnit;
  if (hP == 0 && hQ == 0) return;
  const bool fullWall = (IsTip(s.FloorSplit, side.sp) && hP >= kFullWall) ||
                        (IsTip(s.FloorSplit, side.sq) && hQ >= kFullWall);
  if (fullWall) {
    AddWholePieces(f, s, group, b, y,
                   [&](int32_t top, int32_t bottom) {
                     return std::array<TPoint, 4>{f.P(side, top), f.Q(side, top), f.Q(side, bottom),
                                                  f.P(side, bottom)};
                   },
                   nullptr);
    return;
  }
  f.sink.Add({f.P(side, y - hP), f.Q(side, y - hQ), f.Q(side, y), f.P(side, y)}, texture, e5.Rotation,
             f.sink.Shade(e5));
}

// One triangle of a split floor: its corners, the tip, the face record, the
// diagonal wall's group and its two ends (top-left end first).
struct TFloorTriangle {
  std::array<int32_t, 3> corners;
  int32_t tip;
  int32_t group;
  int32_t wallFrom, wallTo;
};
constexpr std::array<std::array<TFloorTriangle, 2>, 2> kFloorTriangles{{
    {{{{4, 3, 1}, 4, 0, 1, 3}, {{3, 2, 1}, 2, 1, 3, 1}}},
    {{{{4, 2, 1}, 1, 3, 2, 4}, {{4, 3, 2}, 3, 2, 4, 2}}},
}};

void AddFloorFaces(TFrame& f, const TCorners& floor, const TCorners& ceiling, int32_t textureA,
                   const tcuarto_sector& s) {
  if (!(f.height - Min4(ceiling) > Min4(floor))) return;
  std::array<int32_t, 4> h{};
  for (std::size_t k = 0; k < 4; ++k) h[k] = TruncUnits(floor[k]);
  const double b = s.Floor;
  const int32_t hb = TruncUnits(b);
  const auto bw = static_cast<int32_t>(std::trunc(b));
  auto corner = [&](int32_t k) { return f.Corner(k, f.yBottom - h[static_cast<std::size_t>(k - 1)]); };
  if (s.FloorSplit == 0) {
    if (textureA >= 0 && textureA < kHiddenFace) {
      f.sink.Add({corner(4), corner(3), corner(2), corner(1)}, textureA, s.FloorFace.Rotation,
                 f.sink.Shade(s.FloorFace));
    }
    return;
  }
  if (s.FloorSplit != 1 && s.FloorSplit != 2) return;
  const std::array<const tface_texture*, 2> records{&s.FloorFace, &s.FloorFace2};
  const std::array<int32_t, 2> textures{textureA, f.sink.Texture(s.FloorFace2)};
  for (std::size_t t = 0; t < 2; ++t) {
    const TFloorTriangle& tri = kFloorTriangles[s.FloorSplit - 1u][t];
    const tface_texture& record = *records[t];
    const int32_t texture = textures[t];
    if (texture < 0 || texture >= kHiddenFace) continue;
    if (h[static_cast<std::size_t>(tri.tip - 1)] - hb < kFullWall) {
      f.sink.Add({corner(tri.corners[0]), corner(tri.corners[1]), corner(tri.corners[2]), corner(tri.corners[2])},
                 texture, record.Rotation, f.sink.Shade(record));
      continue;
    }
    AddWholePieces(f, s, tri.group, bw, f.yBottom - bw * kUnit,
                   [&](int32_t top, int32_t bottom) {
                     return std::array<TPoint, 4>{f.Corner(tri.wallFrom, top), f.Corner(tri.wallTo, top),
                                                  f.Corner(tri.wallTo, bottom), f.Corner(tri.wallFrom, bottom)};
                   },
                   &record);
  }
}

// Upper wall pieces of one side, hanging from the room's top.
void AddCeilingWallLayers(TFrame& f, const TSide& side, int32_t pieces, const TCorners& nCeiling,
                          const TCorners& nFloor, int32_t door, const tcuarto_sector& s) {
  if (door < 0) return;
  const auto nc = static_cast<int32_t>(std::trunc(std::min(At(nCeiling, side.np), At(nCeiling, side.nq))));
  const auto nf = static_cast<int32_t>(std::trunc(std::min(At(nFloor, side.np), At(nFloor, side.nq))));
  const int32_t yC = f.yTop + nc * kUnit;
  const int32_t yF = f.yTop + (f.height - nf) * kUnit;
  const int32_t group = 4 + static_cast<int32_t>(&side - kSides.data());
  int32_t y = f.yTop;
  float prev = 1.0f;
  for (int32_t k = 0; k < pieces; ++k) {
    const float w = s.CeilingWallBreaks[static_cast<std::size_t>(k)];
    const int32_t h = PieceHeight(prev, w);
    prev = w;
    if (h != 0 && y + h > yC && y < yF) {
      const tface_texture& e = WallEntry(s, group, k);
      f.sink.Add({f.P(side, y), f.Q(side, y), f.Q(side, y + h), f.P(side, y + h)}, f.sink.Texture(e), e.Rotation,
                 f.sink.Shade(e));
    }
    y += h;
  }
}

void AddCeilingWallBottom(TFrame& f, const TSide& side, const TCorners& ceiling, const TCorners& nCeiling,
                          const TCorners& nFloor, int32_t texture, const tcuarto_sector& s) {
  const tface_texture& e5 = WallEntry(s, 4 + static_cast<int32_t>(&side - kSides.data()), 5);
  if (texture < 0 || texture == kHiddenFace) return;
  const int32_t b = s.Ceiling;
  const double cP = At(ceiling, side.sp), cQ = At(ceiling, side.sq);
  const double ncP = At(nCeiling, side.np), ncQ = At(nCeiling, side.nq);
  const double nfP = At(nFloor, side.np), nfQ = At(nFloor, side.nq);
  if (!(f.height - std::min(nfP, nfQ) > b)) return;
  if (std::min(ncP, ncQ) >= std::max(cP, cQ)) return;
  if (cP <= ncP && cQ <= ncQ) return;
  const int32_t hP = TruncUnits(cP - b), hQ = TruncUnits(cQ - b);
  if (hP == 0 && hQ == 0) return;
  const int32_t y = f.yTop + b * kUnit;
  f.sink.Add({f.P(side, y), f.Q(side, y), f.Q(side, y + hQ), f.P(side, y + hP)}, texture, e5.Rotation,
             f.sink.Shade(e5));
}

void AddCeilingFaces(TFrame& f, const TCorners& ceiling, const TCorners& floor, int32_t textureA,
                     const tcuarto_sector& s) {
  if (!(f.height - Min4(floor) > Min4(ceiling))) return;
  auto corner = [&](int32_t k) {
    return f.Corner(k, f.yTop + TruncUnits(ceiling[static_cast<std::size_t>(k - 1)]));
  };
  auto add = [&](std::array<int32_t, 4> k, int32_t texture, const tface_texture& record) {
    if (texture < 0 || texture >= kHiddenFace) return;
    f.sink.Add({corner(k[0]), corner(k[1]), corner(k[2]), corner(k[3])}, texture, record.Rotation,
               f.sink.Shade(record));
  };
  const int32_t textureB = f.sink.Texture(s.CeilingFace2);
  switch (s.CeilingSplit) {
    case 0:
      add({1, 2, 3, 4}, textureA, s.CeilingFace);
      break;
    case 1:
      add({1, 3, 4, 4}, textureA, s.CeilingFace);
      add({1, 2, 3, 3}, textureB, s.CeilingFace2);
      break;
    case 2:
      add({1, 2, 4, 4}, textureA, s.CeilingFace);
      add({2, 3, 4, 4}, textureB, s.CeilingFace2);
      break;
    default:
      break;
  }
}

// The door rule: -1 for a wall of a ring sector that faces a wall-door
// sector of the ring.
int32_t DoorValue(const tcuarto& room, int32_t column, int32_t row, std::size_t side,
                  const tcuarto_sector& neighbour) {
  if (neighbour.WallDoorRoom == 0) return 0;
  if (side <= 1) return (column == 1 || column == room.Width) ? -1 : 0;
  return (row == 1 || row == room.Depth) ? -1 : 0;
}

bool FaceDoor(const tcuarto& room, int32_t column, int32_t row, const tcuarto_sector& s) {
  const bool ring = column == 1 || column == room.Width || row == 1 || row == room.Depth;
  return ring && s.WallDoorRoom != 0;
}

// Whether a room's bases stay within the six pieces a wall column has; the
// first sector that does not is named in `why`.
bool BasesFit(const tcuarto& room, int32_t number, std::string& why) {
  if (room.Height > kWallPieces) {
    why = "room " + std::to_string(number) + ": height " + std::to_string(room.Height) +
          " passes the " + std::to_string(kWallPieces) + " wall pieces of a column";
    return false;
  }
  for (int32_t c = 1; c <= room.Width; ++c) {
    for (int32_t r = 1; r <= room.Depth; ++r) {
      const tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (s.Floor < 0 || s.Floor > kWallPieces || s.Ceiling < 0 || s.Ceiling > kWallPieces) {
        why = Where(number, c, r) + ": floor or ceiling base outside 0.." + std::to_string(kWallPieces);
        return false;
      }
    }
  }
  return true;
}

// The sector beyond a side; nullptr when the side has none.
const tcuarto_sector* Neighbour(const tcuarto& room, int32_t c, int32_t r, const TSide& side) {
  const int32_t nc = c + side.dc, nr = r + side.dr;
  if (nc < 1 || nr < 1 || nc > room.Width || nr > room.Depth) return nullptr;
  return &room.Sectors[static_cast<std::size_t>(nc)][static_cast<std::size_t>(nr)];
}

void FloorPass(TFrame& f, const tcuarto& room, int32_t c, int32_t r) {
  const tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  const TCorners floor = FloorCorners(s);
  for (std::size_t i = 0; i < 4; ++i) {
    const tcuarto_sector* n = Neighbour(room, c, r, kSides[i]);
    if (n == nullptr) continue;
    AddFloorWallLayers(f, kSides[i], s.Floor, FloorCorners(*n), CeilingCorners(*n), DoorValue(room, c, r, i, *n), s);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const tcuarto_sector* n = Neighbour(room, c, r, kSides[i]);
    if (n == nullptr) continue;
    const int32_t texture = DoorValue(room, c, r, i, *n) < 0
                                ? -1
                                : f.sink.Texture(WallEntry(s, static_cast<int32_t>(i), 5));
    AddFloorWallTop(f, kSides[i], floor, FloorCorners(*n), CeilingCorners(*n), texture, s);
  }
  const int32_t texture = FaceDoor(room, c, r, s) ? -1 : f.sink.Texture(s.FloorFace);
  AddFloorFaces(f, floor, CeilingCorners(s), texture, s);
}

void CeilingPass(TFrame& f, const tcuarto& room, int32_t c, int32_t r) {
  const tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  const TCorners ceiling = CeilingCorners(s);
  for (std::size_t i = 0; i < 4; ++i) {
    const tcuarto_sector* n = Neighbour(room, c, r, kSides[i]);
    if (n == nullptr) continue;
    AddCeilingWallLayers(f, kSides[i], s.Ceiling, CeilingCorners(*n), FloorCorners(*n),
                         DoorValue(room, c, r, i, *n), s);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const tcuarto_sector* n = Neighbour(room, c, r, kSides[i]);
    if (n == nullptr) continue;
    const int32_t texture = DoorValue(room, c, r, i, *n) < 0
                                ? -1
                                : f.sink.Texture(WallEntry(s, 4 + static_cast<int32_t>(i), 5));
    AddCeilingWallBottom(f, kSides[i], ceiling, CeilingCorners(*n), FloorCorners(*n), texture, s);
  }
  const int32_t texture = FaceDoor(room, c, r, s) ? -1 : f.sink.Texture(s.CeilingFace);
  AddCeilingFaces(f, ceiling, FloorCorners(s), texture, s);
}

// The turn counts: bits 14-15 of each face's texture word, kept only for
// object textures made for animated sets; the word keeps the bare index.
template <class Face, class Turns>
void SplitTurns(const Ttrlevel& level, Face& faces, uint16_t count, Turns& turns) {
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t& word = faces[i].Texture;
    auto t = static_cast<uint8_t>(word >> 14);
    word = static_cast<uint16_t>(word & 0x3FFF);
    if (word >= level.ObjectTextures.size() || level.ObjectTextures[word].Animated == 0) t = 0;
    turns[i] = t;
  }
}

}  // namespace

void BuildRoomGeometry(TBuildContext& c, int32_t room) {
  tcuarto* project_room = nullptr;
  troom* game_room = nullptr;
  if (!RoomPair(c, room, project_room, game_room)) return;
  std::string why;
  if (!BasesFit(*project_room, room, why)) {
    c.Report.Refuse(why);
    return;
  }
  const tcuarto& pr = *project_room;
  troom& gr = *game_room;
  const auto ambient = static_cast<uint8_t>(pr.AmbientLevel & 0xFF);
  auto pool = std::make_unique<tbuild_face_pool>();
  TFaceSink sink(*pool, ambient);
  const int32_t yTop = gr.YBottom - pr.Height * kUnit;
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t col = 1; col <= pr.Width; ++col) {
      for (int32_t row = 1; row <= pr.Depth; ++row) {
        TFrame f{sink, (col - 1) * kUnit, (row - 1) * kUnit, gr.YBottom, yTop, pr.Height};
        if (pass == 0) {
          FloorPass(f, pr, col, row);
        } else {
          CeilingPass(f, pr, col, row);
        }
      }
    }
  }
  if (sink.BadTexture() >= 0) {
    c.Report.Refuse("room " + std::to_string(room) + ": " +
                    PastLastIndexReason(static_cast<uint32_t>(sink.BadTexture())));
    return;
  }
  if (sink.OutOfRange()) {
    c.Report.Refuse("room " + std::to_string(room) + ": a face corner lies outside the 16-bit coordinates of a room");
    return;
  }
  if (sink.Full()) {
    c.Report.Refuse("room " + std::to_string(room) + ": more than " + std::to_string(kBuildFacePoolCapacity) +
                    " faces");
    return;
  }
  gr.NumRectangles = 0;
  gr.NumTriangles = 0;
  gr.NumVertices = 0;
  const uint32_t left_out = BuildRoomFaces(*pool, gr);
  if (left_out != 0) {
    c.Report.Refuse("room " + std::to_string(room) + ": " + std::to_string(left_out) +
                    " faces do not fit the room's " + std::to_string(kRoomMaxVertices) + " vertices, " +
                    std::to_string(kRoomMaxRectangles) + " rectangles or " + std::to_string(kRoomMaxTriangles) +
                    " triangles");
    return;
  }
  SplitTurns(c.Level, gr.Rectangles, gr.NumRectangles, gr.RectangleTurns);
  SplitTurns(c.Level, gr.Triangles, gr.NumTriangles, gr.TriangleTurns);
}

}  // namespace build_steps
