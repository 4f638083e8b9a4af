#include "builder/face_cropping.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "pipeline_fixture.h"

namespace {

using P = TCoverCorner;

TEST(FaceCropping, TriangleShapes) {
  const struct {
    P a, b, c;
    uint8_t shape;
  } cases[] = {
      {{0, 0, 0}, {1024, 0, 0}, {0, 1024, 0}, 1},    // wall of constant z
      {{0, 0, 0}, {0, 0, 1024}, {0, 1024, 0}, 1},    // wall of constant x
      {{0, 0, 0}, {0, 1024, 0}, {1024, 1024, 0}, 2},
      {{0, 0, 0}, {1024, 1024, 0}, {0, 1024, 0}, 3},
      {{0, 1024, 0}, {1024, 1024, 0}, {1024, 0, 0}, 4},
      {{0, 0, 1024}, {1024, 0, 1024}, {0, 0, 0}, 1},  // flat, x and z differ
      {{0, 0, 0}, {512, 7, 100}, {1024, 3, 900}, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(TriangleShape(c.a, c.b, c.c), c.shape);
}

TEST(FaceCropping, Orientations) {
  const int32_t top = -4096;
  const struct {
    std::array<P, 4> c;
    uint8_t shape, kind;
  } cases[] = {
      {{P{0, -1024, 0}, P{1024, -1024, 0}, P{1024, 0, 0}, P{0, 0, 0}}, 0, kWallToPlusX},
      {{P{1024, -1024, 0}, P{0, -1024, 0}, P{0, 0, 0}, P{1024, 0, 0}}, 0, kWallToMinusX},
      {{P{0, -1024, 1024}, P{0, -1024, 0}, P{0, 0, 0}, P{0, 0, 1024}}, 0, kWallToMinusZ},
      {{P{0, -1024, 0}, P{0, -1024, 1024}, P{0, 0, 1024}, P{0, 0, 0}}, 0, kWallToPlusZ},
      {{P{0, 0, 1024}, P{1024, 0, 1024}, P{1024, 0, 0}, P{0, 0, 0}}, 0, kFaceReachingMinusZ},
      {{P{0, 0, 0}, P{1024, 0, 0}, P{1024, 0, 1024}, P{0, 0, 1024}}, 0, kFaceReachingPlusZ},
      {{P{0, top, 1024}, P{1024, top, 1024}, P{1024, top, 0}, P{0, top, 0}}, 0, kTopFace},
      {{P{0, -1024, 0}, P{1024, -1024, 1024}, P{1024, 0, 1024}, P{0, 0, 0}}, 0, kDiagonal7},
      {{P{1024, -1024, 1024}, P{0, -1024, 0}, P{0, 0, 0}, P{1024, 0, 1024}}, 0, kDiagonal8},
      {{P{1024, -1024, 0}, P{0, -1024, 1024}, P{0, 0, 1024}, P{1024, 0, 0}}, 0, kDiagonal9},
      {{P{0, -1024, 1024}, P{1024, -1024, 0}, P{1024, 0, 0}, P{0, 0, 1024}}, 0, kDiagonal10},
      // Triangles of shapes 2 and 3 reach from their corner 0.
      {{P{0, 0, 1024}, P{0, 0, 0}, P{1024, 0, 0}, P{1024, 0, 0}}, 2, kFaceReachingMinusZ},
      {{P{0, 0, 0}, P{0, 0, 1024}, P{1024, 0, 1024}, P{1024, 0, 1024}}, 3, kFaceReachingPlusZ},
      {{P{0, 0, 0}, P{5, 7, 9}, P{1, 2, 3}, P{4, 4, 4}}, 0, kFaceOther},
  };
  for (const auto& c : cases) EXPECT_EQ(FaceOrientation(c.c, c.shape, top), c.kind) << int(c.kind);
}

// A game room built from quads, every face with texture `texture`.
struct TRoomMaker {
  std::unique_ptr<tbuild_face_pool> pool = std::make_unique<tbuild_face_pool>();
  void Quad(std::array<P, 4> c, uint16_t texture, uint8_t flags = 0) {
    AddBuildFace(*pool, c[0].X, c[0].Y, c[0].Z, c[1].X, c[1].Y, c[1].Z, c[2].X, c[2].Y, c[2].Z,
                 c[3].X, c[3].Y, c[3].Z, texture, 0, flags);
  }
  void Build(troom& room) {
    room.YTop = -4096;
    BuildRoomFaces(*pool, room);
    SplitFaceFlags(room);
  }
};

// A kind-1 wall from y -1024 (top) to 0 (bottom) at z 1024, x 0..1024.
const std::array<P, 4> kWall{P{0, -1024, 1024}, P{1024, -1024, 1024}, P{1024, 0, 1024}, P{0, 0, 1024}};

// A flat face at height y reaching toward -z from the wall's line (kind 5),
// or toward +z (kind 6).
std::array<P, 4> Flat(int16_t y, bool towardPlusZ = false) {
  if (towardPlusZ) return {P{0, y, 0}, P{1024, y, 0}, P{1024, y, 1024}, P{0, y, 1024}};
  return {P{0, y, 1024}, P{1024, y, 1024}, P{1024, y, 0}, P{0, y, 0}};
}

std::vector<FaceCoverRec> Cropped(std::initializer_list<std::array<P, 4>> quads) {
  TRoomMaker maker;
  for (const auto& q : quads) maker.Quad(q, 1);
  auto room = std::make_unique<troom>();
  maker.Build(*room);
  Ttrlevel level = MakeLevel(TR3);
  auto faces = CoverRecords(*room, level);
  CropWalls(faces);
  return faces;
}

TEST(FaceCropping, WallsAgainstFlatPartners) {
  const struct {
    const char* what;
    std::array<P, 4> partner;
    int16_t top, bottom;  // the wall's cropped heights
  } cases[] = {
      {"kind 5 halfway raises the bottom", Flat(-512), -1024, -512},
      {"kind 5 at the bottom changes nothing", Flat(0), -1024, 0},
      {"kind 5 at the top squeezes the wall", Flat(-1024), -1024, -1024},
      {"kind 5 below the wall changes nothing", Flat(256), -1024, 0},
      {"kind 6 halfway lowers the top", Flat(-512, true), -512, 0},
      {"kind 6 at the top changes nothing", Flat(-1024, true), -1024, 0},
      {"kind 6 at the bottom squeezes the wall", Flat(0, true), 0, 0},
  };
  for (const auto& c : cases) {
    const auto faces = Cropped({kWall, c.partner});
    ASSERT_EQ(faces.size(), 2u) << c.what;
    const FaceCoverRec& w = faces[0];
    ASSERT_EQ(w.Orientation, kWallToPlusX) << c.what;
    EXPECT_EQ(w.Cropped[0].Y, c.top) << c.what;
    EXPECT_EQ(w.Cropped[1].Y, c.top) << c.what;
    EXPECT_EQ(w.Cropped[2].Y, c.bottom) << c.what;
    EXPECT_EQ(w.Cropped[3].Y, c.bottom) << c.what;
    EXPECT_EQ(w.Hidden, 0) << c.what;
  }
}

TEST(FaceCropping, PartnersCropInTurnAndOneBeyondTheWallRestoresIt) {
  // Halfway up from below, then a quarter down from above.
  auto faces = Cropped({kWall, Flat(-512), Flat(-768, true)});
  EXPECT_EQ(faces[0].Cropped[0].Y, -768);
  EXPECT_EQ(faces[0].Cropped[3].Y, -512);
  // A slope whose right end lies below the wall's bottom would move corner 2
  // down past it: every crop so far is dropped.
  const std::array<P, 4> slope{P{0, -768, 1024}, P{1024, 512, 1024}, P{1024, 512, 0}, P{0, -768, 0}};
  faces = Cropped({kWall, Flat(-512), slope});
  for (int k = 0; k < 4; ++k) EXPECT_EQ(faces[0].Cropped[k], faces[0].Corners[k]) << k;
}

TEST(FaceCropping, StraightWallMeetingADiagonalIsDropped) {
  // Diagonal kind 7 whose corner 1 is the wall's corner 1.
  const std::array<P, 4> diagonal{P{0, -1024, 0}, P{1024, -1024, 1024}, P{1024, 0, 1024}, P{0, 0, 0}};
  const auto faces = Cropped({kWall, diagonal});
  ASSERT_EQ(faces[1].Orientation, kDiagonal7);
  EXPECT_EQ(faces[0].Hidden, 1);
  EXPECT_EQ(faces[1].Hidden, 0);
}

TEST(FaceCropping, SqueezedSideCollapsesToATriangle) {
  // A sloped partner whose edge meets the wall's top at corner 0 and its
  // bottom at corner 1 (kind 5): corner 3 rises onto corner 0.
  const std::array<P, 4> slope{P{0, -1024, 1024}, P{1024, 0, 1024}, P{1024, 0, 0}, P{0, -1024, 0}};
  const auto faces = Cropped({kWall, slope});
  const FaceCoverRec& w = faces[0];
  EXPECT_EQ(w.Shape, 4);
  EXPECT_EQ(w.Cropped[3], w.Cropped[2]);
  EXPECT_EQ(w.Cropped[2].Y, 0);
}

// Object texture t as the whole 64 x 64 square of tile 4.
void WholeTile(tobject_texture& t) {
  t.Tile = 4;
  t.Width = 63;
  t.Height = 63;
  const uint8_t px[4][2] = {{0, 0}, {63, 0}, {63, 63}, {0, 63}};
  for (int k = 0; k < 4; ++k) t.Corners[k] = {1, px[k][0], 1, px[k][1]};
}

// A wall and a floor halfway up it, both of object texture `texture`: the
// cropping shortens the wall to the floor.
void WallOverAFloor(troom& room, uint16_t texture) {
  TRoomMaker a;
  a.Quad(kWall, texture, 1);
  a.Quad(Flat(-512), texture, 2);
  a.Build(room);
}

TEST(FaceCropping, RoomsAreRebuiltWithCroppedTextures) {
  tcuarto_list project = MakeProject(2, 3, 3, 2);
  project.Rooms[1].AmbientLevel = 200;  // kept to 31 for the shade
  project.Rooms[2].WaterScheme = 99;
  Ttrlevel level = MakeLevel(TR3);
  level.SetObjectTextureCount(3);
  WholeTile(level.ObjectTextures[2]);
  level.SetRoomCount(2);
  WallOverAFloor(level.Rooms[0], 2);
  TRoomMaker b;
  b.Quad(kWall, 2);
  b.Quad(Flat(-512), 2);
  b.Build(level.Rooms[1]);
  const troom untouched = level.Rooms[1];

  FixSemiHiddenRoomFaces(level, project, 2);

  const troom& room = level.Rooms[0];
  ASSERT_EQ(room.NumRectangles, 2);
  EXPECT_EQ(room.NumTriangles, 0);
  EXPECT_EQ(room.NumVertices, 6);  // the wall's top, the flat face's four
  ASSERT_EQ(level.NumObjectTextures, 4u);
  EXPECT_EQ(room.Rectangles[0].Texture, 3);
  EXPECT_EQ(room.RectangleTurns[0], 1);
  EXPECT_EQ(room.Rectangles[1].Texture, 2);
  EXPECT_EQ(room.RectangleTurns[1], 2);
  EXPECT_EQ(room.Vertices[room.Rectangles[0].Vertices[2]].Y, -512);
  EXPECT_EQ(room.Vertices[0].Light >> 8, 31);
  const tobject_texture& crop = level.ObjectTextures[3];
  EXPECT_EQ(crop.Corners[2].YPixel, 63 - 31);
  EXPECT_EQ(crop.Corners[3].YPixel, 63 - 31);
  EXPECT_EQ(crop.Tile, 4);
  // The water-scheme-99 room is left as step 3 left it.
  EXPECT_EQ(level.Rooms[1].NumRectangles, untouched.NumRectangles);
  EXPECT_EQ(level.Rooms[1].Vertices[2], untouched.Vertices[2]);
  EXPECT_EQ(level.Rooms[1].Rectangles[0], untouched.Rectangles[0]);
}

// A cropped wall texture is appended after the level's object textures; the
// one that would take 9999, the hidden-face mark (which the face pool leaves
// out), or any index past it refuses the build, and the wall keeps its
// texture. The one that takes 9998 is built.
TEST(FaceCropping, ACroppedTextureStopsAt9998) {
  const struct {
    uint32_t textures;  // object textures before the step; the wall shows 9997
    const char* refusal;
  } cases[] = {
      {9998, ""},
      {9999, "room 1: object texture 9999 is the mark of a hidden face, not a room texture: room faces end at "
             "object texture 9998"},
      {10000, "room 1: object texture 10000 is past the 9999 that marks a hidden face"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textures);
    tcuarto_list project = MakeProject(1, 3, 3, 2);
    Ttrlevel level = MakeLevel(TR4);
    level.SetObjectTextureCount(c.textures);
    const uint16_t shown = 9997;
    WholeTile(level.ObjectTextures[shown]);
    level.SetRoomCount(1);
    WallOverAFloor(level.Rooms[0], shown);

    TBuildReport report;
    // The room textures begin at the wall's.
    FixSemiHiddenRoomFaces(level, project, static_cast<int16_t>(shown), &report);

    const troom& room = level.Rooms[0];
    ASSERT_EQ(room.NumRectangles, 2) << "both faces are kept";
    for (uint16_t i = 0; i < room.NumRectangles; ++i) EXPECT_LT(room.Rectangles[i].Texture, 9999);
    if (std::string(c.refusal).empty()) {
      EXPECT_FALSE(report.Refused) << report.Refusal;
      ASSERT_EQ(level.NumObjectTextures, 9999u);
      EXPECT_EQ(room.Rectangles[0].Texture, 9998) << "the cropped wall";
      EXPECT_EQ(level.ObjectTextures[9998].Corners[2].YPixel, 63 - 31);
      continue;
    }
    EXPECT_TRUE(report.Refused);
    EXPECT_EQ(report.Refusal, c.refusal);
    EXPECT_EQ(level.NumObjectTextures, c.textures) << "nothing is appended";
  }
}

TEST(FaceCropping, RoomWithoutFacesEndsEmpty) {
  tcuarto_list project = MakeProject(1, 3, 3, 2);
  Ttrlevel level = MakeLevel(TR1);
  level.SetRoomCount(1);
  level.Rooms[0].NumVertices = 3;
  FixSemiHiddenRoomFaces(level, project, 0);
  EXPECT_EQ(level.Rooms[0].NumVertices, 0);
  EXPECT_EQ(level.Rooms[0].NumRectangles, 0);
  EXPECT_EQ(level.Rooms[0].NumTriangles, 0);
}

}  // namespace

namespace {

// Rooms of random quads on a coarse grid, so that corners meet often: the
// fast cropping gives what the plain pairing of every face with every other
// gives.
TEST(FaceCropping, IndexedPartnersCropAsEveryPartnerDoes) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int16_t>(static_cast<int>(random() % n)); };
  for (int room = 0; room < 40; ++room) {
    std::vector<FaceCoverRec> faces(60);
    for (FaceCoverRec& f : faces) {
      const int16_t x = static_cast<int16_t>(pick(3) * 1024), z = static_cast<int16_t>(pick(3) * 1024);
      const int16_t y0 = static_cast<int16_t>(-256 * pick(5)), y1 = static_cast<int16_t>(-256 * pick(5));
      switch (pick(4)) {
        case 0:  // a wall of constant z, either way
          f.Corners = {P{x, y0, z}, P{static_cast<int16_t>(x + 1024), y0, z},
                       P{static_cast<int16_t>(x + 1024), y1, z}, P{x, y1, z}};
          if (pick(2) == 0) std::swap(f.Corners[0], f.Corners[1]), std::swap(f.Corners[2], f.Corners[3]);
          break;
        case 1:  // a wall of constant x
          f.Corners = {P{x, y0, z}, P{x, y0, static_cast<int16_t>(z + 1024)},
                       P{x, y1, static_cast<int16_t>(z + 1024)}, P{x, y1, z}};
          if (pick(2) == 0) std::swap(f.Corners[0], f.Corners[1]), std::swap(f.Corners[2], f.Corners[3]);
          break;
        case 2:  // a flat or sloped face reaching along z
          f.Corners = {P{x, y0, static_cast<int16_t>(z + 1024)}, P{static_cast<int16_t>(x + 1024), y1, static_cast<int16_t>(z + 1024)},
                       P{static_cast<int16_t>(x + 1024), y1, z}, P{x, y0, z}};
          if (pick(2) == 0) std::swap(f.Corners[0], f.Corners[3]), std::swap(f.Corners[1], f.Corners[2]);
          break;
        default:  // a diagonal wall
          f.Corners = {P{x, y0, z}, P{static_cast<int16_t>(x + 1024), y0, static_cast<int16_t>(z + 1024)},
                       P{static_cast<int16_t>(x + 1024), y1, static_cast<int16_t>(z + 1024)}, P{x, y1, z}};
          break;
      }
      if (pick(6) == 0) {
        f.Corners[3] = f.Corners[2];
        f.Shape = TriangleShape(f.Corners[0], f.Corners[1], f.Corners[2]);
      }
      f.Cropped = f.Corners;
      f.Animated = pick(10) == 0 ? 1 : 0;
      f.Orientation = FaceOrientation(f.Corners, f.Shape, -4096);
    }
    std::vector<FaceCoverRec> plain = faces;
    CropWalls(faces);
    CropWallsEveryPartner(plain);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      ASSERT_EQ(faces[i].Cropped, plain[i].Cropped) << room << " " << i;
      ASSERT_EQ(faces[i].Hidden, plain[i].Hidden) << room << " " << i;
      ASSERT_EQ(faces[i].Shape, plain[i].Shape) << room << " " << i;
    }
  }
}

}  // namespace
