/*
 * Shortens room walls that other faces of the same room cover, and rebuilds each room's faces to
 * match. CoverRecords turns a level room's rectangles and triangles into FaceCoverRec records with
 * an orientation kind; a triangle repeats corner 2 as corner 3. CropWalls runs each non-animated
 * wall against partner faces through the rule table, which moves corner heights or hides the wall.
 * Restore tests undo out-of-range results, and Collapse turns walls with coinciding corners into
 * triangles. FixSemiHiddenRoomFaces does this room by room, gives each wall a cropped object
 * texture from one list shared by all rooms, refills the face pool, rebuilds the room and splits
 * the turn bits back out of the texture fields.
 */
#include "builder/face_cropping.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "builder/cropped_textures.h"
#include "builder/step_support.h"

namespace {

// ApplyRule treats RaiseBottom and LowerTop alike; only Hide takes its own path.
enum class TCropKind : uint8_t { RaiseBottom, LowerTop, Hide };
// The two forms of a height test: top <= p < bottom, or top < p <= bottom.
enum class TBand : uint8_t { ClosedTop, ClosedBottom };

// One height test: the y of partner corner P must lie between the y of wall corners WTop and
// WBottom, bounded as the rule's band says.
struct THeightPart {
  uint8_t P, WTop, WBottom;
};

// One row of the cropping table.
struct TCropRule {
  // Wall and Partner are orientation kinds, and both must equal the faces' kinds for the rule to
  // be tried.
  uint8_t Wall;
  uint8_t Partner;
  uint8_t Shapes;  // bit s: partner shape s qualifies; 0: any shape
  TCropKind Kind;
  // Hide: P[Corner] = W[Corner]. Otherwise the plan test: P[XPairs[i][0]].x
  // = W[XPairs[i][1]].x, the same on z for the ZPairs in use.
  uint8_t Corner = 0;
  std::array<std::array<uint8_t, 2>, 2> XPairs{};
  // Only the first ZCount entries of ZPairs are tested, while both XPairs are always tested.
  uint8_t ZCount = 0;
  std::array<std::array<uint8_t, 2>, 2> ZPairs{};
  TBand Band = TBand::ClosedTop;
  // The rule fires when either of its two height tests passes.
  std::array<THeightPart, 2> Parts{};
  // Result: Cropped[SetA].y := P[FromA].y, Cropped[SetB].y := P[FromB].y.
  uint8_t SetA = 0, FromA = 0, SetB = 0, FromB = 0;
};

// Masks over partner shapes: bit s admits shape s, so kShapes23 admits triangle shapes 2 and 3
// only.
constexpr uint8_t kShapes23 = (1 << 2) | (1 << 3);
constexpr uint8_t kShape2 = 1 << 2;

// A non-hide rule; Corner is left at 0 because ApplyRule reads it only for Hide.
constexpr TCropRule Crop(uint8_t wall, uint8_t partner, uint8_t shapes, TCropKind kind,
                         std::array<std::array<uint8_t, 2>, 2> xs, uint8_t zCount,
                         std::array<std::array<uint8_t, 2>, 2> zs, TBand band,
                         std::array<THeightPart, 2> parts, uint8_t setA, uint8_t fromA,
                         uint8_t setB, uint8_t fromB) {
  return TCropRule{wall, partner, shapes, kind, 0, xs, zCount, zs, band, parts, setA, fromA, setB, fromB};
}
// A hide rule: Shapes is 0, so a partner of any shape qualifies, and only Corner is read.
constexpr TCropRule Hide(uint8_t wall, uint8_t partner, uint8_t corner) {
  return TCropRule{wall, partner, 0, TCropKind::Hide, corner, {}, 0, {}, TBand::ClosedTop, {}, 0, 0, 0, 0};
}

using K = TCropKind;
using B = TBand;

// The cropping table, in its order.
constexpr TCropRule kCropRules[] = {
    Crop(1, 5, 0, K::RaiseBottom, {{{0, 0}, {1, 1}}}, 2, {{{0, 0}, {1, 1}}}, B::ClosedTop,
         {{{0, 0, 3}, {1, 1, 2}}}, 2, 1, 3, 0),
    Crop(1, 6, 0, K::LowerTop, {{{3, 0}, {2, 1}}}, 2, {{{3, 0}, {2, 1}}}, B::ClosedBottom,
         {{{3, 0, 3}, {2, 1, 2}}}, 0, 3, 1, 2),
    Hide(1, 7, 1),
    Hide(1, 10, 0),
    Crop(1, 6, kShapes23, K::LowerTop, {{{2, 0}, {1, 1}}}, 1, {{{2, 0}}}, B::ClosedTop,
         {{{2, 0, 3}, {1, 1, 2}}}, 0, 2, 1, 1),

    Crop(2, 5, 0, K::RaiseBottom, {{{3, 1}, {2, 0}}}, 1, {{{3, 1}}}, B::ClosedTop,
         {{{3, 1, 2}, {2, 0, 3}}}, 2, 3, 3, 2),
    Crop(2, 6, 0, K::LowerTop, {{{0, 1}, {1, 0}}}, 1, {{{0, 1}}}, B::ClosedBottom,
         {{{0, 1, 2}, {1, 0, 3}}}, 0, 1, 1, 0),
    Hide(2, 8, 1),
    Hide(2, 9, 0),
    Crop(2, 5, kShapes23, K::RaiseBottom, {{{2, 2}, {1, 3}}}, 1, {{{2, 2}}}, B::ClosedTop,
         {{{2, 1, 2}, {1, 0, 3}}}, 2, 2, 3, 1),

    Crop(3, 5, 0, K::RaiseBottom, {{{1, 0}, {2, 1}}}, 1, {{{1, 0}}}, B::ClosedTop,
         {{{1, 0, 3}, {2, 1, 2}}}, 2, 2, 3, 1),
    Crop(3, 6, 0, K::LowerTop, {{{2, 0}, {1, 1}}}, 1, {{{2, 0}}}, B::ClosedBottom,
         {{{2, 0, 3}, {1, 1, 2}}}, 0, 2, 1, 1),
    Hide(3, 8, 0),
    Hide(3, 10, 1),
    Crop(3, 5, kShape2, K::RaiseBottom, {{{1, 2}, {0, 3}}}, 1, {{{1, 2}}}, B::ClosedTop,
         {{{1, 1, 2}, {0, 0, 3}}}, 2, 1, 3, 0),
    Crop(3, 6, kShape2, K::LowerTop, {{{1, 0}, {0, 1}}}, 1, {{{1, 0}}}, B::ClosedTop,
         {{{1, 0, 3}, {0, 1, 2}}}, 0, 1, 1, 0),

    Crop(4, 5, 0, K::RaiseBottom, {{{3, 0}, {0, 1}}}, 1, {{{3, 0}}}, B::ClosedTop,
         {{{3, 0, 3}, {0, 1, 2}}}, 2, 0, 3, 3),
    Crop(4, 6, 0, K::LowerTop, {{{0, 0}, {3, 1}}}, 1, {{{0, 0}}}, B::ClosedBottom,
         {{{0, 0, 3}, {3, 1, 2}}}, 0, 0, 1, 3),
    Hide(4, 7, 0),
    Hide(4, 9, 1),
};

// With ClosedTop, WTop at y -1024 and WBottom at y 0, a corner at -1024 passes and one at 0 fails;
// ClosedBottom gives the opposite result at both ends.
bool InBand(const THeightPart& part, TBand band, const std::array<TCoverCorner, 4>& w,
            const std::array<TCoverCorner, 4>& p) {
  const int16_t y = p[part.P].Y;
  if (band == TBand::ClosedTop) return w[part.WTop].Y <= y && y < w[part.WBottom].Y;
  return w[part.WTop].Y < y && y <= w[part.WBottom].Y;
}

// One rule of the table against the snapshot; writes into the wall.
void ApplyRule(const TCropRule& rule, const std::array<TCoverCorner, 4>& w, const FaceCoverRec& partner,
               FaceCoverRec& wall) {
  // Tests read the snapshot w but write into wall, so a rule never sees heights set by an earlier
  // rule of the same partner.
  const auto& p = partner.Corners;
  if (rule.Kind == TCropKind::Hide) {
    // The whole partner corner must equal the wall's corner at the same index.
    if (p[rule.Corner] == w[rule.Corner]) wall.Hidden = 1;
    return;
  }
  // Any mismatched pair ends the rule and leaves the wall unchanged.
  for (const auto& [pi, wi] : rule.XPairs) {
    if (p[pi].X != w[wi].X) return;
  }
  for (uint8_t i = 0; i < rule.ZCount; ++i) {
    if (p[rule.ZPairs[i][0]].Z != w[rule.ZPairs[i][1]].Z) return;
  }
  if (!InBand(rule.Parts[0], rule.Band, w, p) && !InBand(rule.Parts[1], rule.Band, w, p)) return;
  // Only the y of two cropped corners changes; their x and z stay as they were.
  wall.Cropped[rule.SetA].Y = p[rule.FromA].Y;
  wall.Cropped[rule.SetB].Y = p[rule.FromB].Y;
}

// Resets all four cropped heights; x and z are never touched here.
void RestoreHeights(FaceCoverRec& w) {
  for (int k = 0; k < 4; ++k) w.Cropped[k].Y = w.Corners[k].Y;
}

// A wall cropped beyond its own uncropped height, and a triangle among the
// walls, fall back to the uncropped heights.
void RestoreTests(FaceCoverRec& w) {
  const auto& c = w.Cropped;
  const auto& o = w.Corners;
  // Corners 0 and 1 are the wall's top and 2 and 3 its bottom (y grows downward), so for example a
  // cropped corner 0 at y -2048 over an uncropped top at -1024 resets the whole wall.
  if (c[0].Y < o[0].Y || c[3].Y < o[0].Y) RestoreHeights(w);
  if (c[1].Y < o[1].Y || c[2].Y < o[1].Y) RestoreHeights(w);
  if (c[2].Y > o[2].Y || c[1].Y > o[2].Y) RestoreHeights(w);
  if (c[3].Y > o[3].Y || c[0].Y > o[3].Y) RestoreHeights(w);
  // Any triangle of orientation below 5 keeps its uncropped heights, whatever the rules set.
  if (w.Shape != 0 && w.Orientation < 5) RestoreHeights(w);
}

// Kinds 1..4 are the only ones the table crops.
bool IsWall(uint8_t orientation) { return orientation >= 1 && orientation <= 4; }

// The rules of the wall's kind against one partner, each on the same
// snapshot, then the restore tests.
void CropAgainst(FaceCoverRec& w, const FaceCoverRec& p) {
  // A face that is not a wall skips the rules but still goes through the restore tests.
  if (IsWall(w.Orientation)) {
    // The snapshot is taken per partner, so a later partner's rules do see what earlier partners
    // set.
    const std::array<TCoverCorner, 4> snapshot = w.Cropped;
    for (const TCropRule& rule : kCropRules) {
      if (rule.Wall != w.Orientation || rule.Partner != p.Orientation) continue;
      // Shape picks the bit, so a partner of shape 3 needs bit 3 of the mask.
      if (rule.Shapes != 0 && (rule.Shapes & (1u << p.Shape)) == 0) continue;
      ApplyRule(rule, snapshot, p, w);
    }
  }
  RestoreTests(w);
}

// Turns a wall whose cropped corners meet into a triangle in corners 0..2, with its last corner
// repeated. The tests run in order and a later match overwrites Shape; for example c[3] equal to
// c[0], with c[0] above c[2], copies c[2] into c[3] and sets shape 4.
void Collapse(FaceCoverRec& w) {
  auto& c = w.Cropped;
  if (c[3] == c[0] && c[0].Y < c[2].Y) {
    c[3] = c[2];
    w.Shape = 4;
  }
  if (c[2] == c[1] && c[1].Y < c[3].Y) {
    c[2] = c[3];
    w.Shape = 1;
  }
  if (c[0] == c[3] && c[0].Y > c[1].Y) {
    c[0] = c[1];
    c[1] = c[2];
    c[2] = c[3];
    w.Shape = 2;
  }
  if (c[1] == c[2] && c[1].Y > c[0].Y) {
    c[2] = c[3];
    w.Shape = 3;
  }
}

void CollapseWalls(std::vector<FaceCoverRec>& faces) {
  for (FaceCoverRec& w : faces) {
    // Animated walls are not cropped by CropWalls, so they keep their corners here too.
    if (w.Animated == 0 && IsWall(w.Orientation)) Collapse(w);
  }
}

// The corners of a wall seen from its front, for its texture's offsets.
void WallViews(const FaceCoverRec& f, TWallCorners& cropped, TWallCorners& uncropped) {
  for (int n = 0; n < 4; ++n) {
    const TCoverCorner& c = f.Cropped[n];
    const TCoverCorner& o = f.Corners[n];
    switch (f.Orientation) {
      case 1: cropped[n] = {c.X, c.Y}, uncropped[n] = {o.X, o.Y}; break;
      case 2: cropped[n] = {o.X, c.Y}, uncropped[n] = {c.X, o.Y}; break;
      case 3: cropped[n] = {o.Z, c.Y}, uncropped[n] = {c.Z, o.Y}; break;
      default: cropped[n] = {c.Z, c.Y}, uncropped[n] = {o.Z, o.Y}; break;
    }
  }
}

TCoverCorner VertexCorner(const troom& room, uint16_t index) {
  // A vertex index past the room's vertices gives a default corner instead of reading past the
  // array.
  if (index >= room.NumVertices || index >= kRoomMaxVertices) return {};
  const troom_vertex& v = room.Vertices[index];
  return {v.X, v.Y, v.Z};
}

}  // namespace

