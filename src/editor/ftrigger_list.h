// The trigger list window (Edit > Triggers List); never translated. A
// double click on a line closes it.
#pragma once

#include <QDialog>

class QListWidget;
class TControlRegistry;

class Tftrigger_list : public QDialog {
 public:
  explicit Tftrigger_list(TControlRegistry& registry, QWidget* parent = nullptr);

  void ListBox1DblClick();

  QListWidget* ListBox1 = nullptr;
};
