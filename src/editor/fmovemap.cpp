/*
 * Builds the modal Move Map dialog: three spin boxes in a row for the X, Y and Z offsets, plus Ok
 * and Cancel buttons that end the run with Accepted or Rejected.
 */
#include "editor/fmovemap.h"

#include <QPushButton>
#include <QSpinBox>
#include <climits>

#include "editor/dialog_shell.h"
#include "editor/fconfig.h"
#include "editor/translator/qt/control_registry.h"

Tfmovemap::Tfmovemap(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  TRegisteredWindow& reg = SetUpDialog(*this, registry, {"fmovemap", "Move Map", 260, 110, TDialogBorder::Tool});
  setModal(true);
  // No limits of their own: the room editing keeps the rooms in the map.
  QSpinBox** spins[] = {&SpinEdit1, &SpinEdit2, &SpinEdit3};
  int x = 12;
  for (int i = 0; i < 3; ++i) {
    *spins[i] = MakeSpinEdit(this, x, 20, 72, INT_MIN / 2, INT_MAX / 2, 0);
    reg.Add("SpinEdit" + std::to_string(i + 1), *spins[i]);
    x += 82;
  }
  BitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
  BitBtn1->setGeometry(40, 70, 80, 26);
  // As the default button, Ok also accepts on Enter.
  BitBtn1->setDefault(true);
  reg.Add("BitBtn1", BitBtn1);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setGeometry(140, 70, 80, 26);
  reg.Add("BitBtn2", BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}
