// The items of the project: add, select, move, replace, rotate, delete, the
// keys and the trigger-item clicks.
#include <algorithm>

#include "editor/objects/adjust_placed.h"
#include "editor/objects/object_editor.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// Shown by both add and move when another item already has the same type, sector and placement.
constexpr const char* kDuplicateItem = "Duplicated Item properties at sector";

// Indexes the list directly; every caller first checks ValidCurrentItem.
tproject_item& CurrentItemOf(tcuarto_list& project)
{
  return project.Items[static_cast<std::size_t>(project.CurrentItem)];
}

// Wraps a facing of 0 to 7: 7 + 1 gives 0, 6 + 2 gives 0 and 7 + 2 gives 1. A step above 8 would
// still leave the range.
int Facing(int facing, int step) { return facing + step > 7 ? facing + step - 8 : facing + step; }

}  // namespace

void TObjectEditor::ShowItemCount() { StatusCount(1, "Num Items in Level:", project_.ItemCount); }

void TObjectEditor::ItemsMode(bool down)
{
  // The placement values go back to zero, so the first item of the session is placed plain.
  SetMode(EditorMode::Items, down);
  panel_.Placement = {};
  input_.RefreshItems();
}

bool TObjectEditor::ItemExistsAt(int room, int type, int row, int column, int height, int facing, int x, int y,
                                 int z) const
{
  // Never reads past the array, even if the count is above the limit.
  const int count = std::min<int>(project_.ItemCount, kMaxItems);
  for (int i = 1; i <= count; ++i) {
    const tproject_item& it = project_.Items[static_cast<std::size_t>(i)];
    // A duplicate needs all nine values equal; the type is compared as the low 16 bits of
    // Moveable.
    if (static_cast<uint16_t>(it.Moveable) == type && it.Room == room && it.Column == column && it.Row == row &&
        it.Height == height && it.Orientation == facing && it.AdjustX == x && it.AdjustY == y && it.AdjustZ == z)
      return true;
  }
  return false;
}

uint8_t TObjectEditor::ItemFlagBits() const
{
  uint8_t bits = 0;
  for (std::size_t b = 0; b < panel_.Items.Flags.size(); ++b)
    if (panel_.Items.Flags[b]) bits = static_cast<uint8_t>(bits | (2u << b));
  return bits;
}

int TObjectEditor::SelectedMoveableId() const
{
  const TItemsGroup& g = panel_.Items;
  // Returns -1 when no line is selected or the selection is past the list; otherwise the id's low
  // 16 bits.
  if (g.Selected < 0 || static_cast<std::size_t>(g.Selected) >= g.MoveableIds.size()) return -1;
  return static_cast<uint16_t>(g.MoveableIds[static_cast<std::size_t>(g.Selected)]);
}

void TObjectEditor::AddItem()
{
  // With no moveables in the list, Add does nothing at all, not even the select click.
  if (panel_.Items.MoveableIds.empty()) return;
  const TPickTag& pick = input_.PickResult;
  // A click on an item (pick kind 3) only makes it current.
  if (PickIsObject(3, project_.ItemCount, kMaxItems)) {
    project_.CurrentItem = static_cast<int16_t>(pick.ObjectIndex);
    input_.RefreshItems();
    return;
  }
  if (!PickIsSector()) return;
  TakePick();
  const int type = SelectedMoveableId();
  if (type < 0) return;
  const TPlacement& p = panel_.Placement;
  // The test uses the panel's placement, the same values that the new item will get.
  if (ItemExistsAt(pick.Room, type, pick.Row, pick.Column, static_cast<int16_t>(p.Height),
                   static_cast<uint8_t>(p.Facing), p.AdjustX, p.AdjustY, p.AdjustZ)) {
    ShowMessageT(kDuplicateItem);
    return;
  }
  if (project_.ItemCount >= kMaxItems) {
    project_.ItemCount = kMaxItems;
    ShowMessageT("Only 1024 max Items per level");
    return;
  }
  // A counter that a project left behind the numbers its items bear moves
  // past them, so that no number is given twice.
  int64_t counter = std::max(itemIdCounter_, 0);
  // Scans every item's number to find the highest in use.
  for (int i = 1; i <= project_.ItemCount; ++i)
    counter = std::max<int64_t>(counter, project_.Items[static_cast<std::size_t>(i)].Id);
  // Item commands of the triggers carry 16-bit numbers: a higher number
  // would make them name another item.
  if (counter + 1 > kHighestItemId) {
    ShowMessageT("No more item numbers: the highest is 65535");
    return;
  }
  // The raised counter is kept even if the item ends up not being added.
  itemIdCounter_ = static_cast<int>(counter);
  ++project_.ItemCount;
  tproject_item& it = project_.Items[static_cast<std::size_t>(project_.ItemCount)];
  it = {};
  // Counter 7 with items numbered up to 12 gives counter 12, and the new item is 13.
  it.Id = static_cast<uint32_t>(itemIdCounter_ + 1);
  it.Moveable = static_cast<int16_t>(type);
  it.Room = pick.Room;
  it.Column = pick.Column;
  it.Row = pick.Row;
  it.Height = static_cast<int16_t>(p.Height);
  it.Orientation = static_cast<uint8_t>(p.Facing);
  it.AdjustX = p.AdjustX;
  it.AdjustY = p.AdjustY;
  it.AdjustZ = p.AdjustZ;
  it.Light = static_cast<int8_t>(panel_.Items.Light);
  it.Colour = panel_.Items.Colour;
  it.Amount = static_cast<uint8_t>(panel_.Items.Amount);
  it.Ocb = static_cast<uint16_t>(panel_.Items.Ocb);
  it.Flags = ItemFlagBits();
  it.LevelIndex = 0;
  it.TriggerMark = 0;
  project_.CurrentItem = project_.ItemCount;
  // The counter now equals the number just given, and the project's copy follows it.
  ++itemIdCounter_;
  project_.NextItemId = static_cast<uint16_t>(itemIdCounter_);
  // The amount goes back to 1 after each add, and the panel is told so that it shows 1.
  panel_.Items.Amount = 1;
  Notify(prompts_.PanelChanged);
  ShowItemCount();
  input_.RefreshItems();
  TellWall("Item", project_.ItemCount);
}