// Each test that matches overwrites the shape, so the last one that matches wins; 5 means none
// matched. The first two forms of each test cover triangles lying in a z plane or an x plane.
uint8_t TriangleShape(const TCoverCorner& a, const TCoverCorner& b, const TCoverCorner& c) {
  const bool flatZ = a.Z == b.Z && b.Z == c.Z;
  const bool flatX = a.X == b.X && b.X == c.X;
  uint8_t shape = 5;
  if ((flatZ && c.X == a.X && b.Y == a.Y) || (flatX && c.Z == a.Z && b.Y == a.Y) ||
      (a.Z != c.Z && a.X != b.X && b.Z == a.Z && c.X == a.X)) {
    shape = 1;
  }
  if ((flatZ && b.X == a.X && b.Y == c.Y) || (flatX && b.Z == a.Z && b.Y == c.Y) ||
      (a.Z != c.Z && c.X != b.X && b.Z == c.Z && b.X == a.X)) {
    shape = 2;
  }
  if ((flatZ && c.X == a.X && b.Y == c.Y) || (flatX && c.Z == a.Z && b.Y == c.Y) ||
      (a.Z != c.Z && a.X != b.X && c.Z == b.Z && c.X == a.X)) {
    shape = 3;
  }
  if ((flatZ && b.X == c.X && b.Y == a.Y) || (flatX && b.Z == c.Z && b.Y == a.Y) ||
      (b.Z != c.Z && a.X != b.X && b.Z == a.Z && b.X == c.X)) {
    shape = 4;
  }
  return shape;
}

