// Random and terrain floors and ceilings written into the sector records.
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "editor/tools/generators.h"
#include "room_fixture.h"

namespace {

// One expected sector: its place and the front, back, left, right and split values of the surface
// under test.
struct TShapeRow {
  int Column, Row;
  int Front, Back, Left, Right, Split;
};

void ExpectShape(tcuarto& room, TSurface surface, const TShapeRow& e) {
  const tcuarto_sector& s = At(room, e.Column, e.Row);
  // The same check serves both surfaces by picking the floor or the ceiling fields.
  const auto& shape = surface == TSurface::Floor ? s.FloorShape : s.CeilingShape;
  const int split = surface == TSurface::Floor ? s.FloorSplit : s.CeilingSplit;
  SCOPED_TRACE("sector " + std::to_string(e.Column) + "," + std::to_string(e.Row));
  EXPECT_EQ(shape[0], e.Front);
  EXPECT_EQ(shape[1], e.Back);
  EXPECT_EQ(shape[2], e.Left);
  EXPECT_EQ(shape[3], e.Right);
  EXPECT_EQ(split, e.Split);
}

// Clears the shape fields of one surface, to compare the rest of a sector.
tcuarto_sector WithoutSurface(tcuarto_sector s, TSurface surface) {
  if (surface == TSurface::Floor) {
    s.FloorShape = {};
    s.FloorSplit = 0;
  } else {
    s.CeilingShape = {};
    s.CeilingSplit = 0;
  }
  return s;
}

TEST(RandomSurface, RandomOneWritesTheScriptedValuesInColumnOrderAndMendsThem) {
  for (const TSurface surface : {TSurface::Floor, TSurface::Ceiling}) {
    tcuarto room = MakeRoom(4, 4, 3);
    At(room, 2, 2).Marked = 1;
    At(room, 3, 2).Marked = 1;
    At(room, 3, 3).Marked = 1;
    const tcuarto before = room;
    // Front, back, left, right, split for (2,2), (3,2), (3,3) in that order.
    TScriptedRandom script{{1, 2, 1, 1, 2, /**/ 0, 0, 2, 1, 1, /**/ 0, 2, 1, 2, 1}, {}};
    // The script supplies five draws per sector in column order, each asked in range 3 (strength 1
    // plus 2). The rules then mend the draws. (2,2) drew left 1 and right 1 but keeps them at 0
    // beside its nonzero front and back. (3,2) keeps split 0 because its front and back are flat.
    // (3,3) loses its right drop beside its nonzero back.
    RandomSurface(room, surface, TRandomKind::Random1, 1, true, std::ref(script));
    EXPECT_TRUE(script.Values.empty());
    EXPECT_EQ(script.Ranges, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    for (const TShapeRow& e : {TShapeRow{2, 2, 1, 2, 0, 0, 2},   // left and right dropped
                               TShapeRow{3, 2, 0, 0, 2, 1, 0},   // flat front and back: no split
                               TShapeRow{3, 3, 0, 2, 1, 0, 1}})  // right dropped beside back
      ExpectShape(room, surface, e);
    for (int c = 1; c <= 4; ++c)
      for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(WithoutSurface(At(room, c, r), surface), WithoutSurface(At(before, c, r), surface));
        // Unmarked sectors must be untouched in every field, not only outside the surface.
        if (At(room, c, r).Marked == 0) {
          EXPECT_EQ(At(room, c, r), At(before, c, r));
        }
      }
  }
}

TEST(RandomSurface, RandomOneWithoutTrianglesDrawsNoSplit) {
  tcuarto room = MakeRoom(3, 3, 2);
  At(room, 2, 2).Marked = 1;
  At(room, 2, 2).FloorSplit = 2;
  TScriptedRandom script{{3, 4, 0, 0}, {}};
  // Without triangles only four draws are taken per sector, each in range 9 for strength 7, and
  // the earlier FloorSplit 2 is cleared to 0.
  RandomSurface(room, TSurface::Floor, TRandomKind::Random1, 7, false, std::ref(script));
  EXPECT_EQ(script.Ranges, (std::vector<int>{9, 9, 9, 9}));
  ExpectShape(room, TSurface::Floor, {2, 2, 3, 4, 0, 0, 0});
}

TEST(RandomSurface, RandomOneKeepsItsRulesOnEveryRoomSizeAndStrength) {
  std::mt19937 engine(1234);
  // Draws are uniform over 0..n-1 from a seeded engine, so every run sees the same values.
  const TRandomSource random = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
  for (int width = kMinRoomSide; width <= kMaxRoomSide; ++width)
    for (int depth = kMinRoomSide; depth <= kMaxRoomSide; ++depth) {
      tcuarto room = MakeRoom(width, depth, 2);
      for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= depth; ++r) At(room, c, r).Marked = 1;
      // Strengths 0 to 7 vary with the room size. The ceiling gets 7 - strength, so its range is 9
      // - strength, against strength + 2 for the floor.
      const int strength = (width + depth) % 8;
      RandomSurface(room, TSurface::Floor, TRandomKind::Random1, strength, true, random);
      RandomSurface(room, TSurface::Ceiling, TRandomKind::Random1, 7 - strength, true, random);
      for (int c = 1; c <= width; ++c)
        for (int r = 1; r <= depth; ++r) {
          const tcuarto_sector& s = At(room, c, r);
          for (const auto& [shape, split, n] : {std::tuple{s.FloorShape, s.FloorSplit, strength + 2},
                                                std::tuple{s.CeilingShape, s.CeilingSplit, 9 - strength}}) {
            for (const int8_t v : shape) {
              EXPECT_GE(v, 0);
              EXPECT_LT(v, n);
            }
            EXPECT_LE(split, 2);
            // Neither a left drop beside a nonzero front nor a right drop beside a nonzero back
            // may remain after mending.
            EXPECT_FALSE(shape[2] != 0 && shape[0] != 0);
            EXPECT_FALSE(shape[3] != 0 && shape[1] != 0);
            // A sector with flat front and back must carry no split.
            if (shape[0] == 0 && shape[1] == 0) {
              EXPECT_EQ(split, 0);
            }
          }
        }
    }
}

