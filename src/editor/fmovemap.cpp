#include "editor/fmovemap.h"

#include "editor/dialog_shell.h"

Tfmovemap::Tfmovemap(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"fmovemap", "Move Map", 260, 110, TDialogBorder::Tool});
}
