// A resave in the repacker's profile gives every real file back byte for
// byte, chunk by chunk, uncompressed. Only the differences listed below are
// allowed, each one because the file layout the writer follows requires it;
// they are applied to the original bytes, and the result must equal what
// the writer wrote. zlib's compressed bytes may differ (their compressed
// sizes with them): the chunks are compared inflated.
#include <gtest/gtest.h>

#include "level_test_support.h"
#include "support/level_chunks.h"

using namespace level_test;
using namespace level_chunks;

namespace {

// A difference a resave must make, and why.
struct TRequiredDifference {
  const char* What;
  const char* Why;
};

const TRequiredDifference kPaletteKey{
    "palette entry 0 becomes 255, 0, 255 (codes 1 to 5)",
    "the reader sets the first palette colour to the transparent key in every level it reads"};
const TRequiredDifference kFirstLayerHeader{
    "a TRC room's first layer header: the word after the vertex count, the word and long after the "
    "triangle count, the bounds, the long after them and the three last words",
    "the reader resets them as a build makes them (bounds 0, y top, 0, columns x 1024, y bottom, rows x "
    "1024; constants 0x0036362C, 0x022E1DE4, 0x01651DB0), and the writer writes the first layer header "
    "as held"};
const TRequiredDifference kRoomEndBytes{
    "two bytes 0xCD after a TRC room's vertices, the room data size 2 larger, the level data size words "
    "2 larger per room",
    "the writer ends every TRC room with 2 bytes 0xCD after its vertices; the game's files end the room "
    "with its last vertex"};

// What the writer must make of a TRC level data block, from the original.
// The rooms must have one layer whose vertices all survive the merge of the
// layers: the merge (several layers into one, equal positions into one
// vertex) would change the geometry in ways this list does not describe.
std::vector<uint8_t> ExpectedTrcLevelData(const std::vector<uint8_t>& original, const Ttrlevel& level) {
  const std::vector<TTrcRoomSpan> rooms = TrcRoomSpans(original);
  EXPECT_EQ(rooms.size(), level.NumRooms);
  std::vector<uint8_t> out(original.begin(), original.begin() + 8);
  std::size_t end = 8;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const TTrcRoomSpan& span = rooms[i];
    std::vector<uint8_t> room(original.begin() + static_cast<std::ptrdiff_t>(span.Start),
                              original.begin() + static_cast<std::ptrdiff_t>(span.Start + span.Size));
    EXPECT_EQ(U32(room, kTrcLayers), 1u) << "room " << i << ": several layers are merged on reading";
    const std::size_t layer = kTrcDataBase + U32(room, kTrcLayerOffset);
    EXPECT_EQ(U32(room, layer), level.Rooms[i].NumVertices) << "room " << i << ": vertices merged on reading";
    // The first layer header as the reader resets it.
    const auto y_bottom = static_cast<int32_t>(U32(room, kTrcYBottomInt));
    const auto y_top = static_cast<int32_t>(U32(room, kTrcYTopInt));
    const uint16_t rows = U16(room, 48), columns = U16(room, 50);
    room[layer + 4] = room[layer + 5] = 0;
    room[layer + 10] = room[layer + 11] = 0;
    PutU32(room, layer + 12, 0);
    const float bounds[6] = {0.0f, static_cast<float>(y_top), 0.0f, static_cast<float>(columns * 1024),
                             static_cast<float>(y_bottom), static_cast<float>(rows * 1024)};
    for (std::size_t k = 0; k < 6; ++k) PutF32(room, layer + 16 + 4 * k, bounds[k]);
    PutU32(room, layer + 40, 0);
    PutU32(room, layer + 44, 0x0036362Cu);
    PutU32(room, layer + 48, 0x022E1DE4u);
    PutU32(room, layer + 52, 0x01651DB0u);
    // The room's end.
    room.push_back(0xCD);
    room.push_back(0xCD);
    PutU32(room, 4, U32(room, 4) + 2);
    out.insert(out.end(), room.begin(), room.end());
    end = span.Start + span.Size;
  }
  out.insert(out.end(), original.begin() + static_cast<std::ptrdiff_t>(end), original.end());
  return out;
}

