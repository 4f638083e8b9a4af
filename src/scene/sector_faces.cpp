/*
 * Builds the drawing-layer faces of one sector for one pass. EmitSectorFaces makes a
 * TSectorEmitter and runs FloorPass or CeilingPass. Each pass first walks the four sides, emitting
 * a column of stacked wall pieces and then the sloped entry-5 piece that follows the corner
 * heights, and ends with the floor or ceiling as one quad or two triangles, chosen by split.
 * Before each face, Tag writes the upper, entry and kind bytes into the caller's pick tag and
 * sends it to GL, and a texture helper binds the texture and returns the four UV corners;
 * TaggedFace turns those bytes back into the face record.
 */
#include "scene/sector_faces.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scene/scene.h"

namespace {

constexpr double kInset = 1.0 / 256.0;  // right and lower corners pulled in
// Compared with a corner's height above Base: with Base 2 and a corner at 6, 6 - 2 = 4 >= 3.75, so
// the floor pass gives that side a full RoomHeight column and no sloped piece.
constexpr double kFullHeight = 3.75;    // a triangle's free corner this high makes a wall

struct TUV {
  long double u = 0, v = 0;
};
using TCorners = std::array<TUV, 4>;  // corners 1..4

// Stands in for a face's own UVs when the scene is untextured or a view texture is used in place
// of the record's.
constexpr TCorners kUnitSquare = {TUV{0, 0}, TUV{1, 0}, TUV{1, 1}, TUV{0, 1}};

struct TPoint2 {
  double x = 0, z = 0;
};

// The ends P and Q of side s, or of diagonal s.
std::pair<TPoint2, TPoint2> Edge(int s, bool diagonal, double X, double Z) {
  // The cell spans x X..X+1 and z Z-1..Z. Sides 0 and 1 run along z = Z and z = Z-1, sides 2 and 3
  // along x = X and x = X+1. Diagonals 0 and 1 join (X, Z) and (X+1, Z-1) in opposite directions,
  // and diagonals 2 and 3 join (X, Z-1) and (X+1, Z).
  if (diagonal) {
    switch (s) {
      case 0: return {{X, Z}, {X + 1, Z - 1}};
      case 1: return {{X + 1, Z - 1}, {X, Z}};
      case 2: return {{X, Z - 1}, {X + 1, Z}};
      default: return {{X + 1, Z}, {X, Z - 1}};
    }
  }
  switch (s) {
    case 0: return {{X, Z}, {X + 1, Z}};
    case 1: return {{X + 1, Z - 1}, {X, Z - 1}};
    case 2: return {{X, Z - 1}, {X, Z}};
    default: return {{X + 1, Z}, {X + 1, Z - 1}};
  }
}

// One corner of a floor or ceiling triangle: its texture corner (1..4) and
// position.
struct TVertex {
  // Texture corner number, 1-based; Triangle reads uv[corner - 1].
  int corner;
  double x, y, z;
};
using TTriangle = std::array<TVertex, 3>;

// Corner indices (0-based) at P and Q of side s.
constexpr int kSideCorners[4][2] = {{0, 1}, {2, 3}, {3, 0}, {1, 2}};

// The free corner (0-based) of the triangle holding side s of a split floor.
int FreeCorner(int split, int s) {
  // Answers a 0-based index into view Corners. FloorPass calls this only for split 1 or 2, because
  // the && before it short-circuits for other splits.
  if (split == 1) return (s == 0 || s == 3) ? 1 : 3;
  return (s == 0 || s == 2) ? 0 : 2;
}

// Lives for one EmitSectorFaces call. It writes face bytes into the caller's tag and reads only
// its own copy of the view.
class TSectorEmitter {
 public:
  TSectorEmitter(tr_scene& scene, const tcuarto_sector& sector, TPickTag& tag, const tsector_view& view)
      : scene_(scene), gl_(scene.GL), sector_(sector), tag_(tag), view_(view) {}

  void FloorPass(double X, double Y, double Z, int split);
  void CeilingPass(double X, double Y, double Z, int split);

 private:
  // group is the first wall group (0 floor, 4 ceiling), and side or diagonal s is added to it.
  // hanging makes pieces grow downward from Y. upper is the tag's Upper byte, and diagonal makes
  // Edge pick a diagonal.
  struct TColumn {
    int group;
    const std::array<float, kWallPieces>* breaks;
    bool hanging;
    uint8_t upper;
    bool diagonal;
  };