void TObjectEditor::MoveItem()
{
  if (!PickIsSector() || !ValidCurrentItem(project_)) return;
  const TPickTag& pick = input_.PickResult;
  tproject_item& it = CurrentItemOf(project_);
  // The test uses the item's own type and placement at the new sector; clicking its own sector
  // finds the item itself and shows the message.
  if (ItemExistsAt(pick.Room, static_cast<uint16_t>(it.Moveable), pick.Row, pick.Column, it.Height,
                   it.Orientation, it.AdjustX, it.AdjustY, it.AdjustZ)) {
    ShowMessageT(kDuplicateItem);
    return;
  }
  // The pick is taken only after the test passes.
  TakePick();
  it.Room = pick.Room;
  it.Row = pick.Row;
  it.Column = pick.Column;
  ShowItemCount();
  input_.RefreshItems();
  TellWall("Item", project_.CurrentItem);
}

void TObjectEditor::LoadItemPanel(const tproject_item& it)
{
  // The placement takes the item's facing, height and offsets, so the keys and the next add start
  // from them.
  panel_.Placement = {it.Orientation, it.Height, it.AdjustX, it.AdjustY, it.AdjustZ};
  TItemsGroup& g = panel_.Items;
  g.Light = it.Light;
  g.Colour = it.Colour;
  g.Amount = it.Amount;
  g.Ocb = static_cast<int16_t>(it.Ocb);
  // A moveable the base level does not hold selects no line.
  const auto line = std::find_if(g.MoveableIds.begin(), g.MoveableIds.end(),
                                 [&](uint32_t id) { return static_cast<uint16_t>(id) == static_cast<uint16_t>(it.Moveable); });
  // -1 when the item's moveable is not in the list.
  g.Selected = line == g.MoveableIds.end() ? -1 : static_cast<int>(line - g.MoveableIds.begin());
  // The reverse of ItemFlagBits: bit b + 1 checks box b.
  for (std::size_t b = 0; b < g.Flags.size(); ++b) g.Flags[b] = (it.Flags & (2u << b)) != 0;
}

void TObjectEditor::SelectItem()
{
  if (!PickIsObject(3, project_.ItemCount, kMaxItems)) return;
  const int index = input_.PickResult.ObjectIndex;
  // The panel is loaded before the item becomes current.
  LoadItemPanel(project_.Items[static_cast<std::size_t>(index)]);
  Notify(prompts_.PanelChanged);
  Notify(prompts_.CentreItemPreview);
  project_.CurrentItem = static_cast<int16_t>(index);
  ShowItemCount();
  input_.RefreshItems();
}

void TObjectEditor::ShowItemPreview()
{
  // ItemsAuto chooses between centring the preview and only redrawing it.
  Notify(panel_.ItemsAuto ? prompts_.CentreItemPreview : prompts_.RedrawItemPreview);
}

void TObjectEditor::ItemListClick()
{
  ShowItemPreview();
  // Height and offsets go back to 0 for the newly chosen type; the facing stays.
  panel_.Placement.Height = 0;
  panel_.Placement.AdjustX = panel_.Placement.AdjustY = panel_.Placement.AdjustZ = 0;
}

void TObjectEditor::ReplaceItem()
{
  if (!ValidCurrentItem(project_)) return;
  // With no line selected, the item keeps its old type and all its values.
  const int type = SelectedMoveableId();
  if (type < 0) return;
  tproject_item& it = CurrentItemOf(project_);
  it.Moveable = static_cast<int16_t>(type);
  it.Light = static_cast<int8_t>(panel_.Items.Light);
  it.Colour = panel_.Items.Colour;
  it.Amount = static_cast<uint8_t>(panel_.Items.Amount);
  it.Ocb = static_cast<uint16_t>(panel_.Items.Ocb);
  it.Flags = ItemFlagBits();
  panel_.Items.Amount = 1;
  Notify(prompts_.PanelChanged);
  input_.RefreshItems();
  host_.ClearActiveControl();
}

