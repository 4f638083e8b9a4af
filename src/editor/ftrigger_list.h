// The trigger list window (Edit > Triggers List); never translated. Its list
// comes with the trigger editor.
#pragma once

#include <QDialog>

class TControlRegistry;

class Tftrigger_list : public QDialog {
 public:
  explicit Tftrigger_list(TControlRegistry& registry, QWidget* parent = nullptr);
};
