// The animated-texture preview window. Its pictures, its attribute box and
// its timer come with the animated texture sets.
#pragma once

#include <QDialog>

class TControlRegistry;

class TFAnimated_preview : public QDialog {
 public:
  explicit TFAnimated_preview(TControlRegistry& registry, QWidget* parent = nullptr);
};
