// The repacker on small in-memory levels: filing, containment, packing,
// page forms, reference rewriting and the limits.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "foundation/listmem.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "synthlevel.h"
#include "texgrind/job.h"
#include "level/texpack/refcheck.h"
#include "texgrind/repacker.h"

namespace {

// New placement of an object texture: its page and the shift of corner 0.
struct TPlaced {
  int32_t page, x, y;
};
TPlaced PlacedOf(const Ttrlevel& level, uint32_t id) {
  const tobject_texture& t = level.ObjectTextures[id];
  const TBoxOf b = BoxOf(t, level.IsTriangleTexture(id));
  return {t.Tile & 0x7FFF, b.x0, b.y0};
}

class RepackerTest : public ::testing::Test {
 protected:
  TSynthLevel s;
};

TEST_F(RepackerTest, SameBoxGivesOneRectangleAndTwoCopiesSharingIt) {
  MakeSynthLevel(s, TR2, 1);
  const uint16_t a = AddObjectTexture(s.level, 0, 10, 20, 41, 51);
  const uint16_t b = AddObjectTexture(s.level, 0, 10, 20, 41, 51);
  AddMeshQuad(s.meshes, 0, a);
  AddMeshQuad(s.meshes, 0, b);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  repacker.FileTextures();
  EXPECT_EQ(repacker.RectList().Count(), 1);
  EXPECT_EQ(repacker.TextureList().Count(), 2);
  ASSERT_EQ(repacker.BuildTexturePages(), TRepackResult::Done);
  ASSERT_EQ(s.level.NumObjectTextures, 2u);
  const TPlaced pa = PlacedOf(s.level, 0), pb = PlacedOf(s.level, 1);
  EXPECT_EQ(pa.page, pb.page);
  EXPECT_EQ(pa.x, pb.x);
  EXPECT_EQ(pa.y, pb.y);
  EXPECT_EQ(s.level.NumPages, 1u);
  EXPECT_EQ(s.level.NumObjectPages, 1u);
}

TEST_F(RepackerTest, ContainedRoomFragmentIsNotPackedAndIdenticalBoxIsItsOwnCopy) {
  MakeSynthLevel(s, TR2, 1);
  const uint16_t big = AddObjectTexture(s.level, 0, 0, 64, 63, 127);
  const uint16_t inner = AddObjectTexture(s.level, 0, 16, 80, 31, 95);
  const uint16_t twin = AddObjectTexture(s.level, 0, 0, 64, 63, 127);
  const uint16_t unused = AddObjectTexture(s.level, 0, 100, 100, 120, 120);
  (void)unused;
  AddRoomRectangle(s.level, 0, inner);
  AddRoomRectangle(s.level, 0, big);
  AddRoomTriangle(s.level, 0, static_cast<uint16_t>(twin | 0x8000));

  SyncMeshes(s);

  TTextureRepacker repacker(s.level, s.meshes);
  repacker.FileTextures();
  ASSERT_EQ(repacker.Fragments().size(), 3u);
  EXPECT_EQ(repacker.Fragments()[0].Parent, 2) << "the inner box takes the last container in index order";
  EXPECT_EQ(repacker.Fragments()[1].Parent, -1);
  EXPECT_EQ(repacker.Fragments()[2].Parent, -1) << "an identical box is no containment";
  EXPECT_EQ(repacker.RectList().Count(), 1) << "only the big box is packed";
  EXPECT_EQ(repacker.TextureList().Count(), 2);
  EXPECT_EQ(repacker.NewObjectTextureCount(), 3);
  ASSERT_EQ(repacker.BuildTexturePages(), TRepackResult::Done);

  // New order: used ids ascending (big, twin), then the contained fragment.
  ASSERT_EQ(s.level.NumObjectTextures, 3u);
  const troom& room = s.level.Rooms[0];
  EXPECT_EQ(room.Rectangles[0].Texture, 2);
  EXPECT_EQ(room.Rectangles[1].Texture, 0);
  EXPECT_EQ(room.Triangles[0].Texture, 0x8000 | 1) << "the face keeps its flag bits";
  // The fragment moved with its root (the twin, sharing the big box's
  // rectangle): the same offset inside it as before.
  const TPlaced root = PlacedOf(s.level, 1), frag = PlacedOf(s.level, 2);
  EXPECT_EQ(root.page, frag.page);
  EXPECT_EQ(frag.x - root.x, 16);
  EXPECT_EQ(frag.y - root.y, 16);
  EXPECT_EQ(Texel16(s.level, frag.page, frag.x, frag.y), SynthTexel16(0, 16, 80));
}

// A chain of room-face boxes, each inside the one before: the innermost takes
// the placement of the root at the chain's end, and every contained texture
// keeps its own triangle bit whatever the root's is.
TEST_F(RepackerTest, ContainedFragmentsFollowTheChainToTheRootAndKeepTheirOwnTriangleBit) {
  MakeSynthLevel(s, TR4, 1);
  // The root carries bit 15 without being a triangle; the middle one is a
  // triangle; the innermost one has bit 15 clear.
  const uint16_t outer = AddObjectTexture(s.level, 0x8000, 0, 0, 99, 99);
  const uint16_t middle = AddObjectTexture(s.level, 0x8000, 16, 16, 63, 63, true);
  const uint16_t inner = AddObjectTexture(s.level, 0, 20, 24, 30, 34);
  // Two taller mesh textures go first, so the root moves right and down:
  // a full row 120 high, then one 110 high at the start of the next row.
  const uint16_t top = AddObjectTexture(s.level, 0, 0, 0, 255, 119);
  const uint16_t left = AddObjectTexture(s.level, 0, 200, 130, 239, 239);
  AddRoomRectangle(s.level, 0, outer);
  AddRoomTriangle(s.level, 0, middle);
  AddRoomRectangle(s.level, 0, static_cast<uint16_t>(inner | 0x8000));
  AddMeshQuad(s.meshes, 0, top);
  AddMeshQuad(s.meshes, 0, left);
  SyncMeshes(s);

  TTextureRepacker repacker(s.level, s.meshes);
  repacker.FileTextures();
  // Fragments: rectangles before triangles, so outer, inner, middle.
  ASSERT_EQ(repacker.Fragments().size(), 3u);
  EXPECT_EQ(repacker.Fragments()[1].Id, inner);
  EXPECT_EQ(repacker.Fragments()[1].Parent, 2) << "the last container in index order";
  EXPECT_EQ(repacker.Fragments()[2].Parent, 0);
  ASSERT_EQ(repacker.BuildTexturePages(), TRepackResult::Done);

  // Filed: outer, top, left (0..2); then inner (3) and middle (4) appended.
  ASSERT_EQ(s.level.NumObjectTextures, 5u);
  ASSERT_EQ(s.level.NumPages, 1u);
  const troom& room = s.level.Rooms[0];
  EXPECT_EQ(room.Rectangles[0].Texture, 0);
  EXPECT_EQ(room.Rectangles[1].Texture, 0x8000 | 3);
  EXPECT_EQ(room.Triangles[0].Texture, 4);
  EXPECT_EQ(s.level.ObjectTextures[0].Tile, 0x8000);
  EXPECT_EQ(s.level.ObjectTextures[3].Tile, 0) << "bit 15 comes from the contained texture, not its root";
  EXPECT_EQ(s.level.ObjectTextures[4].Tile, 0x8000);
  // The root moved from (0, 0) to (40, 120); so did both contained ones.
  EXPECT_EQ(PlacedOf(s.level, 0).x, 40);
  EXPECT_EQ(PlacedOf(s.level, 0).y, 120);
  const TPlaced in = PlacedOf(s.level, 3), mid = PlacedOf(s.level, 4);
  EXPECT_EQ(mid.x, 16 + 40);
  EXPECT_EQ(mid.y, 16 + 120);
  EXPECT_EQ(in.x, 20 + 40);
  EXPECT_EQ(in.y, 24 + 120);
  // The triangle's unused fourth corner moved with the others.
  EXPECT_EQ(s.level.ObjectTextures[4].Corners[3].XPixel, 40);
  EXPECT_EQ(s.level.ObjectTextures[4].Corners[3].YPixel, 120);
  EXPECT_EQ(Texel16(s.level, 0, in.x, in.y), SynthTexel16(0, 20, 24));
}

TEST_F(RepackerTest, TriangleBoxIgnoresTheFourthCornerButShiftsIt) {
  MakeSynthLevel(s, TR4, 1);
  const uint16_t tri = AddObjectTexture(s.level, 0x8000, 40, 40, 71, 71, true);
  // Give the unused fourth corner pixel values that lie outside the box while
  // its fractions stay 0 (the triangle mark).
  s.level.ObjectTextures[tri].Corners[3].XPixel = 200;
  s.level.ObjectTextures[tri].Corners[3].YPixel = 5;
  AddMeshTriangle(s.meshes, 0, tri);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  repacker.FileTextures();
  ASSERT_EQ(repacker.RectList().Count(), 1);
  const auto* rect = repacker.RectList().AtAs<TexRect>(0);
  EXPECT_EQ(rect->Width, 32);
  EXPECT_EQ(rect->Height, 32);
  ASSERT_EQ(repacker.BuildTexturePages(), TRepackResult::Done);
  const tobject_texture& t = s.level.ObjectTextures[0];
  EXPECT_EQ(t.Tile, 0x8000) << "bit 15 stays, page 0";
  EXPECT_EQ(t.Corners[0].XPixel, 0);
  EXPECT_EQ(t.Corners[3].XPixel, static_cast<uint8_t>(200 - 40));
  EXPECT_EQ(t.Corners[3].YPixel, static_cast<uint8_t>(5 - 40));
}

TEST_F(RepackerTest, LevelWithoutRoomsFilesMeshesAnimatedRangesAndSprites) {
  MakeSynthLevel(s, TR1, 2);
  const uint16_t m = AddObjectTexture(s.level, 0, 0, 8, 31, 39);
  const uint16_t a1 = AddObjectTexture(s.level, 1, 0, 8, 15, 23);
  const uint16_t a2 = AddObjectTexture(s.level, 1, 16, 8, 31, 23);
  AddObjectTexture(s.level, 1, 64, 64, 127, 127);  // used by nothing: dropped
  AddMeshQuad(s.meshes, 0, m);
  SetAnimatedRanges(s.level, {{a2, a1}});
  AddSprite(s.level, 1, 200, 200, 215, 231);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  repacker.FileTextures();
  EXPECT_TRUE(repacker.Fragments().empty());
  EXPECT_EQ(repacker.RectList().Count(), 4);
  EXPECT_EQ(repacker.TextureList().Count(), 3);
  ASSERT_EQ(repacker.BuildTexturePages(), TRepackResult::Done);
  EXPECT_EQ(s.level.NumObjectTextures, 3u);
  // The ranges name the new indices and the list is padded to 16 words.
  ASSERT_EQ(s.level.NumAnimatedTextures, 16u);
  EXPECT_EQ(s.level.AnimatedTextures[0], 1);
  EXPECT_EQ(s.level.AnimatedTextures[1], 1);
  EXPECT_EQ(s.level.AnimatedTextures[2], 2);
  EXPECT_EQ(s.level.AnimatedTextures[3], 1);
  for (std::size_t i = 4; i < 16; ++i) EXPECT_EQ(s.level.AnimatedTextures[i], 0);
  EXPECT_EQ(s.level.ObjectTextures[1].RangeNumber, 1);
  // The sprite's texels moved with it (TR1 indices are copied as they are).
  const tsprite_texture& sp = s.level.SpriteTextures[0];
  EXPECT_EQ(Texel8(s.level, sp.Tile, sp.X, sp.Y), SynthTexel8(1, 200, 200));
  EXPECT_EQ(Texel8(s.level, sp.Tile, sp.X + 15, sp.Y + 31), SynthTexel8(1, 215, 231));
  EXPECT_EQ(sp.Width >> 8, 15);
}

TEST_F(RepackerTest, NothingToFileStillGivesOneBlackPage) {
  MakeSynthLevel(s, TR4, 3);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done);
  EXPECT_EQ(s.level.NumPages, 1u);
  EXPECT_EQ(s.level.PageBytes, 65536u);
  EXPECT_EQ(s.level.NumObjectPages, 1u);
  ASSERT_EQ(s.level.Pages32.size(), 4u * 65536);
  // TR4: uncovered texels are opaque black.
  EXPECT_EQ(Texel16(s.level, 0, 100, 100), 0x8000);
  EXPECT_EQ(s.level.Pages32[3], 255);
  EXPECT_EQ(s.level.NumAnimatedTextures, 16u);
  EXPECT_EQ(s.level.AnimatedTextures[0], 0);
}

