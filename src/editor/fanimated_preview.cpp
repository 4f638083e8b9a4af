#include "editor/fanimated_preview.h"

#include "editor/dialog_shell.h"

TFAnimated_preview::TFAnimated_preview(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  SetUpDialog(*this, registry, {"FAnimated_preview", "Preview", 217, 242, TDialogBorder::ToolOnTop, QPoint(4, 6)});
}
