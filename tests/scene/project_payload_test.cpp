// Layout of the project file's payload, field by field, and reading it back.
#include "scene/project_payload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "foundation/binio.h"
#include "project_fixtures.h"
#include "scene/project_records.h"
#include "scene/room_ops.h"

namespace {

uint16_t U16At(const std::vector<uint8_t>& b, std::size_t at) {
  // Little-endian reads; at() throws on an offset past the end, failing the test instead of
  // reading outside the buffer.
  return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
uint32_t U32At(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint32_t>(U16At(b, at) | (U16At(b, at + 2) << 16));
}
float F32At(const std::vector<uint8_t>& b, std::size_t at) {
  const uint32_t bits = U32At(b, at);
  float f;
  // memcpy carries the bits over without breaking aliasing rules.
  std::memcpy(&f, &bits, 4);
  return f;
}

// Offset of the first room block of an encoded project.
std::size_t FirstRoomOffset(const tcuarto_list& p) {
  // Rooms end the payload, so subtracting every room block from the total lands on the first: an
  // empty project with one 3x3 room gives 939 + 19054 - 19054 = 939.
  return ProjectPayloadSize(p) - [&] {
    std::size_t rooms = 0;
    for (int i = 1; i <= p.RoomCount; ++i) rooms += RoomBlockSize(p.Rooms[static_cast<std::size_t>(i)]);
    return rooms;
  }();
}

// Offset of the animated sets' count of an encoded project.
std::size_t AnimSetCountOffset(const tcuarto_list& p) {
  // Each list is a 2-byte count and its records followed by its current index (for items also
  // NextItemId, hence 4), starting from the first item at 889; with every list empty this is 907,
  // and the sets follow at 909.
  return 889 + p.ItemCount * 33 + 4 + 2 + p.CameraCount * 14 + 2 + 2 + p.FlybyCount * 23 + 2 + 2 +
         p.SoundCount * 23 + 2 + 2 + p.TriggerCount * 269;
}

void ExpectSameProject(const tcuarto_list& a, const tcuarto_list& b) {
  EXPECT_EQ(a.LevelDescription, b.LevelDescription);
  EXPECT_EQ(a.Comments, b.Comments);
  EXPECT_EQ(a.BaseLevelFile, b.BaseLevelFile);
  EXPECT_EQ(a.TextureFile, b.TextureFile);
  EXPECT_EQ(a.MeshesFile, b.MeshesFile);
  EXPECT_EQ(a.ScriptFile, b.ScriptFile);
  EXPECT_EQ(a.NewLevelFile, b.NewLevelFile);
  EXPECT_EQ(a.CurrentRoom, b.CurrentRoom);
  // ASSERT stops the helper before the loop can index rooms one side lacks; entries of Rooms past
  // RoomCount are not compared.
  ASSERT_EQ(a.RoomCount, b.RoomCount);
  for (int i = 1; i <= a.RoomCount; ++i) {
    EXPECT_TRUE(a.Rooms[static_cast<std::size_t>(i)] == b.Rooms[static_cast<std::size_t>(i)]) << "room " << i;
  }
  EXPECT_EQ(a.ItemCount, b.ItemCount);
  EXPECT_TRUE(a.Items == b.Items);
  EXPECT_EQ(a.CurrentItem, b.CurrentItem);
  EXPECT_EQ(a.NextItemId, b.NextItemId);
  EXPECT_EQ(a.CameraCount, b.CameraCount);
  EXPECT_TRUE(a.Cameras == b.Cameras);
  EXPECT_EQ(a.CurrentCamera, b.CurrentCamera);
  EXPECT_EQ(a.FlybyCount, b.FlybyCount);
  EXPECT_TRUE(a.Flybys == b.Flybys);
  EXPECT_EQ(a.CurrentFlyby, b.CurrentFlyby);
  EXPECT_EQ(a.SoundCount, b.SoundCount);
  EXPECT_TRUE(a.Sounds == b.Sounds);
  EXPECT_EQ(a.CurrentSound, b.CurrentSound);
  EXPECT_EQ(a.TriggerCount, b.TriggerCount);
  EXPECT_TRUE(a.Triggers == b.Triggers);
  EXPECT_EQ(a.AnimSetCount, b.AnimSetCount);
  EXPECT_TRUE(a.AnimSets == b.AnimSets);
  EXPECT_EQ(a.StartSector, b.StartSector);
  EXPECT_EQ(a.Weather, b.Weather);
  EXPECT_EQ(a.ScrollSets, b.ScrollSets);
  EXPECT_EQ(a.LastTextures, b.LastTextures);
}

// Fixed record sizes of the format: 2342 = 2 + 60 × 39, a frame count and 60 faces, and a
// trigger's 269 ends with its 2-byte FloorDataLength at 267.
TEST(ProjectRecords, PackedSizes) {
  EXPECT_EQ(kSectorBytes, 2106u);
  EXPECT_EQ(kFaceBytes, 39u);
  EXPECT_EQ(kItemBytes, 33u);
  EXPECT_EQ(kCameraBytes, 14u);
  EXPECT_EQ(kFlybyBytes, 23u);
  EXPECT_EQ(kSoundBytes, 23u);
  EXPECT_EQ(kTriggerBytes, 269u);
  EXPECT_EQ(kAnimSetBytes, 2342u);
  EXPECT_EQ(kPortalBytes, 11u);
  EXPECT_EQ(kOrnamentBytes, 23u);
  EXPECT_EQ(kLightBytes, 16u);
}

// An empty project is the 939-byte head alone, the 30 LastTextures bytes at 909 to 938 being its
// last.
TEST(ProjectPayload, EmptyProjectIs939BytesWithTheHeadAtItsOffsets) {
  tcuarto_list p;
  p.LevelDescription.assign("Desc");
  p.Comments.assign("C");
  p.NewLevelFile.assign("out.tr4");
  p.CurrentRoom = 0;
  p.StartSector = {7, -2, 300};
  p.Weather = 1;
  p.ScrollSets = 9;
  p.CurrentItem = -3;
  p.NextItemId = 0xABCD;
  p.CurrentSound = 77;
  p.LastTextures[0] = 0x11;
  p.LastTextures[29] = 0x99;
  const std::vector<uint8_t> b = EncodeProjectPayload(p);
  ASSERT_EQ(b.size(), 939u);
  EXPECT_EQ(ProjectPayloadSize(p), 939u);
  // The first byte, 0x12 = 18, is the count of signature letters that follow it.
  EXPECT_EQ(0, std::memcmp(b.data(), "\x12Korvane Gloam file", 19));
  EXPECT_EQ(b[19], 3);
  EXPECT_EQ(b[20], 4);  // LevelDescription length
  EXPECT_EQ(0, std::memcmp(&b[21], "Desc", 4));
  // LevelDescription takes 101 bytes, its length byte at 20 and text from 21, so Comments starts
  // at 121.
  EXPECT_EQ(b[121], 1);  // Comments
  EXPECT_EQ(b[122], 'C');
  EXPECT_EQ(b[776], 7);  // NewLevelFile
  EXPECT_EQ(b[877], 0);  // CurrentRoom
  EXPECT_EQ(b[878], 0);  // RoomCount
  EXPECT_EQ(U16At(b, 879), 7);
  // Signed values are stored in two's complement: -2 reads back as 0xFFFE.
  EXPECT_EQ(U16At(b, 881), 0xFFFE);
  EXPECT_EQ(U16At(b, 883), 300);
  EXPECT_EQ(b[885], 1);
  EXPECT_EQ(b[886], 9);
  EXPECT_EQ(U16At(b, 887), 0);       // ItemCount
  EXPECT_EQ(U16At(b, 889), 0xFFFD);  // CurrentItem
  EXPECT_EQ(U16At(b, 891), 0xABCD);  // NextItemId
  EXPECT_EQ(U16At(b, 903), 77);      // CurrentSound
  EXPECT_EQ(b[909], 0x11);           // LastTextures
  EXPECT_EQ(b[938], 0x99);

  tcuarto_list back;
  ASSERT_EQ(DecodeProjectPayload(b, back), TProjectDecode::Ok);
  EXPECT_EQ(back.RoomCount, 0);
  EXPECT_EQ(back.ItemCount, 0);
  EXPECT_EQ(back.TriggerCount, 0);
  EXPECT_TRUE(back.Triggers.empty());
  ExpectSameProject(p, back);
}

TEST(ProjectPayload, RoomBlockOf3x3RoomIs19054BytesInFileOrder) {
  tcuarto_list p;
  p.RoomCount = 1;
  p.Rooms.resize(2);
  tcuarto& room = p.Rooms[1];
  room.Width = 3;
  room.Depth = 3;
  room.Height = 2;
  room.X = 5;
  room.Z = -6;
  room.Y = 7;
  room.Name.assign("Hall");
  room.Quicksand = 1;
  room.AmbientLevel = 31;
  room.SpotColour = 0x00C0FFEEu;
  room.AlternateRoom = 1;
  room.AlternateGroup = 3;
  room.WaterScheme = 99;
  room.EndMark = kEndMark;
  ResetRoom(room);
  tcuarto_sector& s = room.Sectors[2][3];  // column 2, row 3: the 6th sector stored
  s.Floor = -2;
  s.FloorShape[3] = 4;
  s.CeilingShape[0] = -1;
  s.Death = 1;
  s.WallFaces[6 * 5 + 2].Texture = 321;  // group 5, piece 2
  s.FloorFace2.UV[2].v = 0.75f;
  s.CeilingFace.ObjectTexture = 0x1234;
  s.CeilingWallBreaks[5] = 0.25f;
  s.Marked = 1;
  s.CeilingDoorHalf = 1;
  s.Trigger = 0x0203;

  const std::vector<uint8_t> b = EncodeProjectPayload(p);
  // 90 bytes of room head, 9 sectors of 2106 and 10 bytes of empty object lists: 90 + 18954 + 10 =
  // 19054.
  ASSERT_EQ(b.size(), 939u + 19054u);
  const std::size_t r = 939;
  EXPECT_EQ(b[878], 1);
  EXPECT_EQ(U32At(b, r + 0), 5u);
  EXPECT_EQ(U32At(b, r + 4), 7u);  // Y before Z
  EXPECT_EQ(U32At(b, r + 8), static_cast<uint32_t>(-6));
  EXPECT_EQ(U16At(b, r + 12), 3);  // Depth
  EXPECT_EQ(U16At(b, r + 14), 3);  // Width
  EXPECT_EQ(U16At(b, r + 16), 2);  // Height
  EXPECT_EQ(b[r + 18], 4);
  EXPECT_EQ(b[r + 61], 1);  // Quicksand
  EXPECT_EQ(U16At(b, r + 63), 31);
  EXPECT_EQ(U32At(b, r + 77), 0x00C0FFEEu);
  EXPECT_EQ(U16At(b, r + 81), 1);
  EXPECT_EQ(b[r + 83], 3);
  EXPECT_EQ(U16At(b, r + 84), 99);
  const uint8_t end_mark[4] = {0x0E, 0x27, 0x00, 0x00};
  EXPECT_EQ(0, std::memcmp(&b[r + 86], end_mark, 4));

  // Sectors column by column: [1][1], [1][2], [1][3], [2][1], [2][2], [2][3]...
  const std::size_t sector = r + 90 + 5 * 2106;
  EXPECT_EQ(b[r + 90], 2);  // border sector [1][1]: floor raised to the height
  EXPECT_EQ(static_cast<int8_t>(b[sector + 0]), -2);
  EXPECT_EQ(b[sector + 5], 4);
  EXPECT_EQ(b[sector + 8], 0xFF);
  EXPECT_EQ(b[sector + 22], 1);
  // Wall faces start at byte 23 in groups of 6 × 39 = 234 bytes, so group 5, piece 2 lies 23 +
  // 1170 + 78 into the sector.
  EXPECT_EQ(U16At(b, sector + 23 + 234 * 5 + 39 * 2), 321);
  // FloorFace2 starts at 1934; v of UV[2] is 22 bytes into a face, after the 2-byte texture, two
  // 8-byte corners and one u.
  EXPECT_EQ(F32At(b, sector + 1934 + 22), 0.75f);
  EXPECT_EQ(F32At(b, sector + 1895 + 10), 1.0f);  // floor corner 2 u after a reset
  EXPECT_EQ(U16At(b, sector + 1973 + 37), 0x1234);
  EXPECT_EQ(F32At(b, sector + 2051), 1.0f);
  EXPECT_EQ(F32At(b, sector + 2075 + 20), 0.25f);
  EXPECT_EQ(b[sector + 2099], 1);
  EXPECT_EQ(b[sector + 2103], 1);
  EXPECT_EQ(U16At(b, sector + 2104), 0x0203);
  // The room's object lists, all empty.
  const std::size_t tail = r + 90 + 9 * 2106;
  EXPECT_EQ(b.size() - tail, 10u);
}

TEST(ProjectPayload, ObjectRecordsAtTheirOffsets) {
  tcuarto_list p;
  p.ItemCount = 1;
  p.Items[1] = {0xA1B2C3D4u, 1, 2, 3, -4, 5, 6, 7, -8, 9, 0x40, 3, -1, 0x00112233u, 0x4455, 0x6677, 1};
  p.CameraCount = 1;
  p.Cameras[1] = {1, 2, 3, 4, 5, 6, 0x8899};
  p.FlybyCount = 1;
  p.Flybys[1] = {9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFFFE};
  p.TriggerCount = 1;
  p.Triggers.resize(1);
  p.Triggers[0].Text.assign("T");
  p.Triggers[0].Item = 0x01020304u;
  p.Triggers[0].CommandCount = 1;
  // Only Commands[15] is set while CommandCount is 1, and it is found 14 × 10 bytes after slot 1:
  // all 15 slots of 10 bytes are stored whatever the count.
  p.Triggers[0].Commands[15] = {13, -2, 3, 4};
  p.Triggers[0].FloorDataLength = 0xAABB;
  const std::vector<uint8_t> b = EncodeProjectPayload(p);
  // One record of each list added to the empty 939-byte head.
  ASSERT_EQ(b.size(), 939u + 33 + 14 + 23 + 269);
  const std::size_t item = 889;
  EXPECT_EQ(U32At(b, item), 0xA1B2C3D4u);
  EXPECT_EQ(U16At(b, item + 8), 3);
  EXPECT_EQ(b[item + 14], 6);
  EXPECT_EQ(U16At(b, item + 17), static_cast<uint16_t>(-8));
  EXPECT_EQ(b[item + 21], 0x40);
  // -1 is stored as the single byte 0xFF.
  EXPECT_EQ(b[item + 23], 0xFF);
  EXPECT_EQ(U32At(b, item + 24), 0x00112233u);
  EXPECT_EQ(U16At(b, item + 28), 0x4455);
  EXPECT_EQ(U16At(b, item + 30), 0x6677);
  EXPECT_EQ(b[item + 32], 1);
  const std::size_t camera = item + 33 + 4 + 2;
  EXPECT_EQ(U16At(b, camera - 2), 1);  // CameraCount
  EXPECT_EQ(U16At(b, camera + 12), 0x8899);
  const std::size_t flyby = camera + 14 + 2 + 2;
  EXPECT_EQ(b[flyby], 9);
  EXPECT_EQ(b[flyby + 11], 6);
  EXPECT_EQ(b[flyby + 12], 7);
  EXPECT_EQ(U16At(b, flyby + 21), 0xFFFE);
  const std::size_t trigger = flyby + 23 + 2 + 2 + 2 + 2;
  EXPECT_EQ(U16At(b, trigger - 2), 1);  // TriggerCount
  EXPECT_EQ(b[trigger], 1);
  EXPECT_EQ(U32At(b, trigger + 107), 0x01020304u);
  EXPECT_EQ(U16At(b, trigger + 113 + 14 * 10), 13);
  EXPECT_EQ(U32At(b, trigger + 113 + 14 * 10 + 2), static_cast<uint32_t>(-2));
  EXPECT_EQ(U16At(b, trigger + 267), 0xAABB);
}

TEST(ProjectPayload, FullProjectReadsBackToTheSameRecordsAndBytes) {
  const tcuarto_list p = MakeFullProject(4);
  const std::vector<uint8_t> b = EncodeProjectPayload(p);
  tcuarto_list back;
  ASSERT_EQ(DecodeProjectPayload(b, back), TProjectDecode::Ok);
  ExpectSameProject(p, back);
  // Four rooms plus 12 spare entries.
  EXPECT_EQ(back.Rooms.size(), 4u + 12);
  // Re-encoding the decoded project gives the same bytes, string tails included.
  EXPECT_EQ(EncodeProjectPayload(back), b);
}

// A version-2 payload made from a version-3 one: every animated set cut to
// its frame count and first 16 frames.
std::vector<uint8_t> ToVersion2(const tcuarto_list& p) {
  std::vector<uint8_t> b = EncodeProjectPayload(p);
  b[19] = 2;
  // Everything up to the first set, the set count included, is copied as it is; each set then
  // keeps its first kAnimSetBytesV2 bytes, the frame count and 16 faces (626 = 2 + 16 × 39).
  const std::size_t sets = AnimSetCountOffset(p) + 2;
  std::vector<uint8_t> out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(sets));
  for (int i = 0; i < p.AnimSetCount; ++i) {
    const auto from = b.begin() + static_cast<std::ptrdiff_t>(sets + i * kAnimSetBytes);
    out.insert(out.end(), from, from + kAnimSetBytesV2);
  }
  // The bytes after the last set, rooms included, follow unchanged, each set having moved them
  // down by 1716.
  out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(sets + p.AnimSetCount * kAnimSetBytes),
             b.end());
  return out;
}

