// Picks next to a door with the neighbour room shown. Two rooms joined by a
// wall door overlap by two rows: each room's door row lies on the other's
// last inner row, at the same floor height. The view draws the current room
// after its neighbour, so there it shows the current room's floor; a pick
// through the whole scene names the current room's sector there too, from
// straight above and at a slant. Through a floor door the view shows the
// room below, and so does a pick that leaves hidden faces out. A face of
// the current room made invisible there is what a texturing pick names.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "graphics/device.h"
#include "graphics/recording_device.h"
#include "graphics/txgl.h"
#include "scene/project.h"
#include "scene/room_ops.h"
#include "scene/scene.h"

namespace {

constexpr int kSide = 7;  // sectors each way, the border ring included
constexpr int kY = 20;

// Room 1 at Z 10, room 2 behind it at Z 15: room 2's row 1 lies on room 1's
// row 6, room 2's row 2 on room 1's row 7. A door over columns 2 to 4.
class NeighbourPick : public ::testing::Test {
 protected:
  NeighbourPick() : window_(64, 64)
  {
    D3DDevice = std::make_unique<testing_graphics::RecordingDevice>(window_);
    project_.RoomCount = 2;
    project_.Rooms.resize(3);
    for (int r = 1; r <= 2; ++r) {
      tcuarto& room = project_.Rooms[static_cast<size_t>(r)];
      room.Width = kSide;
      room.Depth = kSide;
      room.Height = 3;
      room.X = 10;
      room.Z = r == 1 ? 10 : 10 + kSide - 2;
      room.Y = kY;
      ResetRoom(room);
    }
    // What "Door" writes for two rooms of one height: open door sectors on
    // both sides, each naming the other room.
    for (int c = 2; c <= 4; ++c) {
      for (auto [room, row, other] : {std::tuple{2, 1, 1}, std::tuple{1, kSide, 2}}) {
        tcuarto_sector& s = Sector(room, c, row);
        s.Floor = 0;
        s.Ceiling = 0;
        s.WallDoorRoom = static_cast<uint8_t>(other);
      }
    }
    scene_.Project = &project_;
  }
  ~NeighbourPick() override { D3DDevice.reset(); }

  tcuarto_sector& Sector(int room, int c, int r)
  {
    return project_.Rooms[static_cast<size_t>(room)].Sectors[static_cast<size_t>(c)][static_cast<size_t>(r)];
  }

  // The view of the current room with its neighbour, shown or hidden.
  void Show(int current, int neighbour, bool hidden)
  {
    project_.CurrentRoom = static_cast<uint8_t>(current);
    project_.NeighbourRoom = static_cast<uint8_t>(neighbour);
    scene_.CurrentRoom = current;
    scene_.HideNeighbours = hidden;
    scene_.Invalidate(ViewPart::All);
    scene_.Update();
  }

  // The pick of a ray that comes down onto the floor point at (dx, dz) from
  // the middle of the sector (column c, row r) of `room`, leaning by (sx, sz)
  // sideways per unit down, from `back` units away. The drawing layer keeps
  // y negated: down is +y.
  TPickTag PickFloor(int room, int c, int r, float dx, float dz, float sx, float sz,
                     THiddenFaces hiddenFaces = THiddenFaces::BehindDrawn, float back = 2.5f)
  {
    const tcuarto& at = project_.Rooms[static_cast<size_t>(room)];
    const TVector3 point{static_cast<float>(at.X + c) - 0.5f + dx, -static_cast<float>(at.Y),
                         -static_cast<float>(at.Z + r - 1) - 0.5f + dz};
    TVector3 direction{sx, 1.0f, sz};
    const float length = std::sqrt(sx * sx + 1.0f + sz * sz);
    direction = {direction.x / length, direction.y / length, direction.z / length};
    const TVector3 origin{point.x - back * direction.x, point.y - back * direction.y, point.z - back * direction.z};
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    TPickRules rules;
    rules.HiddenFaces = hiddenFaces;
    TPickTag tag;
    scene_.GL.PickRay(origin, direction, world, -1, tag, rules);
    return tag;
  }

