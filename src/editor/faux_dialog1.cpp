/*
 * Builds the one-number prompt: a caption label, a number field limited to 0..1000 and an OK
 * button that accepts. Callers set the label and the value, run the dialog and read SpinEdit1.
 */
#include "editor/faux_dialog1.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "editor/dialog_shell.h"
#include "editor/translator/qt/control_registry.h"

Tfaux_dialog1::Tfaux_dialog1(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  TRegisteredWindow& reg = SetUpDialog(*this, registry, {"faux_dialog1", "Enter parameter", 220, 110, TDialogBorder::Dialog});
  Label1 = new QLabel(this);
  Label1->setGeometry(8, 10, 204, 16);
  reg.Add("Label1", Label1);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setGeometry(8, 32, 96, 22);
  SpinEdit1->setRange(0, 1000);
  reg.Add("SpinEdit1", SpinEdit1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(72, 72, 75, 25);
  reg.Add("Button1", Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Only OK closes the dialog with Accepted; closing the window rejects it.
void Tfaux_dialog1::Button1Click() { done(QDialog::Accepted); }