TEST(ProjectPayload, Version2ReadsTheFirst16FramesOfEachSet) {
  const tcuarto_list p = MakeFullProject(2);
  ASSERT_EQ(p.AnimSetCount, 2);
  const std::vector<uint8_t> v2 = ToVersion2(p);
  // Two sets each lose 2342 - 626 = 1716 bytes.
  EXPECT_EQ(v2.size(), EncodeProjectPayload(p).size() - 2 * (kAnimSetBytes - kAnimSetBytesV2));
  tcuarto_list back;
  ASSERT_EQ(DecodeProjectPayload(v2, back), TProjectDecode::Ok);
  for (std::size_t s = 1; s <= 2; ++s) {
    EXPECT_EQ(back.AnimSets[s].FrameCount, p.AnimSets[s].FrameCount);
    for (std::size_t f = 1; f <= 16; ++f) EXPECT_EQ(back.AnimSets[s].Frames[f], p.AnimSets[s].Frames[f]);
    // Frames 17 to 60 of set 2 come back default: a version-2 set holds none of them.
    for (std::size_t f = 17; f <= 60; ++f) EXPECT_EQ(back.AnimSets[s].Frames[f], tface_texture{});
  }
  EXPECT_TRUE(back.Rooms[2] == p.Rooms[2]);  // what follows the sets is in step
  EXPECT_EQ(back.LastTextures, p.LastTextures);
}

