// The items list (Edit > Items List). Its controls come with the trigger
// editor.
#pragma once

#include <QDialog>

class TControlRegistry;

class Tfquick_items : public QDialog {
 public:
  explicit Tfquick_items(TControlRegistry& registry, QWidget* parent = nullptr);
};
