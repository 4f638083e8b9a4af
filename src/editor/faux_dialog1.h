// The one-number prompt of the trigger commands. Its controls come with the
// trigger editor.
#pragma once

#include <QDialog>

class TControlRegistry;

class Tfaux_dialog1 : public QDialog {
 public:
  explicit Tfaux_dialog1(TControlRegistry& registry, QWidget* parent = nullptr);
};