  // last_ lets FaceUVs restore this colour when it shows texture attribute 0.
  void MakeCurrent(TColor colour) {
    last_ = colour;
    gl_.SetColorFromTColor(colour);
  }
  void Tag(uint8_t upper, uint8_t entry, uint8_t kind) {
    tag_.Upper = upper;
    tag_.Entry = entry;
    tag_.FaceKind = kind;
    gl_.SetPickTag(tag_);
  }
  // Six records per group: groups 0..3 are the floor sides and 4..7 the ceiling sides, the same
  // indexing TaggedFace uses.
  const tface_texture& Wall(int group, int entry) const {
    return sector_.WallFaces[static_cast<std::size_t>(6 * group + entry)];
  }

  TCorners FaceUVs(const tface_texture& face);
  TCorners SetFaceTexture(uint16_t viewTexture, const tface_texture& face);
  TCorners WallTexture(int s, const tface_texture& record);
  void EmitColumn(const TColumn& column, int s, double X, double Y, double Z, double count);
  void Quad(const TPoint2& p, double yp1, const TPoint2& q, double yq2, double yq3, double yp4, const TCorners& c);
  void FlatQuad(const std::array<TVertex, 4>& v, const TCorners& c);
  void Triangle(int which, uint8_t upper, const tface_texture& record, const TTriangle& v);
  void FloorFaces(double X, double Y, double Z, int split);
  void CeilingFaces(double X, double Y, double Z, int split);

