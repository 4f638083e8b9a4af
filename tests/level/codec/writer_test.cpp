// Writing levels: version codes from the new name, safe replacement, the TRC
// room layout and the TR4/TRC file ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "level_test_support.h"
#include "support/level_chunks.h"

using namespace level_test;

namespace {

// Reads a little-endian 32-bit word; the top byte is widened to uint32_t before its shift by 24,
// so a byte of 0x80 or more does not shift into the sign bit of an int.
uint32_t GetU32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}

// Offset of the TRC header block: after the version word, page counts and
// the three page chunks.
std::size_t TrcHeaderOffset(const std::vector<uint8_t>& b) {
  // The version word and the three 16-bit page counts take the first 10 bytes. Each page chunk is
  // two words followed by as many bytes as its second word gives, so the walk adds 8 plus that
  // word; a chunk whose second word is 1000 moves the walk from 10 to 1018.
  std::size_t at = 10;
  for (int chunk = 0; chunk < 3; ++chunk) at += 8 + GetU32(b, at + 4);
  return at;
}

// An unloaded level reports kLevelSaveNotLoaded and leaves no file at the path.
TEST(LevelWriter, NotLoadedCreatesNothing) {
  const std::string path = TempDir("not-loaded") + "/out.phd";
  Ttrlevel level;
  EXPECT_EQ(level.SaveToFile(path), kLevelSaveNotLoaded);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The name alone chooses the layout: a .tub name sets TR1_TUB and moves the palette, and the two
// files differ only in where the palette sits.
TEST(LevelWriter, TubNameMovesThePaletteAndBackAgain) {
  Ttrlevel level;
  LoadReal(level, "tr1-cutscene.phd");
  std::vector<uint8_t> phd, tub;
  ASSERT_EQ(level.SaveToBuffer("out.phd", phd), kLevelSaveOk);
  ASSERT_EQ(level.SaveToBuffer("dir/out.tub", tub), kLevelSaveOk);
  EXPECT_EQ(level.VersionCode, TR1_TUB);
  ASSERT_EQ(phd.size(), tub.size());
  EXPECT_FALSE(phd == tub);
  // Same bytes once the palette is taken out of both.
  auto without = [&](std::vector<uint8_t> bytes) {
    // The search starts past the version word and the page data, so that bytes inside the texture
    // pages are not taken for the palette.
    const auto at = std::search(bytes.begin() + 8 + level.PageBytes, bytes.end(), level.Palette.begin(),
                                level.Palette.end());
    EXPECT_NE(at, bytes.end());
    if (at != bytes.end()) bytes.erase(at, at + 768);
    return bytes;
  };
  EXPECT_TRUE(without(phd) == without(tub));
  // In the .tub file the palette comes right after the sprite sequences, in
  // front of the camera count; in the .phd file right after the light map.
  auto palette_at = [&](const std::vector<uint8_t>& bytes) {
    return static_cast<std::size_t>(
        std::search(bytes.begin() + 8 + level.PageBytes, bytes.end(), level.Palette.begin(), level.Palette.end()) -
        bytes.begin());
  };
  const std::size_t in_tub = palette_at(tub), in_phd = palette_at(phd);
  // There must be room for the 768 palette bytes plus the camera count word that follows them.
  ASSERT_LT(in_tub + 772, tub.size());
  EXPECT_EQ(GetU32(tub, in_tub + 768), level.NumCameras);
  const tsprite_sequence& last = level.SpriteSequences.back();
  // The last sprite sequence record starts 8 bytes before the .tub palette, and its first word is
  // that sequence's ObjectId.
  EXPECT_EQ(static_cast<int32_t>(GetU32(tub, in_tub - 8)), last.ObjectId);
  // In the .phd layout the 8192-byte light map ends where the palette starts.
  ASSERT_GE(in_phd, 8192u);
  EXPECT_TRUE(std::equal(level.LightMap.begin(), level.LightMap.end(), phd.begin() + static_cast<std::ptrdiff_t>(in_phd - 8192)));
  EXPECT_LT(in_tub, in_phd);
  Ttrlevel fromTub;
  ASSERT_EQ(fromTub.LoadFromMemory(tub.data(), tub.size(), "out.tub"), kLevelReadOk);
  EXPECT_EQ(fromTub.VersionCode, TR1_TUB);
  ExpectSameLevel(level, fromTub, true);
  std::vector<uint8_t> back;
  // Saving the .tub-read level under a plain .phd name turns the code back to TR1 and gives the
  // first .phd bytes exactly.
  ASSERT_EQ(fromTub.SaveToBuffer("plain.phd", back), kLevelSaveOk);
  EXPECT_EQ(fromTub.VersionCode, TR1);
  EXPECT_TRUE(back == phd);
}

// A .trg name sets TR2_TRG and a .tr2 name sets TR2 again. A TR4 level saved under a .trc name
// stays TR4 and writes the same bytes as under .tr4.
TEST(LevelWriter, Tr2AndTr4NamesRederiveOnlyTheirCodes) {
  Ttrlevel tr2;
  LoadReal(tr2, "tr2-test.tr2");
  std::vector<uint8_t> out;
  ASSERT_EQ(tr2.SaveToBuffer("a.trg", out), kLevelSaveOk);
  EXPECT_EQ(tr2.VersionCode, TR2_TRG);
  ASSERT_EQ(tr2.SaveToBuffer("a.tr2", out), kLevelSaveOk);
  EXPECT_EQ(tr2.VersionCode, TR2);

  Ttrlevel tr4;
  LoadReal(tr4, "tr4-test.tr4");
  std::vector<uint8_t> asTr4, asTrc;
  ASSERT_EQ(tr4.SaveToBuffer("a.tr4", asTr4), kLevelSaveOk);
  ASSERT_EQ(tr4.SaveToBuffer("a.trc", asTrc), kLevelSaveOk);
  EXPECT_EQ(tr4.VersionCode, TR4);
  EXPECT_TRUE(asTr4 == asTrc);
}

TEST(LevelWriter, Tr4FileEndsWithItsSamples) {
  Ttrlevel level;
  LoadReal(level, "tr4-test.tr4");
  std::vector<uint8_t> out;
  ASSERT_EQ(level.SaveToBuffer("a.tr4", out), kLevelSaveOk);
  std::size_t at = 10;
  // A TR4 file holds four chunks after its 10-byte start: the three page chunks and the level
  // data. The sample count and the samples follow them and run to the end of the file.
  for (int chunk = 0; chunk < 4; ++chunk) at += 8 + GetU32(out, at + 4);
  EXPECT_EQ(GetU32(out, at), level.NumSamples);
  EXPECT_EQ(out.size(), at + 4 + level.SampleDataSize);
  // With PageBytes at 65536 per page, two pages give 32-bit pages of 524288 bytes and 16-bit pages
  // of 262144 bytes.
  EXPECT_EQ(level.Pages32Size, level.PageBytes * 4);
  EXPECT_EQ(level.Pages16Size, level.PageBytes * 2);
}

// The header's page counts add up to the pages written. Counts that split
// the pages are kept; counts that do not (pages changed without them, more
// pages or fewer) are written as all object pages, and the level holds them
// so; the file reads back.
TEST(LevelWriter, Tr4AndTrcPageCountsAddUpToThePagesWritten) {
  // The cases cover the following: counts as read are kept; counts that still add up to n are
  // kept; a room count of 0x7FFF does not add up and becomes 0, n, 0; one page fewer becomes 0,
  // n-1, 0; no pages at all becomes 0, 0, 0.
  for (const std::string name : {"tr4-test.tr4", "trc-test.trc"}) {
    SCOPED_TRACE(name);
    Ttrlevel read;
    LoadReal(read, name);
    struct TCase {
      uint16_t room, object, bump;
      uint32_t pages;
      uint16_t written_room, written_object, written_bump;
    };
    const uint32_t n = read.NumPages;
    // The header holds each count as a 16-bit word, so the expected values are cut to uint16_t.
    const auto held = [](uint32_t v) { return static_cast<uint16_t>(v); };
    const TCase cases[] = {
        {read.NumRoomPages, read.NumObjectPages, read.NumBumpPages, n, read.NumRoomPages, read.NumObjectPages,
         read.NumBumpPages},
        {held(n - 3), 1, 2, n, held(n - 3), 1, 2},
        {0x7FFF, read.NumObjectPages, 0, n, 0, held(n), 0},
        {read.NumRoomPages, read.NumObjectPages, read.NumBumpPages, n - 1, 0, held(n - 1), 0},
        {read.NumRoomPages, read.NumObjectPages, read.NumBumpPages, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
      Ttrlevel level(read);
      level.NumRoomPages = c.room;
      level.NumObjectPages = c.object;
      level.NumBumpPages = c.bump;
      level.NumPages = c.pages;
      level.PageBytes = c.pages * 65536;
      std::vector<uint8_t> out;
      ASSERT_EQ(level.SaveToBuffer(name, out), kLevelSaveOk);
      // The room, object and bump page counts are little-endian 16-bit words at bytes 4 to 9.
      const uint16_t written[3] = {static_cast<uint16_t>(out[4] | (out[5] << 8)),
                                   static_cast<uint16_t>(out[6] | (out[7] << 8)),
                                   static_cast<uint16_t>(out[8] | (out[9] << 8))};
      EXPECT_EQ(written[0], c.written_room) << c.room << " " << c.object << " " << c.bump << " of " << c.pages;
      EXPECT_EQ(written[1], c.written_object) << c.room << " " << c.object << " " << c.bump << " of " << c.pages;
      EXPECT_EQ(written[2], c.written_bump) << c.room << " " << c.object << " " << c.bump << " of " << c.pages;
      EXPECT_EQ(level.NumRoomPages, c.written_room);
      EXPECT_EQ(level.NumObjectPages, c.written_object);
      EXPECT_EQ(level.NumBumpPages, c.written_bump);
      // The first word of the first page chunk is 262144 bytes per page, which matches Pages32Size
      // at four times PageBytes.
      EXPECT_EQ(GetU32(out, 10), c.pages * 262144);
      Ttrlevel back;
      std::string why;
      EXPECT_EQ(back.LoadFromMemory(out.data(), out.size(), name, false, &why), kLevelReadOk) << why;
      EXPECT_EQ(back.NumPages, c.pages);
    }
  }
}

TEST(LevelWriter, TrcLevelDataEndsWithFourCDBytesAndEqualSizes) {
  Ttrlevel level;
  LoadReal(level, "trc-test.trc");
  std::vector<uint8_t> out;
  ASSERT_EQ(level.SaveToBuffer("a.trc", out), kLevelSaveOk);
  // In a TRC file, the two words at 32 and 36 past the header start are the level data size, and
  // they must be equal. The level data begins 40 bytes in, and its last four bytes are 0xCD. The
  // sample count follows it, and the samples run to the file's end.
  const std::size_t header = TrcHeaderOffset(out);
  const uint32_t size = GetU32(out, header + 32);
  EXPECT_EQ(GetU32(out, header + 36), size);
  const std::size_t end = header + 40 + size;
  EXPECT_EQ(GetU32(out, end - 4), 0xCDCDCDCDu);
  EXPECT_EQ(GetU32(out, end), level.NumSamples);
  EXPECT_EQ(out.size(), end + 4 + level.SampleDataSize);
}

// The layout of one written TRC room with n triangles.
void CheckTrcRoom(uint16_t triangles) {
  Ttrlevel level;
  LoadReal(level, "trc-test.trc");
  troom& room = level.Rooms[0];
  ASSERT_GE(room.NumTriangles + room.NumRectangles, 4);
  room.NumTriangles = triangles;
  std::vector<uint8_t> out;
  ASSERT_EQ(level.SaveToBuffer("a.trc", out), kLevelSaveOk);
  // The first room starts 48 bytes into the header block and is marked by the four bytes XELA. Its
  // second word counts the bytes after its first 8.
  const std::size_t start = TrcHeaderOffset(out) + 48;
  ASSERT_EQ(std::string(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(start) + 4), "XELA");
  const std::size_t end = start + 8 + GetU32(out, start + 4);
  // The vertex and face offsets at start+184 and start+188 are relative to start+216. The word at
  // start+192 repeats the face offset.
  const std::size_t base = start + 216;
  const std::size_t vertices = base + GetU32(out, start + 184);
  const std::size_t faces = base + GetU32(out, start + 188);
  EXPECT_EQ(GetU32(out, start + 192), GetU32(out, start + 188));
  // The vertex data size counts whole vertices; the 2 bytes 0xCD after them
  // end the room outside it.
  EXPECT_EQ(GetU32(out, start + 196), std::size_t{room.NumVertices} * 28);
  EXPECT_EQ(end - vertices, std::size_t{room.NumVertices} * 28 + 2);
  // Rectangles take 12 bytes and triangles 10. An odd triangle count leaves the face bytes 2 short
  // of a multiple of 4, and two 0xCD bytes fill the gap; 3 triangles and R rectangles give 12R +
  // 30 + 2.
  const std::size_t padding = (triangles % 2 == 1) ? 2 : 0;
  EXPECT_EQ(vertices - faces, std::size_t{room.NumRectangles} * 12 + std::size_t{triangles} * 10 + padding);
  if (padding != 0) {
    EXPECT_EQ(out[vertices - 2], 0xCD);
    EXPECT_EQ(out[vertices - 1], 0xCD);
  }
  EXPECT_EQ(out[end - 2], 0xCD);
  EXPECT_EQ(out[end - 1], 0xCD);
  EXPECT_EQ(GetU32(out, start + 176), 1u);  // one layer
  // The light data size is 88 bytes per light.
  EXPECT_EQ(room.TrcLightDataSize, room.NumLights * 88u);
  Ttrlevel again;
  ASSERT_EQ(again.LoadFromMemory(out.data(), out.size(), "a.trc"), kLevelReadOk);
  EXPECT_EQ(again.Rooms[0].NumTriangles, triangles);
  // The reader counts the room's two closing 0xCD bytes as its tail.
  EXPECT_EQ(again.Rooms[0].TrcTailBytes, 2u);
}

TEST(LevelWriter, TrcRoomWithOddTrianglesIsPadded) { CheckTrcRoom(3); }
TEST(LevelWriter, TrcRoomWithEvenTrianglesIsNotPadded) { CheckTrcRoom(4); }

// Whatever a script or a build changed in a TRC room, its header keeps the
// rules of the game's own files: the second light count, the top and bottom
// as floats, the vertex data size in whole vertices.
TEST(LevelWriter, TrcRoomHeaderKeepsTheGamesRulesAfterChanges) {
  const struct {
    const char* what;
    void (*change)(troom&);
  } cases[] = {
      {"a light added", [](troom& r) { r.LightsTRC[r.NumLights++].LightType = 1; }},
      {"every light removed", [](troom& r) { r.NumLights = 0; }},
      {"a stale second light count", [](troom& r) { r.TrcNumLights = 49; }},
      {"new top and bottom", [](troom& r) { r.YTop = -5376; r.YBottom = 1280; }},
      {"fewer vertices, no faces", [](troom& r) {
         r.NumVertices = static_cast<uint16_t>(r.NumVertices - 7);
         r.NumRectangles = r.NumTriangles = 0;
       }},
      {"no geometry", [](troom& r) { r.NumVertices = r.NumRectangles = r.NumTriangles = 0; }},
  };
  for (const auto& c : cases) {
    Ttrlevel level;
    LoadReal(level, "trc-lake.trc");
    troom& room = level.Rooms[0];
    c.change(room);
    std::vector<uint8_t> out;
    ASSERT_EQ(level.SaveToBuffer("a.trc", out), kLevelSaveOk) << c.what;
    // Each fault that the header check finds is reported as its own failure.
    for (const std::string& fault : level_chunks::TrcFileHeaderFaults(out)) ADD_FAILURE() << c.what << ", " << fault;
    const std::size_t start = TrcHeaderOffset(out) + 48;
    // The light count at start+160 follows NumLights, and a stale TrcNumLights such as 49 is reset
    // to it. The top and bottom are written as floats at start+168 and start+172.
    EXPECT_EQ(GetU32(out, start + 160), room.NumLights) << c.what;
    EXPECT_EQ(room.TrcNumLights, room.NumLights) << c.what;
    EXPECT_EQ(level_chunks::F32(out, start + 168), static_cast<float>(room.YTop)) << c.what;
    EXPECT_EQ(level_chunks::F32(out, start + 172), static_cast<float>(room.YBottom)) << c.what;
    EXPECT_EQ(GetU32(out, start + 196), room.NumVertices * 28u) << c.what;
    Ttrlevel again;
    ASSERT_EQ(again.LoadFromMemory(out.data(), out.size(), "a.trc"), kLevelReadOk) << c.what;
    EXPECT_EQ(again.Rooms[0].NumLights, room.NumLights) << c.what;
    EXPECT_EQ(again.Rooms[0].TrcYTop, static_cast<float>(room.YTop)) << c.what;
  }
}

TEST(LevelWriter, TrcRoomHeaderFollowsTheProfile) {
  for (TLevelProfile profile : {TLevelProfile::Editor, TLevelProfile::Repacker}) {
    SetLevelProfile(profile);
    Ttrlevel level;
    LoadReal(level, "trc-lake.trc");
    troom& room = level.Rooms[0];
    room.TrcReverbWater = {9, 8, 7, 6};
    room.TrcAlternateWord = 0x1234;
    room.AlternateGroup = 5;
    room.AlternateRoom = 3;
    std::vector<uint8_t> out;
    ASSERT_EQ(level.SaveToBuffer("a.trc", out), kLevelSaveOk);
    const std::size_t start = TrcHeaderOffset(out) + 48;
    const std::vector<uint8_t> reverb(out.begin() + static_cast<std::ptrdiff_t>(start + 60),
                                      out.begin() + static_cast<std::ptrdiff_t>(start + 64));
    const uint16_t alternate = static_cast<uint16_t>(out[start + 84] | (out[start + 85] << 8));
    // The repacker profile writes the held reverb bytes and the held alternate word. The editor
    // profile writes AlternateGroup as the second reverb byte and AlternateRoom as the alternate
    // word.
    if (profile == TLevelProfile::Repacker) {
      EXPECT_EQ(reverb, (std::vector<uint8_t>{9, 8, 7, 6}));
      EXPECT_EQ(alternate, 0x1234);
    } else {
      EXPECT_EQ(reverb, (std::vector<uint8_t>{0, 5, 0, 0}));
      EXPECT_EQ(alternate, 3);
    }
  }
  // The editor profile is restored so that later tests run under it.
  SetLevelProfile(TLevelProfile::Editor);
}

TEST(LevelWriter, FailedWritesLeaveTheOldFile) {
  const std::string dir = TempDir("failed-write");
  const std::string path = dir + "/level.phd";
  const std::vector<uint8_t> old{1, 2, 3, 4, 5};
  WriteBytes(path, old);
  Ttrlevel level;
  LoadReal(level, "tr1-cutscene.phd");
  // A count above the room's capacity cannot be written.
  level.Rooms[0].NumVertices = 1501;
  EXPECT_EQ(level.SaveToFile(path), kLevelSaveFailed);
  EXPECT_TRUE(ReadBytes(path) == old);
  // A vertex count of 0 lets the later saves in this test get past this room.
  level.Rooms[0].NumVertices = 0;
  // A folder that does not exist.
  EXPECT_EQ(level.SaveToFile(dir + "/missing/level.phd"), kLevelSaveFailed);
  // A target that is a folder.
  std::filesystem::create_directory(dir + "/folder.phd");
  EXPECT_EQ(level.SaveToFile(dir + "/folder.phd"), kLevelSaveFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/folder.phd"));
  // And a good save replaces the old file whole.
  EXPECT_EQ(level.SaveToFile(path), kLevelSaveOk);
  EXPECT_GT(ReadBytes(path).size(), 1000u);
  // A failed or replaced save leaves no other file in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "level.phd" || name == "folder.phd") << "left behind: " << name;
  }
}

TEST(LevelWriter, GaugeEndsAtZero) {
  Ttrlevel level;
  LoadReal(level, "tr2-test.tr2");
  TRecordingGauge gauge;
  level.Gauge = &gauge;
  std::vector<uint8_t> out;
  ASSERT_EQ(level.SaveToBuffer("a.tr2", out), kLevelSaveOk);
  // Once the save is done the gauge is back at 0, and it must have reported 85 and 100 along the
  // way.
  EXPECT_EQ(gauge.Progress(), 0);
  EXPECT_NE(std::find(gauge.Values.begin(), gauge.Values.end(), 85), gauge.Values.end());
  EXPECT_NE(std::find(gauge.Values.begin(), gauge.Values.end(), 100), gauge.Values.end());
}

}  // namespace
