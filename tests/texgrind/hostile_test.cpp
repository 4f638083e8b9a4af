// Real levels with texture references spoiled at random (seeded): the
// repacker either refuses the level, leaving it as it was, or repacks it into
// a level that reads back. It never reads or writes out of bounds (the test
// build runs under the address sanitizer).
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/mesh_list.h"
#include "level/profile.h"
#include "levelfiles.h"
#include "platform/file/safefile.h"
#include "texgrind/job.h"
#include "level/texpack/meshwords.h"

namespace {

// Each test of the suite runs under the repacker's level profile, which is set once before the
// first test.
class HostileLevel : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { SetLevelProfile(TLevelProfile::Repacker); }
};

// Spoils one texture reference or count of the level.
std::string Spoil(Ttrlevel& level, std::mt19937& rng) {
  // Gives an index from 0 to n - 1, drawn from the one generator the test seeds, so the same seed
  // always spoils the same places.
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  // One 16-bit value is drawn for every call, before the kind is picked, and whichever kind is
  // chosen writes it.
  const auto any16 = static_cast<uint16_t>(std::uniform_int_distribution<uint32_t>(0, 0xFFFF)(rng));
  // Eight kinds of spoil: cases 0 to 6, and the default for 7.
  switch (pick(8)) {
    case 0: {
      troom& room = level.Rooms[pick(level.NumRooms)];
      if (room.NumRectangles == 0) return "nothing";
      const std::size_t i = pick(room.NumRectangles);
      // The same word goes into both the classic and the TRC rectangle arrays at the same index.
      room.Rectangles[i].Texture = room.RectanglesTRC[i].Texture = any16;
      return "room face word";
    }
    case 1: {
      TMeshTextureWords words;
      if (!LocateMeshTextureWords(level, words) || words.Positions.empty()) return "nothing";
      // Positions holds the indices into MeshData of the mesh faces' texture words, so only a
      // texture word is overwritten.
      level.MeshData[words.Positions[pick(words.Positions.size())]] = any16;
      return "mesh face word";
    }
    case 2:
      if (level.NumAnimatedTextures == 0) return "nothing";
      level.AnimatedTextures[pick(level.NumAnimatedTextures)] = any16;
      return "animated word";
    case 3: {
      tobject_texture& t = level.ObjectTextures[pick(level.NumObjectTextures)];
      t.Tile = any16;
      return "object texture page";
    }
    case 4: {
      tobject_texture& t = level.ObjectTextures[pick(level.NumObjectTextures)];
      t.Corners[pick(4)].XPixel = static_cast<uint8_t>(any16);
      t.Corners[pick(4)].YFraction = 0;
      return "object texture corner";
    }
    case 5: {
      if (level.NumSpriteTextures == 0) return "nothing";
      tsprite_texture& s = level.SpriteTextures[pick(level.NumSpriteTextures)];
      // The page stays below 300, while the width and the right edge come from the same random
      // word.
      s.Tile = static_cast<uint16_t>(any16 % 300);
      s.Width = any16;
      s.Right = static_cast<uint16_t>(any16 >> 4);
      return "sprite";
    }
    case 6:
      // The new count runs from 0 up to one more than the pages the level holds; for 10 pages it
      // is 0 to 11.
      level.NumPages = static_cast<uint32_t>(pick(level.NumPages + 2));
      return "page count";
    default: {
      // A mesh's quad count in the mesh words.
      Tmesh_list meshes;
      Ttrlevel::ParseMeshes(meshes, level, 0);
      if (meshes.Count == 0) return "nothing";
      // Offset / 2 turns the mesh's byte offset into an index of 16-bit MeshData words, and the
      // bounds check keeps the spoil itself inside the array.
      const auto w = static_cast<std::size_t>(meshes.Meshes[pick(static_cast<std::size_t>(meshes.Count))].Offset) / 2;
      if (w + 5 < level.MeshData.size()) level.MeshData[w + 5] = any16;
      return "mesh vertex count";
    }
  }
}

TEST_P(HostileLevel, SpoiledReferencesAreRefusedOrRepackedSafely) {
  const std::string name = GetParam();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(LevelsDir() + "/" + name, bytes));
  Ttrlevel loaded;
  ASSERT_EQ(loaded.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
  // The seed comes from a hash of the file name, cut to 16 bits, so each level gets its own run of
  // spoils and every run repeats it.
  std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>()(name) & 0xFFFF));
  int refused = 0, repacked = 0;
  for (int trial = 0; trial < 12; ++trial) {
    // Every trial spoils a fresh copy of the loaded level twice, and `what` names both spoils for
    // the failure messages.
    Ttrlevel level(loaded);
    std::string what = Spoil(level, rng);
    what += ", " + Spoil(level, rng);
    // These are taken after spoiling, so a refusal is checked against the spoiled level and not
    // the loaded one.
    const std::vector<uint8_t> pages16 = level.Pages16;
    const uint32_t textures = level.NumObjectTextures;
    Tmesh_list meshes;
    std::string why;
    const int result = RepackLoadedLevel(level, meshes, &why);
    if (result == kTexgrindWritten) {
      ++repacked;
      std::vector<uint8_t> out;
      ASSERT_EQ(level.SaveToBuffer(name, out), kLevelSaveOk) << what;
      Ttrlevel back;
      // A repacked level counts only if it saves and then reads back.
      EXPECT_EQ(back.LoadFromMemory(out.data(), out.size(), name), kLevelReadOk) << what;
    } else {
      ++refused;
      EXPECT_FALSE(why.empty()) << what;
      EXPECT_EQ(level.NumObjectTextures, textures) << what;
      EXPECT_TRUE(level.Pages16 == pages16) << what;
    }
  }
  // At least one of the 12 trials must be refused; both counts go into the test report as
  // properties.
  EXPECT_GT(refused, 0);
  RecordProperty("refused", refused);
  RecordProperty("repacked", repacked);
}

// There is one test per level, named by LevelFileTestName.
INSTANTIATE_TEST_SUITE_P(Files, HostileLevel,
                         ::testing::Values("tr1-test.phd", "tr2-test.tr2", "tr3-test.tr2", "tr4-test.tr4", "trc-test.trc"),
                         LevelFileTestName);

}  // namespace
