// The static-mesh preview window, shown in Statics mode. Its view and its
// controls come with the ornament editing.
#pragma once

#include <QDialog>

class TControlRegistry;
class TRegisteredWindow;

class TFstatics : public QDialog {
 public:
  explicit TFstatics(TControlRegistry& registry, QWidget* parent = nullptr);

  // The window's entry in the registry; the preview adds its controls.
  TRegisteredWindow& Registered() { return *reg_; }

 private:
  TRegisteredWindow* reg_ = nullptr;
};
