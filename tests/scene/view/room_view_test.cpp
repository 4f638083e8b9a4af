// The room view: which sectors and sides get faces, the colour rules in
// precedence order, door sectors, the Select marks, and pick tags that lead
// to the face record each face was drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "scene/sector_faces.h"
#include "view_fixture.h"

namespace {

using view_test::Colour;
using view_test::Rgb;
using view_test::Scene;

// Faces by the sector and face bytes of their tags, in emission order.
using FaceKey = std::tuple<int, int, int, int, int>;  // column, row, upper, kind, entry

std::map<FaceKey, std::vector<int32_t>> FacesByTag(const Scene& s) {
  std::map<FaceKey, std::vector<int32_t>> faces;
  for (int32_t i = 0; i < s.Count(); i += 3) {
    const TPickTag& t = s.V(i).Tag;
    faces[{t.Column, t.Row, t.Upper, t.FaceKind, t.Entry}].push_back(i);
  }
  return faces;
}

TEST(RoomView, AResetRoomShowsInnerFloorsAndInwardWalls) {
  Scene s(5, 5, 3);
  s.scene->Textured = true;
  s.scene->HideCeiling = true;
  s.scene->BuildRoomView(1);
  const auto faces = FacesByTag(s);
  std::set<std::pair<int, int>> floors;
  int wallPieces = 0;
  for (const auto& [key, triangles] : faces) {
    const auto [c, r, upper, kind, entry] = key;
    EXPECT_EQ(upper, 0);
    if (kind == 4) {
      floors.insert({c, r});
      EXPECT_EQ(s.V(triangles[0]).Texture, kSolidTexture);
      continue;
    }
    // Border sectors only, each with its inner side: sides 0 and 1 face rows
    // 0 and +1, 2 and 3 columns -1 and +1.
    const bool inward = (kind == 0 && r == 5) || (kind == 1 && r == 1) || (kind == 2 && c == 5) || (kind == 3 && c == 1);
    EXPECT_TRUE(inward) << c << "," << r << " side " << kind;
    EXPECT_TRUE(c > 1 && c < 5 ? (r == 1 || r == 5) : (r > 1 && r < 5)) << "no wall toward a border sector";
    if (entry != 5) ++wallPieces;
  }
  EXPECT_EQ(floors.size(), 9u);
  for (const auto& [c, r] : floors) EXPECT_TRUE(c > 1 && c < 5 && r > 1 && r < 5);
  EXPECT_EQ(wallPieces, 12 * 3);  // 12 inward border sides of 3 pieces
}

TEST(RoomView, EverySectorOfTheGridIsVisitedOncePerPass) {
  Scene s(5, 5, 3);
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) s.Sector(c, r).Floor = 0;
  }
  s.scene->BuildRoomView(1);
  std::map<int, std::set<std::pair<int, int>>> visited;
  for (const auto& [key, triangles] : FacesByTag(s)) {
    const auto [c, r, upper, kind, entry] = key;
    if (kind == 4) visited[upper].insert({c, r});
  }
  EXPECT_EQ(visited[0].size(), 25u);
  EXPECT_EQ(visited[1].size(), 25u);

  for (auto [floor, ceiling, passes] : {std::tuple{true, false, std::set<int>{1}}, std::tuple{false, true, std::set<int>{0}},
                                         std::tuple{true, true, std::set<int>{}}}) {
    Scene hidden(5, 5, 3);
    hidden.scene->HideFloor = floor;
    hidden.scene->HideCeiling = ceiling;
    hidden.scene->BuildRoomView(1);
    std::set<int> seen;
    for (int32_t i = 0; i < hidden.Count(); ++i) seen.insert(hidden.V(i).Tag.Upper);
    EXPECT_EQ(seen, passes);
  }
  for (int room : {0, -1, 2}) {
    Scene none(5, 5, 3);
    none.scene->BuildRoomView(room);
    EXPECT_EQ(none.Count(), 0) << room;
  }
}

// Sector (3, 3) raised by 1 in a 5 x 5 room of height 4, so that it has a
// floor and four walls; the colours of its first wall and floor.
struct ColourCase {
  const char* name;
  bool textured;
  EditorMode mode;
  void (*set)(tcuarto_sector&);
  uint32_t side0, face;
};

