#include "editor/faux_dialog1.h"

#include "editor/dialog_shell.h"

Tfaux_dialog1::Tfaux_dialog1(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"faux_dialog1", "Enter parameter", 220, 110, TDialogBorder::Dialog});
}
