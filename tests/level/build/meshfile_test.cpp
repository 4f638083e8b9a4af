// The mesh file reader: what each version's file changes, which rooms it
// changes, and files whose signature, version, counts or faces do not fit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "build_fixture.h"
#include "foundation/binio.h"
#include "foundation/message.h"
#include "foundation/zfile.h"
#include "level/build/meshfile.h"
#include "level/build/mesh_records.h"
#include "support/mesh_file_writer.h"
#include "support/unreadable_file.h"

namespace {

using build_test::MakeLevel;

// The object textures of a marked level: the files' faces name 0 to 7.
constexpr uint32_t kMarkedObjectTextures = 8;

// A level whose rooms and zones hold values a reader would visibly change.
std::unique_ptr<Ttrlevel> Marked(int32_t code, uint16_t rooms, uint32_t zones) {
  // Vertices in room r get 100*r + i, so each room can be told apart, and every zone entry is set
  // to 0x99, so any entry a load leaves alone still shows 0x99. The eight object textures are the
  // limit the face cases check texture numbers against.
  auto level = MakeLevel(code, rooms);
  level->SetObjectTextureCount(kMarkedObjectTextures);
  for (std::size_t r = 0; r < rooms; ++r) {
    troom& room = level->Rooms[r];
    room.NumVertices = 3;
    for (int i = 0; i < 3; ++i) {
      const auto v = static_cast<int16_t>(100 * r + i);
      room.Vertices[static_cast<std::size_t>(i)] = {v, v, v, 0x0700};
      room.Vertices12[static_cast<std::size_t>(i)] = {v, v, v, 0x0900, 0x10, 0x1234};
    }
    room.NumRectangles = 1;
    room.Rectangles[0] = {{0, 1, 2, 0}, 44};
    room.Ambient = {0x11, 0x22};
    room.Ambient2 = 0x5533;
    room.Flags = {0x08, 0x01};
    room.TrcColour = {9, 9, 9, 9};
    room.NumLights = 2;
  }
  level->SetZoneCount(zones);
  for (auto& zone : level->Zones) std::fill(zone.begin(), zone.end(), 0x99);
  return level;
}

// Compares every room field a mesh load can write; r names the failing room in the output.
void ExpectSameRoom(const troom& a, const troom& b, std::size_t r) {
  EXPECT_EQ(a.NumVertices, b.NumVertices) << r;
  EXPECT_TRUE(a.Vertices == b.Vertices) << r;
  EXPECT_TRUE(a.Vertices12 == b.Vertices12) << r;
  EXPECT_TRUE(a.VerticesTRC == b.VerticesTRC) << r;
  EXPECT_EQ(a.NumRectangles, b.NumRectangles) << r;
  EXPECT_TRUE(a.Rectangles == b.Rectangles) << r;
  EXPECT_TRUE(a.RectanglesTRC == b.RectanglesTRC) << r;
  EXPECT_EQ(a.NumTriangles, b.NumTriangles) << r;
  EXPECT_TRUE(a.Triangles == b.Triangles) << r;
  EXPECT_TRUE(a.TrianglesTRC == b.TrianglesTRC) << r;
  EXPECT_EQ(a.Ambient, b.Ambient) << r;
  EXPECT_EQ(a.Ambient2, b.Ambient2) << r;
  EXPECT_EQ(a.TrcColour, b.TrcColour) << r;
  EXPECT_EQ(a.Flags, b.Flags) << r;
  EXPECT_EQ(a.NumLights, b.NumLights) << r;
  EXPECT_TRUE(a.Lights == b.Lights) << r;
  EXPECT_TRUE(a.Lights24 == b.Lights24) << r;
  EXPECT_TRUE(a.Lights46 == b.Lights46) << r;
  EXPECT_TRUE(a.LightsTRC == b.LightsTRC) << r;
}

// The room counts are asserted first, so the loop never indexes past b.
void ExpectSameLevel(const Ttrlevel& a, const Ttrlevel& b) {
  ASSERT_EQ(a.Rooms.size(), b.Rooms.size());
  for (std::size_t r = 0; r < a.Rooms.size(); ++r) ExpectSameRoom(a.Rooms[r], b.Rooms[r], r);
  EXPECT_TRUE(a.Zones == b.Zones);
  EXPECT_TRUE(a.TrcHeader == b.TrcHeader);
}

// A single 24-byte-form light, written by Tr3File and compared back after the load.
const troom_light24 kLight24{1000, -2000, 3000, 0x1000, 0x2000, 4096, 8192};

// A code-5 file of one room and two zone entries.
std::vector<uint8_t> Tr3File(uint32_t version = TR3) {
  // Each room is written as vertices, rectangles, triangles, ambient and lights, and the zone
  // arrays follow once, after all rooms. The version parameter lets the refusal cases write this
  // same layout under other codes.
  TMeshWriter f(version, 1);
  f.List(std::vector<troom_vertex12>{{10, -20, 30, 0x1F00, 0x10, 0x7FFF}, {40, -50, 60, 0x0100, 0x4010, 0x03E0}});
  f.List(std::vector<troom_rectangle>{{{0, 1, 1, 0}, 0x8003}});
  f.List(std::vector<troom_triangle>{{{1, 0, 1}, 5}});
  f.Ambient(1, 2, 3, 0x41);
  f.List(std::vector<troom_light24>{kLight24});
  // Five zone arrays of two entries each.
  f.Zones({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
  return f.Bytes();
}

TEST(LoadMeshFile, Tr3FileReplacesTheFirstRoomAndZones) {
  auto level = Marked(TR3, 3, 3);
  // The copy is made on the heap, as the level itself is, because the rooms are large.
  const auto before = std::make_unique<Ttrlevel>(*level);
  ASSERT_EQ(LoadMeshFromMemory(*level, Tr3File()), kMeshFileRead);
  const troom& room = level->Rooms[0];
  ASSERT_EQ(room.NumVertices, 2);
  EXPECT_EQ(room.Vertices12[1], (troom_vertex12{40, -50, 60, 0x0100, 0x4010, 0x03E0}));
  EXPECT_EQ(room.Vertices[0], (troom_vertex{10, -20, 30, 0x1F00}));
  EXPECT_EQ(room.Vertices[1], (troom_vertex{40, -50, 60, 0x0100}));
  ASSERT_EQ(room.NumRectangles, 1);
  EXPECT_EQ(room.Rectangles[0], (troom_rectangle{{0, 1, 1, 0}, 0x8003}));
  ASSERT_EQ(room.NumTriangles, 1);
  EXPECT_EQ(room.Triangles[0], (troom_triangle{{1, 0, 1}, 5}));
  EXPECT_EQ(room.Ambient, (std::array<uint8_t, 2>{1, 2}));
  // Ambient(1, 2, 3, 0x41) sets Ambient to {1, 2}, the low byte of Ambient2 to 3 (0x5533 becomes
  // 0x5503) and Flags[0] to 0x41; Flags[1] is kept.
  EXPECT_EQ(room.Ambient2, 0x5503);
  EXPECT_EQ(room.Flags, (std::array<uint8_t, 2>{0x41, 0x01}));
  ASSERT_EQ(room.NumLights, 1);
  EXPECT_EQ(room.Lights24[0], kLight24);
  // Arrays 0 to 4 take the file's two entries, and their third entry keeps 0x99; arrays 5 to 9 are
  // not touched.
  for (std::size_t a = 0; a < 5; ++a) {
    EXPECT_EQ(level->Zones[a], (std::vector<uint16_t>{static_cast<uint16_t>(2 * a + 1),
                                                     static_cast<uint16_t>(2 * a + 2), 0x99}))
        << a;
  }
  for (std::size_t a = 5; a < 10; ++a) EXPECT_EQ(level->Zones[a], before->Zones[a]) << a;
  ExpectSameRoom(level->Rooms[1], before->Rooms[1], 1);
  ExpectSameRoom(level->Rooms[2], before->Rooms[2], 2);
}

// Room r's single vertex has X = r, and zone array a holds 10*a + i at entry i.
std::vector<uint8_t> Tr1File(uint32_t version, uint16_t rooms, uint32_t zones) {
  TMeshWriter f(version, rooms);
  for (uint16_t r = 0; r < rooms; ++r) {
    f.List(std::vector<troom_vertex>{{static_cast<int16_t>(r), 2, 3, 0x0400}});
    f.List(std::vector<troom_rectangle>{});
    f.List(std::vector<troom_triangle>{{{0, 0, 0}, 1}});
    f.Ambient(7, 8, 9, 0x01);
    f.List(std::vector<troom_light>{{1, 2, 3, 0x1FFF, 5000}});
  }
  std::vector<std::vector<uint16_t>> arrays(3, std::vector<uint16_t>(zones));
  for (std::size_t a = 0; a < 3; ++a) {
    for (uint32_t i = 0; i < zones; ++i) arrays[a][i] = static_cast<uint16_t>(10 * a + i);
  }
  f.Zones(arrays);
  return f.Bytes();
}

// A TR1 file is accepted on a TR1 or TR1_TUB level either way, and with 0x1200 set above the code.
// Its three zone arrays go to arrays 0, 1 and 4, so arrays 2 and 3 keep 0x99. The ambient's third
// value, 9, becomes the low byte of Ambient2 (0x5509).
TEST(LoadMeshFile, Tr1FilesCarryZoneArraysOneTwoAndFive) {
  struct TCase {
    uint32_t fileCode;
    int32_t levelCode;
  };
  for (const TCase c : {TCase{TR1, TR1}, TCase{TR1, TR1_TUB}, TCase{TR1_TUB, TR1}, TCase{0x1200 | TR1, TR1}}) {
    auto level = Marked(c.levelCode, 2, 2);
    ASSERT_EQ(LoadMeshFromMemory(*level, Tr1File(c.fileCode, 2, 2)), kMeshFileRead) << c.fileCode;
    EXPECT_EQ(level->Rooms[1].Vertices[0], (troom_vertex{1, 2, 3, 0x0400}));
    EXPECT_EQ(level->Rooms[1].NumRectangles, 0);
    EXPECT_EQ(level->Rooms[1].Lights[0], (troom_light{1, 2, 3, 0x1FFF, 5000}));
    EXPECT_EQ(level->Rooms[1].Ambient2, 0x5509);
    EXPECT_EQ(level->Zones[0], (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(level->Zones[1], (std::vector<uint16_t>{10, 11}));
    EXPECT_EQ(level->Zones[2], (std::vector<uint16_t>{0x99, 0x99}));
    EXPECT_EQ(level->Zones[3], (std::vector<uint16_t>{0x99, 0x99}));
    EXPECT_EQ(level->Zones[4], (std::vector<uint16_t>{20, 21}));
  }
}

// Float positions are truncated toward zero into Vertices (1023.9 gives 1023, -0.5 gives 0). The
// colour bytes {8, 128, 255} give 0x7E01, read with the last byte as the high 5 bits. Faces lose
// their extra word in the older form but keep it in the TRC form. The ambient fills the first
// three bytes of TrcColour and leaves Ambient alone. The word written after the lights lands in
// TrcHeader[2].
TEST(LoadMeshFile, TrcFileDerivesTheOlderForms) {
  auto level = Marked(TRC, 1, 1);
  TMeshWriter f(TRC, 1);
  f.List(std::vector<troom_vertex_trc>{{1023.9f, -511.5f, -0.5f, 0, 0, 0, {8, 128, 255, 0}},
                                       {-1023.9f, 0, 2048, 0, 1, 0, {0, 0, 0, 0}}});
  f.List(std::vector<troom_rectangle_trc>{{{0, 1, 1, 0}, 3, 0x7777}});
  f.List(std::vector<troom_triangle_trc>{{{1, 1, 0}, 4, 0x6666}});
  f.Ambient(40, 50, 60, 0x20);
  troom_light_trc light;
  light.Position = {1, 2, 3};
  light.LightType = 2;
  f.List(std::vector<troom_light_trc>{light});
  f.U16(2);  // snowing
  f.Zones({{5}, {6}, {7}, {8}, {9}});
  ASSERT_EQ(LoadMeshFromMemory(*level, f.Bytes()), kMeshFileRead);
  const troom& room = level->Rooms[0];
  EXPECT_EQ(room.Vertices[0], (troom_vertex{1023, -511, 0, 0x0900}));  // light from the 12-byte form
  EXPECT_EQ(room.Vertices[1], (troom_vertex{-1023, 0, 2048, 0x0900}));
  EXPECT_EQ(room.Vertices12[0].Colour, 0x7E01);
  EXPECT_EQ(room.Vertices12[1].Colour, 0);
  EXPECT_EQ(room.Rectangles[0], (troom_rectangle{{0, 1, 1, 0}, 3}));
  EXPECT_EQ(room.RectanglesTRC[0].Extra, 0x7777);
  EXPECT_EQ(room.Triangles[0], (troom_triangle{{1, 1, 0}, 4}));
  EXPECT_EQ(room.TrcColour, (std::array<uint8_t, 4>{40, 50, 60, 9}));
  EXPECT_EQ(room.Ambient, (std::array<uint8_t, 2>{0x11, 0x22}));
  EXPECT_EQ(room.LightsTRC[0], light);
  EXPECT_EQ(level->TrcHeader[2], 2);
  EXPECT_EQ(level->TrcHeader[3], 0);
  EXPECT_EQ(level->Zones[3][0], 8);
}

// Only rooms 0 and 1 change; rooms 2 to 4 keep their marked values.
TEST(LoadMeshFile, FileOfTwoRoomsChangesRoomsZeroAndOneOnly) {
  auto level = Marked(TR1, 5, 2);
  const auto before = std::make_unique<Ttrlevel>(*level);
  ASSERT_EQ(LoadMeshFromMemory(*level, Tr1File(TR1, 2, 2)), kMeshFileRead);
  EXPECT_EQ(level->Rooms[0].NumVertices, 1);
  EXPECT_EQ(level->Rooms[1].NumVertices, 1);
  for (std::size_t r = 2; r < 5; ++r) ExpectSameRoom(level->Rooms[r], before->Rooms[r], r);
}

// The file's rooms 2 and 3 are read past and dropped. Of its five entries per zone array, only the
// three the level holds are kept.
TEST(LoadMeshFile, RoomsAndZoneEntriesTheLevelLacksAreReadAndLeftOut) {
  auto level = Marked(TR1, 2, 3);
  ASSERT_EQ(LoadMeshFromMemory(*level, Tr1File(TR1, 4, 5)), kMeshFileRead);
  EXPECT_EQ(level->Rooms[1].Vertices[0].X, 1);
  // The zones after the extra rooms are read from their own place.
  EXPECT_EQ(level->Zones[0], (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(level->Zones[1], (std::vector<uint16_t>{10, 11, 12}));
  EXPECT_EQ(level->Zones[4], (std::vector<uint16_t>{20, 21, 22}));
}

TEST(LoadMeshFile, RefusedFilesLeaveTheLevelAsItWas) {
  struct TCase {
    const char* name;
    int32_t code;  // of the level
    std::vector<uint8_t> bytes;
    uint8_t result;
  };
  std::vector<uint8_t> wrongLength = Tr3File();
  // Byte 0 is the signature's length byte.
  wrongLength[0] = 15;
  std::vector<uint8_t> wrongText = Tr3File();
  // Byte 9 lies inside the signature text.
  wrongText[9] = 'm';
  // A TR3 file with the given numbers of vertices and lights: 1500 vertices are accepted, 1501 are
  // refused, and 51 lights are refused.
  auto tooMany = [](std::size_t vertices, std::size_t lights) {
    TMeshWriter f(TR3, 1);
    f.List(std::vector<troom_vertex12>(vertices));
    f.List(std::vector<troom_rectangle>{});
    f.List(std::vector<troom_triangle>{});
    f.Ambient(0, 0, 0, 0);
    f.List(std::vector<troom_light24>(lights));
    f.Zones({{}, {}, {}, {}, {}});
    return f.Bytes();
  };
  // A TRC file with one vertex at x. NaN and 40000 are refused; -32768.5 is accepted, since
  // truncation gives -32768.
  auto trcVertex = [](float x) {
    TMeshWriter f(TRC, 1);
    f.List(std::vector<troom_vertex_trc>{{x, 0, 0, 0, 0, 0, {}}});
    f.List(std::vector<troom_rectangle_trc>{});
    f.List(std::vector<troom_triangle_trc>{});
    f.Ambient(0, 0, 0, 0);
    f.List(std::vector<troom_light_trc>{});
    f.U16(0);
    f.Zones({{}, {}, {}, {}, {}});
    return f.Bytes();
  };
  // Face vertex numbers must be below 4, and texture numbers below the eight object textures. On
  // TR3, bit 0x8000 is left out of the texture check (0x8000 | 7 is accepted).
  constexpr uint16_t kLast = kMarkedObjectTextures - 1;
  std::vector<uint8_t> zonesPastEnd = Tr3File();
  // The zone data is the last 5 * 2 * 2 = 20 bytes, and its 4-byte count sits just before them.
  // Setting the count's low byte to 0xFF asks for more entries than remain.
  zonesPastEnd[zonesPastEnd.size() - 20 - 4] = 0xFF;  // zone count low byte
  const TCase cases[] = {
      {"signature length byte", TR3, wrongLength, kMeshFileBadSignature},
      {"signature text", TR3, wrongText, kMeshFileBadSignature},
      {"empty file", TR3, {}, kMeshFileBadSignature},
      {"other version", TR3, Tr3File(TR2), kMeshFileWrongVersion},
      {"TR4 file", TR3, Tr3File(TR4), kMeshFileWrongVersion},
      {"1501 vertices", TR3, tooMany(1501, 0), kMeshFileDamaged},
      {"1500 vertices fit", TR3, tooMany(1500, 0), kMeshFileRead},
      {"51 lights", TR3, tooMany(0, 51), kMeshFileDamaged},
      {"zone count past the end", TR3, zonesPastEnd, kMeshFileDamaged},
      {"TRC vertex not a number", TRC, trcVertex(std::numeric_limits<float>::quiet_NaN()), kMeshFileDamaged},
      {"TRC vertex beyond 16 bits", TRC, trcVertex(40000.0f), kMeshFileDamaged},
      {"TRC vertex at the 16-bit edge", TRC, trcVertex(-32768.5f), kMeshFileRead},
      {"TR1 rectangle on vertex 65535 of 4", TR1, OneFaceMeshFile(TR1, false, 65535, 0), kMeshFileDamaged},
      {"TR1 rectangle on vertex 4 of 4", TR1, OneFaceMeshFile(TR1, false, 4, 0), kMeshFileDamaged},
      {"TR1 triangle on vertex 65535 of 4", TR1, OneFaceMeshFile(TR1, true, 65535, 0), kMeshFileDamaged},
      {"TR1 triangle on vertex 3 of 4", TR1, OneFaceMeshFile(TR1, true, 3, 0), kMeshFileRead},
      {"TR2 triangle on vertex 4 of 4", TR2, OneFaceMeshFile(TR2, true, 4, 0), kMeshFileDamaged},
      {"TR3 rectangle on vertex 65535 of 4", TR3, OneFaceMeshFile(TR3, false, 65535, 0), kMeshFileDamaged},
      {"TR4 rectangle on vertex 65535 of 4", TR4, OneFaceMeshFile(TR4, false, 65535, 0), kMeshFileDamaged},
      {"TR4 rectangle on vertex 3 of 4", TR4, OneFaceMeshFile(TR4, false, 3, 0), kMeshFileRead},
      {"TRC rectangle on vertex 65535 of 4", TRC, OneFaceMeshFile(TRC, false, 65535, 0), kMeshFileDamaged},
      {"TRC triangle on vertex 4 of 4", TRC, OneFaceMeshFile(TRC, true, 4, 0), kMeshFileDamaged},
      {"TR1 texture beyond the object textures", TR1, OneFaceMeshFile(TR1, false, 0, kLast + 1), kMeshFileDamaged},
      {"TR1 triangle texture beyond", TR1, OneFaceMeshFile(TR1, true, 0, 0x7FFF), kMeshFileDamaged},
      {"TR1 last object texture", TR1, OneFaceMeshFile(TR1, false, 0, kLast), kMeshFileRead},
      {"TR3 double-sided last texture", TR3, OneFaceMeshFile(TR3, false, 0, 0x8000 | kLast), kMeshFileRead},
      {"TR3 double-sided texture beyond", TR3, OneFaceMeshFile(TR3, true, 0, 0x8000 | (kLast + 1)), kMeshFileDamaged},
      {"TRC texture beyond the object textures", TRC, OneFaceMeshFile(TRC, false, 0, kLast + 1), kMeshFileDamaged},
      {"TRC triangle texture beyond", TRC, OneFaceMeshFile(TRC, true, 0, 0x1000), kMeshFileDamaged},
      {"TRC last object texture", TRC, OneFaceMeshFile(TRC, true, 3, kLast), kMeshFileRead},
  };
  for (const TCase& c : cases) {
    auto level = Marked(c.code, 2, 2);
    const auto before = std::make_unique<Ttrlevel>(*level);
    EXPECT_EQ(LoadMeshFromMemory(*level, c.bytes), c.result) << c.name;
    // Only refusals are checked against the copy; accepted cases change room 0.
    if (c.result != kMeshFileRead) ExpectSameLevel(*level, *before);
  }
}

// Every prefix shorter than the whole file is refused. Under 17 bytes the signature is incomplete;
// from 17 to 20 bytes the 4-byte version is. Anything longer ends inside the data.
TEST(LoadMeshFile, EveryTruncatedFileIsRefused) {
  for (int32_t code : {TR1, TR3}) {
    const std::vector<uint8_t> whole = code == TR1 ? Tr1File(TR1, 2, 3) : Tr3File();
    auto level = Marked(code, 2, 3);
    const auto before = std::make_unique<Ttrlevel>(*level);
    for (std::size_t n = 0; n < whole.size(); ++n) {
      // A prefix of n bytes; n = 0 is the empty file.
      const std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      const uint8_t result = LoadMeshFromMemory(*level, part);
      EXPECT_NE(result, kMeshFileRead) << code << " " << n;
      if (n < 17) {
        EXPECT_EQ(result, kMeshFileBadSignature);
      } else if (n < 21) {
        EXPECT_EQ(result, kMeshFileWrongVersion);
      } else {
        EXPECT_EQ(result, kMeshFileDamaged);
      }
    }
    // After all the refused prefixes the level is unchanged, and the whole file still reads.
    ExpectSameLevel(*level, *before);
    EXPECT_EQ(LoadMeshFromMemory(*level, whole), kMeshFileRead);
  }
}

// LoadMeshFile reads from disk, both a plain file and the same bytes wrapped by ZBuildContainer.
// The process id keeps the folder apart from other runs.
TEST(LoadMeshFile, ReadsPlainAndContainerFiles) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gloamix-meshfile-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> plain = Tr3File();
  const std::vector<uint8_t> packed = ZBuildContainer(plain);
  struct TCase {
    const char* name;
    const std::vector<uint8_t>* bytes;
  };
  for (const TCase c : {TCase{"plain.msh", &plain}, TCase{"packed.msh", &packed}}) {
    const std::string path = (dir / c.name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes->data()),
                                                static_cast<std::streamsize>(c.bytes->size()));
    auto level = Marked(TR3, 1, 2);
    EXPECT_EQ(LoadMeshFile(*level, path), kMeshFileRead) << c.name;
    EXPECT_EQ(level->Rooms[0].NumVertices, 2) << c.name;
  }
  auto level = Marked(TR3, 1, 2);
  const auto before = std::make_unique<Ttrlevel>(*level);
  EXPECT_EQ(LoadMeshFile(*level, (dir / "missing.msh").string()), kMeshFileUnreadable);
  // A folder path counts as unreadable too.
  EXPECT_EQ(LoadMeshFile(*level, dir.string()), kMeshFileUnreadable);  // a folder
  const std::string unreadable = UnreadableFile((dir / "unreadable.msh").string());
  // An empty name from UnreadableFile skips this check.
  if (!unreadable.empty()) {
    EXPECT_EQ(LoadMeshFile(*level, unreadable), kMeshFileUnreadable);
  }
  // A container whose stream is damaged: the message goes to the handler.
  std::vector<uint8_t> damaged = packed;
  // Flipping a middle byte and the last byte damages the compressed stream.
  damaged[damaged.size() / 2] ^= 0xFF;
  damaged[damaged.size() - 1] ^= 0xFF;
  const std::string damagedPath = (dir / "damaged.msh").string();
  std::ofstream(damagedPath, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                                     static_cast<std::streamsize>(damaged.size()));
  std::vector<std::string> shown;
  // The handler collects messages during the load and is put back right after, before any check
  // that could fail.
  const TPlainMessageHandler previous =
      SetPlainMessageHandler([&shown](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(LoadMeshFile(*level, damagedPath), kMeshFileDamaged);
  SetPlainMessageHandler(previous);
  // The damaged container gives exactly one message, kZlibErrorMessage.
  EXPECT_EQ(shown, (std::vector<std::string>{kZlibErrorMessage}));
  // The failed loads, the damaged container included, leave the level as it was.
  ExpectSameLevel(*level, *before);
  std::filesystem::remove_all(dir);
}

}  // namespace
