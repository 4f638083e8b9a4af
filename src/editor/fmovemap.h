// The "Move Map" dialog (Rooms > Move Map): the X, Y and Z offsets by which
// every room moves. Modal; the offsets stay between uses.
#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;
class TControlRegistry;

class Tfmovemap : public QDialog {
 public:
  explicit Tfmovemap(TControlRegistry& registry, QWidget* parent = nullptr);

  QSpinBox* SpinEdit1 = nullptr;  // X offset
  QSpinBox* SpinEdit2 = nullptr;  // Y offset
  QSpinBox* SpinEdit3 = nullptr;  // Z offset
  QPushButton* BitBtn1 = nullptr;  // Ok
  QPushButton* BitBtn2 = nullptr;  // Cancel
};
