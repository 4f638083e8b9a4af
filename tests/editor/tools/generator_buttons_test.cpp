// The generator buttons: which generator runs, its checks and messages, and
// the snapshot and redraw around every change.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/tools/generator_buttons.h"
#include "room_fixture.h"

namespace {

// Room 1 is an 8x8 room with sectors 2 to 7 marked. Each callback appends a tagged line to events,
// so the tests check which callbacks ran and in what order.
struct ButtonsFixture : ::testing::Test {
  tcuarto_list project;
  TGeneratorContext context;
  TGeneratorChoices choices;
  std::vector<std::string> events;

  ButtonsFixture() {
    project.RoomCount = 1;
    project.Rooms.resize(2);
    project.Rooms[1] = MakeRoom(8, 8, 3);
    project.CurrentRoom = 1;
    for (int c = 2; c <= 7; ++c)
      for (int r = 2; r <= 7; ++r) At(project.Rooms[1], c, r).Marked = 1;
    context.Project = &project;
    context.FloorStrength = 7;
    // Random always answers n - 1, the top of each range, which fixes the results: Random2 at
    // FloorStrength 7 gives a flat floor step of 8.
    context.Random = [](int n) { return n - 1; };
    context.BeforeChange = [this](int room) { events.push_back("snapshot " + std::to_string(room)); };
    context.AfterChange = [this](int room) { events.push_back("refresh " + std::to_string(room)); };
    context.ShowMessage = [this](const std::string& m) { events.push_back("message " + m); };
    context.SetStatus = [this](const std::string& m) { events.push_back("status " + m); };
  }
  tcuarto_sector& Sector(int c, int r) { return At(project.Rooms[1], c, r); }
};

TEST_F(ButtonsFixture, RandomRunsOutsideGeometryModeOnly) {
  context.GeometryMode = true;
  const tcuarto before = project.Rooms[1];
  RunSurfaceButton(context, choices, TSurface::Floor);
  // In geometry mode the random choice only sets the status text; it takes no snapshot, does no
  // refresh and leaves the sectors alone.
  EXPECT_EQ(events, std::vector<std::string>{std::string("status ") + kRandomGeometryStatus});
  EXPECT_EQ(project.Rooms[1].Sectors, before.Sectors);

  events.clear();
  context.GeometryMode = false;
  choices.Surface = TSurfaceChoice::Random2;
  RunSurfaceButton(context, choices, TSurface::Floor);
  // The snapshot comes before the change and the refresh after it, both for the current room 1.
  EXPECT_EQ(events, (std::vector<std::string>{"snapshot 1", "refresh 1"}));
  EXPECT_EQ(Sector(3, 3).FloorShape, (std::array<int8_t, 4>{8, 8, 0, 0}));
  // The floor button must not touch the ceiling.
  EXPECT_EQ(Sector(3, 3).CeilingShape, before.Sectors[3][3].CeilingShape);
}

TEST_F(ButtonsFixture, TerrainNeedsTheBlockHighlightInAnyMode) {
  choices.Surface = TSurfaceChoice::Terrain;
  context.GeometryMode = true;
  RunSurfaceButton(context, choices, TSurface::Ceiling);
  // Without HighlightShown the terrain choice shows only the message, here in geometry mode too.
  EXPECT_EQ(events, std::vector<std::string>{std::string("message ") + kTerrainNeedsBlockMessage});
  events.clear();
  context.HighlightShown = true;
  context.Block = {2, 2, 3, 3};
  choices.IncludeTriangles = false;
  RunSurfaceButton(context, choices, TSurface::Ceiling);
  EXPECT_EQ(events, (std::vector<std::string>{"snapshot 1", "refresh 1"}));
  // Block 2..3 without triangles: (2,2) takes flat-pattern entry 1/0/0/0, and (3,2), the next
  // column, takes 1/0/0/1.
  EXPECT_EQ(Sector(2, 2).CeilingShape, (std::array<int8_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(Sector(3, 2).CeilingShape, (std::array<int8_t, 4>{1, 0, 0, 1}));
}

TEST_F(ButtonsFixture, TheArchButtonRunsTheChosenItem) {
  EXPECT_STREQ(ArchItemCaption(choices.Arch), "Arch #&1");
  EXPECT_STREQ(ArchItemCaption(TArchChoice::Vault), "&Vault");
  context.FloorStrength = 0;
  RunArchButton(context, choices);
  // Arch 1 runs along x, so the drop shows on the left edge; arch 2 runs along z, so it shows on
  // the front edge.
  EXPECT_EQ(Sector(4, 3).CeilingShape, (std::array<int8_t, 4>{0, 0, 1, 0}));  // along x
  choices.Arch = TArchChoice::Arch2;
  RunArchButton(context, choices);
  EXPECT_EQ(Sector(3, 4).CeilingShape, (std::array<int8_t, 4>{1, 0, 0, 0}));  // along z
  EXPECT_EQ(events, (std::vector<std::string>{"snapshot 1", "refresh 1", "snapshot 1", "refresh 1"}));

  events.clear();
  choices.Arch = TArchChoice::Vault;
  project.Rooms[1] = MakeRoom(10, 12, 3);
  RunArchButton(context, choices);
  // For a room that is not square the vault button shows the message first, then still takes a
  // snapshot and refreshes, since the vault is built anyway.
  EXPECT_EQ(events, (std::vector<std::string>{std::string("message ") + kVaultNotSquareMessage, "snapshot 1",
                                              "refresh 1"}));
}

TEST_F(ButtonsFixture, NothingRunsWithoutARoom) {
  // The unary plus turns each captureless lambda into a plain function pointer, so both fit one
  // initializer list. One spoils the room count and the other points CurrentRoom past the rooms.
  for (const auto& spoil : {+[](tcuarto_list& p) { p.RoomCount = 0; }, +[](tcuarto_list& p) { p.CurrentRoom = 9; }}) {
    tcuarto_list copy = project;
    spoil(copy);
    context.Project = &copy;
    RunSurfaceButton(context, choices, TSurface::Floor);
    RunArchButton(context, choices);
  }
  // Neither button may call any callback when there is no valid current room.
  EXPECT_TRUE(events.empty());
}

}  // namespace
