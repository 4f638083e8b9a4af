/*
 * Checks the step that repacks the base level's object textures into new pages and renumbers the
 * texture words of the meshes. TPacking makes a synthetic level and has Run copy the hand-made
 * meshes into the mesh words before calling AddObjectTextures with its counters and its own store.
 * Then At reads back where a texture landed. The tests cover where rectangles are placed, pixels
 * that move with them, trimmed animated ranges, rewritten sprites, room pages taken from the
 * store, and refusals that leave the level unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "builder_fixture.h"
#include "graphics/texture_store.h"
#include "scene/scene.h"
#include "texgrind/synthlevel.h"

namespace {

// A base level for the packing: synthetic pages, meshes made by hand and
// written into the mesh words, a store of its own.
struct TPacking {
  TSynthLevel s;
  tcuarto_list project;
  TMoveableCatalog catalog{};
  TBuildReport report;
  Td3dTexture_buffer store;
  build_steps::TTexturePackCounters counters;

  explicit TPacking(int32_t code, int32_t pages = 2) { MakeSynthLevel(s, code, pages); }
  void Run() {
    // The meshes must be synced into the mesh words before the step runs, because the tests
    // compare MeshData as well as the mesh list.
    SyncMeshes(s);
    TBuildContext c{s.level, project, catalog, report, &s.meshes};
    build_steps::AddObjectTextures(c, counters, store);
  }
  // Page and corner 0 of object texture i.
  std::array<int32_t, 3> At(uint32_t i) const {
    const tobject_texture& t = s.level.ObjectTextures[i];
    // The top bit of Tile is masked off so that only the page number is compared.
    return {t.Tile & 0x7FFF, t.Corners[0].XPixel, t.Corners[0].YPixel};
  }
};

TEST(ObjectTextures, TheGapOfARowTakesTheSmallest) {
  TPacking p(TR2);
  // Texture a is 200 by 64 on page 1, b is 100 by 64 and c is 50 by 64. After a fills the first
  // row, 56 pixels are left, which fits c but not b.
  const uint16_t a = AddObjectTexture(p.s.level, 1, 0, 0, 199, 63);
  const uint16_t b = AddObjectTexture(p.s.level, 0, 0, 64, 99, 127);
  const uint16_t c = AddObjectTexture(p.s.level, 0, 10, 128, 59, 191);
  for (uint16_t id : {a, b, c}) AddMeshQuad(p.s.meshes, 0, static_cast<uint16_t>(0x8000 | id));
  p.Run();
  ASSERT_FALSE(p.report.Refused) << p.report.Lines.front();
  EXPECT_EQ(p.counters.ObjectPageCount, 1);
  EXPECT_EQ(p.counters.MeshTextureCount, 3);
  EXPECT_EQ(p.s.level.NumObjectTextures, 3u);
  EXPECT_EQ(p.At(0), (std::array<int32_t, 3>{0, 0, 0}));
  // Texture c fills the gap at x 200 of the first row, and b starts the next row at y 64.
  EXPECT_EQ(p.At(2), (std::array<int32_t, 3>{0, 200, 0}));
  EXPECT_EQ(p.At(1), (std::array<int32_t, 3>{0, 0, 64}));
  // The pixels moved with them.
  EXPECT_EQ(Texel16(p.s.level, 0, 200, 0), SynthTexel16(0, 10, 128));
  EXPECT_EQ(Texel16(p.s.level, 0, 0, 0), SynthTexel16(1, 0, 0));
  // The mesh words keep their flag bits.
  EXPECT_EQ(p.s.meshes.Meshes[0].TexturedRectangles[2].Texture, 0x8002);
  EXPECT_EQ(p.s.level.NumPages, 1u);
  EXPECT_EQ(p.s.level.NumObjectPages, 1u);
  EXPECT_EQ(p.s.level.NumRoomPages, 0u);
}

TEST(ObjectTextures, AWholePageRectangleTakesItsOwnPage) {
  TPacking p(TR3);
  // A 256 by 256 rectangle fills page 0, so the 16 by 16 one has to go to page 1.
  AddMeshQuad(p.s.meshes, 0, AddObjectTexture(p.s.level, 0, 0, 0, 255, 255));
  AddMeshQuad(p.s.meshes, 0, AddObjectTexture(p.s.level, 1, 0, 0, 15, 15));
  p.Run();
  EXPECT_EQ(p.counters.ObjectPageCount, 2);
  EXPECT_EQ(p.At(1), (std::array<int32_t, 3>{1, 0, 0}));
  // An 8-bit page holds 256 * 256 bytes, so two pages take 2 * 65536.
  EXPECT_EQ(p.s.level.Pages8.size(), 2u * 65536);
}

TEST(ObjectTextures, NoTexturesStillGiveOneBlackPage) {
  TPacking p(TR1);
  // Black is entry 7, not entry 0.
  p.s.level.Palette[0] = 63;
  // The palette holds three bytes an entry, so entries 21 to 23 are entry 7's colour.
  p.s.level.Palette[21] = p.s.level.Palette[22] = p.s.level.Palette[23] = 0;
  p.Run();
  EXPECT_EQ(p.counters.ObjectPageCount, 1);
  EXPECT_EQ(p.counters.MeshTextureCount, 0);
  ASSERT_EQ(p.s.level.Pages8.size(), 65536u);
  EXPECT_TRUE(std::all_of(p.s.level.Pages8.begin(), p.s.level.Pages8.end(), [](uint8_t v) { return v == 7; }));
}

TEST(ObjectTextures, OnlyTheUsedAnimatedRangesStay) {
  TPacking p(TR3);
  AddObjectTexture(p.s.level, 0, 0, 0, 7, 7);  // 0: never used
  std::vector<uint16_t> t;
  // These are textures 1 to 6, with texture 0 left off every mesh.
  for (uint8_t i = 0; i < 6; ++i) t.push_back(AddObjectTexture(p.s.level, 0, static_cast<uint8_t>(16 * i + 16), 0, static_cast<uint8_t>(16 * i + 23), 7));
  // The three ranges are {1, 2, 3}, {6} and {4, 5}. Only ranges 1 and 3 end up on meshes.
  SetAnimatedRanges(p.s.level, {{t[0], t[1], t[2]}, {t[5]}, {t[3], t[4]}});
  p.s.level.NumberAnimatedTextures();
  AddMeshQuad(p.s.meshes, 0, t[4]);  // range 3 first
  AddMeshQuad(p.s.meshes, 1, t[1]);  // then range 1
  p.Run();
  // Kept textures 1..5 (old) become 0..4; range 2 (old texture 6) goes.
  const std::vector<uint16_t> words(p.s.level.AnimatedTextures.begin(),
                                    p.s.level.AnimatedTextures.begin() + p.s.level.NumAnimatedTextures);
  // The first word is the kept range count of 2. Each range then gives its length less one,
  // followed by its new ids, and the ranges stay in level order even though range 3 was used
  // first.
  EXPECT_EQ(words, (std::vector<uint16_t>{2, 2, 0, 1, 2, 1, 3, 4}));
  EXPECT_EQ(p.counters.KeptRangeCount, 2);
  // The seven words counted are all the words except the leading count.
  EXPECT_EQ(p.counters.AnimatedWordCount, 7);
  // Every texture of a kept range is counted, even one no mesh names.
  EXPECT_EQ(p.counters.MeshTextureCount, 5);
}

TEST(ObjectTextures, NoUsedRangeEmptiesTheAnimatedWords) {
  TPacking p(TR3);
  const uint16_t a = AddObjectTexture(p.s.level, 0, 0, 0, 7, 7);
  const uint16_t b = AddObjectTexture(p.s.level, 0, 8, 0, 15, 7);
  SetAnimatedRanges(p.s.level, {{a}});
  p.s.level.NumberAnimatedTextures();
  AddMeshQuad(p.s.meshes, 0, b);
  // The preset value shows that the step resets the counter rather than leaving it.
  p.counters.KeptRangeCount = 9;
  p.Run();
  EXPECT_EQ(p.s.level.NumAnimatedTextures, 0u);
  EXPECT_EQ(p.counters.KeptRangeCount, 0);
  EXPECT_EQ(p.counters.AnimatedWordCount, 0);
}

TEST(ObjectTextures, SpritesAreRewrittenPerVersionCode) {
  for (const int32_t code : {TR3, TR4}) {
    TPacking p(code);
    // The sprite spans x 16 to 23 and y 32 to 35 on page 1, which is 8 by 4, and is expected to
    // move to (0, 0) of page 0.
    AddSprite(p.s.level, 1, 16, 32, 23, 35);  // 8 x 4
    p.Run();
    const tsprite_texture& sprite = p.s.level.SpriteTextures[0];
    EXPECT_EQ(sprite.Tile, 0);
    if (code == TR4) {
      EXPECT_EQ((std::array<int, 4>{sprite.Left, sprite.Top, sprite.Right, sprite.Bottom}),
                (std::array<int, 4>{0, 0, 8, 4}));
    } else {
      EXPECT_EQ(sprite.X, 0);
      EXPECT_EQ(sprite.Y, 0);
    }
  }
}

TEST(ObjectTextures, TheTexturePicturesPagesFollow) {
  TPacking p(TR4);
  AddMeshQuad(p.s.meshes, 0, AddObjectTexture(p.s.level, 0, 0, 0, 15, 15));
  std::vector<uint8_t> page(2 * 65536, 0);
  page[0] = 0x1F;  // blue 31 at (0, 0)
  // Picture 1 of the store is one 16-bit room page with blue in its first pixel.
  ASSERT_TRUE(p.store.AddRaw(1, 256, 256, std::vector<uint8_t>(page), 16));
  p.counters.RoomPageCount = 2;  // the second is missing: black, noted
  p.Run();
  // The count is the two room pages plus the one object page.
  EXPECT_EQ(p.s.level.NumPages, 3u);
  EXPECT_EQ(p.s.level.NumRoomPages, 2u);
  // The 16-bit pixel of page 1 has its top bit set.
  EXPECT_EQ(Texel16(p.s.level, 1, 0, 0), 0x801F);
  // Each 32-bit page takes 4 * 65536 bytes, so this index is the first byte of page 1.
  EXPECT_EQ(p.s.level.Pages32[4 * 65536], 255);  // blue
  EXPECT_EQ(p.report.Lines.size(), 1u);
  EXPECT_FALSE(p.report.Refused);
  EXPECT_EQ(p.counters.BasePageCount, 3);
  EXPECT_NE(p.store.Find(1002), nullptr);
}

// A mesh face's word names its object texture with every bit but the top
// one: a face naming one the base level lacks, or one past the 4096 that the
// filing's ids name, refuses the step and leaves the level as it was.
TEST(ObjectTextures, BadReferencesRefuseAndLeaveTheLevel) {
  const struct {
    const char* what;
    uint32_t textures;  // in the base level
    uint16_t word;      // of the second mesh face
    std::string refusal;
  } cases[] = {
      {"no such texture", 1, 40, "a mesh face names object texture 40 of 1"},
      {"bit 12 set", 1, 0x1000, "a mesh face names object texture 4096 of 1"},
      {"past the ids", 4101, 0x8000 | 4100, "a mesh face names object texture 4100, and a texture word can name 4096"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPacking p(TR2);
    for (uint32_t i = 0; i < c.textures; ++i) AddObjectTexture(p.s.level, 0, 0, 0, 15, 15);
    AddMeshQuad(p.s.meshes, 0, 0);
    AddMeshQuad(p.s.meshes, 0, c.word);
    SyncMeshes(p.s);
    // A copy is taken before the run so the test can show that a refusal leaves the textures, the
    // mesh words and the pages unchanged.
    const Ttrlevel before = p.s.level;
    p.Run();
    EXPECT_TRUE(p.report.Refused);
    EXPECT_EQ(p.report.Refusal, "the base level's textures cannot be packed: " + c.refusal);
    EXPECT_EQ(p.s.level.ObjectTextures, before.ObjectTextures);
    EXPECT_EQ(p.s.level.MeshData, before.MeshData);
    EXPECT_EQ(p.s.level.Pages16, before.Pages16);
    EXPECT_EQ(p.counters.MeshTextureCount, 0);
  }
}

TEST(ObjectTextures, OnlyTheTextureWordsOfTheMeshesChange) {
  TPacking p(TR2);
  const uint16_t a = AddObjectTexture(p.s.level, 1, 0, 0, 15, 15);
  // This texture is not on any mesh and is dropped, so c moves from id 2 to id 1.
  AddObjectTexture(p.s.level, 0, 0, 0, 15, 15);
  const uint16_t c = AddObjectTexture(p.s.level, 0, 32, 0, 47, 31);
  AddMeshQuad(p.s.meshes, 0, c);
  AddMeshTriangle(p.s.meshes, 1, a);
  SyncMeshes(p.s);
  const std::vector<uint16_t> before = p.s.level.MeshData;
  p.Run();
  const std::vector<uint16_t>& after = p.s.level.MeshData;
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i] ? 1 : 0;
  EXPECT_EQ(changed, 1);  // 2 becomes 1, 0 stays 0
  EXPECT_EQ(p.s.meshes.Meshes[0].TexturedRectangles[0].Texture, 1);
  EXPECT_EQ(p.s.meshes.Meshes[1].TexturedTriangles[0].Texture, 0);
}

}  // namespace

namespace {

TEST(ObjectTextures, RoomFacesOfTheBaseLevelAreNotLookedAt) {
  TPacking p(TR3);
  AddMeshQuad(p.s.meshes, 0, AddObjectTexture(p.s.level, 0, 0, 0, 15, 15));
  // The room face's word 77 is past any object texture, yet the step does not refuse.
  AddRoomRectangle(p.s.level, 0, 77);  // names no object texture
  p.Run();
  EXPECT_FALSE(p.report.Refused);
  EXPECT_EQ(p.counters.MeshTextureCount, 1);
}

TEST(ObjectTextures, TheScenesMemberKeepsItsCounters) {
  TSynthLevel s;
  MakeSynthLevel(s, TR2, 1);
  AddMeshQuad(s.meshes, 0, AddObjectTexture(s.level, 0, 0, 0, 15, 15));
  SyncMeshes(s);
  tcuarto_list project;
  TMoveableCatalog catalog{};
  tr_scene scene;
  scene.Level = &s.level;
  scene.Project = &project;
  scene.Catalog = &catalog;
  scene.MeshList = &s.meshes;
  // The preset 4 must come back as 0, since the level has no animated ranges.
  scene.KeptRangeCount = 4;
  scene.AddObjectTextures();
  EXPECT_FALSE(scene.BuildReport.Refused);
  EXPECT_EQ(scene.MeshTextureCount, 1);
  EXPECT_EQ(scene.ObjectPageCount, 1);
  EXPECT_EQ(scene.KeptRangeCount, 0);
  EXPECT_EQ(scene.BasePageCount, 1);
}

}  // namespace