// Packing geometry: rows tallest first, gaps filled, the strip below the
// last row filled before a new page starts.
TEST_F(RepackerTest, RowsGapsAndStripsArePackedInOrder) {
  MakeSynthLevel(s, TR2, 1);
  // A full-width rectangle, then a row of 100-high ones with a gap a smaller
  // one fills, then one too tall for the rest of the page whose strip takes
  // the smallest.
  const uint16_t wide = AddObjectTexture(s.level, 0, 0, 0, 255, 49);      // 256 x 50
  const uint16_t r1 = AddObjectTexture(s.level, 0, 0, 50, 149, 149);     // 150 x 100
  const uint16_t gap = AddObjectTexture(s.level, 0, 150, 50, 229, 129);  // 80 x 80
  const uint16_t tall = AddObjectTexture(s.level, 0, 0, 150, 119, 239);  // 120 x 90 (page 1)
  const uint16_t strip = AddObjectTexture(s.level, 0, 200, 150, 239, 189);  // 40 x 40
  for (uint16_t id : {wide, r1, gap, tall, strip}) AddMeshQuad(s.meshes, 0, id);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done);
  const TPlaced pw = PlacedOf(s.level, wide), p1 = PlacedOf(s.level, r1), pg = PlacedOf(s.level, gap),
                pt = PlacedOf(s.level, tall), ps = PlacedOf(s.level, strip);
  // Row 1 (100 high): the 150-wide one, its gap filled by the 80 x 80 one.
  EXPECT_EQ(p1.page, 0);
  EXPECT_EQ(p1.x, 0);
  EXPECT_EQ(p1.y, 0);
  EXPECT_EQ(pg.page, 0);
  EXPECT_EQ(pg.x, 150);
  EXPECT_EQ(pg.y, 0);
  // Row 2 at 100 (90 high): the 120-wide one; the 256-wide one does not fit
  // its gap, the 40 x 40 one does.
  EXPECT_EQ(pt.page, 0);
  EXPECT_EQ(pt.y, 100);
  EXPECT_EQ(ps.page, 0);
  EXPECT_EQ(ps.x, 120);
  EXPECT_EQ(ps.y, 100);
  // Row 3 at 190: the 256-wide one. The 40 x 40 one, already placed, still
  // sets the height of the row that would begin with it, which passes the
  // page: a second (empty) page is started.
  EXPECT_EQ(pw.page, 0);
  EXPECT_EQ(pw.y, 190);
  ASSERT_EQ(s.level.NumPages, 2u);
  EXPECT_EQ(Texel16(s.level, 0, 150, 0), SynthTexel16(0, 150, 50));
}

