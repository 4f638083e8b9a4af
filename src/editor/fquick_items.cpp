#include "editor/fquick_items.h"

#include "editor/dialog_shell.h"

Tfquick_items::Tfquick_items(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"fquick_items", "Items list", 320, 420, TDialogBorder::OnTop});
}