TEST(RoomView, FloorColourRulesInPrecedenceOrder) {
  const uint32_t white = Rgb(255, 255, 255), cyan = Rgb(0, 255, 255), darkGreen = Rgb(0, 128, 0),
                 green = Rgb(0, 255, 0), grey = Rgb(128, 128, 128), lightBlue = Rgb(166, 202, 240),
                 maroon = Rgb(128, 0, 0), magenta = Rgb(255, 0, 255), red = Rgb(255, 0, 0), yellow = Rgb(255, 255, 0);
  using M = EditorMode;
  const ColourCase cases[] = {
      {"textured", true, M::Geometry, [](tcuarto_sector&) {}, white, white},
      {"solid", false, M::Geometry, [](tcuarto_sector&) {}, cyan, cyan},
      {"solid full height", false, M::Geometry, [](tcuarto_sector& s) { s.FloorShape[0] = 12; }, darkGreen, darkGreen},
      {"climb", true, M::Geometry, [](tcuarto_sector& s) { s.ClimbFront = 1; }, grey, white},
      {"footsteps", true, M::Geometry, [](tcuarto_sector& s) { s.StepSound = 0x03; }, white, lightBlue},
      {"odd zone over footsteps", true, M::Geometry, [](tcuarto_sector& s) { s.StepSound = 0x13; }, white, darkGreen},
      {"even zone", true, M::Geometry, [](tcuarto_sector& s) { s.StepSound = 0x20; }, white, green},
      {"death over zone", true, M::Geometry, [](tcuarto_sector& s) { s.StepSound = 0x20, s.Death = 1; }, white, maroon},
      {"door over death", true, M::Geometry, [](tcuarto_sector& s) { s.Death = 1, s.WallDoorRoom = 2; }, magenta, magenta},
      {"marked in Select", true, M::Select, [](tcuarto_sector& s) { s.Marked = 1, s.WallDoorRoom = 2; }, red, red},
      {"marked elsewhere", true, M::Geometry, [](tcuarto_sector& s) { s.Marked = 1, s.Death = 1; }, white, maroon},
      {"trigger marked", true, M::Triggers, [](tcuarto_sector& s) { s.Marked = 1; }, red, red},
      {"trigger marked with one", true, M::Triggers, [](tcuarto_sector& s) { s.Marked = 1, s.Trigger = 3; }, yellow, yellow},
      {"trigger unmarked with one", true, M::Triggers, [](tcuarto_sector& s) { s.Trigger = 3, s.ClimbFront = 1; },
       magenta, magenta},
      {"trigger neither", true, M::Triggers, [](tcuarto_sector& s) { s.ClimbFront = 1, s.Death = 1; }, grey, maroon},
  };
  for (const ColourCase& c : cases) {
    Scene s(5, 5, 4);
    s.scene->Textured = c.textured;
    s.scene->Mode = c.mode;
    s.scene->HideCeiling = true;
    s.Sector(3, 3).Floor = 1;
    c.set(s.Sector(3, 3));
    s.scene->BuildRoomView(1);
    const auto faces = FacesByTag(s);
    const auto wall = faces.find({3, 3, 0, 0, 0});
    const auto floor = faces.find({3, 3, 0, 4, 0});
    ASSERT_NE(wall, faces.end()) << c.name;
    ASSERT_NE(floor, faces.end()) << c.name;
    EXPECT_EQ(Colour(s.V(wall->second[0])), c.side0) << c.name;
    EXPECT_EQ(Colour(s.V(floor->second[0])), c.face) << c.name;
  }
}

