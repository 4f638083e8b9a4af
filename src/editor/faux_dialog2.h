// The camera-switch prompt of the trigger commands: camera, timer, zoom and
// once, and "OK".
#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QSpinBox;
class TControlRegistry;

class Tfaux_dialog2 : public QDialog {
 public:
  explicit Tfaux_dialog2(TControlRegistry& registry, QWidget* parent = nullptr);

  void Button1Click();  // "OK"

  QSpinBox* SpinEdit1 = nullptr;  // camera
  QSpinBox* SpinEdit2 = nullptr;  // timer
  QSpinBox* SpinEdit3 = nullptr;  // zoom
  QSpinBox* SpinEdit4 = nullptr;  // once
  QPushButton* Button1 = nullptr;
  // The four fields in order.
  std::array<int, 4> Values() const;
  void SetValues(const std::array<int, 4>& values);
};
