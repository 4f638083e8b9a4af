#include "editor/fcopied.h"

#include "editor/dialog_shell.h"

TFcopied::TFcopied(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"Fcopied", "Copied Room List", 300, 280, TDialogBorder::ToolOnTop});
}
