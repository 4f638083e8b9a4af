// The build dialog's boxes that the project commands and the settings
// touch: the five project names that New empties and the "Include" box of
// the dummy TRC object. The build command itself comes with the builder.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TControlRegistry;

class Tfbuild : public QDialog {
 public:
  Tfbuild(TControlRegistry& registry, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;  // level description
  QLineEdit* Edit2 = nullptr;  // comments
  QLineEdit* Edit3 = nullptr;  // base level
  QLineEdit* Edit5 = nullptr;  // texture file
  QLineEdit* Edit6 = nullptr;  // meshes file
  QLineEdit* Edit7 = nullptr;  // scripting file
  QLineEdit* Edit4 = nullptr;  // new level
  QGroupBox* GroupBox3 = nullptr;  // "Dumy TRc Object"
  QCheckBox* CheckBox1 = nullptr;  // "Include"
};
