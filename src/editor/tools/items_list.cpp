/*
 * Builds the items list window's text lines and applies its two selections to the project's item
 * records. Items sit 1-based in project.Items, so list line k stands for item k+1. ListedItems
 * clamps ItemCount to 0..kMaxItems, so a stored count outside that range never indexes past the
 * array.
 */
#include "editor/tools/items_list.h"

#include <algorithm>
#include <cstddef>


namespace {

std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

int ListedItems(const tcuarto_list& project)
{
  return std::clamp<int>(project.ItemCount, 0, kMaxItems);
}

}  // namespace

std::vector<std::string> ItemsListLines(const tcuarto_list& project, const TMoveableCatalog& catalog)
{
  std::vector<std::string> lines;
  const int count = ListedItems(project);
  for (int i = 1; i <= count; ++i) {
    const tproject_item& item = project.Items[Slot(i)];
    std::string line = std::to_string(item.Id) + ".- ";
    if (item.Moveable >= 0 && item.Moveable < kMoveableCatalogSize) line += catalog[Slot(item.Moveable)].Name;
    lines.push_back(std::move(line));
  }
  return lines;
}

int ItemOfListLine(const tcuarto_list& project, int line)
{
  return line >= 0 && line < ListedItems(project) ? line + 1 : 0;
}

void ToggleTriggerMarks(tcuarto_list& project, const std::vector<int>& lines)
{
  for (int line : lines) {
    const int i = ItemOfListLine(project, line);
    if (i == 0) continue;
    tproject_item& item = project.Items[Slot(i)];
    item.TriggerMark = item.TriggerMark != 0 ? 0 : 1;
    // A toggled trigger item loses that role whether its mark went on or off, so an item is never
    // both marked and the trigger item.
    if (project.TriggerItem == i) project.TriggerItem = 0;
  }
}

bool TakeTriggerItem(tcuarto_list& project, int line)
{
  const int i = ItemOfListLine(project, line);
  if (i == 0) return false;
  project.TriggerItem = static_cast<int16_t>(i);
  project.Items[Slot(i)].TriggerMark = 0;
  return true;
}
