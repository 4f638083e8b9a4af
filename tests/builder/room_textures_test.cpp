#include "builder/room_textures.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "foundation/listmem.h"
#include "pipeline_fixture.h"

namespace {

TEST(RoomTextures, CornerPixelIsTheTruncatedPixelLessOneOnAByte) {
  const struct {
    float c;
    int pixel;
  } cases[] = {{0.0f, 255},          {1.0f / 256, 0},   {64.0f / 256, 63}, {1.0f, 255},
               {0.999f, 254},        {-1.0f / 256, 254}, {2.0f, 255},      {1.5f / 256, 0},
               {257.0f / 256, 0}};
  for (const auto& c : cases) EXPECT_EQ(CornerPixel(c.c), c.pixel) << c.c;
}

TEST(RoomTextures, RotateCornersTurnsNTimes) {
  const TFaceCorners start{0, 1, 2, 3, 4, 5, 6, 7};
  const struct {
    uint32_t n;
    TFaceCorners expected;
  } cases[] = {{0, start},
               {1, {6, 7, 0, 1, 2, 3, 4, 5}},
               {2, {4, 5, 6, 7, 0, 1, 2, 3}},
               {3, {2, 3, 4, 5, 6, 7, 0, 1}},
               {4, start},
               {5, {6, 7, 0, 1, 2, 3, 4, 5}},
               {255, {2, 3, 4, 5, 6, 7, 0, 1}}};
  for (const auto& c : cases) {
    TFaceCorners corners = start;
    RotateCorners(corners, c.n);
    EXPECT_EQ(corners, c.expected) << c.n;
  }
}

TEST(RoomTextures, CornerHeightsOfFloorAndCeiling) {
  tcuarto_sector s;
  s.FloorClicks = 4;
  s.FloorShape = {1, 2, 3, 5};  // front, back, left, right
  s.CeilingClicks = 8;
  s.CeilingShape = {1, 2, 3, 5};
  const struct {
    uint8_t split;
    std::array<double, 4> floor, ceiling;
  } cases[] = {
      {0, {8 / 4.0, 10 / 4.0, 11 / 4.0, 9 / 4.0}, {12 / 4.0, 14 / 4.0, 15 / 4.0, 13 / 4.0}},
      // A split ceiling leaves its left and right values out.
      {1, {7 / 4.0, 6 / 4.0, 9 / 4.0, 5 / 4.0}, {8 / 4.0, 10 / 4.0, 8 / 4.0, 9 / 4.0}},
      {2, {5 / 4.0, 9 / 4.0, 6 / 4.0, 7 / 4.0}, {9 / 4.0, 8 / 4.0, 10 / 4.0, 8 / 4.0}},
  };
  for (const auto& c : cases) {
    s.FloorSplit = c.split;
    s.CeilingSplit = c.split;
    EXPECT_EQ(FloorCorners(s), c.floor) << int(c.split);
    EXPECT_EQ(CeilingCorners(s), c.ceiling) << int(c.split);
  }
}

TEST(RoomTextures, TopBandCutBySlope) {
  const TFaceCorners upright{0.0f, 0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 0.0f, 0.75f};
  const struct {
    bool ceiling;
    double a, b;
    uint8_t kind;
    TFaceCorners expected;
  } cases[] = {
      {false, 0, 0.5, kTriangleNoCorner0, upright},
      {false, 0.5, 0, kTriangleNoCorner1, {0.0f, 0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 0.0f, 0.75f}},
      {false, 1, 0.5, kTriangleNone, {0.0f, 0.25f, 0.5f, 0.5f, 0.5f, 0.75f, 0.0f, 0.75f}},
      {false, 0.5, 1, kTriangleNone, {0.0f, 0.5f, 0.5f, 0.25f, 0.5f, 0.75f, 0.0f, 0.75f}},
      {false, 1.25, 0.5, kTriangleNone, upright},  // above one unit: no cut
      {false, 0, 0, kTriangleNone, upright},
      {false, 0.5, 0.5, kTriangleNone, upright},
      {true, 0.5, 0, kTriangleNoCorner2, upright},
      {true, 0, 0.5, kTriangleNoCorner3, {0.0f, 0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f}},
      {true, 1, 0.5, kTriangleNone, {0.0f, 0.25f, 0.5f, 0.25f, 0.5f, 0.5f, 0.0f, 0.75f}},
      {true, 0.25, 1, kTriangleNone, {0.0f, 0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 0.0f, 0.375f}},
  };
  for (const auto& c : cases) {
    TFaceCorners corners = upright;
    const uint8_t kind = c.ceiling ? CutCeilingBand(corners, c.a, c.b) : CutFloorBand(corners, c.a, c.b);
    EXPECT_EQ(kind, c.kind) << c.ceiling << " " << c.a << " " << c.b;
    EXPECT_EQ(corners, c.expected) << c.ceiling << " " << c.a << " " << c.b;
  }
}

TEST(RoomTextures, KeysAreFixedWidthNumbers) {
  const std::array<uint8_t, 8> pixels{10, 20, 30, 20, 30, 40, 10, 40};
  EXPECT_EQ(CornerKey(3, pixels, 1, 2), " 3  10  20  30  20  30  40  10  40 1 2");
  // The box of a turned face is the upright quad over the same pixels.
  const std::array<uint8_t, 8> turned{10, 40, 10, 20, 30, 20, 30, 40};
  EXPECT_EQ(BoxKey(3, turned, 1), CornerKey(3, pixels, 1, 0));
}

TEST(RoomTextures, TableSharesFacesAndFilesAnimatedFramesApart) {
  TRoomTextureTable table(10);
  const TFaceCorners rect{1 / 256.f, 1 / 256.f, 17 / 256.f, 1 / 256.f,
                          17 / 256.f, 9 / 256.f, 1 / 256.f, 9 / 256.f};
  EXPECT_EQ(table.FindOrAddRoomTexture(0, 0, 0, rect, 0, 0, false), 0);
  EXPECT_EQ(table.FindOrAddRoomTexture(9999, 0, 0, rect, 0, 0, false), 9999);
  EXPECT_TRUE(table.Records().empty());

  // Two frames of one rectangle: two records; the quicksort of two equal
  // names puts the second first, so a face of that rectangle finds it.
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 0, 0, rect, 0, 0, true), 10);
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 0, 0, rect, 0, 0, true), 11);
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 0x80, 0, rect, 1, 3, false), 11);
  // The same box as a triangle, turned: still the frame's texture.
  TFaceCorners turned = rect;
  RotateCorners(turned, 1);
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 0, kTriangleNoCorner1, turned, 0, 1, false), 11);
  // Another attribute is another texture; its double-side bit is not part of it.
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 1, 0, rect, 0, 0, false), 12);
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 0x81, 0, rect, 1, 2, false), 12);
  // A triangle of the same corners is a new texture; the record keeps the
  // first face's flip and rotation.
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 1, kTriangleNoCorner2, rect, 1, 2, false), 13);
  EXPECT_EQ(table.FindOrAddRoomTexture(2, 1, kTriangleNoCorner2, rect, 0, 0, false), 13);
  ASSERT_EQ(table.Records().size(), 4u);
  const RoomTexRec& rec = table.Records()[3];
  EXPECT_EQ(rec.Flip, 1);
  EXPECT_EQ(rec.Rotation, 2);
  EXPECT_EQ(rec.BoxWidth, 16);
  EXPECT_EQ(rec.BoxHeight, 8);
  EXPECT_EQ(rec.Attribute, 1);
  EXPECT_EQ(rec.TriangleKind, kTriangleNoCorner2);
  EXPECT_EQ(table.Records()[0].Animated, 1);
  EXPECT_EQ(table.Records()[2].Animated, 0);
}

