/*
 * Checks how portals are built for room 1 of a small project. AddWallPortal writes a sector's
 * floor-data entry for a door. BuildPortals collects runs of wall doors, rectangles of floor or
 * ceiling doors and the room's manual views into the game room's Portals array, and reports
 * refusals in the fixture's report. Each test sets sector, room or game fields first, then takes a
 * build context and runs the steps on it.
 */
#include <gtest/gtest.h>

#include "builder_fixture.h"

namespace {

using builder_test::TBuildFixture;
using Words = std::vector<uint16_t>;

// A project of `rooms` rooms, room 1 of 7 x 5 sectors, the others 3 x 3.
struct TDoors {
  // Room 1 is 7 x 5 with height 3, and the rest are 3 x 3 with height 2, so door room numbers up
  // to the room count exist.
  TBuildFixture fx;
  // With the default of 9 rooms, door room 12 in BadDoorsAndViews names a room that does not
  // exist.
  explicit TDoors(int rooms = 9) {
    fx.AddRoom(7, 5, 3);
    for (int i = 2; i <= rooms; ++i) fx.AddRoom(3, 3, 2);
  }
  TBuildContext c() { return fx.Context(); }
};

// Every sector of room 1, border ring included, gets AddWallPortal, but no sector names a door
// room, so no portal is made and the floor-data count stays at 1.
TEST(Portals, ARoomWithoutDoorsHasNoPortals) {
  TDoors t;
  TBuildContext c = t.c();
  for (int32_t x = 1; x <= 7; ++x) {
    for (int32_t z = 1; z <= 5; ++z) build_steps::AddWallPortal(c, 1, x, z);
  }
  build_steps::BuildPortals(c, 1);
  EXPECT_EQ(t.fx.Game(1).NumPortals, 0);
  EXPECT_EQ(t.fx.level->NumFloorData, 1u);
  EXPECT_FALSE(t.fx.report.Refused);
}

// Row 5 is the front edge, so columns 3 to 5 form one run facing -z. Its corners start at x = (3 -
// 1) * 1024 = 2048 and z = (5 - 1) * 1024 = 4096.
TEST(Portals, ThreeWallDoorsMakeOnePortal) {
  TDoors t;
  for (int32_t x = 3; x <= 5; ++x) {
    t.fx.Sector(1, x, 5).WallDoorRoom = 7;
    t.fx.Sector(1, x, 5).Floor = 0;  // the opening: the whole height, or 2 where one is lower
  }
  // The middle sector's ceiling differs from its neighbours, yet the three sectors still make one
  // portal.
  t.fx.Sector(1, 4, 5).Ceiling = 1;
  t.fx.GameSector(1, 3, 5).Floor = -4;
  TBuildContext c = t.c();
  for (int32_t x = 3; x <= 5; ++x) build_steps::AddWallPortal(c, 1, x, 5);
  build_steps::BuildPortals(c, 1);
  ASSERT_FALSE(t.fx.report.Refused) << t.fx.Lines();
  // All three sectors share one two-word entry whose second word is the target room counted from
  // 0, so door room 7 becomes 6.
  for (int32_t x = 3; x <= 5; ++x) EXPECT_EQ(t.fx.SectorWords(1, x, 5), (Words{0x8001, 6})) << x;
  const troom& g = t.fx.Game(1);
  ASSERT_EQ(g.NumPortals, 1);
  const troom_portal& p = g.Portals[0];
  EXPECT_EQ(p.AdjoiningRoom, 6);
  EXPECT_EQ(p.Normal, (std::array<int16_t, 3>{0, 0, -1}));
  // Front: (x1, f, z1), (x1, f - h, z1), (x1 + L, f - h, z1), (x1 + L, f, z1)
  // with L = 3072 and h = 3 units above the floor byte -4.
  const int16_t f = -4 * 256, h = 3 * 1024;
  EXPECT_EQ(p.Corners[0], (std::array<int16_t, 3>{2048, f, 4096}));
  EXPECT_EQ(p.Corners[1], (std::array<int16_t, 3>{2048, static_cast<int16_t>(f - h), 4096}));
  EXPECT_EQ(p.Corners[2], (std::array<int16_t, 3>{5120, static_cast<int16_t>(f - h), 4096}));
  EXPECT_EQ(p.Corners[3], (std::array<int16_t, 3>{5120, f, 4096}));
}

// Door 9 with alternate 4 and door 4 with alternate 9 both join 0-based room 3. Door 5 has no
// alternate (0), so it joins room 4.
TEST(Portals, AlternateRoomsJoinThroughTheLowerNumber) {
  struct TCase {
    uint8_t door;
    int16_t alternate;
    uint16_t joined;  // 0-based
  };
  for (const TCase& k : {TCase{9, 4, 3}, TCase{4, 9, 3}, TCase{5, 0, 4}}) {
    TDoors t;
    t.fx.Room(k.door).AlternateRoom = k.alternate;
    t.fx.Sector(1, 1, 3).WallDoorRoom = k.door;
    TBuildContext c = t.c();
    build_steps::AddWallPortal(c, 1, 1, 3);
    build_steps::BuildPortals(c, 1);
    EXPECT_EQ(t.fx.SectorWords(1, 1, 3), (Words{0x8001, k.joined})) << int{k.door};
    ASSERT_EQ(t.fx.Game(1).NumPortals, 1);
    EXPECT_EQ(t.fx.Game(1).Portals[0].AdjoiningRoom, k.joined);
    // Column 1 is the room's low-x edge, so the portal faces +x.
    EXPECT_EQ(t.fx.Game(1).Portals[0].Normal, (std::array<int16_t, 3>{1, 0, 0}));
  }
}

// The floor and ceiling slant words, two for each, come ahead of the portal's two words in the
// sector's entry.
TEST(Portals, SlantsAreCopiedBeforeThePortalEntry) {
  TDoors t;
  t.fx.Sector(1, 7, 2).WallDoorRoom = 3;
  t.fx.Sector(1, 7, 2).FloorShape = {0, 0, 0, 2};
  t.fx.Sector(1, 7, 2).CeilingShape = {0, 0, 0, 2};
  TBuildContext c = t.c();
  build_steps::AddFloorSlant(c, 1, 7, 2);
  build_steps::AddCeilingSlant(c, 1, 7, 2);
  build_steps::AddWallPortal(c, 1, 7, 2);
  EXPECT_EQ(t.fx.SectorWords(1, 7, 2), (Words{0x0002, 0x0002, 0x0003, 0x00FE, 0x8001, 2}));
}

// Border sector (3, 1) takes the ceiling door of inner sector (3, 2) and gets a portal entry for
// room 2, stored 0-based as 1. Corner (1, 1) gets no entry even though (2, 2) is a door sector.
TEST(Portals, ABorderSectorBorrowsTheInnerCeilingDoor) {
  TDoors t;
  t.fx.Sector(1, 3, 2).CeilingDoorRoom = 2;
  t.fx.Sector(1, 2, 2).CeilingDoorRoom = 2;  // beside the corner (1, 1)
  TBuildContext c = t.c();
  build_steps::AddWallPortal(c, 1, 3, 1);
  build_steps::AddWallPortal(c, 1, 1, 1);
  EXPECT_EQ(t.fx.SectorWords(1, 3, 1), (Words{0x8001, 1}));
  EXPECT_EQ(t.fx.GameSector(1, 1, 1).FloorDataIndex, 0) << "corners borrow nothing";
}

// A 2 x 2 block of floor doors becomes one downward rectangle at the game room's YBottom. Its x
// runs from 2048 to 4096 and its z from 1024 to 3072.
TEST(Portals, FloorDoorsMakeRectangles) {
  TDoors t;
  // Columns 3-4, rows 2-3 lead down to room 2.
  for (int32_t x = 3; x <= 4; ++x) {
    for (int32_t z = 2; z <= 3; ++z) t.fx.Sector(1, x, z).FloorDoorRoom = 2;
  }
  t.fx.Game(1).YBottom = 3072;
  TBuildContext c = t.c();
  build_steps::BuildPortals(c, 1);
  ASSERT_EQ(t.fx.Game(1).NumPortals, 1);
  const troom_portal& p = t.fx.Game(1).Portals[0];
  EXPECT_EQ(p.Normal, (std::array<int16_t, 3>{0, -1, 0}));
  // (x1, bottom, z1 + 1024 - h) .. with Column 3, Row 3, Width 2, Height 2.
  EXPECT_EQ(p.Corners[0], (std::array<int16_t, 3>{2048, 3072, 1024}));
  EXPECT_EQ(p.Corners[2], (std::array<int16_t, 3>{4096, 3072, 3072}));
}

// The manual view covers columns 3 and 4 of the front edge, so the door run over columns 3 to 5
// only adds a portal for column 5.
TEST(Portals, AManualViewKeepsItsSectorsFromASecondRectangle) {
  TDoors t;
  tcuarto& r = t.fx.Room(1);
  r.PortalCount = 1;
  r.Portals[1] = tcuarto_portal{0, 7, 0, 2, 2, 5, 3};  // Front, room 7, width 2 from column 3
  for (int32_t x = 3; x <= 5; ++x) t.fx.Sector(1, x, 5).WallDoorRoom = 7;
  TBuildContext c = t.c();
  build_steps::BuildPortals(c, 1);
  const troom& g = t.fx.Game(1);
  ASSERT_EQ(g.NumPortals, 2);
  EXPECT_EQ(g.Portals[0].Corners[3][0], 4096);  // the view: columns 3-4
  EXPECT_EQ(g.Portals[1].Corners[0][0], 4096);  // the door run from column 5
  EXPECT_EQ(g.Portals[1].Corners[3][0], 5120);
}

// Bad door rooms are refused. Bad views are dropped without refusal. Every case writes at least
// one report line.
TEST(Portals, BadDoorsAndViews) {
  struct TCase {
    const char* what;
    std::function<void(TDoors&)> change;
    bool refused;
    uint16_t portals;
  };
  const TCase cases[] = {
      {"door past the rooms", [](TDoors& t) { t.fx.Sector(1, 1, 3).WallDoorRoom = 12; }, true, 0},
      {"door to itself", [](TDoors& t) { t.fx.Sector(1, 1, 3).WallDoorRoom = 1; }, true, 0},
      {"view with facing 6",
       [](TDoors& t) {
         t.fx.Room(1).PortalCount = 1;
         t.fx.Room(1).Portals[1] = tcuarto_portal{6, 2, 0, 1, 1, 2, 2};
       },
       false, 0},
      {"view past the grid",
       [](TDoors& t) {
         t.fx.Room(1).PortalCount = 1;
         t.fx.Room(1).Portals[1] = tcuarto_portal{0, 2, 0, 32, 2, 5, 2};
       },
       false, 0},
      {"more than 20 portals",
       [](TDoors& t) {
         // Alternating door rooms along every side of a 7 x 5 room make 16
         // runs; ten views more pass 20.
         t.fx.Room(1).PortalCount = 10;
         // Ten identical views on the front edge, each counted toward the 20-portal limit.
         for (std::size_t i = 1; i <= 10; ++i) t.fx.Room(1).Portals[i] = tcuarto_portal{0, 2, 0, 1, 1, 5, 2};
         for (int32_t x = 2; x <= 6; ++x) {
           // Rooms 2 and 3 alternate, so no two neighbouring sectors share a run: 5 sectors on
           // each of the two rows plus 3 on each of the two columns make 16 runs.
           t.fx.Sector(1, x, 1).WallDoorRoom = static_cast<uint8_t>(2 + x % 2);
           t.fx.Sector(1, x, 5).WallDoorRoom = static_cast<uint8_t>(2 + x % 2);
         }
         for (int32_t z = 2; z <= 4; ++z) {
           t.fx.Sector(1, 1, z).WallDoorRoom = static_cast<uint8_t>(2 + z % 2);
           t.fx.Sector(1, 7, z).WallDoorRoom = static_cast<uint8_t>(2 + z % 2);
         }
       },
       true, 0},
  };
  for (const TCase& k : cases) {
    TDoors t;
    k.change(t);
    TBuildContext c = t.c();
    build_steps::AddWallPortal(c, 1, 1, 3);
    build_steps::BuildPortals(c, 1);
    EXPECT_EQ(t.fx.report.Refused, k.refused) << k.what << "\n" << t.fx.Lines();
    EXPECT_FALSE(t.fx.report.Lines.empty()) << k.what;
    EXPECT_EQ(t.fx.Game(1).NumPortals, k.portals) << k.what;
  }
}

}  // namespace