TEST_F(RepackerTest, StripBelowTheLastRowIsFilledBeforeANewPage) {
  MakeSynthLevel(s, TR2, 1);
  const uint16_t a = AddObjectTexture(s.level, 0, 0, 0, 255, 199);      // 256 x 200
  const uint16_t b = AddObjectTexture(s.level, 0, 0, 200, 255, 239);    // 256 x 40: page 0 row 2
  const uint16_t c = AddObjectTexture(s.level, 0, 0, 0, 99, 29);        // 100 x 30 -> new page
  const uint16_t d = AddObjectTexture(s.level, 0, 100, 240, 109, 249);  // 10 x 10: strip of page 0
  for (uint16_t id : {a, b, c, d}) AddMeshQuad(s.meshes, 0, id);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done);
  const TPlaced pa = PlacedOf(s.level, a), pb = PlacedOf(s.level, b), pc = PlacedOf(s.level, c),
                pd = PlacedOf(s.level, d);
  EXPECT_EQ(pa.page, 0);
  EXPECT_EQ(pb.y, 200);
  // After 240 rows the 30-high one needs a new page; the 16-row strip first
  // takes the 10 x 10 one.
  EXPECT_EQ(pd.page, 0);
  EXPECT_EQ(pd.x, 0);
  EXPECT_EQ(pd.y, 240);
  EXPECT_EQ(pc.page, 1);
  EXPECT_EQ(pc.y, 0);
  EXPECT_EQ(s.level.NumPages, 2u);
  EXPECT_EQ(s.level.NumObjectPages, 2u);
}