TEST(RoomView, CeilingColoursAndTheMonkeySwing) {
  struct Case {
    bool textured;
    EditorMode mode;
    uint8_t monkey, marked;
    uint32_t face;
  };
  for (const Case& c : {Case{true, EditorMode::Geometry, 0, 0, Rgb(255, 255, 255)},
                        Case{false, EditorMode::Geometry, 0, 0, Rgb(0, 255, 255)},
                        Case{true, EditorMode::Geometry, 1, 0, Rgb(128, 128, 128)},
                        Case{true, EditorMode::Select, 1, 1, Rgb(255, 0, 0)}}) {
    Scene s(5, 5, 4);
    s.scene->Textured = c.textured;
    s.scene->Mode = c.mode;
    s.scene->HideFloor = true;
    s.Sector(3, 3).Monkey = c.monkey;
    s.Sector(3, 3).Marked = c.marked;
    s.scene->BuildRoomView(1);
    const auto faces = FacesByTag(s);
    const auto ceiling = faces.find({3, 3, 1, 4, 0});
    ASSERT_NE(ceiling, faces.end());
    EXPECT_EQ(Colour(s.V(ceiling->second[0])), c.face);
  }
}

TEST(RoomView, ABorderDoorIsMagentaWithoutCeilingAndUnwalledBeside) {
  Scene s(5, 5, 3);
  s.scene->Textured = true;
  tcuarto_sector& door = s.Sector(1, 3);  // on the left border
  door.WallDoorRoom = 2;
  door.Floor = 0;
  s.scene->BuildRoomView(1);
  const auto faces = FacesByTag(s);
  bool any = false;
  for (const auto& [key, triangles] : faces) {
    const auto [c, r, upper, kind, entry] = key;
    if (c == 1 && r == 3) {
      EXPECT_FALSE(upper == 1 && kind == 4) << "a border door has no ceiling face";
      if (upper == 0) {
        any = true;
        for (int32_t i : triangles) EXPECT_EQ(Colour(s.V(i)), Rgb(255, 0, 255));
      }
    }
    // The border sectors beside it along the ring draw no wall toward it.
    if (c == 1 && r == 2) {
      EXPECT_FALSE(kind == 1) << "upper " << upper;
    }
    if (c == 1 && r == 4) {
      EXPECT_FALSE(kind == 0) << "upper " << upper;
    }
  }
  EXPECT_TRUE(any);
  EXPECT_TRUE(faces.count({1, 3, 0, 4, 0}) == 1) << "the door's floor is drawn";
}

TEST(RoomView, SelectMarksShowTheirPictures) {
  struct Case {
    int16_t pass;
    uint8_t split;
    int32_t slope, splitMark;
    int32_t texture;  // of the first face
    uint32_t colour;
  };
  const uint32_t white = Rgb(255, 255, 255), red = Rgb(255, 0, 0);
  const Case cases[] = {
      {0, 0, 1, 0, 6001, white}, {0, 0, 2, 0, 6003, white}, {0, 0, 3, 0, 6002, white}, {0, 0, 4, 0, 6004, white},
      {0, 0, 0, 0, 12, red}, {0, 0, 5, 0, 12, red},  // no picture: the face's own texture
      {0, 1, 0, 1, 6007, white}, {0, 1, 0, 3, 6005, white}, {0, 2, 0, 1, 6006, white}, {0, 2, 0, 4, 6005, white},
      {0, 1, 2, 0, 12, red},  // a slope mark does nothing on a split floor
      {1, 0, 1, 0, 6002, white}, {1, 0, 3, 0, 6001, white}, {1, 1, 0, 1, 6006, white}, {1, 2, 0, 2, 6008, white},
      {1, 2, 0, 0, 12, red},
  };
  for (const Case& c : cases) {
    Scene s(5, 5, 4);
    s.scene->Textured = true;
    s.scene->Mode = EditorMode::Select;
    s.scene->SlopeMark = c.slope;
    s.scene->SplitMark = c.splitMark;
    s.scene->HideFloor = c.pass == 1;
    s.scene->HideCeiling = c.pass == 0;
    tcuarto_sector& m = s.Sector(3, 3);
    m.Marked = 1;
    m.FloorSplit = c.pass == 0 ? c.split : 0;
    m.CeilingSplit = c.pass == 1 ? c.split : 0;
    m.FloorFace.Texture = 12;  // a texture of its own: a mark still covers it
    m.CeilingFace.Texture = 12;
    s.scene->BuildRoomView(1);
    const auto faces = FacesByTag(s);
    const auto face = faces.find({3, 3, c.pass, 4, 0});
    ASSERT_NE(face, faces.end()) << c.pass << "/" << int{c.split} << "/" << c.slope << "/" << c.splitMark;
    const TxGLVertex& v = s.V(face->second[0]);
    EXPECT_EQ(v.Texture, c.texture) << c.pass << "/" << int{c.split} << "/" << c.slope << "/" << c.splitMark;
    EXPECT_EQ(Colour(v), c.colour) << c.pass << "/" << int{c.split} << "/" << c.slope << "/" << c.splitMark;
  }
}

