/*
 * Builds the items window through SetUpDialog with a list above three buttons, registering each
 * control by name, and connects the buttons to their handlers. The two selection buttons close the
 * window as accepted only when the caller's hook returns true; CLOSE always closes it as rejected.
 */
#include "editor/fquick_items.h"

#include <QListWidget>
#include <QPushButton>

#include "editor/dialog_shell.h"
#include "editor/translator/qt/control_registry.h"

Tfquick_items::Tfquick_items(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  TRegisteredWindow& reg = SetUpDialog(*this, registry, {"fquick_items", "Items list", 320, 420, TDialogBorder::OnTop});
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 8, 304, 340);
  reg.Add("ListBox1", ListBox1);
  // One row per button: the member that receives it, its registry name, its caption and its left
  // edge. The edges step by 104 (96 wide plus an 8-pixel gap): 8, 112, 216.
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    int x;
  } buttons[] = {{&Button1, "Button1", "NORMAL SELECT", 8},
                 {&Button2, "Button2", "TRIGGER SELECT", 112},
                 {&Button3, "Button3", "CLOSE", 216}};
  for (const auto& b : buttons) {
    *b.button = new QPushButton(QString::fromUtf8(b.caption), this);
    (*b.button)->setGeometry(b.x, 360, 96, 25);
    reg.Add(b.name, *b.button);
  }
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void Tfquick_items::Button1Click()
{
  // An unset hook leaves the window open, as does a hook that returns false.
  if (NormalSelect && NormalSelect()) done(QDialog::Accepted);
}

void Tfquick_items::Button2Click()
{
  if (TriggerSelect && TriggerSelect()) done(QDialog::Accepted);
}

void Tfquick_items::Button3Click() { done(QDialog::Rejected); }