TEST_F(RepackerTest, UncoveredTexelsByVersion) {
  struct Case {
    int32_t code;
    uint16_t uncovered16;
  };
  for (const Case& c : {Case{TR2, 0x0000}, Case{TR3, 0x0000}, Case{TR4, 0x8000}, Case{TRC, 0x8000}}) {
    TSynthLevel v;
    MakeSynthLevel(v, c.code, 1);
    // One opaque near-black texel inside a used rectangle.
    SetTexel16(v.level, 0, 10, 10, 0x8000 | (1 << 10) | (2 << 5) | 0);
    const uint16_t id = AddObjectTexture(v.level, 0, 10, 10, 41, 41);
    AddMeshQuad(v.meshes, 0, id);
    SyncMeshes(v);
    TTextureRepacker repacker(v.level, v.meshes);
    ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done) << c.code;
    EXPECT_EQ(Texel16(v.level, 0, 200, 200), c.uncovered16) << c.code;
    // The opaque near-black texel came out as an opaque (3, 3, 3).
    EXPECT_EQ(Texel16(v.level, 0, 0, 0), 0x8000 | (3 << 10) | (3 << 5) | 3) << c.code;
  }
}

// Indexed pages are black where nothing is copied: the palette's entry
// nearest black, not entry 0, which a loaded level holds as its transparent
// magenta.
TEST_F(RepackerTest, UncoveredIndexedTexelsAreThePalettesBlack) {
  for (const int32_t code : {TR1, TR1_TUB, TR2, TR3}) {
    TSynthLevel v;
    MakeSynthLevel(v, code, 1);
    v.level.Palette[0] = 255;
    v.level.Palette[1] = 0;
    v.level.Palette[2] = 255;
    // The first entry of the test palette that is (0, 0, 0).
    const uint8_t black = 64;
    ASSERT_EQ(v.level.Palette[3 * black] | v.level.Palette[3 * black + 1] | v.level.Palette[3 * black + 2], 0);
    const uint16_t id = AddObjectTexture(v.level, 0, 10, 10, 41, 41);
    AddMeshQuad(v.meshes, 0, id);
    SyncMeshes(v);
    TTextureRepacker repacker(v.level, v.meshes);
    ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done) << code;
    ASSERT_EQ(v.level.Pages8.size(), 65536u) << code;
    EXPECT_EQ(Texel8(v.level, 0, 200, 200), black) << code;
    EXPECT_EQ(Texel8(v.level, 0, 32, 0), black) << code << ": the rest of the row";
    if (code <= TR1_TUB) {
      EXPECT_EQ(Texel8(v.level, 0, 0, 0), SynthTexel8(0, 10, 10)) << code;
    }
  }
}