// Version 3 reads whole; 0 and 1 are too old, and a version the reader does
// not know (4 to 255) is refused, naming it: reading a newer layout as
// version 3 would misplace every field.
TEST(ProjectPayload, VersionByteDecidesWhatIsRead) {
  const tcuarto_list p = MakeFullProject(1);
  // One buffer serves every case; only the version byte at 19 changes between them.
  std::vector<uint8_t> b = EncodeProjectPayload(p);
  const struct {
    uint8_t version;
    TProjectDecode expected;
  } cases[] = {
      {0, TProjectDecode::OldVersion},   {1, TProjectDecode::OldVersion},
      {3, TProjectDecode::Ok},           {4, TProjectDecode::NewVersion},
      {200, TProjectDecode::NewVersion}, {255, TProjectDecode::NewVersion},
  };
  for (const auto& c : cases) {
    b[19] = c.version;
    tcuarto_list back;
    std::string detail;
    ASSERT_EQ(DecodeProjectPayload(b, back, &detail), c.expected) << int(c.version);
    if (c.expected == TProjectDecode::Ok) {
      ExpectSameProject(p, back);
    } else {
      // The detail names the version that was refused.
      EXPECT_EQ(detail, "version " + std::to_string(c.version));
    }
  }
  EXPECT_EQ(NewProjectVersionMessage(200),
            "This project file has version 200, newer than the version 3 this Gloamix reads; it was saved by a newer "
            "Gloamix.");
}