  tr_scene& scene_;
  TxGL& gl_;
  const tcuarto_sector& sector_;
  TPickTag& tag_;
  const tsector_view view_;  // copied on entry
  TColor last_ = 0;
};

// Pulls the right and lower corners in, then applies the record's flip and rotation. An untextured
// scene drops all of that for the unit square.
TCorners TSectorEmitter::FaceUVs(const tface_texture& face) {
  TCorners c;
  for (std::size_t i = 0; i < 4; ++i) c[i] = {face.UV[i].u, face.UV[i].v};
  c[1].u -= kInset;
  c[2].u -= kInset;
  c[2].v -= kInset;
  c[3].v -= kInset;
  if (face.Flip != 0) {
    std::swap(c[0].u, c[1].u);
    std::swap(c[2].u, c[3].u);
  }
  // Each turn shifts the UVs one corner on. After one turn, corner 1 holds what corner 4 had.
  for (int turn = 0; turn < face.Rotation % 4; ++turn) c = {c[3], c[0], c[1], c[2]};
  if (!scene_.Textured) c = kUnitSquare;
  if (scene_.ShowTextureAttrib) {
    // Low seven attribute bits: 0 restores the last MakeCurrent colour, 1 tints green, 2 tints
    // blue, and any other value leaves the colour unchanged.
    switch (face.Attributes & 127) {
      case 0: gl_.SetColorFromTColor(last_); break;
      case 1: gl_.SetColor(0, 255, 0); break;
      case 2: gl_.SetColor(0, 0, 255); break;
      default: break;
    }
  }
  return c;
}

TCorners TSectorEmitter::SetFaceTexture(uint16_t viewTexture, const tface_texture& face) {
  TCorners c = FaceUVs(face);
  // A hidden record keeps the hidden texture. Otherwise the view's texture is the fallback: with
  // Textured on, record texture 12 and view texture 7, t is 7, which is not above 6000, so texture
  // 12 is bound with the record's UVs.
  const int32_t t = face.Texture == kHiddenTexture ? kHiddenTexture : viewTexture;
  if (!scene_.Textured || face.Texture == 0 || t > 6000) {
    gl_.SetTexture(t);
    c = kUnitSquare;
  } else {
    gl_.SetTexture(face.Texture);
  }
  return c;
}

TCorners TSectorEmitter::WallTexture(int s, const tface_texture& record) {
  // Without textures the side's view texture is bound, but a hidden record still shows as hidden.
  // In both cases FaceUVs gives the unit square when untextured.
  if (!scene_.Textured && record.Texture != kHiddenTexture) {
    gl_.SetTexture(view_.SideTexture[static_cast<std::size_t>(s)]);
  } else {
    gl_.SetTexture(record.Texture);
  }
  return FaceUVs(record);
}

// Texture corners 1 and 2 lie at P and Q with heights yp1 and yq2, and corners 3 and 4 at Q and P
// with heights yq3 and yp4. Callers pass the top edge first.
void TSectorEmitter::Quad(const TPoint2& p, double yp1, const TPoint2& q, double yq2, double yq3, double yp4,
                          const TCorners& c) {
  const auto f = [](double v) { return static_cast<float>(v); };
  gl_.AddQuad(f(p.x), f(yp1), f(p.z), c[0].u, c[0].v, f(q.x), f(yq2), f(q.z), c[1].u, c[1].v,
              f(q.x), f(yq3), f(q.z), c[2].u, c[2].v, f(p.x), f(yp4), f(p.z), c[3].u, c[3].v);
}

// A floor or ceiling quad: four corners in the order given, corner i with
// texture corner i.
void TSectorEmitter::FlatQuad(const std::array<TVertex, 4>& v, const TCorners& c) {
  const auto f = [](double value) { return static_cast<float>(value); };
  gl_.AddQuad(f(v[0].x), f(v[0].y), f(v[0].z), c[0].u, c[0].v, f(v[1].x), f(v[1].y), f(v[1].z), c[1].u, c[1].v,
              f(v[2].x), f(v[2].y), f(v[2].z), c[2].u, c[2].v, f(v[3].x), f(v[3].y), f(v[3].z), c[3].u, c[3].v);
}

// A wall column of Trunc(count) pieces. A group holds six records and
// breaks: pieces past the sixth use the sixth's.
void TSectorEmitter::EmitColumn(const TColumn& column, int s, double X, double Y, double Z, double count) {
  // Truncating drops a fractional piece. The test also refuses zero, negative and NaN counts.
  const double pieces = std::trunc(count);
  if (!(pieces > 0)) return;
  const auto [P, Q] = Edge(s, column.diagonal, X, Z);
  double y = Y, prev = 1.0;
  for (int64_t k = 0; k < static_cast<int64_t>(pieces); ++k) {
    const auto entry = static_cast<int>(std::min<int64_t>(k, kWallPieces - 1));
    const double b = (*column.breaks)[static_cast<std::size_t>(entry)];
    // Each piece spans from the previous break to this one, one unit up, with prev starting at 1.
    // With breaks 0.25 and 0.5, the pieces are 0.25 and 1.25 high. Past the sixth piece the break
    // repeats, so each further piece is exactly 1 high.
    const double step = (1.0 - prev) + b;
    Tag(column.upper, static_cast<uint8_t>(entry), static_cast<uint8_t>(s));
    // A diagonal column passes its diagonal number as s, so diagonal n uses side n's records, tag
    // kind and side texture.
    const TCorners c = WallTexture(s, Wall(column.group + s, entry));
    const double bottom = column.hanging ? y - step : y;
    const double top = column.hanging ? y : y + step;
    Quad(P, top, Q, top, bottom, bottom, c);
    // The next piece starts where this one ended: below it when hanging, above it when rising.
    y = column.hanging ? bottom : top;
    prev = b;
  }
}

void TSectorEmitter::Triangle(int which, uint8_t upper, const tface_texture& record, const TTriangle& v) {
  // Sets the colour without MakeCurrent, so last_ keeps what was set before. Entry is 0 or 1 and
  // kind 4, which TaggedFace maps to the first or second face record.
  gl_.SetColorFromTColor(view_.FaceColour);
  Tag(upper, static_cast<uint8_t>(which), 4);
  const TCorners uv = SetFaceTexture(view_.FaceTexture[static_cast<std::size_t>(which)], record);
  const auto f = [](double value) { return static_cast<float>(value); };
  const auto& a = uv[static_cast<std::size_t>(v[0].corner - 1)];
  const auto& b = uv[static_cast<std::size_t>(v[1].corner - 1)];
  const auto& c = uv[static_cast<std::size_t>(v[2].corner - 1)];
  gl_.AddTriangle(f(v[0].x), f(v[0].y), f(v[0].z), a.u, a.v, f(v[1].x), f(v[1].y), f(v[1].z), b.u, b.v,
                  f(v[2].x), f(v[2].y), f(v[2].z), c.u, c.v);
}

void TSectorEmitter::FloorPass(double X, double Y, double Z, int split) {
  const double base = view_.Base;
  const double H = view_.RoomHeight;
  const auto h = [&](int i) { return static_cast<double>(view_.Corners[static_cast<std::size_t>(i)]) - base; };
  const TColumn lower{0, &sector_.FloorWallBreaks, false, 0, false};
  for (int s = 0; s < 4; ++s) {
    if (view_.SideTexture[static_cast<std::size_t>(s)] == 0) continue;
    MakeCurrent(view_.SideColour[static_cast<std::size_t>(s)]);
    // A high free corner turns this side into one column of RoomHeight pieces with no sloped
    // piece. Otherwise Base pieces are followed by the entry-5 slope.
    const bool full = (split == 1 || split == 2) && h(FreeCorner(split, s)) >= kFullHeight;
    EmitColumn(lower, s, X, Y, Z, full ? H : base);
    if (full) continue;
    Tag(0, 5, static_cast<uint8_t>(s));
    TCorners c = WallTexture(s, Wall(s, 5));
    const double hP = h(kSideCorners[s][0]), hQ = h(kSideCorners[s][1]);
    // An end with zero height collapses its top UV onto the bottom one, so the piece tapers to a
    // point there.
    if (hQ == 0) c[1] = c[2];
    if (hP == 0) c[0] = c[3];
    // When both ends are at most 1 high, the lower end's top v moves toward the bottom by the
    // height difference. With hP 1 and hQ 0.5, c[1].v moves halfway to c[2].v.
    if (hP <= 1 && hQ <= 1 && 0 < hQ && hQ < hP) c[1].v += (hP - hQ) * (c[2].v - c[1].v);
    if (hP <= 1 && hQ <= 1 && 0 < hP && hP < hQ) c[0].v += (hQ - hP) * (c[3].v - c[0].v);
    const auto [P, Q] = Edge(s, false, X, Z);
    Quad(P, Y + base + hP, Q, Y + base + hQ, Y + base, Y + base, c);
  }
  FloorFaces(X, Y, Z, split);
}

void TSectorEmitter::FloorFaces(double X, double Y, double Z, int split) {
  MakeCurrent(view_.FaceColour);
  // Corners already include Base, so they are added to Y directly. Both c and high take 1-based
  // corner numbers.
  const auto c = [&](int i) { return Y + view_.Corners[static_cast<std::size_t>(i - 1)]; };
  const double base = view_.Base;
  const auto high = [&](int i) { return view_.Corners[static_cast<std::size_t>(i - 1)] - base >= kFullHeight; };
  const TColumn diagonal{0, &sector_.FloorWallBreaks, false, 0, true};
  // A triangle of view texture `which`, or the diagonal wall that takes its
  // place when its free corner is high.
  const auto triangle = [&](int which, const tface_texture& record, bool wall, int diagonalNumber,
                            const TTriangle& v) {
    // A triangle whose view texture is 0 is neither drawn nor replaced by a wall.
    if (view_.FaceTexture[static_cast<std::size_t>(which)] == 0) return;
    if (!wall) {
      Triangle(which, 0, record, v);
      return;
    }
    gl_.SetColorFromTColor(view_.FaceColour);
    EmitColumn(diagonal, diagonalNumber, X, Y, Z, view_.RoomHeight);
  };
  // Split 0 draws one quad from FloorFace. Splits 1 and 2 cut along different diagonals into two
  // triangles, and any other split draws no floor.
  switch (split) {
    case 0:
      if (view_.FaceTexture[0] == 0) break;
      Tag(0, 0, 4);
      FlatQuad({TVertex{1, X, c(4), Z - 1}, TVertex{2, X + 1, c(3), Z - 1}, TVertex{3, X + 1, c(2), Z},
                TVertex{4, X, c(1), Z}},
               SetFaceTexture(view_.FaceTexture[0], sector_.FloorFace));
      break;
    case 1:
      triangle(0, sector_.FloorFace, high(4), 0,
               {TVertex{1, X, c(4), Z - 1}, TVertex{2, X + 1, c(3), Z - 1}, TVertex{4, X, c(1), Z}});
      triangle(1, sector_.FloorFace2, high(2), 1,
               {TVertex{2, X + 1, c(3), Z - 1}, TVertex{3, X + 1, c(2), Z}, TVertex{4, X, c(1), Z}});
      break;
    case 2:
      triangle(1, sector_.FloorFace2, high(3), 2,
               {TVertex{1, X, c(4), Z - 1}, TVertex{2, X + 1, c(3), Z - 1}, TVertex{3, X + 1, c(2), Z}});
      triangle(0, sector_.FloorFace, high(1), 3,
               {TVertex{1, X, c(4), Z - 1}, TVertex{3, X + 1, c(2), Z}, TVertex{4, X, c(1), Z}});
      break;
    default:
      break;
  }
}

// Mirrors FloorPass with group 4, Upper byte 1 and hanging pieces. There is no full-height check
// here, so every textured side gets Base pieces and then a slope.
void TSectorEmitter::CeilingPass(double X, double Y, double Z, int split) {
  const double base = view_.Base;
  const auto h = [&](int i) { return static_cast<double>(view_.Corners[static_cast<std::size_t>(i)]) - base; };
  const TColumn upper{4, &sector_.CeilingWallBreaks, true, 1, false};
  for (int s = 0; s < 4; ++s) {
    if (view_.SideTexture[static_cast<std::size_t>(s)] == 0) continue;
    MakeCurrent(view_.SideColour[static_cast<std::size_t>(s)]);
    EmitColumn(upper, s, X, Y, Z, base);
    Tag(1, 5, static_cast<uint8_t>(s));
    TCorners c = WallTexture(s, Wall(4 + s, 5));
    const double hP = h(kSideCorners[s][0]), hQ = h(kSideCorners[s][1]);
    // Zero-height ends collapse the bottom UV onto the top, and partial heights pull the lower
    // end's bottom v upward, the reverse of the floor.
    if (hP == 0) c[3] = c[0];
    if (hQ == 0) c[2] = c[1];
    if (hP <= 1 && hQ <= 1 && 0 < hQ && hQ < hP) c[2].v -= (hP - hQ) * (c[2].v - c[1].v);
    if (hP <= 1 && hQ <= 1 && 0 < hP && hP < hQ) c[3].v -= (hQ - hP) * (c[3].v - c[0].v);
    const auto [P, Q] = Edge(s, false, X, Z);
    // The top edge sits at Y - base, and the slope hangs hP and hQ below it.
    Quad(P, Y - base, Q, Y - base, Y - base - hQ, Y - base - hP, c);
  }
  CeilingFaces(X, Y, Z, split);
}

void TSectorEmitter::CeilingFaces(double X, double Y, double Z, int split) {
  MakeCurrent(view_.FaceColour);
  // Heights are measured downward from Y. The vertex order starts at (X, Z), opposite to the
  // floor's, and no triangle ever becomes a wall.
  const auto e = [&](int i) { return Y - view_.Corners[static_cast<std::size_t>(i - 1)]; };
  const auto triangle = [&](int which, const tface_texture& record, const TTriangle& v) {
    if (view_.FaceTexture[static_cast<std::size_t>(which)] != 0) Triangle(which, 1, record, v);
  };
  switch (split) {
    case 0:
      if (view_.FaceTexture[0] == 0) break;
      Tag(1, 0, 4);
      FlatQuad({TVertex{1, X, e(1), Z}, TVertex{2, X + 1, e(2), Z}, TVertex{3, X + 1, e(3), Z - 1},
                TVertex{4, X, e(4), Z - 1}},
               SetFaceTexture(view_.FaceTexture[0], sector_.CeilingFace));
      break;
    case 1:
      triangle(0, sector_.CeilingFace,
               {TVertex{1, X, e(1), Z}, TVertex{3, X + 1, e(3), Z - 1}, TVertex{4, X, e(4), Z - 1}});
      triangle(1, sector_.CeilingFace2,
               {TVertex{1, X, e(1), Z}, TVertex{2, X + 1, e(2), Z}, TVertex{3, X + 1, e(3), Z - 1}});
      break;
    case 2:
      triangle(0, sector_.CeilingFace,
               {TVertex{1, X, e(1), Z}, TVertex{2, X + 1, e(2), Z}, TVertex{4, X, e(4), Z - 1}});
      triangle(1, sector_.CeilingFace2,
               {TVertex{2, X + 1, e(2), Z}, TVertex{3, X + 1, e(3), Z - 1}, TVertex{4, X, e(4), Z - 1}});
      break;
    default:
      break;
  }
}

}  // namespace

