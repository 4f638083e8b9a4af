// Conversion of the build's oldest forms by version code, and the TRC layer
// data.
#include <gtest/gtest.h>

#include "build_fixture.h"
#include "level/build/convert.h"

namespace {

using build_test::MakeLevel;

// One row per version code and room flag byte: the attributes and colour expected on both
// converted 12-byte vertices, and the Ambient2 the room should end with.
struct TVertexCase {
  const char* name;
  int32_t code;
  uint8_t flags;
  uint16_t attributes;
  uint16_t colour;
  uint16_t ambient2;
};

// Per the table, TR1 and TR2 give attributes 0x0010 and colour 0xFFFF. From TR3 on, flag 0x01 adds
// 0x4000 and flag 0x80 gives 0x6000 in place of 0x0010. Under TR2_TRG, flag 0x80 changes nothing.
// 0x7E01 equals (255>>3)<<10 | (128>>3)<<5 | (8>>3), built from AmbientColour {255, 128, 8}.
TEST(ConvertBuiltData, VertexColoursAndAttributesByVersion) {
  const TVertexCase cases[] = {
      {"TR1 still fills the 12-byte form", TR1, 0x00, 0x0010, 0xFFFF, 0xFFFF},
      {"TR1 water", TR1, 0x01, 0x0010, 0xFFFF, 0xFFFF},
      {"TR2", TR2, 0x00, 0x0010, 0xFFFF, 0xFFFF},
      {"TR2 quicksand flag counts only from code 5", TR2_TRG, 0x80, 0x0010, 0xFFFF, 0xFFFF},
      {"TR3", TR3, 0x00, 0x0010, 0x7E01, 0},
      {"TR3 water", TR3, 0x01, 0x4010, 0x7E01, 0},
      {"TR3 quicksand", TR3, 0x80, 0x6000, 0x7E01, 0},
      {"TR3 quicksand and water", TR3, 0x81, 0x6000, 0x7E01, 0},
      {"TR4 water", TR4, 0x01, 0x4010, 0x7E01, 0},
      {"TRC quicksand", TRC, 0x80, 0x6000, 0x7E01, 0},
  };
  for (const TVertexCase& c : cases) {
    auto level = MakeLevel(c.code, 1);
    troom& room = level->Rooms[0];
    room.AmbientColour = {255, 128, 8, 0};
    room.Flags[0] = c.flags;
    room.NumVertices = 2;
    room.Vertices[0] = {100, -200, 300, 0x1234};
    room.Vertices[1] = {-5, 6, -7, -1};
    // The two vertices are copied field for field into the 12-byte form, with the attributes and
    // colour added; a third one shows that nothing is written past NumVertices.
    ConvertBuiltData(*level);
    EXPECT_EQ(room.Vertices12[0], (troom_vertex12{100, -200, 300, 0x1234, c.attributes, c.colour})) << c.name;
    EXPECT_EQ(room.Vertices12[1], (troom_vertex12{-5, 6, -7, -1, c.attributes, c.colour})) << c.name;
    EXPECT_EQ(room.Vertices12[2], troom_vertex12{}) << c.name;  // past the count
    // For TR4, Ambient2 comes from the red of the light colour, which is zero here (see the next
    // test), so TR4 is checked against 0.
    EXPECT_EQ(room.Ambient2, c.code == TR4 ? uint16_t{0} : c.ambient2) << c.name;
  }
}

// Scheme 0 turns into mode 3 and scheme 3 into mode 0; schemes 1 and 5 are copied as they are.
TEST(ConvertBuiltData, LightModeFromWaterScheme) {
  struct TCase {
    uint16_t scheme, mode;
  };
  for (const TCase c : {TCase{0, 3}, TCase{3, 0}, TCase{5, 5}, TCase{1, 1}}) {
    auto level = MakeLevel(TR2, 1);
    level->Rooms[0].WaterScheme = c.scheme;
    ConvertBuiltData(*level);
    EXPECT_EQ(level->Rooms[0].LightMode, c.mode) << c.scheme;
  }
}

// For TR4, Ambient becomes {LightColour[2], LightColour[1]}, here {30, 20}, and Ambient2 becomes
// LightColour[0] (10), or 0 in a water room. TR3 and TRC keep the ambient bytes and get Ambient2
// 0.
TEST(ConvertBuiltData, Tr4RoomColourFromTheLightColour) {
  struct TCase {
    int32_t code;
    uint8_t flags;
    std::array<uint8_t, 2> ambient;
    uint16_t ambient2;
  };
  const TCase cases[] = {
      {TR4, 0x01, {30, 20}, 0},       // water: red 0
      {TR4, 0x00, {30, 20}, 10},
      {TR3, 0x00, {0xAA, 0xBB}, 0},   // other codes keep the ambient word
      {TRC, 0x00, {0xAA, 0xBB}, 0},
  };
  for (const TCase& c : cases) {
    auto level = MakeLevel(c.code, 1);
    troom& room = level->Rooms[0];
    room.Ambient = {0xAA, 0xBB};
    room.LightColour = {10, 20, 30, 0};
    room.Flags[0] = c.flags;
    ConvertBuiltData(*level);
    EXPECT_EQ(room.Ambient, c.ambient) << c.code;
    EXPECT_EQ(room.Ambient2, c.ambient2) << c.code;
  }
}

// Every field of the TR1-form item is copied unchanged except the single intensity word, which
// turns into the two words i1 and i2 in a way that depends on the version.
TEST(ConvertBuiltData, ItemsTakeTheTr2Form) {
  struct TCase {
    int32_t code;
    uint16_t intensity;
    uint16_t i1, i2;
  };
  for (const TCase c : {TCase{TR1, 0xFFFF, 0xFFFF, 0xFFFF}, TCase{TR2, 0x1280, 0x8080, 0x1212},
                        TCase{TR3, 0x00FF, 0xFFFF, 0x0000}, TCase{TR4, 0x1280, 0xFFFF, 0},
                        TCase{TRC, 0xFFFF, 0xFFFF, 0}}) {
    auto level = MakeLevel(c.code, 1);
    level->SetItemCount(1);
    level->ItemsTR1[0] = {7, 2, 1536, -256, 2560, 0x4000, c.intensity, 0x3E00};
    ConvertBuiltData(*level);
    EXPECT_EQ(level->Items[0], (tlevel_item{7, 2, 1536, -256, 2560, 0x4000, c.i1, c.i2, 0x3E00})) << c.code;
  }
}

// World coordinates are divided by 1024 into sector bytes: 5120 gives 5, and -3072 gives -3,
// stored as 0xFD. The floor (-512) and the last field (7) are copied unchanged.
TEST(ConvertBuiltData, BoxBytesFromTheWorldForm) {
  auto level = MakeLevel(TR2, 1);
  level->SetBoxCount(2);
  level->BoxesTR1[0] = {1024, 5120, -3072, 1024, -512, 7};
  level->BoxesTR1[1] = {-1023, 2047, 254 * 1024, 255 * 1024, 0, 3};
  ConvertBuiltData(*level);
  EXPECT_EQ(level->Boxes[0], (tlevel_box{1, 5, 0xFD, 1, -512, 7}));
  // -1023 gives 0 and 2047 gives 1, because the division truncates; 254*1024 gives exactly 254.
  EXPECT_EQ(level->Boxes[1], (tlevel_box{0, 1, 254, 255, 0, 3}));  // rounded toward zero
}

// The TRC vertex takes float positions and the AmbientColour bytes in reverse order ({50, 100,
// 200, 0}). Faces get a zero extra word. Fog bulbs and TrcCentre are cleared, and TrcColour is
// LightColour reversed.
TEST(BuildTr5Layers, FillsTheTrcFormsAndTheLayerHeader) {
  auto level = MakeLevel(TRC, 1);
  troom& room = level->Rooms[0];
  room.NumLayers = 1;
  room.LayerInfo.resize(1);
  room.LayerInfo[0].NumVertices = 2;
  room.LayerInfo[0].NumRectangles = 1;
  room.LayerInfo[0].NumTriangles = 1;
  room.NumXSectors = 6;
  room.NumZSectors = 7;
  room.YTop = -2048;
  room.YBottom = 512;
  room.AmbientColour = {200, 100, 50, 0};
  room.LightColour = {1, 2, 3, 0};
  room.NumVertices = 2;
  room.Vertices[0] = {1024, -256, 2048, 0x1F00};
  room.Vertices[1] = {0, 0, 1024, 0};
  room.NumRectangles = 1;
  room.Rectangles[0] = {{0, 1, 1, 0}, 0x8012};
  room.NumTriangles = 1;
  room.Triangles[0] = {{1, 0, 1}, 9};
  room.NumFogBulbs = 3;
  room.TrcCentre.fill(0xEE);
  ConvertBuiltData(*level);
  BuildTr5Layers(*level);

  EXPECT_EQ(room.VerticesTRC[0], (troom_vertex_trc{1024.0f, -256.0f, 2048.0f, 0, 0, 0, {50, 100, 200, 0}}));
  EXPECT_EQ(room.RectanglesTRC[0], (troom_rectangle_trc{{0, 1, 1, 0}, 0x8012, 0}));
  EXPECT_EQ(room.TrianglesTRC[0], (troom_triangle_trc{{1, 0, 1}, 9, 0}));
  EXPECT_EQ(room.TrcNumRectangles, 1u);
  EXPECT_EQ(room.TrcNumTriangles, 1u);
  EXPECT_EQ(room.NumFogBulbs, 0u);
  EXPECT_EQ(room.TrcCentre, (std::array<uint8_t, 16>{}));
  EXPECT_EQ(room.TrcColour, (std::array<uint8_t, 4>{3, 2, 1, 0}));
  EXPECT_EQ(room.TrcReverbWater, (std::array<uint8_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(room.TrcFiller1, 0x7FFFu);
  EXPECT_EQ(room.TrcFiller2, 0x7FFFu);
  const ttr5_layer_info& layer = room.LayerInfo[0];
  EXPECT_EQ(layer.NumVertices, 2u);  // counts stay as they are
  EXPECT_EQ(layer.NumRectangles, 1);
  EXPECT_EQ(layer.Word1, 0);
  EXPECT_EQ(layer.Word2, 0);
  EXPECT_EQ(layer.Long1, 0u);
  EXPECT_EQ(layer.Long2, 0u);
  EXPECT_EQ(layer.Constants, (std::array<uint32_t, 3>{0x0036362C, 0x022E1DE4, 0x01651DB0}));
  // Bounds are (0, YTop, 0, NumXSectors*1024, YBottom, NumZSectors*1024): 6*1024 = 6144 and 7*1024
  // = 7168.
  EXPECT_EQ(layer.Bounds, (std::array<float, 6>{0.0f, -2048.0f, 0.0f, 6144.0f, 512.0f, 7168.0f}));
}

// A room with no LayerInfo gets exactly one header, with the same constants as a filled room, and
// NumLayers becomes 1.
TEST(BuildTr5Layers, RoomWithoutLayerHeaderGetsOne) {
  auto level = MakeLevel(TRC, 2);
  BuildTr5Layers(*level);
  for (const troom& room : level->Rooms) {
    ASSERT_EQ(room.LayerInfo.size(), 1u);
    EXPECT_EQ(room.NumLayers, 1u);
    EXPECT_EQ(room.LayerInfo[0].Constants[0], 0x0036362Cu);
  }
}

}  // namespace
