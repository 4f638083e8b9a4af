#include "editor/ftrigger_list.h"

#include "editor/dialog_shell.h"

Tftrigger_list::Tftrigger_list(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"ftrigger_list", "TRigger list", 605, 374, TDialogBorder::Dialog});
}
