// Manual portal views: the target test, add, move, select, replace, delete
// and the elevation keys.
#include "object_fixture.h"

namespace objects_test {
namespace {

// Four rooms, with rooms 3 and 4 copies of room 1, and room 2 as the current room.
class PortalTest : public ObjectTest {
 protected:
  PortalTest()
  {
    project.RoomCount = 4;
    for (int r = 3; r <= 4; ++r) project.Rooms[static_cast<std::size_t>(r)] = project.Rooms[1];
    project.CurrentRoom = 2;
  }
};

TEST_F(PortalTest, TheTargetMustBeAnotherExistingRoom)
{
  struct Case {
    int target;
    bool accepted;
  } cases[] = {{2, false}, {5, false}, {1, true}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    Room(2).PortalCount = 0;
    messages.clear();
    snapshots.clear();
    panel.Portals.TargetRoom = c.target;
    Pick(1, 2, 2, 2);
    input->Handlers.AddPortal();
    EXPECT_EQ(Room(2).PortalCount, c.accepted ? 1 : 0) << c.target;
    EXPECT_EQ(messages.empty(), c.accepted) << c.target;
    // The test runs before the undo copy.
    EXPECT_EQ(snapshots.size(), c.accepted ? 1u : 0u) << c.target;
  }
  // This is the last accepted case, target 4, with the rest of the panel left at its defaults.
  EXPECT_EQ(Room(2).Portals[1], (tcuarto_portal{0, 4, 0, 1, 1, 2, 2}));
}

TEST_F(PortalTest, AddOnlyInTheCurrentRoomUpToTen)
{
  panel.Portals = {3, 4, 2, 5, 0};
  Pick(1, 1, 2, 2);
  // A pick in room 1, which is not the current room, adds nothing and shows no message.
  input->Handlers.AddPortal();
  EXPECT_EQ(Room(1).PortalCount, 0);
  // Ten adds fill slots 1 to 10 with the panel's values; the eleventh is refused with a plain
  // message.
  for (int i = 1; i <= 10; ++i) {
    Pick(1, 2, 2, 2);
    input->Handlers.AddPortal();
  }
  EXPECT_EQ(Room(2).Portals[10], (tcuarto_portal{5, 3, 0, 4, 2, 2, 2}));
  EXPECT_EQ(StatusTexts().back(), "2 Current Portal:10");
  snapshots.clear();
  input->Handlers.AddPortal();
  EXPECT_EQ(Room(2).PortalCount, 10);
  EXPECT_EQ(messages, (std::vector<std::string>{"P:Only 10 max portals per each room"}));
  // Nothing changed: the undo step before stays.
  EXPECT_TRUE(snapshots.empty());
}

// With no current portal a move does nothing and takes no undo copy; once portal 1 is current, the
// copy of room 2 comes before the move to column 3.
TEST_F(PortalTest, MoveTakesAnUndoCopyOnlyWhenAViewMoves)
{
  Pick(1, 2, 3, 3);
  input->Handlers.MovePortal();
  EXPECT_TRUE(snapshots.empty());
  Room(2).PortalCount = 1;
  Room(2).CurrentPortal = 1;
  input->Handlers.MovePortal();
  EXPECT_EQ(snapshots, (std::vector<int>{2}));
  EXPECT_EQ(Room(2).Portals[1].Column, 3);
}

TEST_F(PortalTest, CtrlClickOnASectorReadsItsWallDoorRoom)
{
  Room(2).Sectors[1][3].WallDoorRoom = 7;
  // A kind-1 pick at column 1, row 3 reads that sector's WallDoorRoom into the panel; a sector
  // without one gives 0.
  Pick(1, 2, 1, 3);
  input->Handlers.SelectPortal();
  EXPECT_EQ(panel.Portals.RoomSide, 7);
  Pick(1, 2, 2, 3);
  input->Handlers.SelectPortal();
  EXPECT_EQ(panel.Portals.RoomSide, 0);

  Room(2).PortalCount = 2;
  Room(2).Portals[2] = {4, 3, 0, 6, 7, 2, 2};
  // Kind 6 with index 2 makes portal 2 current and loads its side, target, width and length into
  // the panel.
  Pick(6, 2, 0, 0, 2);
  input->Handlers.SelectPortal();
  EXPECT_EQ(Room(2).CurrentPortal, 2);
  EXPECT_EQ(panel.Portals.Side, 4);
  EXPECT_EQ(panel.Portals.TargetRoom, 3);
  EXPECT_EQ(panel.Portals.Width, 6);
  EXPECT_EQ(panel.Portals.Length, 7);
}

TEST_F(PortalTest, DeleteReplaceAndElevation)
{
  Room(2).PortalCount = 3;
  for (int i = 1; i <= 3; ++i) Room(2).Portals[static_cast<std::size_t>(i)].Column = static_cast<uint16_t>(i);
  Room(2).CurrentPortal = 1;
  // Portal 3 moves into the deleted slot 1, so slot 1 now holds column 3.
  objects.DeletePortal();
  EXPECT_EQ(Room(2).PortalCount, 2);
  EXPECT_EQ(Room(2).Portals[1].Column, 3);
  EXPECT_EQ(Room(2).CurrentPortal, 1);

  std::vector<int> lifts;
  // Up raises Lift by one, while Left, Right and Down each lower it by one, giving 1, 0, -1, -2.
  for (TKeyCode key : {vk::Up, vk::Left, vk::Right, vk::Down}) {
    input->Handlers.AdjustPortalElevation(key);
    lifts.push_back(Room(2).Portals[1].Lift);
  }
  EXPECT_EQ(lifts, (std::vector<int>{1, 0, -1, -2}));

  panel.Portals.TargetRoom = 2;
  // Replacing with the current room as target is refused with a translated message.
  objects.ReplacePortal();
  EXPECT_EQ(messages, (std::vector<std::string>{"T:Invalid portal view room number"}));
  panel.Portals = {1, 9, 9, 2, 0};
  // Replace copies the panel into portal 1, but the Lift of -2 and column 3 stay as they were.
  objects.ReplacePortal();
  EXPECT_EQ(Room(2).Portals[1], (tcuarto_portal{2, 1, -2, 9, 9, 0, 3}));

  Room(2).CurrentPortal = 5;  // stale
  // A current index past the count makes both the delete and the elevation key do nothing.
  objects.DeletePortal();
  input->Handlers.AdjustPortalElevation(vk::Up);
  EXPECT_EQ(Room(2).PortalCount, 2);
}

}  // namespace
}  // namespace objects_test
