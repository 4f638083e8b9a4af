// Items: numbers, add, move, select, replace, delete with the trigger item,
// the keys and the trigger-item clicks.
#include "object_fixture.h"

namespace objects_test {
namespace {

// The panel offers moveable ids 0, 7, 15 and 0x10022, with index 1 (id 7) selected. AddAt places
// an item on the picked sector of the given room.
class ItemTest : public ObjectTest {
 protected:
  ItemTest()
  {
    panel.Items.MoveableIds = {0, 7, 15, 0x10022};
    panel.Items.Selected = 1;
  }
  void AddAt(int room, int column, int row)
  {
    Pick(1, room, column, row);
    input->Handlers.AddItem();
  }
};

// Items get ids 1 and 2. Deleting item 2 does not free its number: the next item is 3, and
// NextItemId and the fixture counter both read 3.
TEST_F(ItemTest, NumbersAreNeverGivenTwice)
{
  AddAt(1, 2, 2);
  AddAt(1, 3, 2);
  EXPECT_EQ(project.Items[1].Id, 1u);
  EXPECT_EQ(project.Items[2].Id, 2u);
  objects.DeleteItem();  // item 2 is current
  AddAt(1, 4, 2);
  EXPECT_EQ(project.Items[2].Id, 3u);
  EXPECT_EQ(project.NextItemId, 3);
  EXPECT_EQ(counter, 3);

  // A counter behind the numbers of the items moves past them.
  counter = 0;
  AddAt(1, 4, 3);
  EXPECT_EQ(project.Items[3].Id, 4u);
}

// The next number must fit 16 bits. A counter of 65535 leaves none and the add is refused, while
// 65534 gives 65535.
TEST_F(ItemTest, NumbersAboveSixteenBitsAreRefused)
{
  counter = 65535;
  AddAt(1, 2, 2);
  EXPECT_EQ(project.ItemCount, 0);
  EXPECT_EQ(messages, (std::vector<std::string>{"T:No more item numbers: the highest is 65535"}));
  counter = 65534;
  AddAt(1, 2, 2);
  ASSERT_EQ(project.ItemCount, 1);
  EXPECT_EQ(project.Items[1].Id, 65535u);
}

TEST_F(ItemTest, AddTakesTheGroupAndResetsAmount)
{
  panel.Items.Amount = 4;
  // Flag i sets bit i+1. Flags 0, 2 and 6 give 2 + 8 + 128 = 138.
  panel.Items.Flags = {true, false, true, false, false, false, true};  // "1", "3", "I"
  panel.Items.Ocb = 9;
  panel.Items.Selected = 3;
  panel.Placement = {9, -2, 1, 2, 3};
  // Selected index 3 is 0x10022, stored as 0x22. Amount 4 is taken, and the panel's amount then
  // resets to 1.
  AddAt(2, 3, 4);
  ASSERT_EQ(project.ItemCount, 1);
  const tproject_item& it = project.Items[1];
  EXPECT_EQ(it.Amount, 4);
  EXPECT_EQ(it.Flags, 138);
  EXPECT_EQ(it.Moveable, 0x22);  // the low 16 bits of the object id
  EXPECT_EQ(it.Room, 2);
  EXPECT_EQ(it.Column, 3);
  EXPECT_EQ(it.Row, 4);
  EXPECT_EQ(it.Height, -2);
  EXPECT_EQ(it.Orientation, 9);
  EXPECT_EQ(it.Ocb, 9);
  EXPECT_EQ(panel.Items.Amount, 1);
  EXPECT_EQ(StatusTexts().back(), "1 Num Items in Level:1");
}

// The same sector with the same facing is a duplicate. Facing 1 makes the third add differ, so it
// is accepted.
TEST_F(ItemTest, DuplicateTestIncludesTheFacing)
{
  AddAt(1, 2, 2);
  AddAt(1, 2, 2);
  EXPECT_EQ(project.ItemCount, 1);
  EXPECT_EQ(messages, (std::vector<std::string>{"T:Duplicated Item properties at sector"}));
  panel.Placement.Facing = 1;
  AddAt(1, 2, 2);
  EXPECT_EQ(project.ItemCount, 2);
  // A move onto the item's own sector is a duplicate too.
  Pick(1, 1, 2, 2);
  // Item 2 is current and already stands at (2, 2), so this move is refused with a second message.
  // The move to room 2, column 5 succeeds.
  input->Handlers.MoveItem();
  EXPECT_EQ(messages.size(), 2u);
  Pick(1, 2, 5, 4);
  input->Handlers.MoveItem();
  EXPECT_EQ(project.Items[2].Room, 2);
  EXPECT_EQ(project.Items[2].Column, 5);
}

TEST_F(ItemTest, TheThousandTwentyFifthIsRefused)
{
  project.ItemCount = kMaxItems;
  AddAt(1, 2, 2);
  EXPECT_EQ(project.ItemCount, kMaxItems);
  EXPECT_EQ(messages, (std::vector<std::string>{"T:Only 1024 max Items per level"}));
}

TEST_F(ItemTest, DeleteKeepsTheTriggerItemOnItsItem)
{
  // Four items carry ids 11 to 14, and delete moves the last item into the deleted slot.
  // TriggerItem follows its record: trigger 4 becomes 2 when item 2 goes, trigger 3 stays 3, and
  // it turns 0 when its own item is deleted.
  struct Case {
    int current;       // the item deleted (of 4)
    int triggerItem;   // before
    int expectTriggerItem;
  } cases[] = {{2, 2, 0}, {2, 4, 2}, {2, 3, 3}, {4, 4, 0}, {1, 4, 1}};
  for (const Case& c : cases) {
    project.ItemCount = 4;
    for (int i = 1; i <= 4; ++i) project.Items[static_cast<std::size_t>(i)].Id = static_cast<uint32_t>(10 + i);
    project.CurrentItem = static_cast<int16_t>(c.current);
    project.TriggerItem = static_cast<int16_t>(c.triggerItem);
    const uint32_t triggerId = project.Items[static_cast<std::size_t>(c.triggerItem)].Id;
    objects.DeleteItem();
    EXPECT_EQ(project.ItemCount, 3);
    EXPECT_EQ(project.TriggerItem, c.expectTriggerItem) << c.current << " " << c.triggerItem;
    if (c.expectTriggerItem != 0) {
      EXPECT_EQ(project.Items[static_cast<std::size_t>(c.expectTriggerItem)].Id, triggerId);
    }
  }
}

// The trigger names item 2's id both as its item and in a command value. After the delete and a
// new add, no item's id matches it, neither in full nor in its low 16 bits.
TEST_F(ItemTest, ATriggerNamingADeletedItemNamesNoOtherItem)
{
  for (int c = 2; c <= 4; ++c) AddAt(1, c, 2);
  tproject_trigger trigger;
  trigger.Item = project.Items[2].Id;
  trigger.CommandCount = 1;
  trigger.Commands[1].Value = static_cast<int32_t>(project.Items[2].Id);
  project.Triggers = {trigger};
  project.TriggerCount = 1;
  project.CurrentItem = 2;
  objects.DeleteItem();
  AddAt(1, 5, 3);
  for (int i = 1; i <= project.ItemCount; ++i) {
    EXPECT_NE(project.Items[static_cast<std::size_t>(i)].Id, trigger.Item);
    EXPECT_NE(project.Items[static_cast<std::size_t>(i)].Id & 0xFFFFu,
              static_cast<uint32_t>(trigger.Commands[1].Value) & 0xFFFFu);
  }
}

TEST_F(ItemTest, SelectLoadsTheGroupAndTheKeysAdjust)
{
  project.ItemCount = 1;
  // The flags value 2 + 64 sets bits 1 and 6, which Select shows as panel flags 0 and 5.
  project.Items[1] = {5, 1, 2, 2, 3, 15, 6, 1, 2, 3, 2 + 64, 3, -4, 0x777777, 0xFFFF, 0, 0};
  // The fifth Pick argument is the object index, here item 1.
  Pick(3, 1, 2, 2, 1);
  input->Handlers.SelectItem();
  EXPECT_EQ(panel.Placement, (TPlacement{6, 3, 1, 2, 3}));
  EXPECT_EQ(panel.Items.Selected, 2);
  EXPECT_EQ(panel.Items.Ocb, -1);
  EXPECT_EQ(panel.Items.Flags, (std::array<bool, 7>{true, false, false, false, false, true, false}));
  EXPECT_EQ(project.CurrentItem, 1);
  EXPECT_EQ(messages.back(), "centre item preview");

  // TurnItem leaves orientation 0, and RotateItem then steps it to 1.
  input->Handlers.TurnItem();
  EXPECT_EQ(project.Items[1].Orientation, 0);
  objects.RotateItem();
  EXPECT_EQ(project.Items[1].Orientation, 1);
  // Down lowers the height from 3 to 2, and Left with the first flag leaves AdjustX at 0. The
  // reset zeroes height, AdjustZ and the panel's height.
  input->Handlers.AdjustItem(vk::Down, false, false);
  input->Handlers.AdjustItem(vk::Left, true, false);
  EXPECT_EQ(project.Items[1].Height, 2);
  EXPECT_EQ(project.Items[1].AdjustX, 0);
  input->Handlers.ResetItemPlacement();
  EXPECT_EQ(project.Items[1].Height, 0);
  EXPECT_EQ(project.Items[1].AdjustZ, 0);
  EXPECT_EQ(panel.Placement.Height, 0);

  // Replace takes moveable index 3 (0x22) and amount 5, then resets the panel's amount to 1.
  panel.Items.Selected = 3;
  panel.Items.Amount = 5;
  objects.ReplaceItem();
  EXPECT_EQ(project.Items[1].Moveable, 0x22);
  EXPECT_EQ(project.Items[1].Amount, 5);
  EXPECT_EQ(panel.Items.Amount, 1);

  // A stale current item: nothing is indexed.
  project.CurrentItem = 2;
  const tproject_item before = project.Items[1];
  objects.ReplaceItem();
  objects.DeleteItem();
  input->Handlers.AdjustItem(vk::Up, false, false);
  EXPECT_EQ(project.ItemCount, 1);
  EXPECT_EQ(project.Items[1], before);
}

// The first flag acts like Alt. On the current trigger item it clears TriggerItem. On another item
// it makes that item the trigger item and clears its mark.
TEST_F(ItemTest, TriggerClicksMarkItemsAndSectors)
{
  project.ItemCount = 2;
  project.Items[1].Id = 7;
  project.Items[2].Id = 8;
  project.TriggerItem = 1;
  Pick(3, 1, 2, 2, 1);
  input->Handlers.PickTriggerItem(true, false);  // Alt on the trigger item clears it
  EXPECT_EQ(project.TriggerItem, 0);
  Pick(3, 1, 2, 2, 2);
  project.Items[2].TriggerMark = 1;
  input->Handlers.PickTriggerItem(true, false);
  EXPECT_EQ(project.TriggerItem, 2);
  EXPECT_EQ(project.Items[2].TriggerMark, 0);
  // A plain click marks the item and drops the trigger item, and the status shows the item's id in
  // angle brackets.
  input->Handlers.PickTriggerItem(false, false);  // a plain click marks and drops it
  EXPECT_EQ(project.Items[2].TriggerMark, 1);
  EXPECT_EQ(project.TriggerItem, 0);
  EXPECT_EQ(StatusTexts().back(), "1 Item:<8>");

  project.Triggers.resize(3);
  project.TriggerCount = 3;
  Room(1).Sectors[3][2].Trigger = 3;
  Pick(1, 1, 3, 2);
  input->Handlers.PickTriggerItem(false, true);
  EXPECT_EQ(messages.back(), "trigger line 2");
  EXPECT_EQ(StatusTexts().back(), "1 Room:1 Column:3 Row:2");
  input->Handlers.PickTriggerItem(false, false);
  EXPECT_EQ(Room(1).Sectors[3][2].Marked, 1);
}

}  // namespace
}  // namespace objects_test