TEST_F(RepackerTest, TrcFaceCopiesTakeTheNewIndexUnderTheirOwnFlags) {
  MakeSynthLevel(s, TRC, 1);
  AddObjectTexture(s.level, 0, 0, 8, 7, 15);  // unused: id 0 dropped
  const uint16_t used = AddObjectTexture(s.level, 0, 32, 32, 63, 63);
  // A face word's one flag is its top bit: the face has it, its copy not.
  AddRoomRectangle(s.level, 0, static_cast<uint16_t>(used | 0x8000));
  s.level.Rooms[0].RectanglesTRC[0].Texture = used;
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done) << repacker.Message();
  EXPECT_EQ(s.level.Rooms[0].Rectangles[0].Texture, 0x8000);
  EXPECT_EQ(s.level.Rooms[0].RectanglesTRC[0].Texture, 0);
}

TEST_F(RepackerTest, SpriteSidesOfTr4AreRewritten) {
  MakeSynthLevel(s, TR4, 2);
  AddSprite(s.level, 1, 30, 40, 45, 71);
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done);
  const tsprite_texture& sp = s.level.SpriteTextures[0];
  EXPECT_EQ(sp.Tile, 0);
  EXPECT_EQ(sp.Right - sp.Left, 16);
  EXPECT_EQ(sp.Bottom - sp.Top, 32);
  EXPECT_EQ(Texel16(s.level, 0, sp.Left, sp.Top), SynthTexel16(1, 30, 40));
}

TEST_F(RepackerTest, SpriteBoxPastThePageEdgeIsCutTheSameWayTwice) {
  MakeSynthLevel(s, TR2, 1);
  AddSprite(s.level, 0, 250, 0, 255, 9);
  s.level.SpriteTextures[0].Width = (20 << 8) | 0xFF;  // 250 + 20 passes 255
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done);
  EXPECT_EQ(s.level.SpriteTextures[0].X, 0);
  EXPECT_EQ(Texel16(s.level, 0, 5, 0), SynthTexel16(0, 255, 0));
}

// ---- limits: refused before anything changes -------------------------------

TEST_F(RepackerTest, TooManyObjectTexturesStopsAndLeavesTheLevel) {
  MakeSynthLevel(s, TR2, 1);
  for (int32_t i = 0; i < 4096; ++i) {
    const auto x = static_cast<uint8_t>(i % 64 * 4);
    const auto y = static_cast<uint8_t>(i / 64 * 4);
    const uint16_t id = AddObjectTexture(s.level, 0, x, y, static_cast<uint8_t>(x + 3), static_cast<uint8_t>(y + 3));
    AddMeshTriangle(s.meshes, static_cast<std::size_t>(i / 300), id);
  }
  // Two room faces, one inside the other: one object texture more.
  AddRoomRectangle(s.level, 0, 0);
  const uint16_t inner = 4095;
  s.level.ObjectTextures[inner] = s.level.ObjectTextures[0];
  s.level.ObjectTextures[inner].Corners[1].XPixel = 1;
  s.level.ObjectTextures[inner].Corners[2].XPixel = 1;
  AddRoomRectangle(s.level, 0, inner);
  const std::vector<uint8_t> pages = s.level.Pages16;
  const tobject_texture before = s.level.ObjectTextures[5];
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  EXPECT_EQ(repacker.OptimizeTextures(), TRepackResult::TooManyObjectTextures);
  EXPECT_NE(repacker.Message().find("4097"), std::string::npos) << repacker.Message();
  EXPECT_EQ(s.level.NumObjectTextures, 4096u);
  EXPECT_EQ(s.level.NumPages, 1u);
  EXPECT_EQ(s.level.Pages16, pages);
  EXPECT_EQ(s.level.ObjectTextures[5].Corners[2].XPixel, before.Corners[2].XPixel);
  EXPECT_EQ(s.level.Rooms[0].Rectangles[1].Texture, inner);
  EXPECT_EQ(s.meshes.Meshes[0].TexturedTriangles[5].Texture, 5);
}

