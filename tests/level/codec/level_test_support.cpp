/*
 * Helpers shared by the level codec tests: paths to the real level files, raw byte reads and
 * writes, temporary folders, the rows of the expected-counts table and a field-by-field comparison
 * of two levels. ExpectSameLevel checks the version, every count from Counts and every level-wide
 * table, then each room through ExpectSameRoom, which picks the room fields to compare by the
 * version code. Temporary folders share a prefix holding the process id, so TempDir and the
 * cleanup environment agree on which folders belong to this run.
 */
#include "level_test_support.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include "support/levels_dir.h"

namespace level_test {

std::string LevelsDir() { return RealLevelsDir(); }

std::string LevelPath(const std::string& name) { return LevelsDir() + "/" + name; }

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is truncated first; a failed write is not reported.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// The process id keeps test programs running side by side from removing each other's folders.
std::string TempPrefix() { return "gloamix-level-" + std::to_string(::getpid()) + "-"; }

// Removes the folders this test program made when it ends.
class TTempCleanup : public ::testing::Environment {
 public:
  // Runs once after all tests; errors go to ec, so a folder that cannot be listed or removed is
  // left without failing the run.
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
      if (entry.path().filename().string().starts_with(TempPrefix())) std::filesystem::remove_all(entry.path(), ec);
    }
  }
};

// Registered during static initialisation so gtest owns the environment and calls TearDown at the
// end of RUN_ALL_TESTS.
[[maybe_unused]] ::testing::Environment* const kTempCleanup =
    ::testing::AddGlobalTestEnvironment(new TTempCleanup);

}  // namespace

