#include "editor/faux_dialog2.h"

#include "editor/dialog_shell.h"

Tfaux_dialog2::Tfaux_dialog2(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"faux_dialog2", "Enter Parameters", 260, 180, TDialogBorder::Dialog});
}
