/*
 * Sets up the preview window and keeps its registry entry for later controls.
 */
#include "editor/fstatics.h"

#include "editor/dialog_shell.h"

TFstatics::TFstatics(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  reg_ = &SetUpDialog(*this, registry, {"Fstatics", "Static Mesh Preview", 214, 248, TDialogBorder::ToolOnTop, QPoint(3, 63)});
}
