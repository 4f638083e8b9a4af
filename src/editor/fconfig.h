// The configuration dialog: camera speeds, saving helpers, the language
// file, texture optimizing and the default room size.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TControlRegistry;

class TfConfig : public QDialog {
 public:
  TfConfig(TControlRegistry& registry, QWidget* parent = nullptr);

  void Button1Click();  // OK
  void Button2Click();  // CANCEL
  void Button3Click();  // Browse

  QGroupBox* GroupBox1 = nullptr;  // "SlowDown Factos"
  QSpinBox* SpinEdit1 = nullptr;   // Rotation
  QSpinBox* SpinEdit2 = nullptr;   // Pan x 100
  QSpinBox* SpinEdit3 = nullptr;   // Zoom
  QGroupBox* GroupBox2 = nullptr;  // "Saving Helper"
  QCheckBox* CheckBox1 = nullptr;  // Save When Compile
  QSpinBox* SpinEdit4 = nullptr;   // backup_steps
  QSpinBox* SpinEdit5 = nullptr;   // backup_amount
  QGroupBox* GroupBox3 = nullptr;  // "More Options"
  QLineEdit* Edit1 = nullptr;      // language file
  QPushButton* Button3 = nullptr;  // Browse
  QCheckBox* CheckBox2 = nullptr;  // optimize textures
  QGroupBox* GroupBox4 = nullptr;  // "Default Room Dimensions"
  QSpinBox* SpinEdit6 = nullptr;   // Depth
  QSpinBox* SpinEdit7 = nullptr;   // Width
  QSpinBox* SpinEdit8 = nullptr;   // Height
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
};

// A spin box at an absolute place with its range; a value set outside the
// range shows the nearest bound.
QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int min, int max, int value);