TEST(RandomSurface, RandomTwoMakesFlatStepsWithinTheStrength) {
  std::mt19937 engine(77);
  const TRandomSource random = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
  for (const auto& [strength, highest] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{7, 8}}) {
    for (int side = kMinRoomSide; side <= kMaxRoomSide; ++side) {
      // The depth runs opposite to the side, so small widths pair with large depths and the
      // reverse.
      tcuarto room = MakeRoom(side, kMaxRoomSide + kMinRoomSide - side, 3);
      const tcuarto before = room;
      int seenHighest = 0;
      for (int c = 2; c < room.Width; ++c)
        for (int r = 2; r < room.Depth; ++r) {
          At(room, c, r).Marked = 1;
          // The interior is prefilled with drops of 5 and split 1, so every value the generator
          // fails to overwrite would show.
          At(room, c, r).FloorSplit = 1;
          At(room, c, r).FloorShape = {5, 5, 5, 5};
        }
      RandomSurface(room, TSurface::Floor, TRandomKind::Random2, strength, true, random);
      for (int c = 1; c <= room.Width; ++c)
        for (int r = 1; r <= room.Depth; ++r) {
          const tcuarto_sector& s = At(room, c, r);
          if (s.Marked == 0) {
            EXPECT_EQ(s, At(before, c, r));
            continue;
          }
          EXPECT_GE(s.FloorShape[0], 0);
          EXPECT_LE(s.FloorShape[0], highest);
          // Random2 makes flat steps: front equals back, both sides are 0, there is no split, and
          // the height is at most strength + 1.
          EXPECT_EQ(s.FloorShape[1], s.FloorShape[0]);
          EXPECT_EQ(s.FloorShape[2], 0);
          EXPECT_EQ(s.FloorShape[3], 0);
          EXPECT_EQ(s.FloorSplit, 0);
          seenHighest = std::max<int>(seenHighest, s.FloorShape[0]);
        }
      // On the side-10 room the top value must actually come up, so the range is not cut short by
      // one.
      if (side == 10) {
        EXPECT_EQ(seenHighest, highest) << "strength " << strength;
      }
    }
  }
}