// Later tests overwrite earlier ones: a diagonal needs a rectangle (shape 0) whose first edge
// steps 1024 on both x and z, and a face reaching -z whose corner 0 lies at the room's top y
// becomes kTopFace.
uint8_t FaceOrientation(const std::array<TCoverCorner, 4>& c, uint8_t shape, int32_t yTop) {
  const bool flatZ = c[0].Z == c[1].Z && c[1].Z == c[2].Z && c[2].Z == c[3].Z;
  const bool flatX = c[0].X == c[1].X && c[1].X == c[2].X && c[2].X == c[3].X;
  const bool corner0 = shape == 2 || shape == 3;
  const int32_t x0 = c[0].X, z0 = c[0].Z, x1 = c[1].X, z1 = c[1].Z;
  uint8_t kind = kFaceOther;
  if (flatZ && x1 > x0) kind = kWallToPlusX;
  if (flatZ && x1 < x0) kind = kWallToMinusX;
  if (flatX && z1 < z0) kind = kWallToMinusZ;
  if (flatX && z1 > z0) kind = kWallToPlusZ;
  if (corner0 ? (c[2].Z == c[1].Z && c[1].Z < c[0].Z)
              : (c[0].Z == c[1].Z && c[3].Z == c[2].Z && c[0].Z > c[3].Z)) {
    kind = kFaceReachingMinusZ;
  }
  if (corner0 ? (c[2].Z == c[1].Z && c[0].Z < c[1].Z)
              : (c[0].Z == c[1].Z && c[3].Z == c[2].Z && c[0].Z < c[3].Z)) {
    kind = kFaceReachingPlusZ;
  }
  if (shape == 0 && x1 == x0 + 1024 && z1 == z0 + 1024) kind = kDiagonal7;
  if (shape == 0 && x1 == x0 - 1024 && z1 == z0 - 1024) kind = kDiagonal8;
  if (shape == 0 && x1 == x0 - 1024 && z1 == z0 + 1024) kind = kDiagonal9;
  if (shape == 0 && x1 == x0 + 1024 && z1 == z0 - 1024) kind = kDiagonal10;
  if (kind == kFaceReachingMinusZ && c[0].Y == yTop) kind = kTopFace;
  return kind;
}