// Reverses the bytes Tag writes. For example, Upper 1, kind 2 and entry 5 give index 6 * (4 + 2) +
// 5 = 41. Diagonal pieces map back to the side records they were drawn with.
const tface_texture* TaggedFace(const tcuarto_sector& sector, const TPickTag& tag) {
  if (tag.Upper > 1) return nullptr;
  if (tag.FaceKind <= 3) {
    if (tag.Entry >= kWallPieces) return nullptr;
    return &sector.WallFaces[static_cast<std::size_t>(6 * (4 * tag.Upper + tag.FaceKind) + tag.Entry)];
  }
  if (tag.FaceKind != 4 || tag.Entry > 1) return nullptr;
  if (tag.Upper == 0) return tag.Entry == 0 ? &sector.FloorFace : &sector.FloorFace2;
  return tag.Entry == 0 ? &sector.CeilingFace : &sector.CeilingFace2;
}

void EmitSectorFaces(tr_scene& scene, const tcuarto_sector& sector, TPickTag& tag, float X, float Y, float Z,
                     const tsector_view& view, int split) {
  // Any Pass other than 0 runs the ceiling pass. The tag is left holding the bytes of the last
  // face emitted.
  TSectorEmitter emitter(scene, sector, tag, view);
  if (view.Pass == 0) {
    emitter.FloorPass(X, Y, Z, split);
  } else {
    emitter.CeilingPass(X, Y, Z, split);
  }
}
