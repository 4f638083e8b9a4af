// The item preview window, shown in Items mode. Its view and its controls
// come with the item editing.
#pragma once

#include <QDialog>

class TControlRegistry;
class TRegisteredWindow;

class TFitems : public QDialog {
 public:
  explicit TFitems(TControlRegistry& registry, QWidget* parent = nullptr);

  // The window's entry in the registry; the preview adds its controls.
  TRegisteredWindow& Registered() { return *reg_; }

 private:
  TRegisteredWindow* reg_ = nullptr;
};