TEST(ProjectPayload, SignatureAndVersionAreChecked) {
  std::vector<uint8_t> b = EncodeProjectPayload(tcuarto_list{});
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    TProjectDecode expected;
  };
  // Only the 19 signature bytes give Damaged rather than BadSignature: the signature is right but
  // the version and the rest are missing.
  const Case cases[] = {
      {"length byte 17", [](auto& v) { v[0] = 17; }, TProjectDecode::BadSignature},
      {"one letter", [](auto& v) { v[5] = 'A'; }, TProjectDecode::BadSignature},
      {"last letter", [](auto& v) { v[18] = 'E'; }, TProjectDecode::BadSignature},
      {"empty", [](auto& v) { v.clear(); }, TProjectDecode::BadSignature},
      {"version 0", [](auto& v) { v[19] = 0; }, TProjectDecode::OldVersion},
      {"version 1", [](auto& v) { v[19] = 1; }, TProjectDecode::OldVersion},
      {"only the signature", [](auto& v) { v.resize(19); }, TProjectDecode::Damaged},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = b;
    c.change(v);
    tcuarto_list back;
    EXPECT_EQ(DecodeProjectPayload(v, back), c.expected) << c.what;
  }
}

TEST(ProjectPayload, EveryShorterPayloadIsRefused) {
  const std::vector<uint8_t> b = EncodeProjectPayload(MakeFullProject(1));
  // Every length below 3000 is tried, then every 97th; none may decode as Ok.
  for (std::size_t n = 0; n < b.size(); n += (n < 3000 ? 1 : 97)) {
    tcuarto_list back;
    const TProjectDecode r =
        DecodeProjectPayload(std::span<const uint8_t>(b.data(), n), back);
    ASSERT_NE(r, TProjectDecode::Ok) << "length " << n;
  }
  tcuarto_list back;
  // One byte short keeps a valid head and must come back Damaged.
  EXPECT_EQ(DecodeProjectPayload(std::span<const uint8_t>(b.data(), b.size() - 1), back),
            TProjectDecode::Damaged);
}