  testing_graphics::TestControl window_;
  tcuarto_list project_;
  tr_scene scene_;
};

struct Ray {
  float dx, dz, sx, sz;
};
// Straight down at the middle and off it, and leaning along the door's way
// and across it (the slants give distances that round apart).
const Ray kRays[] = {{0, 0, 0, 0},          {0.31f, -0.27f, 0, 0},  {-0.2f, 0.33f, 0, 0.45f},
                     {0.1f, -0.3f, 0, -0.6f}, {0.27f, 0.12f, 0.35f, 0.2f}, {-0.33f, -0.1f, -0.4f, 0.7f}};

TEST_F(NeighbourPick, TheSectorsBesideADoorAreTheCurrentRoomsWhereTheViewDrawsIt)
{
  struct Case {
    const char* what;
    int current, neighbour;
    bool hidden;
    int column, row;  // a sector of the current room
  } cases[] = {
      {"room 2's first inner row, on room 1's door row", 2, 1, false, 3, 2},
      {"room 2's door row, on room 1's last inner row", 2, 1, false, 3, 1},
      {"room 1's last inner row, on room 2's door row", 1, 2, false, 3, kSide - 1},
      {"room 1's door row, on room 2's first inner row", 1, 2, false, 3, kSide},
      {"further in", 2, 1, false, 3, 4},
      {"room 2's first inner row, the neighbour hidden", 2, 1, true, 3, 2},
  };
  for (const Case& c : cases) {
    Show(c.current, c.neighbour, c.hidden);
    for (const Ray& ray : kRays) {
      const TPickTag tag = PickFloor(c.current, c.column, c.row, ray.dx, ray.dz, ray.sx, ray.sz);
      EXPECT_EQ(tag.Kind, 1) << c.what;
      EXPECT_EQ(tag.Room, c.current) << c.what << ", ray " << &ray - kRays;
      EXPECT_EQ(tag.Column, c.column) << c.what << ", ray " << &ray - kRays;
      EXPECT_EQ(tag.Row, c.row) << c.what << ", ray " << &ray - kRays;
      EXPECT_EQ(tag.Upper, 0) << c.what;
    }
  }
}

// Beside the overlap the neighbour's own floor is what the view draws: a
// pick there still names the neighbour.
TEST_F(NeighbourPick, TheNeighboursOwnFloorIsStillTheNeighbours)
{
  Show(2, 1, false);
  for (const Ray& ray : kRays) {
    const TPickTag tag = PickFloor(1, 3, 3, ray.dx, ray.dz, 0, 0);
    EXPECT_EQ(tag.Room, 1);
    EXPECT_EQ(tag.Column, 3);
    EXPECT_EQ(tag.Row, 3);
  }
}

// A floor door: the current room's floor over the opening and the ceiling
// of the room below it are hidden faces, and the view shows the lower room's
// floor through the opening. A pick that leaves hidden faces out (every
// click but a texturing one) names that floor; one that takes them names
// the hidden face of the current room's door sector.
TEST_F(NeighbourPick, ThroughAFloorDoorThePickReachesTheFloorBelowUnlessItTakesHiddenFaces)
{
  project_.RoomCount = 3;
  project_.Rooms.resize(4);
  tcuarto& below = project_.Rooms[3];
  below = project_.Rooms[1];
  below.Y = kY - below.Height;
  ResetRoom(below);
  for (int c = 3; c <= 5; ++c) {
    for (int r = 3; r <= 5; ++r) {
      tcuarto_sector& door = Sector(1, c, r);
      door.FloorDoorRoom = 3;
      door.FloorFace.Texture = door.FloorFace2.Texture = kHiddenTexture;
      tcuarto_sector& under = Sector(3, c, r);
      under.CeilingDoorRoom = 1;
      under.CeilingFace.Texture = under.CeilingFace2.Texture = kHiddenTexture;
    }
  }
  // Rays from inside the current room, down through the opening's middle.
  Show(1, 3, false);
  for (const Ray& ray : kRays) {
    const float sx = ray.sx * 0.3f, sz = ray.sz * 0.3f;
    const TPickTag seen = PickFloor(3, 4, 4, ray.dx * 0.5f, ray.dz * 0.5f, sx, sz, THiddenFaces::Skipped, 5.5f);
    EXPECT_EQ(seen.Room, 3) << "ray " << &ray - kRays;
    EXPECT_EQ(seen.Column, 4);
    EXPECT_EQ(seen.Row, 4);
    // Both hidden faces lie in one plane: the current room's is drawn later.
    for (const THiddenFaces hiddenFaces : {THiddenFaces::BehindDrawn, THiddenFaces::AsDrawn}) {
      const TPickTag hidden = PickFloor(1, 4, 4, ray.dx * 0.5f, ray.dz * 0.5f, sx, sz, hiddenFaces);
      EXPECT_EQ(hidden.Room, 1) << "ray " << &ray - kRays;
      EXPECT_EQ(hidden.Column, 4);
      EXPECT_EQ(hidden.Row, 4);
    }
  }
  // Beside the opening the current room's floor is drawn: every pick names it.
  for (const THiddenFaces hiddenFaces : {THiddenFaces::Skipped, THiddenFaces::BehindDrawn, THiddenFaces::AsDrawn}) {
    const TPickTag tag = PickFloor(1, 6, 2, 0, 0, 0, 0, hiddenFaces);
    EXPECT_EQ(tag.Room, 1);
    EXPECT_EQ(tag.Column, 6);
    EXPECT_EQ(tag.Row, 2);
  }
}

// Room 2 current, its first inner row at the door made invisible: room 1's
// door floor lies in that plane, drawn, and the view shows it there. A
// texturing pick (hidden faces as drawn ones) names room 2's invisible face,
// as the current room's face wins at one depth, so that it can be textured
// again; with room 1 hidden too. Every other click goes through it: to room
// 1's door floor, or to nothing with room 1 hidden. The drawing layer's
// own rule (a hidden face behind drawn ones) still names room 1's.
TEST_F(NeighbourPick, ATexturingPickNamesTheCurrentRoomsInvisibleFaceBesideADoor)
{
  for (int c = 2; c <= 4; ++c) {
    tcuarto_sector& s = Sector(2, c, 2);
    s.FloorFace.Texture = s.FloorFace2.Texture = kHiddenTexture;
  }
  struct Case {
    const char* what;
    bool neighbourHidden;
    THiddenFaces hiddenFaces;
    int room, row;  // the sector named, room 0 for none
  } cases[] = {
      {"texturing, room 1 shown", false, THiddenFaces::AsDrawn, 2, 2},
      {"texturing, room 1 hidden", true, THiddenFaces::AsDrawn, 2, 2},
      {"another click, room 1 shown", false, THiddenFaces::Skipped, 1, kSide},
      {"another click, room 1 hidden", true, THiddenFaces::Skipped, 0, 0},
      {"hidden faces behind drawn ones, room 1 shown", false, THiddenFaces::BehindDrawn, 1, kSide},
      {"hidden faces behind drawn ones, room 1 hidden", true, THiddenFaces::BehindDrawn, 2, 2},
  };
  for (const Case& c : cases) {
    Show(2, 1, c.neighbourHidden);
    for (const int column : {2, 3, 4}) {
      for (const Ray& ray : kRays) {
        const TPickTag tag = PickFloor(2, column, 2, ray.dx, ray.dz, ray.sx, ray.sz, c.hiddenFaces);
        const std::string at = std::string(c.what) + ", column " + std::to_string(column) + ", ray " +
                               std::to_string(&ray - kRays);
        EXPECT_EQ(tag.Room, c.room) << at;
        if (c.room == 0) {
          EXPECT_EQ(tag.Kind, 0) << at;
          continue;
        }
        EXPECT_EQ(tag.Kind, 1) << at;
        EXPECT_EQ(tag.Column, column) << at;
        EXPECT_EQ(tag.Row, c.row) << at;
        EXPECT_EQ(tag.FaceKind, 4) << at << ": not a floor";
        EXPECT_EQ(tag.Upper, 0) << at;
      }
    }
  }
}

}  // namespace
