// The copied-room list (Edit > Copied Room List...). Its controls come with
// the room editing.
#pragma once

#include <QDialog>

class TControlRegistry;

class TFcopied : public QDialog {
 public:
  explicit TFcopied(TControlRegistry& registry, QWidget* parent = nullptr);
};