std::vector<FaceCoverRec> CoverRecords(const troom& room, const Ttrlevel& level) {
  // Counts are capped at the array sizes, so a count larger than its array reads no further than
  // the array.
  const std::size_t rects = std::min<std::size_t>(room.NumRectangles, kRoomMaxRectangles);
  const std::size_t tris = std::min<std::size_t>(room.NumTriangles, kRoomMaxTriangles);
  std::vector<FaceCoverRec> faces(rects + tris);
  // A texture index outside the level's object textures counts as not animated.
  auto animatedOf = [&](uint16_t texture) -> uint8_t {
    return texture < level.ObjectTextures.size() ? level.ObjectTextures[texture].Animated : 0;
  };
  for (std::size_t i = 0; i < rects; ++i) {
    const troom_rectangle& r = room.Rectangles[i];
    FaceCoverRec& f = faces[i];
    for (int k = 0; k < 4; ++k) f.Corners[k] = VertexCorner(room, r.Vertices[k]);
    f.Texture = r.Texture;
    f.FaceFlags = room.RectangleTurns[i];
  }
  for (std::size_t i = 0; i < tris; ++i) {
    const troom_triangle& t = room.Triangles[i];
    FaceCoverRec& f = faces[rects + i];
    for (int k = 0; k < 3; ++k) f.Corners[k] = VertexCorner(room, t.Vertices[k]);
    f.Corners[3] = f.Corners[2];
    f.Texture = t.Texture;
    f.FaceFlags = room.TriangleTurns[i];
    f.Shape = TriangleShape(f.Corners[0], f.Corners[1], f.Corners[2]);
  }
  for (FaceCoverRec& f : faces) {
    // Cropped starts equal to Corners, so a wall that no rule touches keeps its full size.
    f.Cropped = f.Corners;
    f.Animated = animatedOf(f.Texture);
    f.Orientation = FaceOrientation(f.Corners, f.Shape, room.YTop);
  }
  return faces;
}