// The chunks of `original` with every required difference applied, and the
// differences that were.
std::vector<TChunk> ExpectedChunks(const std::vector<uint8_t>& original, const Ttrlevel& level,
                                   std::vector<const TRequiredDifference*>& applied) {
  std::string why;
  std::vector<TChunk> chunks = SplitLevelFile(original, level.VersionCode == TRC, &why);
  EXPECT_FALSE(chunks.empty()) << why;
  if (level.VersionCode <= TR3) {
    const std::size_t palette = PaletteOffset(level, original.size());
    std::vector<uint8_t>& bytes = chunks[0].Bytes;
    bytes[palette] = 255;
    bytes[palette + 1] = 0;
    bytes[palette + 2] = 255;
    applied.push_back(&kPaletteKey);
  }
  if (level.VersionCode == TRC) {
    for (TChunk& chunk : chunks) {
      if (chunk.Name == "level data") chunk.Bytes = ExpectedTrcLevelData(chunk.Bytes, level);
    }
    for (TChunk& chunk : chunks) {
      if (chunk.Name != "level data sizes") continue;
      const uint32_t grown = U32(chunk.Bytes, 0) + 2u * level.NumRooms;
      PutU32(chunk.Bytes, 0, grown);
      PutU32(chunk.Bytes, 4, grown);
    }
    applied.push_back(&kFirstLayerHeader);
    applied.push_back(&kRoomEndBytes);
  }
  return chunks;
}

class Resave : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { SetLevelProfile(TLevelProfile::Repacker); }
  void TearDown() override { SetLevelProfile(TLevelProfile::Editor); }
};

TEST_P(Resave, GivesEveryChunkBackButTheRequiredDifferences) {
  const std::string name = GetParam();
  const std::vector<uint8_t> original = ReadBytes(LevelPath(name));
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromMemory(original.data(), original.size(), name), kLevelReadOk);
  std::vector<uint8_t> written;
  ASSERT_EQ(level.SaveToBuffer(name, written), kLevelSaveOk);

  std::vector<const TRequiredDifference*> applied;
  const std::vector<TChunk> expected = ExpectedChunks(original, level, applied);
  std::string allowed = "differences allowed:";
  for (const TRequiredDifference* d : applied) allowed += std::string("\n- ") + d->What + ": " + d->Why;
  SCOPED_TRACE(allowed);
  std::string why;
  const std::vector<TChunk> actual = SplitLevelFile(written, level.VersionCode == TRC, &why);
  ASSERT_EQ(actual.size(), expected.size()) << why;
  for (std::size_t c = 0; c < expected.size(); ++c) {
    const std::vector<uint8_t>& want = expected[c].Bytes;
    const std::vector<uint8_t>& got = actual[c].Bytes;
    std::size_t first = 0;
    while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
    EXPECT_TRUE(want == got) << name << ", " << expected[c].Name << ": " << want.size() << " bytes expected, "
                             << got.size() << " written, first difference at byte " << first;
  }
}

// The level data after its last record is written back as read: six zero
// bytes in TR4 files, six 0xCD bytes in TRC files.
TEST_P(Resave, KeepsWhatFollowsTheLastRecord) {
  const std::string name = GetParam();
  Ttrlevel level;
  LoadReal(level, name);
  if (level.VersionCode == TR4) {
    EXPECT_EQ(level.LevelDataTail, std::vector<uint8_t>(6, 0));
  } else if (level.VersionCode == TRC) {
    EXPECT_EQ(level.LevelDataTail, std::vector<uint8_t>(6, 0xCD));
  } else {
    EXPECT_TRUE(level.LevelDataTail.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Resave, ::testing::ValuesIn(GoodFiles()), FileTestName);

// A TRC level without a tail of its own (a level data block that ends at the
// sample indices) still ends with four 0xCD bytes; a short tail gives way to
// them, a longer one is written as it is.
TEST(ResaveTail, TrcLevelDataEndsWithTheTailOrFourCDBytes) {
  const struct {
    std::vector<uint8_t> tail;
    std::vector<uint8_t> end;
  } cases[] = {
      {{}, {0xCD, 0xCD, 0xCD, 0xCD}},
      {{0xCD, 0xCD}, {0xCD, 0xCD, 0xCD, 0xCD}},
      {{0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD}, {0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
  };
  Ttrlevel level;
  LoadReal(level, "trc-test.trc");
  for (const auto& c : cases) {
    level.LevelDataTail = c.tail;
    std::vector<uint8_t> out;
    ASSERT_EQ(level.SaveToBuffer("a.trc", out), kLevelSaveOk);
    std::string why;
    const std::vector<TChunk> chunks = SplitLevelFile(out, true, &why);
    ASSERT_FALSE(chunks.empty()) << why;
    const std::vector<uint8_t>& data = chunks[chunks.size() - 2].Bytes;
    ASSERT_GE(data.size(), c.end.size());
    EXPECT_TRUE(std::equal(c.end.begin(), c.end.end(), data.end() - static_cast<std::ptrdiff_t>(c.end.size())))
        << c.tail.size() << "-byte tail";
    EXPECT_EQ(U32(chunks[chunks.size() - 3].Bytes, 0), data.size());
    Ttrlevel again;
    ASSERT_EQ(again.LoadFromMemory(out.data(), out.size(), "a.trc"), kLevelReadOk);
    EXPECT_EQ(again.LevelDataTail, c.end);
  }
}

}  // namespace