TEST(RoomTextures, WalkFilesFramesThenFacesInSectorOrder) {
  tcuarto_list p = MakeProject(1, 3, 3, 2);
  tcuarto& room = p.Rooms[1];
  tcuarto_sector& s = room.Sectors[2][2];
  SetFaceRect(s.FloorFace, 1, 0, 0, 63, 63);
  SetFaceRect(s.WallFaces[0], 1, 64, 0, 127, 63);      // group 0, band 0
  SetFaceRect(s.WallFaces[6 + 1], 1, 128, 0, 191, 63);  // group 1, band 1
  SetFaceRect(s.CeilingFace, 2, 0, 0, 63, 63);
  s.FloorFace2.ObjectTexture = 1234;  // unsplit: not processed
  s.WallFaces[3].Texture = kHiddenTexture;
  s.WallFaces[3].ObjectTexture = 77;
  SetFaceRect(room.Sectors[1][3].FloorFace, 1, 0, 0, 63, 63);  // same as (2,2)'s floor
  p.AnimSetCount = 1;
  p.AnimSets[1].FrameCount = 1;
  SetFaceRect(p.AnimSets[1].Frames[1], 3, 0, 0, 31, 31);

  Ttrlevel level = MakeLevel(TR3);
  level.SetObjectTextureCount(5);
  TRoomTextureBase base;
  base.MeshTextureCount = 5;
  base.ObjectPageCount = 2;
  BuildRoomTextureTable(p, level, base);

  EXPECT_EQ(p.AnimSets[1].Frames[1].ObjectTexture, 5);
  // Sector (1, 3) comes before (2, 2): columns outer, rows inner.
  EXPECT_EQ(room.Sectors[1][3].FloorFace.ObjectTexture, 6);
  EXPECT_EQ(s.WallFaces[0].ObjectTexture, 7);
  EXPECT_EQ(s.WallFaces[7].ObjectTexture, 8);
  EXPECT_EQ(s.FloorFace.ObjectTexture, 6);
  EXPECT_EQ(s.CeilingFace.ObjectTexture, 9);
  EXPECT_EQ(s.FloorFace2.ObjectTexture, 1234);
  EXPECT_EQ(s.WallFaces[3].ObjectTexture, kHiddenTexture);
  EXPECT_EQ(room.Sectors[3][3].WallFaces[0].ObjectTexture, 0);
  EXPECT_EQ(level.NumObjectTextures, 10u);
  EXPECT_EQ(level.ObjectTextures[9].Tile, 3);  // page 2 after 2 object pages
  EXPECT_EQ(level.ObjectTextures[7].Corners[1].XPixel, 127);
}