// A face word names its object texture with every bit but the top one, as
// the games read it and the build writes it: a level of more than 4096 object
// textures whose faces or ranges name one past 4095 cannot be carried by the
// 12-bit ids, and is refused before anything changes, the highest such
// texture named. One whose faces all name the first 4096 is repacked, the
// textures nothing names dropped.
TEST(RepackTextureIds, ALevelNamingPastTheIdsIsRefusedAndNothingChanges) {
  constexpr uint32_t kTextures = 4100;
  struct TCase {
    const char* what;
    int32_t code;
    void (*name)(TSynthLevel&);
    const char* refusal;  // empty: repacked
  };
  const TCase cases[] = {
      {"a room rectangle names 4099", TR4, [](TSynthLevel& v) { AddRoomRectangle(v.level, 1, 4099); },
       "a room face names object texture 4099"},
      {"a flagged room triangle names 4096", TR1, [](TSynthLevel& v) { AddRoomTriangle(v.level, 0, 0x8000 | 4096); },
       "a room face names object texture 4096"},
      {"a mesh face names 4097", TR3, [](TSynthLevel& v) { AddMeshQuad(v.meshes, 1, 4097); },
       "a mesh face names object texture 4097"},
      {"an animated range lists 4098", TR4, [](TSynthLevel& v) { SetAnimatedRanges(v.level, {{5, 4098}}); },
       "an animated range names object texture 4098"},
      {"a TRC face's copy names 4096", TRC,
       [](TSynthLevel& v) { v.level.Rooms[0].RectanglesTRC[0].Texture = 4096; },
       "a room face names object texture 4096"},
      {"the highest is told", TR2,
       [](TSynthLevel& v) {
         AddRoomRectangle(v.level, 0, 4097);
         AddMeshTriangle(v.meshes, 0, 4099);
         AddRoomTriangle(v.level, 1, 4098);
       },
       "a mesh face names object texture 4099"},
      {"everything named lies below 4096", TR4, [](TSynthLevel&) {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSynthLevel v;
    MakeSynthLevel(v, c.code, 2);
    for (uint32_t i = 0; i < kTextures; ++i) {
      const auto x = static_cast<uint8_t>(i % 64 * 4), y = static_cast<uint8_t>(i / 64 % 64 * 4);
      AddObjectTexture(v.level, static_cast<uint16_t>(i / 4096), x, y, static_cast<uint8_t>(x + 3),
                       static_cast<uint8_t>(y + 3));
    }
    AddRoomRectangle(v.level, 0, 5);
    AddRoomTriangle(v.level, 1, 4095);
    AddMeshQuad(v.meshes, 0, 17);
    c.name(v);
    SyncMeshes(v);
    const Ttrlevel before = v.level;
    TTextureRepacker repacker(v.level, v.meshes);
    const TRepackResult result = repacker.OptimizeTextures();
    if (std::string(c.refusal).empty()) {
      ASSERT_EQ(result, TRepackResult::Done) << repacker.Message();
      // Ascending old index: 5, 17 (the mesh face's), 4095.
      EXPECT_EQ(v.level.NumObjectTextures, 3u);
      EXPECT_EQ(v.level.Rooms[0].Rectangles[0].Texture, 0);
      EXPECT_EQ(v.level.Rooms[1].Triangles[0].Texture, 2);
      EXPECT_EQ(v.meshes.Meshes[0].TexturedRectangles[0].Texture, 1);
      continue;
    }
    EXPECT_EQ(result, TRepackResult::TooManyObjectTextures);
    EXPECT_EQ(repacker.Message(),
              std::string("Too many object textures: ") + c.refusal + ", and a texture word can name 4096.");
    std::string why;
    EXPECT_EQ(JudgeRepackReferences(before, &why), TRepackReferences::PastTextureIds);
    EXPECT_FALSE(CheckRepackReferences(before));
    EXPECT_TRUE(v.level.ObjectTextures == before.ObjectTextures);
    EXPECT_EQ(v.level.NumObjectTextures, kTextures);
    EXPECT_EQ(v.level.NumPages, 2u);
    EXPECT_TRUE(v.level.Pages32 == before.Pages32);
    EXPECT_TRUE(v.level.Pages16 == before.Pages16);
    EXPECT_TRUE(v.level.Pages8 == before.Pages8);
    EXPECT_TRUE(v.level.MeshData == before.MeshData);
    EXPECT_TRUE(v.level.AnimatedTextures == before.AnimatedTextures);
    for (uint16_t r = 0; r < v.level.NumRooms; ++r) {
      EXPECT_TRUE(v.level.Rooms[r].Rectangles == before.Rooms[r].Rectangles) << "room " << r;
      EXPECT_TRUE(v.level.Rooms[r].Triangles == before.Rooms[r].Triangles) << "room " << r;
      EXPECT_TRUE(v.level.Rooms[r].RectanglesTRC == before.Rooms[r].RectanglesTRC) << "room " << r;
    }
  }
}

TEST_F(RepackerTest, TooManyPagesStopsAndLeavesTheLevel) {
  MakeSynthLevel(s, TR4, 3);
  // 257 distinct 256 x 129 boxes: two never share a page.
  for (int32_t i = 0; i < 257; ++i) {
    const auto tile = static_cast<uint16_t>(i / 100);
    const auto y = static_cast<uint8_t>(i % 100);
    const uint16_t id = AddObjectTexture(s.level, tile, 0, y, 255, static_cast<uint8_t>(y + 128));
    AddMeshQuad(s.meshes, 0, id);
  }
  const std::vector<uint8_t> pages = s.level.Pages32;
  SyncMeshes(s);
  TTextureRepacker repacker(s.level, s.meshes);
  EXPECT_EQ(repacker.OptimizeTextures(), TRepackResult::TooManyPages);
  EXPECT_NE(repacker.Message().find("pages"), std::string::npos);
  EXPECT_EQ(s.level.NumPages, 3u);
  EXPECT_EQ(s.level.Pages32, pages);
  EXPECT_EQ(s.level.NumObjectTextures, 257u);
  EXPECT_EQ(s.meshes.Meshes[0].TexturedRectangles[256].Texture, 256);
}

TEST_F(RepackerTest, TwoFilingModesGiveTheSameLevel) {
  TSynthLevel t;
  for (TSynthLevel* v : {&s, &t}) {
    MakeSynthLevel(*v, TR3, 2);
    for (int32_t i = 0; i < 300; ++i) {
      const auto x = static_cast<uint8_t>((i * 37) % 200);
      const auto y = static_cast<uint8_t>((i * 53) % 200);
      const uint16_t id = AddObjectTexture(v->level, static_cast<uint16_t>(i % 2), x, y,
                                           static_cast<uint8_t>(x + 8 + i % 40), static_cast<uint8_t>(y + 4 + i % 50));
      if (i % 3 == 0) AddMeshQuad(v->meshes, static_cast<std::size_t>(i % 4), id);
      else AddRoomRectangle(v->level, static_cast<uint16_t>(i % 5), id);
    }
  }
  SyncMeshes(s);
  TTextureRepacker fast(s.level, s.meshes, TFilingMode::SortOnDemand);
  SyncMeshes(t);
  TTextureRepacker exact(t.level, t.meshes, TFilingMode::AutoSort);
  fast.FileTextures();
  exact.FileTextures();
  ASSERT_EQ(fast.RectList().Count(), exact.RectList().Count());
  for (int32_t i = 0; i < fast.RectList().Count(); ++i) EXPECT_EQ(fast.RectList().NameAt(i), exact.RectList().NameAt(i));
  ASSERT_EQ(fast.TextureList().Count(), exact.TextureList().Count());
  for (int32_t i = 0; i < fast.TextureList().Count(); ++i)
    EXPECT_EQ(fast.TextureList().NameAt(i), exact.TextureList().NameAt(i));
  ASSERT_EQ(fast.BuildTexturePages(), TRepackResult::Done);
  ASSERT_EQ(exact.BuildTexturePages(), TRepackResult::Done);
  EXPECT_EQ(s.level.Pages16, t.level.Pages16);
  EXPECT_EQ(s.level.Pages8, t.level.Pages8);
  ASSERT_EQ(s.level.NumObjectTextures, t.level.NumObjectTextures);
  for (uint32_t i = 0; i < s.level.NumObjectTextures; ++i) {
    EXPECT_EQ(s.level.ObjectTextures[i].Tile, t.level.ObjectTextures[i].Tile);
    EXPECT_EQ(s.level.ObjectTextures[i].Corners[0].XPixel, t.level.ObjectTextures[i].Corners[0].XPixel);
    EXPECT_EQ(s.level.ObjectTextures[i].Corners[2].YPixel, t.level.ObjectTextures[i].Corners[2].YPixel);
  }
}

// ---- references out of range -------------------------------------------------

TEST(RepackReferences, OutOfRangeReferencesAreRefusedAndNothingChanges) {
  struct Case {
    const char* what;
    void (*spoil)(TSynthLevel&);
  };
  const Case cases[] = {
      {"mesh face id", [](TSynthLevel& v) { AddMeshQuad(v.meshes, 0, 7); }},
      {"room face id", [](TSynthLevel& v) { AddRoomTriangle(v.level, 0, 0x8000 | 9); }},
      // Bits 12 to 14 belong to the index: these name 4096 and 16384.
      {"room face id in bit 12", [](TSynthLevel& v) { AddRoomRectangle(v.level, 0, 0x1000); }},
      {"mesh face id in bit 14", [](TSynthLevel& v) { AddMeshTriangle(v.meshes, 0, 0x8000 | 0x4000); }},
      {"animated index", [](TSynthLevel& v) { SetAnimatedRanges(v.level, {{0, 12}}); }},
      {"animated range past the end",
       [](TSynthLevel& v) {
         SetAnimatedRanges(v.level, {{0, 0}});
         v.level.AnimatedTextures[1] = 40;
       }},
      {"object texture page", [](TSynthLevel& v) { v.level.ObjectTextures[0].Tile = 2; }},
      {"sprite page", [](TSynthLevel& v) { AddSprite(v.level, 5, 0, 8, 3, 11); }},
      {"short pages", [](TSynthLevel& v) { v.level.Pages16.resize(1000); }},
      {"room face count", [](TSynthLevel& v) { v.level.Rooms[0].NumRectangles = 3000; }},
  };
  for (const Case& c : cases) {
    TSynthLevel v;
    MakeSynthLevel(v, TR2, 2);
    AddObjectTexture(v.level, 0, 0, 8, 15, 23);
    AddRoomRectangle(v.level, 0, 0);
    c.spoil(v);
    const uint32_t textures = v.level.NumObjectTextures;
    std::string why;
    SyncMeshes(v);
    EXPECT_FALSE(CheckRepackReferences(v.level, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    // The repacker itself refuses the level too, before touching it.
    TTextureRepacker repacker(v.level, v.meshes);
    EXPECT_EQ(repacker.OptimizeTextures(), TRepackResult::ReferencesOutOfRange) << c.what;
    EXPECT_EQ(v.level.NumObjectTextures, textures);
    EXPECT_EQ(v.level.NumPages, 2u);
  }
}

TEST(RepackReferences, AGoodLevelPasses) {
  TSynthLevel v;
  MakeSynthLevel(v, TR2, 2);
  const uint16_t id = AddObjectTexture(v.level, 1, 0, 8, 15, 23);
  AddRoomRectangle(v.level, 0, id);
  AddMeshQuad(v.meshes, 0, id);
  SetAnimatedRanges(v.level, {{id, id}});
  AddSprite(v.level, 1, 0, 8, 3, 11);
  std::string why;
  SyncMeshes(v);
  EXPECT_TRUE(CheckRepackReferences(v.level, &why)) << why;
}

}  // namespace

namespace {

// Mesh faces are found in the mesh words themselves; only mesh data that is
// really damaged is refused: a count whose records run past the mesh words,
// or a mesh pointer outside them.
TEST(RepackReferences, DamagedMeshWordsAreRefusedAndNothingChanges) {
  // The one TR1 mesh's words: centre (3), radius (2), vertex count (5),
  // normal count (6), quad count (7), the quad (8-12), triangle count (13),
  // the triangle (14-17), coloured quad and triangle counts (18, 19).
  const struct {
    const char* what;
    void (*spoil)(Ttrlevel&);
    const char* named;
  } cases[] = {
      {"quad count past the words", [](Ttrlevel& l) { l.MeshData[7] = 600; }, "mesh 0"},
      {"vertex count past the words", [](Ttrlevel& l) { l.MeshData[5] = 1000; }, "mesh 0"},
      {"normal count past the words", [](Ttrlevel& l) { l.MeshData[6] = static_cast<uint16_t>(-300); }, "mesh 0"},
      {"coloured triangles past the words", [](Ttrlevel& l) { l.MeshData[19] = 1; }, "mesh 0"},
      {"words cut inside the mesh", [](Ttrlevel& l) { l.SetMeshDataLength(9); }, "mesh 0"},
      {"pointer at the end of the words", [](Ttrlevel& l) { l.MeshPointers[0] = 40; }, "mesh pointer 0"},
      {"negative pointer", [](Ttrlevel& l) { l.MeshPointers[0] = -2; }, "mesh pointer 0"},
  };
  for (const auto& c : cases) {
    TSynthLevel v;
    MakeSynthLevel(v, TR1, 1);
    const uint16_t id = AddObjectTexture(v.level, 0, 0, 8, 15, 23);
    AddMeshQuad(v.meshes, 0, id);
    AddMeshTriangle(v.meshes, 0, id);
    SyncMeshes(v);
    std::string why;
    ASSERT_TRUE(CheckRepackReferences(v.level, &why)) << why;
    ASSERT_EQ(v.level.NumMeshData, 20u);
    ASSERT_EQ(v.level.MeshData[7], 1);
    ASSERT_EQ(v.level.MeshData[13], 1);
    c.spoil(v.level);
    const std::vector<uint16_t> words = v.level.MeshData;
    EXPECT_FALSE(CheckRepackReferences(v.level, &why)) << c.what;
    EXPECT_NE(why.find(c.named), std::string::npos) << c.what << ": " << why;
    TTextureRepacker repacker(v.level, v.meshes);
    EXPECT_EQ(repacker.OptimizeTextures(), TRepackResult::ReferencesOutOfRange) << c.what;
    EXPECT_EQ(v.level.NumPages, 1u) << c.what;
    EXPECT_EQ(v.level.MeshData, words) << c.what;
  }
}

TEST_F(RepackerTest, MeshWordsAreRewrittenInPlaceAndNothingElseMoves) {
  MakeSynthLevel(s, TR4, 1);
  AddObjectTexture(s.level, 0, 0, 8, 15, 23);  // unused
  const uint16_t id = AddObjectTexture(s.level, 0, 32, 32, 47, 47);
  AddMeshQuad(s.meshes, 0, static_cast<uint16_t>(id | 0x8000));
  AddMeshTriangle(s.meshes, 1, id);
  SyncMeshes(s);
  std::vector<uint16_t> words = s.level.MeshData;
  const std::vector<int32_t> pointers = s.level.MeshPointers;
  TTextureRepacker repacker(s.level, s.meshes);
  ASSERT_EQ(repacker.OptimizeTextures(), TRepackResult::Done);
  ASSERT_EQ(s.level.MeshData.size(), words.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] != s.level.MeshData[i]) {
      ++changed;
      EXPECT_EQ(words[i] & 0xF000, s.level.MeshData[i] & 0xF000);
      EXPECT_EQ(s.level.MeshData[i] & 0xFFF, 0);
    }
  EXPECT_EQ(changed, 2u);
  EXPECT_EQ(s.level.MeshPointers, pointers);
  EXPECT_EQ(s.meshes.Meshes[0].TexturedRectangles[0].Texture, 0x8000);
}

}  // namespace
