// What every dialog of the editor sets up first: its object name, its entry
// in the control registry, its caption, its font, its border and its client
// size (and place, for the windows that open at a fixed spot).
#pragma once

#include <QDialog>
#include <optional>

class TControlRegistry;
class TRegisteredWindow;

// How a dialog's frame looks.
enum class TDialogBorder {
  Dialog,          // a plain dialog frame
  Tool,            // a tool-window frame with only the close box
  ToolOnTop,       // the same, staying above the other windows
  OnTop,           // a plain frame staying above the other windows
};

struct TDialogShell {
  const char* name;     // object name, also the registry's window name
  const char* caption;
  int clientWidth;
  int clientHeight;
  TDialogBorder border = TDialogBorder::Dialog;
  // Where the window opens; empty: centred by the window system.
  std::optional<QPoint> place = std::nullopt;
};

// Sets the dialog up as the shell says and registers it; the returned entry
// takes the dialog's components in their order.
TRegisteredWindow& SetUpDialog(QDialog& dialog, TControlRegistry& registry, const TDialogShell& shell);