// Object texture 9999 marks a hidden face, so a room face's object texture
// ends at 9998: a project whose faces would reach 9999 (or whose base level
// already fills it) refuses the build, naming the index and the first place
// that needed it; one face fewer builds. Untextured and hidden faces and
// faces that share a record take no index.
TEST(RoomTextures, FacesPastObjectTexture9998RefuseTheBuild) {
  struct TCase {
    const char* what;
    uint16_t meshTextures;  // object textures before the rooms'
    int roomFaces;          // distinct textured floors, one per sector
    int frames;             // distinct frames of one animated set
    const char* refusal;    // empty: built
  };
  const std::string mark =
      ": object texture 9999 is the mark of a hidden face, not a room texture: room faces end at object texture 9998";
  const TCase cases[] = {
      {"the last face takes 9998", 9990, 9, 0, ""},
      {"one face more takes 9999", 9990, 10, 0, "room 2"},
      {"frames and faces end at 9998", 9990, 5, 4, ""},
      {"a frame takes 9999", 9996, 0, 4, "animated set 1, frame 4"},
      {"the frames fill 9998, the first face takes 9999", 9995, 1, 4, "room 1"},
      {"the base level's textures end at 9998", 9999, 1, 0, "room 1"},
      {"the base level's textures pass 9999", 10000, 1, 0, "room 1"},
      {"no textured face", 10000, 0, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Two rooms of 3 x 3 inner sectors; the textured floors fill room 1's
    // nine sectors first, then room 2's.
    tcuarto_list p = MakeProject(2, 5, 5, 2);
    for (int k = 0; k < c.roomFaces; ++k) {
      tcuarto& room = p.Rooms[k < 9 ? 1u : 2u];
      const int n = k % 9;
      tcuarto_sector& s = room.Sectors[static_cast<std::size_t>(2 + n / 3)][static_cast<std::size_t>(2 + n % 3)];
      SetFaceRect(s.FloorFace, 1, 2 * k, 0, 2 * k + 1, 1);
      // Sharing a record or being hidden takes no index.
      SetFaceRect(s.CeilingFace, 1, 2 * k, 0, 2 * k + 1, 1);
      s.WallFaces[0].Texture = kHiddenTexture;
    }
    if (c.frames > 0) {
      p.AnimSetCount = 1;
      p.AnimSets[1].FrameCount = static_cast<int16_t>(c.frames);
      for (int f = 1; f <= c.frames; ++f) SetFaceRect(p.AnimSets[1].Frames[static_cast<std::size_t>(f)], 1, 4 * f, 100, 4 * f + 3, 103);
    }
    Ttrlevel level = MakeLevel(TR4);
    level.SetObjectTextureCount(c.meshTextures);
    TRoomTextureBase base;
    base.MeshTextureCount = c.meshTextures;
    TBuildReport report;
    BuildRoomTextureTable(p, level, base, &report);
    if (std::string(c.refusal).empty()) {
      EXPECT_FALSE(report.Refused) << report.Refusal;
      EXPECT_LE(level.NumObjectTextures, std::max<uint32_t>(9999u, c.meshTextures));
      for (const auto& room : p.Rooms) {
        for (const auto& column : room.Sectors) {
          for (const tcuarto_sector& s : column) {
            if (s.FloorFace.Texture == 0) continue;
            EXPECT_LT(s.FloorFace.ObjectTexture, 9999);
            EXPECT_GE(s.FloorFace.ObjectTexture, c.meshTextures);
          }
        }
      }
      continue;
    }
    EXPECT_TRUE(report.Refused);
    const std::string reason =
        c.meshTextures > 9999
            ? ": object texture " + std::to_string(c.meshTextures) + " is past the 9999 that marks a hidden face"
            : mark;
    EXPECT_EQ(report.Refusal, c.refusal + reason);
    // No face was given the mark, nor an index past it.
    for (const auto& room : p.Rooms) {
      for (const auto& column : room.Sectors) {
        for (const tcuarto_sector& s : column) {
          if (s.FloorFace.Texture != 0) {
            EXPECT_LT(s.FloorFace.ObjectTexture, 9999);
          }
        }
      }
    }
    EXPECT_LE(level.NumObjectTextures, std::max<uint32_t>(9999u, c.meshTextures));
  }
}

TEST(RoomTextures, NothingTexturedFilesNothing) {
  tcuarto_list p = MakeProject(2, 4, 3, 2);
  Ttrlevel level = MakeLevel(TR4);
  level.SetObjectTextureCount(3);
  level.ObjectTextures[2].Tile = 7;
  TRoomTextureBase base;
  base.MeshTextureCount = 3;
  BuildRoomTextureTable(p, level, base);
  EXPECT_EQ(level.NumObjectTextures, 3u);
  EXPECT_EQ(level.ObjectTextures[2].Tile, 7);
}

TEST(RoomTextures, SplitFloorFilesBothTrianglesWithTheirKinds) {
  tcuarto_list p = MakeProject(1, 3, 3, 2);
  tcuarto_sector& s = p.Rooms[1].Sectors[2][2];
  SetFaceRect(s.FloorFace, 1, 0, 0, 63, 63);
  SetFaceRect(s.FloorFace2, 1, 0, 0, 63, 63);
  s.FloorSplit = 1;
  Ttrlevel level = MakeLevel(TR3);
  BuildRoomTextureTable(p, level, TRoomTextureBase{});
  ASSERT_EQ(level.NumObjectTextures, 2u);
  EXPECT_EQ(s.FloorFace.ObjectTexture, 0);
  EXPECT_EQ(s.FloorFace2.ObjectTexture, 1);
  // Kind 1 (corner 2 left out): corner 2 holds corner 3, whose fractions
  // become 0. Kind 2 (corner 0 left out): corners 1, 2, 3 move up.
  const auto& a = level.ObjectTextures[0].Corners;
  EXPECT_EQ(a[2].XPixel, 0);
  EXPECT_EQ(a[2].YPixel, 63);
  EXPECT_EQ(a[3].XFraction, 0);
  const auto& b = level.ObjectTextures[1].Corners;
  EXPECT_EQ(b[0].XPixel, 63);
  EXPECT_EQ(b[0].YPixel, 0);
  EXPECT_EQ(b[2].XPixel, 0);
  EXPECT_EQ(b[2].YPixel, 63);
  EXPECT_EQ(b[3].YFraction, 0);
}

}  // namespace

