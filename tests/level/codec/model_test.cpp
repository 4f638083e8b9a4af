// The level model: version codes, count setters, table helpers, profile.
#include <gtest/gtest.h>

#include "level/level.h"

namespace {

// The code comes from the file's first 32-bit word together with extension text in the last path
// component.
TEST(LevelVersionCode, FromWordAndPath) {
  struct TCase {
    uint32_t word;
    const char* path;
    int32_t code;
  };
  // The cases pin down these rules. Word 0x20 is TR1, or TR1_TUB when the file name holds ".tub"
  // or ".TUB". Word 0x2D is TR2, or TR2_TRG with ".trg" or ".TRG". Both TR3 words give TR3
  // whatever the name. Both TR4 words give TR4, or TRC with ".trc" or ".TRC" anywhere in the name.
  // A folder name or a trailing slash never counts, and an unknown word gives 0.
  const TCase cases[] = {
      {0x20, "level.phd", TR1},
      {0x20, "level.tub", TR1_TUB},
      {0x20, "LEVEL.TUB", TR1_TUB},
      {0x20, "x.tub/level.phd", TR1},      // only the file name counts, never a folder
      {0x20, "x.tub/level.tub", TR1_TUB},
      {0x20, "x.tub/", TR1},
      {0x20, "LEVEL.Tub", TR1},            // other mixes of case do not count
      {0x20, "level.tub.phd", TR1_TUB},    // anywhere in the file name
      {0x2D, "level.tr2", TR2},
      {0x2D, "level.trg", TR2_TRG},
      {0x2D, "dir/LEVEL.TRG", TR2_TRG},
      {0x2D, "level.Trg", TR2},
      {0xFF080038u, "level.tr2", TR3},
      {0xFF180038u, "level.trc", TR3},
      {0x00345254u, "level.tr4", TR4},
      {0xFFFFFFF0u, "level.tr4", TR4},
      {0x00345254u, "level.trc", TRC},
      {0x00345254u, "LEVEL.TRC", TRC},
      {0x00345254u, "level.Trc", TR4},
      {0x00345254u, "lv.trc/new.tr4", TR4},
      {0xFFFFFFF0u, "/a.TRC/b/new.trc.tr4", TRC},
      {0x2D, "x.trg/level.tr2", TR2},
      {0x21, "level.phd", 0},
      {0x63345254u, "lake.tr4", 0},  // "TR4c"
  };
  for (const TCase& c : cases) EXPECT_EQ(LevelVersionCode(c.word, c.path), c.code) << c.path;
}

// A fresh level has every count at zero and no gauge; it is not loaded, so SaveToBuffer returns
// kLevelSaveNotLoaded.
TEST(Ttrlevel, NewLevelIsEmpty) {
  Ttrlevel level;
  EXPECT_EQ(level.VersionCode, 0);
  EXPECT_TRUE(level.LoadedMarker.empty());
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_EQ(level.NumRooms, 0);
  EXPECT_EQ(level.NumItems, 0u);
  EXPECT_EQ(level.NumPages, 0u);
  EXPECT_EQ(level.Gauge, nullptr);
  EXPECT_EQ(level.TrcWriteFlags, 0);
  std::vector<uint8_t> out;
  EXPECT_EQ(level.SaveToBuffer("x.phd", out), kLevelSaveNotLoaded);
}

TEST(Ttrlevel, SettersKeepEntriesBelowTheCountAndZeroNewOnes) {
  Ttrlevel level;
  // Setting the count resizes both Boxes and BoxesTR1 and records the count in NumBoxes.
  level.SetBoxCount(5);
  EXPECT_EQ(level.NumBoxes, 5u);
  EXPECT_EQ(level.Boxes.size(), 5u);
  EXPECT_EQ(level.BoxesTR1.size(), 5u);
  level.Boxes[1].Floor = 7;
  level.BoxesTR1[1].XMax = 9;
  level.Boxes[4].Floor = 3;
  level.SetBoxCount(2);
  EXPECT_EQ(level.Boxes.size(), 2u);
  EXPECT_EQ(level.Boxes[1].Floor, 7);
  EXPECT_EQ(level.BoxesTR1[1].XMax, 9);
  // Regrowing after a shrink zero-fills: the 3 written to Boxes[4] was dropped at the shrink to 2.
  level.SetBoxCount(5);
  EXPECT_EQ(level.Boxes[4].Floor, 0);

  // Every array in Zones is resized to the count given.
  level.SetZoneCount(3);
  for (const auto& zone : level.Zones) EXPECT_EQ(zone.size(), 3u);
  level.SetItemCount(4);
  EXPECT_EQ(level.Items.size(), 4u);
  EXPECT_EQ(level.ItemsTR1.size(), 4u);
  level.SetRoomCount(2);
  // New rooms start with AlternateRoom 0.
  EXPECT_EQ(level.Rooms.size(), 2u);
  EXPECT_EQ(level.Rooms[1].AlternateRoom, 0);
  level.SetFloorDataLength(0);
  EXPECT_TRUE(level.FloorData.empty());
}

// The array that is resized depends on VersionCode at the time of the call, so the code must be
// set first. TR3 uses CinematicFrames and TR4 uses AIObjects; the other array keeps its size,
// while NumAIObjects holds the latest count.
TEST(Ttrlevel, AIObjectCountResizesTheArrayOfTheVersion) {
  Ttrlevel level;
  level.VersionCode = TR3;
  level.SetAIObjectCount(3);
  EXPECT_EQ(level.CinematicFrames.size(), 3u);
  EXPECT_TRUE(level.AIObjects.empty());
  level.VersionCode = TR4;
  level.SetAIObjectCount(2);
  EXPECT_EQ(level.AIObjects.size(), 2u);
  EXPECT_EQ(level.CinematicFrames.size(), 3u);
  EXPECT_EQ(level.NumAIObjects, 2u);
}

TEST(Ttrlevel, NumberAnimatedTexturesNumbersTheRanges) {
  Ttrlevel level;
  level.SetObjectTextureCount(12);
  level.ObjectTextures[3].RangeNumber = 9;
  // Layout by example: {2, 1, 7, 8, 0, 9} is two ranges, and a range word n is followed by n + 1
  // texture indices. Range 1 holds 7 and 8, range 2 holds 9, and each listed texture gets its
  // 1-based range number.
  level.SetAnimatedTextureLength(6);
  level.AnimatedTextures = {2, 1, 7, 8, 0, 9};
  level.NumberAnimatedTextures();
  EXPECT_EQ(level.ObjectTextures[7].RangeNumber, 1);
  EXPECT_EQ(level.ObjectTextures[8].RangeNumber, 1);
  EXPECT_EQ(level.ObjectTextures[9].RangeNumber, 2);
  EXPECT_EQ(level.ObjectTextures[3].RangeNumber, 9);  // not listed: kept
  EXPECT_EQ(level.ObjectTextures[0].RangeNumber, 0);
}

TEST(Ttrlevel, NumberAnimatedTexturesSkipsIndicesPastTheTextures) {
  Ttrlevel level;
  level.SetObjectTextureCount(2);
  level.SetAnimatedTextureLength(5);
  level.AnimatedTextures = {3, 1, 1, 500, 40};  // more ranges than words
  // Index 500 is past the two textures and is skipped. Range 2 announces 41 indices but the words
  // run out, so only texture 1 gets a number.
  level.NumberAnimatedTextures();
  EXPECT_EQ(level.ObjectTextures[1].RangeNumber, 1);
}

TEST(Ttrlevel, KeyTransparentTexels) {
  Ttrlevel level;
  level.VersionCode = TR4;
  level.NumPages = 1;
  // One page is 262144 bytes, that is 65536 texels of 4 bytes each.
  level.Pages32.assign(262144, 0);
  const uint8_t texels[3][4] = {{250, 5, 250, 77}, {249, 5, 250, 77}, {255, 6, 255, 1}};
  for (int i = 0; i < 3; ++i) std::copy(texels[i], texels[i] + 4, level.Pages32.begin() + 4 * i);
  // Under TR4 the texel 250, 5, 250 is cleared to all zeros, while the near values 249, 5, 250 and
  // 255, 6, 255 are not. Every texel that is not cleared gets its fourth byte set to 255, up to
  // the page's last byte.
  level.KeyTransparentTexels();
  EXPECT_EQ(std::vector<uint8_t>(level.Pages32.begin(), level.Pages32.begin() + 12),
            (std::vector<uint8_t>{0, 0, 0, 0, 249, 5, 250, 255, 255, 6, 255, 255}));
  EXPECT_EQ(level.Pages32[262143], 255);

  Ttrlevel old;
  old.VersionCode = TR3;
  old.NumPages = 1;
  old.Pages32.assign(8, 250);
  // Under TR3 the call leaves the page unchanged.
  old.KeyTransparentTexels();
  EXPECT_EQ(old.Pages32[3], 250);
}

TEST(Ttrlevel, IsTriangleTexture) {
  Ttrlevel level;
  level.SetObjectTextureCount(3);
  level.ObjectTextures[0].Corners[3] = {1, 0, 1, 0};  // both pixel bytes 0
  level.ObjectTextures[1].Corners[3] = {0, 4, 0, 4};  // both fraction bytes 0
  level.ObjectTextures[2].Corners[3] = {1, 4, 0, 4};
  EXPECT_TRUE(level.IsTriangleTexture(0));
  EXPECT_TRUE(level.IsTriangleTexture(1));
  EXPECT_FALSE(level.IsTriangleTexture(2));
  // An index equal to the texture count gives false.
  EXPECT_FALSE(level.IsTriangleTexture(3));
}

// The repacker takes every room the editor's build writes: both profiles
// hold the 128 static meshes of the room record.
TEST(LevelProfile, StaticCapacityIs128UnderEveryProfile) {
  // The profile is process-wide state that starts as Editor; each test that changes it sets Editor
  // again at its end, so later tests see the default.
  EXPECT_EQ(LevelProfile(), TLevelProfile::Editor);
  for (TLevelProfile profile : {TLevelProfile::Editor, TLevelProfile::Repacker}) {
    SetLevelProfile(profile);
    EXPECT_EQ(RoomStaticCapacity(), 128) << static_cast<int>(profile);
  }
  SetLevelProfile(TLevelProfile::Editor);
}

}  // namespace