// Counts above the lists' capacities, negative counts and room sizes the
// editor cannot make.
TEST(ProjectPayload, CountsAndSizesBeyondTheModelAreRefused) {
  tcuarto_list base = MakeFullProject(1);
  // The first room is swapped for a 3x3 room so its object lists start at a known offset after
  // nine sectors.
  base.Rooms[1] = MakeRoom(3, 3, 2, 1);
  const std::vector<uint8_t> good = EncodeProjectPayload(base);
  {
    tcuarto_list back;
    ASSERT_EQ(DecodeProjectPayload(good, back), TProjectDecode::Ok);
  }
  // Offsets follow MakeFullProject(1): CameraCount sits at 889 + 4 × 33 + 4 = 1025.
  const std::size_t cameras = 889 + base.ItemCount * 33 + 4;
  const std::size_t flybys = cameras + 2 + base.CameraCount * 14 + 2;
  const std::size_t sounds = flybys + 2 + base.FlybyCount * 23 + 2;
  const std::size_t triggers = sounds + 2 + base.SoundCount * 23 + 2;
  const std::size_t sets = AnimSetCountOffset(base);
  const std::size_t room = FirstRoomOffset(base);
  const std::size_t room_tail = room + 90 + 9 * 2106;
  struct Case {
    const char* what;
    std::size_t at;
    int bytes;
    int value;
  };
  // Offsets past room_tail step over the 2 portals of 11 bytes and the 3 ornaments of 23 bytes
  // that MakeRoom stores, with their counts.
  const Case cases[] = {
      {"1025 items", 887, 2, 1025},
      {"negative item count", 887, 2, -1},
      {"100 cameras", cameras, 2, 100},
      {"129 flyby cameras", flybys, 2, 129},
      {"129 sound sources", sounds, 2, 129},
      {"negative trigger count", triggers, 2, -5},
      {"16 commands in a trigger", triggers + 2 + 111, 2, 16},
      {"31 animated sets", sets, 2, 31},
      {"61 frames in a set", sets + 2, 2, 61},
      {"room width 21", room + 14, 2, 21},
      {"room width 2", room + 14, 2, 2},
      {"room depth 0", room + 12, 2, 0},
      {"room depth 65535", room + 12, 2, 65535},
      {"room height 0", room + 16, 2, 0},
      {"room height 6", room + 16, 2, 6},
      {"11 portal views", room_tail, 1, 11},
      {"129 ornaments", room_tail + 2 + 2 * 11, 2, 129},
      {"26 lights", room_tail + 2 + 2 * 11 + 2 + 3 * 23 + 2, 2, 26},
      {"negative light count", room_tail + 2 + 2 * 11 + 2 + 3 * 23 + 2, 2, -1},
      {"two rooms where one is stored", 878, 1, 2},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = good;
    // Values go in little-endian: -1 in two bytes gives 0xFFFF, the same as 65535, and 1025 gives
    // 0x01 then 0x04.
    v.at(c.at) = static_cast<uint8_t>(c.value);
    if (c.bytes == 2) v.at(c.at + 1) = static_cast<uint8_t>(c.value >> 8);
    tcuarto_list back;
    EXPECT_EQ(DecodeProjectPayload(v, back), TProjectDecode::Damaged) << c.what;
  }
}