namespace {

// The filing as written, on the named-block list itself: whatever the
// table remembers, every face gets the index this gives.
class TReferenceTable {
 public:
  explicit TReferenceTable(uint16_t mesh) : mesh_(mesh) { list_.AutoSort = true; }
  uint16_t Find(uint16_t texture, uint8_t attribute, uint8_t kind, const TFaceCorners& c, bool animated) {
    if (texture == 0 || texture == kHiddenTexture) return texture;
    std::array<uint8_t, 8> px{};
    for (std::size_t i = 0; i < 8; ++i) px[i] = CornerPixel(c[i]);
    attribute &= 0x7F;
    if (!animated) {
      const auto* box = static_cast<const std::pair<uint16_t, bool>*>(list_.DataByName(BoxKey(texture, px, attribute)));
      if (box != nullptr && box->second) return box->first;
      const auto* corner =
          static_cast<const std::pair<uint16_t, bool>*>(list_.DataByName(CornerKey(texture, px, attribute, kind)));
      if (corner != nullptr) return corner->first;
    }
    const auto index = static_cast<uint16_t>(list_.Count() + mesh_);
    list_.Add(CornerKey(texture, px, attribute, kind), std::make_unique<std::pair<uint16_t, bool>>(index, animated));
    return index;
  }

 private:
  uint16_t mesh_;
  Tlistmem list_;
};

TEST(RoomTextures, TableGivesWhatTheSortedBlockListGives) {
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  auto rect = [&](int size) {
    const float x0 = static_cast<float>(pick(4) * 64 + 1) / 256, y0 = static_cast<float>(pick(4) * 64 + 1) / 256;
    const float w = static_cast<float>(size) / 256;
    return TFaceCorners{x0, y0, x0 + w, y0, x0 + w, y0 + w, x0, y0 + w};
  };
  for (int run = 0; run < 6; ++run) {
    TRoomTextureTable table(20);
    TReferenceTable reference(20);
    // Frames first, some of them the same rectangle twice or three times.
    for (int f = 0; f < 4 + run * 3; ++f) {
      const TFaceCorners c = rect(31);
      const auto texture = static_cast<uint16_t>(1 + pick(2));
      ASSERT_EQ(table.FindOrAddRoomTexture(texture, 0, 0, c, 0, 0, true), reference.Find(texture, 0, 0, c, true));
    }
    for (int face = 0; face < 3000; ++face) {
      TFaceCorners c = rect(pick(2) == 0 ? 31 : 63);
      RotateCorners(c, static_cast<uint32_t>(pick(4)));
      const auto texture = static_cast<uint16_t>(pick(5) == 0 ? 9999 : 1 + pick(2));
      const auto attribute = static_cast<uint8_t>(pick(2) | (pick(2) << 7));
      const auto kind = static_cast<uint8_t>(pick(3) == 0 ? pick(5) : 0);
      ASSERT_EQ(table.FindOrAddRoomTexture(texture, attribute, kind, c, 0, 0, false),
                reference.Find(texture, attribute, kind, c, false))
          << run << " " << face;
    }
  }
}

}  // namespace