// Split/front/back/left/right of the pattern with triangles, and
// front/back/left/right of the one without, by column place and row place.
const char* const kPattern[4][5] = {
    {"2/0/1/0/0", "1/1/1/0/0", "0/0/0/1/0", "2/1/1/0/0", "1/0/1/0/0"},
    {"1/1/1/0/0", "2/1/1/0/0", "0/0/0/0/1", "1/1/1/0/0", "2/1/1/0/0"},
    {"2/1/1/0/0", "1/1/1/0/0", "0/0/0/1/0", "2/1/1/0/0", "1/1/1/0/0"},
    {"1/1/0/0/0", "2/1/1/0/0", "0/0/0/0/1", "1/1/1/0/0", "2/1/0/0/0"},
};
// Without triangles the row place cycles every three rows instead of five; the column place still
// cycles every four.
const char* const kFlatPattern[4][3] = {
    {"1/0/0/0", "0/0/0/0", "0/1/0/0"},
    {"1/0/0/1", "0/0/0/1", "0/1/0/1"},
    {"1/0/1/0", "0/0/1/0", "0/1/1/0"},
    {"1/0/0/0", "0/0/0/0", "0/1/0/0"},
};

// Formats a sector like the pattern tables. Without the split it also expects the split to be 0.
std::string Entry(const tcuarto_sector& s, TSurface surface, bool withSplit) {
  const auto& shape = surface == TSurface::Floor ? s.FloorShape : s.CeilingShape;
  const int split = surface == TSurface::Floor ? s.FloorSplit : s.CeilingSplit;
  std::string text = withSplit ? std::to_string(split) + "/" : "";
  text += std::to_string(shape[0]) + "/" + std::to_string(shape[1]) + "/" + std::to_string(shape[2]) + "/" +
          std::to_string(shape[3]);
  if (!withSplit) {
    EXPECT_EQ(split, 0);
  }
  return text;
}

TEST(TerrainSurface, ABlockOfFiveColumnsAndSixRowsCyclesThePattern) {
  for (const TSurface surface : {TSurface::Floor, TSurface::Ceiling})
    for (const bool triangles : {true, false}) {
      tcuarto room = MakeRoom(8, 9, 2);
      const tcuarto before = room;
      // Corners given in reverse: the block still starts at its low corner.
      TerrainSurface(room, surface, {7, 8, 3, 3}, triangles);
      // Column places cycle every four, so the fifth column goes back to place 0.
      const int patternRows[5] = {0, 1, 2, 3, 0};
      // Row places cycle every five with triangles, and every three without.
      const int entries[6] = {0, 1, 2, 3, 4, 0};
      const int flatEntries[6] = {0, 1, 2, 0, 1, 2};
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j) {
          const int c = 3 + i, r = 3 + j;
          const std::string want = triangles ? kPattern[patternRows[i]][entries[j]]
                                             : kFlatPattern[patternRows[i]][flatEntries[j]];
          EXPECT_EQ(Entry(At(room, c, r), surface, triangles), want) << "sector " << c << "," << r;
        }
      for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 9; ++r)
          if (c < 3 || r < 3) {
            // Columns and rows before the block's low corner must be untouched.
            EXPECT_EQ(At(room, c, r), At(before, c, r));
          }
    }
}

TEST(TerrainSurface, SectorsOfTheBlockOutsideTheGridAreLeftAlone) {
  tcuarto room = MakeRoom(5, 5, 2);
  // The block reaches far past the 5x5 grid. Only its part inside the grid is written, and the
  // places still count from (4,4), so (5,5) takes place 1,1.
  TerrainSurface(room, TSurface::Floor, {4, 4, 40, 40}, true);
  EXPECT_EQ(Entry(At(room, 4, 4), TSurface::Floor, true), kPattern[0][0]);
  EXPECT_EQ(Entry(At(room, 5, 5), TSurface::Floor, true), kPattern[1][1]);
  TerrainSurface(room, TSurface::Floor, {-3, -3, 0, 0}, true);  // nothing inside
  EXPECT_EQ(Entry(At(room, 4, 4), TSurface::Floor, true), kPattern[0][0]);
}

}  // namespace
