// The one-number prompt of the trigger commands: a label, a number field
// 0..1000 and "OK".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class TControlRegistry;

class Tfaux_dialog1 : public QDialog {
 public:
  explicit Tfaux_dialog1(TControlRegistry& registry, QWidget* parent = nullptr);

  void Button1Click();  // "OK"

  QLabel* Label1 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QPushButton* Button1 = nullptr;
};
