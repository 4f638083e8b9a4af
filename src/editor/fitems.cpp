/*
 * Sets up the empty item preview window and keeps its registry entry for the preview's controls.
 */
#include "editor/fitems.h"

#include "editor/dialog_shell.h"

TFitems::TFitems(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  reg_ = &SetUpDialog(*this, registry, {"Fitems", "Items ", 215, 247, TDialogBorder::ToolOnTop, QPoint(4, 65)});
}