// Every count at its maximum constant, a room of the widest side and narrowest depth at the
// greatest height, and values in the last item and last light, so the final slot of each list is
// compared too.
TEST(ProjectPayload, CountsAtTheCapacitiesAreRead) {
  tcuarto_list p;
  p.ItemCount = kMaxItems;
  p.CameraCount = kMaxCameras;
  p.FlybyCount = kMaxFlybys;
  p.SoundCount = kMaxSounds;
  p.AnimSetCount = kMaxAnimSets;
  p.AnimSets[kMaxAnimSets].FrameCount = kMaxAnimFrames;
  p.RoomCount = 1;
  p.Rooms.resize(2);
  p.Rooms[1] = MakeRoom(kMaxRoomSide, kMinRoomSide, kMaxRoomHeight, 3);
  p.Rooms[1].PortalCount = kMaxPortals;
  p.Rooms[1].OrnamentCount = kMaxOrnaments;
  p.Rooms[1].LightCount = kMaxLights;
  p.Items[kMaxItems].Id = 77;
  p.Rooms[1].Lights[kMaxLights].FallOff = 18;
  const std::vector<uint8_t> b = EncodeProjectPayload(p);
  tcuarto_list back;
  ASSERT_EQ(DecodeProjectPayload(b, back), TProjectDecode::Ok);
  ExpectSameProject(p, back);
}

TEST(ProjectPayload, GaugeRunsOverTheRoomsInPercent) {
  struct Recorder : TGauge {
    std::vector<int32_t> values;
    void ProgressChanged(int32_t v) override { values.push_back(v); }
  } gauge;
  tcuarto_list p = MakeFullProject(4);
  p.Gauge = &gauge;
  const std::vector<uint8_t> b = EncodeProjectPayload(p);
  // The encoder reports after each of the four rooms, 100 × i / 4 for room i.
  EXPECT_EQ(gauge.values, (std::vector<int32_t>{25, 50, 75, 100}));
  gauge.values.clear();
  tcuarto_list back;
  back.Gauge = &gauge;
  ASSERT_EQ(DecodeProjectPayload(b, back), TProjectDecode::Ok);
  // The decoder reports 0 before the first room and then the same steps.
  EXPECT_EQ(gauge.values, (std::vector<int32_t>{0, 25, 50, 75, 100}));
}

}  // namespace
