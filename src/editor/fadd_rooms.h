// The room dialog. The main window's settings fill its default room size;
// the room commands that use the rest of it come with the room editing.
#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;
class TControlRegistry;

class TFadd_rooms : public QDialog {
 public:
  TFadd_rooms(TControlRegistry& registry, QWidget* parent = nullptr);

  QSpinBox* SpinEdit1 = nullptr;  // Depth, inner sectors 1..18
  QSpinBox* SpinEdit2 = nullptr;  // Width, inner sectors 1..18
  QSpinBox* SpinEdit4 = nullptr;  // Height, 1..5
};
