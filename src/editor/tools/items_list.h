// The items list window's lines and its two selections, free of the
// toolkit: "NORMAL SELECT" marks the selected items for trigger commands (in
// Triggers mode) and "TRIGGER SELECT" takes one as the trigger item.
#pragma once

#include <string>
#include <vector>

#include "level/catalog/moveable_catalog.h"
#include "scene/project.h"

// One line per item 1..ItemCount: its id, ".- " and its moveable's name in
// the catalogue (empty when the item names no entry).
std::vector<std::string> ItemsListLines(const tcuarto_list& project, const TMoveableCatalog& catalog);

// The item of a 0-based list line, 0 when the line names none.
int ItemOfListLine(const tcuarto_list& project, int line);

// "NORMAL SELECT" in Triggers mode: every selected line toggles its item's
// trigger mark; an item that was the trigger item stops being it.
void ToggleTriggerMarks(tcuarto_list& project, const std::vector<int>& lines);

// "TRIGGER SELECT": the line's item becomes the trigger item, unmarked.
// False when the line names no item.
bool TakeTriggerItem(tcuarto_list& project, int line);