TEST(RoomView, SplitPicturesSwapBetweenFloorAndCeiling) {
  struct Case {
    int16_t pass;
    uint8_t split;
    uint8_t door;
    int32_t texture;
  };
  for (const Case& c : {Case{0, 1, 0, 5003}, Case{0, 2, 0, 5004}, Case{0, 1, 2, kSolidTexture},
                        Case{1, 2, 0, 5003}, Case{1, 1, 0, 5004}, Case{1, 2, 2, kSolidTexture},
                        Case{0, 0, 0, kSolidTexture}}) {
    Scene s(5, 5, 4);
    s.scene->HideFloor = c.pass == 1;
    s.scene->HideCeiling = c.pass == 0;
    tcuarto_sector& m = s.Sector(3, 3);
    (c.pass == 0 ? m.FloorSplit : m.CeilingSplit) = c.split;
    (c.pass == 0 ? m.FloorDoorRoom : m.CeilingDoorRoom) = c.door;
    s.scene->BuildRoomView(1);
    const auto faces = FacesByTag(s);
    const auto face = faces.find({3, 3, c.pass, 4, 0});
    ASSERT_NE(face, faces.end());
    EXPECT_EQ(s.V(face->second[0]).Texture, c.texture) << c.pass << "/" << int{c.split} << "/" << int{c.door};
  }
}

TEST(RoomView, WallRulesBetweenNeighbours) {
  // A block raised by 2 draws its four sides (two pieces and a closing piece
  // each); its flat neighbours draw none toward it.
  Scene s(5, 5, 4);
  s.scene->HideCeiling = true;
  s.Sector(3, 3).Floor = 2;
  s.scene->BuildRoomView(1);
  auto faces = FacesByTag(s);
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(faces.count({3, 3, 0, side, 0}) + faces.count({3, 3, 0, side, 1}) + faces.count({3, 3, 0, side, 5}), 3u)
        << side;
  }
  EXPECT_EQ(faces.count({3, 2, 0, 1, 5}), 0u);
  EXPECT_EQ(faces.count({3, 4, 0, 0, 5}), 0u);
  EXPECT_EQ(faces.count({2, 3, 0, 3, 5}), 0u);
  EXPECT_EQ(faces.count({4, 3, 0, 2, 5}), 0u);

  // A split floor whose triangle on side 1 is a wall (free corner at 3.75)
  // drops that side next to a neighbour a quarter of the room height up
  // (1 >= 4 x 0.25), and keeps it next to a lower one.
  for (auto [neighbour, drawn] : {std::pair{1, false}, std::pair{0, true}}) {
    Scene split(5, 5, 4);
    split.scene->HideCeiling = true;
    tcuarto_sector& t = split.Sector(3, 3);
    t.FloorSplit = 1;
    t.FloorShape = {15, 0, 0, 0};  // split 1: the first raise lifts c4, the free corner of sides 1 and 2
    split.Sector(3, 4).Floor = static_cast<int8_t>(neighbour);
    split.scene->BuildRoomView(1);
    faces = FacesByTag(split);
    EXPECT_EQ(faces.count({3, 3, 0, 1, 0}) == 1, drawn) << neighbour;
  }
}

