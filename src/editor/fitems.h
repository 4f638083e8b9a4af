// The item preview window, shown in Items mode. Its view and its controls
// come with the item editing.
#pragma once

#include <QDialog>

class TControlRegistry;

class TFitems : public QDialog {
 public:
  explicit TFitems(TControlRegistry& registry, QWidget* parent = nullptr);
};
