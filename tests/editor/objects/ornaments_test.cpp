// Ornaments: add, move, select, the list click, replace, rotate, delete, the
// keys and "Update Ornaments".
#include "object_fixture.h"

namespace objects_test {
namespace {

class OrnamentTest : public ObjectTest {
 protected:
  OrnamentTest()
  {
    panel.Statics.StaticCount = 4;
    panel.Statics.Selected = 2;
  }
  void AddAt(int column, int row)
  {
    Pick(1, 1, column, row);
    input->Handlers.AddOrnament();
  }
};

TEST_F(OrnamentTest, AddTakesThePlacementAndRefusesADuplicate)
{
  // The expected ornament below holds these five placement values, followed by the panel's colour
  // and light.
  panel.Placement = {3, 2, 1, -1, 5};
  panel.Statics.Colour = 0x808080;
  panel.Statics.Light = 12;
  AddAt(2, 3);
  ASSERT_EQ(Room(1).OrnamentCount, 1);
  const tcuarto_ornament& o = Room(1).Ornaments[1];
  EXPECT_EQ(o, (tcuarto_ornament{2, 3, 2, 2, 3, 1, -1, 5, 0x808080, 12}));
  EXPECT_EQ(StatusTexts().back(), "1 Ornaments in room:1");

  // The same sector with the same placement is refused with a translated message, and the count
  // stays at 1.
  AddAt(2, 3);
  EXPECT_EQ(Room(1).OrnamentCount, 1);
  EXPECT_EQ(messages, (std::vector<std::string>{"T:Duplicated ornament properties in sector"}));
  panel.Placement.Height = 3;  // one step up: no duplicate
  AddAt(2, 3);
  EXPECT_EQ(Room(1).OrnamentCount, 2);

  // Without a base level nothing is added.
  panel.Statics.StaticCount = 0;
  AddAt(4, 4);
  EXPECT_EQ(Room(1).OrnamentCount, 2);
}

// At 128 ornaments the next add is refused with the plain, untranslated message, so 128 is the
// most a room holds.
TEST_F(OrnamentTest, TheHundredTwentyNinthIsRefused)
{
  Room(1).OrnamentCount = 128;
  AddAt(2, 2);
  EXPECT_EQ(Room(1).OrnamentCount, 128);
  EXPECT_EQ(messages, (std::vector<std::string>{"P:Only 128 max Ornaments per each room"}));
}

// Moving an ornament onto the sector it already stands on counts as a duplicate and gives one
// message; a free sector moves it.
TEST_F(OrnamentTest, MoveOntoItsOwnSectorIsADuplicate)
{
  AddAt(2, 2);
  Pick(1, 1, 2, 2);
  input->Handlers.MoveOrnament();
  EXPECT_EQ(messages.size(), 1u);
  Pick(1, 1, 4, 3);
  input->Handlers.MoveOrnament();
  EXPECT_EQ(Room(1).Ornaments[1].Column, 4);
  EXPECT_EQ(Room(1).Ornaments[1].Row, 3);
}

TEST_F(OrnamentTest, SelectLoadsThePlacementAndTheNextAddCopiesIt)
{
  Room(1).OrnamentCount = 1;
  Room(1).Ornaments[1] = {1, 2, 2, 3, 5, 1, 2, 3, 0x111111, -1};
  // Kind 2 with index 1 picks the ornament by its index; selecting it loads its placement into the
  // panel, sets the pick room and centres the static preview.
  Pick(2, 1, 2, 2, 1);
  input->Handlers.SelectOrnament();
  EXPECT_EQ(panel.Placement, (TPlacement{5, 3, 1, 2, 3}));
  EXPECT_EQ(panel.Statics.Selected, 1);
  EXPECT_EQ(panel.Statics.Light, -1);
  EXPECT_EQ(input->LastPickRoom, 1);
  EXPECT_EQ(messages.back(), "centre static preview");
  AddAt(4, 4);
  const tcuarto_ornament& o = Room(1).Ornaments[2];
  EXPECT_EQ(o.Height, 3);
  EXPECT_EQ(o.Orientation, 5);
  EXPECT_EQ(o.AdjustZ, 3);

  // A mesh the base level does not hold selects no line.
  Room(1).Ornaments[1].Mesh = 40;
  Pick(2, 1, 2, 2, 1);
  input->Handlers.SelectOrnament();
  EXPECT_EQ(panel.Statics.Selected, -1);

  // A click in the static list keeps the facing, 5 here, and zeroes the height and the three
  // offsets.
  objects.StaticListClick();
  EXPECT_EQ(panel.Placement, (TPlacement{5, 0, 0, 0, 0}));
}

// Orientation wraps after 8 steps: eight rotates from 0 give 1 to 7 and then 0; TurnOrnament adds
// two, so four turns run 2, 4, 6, 0.
TEST_F(OrnamentTest, RotateStepsByOneAndEnterByTwo)
{
  AddAt(2, 2);
  std::vector<int> rotate, turn;
  for (int i = 0; i < 8; ++i) {
    objects.RotateOrnament();
    rotate.push_back(Room(1).Ornaments[1].Orientation);
  }
  EXPECT_EQ(rotate, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
  for (int i = 0; i < 4; ++i) {
    input->Handlers.TurnOrnament();
    turn.push_back(Room(1).Ornaments[1].Orientation);
  }
  EXPECT_EQ(turn, (std::vector<int>{2, 4, 6, 0}));
  // Rotating changes the ornament only, so the panel's facing stays at 0.
  EXPECT_EQ(panel.Placement.Facing, 0);
}

// With no pick room, the button calls fall back to room 1's current ornament, while the turn and
// adjust keys change nothing.
TEST_F(OrnamentTest, ButtonsFallBackToTheCurrentRoomTheKeysDoNot)
{
  Room(1).OrnamentCount = 1;
  Room(1).CurrentOrnament = 1;
  input->LastPickRoom = 0;
  objects.RotateOrnament();
  EXPECT_EQ(Room(1).Ornaments[1].Orientation, 1);
  input->Handlers.TurnOrnament();
  input->Handlers.AdjustOrnament(vk::Up, false, false);
  EXPECT_EQ(Room(1).Ornaments[1].Orientation, 1);
  EXPECT_EQ(Room(1).Ornaments[1].Height, 0);
  objects.DeleteOrnament();
  EXPECT_EQ(Room(1).OrnamentCount, 0);
}

TEST_F(OrnamentTest, DeleteMovesTheLastIntoTheCurrentPlace)
{
  // Ornaments go into columns 2, 3 and 4; deleting slot 1 moves the last one, the column-4
  // ornament, into that slot.
  for (int c = 2; c <= 4; ++c) AddAt(c, 2);
  Room(1).CurrentOrnament = 1;
  objects.DeleteOrnament();
  EXPECT_EQ(Room(1).OrnamentCount, 2);
  EXPECT_EQ(Room(1).Ornaments[1].Column, 4);
  EXPECT_EQ(Room(1).CurrentOrnament, 1);
  Room(1).CurrentOrnament = 9;  // stale: nothing happens
  objects.DeleteOrnament();
  EXPECT_EQ(Room(1).OrnamentCount, 2);
}

// The table shows the key rules: Up raises the height and Down lowers it but not below 0; Shift
// with Right moves X and with Up moves Z, Ctrl with Up moves Y, and Shift with Ctrl changes
// nothing.
TEST_F(OrnamentTest, KeysAdjustHeightAndOffsetsHeightStaysAtZero)
{
  AddAt(2, 2);
  struct Case {
    TKeyCode key;
    bool shift, ctrl;
    int height, x, y, z;
  } cases[] = {
      {vk::Up, false, false, 1, 0, 0, 0},  {vk::Down, false, false, 0, 0, 0, 0},
      {vk::Down, false, false, 0, 0, 0, 0}, {vk::Right, true, false, 0, 1, 0, 0},
      {vk::Up, true, false, 0, 1, 0, 1},   {vk::Up, false, true, 0, 1, 1, 1},
      {vk::Up, true, true, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    input->Handlers.AdjustOrnament(c.key, c.shift, c.ctrl);
    const tcuarto_ornament& o = Room(1).Ornaments[1];
    EXPECT_EQ((std::vector<int>{o.Height, o.AdjustX, o.AdjustY, o.AdjustZ}),
              (std::vector<int>{c.height, c.x, c.y, c.z}));
  }
  EXPECT_EQ(StatusTexts().back(), "1 Adjustment:1  1  1");
}

TEST_F(OrnamentTest, UpdateOrnamentsLightsThoseWithinTheFallOff)
{
  tcuarto& room = Room(1);
  room.AmbientLevel = 20;
  room.LightCount = 1;
  room.CurrentLight = 1;
  room.Lights[1] = {2, 2, 0, 0x00AA00, 5, 2, 0, 0, 1, 0};
  room.OrnamentCount = 3;
  room.Ornaments[1] = {0, 2, 3, 0, 0, 0, 0, 0, 0x1, 7};  // 1 sector away: d = -1
  room.Ornaments[2] = {0, 2, 5, 0, 0, 0, 0, 0, 0x2, 7};  // 3 sectors away: d = 1
  room.Ornaments[3] = {0, 3, 3, 2, 0, 0, 0, 0, 0x3, 7};  // sqrt(2.25) - 2 = -0.5
  // Only ornaments that pass the fall-off test take the light's colour and a new level; ornament
  // 2, with d = 1, keeps colour 0x2 and light 7.
  objects.UpdateOrnaments();
  EXPECT_EQ(room.Ornaments[1].Colour, 0x00AA00u);
  EXPECT_EQ(room.Ornaments[1].Light, 13);  // 20 - 5 - 1 - 1
  EXPECT_EQ(room.Ornaments[2].Colour, 0x2u);
  EXPECT_EQ(room.Ornaments[2].Light, 7);
  EXPECT_EQ(room.Ornaments[3].Light, 13);  // 14 - 0.5 truncated
}

}  // namespace
}  // namespace objects_test
