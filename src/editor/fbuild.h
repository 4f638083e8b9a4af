// The build dialog: the project's seven build names, the TR5 weather, the
// number of scrolling texture sets and the "Include" box of the dummy TRC
// object that the build reads.
#pragma once

#include <QDialog>

#include "editor/ui_hooks.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TControlRegistry;
struct tcuarto_list;

#include <cstddef>

// The longest file name the project keeps, and what the dialog says of a
// longer one before it keeps anything.
inline constexpr std::size_t kProjectFileNameLength = 100;
inline constexpr const char* kFileNameTooLongMessage =
    "The file name is longer than 100 bytes and can not be kept in the project:";

class Tfbuild : public QDialog {
 public:
  Tfbuild(TControlRegistry& registry, QWidget* parent = nullptr);

  // The dialog from the project's fields (the "Include" box is left alone).
  void FillFrom(const tcuarto_list& project);
  // The fields into the project, texts cut to their field lengths.
  void StoreInto(tcuarto_list& project) const;

  void FormShow();
  // False, after saying so, when a file name is too long for the project.
  bool FileNamesFit() const;
  void Button3Click();  // "Build Level"
  void Button8Click();  // "OK"
  void Button4Click();  // "Cancel"
  void Button6Click();  // meshes file
  void Button7Click();  // scripting file
  void Button2Click();  // new level

  QGroupBox* GroupBox1 = nullptr;  // "Auxiliar Files"
  QLineEdit* Edit1 = nullptr;  // level description
  QLineEdit* Edit2 = nullptr;  // comments
  QLineEdit* Edit3 = nullptr;  // base level
  QLineEdit* Edit5 = nullptr;  // texture file
  QLineEdit* Edit6 = nullptr;  // meshes file
  QLineEdit* Edit7 = nullptr;  // scripting file
  QLineEdit* Edit4 = nullptr;  // new level
  QRadioButton* RadioButton1 = nullptr;  // "Normal"
  QRadioButton* RadioButton2 = nullptr;  // "Raining"
  QRadioButton* RadioButton3 = nullptr;  // "Snowing"
  QGroupBox* GroupBox3 = nullptr;  // "Dumy TRc Object"
  QCheckBox* CheckBox1 = nullptr;  // "Include"
  QSpinBox* SpinEdit1 = nullptr;   // scroll texture sets
  QPushButton* Button3 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  // Runs an open dialog (an existing file unless told otherwise) and puts
  // the name picked into the edit; without a caption the dialog has the
  // class library's own title.
  void Browse(QLineEdit* edit, const char* defaultExt, const char* filter,
              TFileDialogKind kind = TFileDialogKind::Open, const char* caption = nullptr);
};

// The title of the dialog that picks the new level's file.
inline constexpr const char* kNewLevelDialogCaption = "New level file";