void TObjectEditor::RotateItem()
{
  if (panel_.Items.MoveableIds.empty() || !ValidCurrentItem(project_)) return;
  tproject_item& it = CurrentItemOf(project_);
  // One step of the eight facings, and the placement follows so the next item faces the same way.
  it.Orientation = static_cast<uint8_t>(Facing(it.Orientation, 1));
  panel_.Placement.Facing = it.Orientation;
  input_.RefreshItems();
  host_.ClearActiveControl();
}

void TObjectEditor::DeleteItem()
{
  if (!ValidCurrentItem(project_)) return;
  const int deleted = project_.CurrentItem;
  const int last = project_.ItemCount;
  // The last record fills the gap, so the list stays packed from 1.
  project_.Items[static_cast<std::size_t>(deleted)] = project_.Items[static_cast<std::size_t>(last)];
  --project_.ItemCount;
  project_.CurrentItem = std::min(project_.CurrentItem, project_.ItemCount);
  // The trigger item is named by its place in the list: it follows the
  // record that moved, and goes when its item goes. Triggers name items by
  // number, and numbers are never given again.
  if (project_.TriggerItem == deleted)
    project_.TriggerItem = 0;
  else if (project_.TriggerItem == last)
    project_.TriggerItem = static_cast<int16_t>(deleted);
  // A new count is shown; the current item is not.
  StatusCount(1, "Items in Level:", project_.ItemCount);
  input_.RefreshItems();
  host_.ClearActiveControl();
}

void TObjectEditor::AdjustItem(TKeyCode key, bool shift, bool ctrl)
{
  if (!ValidCurrentItem(project_)) return;
  tproject_item& it = CurrentItemOf(project_);
  // The shared arrow-key code changes the item and the panel placement together.
  AdjustPlaced(it, key, shift, ctrl);
  input_.RefreshItems();
}

void TObjectEditor::TurnItem()
{
  if (panel_.Items.MoveableIds.empty() || !ValidCurrentItem(project_)) return;
  tproject_item& it = CurrentItemOf(project_);
  // Two steps of the eight: 6 becomes 0 and 7 becomes 1.
  it.Orientation = static_cast<uint8_t>(Facing(it.Orientation, 2));
  panel_.Placement.Facing = it.Orientation;
  input_.RefreshItems();
}

void TObjectEditor::ResetItemPlacement()
{
  if (panel_.Items.MoveableIds.empty() || !ValidCurrentItem(project_)) return;
  tproject_item& it = CurrentItemOf(project_);
  // Height and offsets go to 0; the facing stays.
  it.Height = it.AdjustX = it.AdjustY = it.AdjustZ = 0;
  panel_.Placement.Height = 0;
  panel_.Placement.AdjustX = panel_.Placement.AdjustY = panel_.Placement.AdjustZ = 0;
  input_.RefreshItems();
}

void TObjectEditor::PickTriggerItem(bool alt, bool ctrl)
{
  const TPickTag& pick = input_.PickResult;
  if (PickIsObject(3, project_.ItemCount, kMaxItems)) {
    const int i = pick.ObjectIndex;
    tproject_item& it = project_.Items[static_cast<std::size_t>(i)];
    // Without Alt the click toggles the item's mark and drops it as trigger item; with Alt it
    // toggles being the trigger item and clears the mark. Either way this item ends up as at most
    // one of the two.
    if (!alt) {
      it.TriggerMark = it.TriggerMark != 0 ? 0 : 1;
      if (project_.TriggerItem == i) project_.TriggerItem = 0;
    } else {
      project_.TriggerItem = static_cast<int16_t>(project_.TriggerItem == i ? 0 : i);
      it.TriggerMark = 0;
    }
    // The item's number is shown, not its place in the list.
    Status(1, "Item:<" + std::to_string(it.Id) + ">");
    input_.RefreshRoomLayer(-1);
    return;
  }
  if (!PickIsSector()) return;
  TakePick();
  Status(1, "Room:" + std::to_string(pick.Room) + " Column:" + std::to_string(pick.Column) +
                " Row:" + std::to_string(pick.Row));
  // The sector is taken without a null check, after PickIsSector has passed.
  tcuarto_sector& sector = *SectorOf(*PickedRoom(), pick.Column, pick.Row);
  if (ctrl) {
    if (sector.Trigger != 0 && ValidTrigger(project_, sector.Trigger) && prompts_.SelectTriggerLine)
      prompts_.SelectTriggerLine(sector.Trigger - 1);
    return;
  }
  // A plain click toggles the sector's mark between 0 and 1.
  sector.Marked = sector.Marked != 0 ? 0 : 1;
  input_.RefreshRoomLayer(pick.Room);
}