// Every face of a room with every wall-column case: each tag leads to one
// record, and the face shows that record's texture.
TEST(RoomView, PickTagsLeadToTheRecordDrawn) {
  for (int variant = 0; variant < 2; ++variant) {
    Scene s(6, 6, 4);
    s.scene->Textured = true;
    if (variant == 1) {
      s.Sector(2, 2).Floor = 2;                               // raised: four sides and closing pieces
      s.Sector(3, 2).FloorShape = {2, 0, 0, 0};               // sloped: closing pieces of two heights
      s.Sector(4, 2).FloorSplit = 1;                          // split with a diagonal wall
      s.Sector(4, 2).FloorShape = {15, 0, 0, 0};
      s.Sector(2, 4).FloorSplit = 2;                          // the other diagonal, both triangles walls
      s.Sector(2, 4).FloorShape = {15, 15, 0, 0};
      s.Sector(3, 4).Ceiling = 2;                             // lowered ceiling: hanging pieces
      s.Sector(4, 4).CeilingSplit = 1;
      s.Sector(4, 4).CeilingShape = {1, 0, 0, 0};
      s.Sector(5, 4).FloorWallBreaks = {0.5f, 1, 1, 1, 1, 1};
      s.Sector(5, 4).Floor = 3;
    }
    // Every record of every sector gets a texture number of its own.
    uint16_t next = 1;
    for (int c = 1; c <= 6; ++c) {
      for (int r = 1; r <= 6; ++r) {
        tcuarto_sector& sector = s.Sector(c, r);
        for (tface_texture& f : sector.WallFaces) f.Texture = next++;
        for (tface_texture* f : {&sector.FloorFace, &sector.FloorFace2, &sector.CeilingFace, &sector.CeilingFace2}) {
          f->Texture = next++;
        }
      }
    }
    s.scene->BuildRoomView(1);
    ASSERT_GT(s.Count(), 0);
    std::set<int> kinds;
    for (int32_t i = 0; i < s.Count(); i += 3) {
      const TxGLVertex& v = s.V(i);
      ASSERT_EQ(v.Tag.Kind, 1);
      ASSERT_EQ(v.Tag.Room, 1);
      const tface_texture* record = TaggedFace(s.Sector(v.Tag.Column, v.Tag.Row), v.Tag);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(v.Texture, record->Texture) << "face " << i / 3 << " at " << int{v.Tag.Column} << "," << int{v.Tag.Row}
                                             << " tag " << int{v.Tag.Upper} << "/" << int{v.Tag.FaceKind} << "/"
                                             << int{v.Tag.Entry};
      kinds.insert(v.Tag.Upper * 10 + v.Tag.FaceKind);
    }
    if (variant == 1) {
      EXPECT_EQ(kinds.size(), 10u) << "every kind in both parts";
    }
  }
}

}  // namespace

// A room beyond the level's coordinates is not drawn (so neither picked): not
// its sectors, its objects' markers nor the start sector; one off the map
// whose coordinates fit is drawn where it stands.
TEST(RoomView, RoomsBeyondTheLevelCoordinatesAreNotDrawn) {
  const struct {
    int32_t x, y, z;
    bool drawn;
  } cases[] = {
      {10, 0, 20, true},
      {5000, 30, -90000, true},
      {2097151 - 5, 0, -2097152, true},
      {2097152, 0, 20, false},
      {10, 0, -16777216, false},
      {10, 536870912, 20, false},
      {10, -536870912, 20, false},
      {INT32_MAX, INT32_MAX, INT32_MIN, false},
      {INT32_MIN, INT32_MIN, INT32_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    Scene s(5, 5, 3);
    tcuarto& room = s.Room();
    room.X = c.x;
    room.Y = c.y;
    room.Z = c.z;
    room.LightCount = 1;
    room.Lights[1].Column = 2;
    room.Lights[1].Row = 2;
    s.project->StartSector = {1, 3, 3};
    s.scene->BuildRoomView(1);
    s.scene->BuildLightsView(1);
    s.scene->DrawStartSector();
    if (!c.drawn) {
      EXPECT_EQ(s.Count(), 0);
      continue;
    }
    ASSERT_GT(s.Count(), 0);
    float lowX = s.V(0).x, lowZ = s.V(0).z;
    for (int32_t i = 0; i < s.Count(); ++i) {
      lowX = std::min(lowX, s.V(i).x);
      lowZ = std::min(lowZ, s.V(i).z);
    }
    // The inner floors start one sector in from the room's corner.
    EXPECT_EQ(lowX, static_cast<float>(int64_t{c.x} + 1));
    EXPECT_EQ(lowZ, static_cast<float>(-(int64_t{c.z} + 4)));
  }
}
