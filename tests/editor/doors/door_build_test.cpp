// Doors made by the door commands, built by the level builder's steps: the
// floor data's split and portal lie on the triangle the door opened, and a
// door gives a portal each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include "builder/build_steps.h"
#include "builder/door_pairs.h"
#include "builder_fixture.h"
#include "editor/doors/door_editor.h"
#include "editor/sector/editor_state.h"
#include "editor/sector/sector_editor.h"
#include "level/build/floordata.h"
#include "recording_input.h"

namespace {

using builder_test::TBuildFixture;

// The door commands on the builder fixture's project.
class DoorBuild : public testing::Test {
 protected:
  DoorBuild() : fx(TR4) {}

  // A project room at (X, Y, Z) in sectors with its game room.
  int AddRoom(int x, int y, int z, uint16_t width, uint16_t depth, uint16_t height)
  {
    const int r = fx.AddRoom(width, depth, height, x * 1024, z * 1024);
    fx.Room(r).X = x;
    fx.Room(r).Y = y;
    fx.Room(r).Z = z;
    return r;
  }

  void Door(int current, int neighbour, std::array<int, 4> block, const char* button = nullptr)
  {
    tcuarto_list& p = *fx.project;
    p.CurrentRoom = static_cast<uint8_t>(current);
    p.NeighbourRoom = static_cast<uint8_t>(neighbour);
    scene.Project = &p;
    scene.CurrentRoom = current;
    input = std::make_unique<TViewInput>(scene, p, view, host);
    sectors = std::make_unique<TSectorEditor>(p, scene, *input, view, host);
    doors = std::make_unique<TDoorEditor>(p, scene, *input, view, host, *sectors);
    doors->Hooks.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
    sectors->CurrentTexturePage = 0;
    host.down.clear();
    if (button != nullptr) host.down.insert(button);
    input->SelectedBlock = block;
    doors->Door();
  }

  // The corner (dx, dz) of the sector's square that none of the sector's
  // triangles at height y reaches: the right angle of the open triangle.
  std::array<int, 2> OpenCorner(int room, int column, int row)
  {
    const troom& g = fx.Game(room);
    const int x0 = (column - 1) * 1024, z0 = (row - 1) * 1024;
    std::set<std::array<int, 2>> reached;
    int triangles = 0;
    for (uint16_t i = 0; i < g.NumTriangles; ++i) {
      std::array<std::array<int, 2>, 3> corners{};
      bool inside = true;
      for (size_t k = 0; k < 3; ++k) {
        const troom_vertex& v = g.Vertices[g.Triangles[i].Vertices[k]];
        const int dx = v.X - x0, dz = v.Z - z0;
        inside = inside && (dx == 0 || dx == 1024) && (dz == 0 || dz == 1024);
        corners[k] = {dx / 1024, dz / 1024};
      }
      if (!inside) continue;
      ++triangles;
      reached.insert(corners.begin(), corners.end());
    }
    EXPECT_EQ(triangles, 1) << "room " << room << " sector " << column << "," << row;
    for (int dx = 0; dx <= 1; ++dx)
      for (int dz = 0; dz <= 1; ++dz)
        if (reached.count({dx, dz}) == 0) return {dx, dz};
    return {-1, -1};
  }