// Anything left under the same name is removed before the folder is made again, so each test
// starts with an empty folder.
std::string TempDir(const std::string& test) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (TempPrefix() + test);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The first non-empty line names the columns; each later line becomes a map from column name to
// cell. Cells past the header's count are dropped, a short line maps only the columns it has, and
// a missing table gives no rows.
std::vector<TExpectedRow> ExpectedRows() {
  std::ifstream in(LevelPath("expected-counts.tsv"));
  std::vector<std::string> header;
  std::vector<TExpectedRow> rows;
  std::string line;
  auto split = [](const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string cell;
    while (std::getline(ss, cell, '\t')) out.push_back(cell);
    return out;
  };
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> cells = split(line);
    if (header.empty()) {
      header = cells;
      continue;
    }
    TExpectedRow row;
    // For example, header "file\trooms" and line "a.phd\t3" give {"file": "a.phd", "rooms": "3"}.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// The table is read again on each call. A row without a "file" cell makes at() throw; a file with
// no row adds a failure and gives an empty row.
TExpectedRow ExpectedRow(const std::string& file) {
  for (const TExpectedRow& row : ExpectedRows()) {
    if (row.at("file") == file) return row;
  }
  ADD_FAILURE() << "no expected row for " << file;
  return {};
}

// ASSERT_EQ in a void helper returns only from the helper, so the calling test keeps running after
// a failed read.
void LoadReal(Ttrlevel& level, const std::string& name) {
  ASSERT_EQ(level.LoadFromFile(LevelPath(name)), kLevelReadOk) << name;
}

namespace {

// Compares the first n entries, capped at a's size, and reports only the first difference so one
// bad list does not flood the output.
template <class List>
void ExpectPrefix(const List& a, const List& b, std::size_t n, const char* what, std::size_t room) {
  for (std::size_t i = 0; i < std::min(n, a.size()); ++i) {
    if (!(a[i] == b[i])) {
      ADD_FAILURE() << what << " " << i << " of room " << room << " differs";
      return;
    }
  }
}

// The counts are asserted before the lists so that lists are compared only when both rooms declare
// the same number of entries.
void ExpectSameRoom(const troom& a, const troom& b, int32_t code, bool kept, std::size_t i) {
  EXPECT_EQ(a.X, b.X) << i;
  EXPECT_EQ(a.Z, b.Z) << i;
  EXPECT_EQ(a.YBottom, b.YBottom) << i;
  EXPECT_EQ(a.YTop, b.YTop) << i;
  ASSERT_EQ(a.NumVertices, b.NumVertices) << i;
  ASSERT_EQ(a.NumRectangles, b.NumRectangles) << i;
  ASSERT_EQ(a.NumTriangles, b.NumTriangles) << i;
  ASSERT_EQ(a.NumSprites, b.NumSprites) << i;
  ASSERT_EQ(a.NumPortals, b.NumPortals) << i;
  ASSERT_EQ(a.NumZSectors, b.NumZSectors) << i;
  ASSERT_EQ(a.NumXSectors, b.NumXSectors) << i;
  ASSERT_EQ(a.NumLights, b.NumLights) << i;
  ASSERT_EQ(a.NumStatics, b.NumStatics) << i;
  ExpectPrefix(a.Vertices, b.Vertices, a.NumVertices, "vertex", i);
  ExpectPrefix(a.Vertices12, b.Vertices12, a.NumVertices, "12-byte vertex", i);
  ExpectPrefix(a.Rectangles, b.Rectangles, a.NumRectangles, "rectangle", i);
  ExpectPrefix(a.Triangles, b.Triangles, a.NumTriangles, "triangle", i);
  ExpectPrefix(a.Sprites, b.Sprites, a.NumSprites, "sprite", i);
  ExpectPrefix(a.Portals, b.Portals, a.NumPortals, "portal", i);
  // Sectors form a grid of NumZSectors by NumXSectors, e.g. 5 by 4 compares 20 sectors.
  ExpectPrefix(a.Sectors, b.Sectors, std::size_t{a.NumZSectors} * a.NumXSectors, "sector", i);
  EXPECT_EQ(a.Flags, b.Flags) << i;
  // TRC rooms are compared by their own fields and return here, skipping the ambient, light and
  // static fields of the other versions.
  if (code == TRC) {
    ExpectPrefix(a.VerticesTRC, b.VerticesTRC, a.NumVertices, "TRC vertex", i);
    ExpectPrefix(a.RectanglesTRC, b.RectanglesTRC, a.NumRectangles, "TRC rectangle", i);
    ExpectPrefix(a.TrianglesTRC, b.TrianglesTRC, a.NumTriangles, "TRC triangle", i);
    ExpectPrefix(a.LightsTRC, b.LightsTRC, a.NumLights, "TRC light", i);
    ExpectPrefix(a.Statics20, b.Statics20, a.NumStatics, "static", i);
    EXPECT_EQ(a.NumFogBulbs, b.NumFogBulbs) << i;
    ExpectPrefix(a.FogBulbs, b.FogBulbs, a.NumFogBulbs, "fog bulb", i);
    EXPECT_EQ(a.TrcColour, b.TrcColour) << i;
    EXPECT_EQ(a.TrcExtra, b.TrcExtra) << i;
    EXPECT_EQ(a.TrcYTop, b.TrcYTop) << i;
    EXPECT_EQ(a.TrcYBottom, b.TrcYBottom) << i;
    EXPECT_EQ(a.TrcNumLights, b.TrcNumLights) << i;
    // The reverb/water and alternate words are compared only when kept_headers is set.
    if (kept) {
      EXPECT_EQ(a.TrcReverbWater, b.TrcReverbWater) << i;
      EXPECT_EQ(a.TrcAlternateWord, b.TrcAlternateWord) << i;
    }
    return;
  }
  EXPECT_EQ(a.Ambient, b.Ambient) << i;
  EXPECT_EQ(a.AlternateRoom, b.AlternateRoom) << i;
  // These branches rely on the version codes being ordered by game, with TR1 and TR1_TUB below TR2
  // and TR3 below TR4.
  if (code >= TR2) {
    EXPECT_EQ(a.Ambient2, b.Ambient2) << i;
  }
  if (code == TR2 || code == TR2_TRG) {
    EXPECT_EQ(a.LightMode, b.LightMode) << i;
  }
  if (code >= TR3) {
    EXPECT_EQ(a.WaterScheme, b.WaterScheme) << i;
    EXPECT_EQ(a.AlternateGroup, b.AlternateGroup) << i;
  }
  // TR1 codes keep lights and statics in their own layouts; TR2 and TR3 use Lights24, TR4
  // Lights46, and all of these Statics20.
  if (code <= TR1_TUB) {
    ExpectPrefix(a.Lights, b.Lights, a.NumLights, "light", i);
    ExpectPrefix(a.Statics, b.Statics, a.NumStatics, "static", i);
  } else {
    if (code <= TR3) ExpectPrefix(a.Lights24, b.Lights24, a.NumLights, "light", i);
    if (code == TR4) ExpectPrefix(a.Lights46, b.Lights46, a.NumLights, "light", i);
    ExpectPrefix(a.Statics20, b.Statics20, a.NumStatics, "static", i);
  }
}

// Every count of the level-wide tables and the page and sample sizes.
std::vector<uint32_t> Counts(const Ttrlevel& L) {
  return {L.NumFloorData, L.NumMeshData, L.NumMeshPointers, L.NumAnimations, L.NumStateChanges,
          L.NumAnimDispatches, L.NumAnimCommands, L.NumMeshTrees, L.NumFrames, L.NumMoveables,
          L.NumStaticMeshes, L.NumObjectTextures, L.NumSpriteTextures, L.NumSpriteSequences,
          L.NumCameras, L.NumFlybyCameras, L.NumSoundSources, L.NumBoxes, L.NumOverlaps, L.NumZones,
          L.NumAnimatedTextures, L.NumItems, L.NumAIObjects, L.NumDemoData, L.NumSoundDetails,
          L.NumSampleIndices, L.NumPages, L.PageBytes, L.NumSamples, L.SampleDataSize};
}

}  // namespace

std::vector<std::string> GoodFiles() {
  std::vector<std::string> files;
  for (const TExpectedRow& row : ExpectedRows()) files.push_back(row.at("file"));
  return files;
}

// Each character that is not a letter or digit becomes an underscore, e.g. "tr1-full.phd" gives
// "tr1_full_phd".
std::string FileTestName(const ::testing::TestParamInfo<std::string>& param_info) {
  std::string id;
  for (char c : param_info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return id;
}

// From TR2 on the palette follows the 4-byte version word. For TR1 it is found from the end: the
// 768 palette bytes and everything stored after them are subtracted from the file size. With all
// those counts zero and no tail, tail is 1296, so a 10000-byte file gives 8704.
std::size_t PaletteOffset(const Ttrlevel& L, std::size_t file_size) {
  if (L.VersionCode >= TR2) return 4;
  const std::size_t tail = 768 + 2 + 16 * std::size_t{L.NumAIObjects} + 2 + L.NumDemoData + 512 + 4 +
                           8 * std::size_t{L.NumSoundDetails} + 4 + L.SampleDataSize + 4 +
                           4 * std::size_t{L.NumSampleIndices} + L.LevelDataTail.size();
  return file_size - tail;
}

// kept_headers is only passed on to each room comparison.
void ExpectSameLevel(const Ttrlevel& a, const Ttrlevel& b, bool kept_headers) {
  ASSERT_EQ(a.VersionCode, b.VersionCode);
  EXPECT_EQ(a.VersionWord, b.VersionWord);
  const std::vector<uint32_t> counts_a = Counts(a), counts_b = Counts(b);
  for (std::size_t i = 0; i < counts_a.size(); ++i) EXPECT_EQ(counts_a[i], counts_b[i]) << "count " << i;
  EXPECT_TRUE(a.FloorData == b.FloorData);
  EXPECT_TRUE(a.MeshData == b.MeshData);
  EXPECT_TRUE(a.MeshPointers == b.MeshPointers);
  EXPECT_TRUE(a.Animations == b.Animations);
  EXPECT_TRUE(a.StateChanges == b.StateChanges);
  EXPECT_TRUE(a.AnimDispatches == b.AnimDispatches);
  EXPECT_TRUE(a.AnimCommands == b.AnimCommands);
  EXPECT_TRUE(a.MeshTrees == b.MeshTrees);
  EXPECT_TRUE(a.Frames == b.Frames);
  EXPECT_TRUE(a.Moveables == b.Moveables);
  EXPECT_TRUE(a.StaticMeshes == b.StaticMeshes);
  EXPECT_TRUE(a.ObjectTextures == b.ObjectTextures);
  EXPECT_TRUE(a.SpriteTextures == b.SpriteTextures);
  EXPECT_TRUE(a.SpriteSequences == b.SpriteSequences);
  EXPECT_TRUE(a.Cameras == b.Cameras);
  EXPECT_TRUE(a.FlybyCameras == b.FlybyCameras);
  EXPECT_TRUE(a.SoundSources == b.SoundSources);
  // TR1 codes keep boxes in BoxesTR1 and later codes in Boxes; each check holds trivially for the
  // versions that do not use that list.
  EXPECT_TRUE(a.BoxesTR1 == b.BoxesTR1 || a.VersionCode > TR1_TUB);
  EXPECT_TRUE(a.Boxes == b.Boxes || a.VersionCode <= TR1_TUB);
  EXPECT_TRUE(a.Overlaps == b.Overlaps);
  for (std::size_t z = 0; z < a.Zones.size(); ++z) {
    // For TR1 codes only zones 0, 1, 4, 5, 6 and 9 are compared.
    const bool carried = a.VersionCode > TR1_TUB || z == 0 || z == 1 || z == 4 || z == 5 || z == 6 || z == 9;
    if (carried) {
      EXPECT_TRUE(a.Zones[z] == b.Zones[z]) << "zone " << z;
    }
  }
  EXPECT_TRUE(a.AnimatedTextures == b.AnimatedTextures);
  EXPECT_TRUE(a.ItemsTR1 == b.ItemsTR1);
  EXPECT_TRUE(a.Items == b.Items);
  EXPECT_TRUE(a.CinematicFrames == b.CinematicFrames);
  EXPECT_TRUE(a.AIObjects == b.AIObjects);
  EXPECT_TRUE(a.DemoData == b.DemoData);
  EXPECT_TRUE(a.SoundMap == b.SoundMap);
  EXPECT_TRUE(a.SoundDetails == b.SoundDetails);
  EXPECT_TRUE(a.SampleIndices == b.SampleIndices);
  EXPECT_TRUE(a.SampleData == b.SampleData);
  EXPECT_TRUE(a.Palette == b.Palette);
  EXPECT_TRUE(a.Palette16 == b.Palette16);
  EXPECT_TRUE(a.LightMap == b.LightMap);
  EXPECT_TRUE(a.Pages8 == b.Pages8);
  EXPECT_TRUE(a.Pages16 == b.Pages16);
  EXPECT_TRUE(a.Pages32 == b.Pages32);
  EXPECT_TRUE(a.PagesMisc == b.PagesMisc);
  EXPECT_TRUE(a.TrcHeader == b.TrcHeader);
  EXPECT_TRUE(a.AnimTexTail == b.AnimTexTail);
  EXPECT_TRUE(a.SpriteMarker == b.SpriteMarker);
  EXPECT_EQ(a.LevelDataLead, b.LevelDataLead);
  EXPECT_TRUE(a.LevelDataTail == b.LevelDataTail);
  EXPECT_EQ(a.NumRoomPages, b.NumRoomPages);
  EXPECT_EQ(a.NumObjectPages, b.NumObjectPages);
  EXPECT_EQ(a.NumBumpPages, b.NumBumpPages);
  // Asserted because the rooms of both levels are indexed up to a's count.
  ASSERT_EQ(a.NumRooms, b.NumRooms);
  for (std::size_t i = 0; i < a.NumRooms; ++i) {
    ExpectSameRoom(a.Rooms[i], b.Rooms[i], a.VersionCode, kept_headers, i);
  }
}

}  // namespace level_test
