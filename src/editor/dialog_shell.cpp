/*
 * Sets up a QDialog from a TDialogShell: object name, frame flags, caption, form font, fixed
 * client size and an optional position, then registers the dialog under the shell's name. FlagsOf
 * maps each border kind to Qt window flags, and any other value gets a plain dialog frame.
 */
#include "editor/dialog_shell.h"

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"

namespace {

Qt::WindowFlags FlagsOf(TDialogBorder border)
{
  constexpr Qt::WindowFlags kTool = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  switch (border) {
    case TDialogBorder::Tool:
      return kTool;
    case TDialogBorder::ToolOnTop:
      return kTool | Qt::WindowStaysOnTopHint;
    case TDialogBorder::OnTop:
      return Qt::Dialog | Qt::WindowStaysOnTopHint;
    case TDialogBorder::Dialog:
      break;
  }
  return Qt::Dialog;
}

}  // namespace

TRegisteredWindow& SetUpDialog(QDialog& dialog, TControlRegistry& registry, const TDialogShell& shell)
{
  dialog.setObjectName(QString::fromLatin1(shell.name));
  dialog.setWindowFlags(FlagsOf(shell.border));
  dialog.setWindowTitle(QString::fromUtf8(shell.caption));
  SetFormFont(dialog);
  // setFixedSize pins both the minimum and maximum size to the shell's width and height, so the
  // user cannot resize the dialog.
  dialog.setFixedSize(shell.clientWidth, shell.clientHeight);
  if (shell.place) dialog.move(*shell.place);
  return registry.AddWindow(shell.name, &dialog);
}