void CropWalls(std::vector<FaceCoverRec>& faces) {
  // Only partners of kinds 5..10 take part in a rule, and every rule asks a
  // corner of the partner to stand on a corner of the wall (same x and z), so
  // a wall meets only the partners filed under its corners' positions. A
  // partner that fires no rule leaves the wall as the restore tests already
  // left it, so the others can be passed over; the partners met keep their
  // array order.
  std::unordered_map<uint32_t, std::vector<uint32_t>> at;
  // Packs x and z as 16-bit halves and ignores y, so partners at any height are filed under one
  // plan position; x 1024, z 2048 gives 0x04000800.
  auto place = [](const TCoverCorner& c) {
    return (uint32_t{static_cast<uint16_t>(c.X)} << 16) | static_cast<uint16_t>(c.Z);
  };
  for (uint32_t i = 0; i < faces.size(); ++i) {
    // Only partner kinds 5..10 are filed, since no rule names another partner kind.
    if (faces[i].Orientation < kFaceReachingMinusZ || faces[i].Orientation > kDiagonal10) continue;
    for (const TCoverCorner& c : faces[i].Corners) {
      std::vector<uint32_t>& list = at[place(c)];
      // Skips filing a face twice when consecutive corners share a position, such as a triangle's
      // repeated corner; other repeats are removed at 601.
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
  std::vector<uint32_t> partners;
  for (uint32_t wi = 0; wi < faces.size(); ++wi) {
    FaceCoverRec& w = faces[wi];
    if (w.Animated != 0 || !IsWall(w.Orientation)) continue;
    partners.clear();
    for (const TCoverCorner& c : w.Corners) {
      if (auto found = at.find(place(c)); found != at.end()) {
        partners.insert(partners.end(), found->second.begin(), found->second.end());
      }
    }
    // Sorting restores array order, so the snapshot chain runs over partners in the same order as
    // in CropWallsEveryPartner.
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    for (uint32_t pi : partners) {
      if (pi != wi) CropAgainst(w, faces[pi]);
    }
  }
  CollapseWalls(faces);
}

// Tests every non-animated face against every other face in array order, with no position filter,
// so its cost grows with the square of the face count.
void CropWallsEveryPartner(std::vector<FaceCoverRec>& faces) {
  for (uint32_t wi = 0; wi < faces.size(); ++wi) {
    FaceCoverRec& w = faces[wi];
    if (w.Animated != 0) continue;
    for (uint32_t pi = 0; pi < faces.size(); ++pi) {
      if (pi != wi) CropAgainst(w, faces[pi]);
    }
  }
  CollapseWalls(faces);
}

// The top two bits of each texture field become the face's turn bits, and the low 14 bits stay;
// 0x4005 gives turn bits 1 and texture 5.
void SplitFaceFlags(troom& room) {
  for (std::size_t i = 0; i < std::min<std::size_t>(room.NumRectangles, kRoomMaxRectangles); ++i) {
    room.RectangleTurns[i] = static_cast<uint8_t>(room.Rectangles[i].Texture >> 14);
    room.Rectangles[i].Texture &= 0x3FFF;
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(room.NumTriangles, kRoomMaxTriangles); ++i) {
    room.TriangleTurns[i] = static_cast<uint8_t>(room.Triangles[i].Texture >> 14);
    room.Triangles[i].Texture &= 0x3FFF;
  }
}

void FixSemiHiddenRoomFaces(Ttrlevel& level, const tcuarto_list& project, int16_t meshTextureCount,
                            TBuildReport* report) {
  // One list serves every room, so a cropped texture made for one room is reused by later rooms,
  // and its overflow mark persists.
  TCroppedTextureList list;
  list.FileRoomTextures(level, meshTextureCount);
  level.SetGauge(0);
  // The gauge counts rooms and is reset to 0 once the loop ends.
  if (level.Gauge != nullptr) level.Gauge->SetMaximum(project.RoomCount);
  auto pool = std::make_unique<tbuild_face_pool>();
  const std::size_t rooms = std::min<std::size_t>(level.Rooms.size(), level.NumRooms);
  for (std::size_t r = 0; r < rooms; ++r) {
    // Level room r is project room r + 1, because project rooms are numbered from 1.
    if (r + 1 >= project.Rooms.size() || r + 1 > project.RoomCount) break;
    const tcuarto& editorRoom = project.Rooms[r + 1];
    // Rooms with water scheme 99 are skipped and keep their faces unchanged.
    if (editorRoom.WaterScheme == 99) continue;
    troom& room = level.Rooms[r];
    std::vector<FaceCoverRec> faces = CoverRecords(room, level);
    CropWalls(faces);

    // The room's ambient level, kept to 0..31 so that the shade never asks
    // for a back face.
    const auto shade = static_cast<uint8_t>(std::clamp<int>(editorRoom.AmbientLevel, 0, 31));
    // The pool is shared by all rooms and emptied before each room.
    pool->Count = 0;
    for (const FaceCoverRec& f : faces) {
      if (f.Hidden != 0) continue;
      // Faces that are not walls keep all-zero offsets, and so keep their own texture index.
      TTextureOffsets offsets{};
      if (IsWall(f.Orientation)) {
        TWallCorners cropped{}, uncropped{};
        WallViews(f, cropped, uncropped);
        if (f.Texture < level.ObjectTextures.size()) {
          offsets = CroppedUVs(level.ObjectTextures[f.Texture], f.Shape, cropped, uncropped);
        }
      }
      const uint16_t texture = list.FindOrAddCroppedTexture(level, f.Texture, offsets, f.Shape);
      const auto& c = f.Cropped;
      AddBuildFace(*pool, c[0].X, c[0].Y, c[0].Z, c[1].X, c[1].Y, c[1].Z, c[2].X, c[2].Y, c[2].Z,
                   c[3].X, c[3].Y, c[3].Z, texture, shade, f.FaceFlags);
    }
    // The counts are cleared so that BuildRoomFaces fills the room from the pool alone.
    room.NumRectangles = 0;
    room.NumTriangles = 0;
    room.NumVertices = 0;
    BuildRoomFaces(*pool, room);
    // The pool's texture fields carry the turn bits in their top two bits, and they are split off
    // again here.
    SplitFaceFlags(room);
    level.SetGauge(static_cast<int32_t>(r));
    // The check comes after the room is rebuilt, so that room keeps its new faces before the loop
    // stops.
    if (list.PastLastIndex() != 0) {
      // A cropped wall of this room needs an object texture no room face can
      // take: the build is refused.
      if (report != nullptr)
        report->Refuse("room " + std::to_string(r + 1) + ": " + PastLastIndexReason(list.PastLastIndex()));
      break;
    }
  }
  level.SetGauge(0);
}
