// The read-only text viewer of the two help files.
#pragma once

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TControlRegistry;

class TFreadme : public QDialog {
 public:
  TFreadme(TControlRegistry& registry, QWidget* parent = nullptr);

  // Empties the viewer, fills it with the file and shows it (not modally).
  // False, with the run-time error in the plain message box, when the file
  // cannot be read; the viewer is then not shown.
  bool ShowFile(const QString& caption, const QString& fileName);
  void Button1Click();

  QGroupBox* GroupBox1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;
};