  TBuildFixture fx;
  input_test::TLog log;
  tr_scene scene;
  input_test::TRecordingView view{log};
  input_test::TRecordingHost host{log};
  std::unique_ptr<TViewInput> input;
  std::unique_ptr<TSectorEditor> sectors;
  std::unique_ptr<TDoorEditor> doors;
  std::vector<std::string> messages;
};

// The corner of the right angle of the triangle a split function opens,
// with x to the north and z to the east: south-west (0, 0), north-west
// (1, 0), north-east (1, 1), south-east (0, 1).
std::array<int, 2> PortalCorner(int function)
{
  switch (function) {
    case 11: case 15: return {0, 0};
    case 12: case 16: return {1, 1};
    case 13: case 18: return {0, 1};
    case 14: case 17: return {1, 0};
    default: return {-1, -1};
  }
}

TEST_F(DoorBuild, ATriangularDoorOpensTheSameTriangleAboveAndBelow)
{
  for (const TDoorTriangleButton& b : kDoorTriangleButtons) {
    SCOPED_TRACE(b.Name);
    fx = TBuildFixture(TR4);
    const int above = AddRoom(10, 32, 10, 10, 10, 3);
    const int below = AddRoom(12, 29, 12, 7, 7, 3);
    fx.level->SetObjectTextureCount(8);
    messages.clear();
    Door(above, below, {4, 4, 4, 4}, b.Name);
    ASSERT_TRUE(messages.empty()) << messages[0];
    ASSERT_EQ(fx.Sector(above, 4, 4).FloorSplit, b.Split);
    // The room texture step's result: a hidden face keeps 9999, every other
    // face takes object texture 5.
    for (int r : {above, below})
      for (auto& column : fx.Room(r).Sectors)
        for (tcuarto_sector& s : column)
          for (tface_texture* f : {&s.FloorFace, &s.FloorFace2, &s.CeilingFace, &s.CeilingFace2})
            f->ObjectTexture = f->Texture == 9999 ? 9999 : 5;

    TBuildContext c = fx.Context();
    build_steps::AddFloorSplit(c, above, 4, 4);
    build_steps::AddCeilingSplit(c, below, 2, 2);
    build_steps::BuildRoomGeometry(c, above);
    build_steps::BuildRoomGeometry(c, below);
    ASSERT_FALSE(fx.report.Refused) << fx.Lines();

    const std::vector<uint16_t> floorWords = fx.SectorWords(above, 4, 4);
    const std::vector<uint16_t> ceilingWords = fx.SectorWords(below, 2, 2);
    ASSERT_EQ(floorWords.size(), 2u);
    ASSERT_EQ(ceilingWords.size(), 2u);
    const int floorFunction = floorWords[0] & 0x1F;
    const int ceilingFunction = ceilingWords[0] & 0x1F;
    // The split runs along the same diagonal: 11..14 split kind 2 (12, 11)
    // or kind 1 (13, 14); the ceiling's 15, 16 and 17, 18 likewise.
    EXPECT_EQ(floorFunction <= 12, ceilingFunction <= 16);
    // The portal lies on the triangle the door left open in each room.
    const std::array<int, 2> openAbove = OpenCorner(above, 4, 4);
    const std::array<int, 2> openBelow = OpenCorner(below, 2, 2);
    EXPECT_EQ(openAbove, openBelow);
    EXPECT_EQ(PortalCorner(floorFunction), openAbove) << "floor function " << floorFunction;
    EXPECT_EQ(PortalCorner(ceilingFunction), openBelow) << "ceiling function " << ceilingFunction;
  }
}

struct PortalCase {
  const char* what;
  std::array<int, 6> second;  // X, Y, Z, Width, Depth, Height
  std::array<int, 4> block;
};

TEST_F(DoorBuild, ADoorGivesAPortalEachWay)
{
  const PortalCase rows[] = {
      {"wall door", {18, 32, 10, 10, 10, 3}, {10, 3, 10, 6}},
      {"wall door on the back row", {11, 32, 3, 10, 9, 3}, {3, 1, 5, 1}},
      {"floor door", {12, 29, 12, 7, 7, 3}, {4, 4, 5, 5}},
  };
  for (const PortalCase& r : rows) {
    SCOPED_TRACE(r.what);
    fx = TBuildFixture(TR4);
    const int a = AddRoom(10, 32, 10, 10, 10, 3);
    const auto& s = r.second;
    const int b = AddRoom(s[0], s[1], s[2], static_cast<uint16_t>(s[3]), static_cast<uint16_t>(s[4]),
                          static_cast<uint16_t>(s[5]));
    messages.clear();
    Door(a, b, r.block);
    ASSERT_TRUE(messages.empty()) << messages[0];
    TBuildContext c = fx.Context();
    build_steps::BuildPortals(c, a);
    build_steps::BuildPortals(c, b);
    ASSERT_FALSE(fx.report.Refused) << fx.Lines();
    ASSERT_EQ(fx.Game(a).NumPortals, 1);
    ASSERT_EQ(fx.Game(b).NumPortals, 1);
    EXPECT_EQ(fx.Game(a).Portals[0].AdjoiningRoom, b - 1);
    EXPECT_EQ(fx.Game(b).Portals[0].AdjoiningRoom, a - 1);
  }
}

TEST_F(DoorBuild, AWallDoorGivesPortalFloorDataEachWay)
{
  const int a = AddRoom(10, 32, 10, 10, 10, 3);
  const int b = AddRoom(18, 32, 10, 10, 10, 3);
  Door(a, b, {10, 3, 10, 6});
  ASSERT_TRUE(messages.empty());
  TBuildContext c = fx.Context();
  for (int z = 3; z <= 6; ++z) {
    build_steps::AddWallPortal(c, a, 10, z);
    build_steps::AddWallPortal(c, b, 1, z);
  }
  ASSERT_FALSE(fx.report.Refused) << fx.Lines();
  for (int z = 3; z <= 6; ++z) {
    EXPECT_EQ(fx.SectorWords(a, 10, z), (std::vector<uint16_t>{kFloorDataEndBit | kFunctionPortal, 1}));
    EXPECT_EQ(fx.SectorWords(b, 1, z), (std::vector<uint16_t>{kFloorDataEndBit | kFunctionPortal, 0}));
  }
}

TEST_F(DoorBuild, DoorsMadeByTheCommandsArePairedAndASplitOneIsRefused)
{
  const int a = AddRoom(10, 32, 10, 10, 10, 3);
  const int b = AddRoom(18, 32, 10, 10, 10, 3);
  const int below = AddRoom(12, 29, 12, 7, 7, 3);
  Door(a, b, {10, 3, 10, 6});
  Door(a, below, {4, 4, 5, 5});
  ASSERT_TRUE(messages.empty());
  for (int r : {a, b, below}) EXPECT_EQ(CheckDoorPairs(*fx.project, r), "") << r;
  // The Edit menu's "this room only" clear leaves the room below holding
  // its half of the floor door.
  input->SelectedBlock = {4, 4, 4, 4};
  doors->ClearFloorDoorThisRoomOnly();
  EXPECT_EQ(CheckDoorPairs(*fx.project, a), "");
  EXPECT_EQ(CheckDoorPairs(*fx.project, below),
            "Room 3, column 2, row 2: the ceiling door to room 1 is not matched in room 1");
  // Deleting the room below takes the other halves with it.
  doors->Hooks.Confirm = [](const std::string&) { return true; };
  doors->DeleteLastRoom();
  ASSERT_EQ(fx.project->RoomCount, 2);
  for (int r : {a, b}) EXPECT_EQ(CheckDoorPairs(*fx.project, r), "") << r;
  EXPECT_EQ(fx.Sector(a, 5, 5).FloorDoorRoom, 0);
}

}  // namespace
