// Every good real level file: read, counts against the independent reader's,
// written back and read again, and byte-exact re-writing of codes 1-5.
#include <gtest/gtest.h>

#include "level_summary.h"
#include "level_test_support.h"
#include "support/crowded_room.h"

using namespace level_test;

namespace {

// Parameterised over the good level file names that GoodFiles supplies.
class RealLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(RealLevel, ReadsWithTheIndependentReadersCounts) {
  const std::string name = GetParam();
  Ttrlevel level;
  TRecordingGauge gauge;
  // The recording gauge keeps every progress value the reader reports.
  level.Gauge = &gauge;
  ASSERT_EQ(level.LoadFromFile(LevelPath(name)), kLevelReadOk);
  EXPECT_TRUE(level.IsLoaded());
  // Progress ends at 0 after the load, yet 100 must have been reported along the way.
  EXPECT_EQ(gauge.Progress(), 0);
  ASSERT_FALSE(gauge.Values.empty());
  EXPECT_NE(std::find(gauge.Values.begin(), gauge.Values.end(), 100), gauge.Values.end());

  const TExpectedRow expected = ExpectedRow(name);
  const std::vector<std::string> row =
      LevelSummary(level, name, ReadBytes(LevelPath(name)).size());
  // The summary row and the expected row are compared column by column, under the same column
  // names.
  const std::vector<std::string>& columns = LevelSummaryColumns();
  ASSERT_EQ(row.size(), columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(row[i], expected.at(columns[i])) << name << " " << columns[i];
  }
}

TEST_P(RealLevel, WrittenBackReadsAsTheSameLevelAndSavesIdentically) {
  const std::string name = GetParam();
  // The profile is process-wide, so it is set on each pass and reset to Editor after the loop.
  for (TLevelProfile profile : {TLevelProfile::Editor, TLevelProfile::Repacker}) {
    SetLevelProfile(profile);
    Ttrlevel level;
    LoadReal(level, name);
    std::vector<uint8_t> first;
    ASSERT_EQ(level.SaveToBuffer(name, first), kLevelSaveOk);
    Ttrlevel again;
    ASSERT_EQ(again.LoadFromMemory(first.data(), first.size(), name), kLevelReadOk);
    ExpectSameLevel(level, again, profile == TLevelProfile::Repacker);
    std::vector<uint8_t> second;
    ASSERT_EQ(again.SaveToBuffer(name, second), kLevelSaveOk);
    // Equal bytes from the two saves show that saving is stable on its own output.
    EXPECT_TRUE(first == second) << name << ": saving twice gives different bytes";
  }
  SetLevelProfile(TLevelProfile::Editor);
}

// A room of up to 128 placed static meshes reads under both profiles; one
// of more is refused, and the reader says which room, how many and the
// limit.
TEST(CrowdedRoom, ReadsUpTo128StaticsAndNamesARoomOfMore) {
  const struct {
    const char* file;
    uint16_t room;
  } levels[] = {{"tr1-cutscene.phd", 3}, {"tr2-test.tr2", 1}};
  for (const auto& l : levels) {
    // The counts lie on both sides of the 128 limit.
    for (const uint32_t count : {50u, 51u, 128u, 129u, 300u}) {
      SCOPED_TRACE(std::string(l.file) + ", " + std::to_string(count) + " statics");
      std::string why;
      const std::vector<uint8_t> bytes = crowded_room::CrowdedLevel(LevelPath(l.file), l.file, l.room, count, why);
      ASSERT_FALSE(bytes.empty()) << why;
      for (TLevelProfile profile : {TLevelProfile::Editor, TLevelProfile::Repacker}) {
        SetLevelProfile(profile);
        Ttrlevel level;
        std::string refused;
        // The fourth argument is false, and the fifth receives the refusal text.
        const uint8_t read = level.LoadFromMemory(bytes.data(), bytes.size(), l.file, false, &refused);
        if (count <= 128) {
          ASSERT_EQ(read, kLevelReadOk) << refused;
          EXPECT_EQ(refused, "");
          const troom& room = level.Rooms[l.room];
          ASSERT_EQ(room.NumStatics, count);
          // Codes up to TR1_TUB keep statics in Statics and later codes in Statics20; the last
          // static's X checks the final entry.
          const bool tr1 = level.VersionCode <= TR1_TUB;
          EXPECT_EQ(tr1 ? room.Statics[count - 1].X : room.Statics20[count - 1].X, crowded_room::StaticX(count - 1));
        } else {
          EXPECT_EQ(read, kLevelDamaged);
          EXPECT_FALSE(level.IsLoaded());
          EXPECT_EQ(refused, "room " + std::to_string(l.room) + " holds " + std::to_string(count) +
                                 " static meshes, more than the 128 a room can hold");
        }
      }
      SetLevelProfile(TLevelProfile::Editor);
    }
  }
}

TEST_P(RealLevel, ClassicFilesAreRewrittenByteForByte) {
  const std::string name = GetParam();
  Ttrlevel level;
  LoadReal(level, name);
  if (level.VersionCode >= TR4) GTEST_SKIP() << "compressed or TRC layout";
  std::vector<uint8_t> original = ReadBytes(LevelPath(name));
  std::vector<uint8_t> written;
  ASSERT_EQ(level.SaveToBuffer(name, written), kLevelSaveOk);
  ASSERT_EQ(written.size(), original.size());
  // The reader gives the palette's first entry 255, 0, 255 (see
  // TrOneVerticesGetDefaultAttributesAndColour), and saving writes those bytes, so the original is
  // patched the same way before comparing.
  const std::size_t palette = PaletteOffset(level, original.size());
  original[palette] = 255;
  original[palette + 1] = 0;
  original[palette + 2] = 255;
  std::size_t first_difference = 0;
  // Scans to the first differing byte, so a failure names its position.
  while (first_difference < written.size() && written[first_difference] == original[first_difference]) {
    ++first_difference;
  }
  EXPECT_EQ(first_difference, written.size()) << name << ": first difference at byte " << first_difference;
}

TEST_P(RealLevel, SavedFileOnDiskReadsBack) {
  const std::string name = GetParam();
  Ttrlevel level;
  LoadReal(level, name);
  const std::string out = TempDir("saved-" + name) + "/" + name;
  // SaveToFile must produce exactly the bytes that SaveToBuffer gives, and the file must read back
  // as the same level.
  ASSERT_EQ(level.SaveToFile(out), kLevelSaveOk);
  std::vector<uint8_t> buffer;
  ASSERT_EQ(level.SaveToBuffer(name, buffer), kLevelSaveOk);
  EXPECT_TRUE(ReadBytes(out) == buffer);
  Ttrlevel again;
  ASSERT_EQ(again.LoadFromFile(out), kLevelReadOk);
  ExpectSameLevel(level, again, false);
}

// FileTestName turns each file name into a test name.
INSTANTIATE_TEST_SUITE_P(Files, RealLevel, ::testing::ValuesIn(GoodFiles()), FileTestName);

TEST(RealLevelPagesOnly, StopsAfterThePagesFromCodeThree) {
  Ttrlevel tr2;
  // The second argument asks for a read that stops after the texture pages: 9 pages of 131072
  // bytes each, with rooms and floor data left at zero.
  ASSERT_EQ(tr2.LoadFromFile(LevelPath("tr2-test.tr2"), true), kLevelReadOk);
  EXPECT_TRUE(tr2.IsLoaded());
  EXPECT_EQ(tr2.NumPages, 9u);
  EXPECT_EQ(tr2.Pages16.size(), 9u * 131072);
  EXPECT_EQ(tr2.NumRooms, 0);
  EXPECT_EQ(tr2.NumFloorData, 0u);

  Ttrlevel tr1;
  ASSERT_EQ(tr1.LoadFromFile(LevelPath("tr1-test.phd"), true), kLevelReadOk);
  EXPECT_EQ(tr1.NumRooms, 10);  // TR1 files are read whole
  EXPECT_EQ(tr1.NumSampleIndices, 103u);
}

TEST(RealLevelDerivedForms, TrTwoVerticesAreCopiedIntoTheEightByteForm) {
  Ttrlevel level;
  LoadReal(level, "tr2-test.tr2");
  ASSERT_EQ(level.VersionCode, TR2);
  EXPECT_EQ(level.NumAIObjects, 181u);  // cinematic frames
  EXPECT_EQ(level.CinematicFrames.size(), 181u);
  EXPECT_TRUE(level.AIObjects.empty());
  const troom& room = level.Rooms[0];
  ASSERT_GT(room.NumVertices, 0);
  // Every vertex of room 0 in the 8-byte form must equal the X, Y, Z and Light of the 12-byte
  // form.
  for (uint16_t i = 0; i < room.NumVertices; ++i) {
    const troom_vertex& v = room.Vertices[i];
    const troom_vertex12& w = room.Vertices12[i];
    ASSERT_EQ(v, (troom_vertex{w.X, w.Y, w.Z, w.Light})) << i;
  }
}

TEST(RealLevelDerivedForms, TrOneVerticesGetDefaultAttributesAndColour) {
  Ttrlevel level;
  LoadReal(level, "tr1-test.phd");
  for (uint16_t r = 0; r < level.NumRooms; ++r) {
    const troom& room = level.Rooms[r];
    for (uint16_t i = 0; i < room.NumVertices; ++i) {
      // In the 12-byte form every TR1 vertex gets Attributes 0x0010 and Colour 0x3DEF, while its
      // coordinates are copied.
      ASSERT_EQ(room.Vertices12[i].Attributes, 0x0010);
      ASSERT_EQ(room.Vertices12[i].Colour, 0x3DEF);
      ASSERT_EQ(room.Vertices12[i].X, room.Vertices[i].X);
    }
  }
  // The palette's first entry reads 255, 0, 255.
  EXPECT_EQ(level.Palette[0], 255);
  EXPECT_EQ(level.Palette[1], 0);
  EXPECT_EQ(level.Palette[2], 255);
}

TEST(RealLevelDerivedForms, ItemFormsAreDerivedBothWays) {
  Ttrlevel tr1;
  LoadReal(tr1, "tr1-test.phd");
  ASSERT_GT(tr1.NumItems, 0u);
  // TR1 items hold one 16-bit Intensity, and the other form splits it into the low byte Intensity1
  // and the high byte Intensity2.
  for (uint32_t i = 0; i < tr1.NumItems; ++i) {
    const tlevel_item_tr1& a = tr1.ItemsTR1[i];
    const tlevel_item& b = tr1.Items[i];
    EXPECT_EQ(b.Intensity1, a.Intensity & 0xFF);
    EXPECT_EQ(b.Intensity2, a.Intensity >> 8);
    EXPECT_EQ(b.X, a.X);
    EXPECT_EQ(b.Flags, a.Flags);
  }
  Ttrlevel tr3;
  LoadReal(tr3, "tr3-test.tr2");
  for (uint32_t i = 0; i < tr3.NumItems; ++i) {
    const tlevel_item_tr1& a = tr3.ItemsTR1[i];
    const tlevel_item& b = tr3.Items[i];
    // For TR3 the direction is reversed: the single Intensity is rebuilt from the low bytes of
    // Intensity1 and Intensity2.
    EXPECT_EQ(a.Intensity, (b.Intensity1 & 0xFF) | ((b.Intensity2 & 0xFF) << 8));
    EXPECT_EQ(a.ObjectId, b.ObjectId);
  }
}

TEST(RealLevelTr4, PageCountFollowsTheSixteenBitChunk) {
  Ttrlevel level;
  LoadReal(level, "tr4-test.tr4");
  // Each page takes 131072 bytes in the 16-bit chunk and 65536 in PageBytes, and each chunk vector
  // has its recorded size.
  EXPECT_EQ(level.NumPages, level.Pages16Size / 131072);
  EXPECT_EQ(level.PageBytes, level.NumPages * 65536);
  EXPECT_EQ(level.Pages32.size(), level.Pages32Size);
  EXPECT_EQ(level.Pages16.size(), level.Pages16Size);
  EXPECT_EQ(level.PagesMisc.size(), level.PagesMiscSize);
  EXPECT_EQ(level.SampleData.size(), level.SampleDataSize);

  // The three header page counts are kept as they split the pages (here 7:
  // 2 room, 3 object and 2 bump pages in place of the file's 1, 6 and 0),
  // but do not decide the pages.
  std::vector<uint8_t> bytes = ReadBytes(LevelPath("tr4-test.tr4"));
  ASSERT_GT(bytes.size(), 10u);
  ASSERT_EQ(level.NumPages, 7u);
  // Bytes 4 to 9 hold three 16-bit little-endian counts, set here to 2, 3 and 2, which still sum
  // to 7.
  const uint8_t counts[6] = {2, 0, 3, 0, 2, 0};
  std::copy(counts, counts + 6, bytes.begin() + 4);
  Ttrlevel changed;
  ASSERT_EQ(changed.LoadFromMemory(bytes.data(), bytes.size(), "x.tr4"), kLevelReadOk);
  // The page total still comes from the 16-bit chunk, and the changed counts are written back as
  // they were read.
  EXPECT_EQ(changed.NumPages, level.NumPages);
  EXPECT_EQ(changed.NumRoomPages, 2);
  EXPECT_EQ(changed.NumObjectPages, 3);
  EXPECT_EQ(changed.NumBumpPages, 2);
  std::vector<uint8_t> saved;
  ASSERT_EQ(changed.SaveToBuffer("x.tr4", saved), kLevelSaveOk);
  EXPECT_TRUE(std::equal(counts, counts + 6, saved.begin() + 4));
}

TEST(RealLevelTrc, LayersAreMergedAndTheFirstLayerHeaderReset) {
  Ttrlevel level;
  LoadReal(level, "trc-lake.trc");
  // After this file is read, TrcWriteFlags holds 0x0C2A.
  EXPECT_EQ(level.TrcWriteFlags, 0x0C2A);
  for (uint16_t r = 0; r < level.NumRooms; ++r) {
    const troom& room = level.Rooms[r];
    ASSERT_GE(room.NumLayers, 1u);
    ASSERT_EQ(room.LayerInfo.size(), room.NumLayers);
    uint32_t rectangles = 0;
    for (const ttr5_layer_info& info : room.LayerInfo) rectangles += info.NumRectangles;
    // The merged room keeps every rectangle of every layer.
    EXPECT_EQ(room.NumRectangles, rectangles);
    uint32_t layer_vertices = 0;
    for (const ttr5_layer_info& info : room.LayerInfo) layer_vertices += info.NumVertices;
    EXPECT_LE(room.NumVertices, layer_vertices);  // shared positions become one vertex
    const ttr5_layer_info& first = room.LayerInfo[0];
    // The first layer's header is reset on reading: Word1 becomes 0, the first constant is fixed,
    // and the bounds come from the room's x sectors and its top.
    EXPECT_EQ(first.Word1, 0);
    EXPECT_EQ(first.Constants[0], 0x0036362Cu);
    EXPECT_EQ(first.Bounds[3], static_cast<float>(room.NumXSectors * 1024));
    EXPECT_EQ(first.Bounds[1], static_cast<float>(room.YTop));
    for (uint16_t i = 0; i < room.NumRectangles; ++i) {
      for (uint16_t v : room.Rectangles[i].Vertices) ASSERT_LT(v, room.NumVertices);
      // Rectangles and RectanglesTRC name the same merged vertices, each below the vertex count.
      ASSERT_EQ(room.Rectangles[i].Vertices, room.RectanglesTRC[i].Vertices);
    }
    for (uint16_t i = 0; i < room.NumVertices; ++i) {
      // The 8-byte X is the 28-byte form's float X truncated to 16 bits.
      ASSERT_EQ(room.Vertices[i].X, static_cast<int16_t>(room.VerticesTRC[i].X));
    }
  }
}

}  // namespace
