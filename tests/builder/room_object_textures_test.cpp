/*
 * Tests how one room texture record becomes a level object texture, and how the project's animated
 * sets become the level's animated-texture words, across the level versions. Each record goes
 * through WriteRoomObjectTextures into the slot its Index names. That fixes its tile, attribute,
 * flags, corner pixels and fractions, and for TRC it can move some pixels on by one.
 * WriteAnimatedRanges starts after the words an earlier step kept, as TRoomTextureBase gives them.
 * It adds one range per set that keeps frames and pads the array to 16 words. The fixture helpers
 * MakeLevel and MakeProject supply the empty level and project.
 */
#include <gtest/gtest.h>

#include "builder/room_textures.h"
#include "pipeline_fixture.h"

namespace {

// Builds a record for a 63 x 63 upright quad on texture page 2, with corners clockwise from (10,
// 20) to (10, 83) and Index 0, so it fills the level's first object texture.
RoomTexRec Upright(uint8_t attribute, uint8_t kind = kTriangleNone, uint8_t rotation = 0) {
  RoomTexRec rec;
  rec.Texture = 2;
  rec.Pixels = {10, 20, 73, 20, 73, 83, 10, 83};
  rec.Attribute = attribute;
  rec.TriangleKind = kind;
  rec.Index = 0;
  rec.BoxWidth = 63;
  rec.BoxHeight = 63;
  rec.Rotation = rotation;
  return rec;
}

// Writes the single record into a fresh level of the given version, with four object pages before
// the room pages, and returns object texture 0 for inspection.
tobject_texture Fill(int32_t code, const RoomTexRec& rec) {
  Ttrlevel level = MakeLevel(code);
  TRoomTextureBase base;
  base.ObjectPageCount = 4;
  WriteRoomObjectTextures({rec}, level, base);
  return level.ObjectTextures.at(0);
}

using C = tobject_texture_corner;

TEST(RoomObjectTextures, AttributeTileAndFractionsByVersion) {
  const struct {
    int32_t code;
    uint8_t attribute, expectedAttribute, low;
  } cases[] = {{TR1, 2, 0, 1}, {TR1_TUB, 2, 0, 1}, {TR2, 2, 0, 1}, {TR2_TRG, 1, 1, 1},
               {TR3, 2, 2, 1}, {TR4, 2, 2, 0},     {TRC, 2, 2, 0}};
  for (const auto& c : cases) {
    const tobject_texture t = Fill(c.code, Upright(c.attribute));
    EXPECT_EQ(t.Attribute, c.expectedAttribute) << c.code;
    // The tile is the record's page counted after the object pages, less one: page 2 with 4 object
    // pages gives tile 5.
    EXPECT_EQ(t.Tile, 2 + 4 - 1);
    EXPECT_EQ(t.Flags, 0x8000);
    EXPECT_EQ(t.Width, 63u);
    EXPECT_EQ(t.Height, 63u);
    // Left and top corners take the low fraction (1 before TR4, 0 from TR4 on), and right and
    // bottom corners take 0xFF, while the pixels stay as the record gave them.
    const std::array<C, 4> expected{C{c.low, 10, c.low, 20}, C{0xFF, 73, c.low, 20},
                                    C{0xFF, 73, 0xFF, 83}, C{c.low, 10, 0xFF, 83}};
    EXPECT_EQ(t.Corners, expected) << c.code;
  }
}

TEST(RoomObjectTextures, TrianglesAndTurnsByVersion) {
  const struct {
    int32_t code;
    uint8_t kind, rotation, flip, animated;
    uint16_t flags;
    std::array<C, 4> corners;
  } cases[] = {
      // Old forms mark a triangle by zero fractions in its fourth corner.
      {TR3, kTriangleNoCorner2, 0, 0, 0, 0x8000,
       {C{1, 10, 1, 20}, C{0xFF, 73, 1, 20}, C{1, 10, 0xFF, 83}, C{0, 10, 0, 83}}},
      {TR1, kTriangleNoCorner0, 0, 0, 0, 0x8000,
       {C{0xFF, 73, 1, 20}, C{0xFF, 73, 0xFF, 83}, C{1, 10, 0xFF, 83}, C{0, 10, 0, 83}}},
      {TR2, kTriangleNoCorner1, 0, 1, 0, 0x8001,
       {C{1, 10, 1, 20}, C{0xFF, 73, 0xFF, 83}, C{1, 10, 0xFF, 83}, C{0, 10, 0, 83}}},
      {TR3, kTriangleNoCorner3, 0, 0, 0, 0x8000,
       {C{1, 10, 1, 20}, C{0xFF, 73, 1, 20}, C{0xFF, 73, 0xFF, 83}, C{0, 10, 0, 20}}},
      // TR4 keeps the fourth corner's fractions.
      {TR4, kTriangleNoCorner2, 0, 0, 0, 0x8000,
       {C{0, 10, 0, 20}, C{0xFF, 73, 0, 20}, C{0xFF, 10, 0xFF, 83}, C{0, 10, 0xFF, 83}}},
      // TRC: a triangle moves two x pixels on by one.
      {TRC, kTriangleNoCorner2, 0, 0, 0, 0x8001,
       {C{0, 11, 0, 20}, C{0xFF, 73, 0, 20}, C{0xFF, 11, 0xFF, 83}, C{0, 10, 0xFF, 83}}},
      {TRC, kTriangleNoCorner1, 0, 0, 0, 0x8002,
       {C{0, 11, 0, 20}, C{0xFF, 73, 0, 83}, C{0xFF, 11, 0xFF, 83}, C{0, 10, 0xFF, 83}}},
      {TRC, kTriangleNoCorner2, 0, 0, 1, 0x8000,
       {C{0, 10, 0, 20}, C{0xFF, 73, 0, 20}, C{0xFF, 10, 0xFF, 83}, C{0, 10, 0xFF, 83}}},
      // Turned faces of TR4 and TRC: fixed fractions; TRC moves pixels on.
      {TR4, kTriangleNone, 1, 0, 0, 0x8000,
       {C{0, 10, 0, 20}, C{0xFF, 73, 0, 20}, C{0xFF, 73, 0xFF, 83}, C{0, 10, 0xFF, 83}}},
      {TRC, kTriangleNone, 1, 0, 0, 0x8002,
       {C{0, 11, 0, 20}, C{0xFF, 74, 0, 21}, C{0xFF, 73, 0xFF, 84}, C{0, 10, 0xFF, 83}}},
      {TRC, kTriangleNone, 2, 0, 0, 0x8002,
       {C{0, 10, 0, 20}, C{0xFF, 74, 0, 20}, C{0xFF, 74, 0xFF, 84}, C{0, 10, 0xFF, 84}}},
      {TRC, kTriangleNone, 3, 1, 0, 0x8002,
       {C{0, 10, 0, 21}, C{0xFF, 73, 0, 20}, C{0xFF, 74, 0xFF, 83}, C{0, 11, 0xFF, 84}}},
      {TRC, kTriangleNone, 2, 0, 1, 0x8000,
       {C{0, 10, 0, 20}, C{0xFF, 73, 0, 20}, C{0xFF, 73, 0xFF, 83}, C{0, 10, 0xFF, 83}}},
  };
  for (const auto& c : cases) {
    // Attribute 0 keeps the attribute rule out of this table, so only kind, rotation, flip and the
    // animated mark change the flags and corners.
    RoomTexRec rec = Upright(0, c.kind, c.rotation);
    rec.Flip = c.flip;
    rec.Animated = c.animated;
    const tobject_texture t = Fill(c.code, rec);
    SCOPED_TRACE(testing::Message() << "code " << c.code << " kind " << int(c.kind) << " rotation "
                                    << int(c.rotation) << " animated " << int(c.animated));
    EXPECT_EQ(t.Flags, c.flags);
    EXPECT_EQ(t.Corners, c.corners);
    EXPECT_EQ(t.Flip, c.flip);
    EXPECT_EQ(t.Rotation, c.rotation);
    EXPECT_EQ(t.Animated, c.animated);
  }
}

// With the right edge already at pixel 255, the TRC move of one pixel must not pass the page, so
// the first corner moves from 200 to 201 and the second stays at 255.
TEST(RoomObjectTextures, TrcPixelOnTheLastColumnStaysOnThePage) {
  RoomTexRec rec = Upright(0, kTriangleNone, 1);
  rec.Pixels = {200, 20, 255, 20, 255, 83, 200, 83};
  const tobject_texture t = Fill(TRC, rec);
  EXPECT_EQ(t.Corners[0].XPixel, 201);
  EXPECT_EQ(t.Corners[1].XPixel, 255);
}

// Step 1 left two mesh textures. The array is stretched to five, and writing a room record at
// Index 2 must cut it to three while leaving slot 1 untouched.
TEST(RoomObjectTextures, KeepsStepOnesTexturesBelowTheRooms) {
  Ttrlevel level = MakeLevel(TR3);
  level.SetObjectTextureCount(2);
  level.ObjectTextures[1].Tile = 9;
  level.ObjectTextures.resize(5);  // a longer array is cut back
  level.NumObjectTextures = 5;
  RoomTexRec rec = Upright(0);
  rec.Index = 2;
  TRoomTextureBase base;
  base.MeshTextureCount = 2;
  base.ObjectPageCount = 1;
  WriteRoomObjectTextures({rec}, level, base);
  EXPECT_EQ(level.NumObjectTextures, 3u);
  EXPECT_EQ(level.ObjectTextures.size(), 3u);
  EXPECT_EQ(level.ObjectTextures[1].Tile, 9);
  // Tile 2 is page 2 after one object page, less one.
  EXPECT_EQ(level.ObjectTextures[2].Tile, 2);
}

// Makes a project whose sets and frames are numbered from 1, as the writer reads them;
// AnimSetCount rises by one before each set is stored.
tcuarto_list ProjectWithSets(std::initializer_list<std::vector<uint16_t>> sets) {
  tcuarto_list p;
  for (const auto& frames : sets) {
    tanim_set& set = p.AnimSets[static_cast<std::size_t>(++p.AnimSetCount)];
    set.FrameCount = static_cast<uint16_t>(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
      set.Frames[f + 1].Texture = 1;  // a frame of the first texture page
      set.Frames[f + 1].ObjectTexture = frames[f];
    }
  }
  return p;
}

// Step 1's words are a range count (1) followed by one range written as frames less one (1) and
// its indices 4 and 5. AnimatedLastWord 3 marks where step 1's words end.
TEST(RoomObjectTextures, AnimatedRangesFollowStepOnesAndArePadded) {
  Ttrlevel level = MakeLevel(TR4);
  level.SetObjectTextureCount(40);
  // Step 1 kept one range of two textures: words 1, 1, 4, 5.
  level.SetAnimatedTextureLength(4);
  level.AnimatedTextures = {1, 1, 4, 5};
  TRoomTextureBase base;
  base.AnimatedLastWord = 3;
  base.AnimatedRangeCount = 1;
  const tcuarto_list p = ProjectWithSets({{20, 21, 22}, {}, {30}});
  WriteAnimatedRanges(p, level, base);
  // Count 3, since the empty set adds nothing; then step 1's range; then 2, 20, 21, 22 for three
  // frames; then 0, 30 for one frame. The ten words are padded with zeros to 16.
  const std::vector<uint16_t> expected{3, 1, 4, 5, 2, 20, 21, 22, 0, 30, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(level.AnimatedTextures, expected);
  EXPECT_EQ(level.NumAnimatedTextures, 16u);
  // A second build writes the same words.
  WriteAnimatedRanges(p, level, base);
  EXPECT_EQ(level.AnimatedTextures, expected);
}

TEST(RoomObjectTextures, AnimatedRangesWithoutSetsOrWords) {
  Ttrlevel level = MakeLevel(TR1);
  level.SetObjectTextureCount(8);
  WriteAnimatedRanges(tcuarto_list{}, level, TRoomTextureBase{});
  // With no sets and no earlier words, the result is still 16 words, all zero, with count 0.
  EXPECT_EQ(level.AnimatedTextures, std::vector<uint16_t>(16, 0));

  // More words than 16 stay unpadded; the words past step 1's stay theirs.
  const tcuarto_list p = ProjectWithSets({std::vector<uint16_t>(20, 7)});
  WriteAnimatedRanges(p, level, TRoomTextureBase{});
  // One set of 20 frames gives the count, the word 19 and the 20 indices, 22 words in all, past
  // the 16-word pad.
  ASSERT_EQ(level.NumAnimatedTextures, 22u);
  EXPECT_EQ(level.AnimatedTextures[0], 1);
  EXPECT_EQ(level.AnimatedTextures[1], 19);
  EXPECT_EQ(level.AnimatedTextures[21], 7);
}

// A range names only object textures the level has and that its set's own
// frames made: a frame without texture (texture 0, object texture 0: the
// base level's first), a hidden face (texture 9999, object texture 9999) and
// a frame whose object texture is past the level's are left out of their set
// with a note, and a set left without frames adds no range and is not
// counted.
TEST(RoomObjectTextures, FramesTheLevelHasNoTextureForAreLeftOut) {
  Ttrlevel level = MakeLevel(TRC);
  level.SetObjectTextureCount(25);
  // Traced: set 1 keeps 20 and 21, set 2 loses its only frame, set 3 keeps 24 because 25 is not
  // below the level's 25, set 4 keeps 3, set 5 loses both frames and set 6 keeps 22.
  tcuarto_list p = ProjectWithSets({{20, 9999, 21, 0}, {9999}, {24, 25}, {3}, {0, 0}, {0, 22}});
  p.AnimSets[1].Frames[2].Texture = 9999;
  p.AnimSets[1].Frames[4].Texture = 0;
  p.AnimSets[2].Frames[1].Texture = 9999;
  p.AnimSets[5].Frames[1].Texture = 0;
  p.AnimSets[5].Frames[2].Texture = 0;
  p.AnimSets[6].Frames[1].Texture = 0;
  TBuildReport report;
  WriteAnimatedRanges(p, level, TRoomTextureBase{}, &report);
  // Four ranges: 1, 20, 21; 0, 24; 0, 3; 0, 22; padded to 16 words.
  const std::vector<uint16_t> expected{4, 1, 20, 21, 0, 24, 0, 3, 0, 22, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(level.AnimatedTextures, expected);
  EXPECT_EQ(report.Lines, (std::vector<std::string>{"Animated set 1, frame 2 is a hidden face: left out of the set",
                                                    "Animated set 1, frame 4 is a face without texture: left out "
                                                    "of the set",
                                                    "Animated set 2, frame 1 is a hidden face: left out of the set",
                                                    "Animated set 3, frame 2 names object texture 25 of 25: left "
                                                    "out of the set",
                                                    "Animated set 5, frame 1 is a face without texture: left out "
                                                    "of the set",
                                                    "Animated set 5, frame 2 is a face without texture: left out "
                                                    "of the set",
                                                    "Animated set 6, frame 1 is a face without texture: left out "
                                                    "of the set"}));
  EXPECT_FALSE(report.Refused);
  // Every index a range names is one of the level's object textures.
  std::size_t cursor = 1;
  for (uint16_t r = 0; r < level.AnimatedTextures[0]; ++r) {
    const std::size_t n = std::size_t{level.AnimatedTextures[cursor]} + 1;
    for (std::size_t k = 1; k <= n; ++k) EXPECT_LT(level.AnimatedTextures[cursor + k], level.NumObjectTextures);
    cursor += n + 1;
  }
}

}  // namespace