namespace {

TEST(Ttrlevel, WeatherAndScrollRangesLiveInTheKeptBytes) {
  Ttrlevel level;
  // The weather is kept in byte 2 of TrcHeader and the scroll range count in AnimTexTail[0], and
  // the getters read those same bytes back.
  level.SetWeather(2);
  EXPECT_EQ(level.TrcHeader[2], 2);
  EXPECT_EQ(level.Weather(), 2);
  level.SetScrollRangeCount(15);
  EXPECT_EQ(level.AnimTexTail[0], 15);
  EXPECT_EQ(level.ScrollRangeCount(), 15);
}

TEST(TFixedList, BehavesLikeAZeroFilledArray) {
  // size() reports the full 1500 from construction, whether or not any slots were written.
  TFixedList<troom_vertex, 1500> list;
  const TFixedList<troom_vertex, 1500>& view = list;
  EXPECT_EQ(list.size(), 1500u);
  EXPECT_EQ(view[1499], troom_vertex{});  // never written: zero
  troom_vertex& first = list[0];
  first.X = 5;
  // first is taken before this write; writing through it afterwards shows the reference still
  // names slot 0.
  list[1200].Y = 7;  // growing keeps earlier slots in place
  first.Z = 9;
  EXPECT_EQ(view[0], (troom_vertex{5, 0, 9, 0}));
  EXPECT_EQ(view[1100], troom_vertex{});
  EXPECT_EQ(view[1200].Y, 7);
  // Index 1500, one past the capacity, throws std::out_of_range from both the mutable and the
  // const operator.
  EXPECT_THROW(list[1500].X = 1, std::out_of_range);
  EXPECT_THROW(static_cast<void>(view[1500]), std::out_of_range);

  TFixedList<troom_vertex, 1500> copy = list;
  // Equality compares every slot's contents: a copy is equal, changing one field breaks equality,
  // and two untouched lists are equal.
  EXPECT_TRUE(copy == list);
  copy[3].Light = 1;
  EXPECT_FALSE(copy == list);
  TFixedList<troom_vertex, 1500> empty;
  EXPECT_FALSE(empty == list);
  EXPECT_TRUE((empty == TFixedList<troom_vertex, 1500>{}));
  int count = 0;
  // Iteration visits all 1500 slots, each of them zero in an untouched list.
  for (const troom_vertex& v : empty) count += v.X == 0 ? 1 : 0;
  EXPECT_EQ(count, 1500);
}

}  // namespace
