// The static-mesh preview window, shown in Statics mode. Its view and its
// controls come with the ornament editing.
#pragma once

#include <QDialog>

class TControlRegistry;

class TFstatics : public QDialog {
 public:
  explicit TFstatics(TControlRegistry& registry, QWidget* parent = nullptr);
};
