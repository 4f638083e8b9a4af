// The items list (Edit > Items List): the project's items, "NORMAL SELECT",
// "TRIGGER SELECT" and "CLOSE". What the two selections do comes from the
// trigger editor through the two hooks.
#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class TControlRegistry;

class Tfquick_items : public QDialog {
 public:
  explicit Tfquick_items(TControlRegistry& registry, QWidget* parent = nullptr);

  void Button1Click();  // "NORMAL SELECT"
  void Button2Click();  // "TRIGGER SELECT"
  void Button3Click();  // "CLOSE"

  // Each returns whether the window closes.
  std::function<bool()> NormalSelect;
  std::function<bool()> TriggerSelect;

  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
};
