/*
 * Builds the camera-switch prompt from a table of four rows. Each row is a caption, a spin edit
 * with its own range, and a status tip, placed 30 pixels below the row before. Values and
 * SetValues move all four numbers at once, in table order: camera, timer, zoom, once.
 */
#include "editor/faux_dialog2.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "editor/dialog_shell.h"
#include "editor/translator/qt/control_registry.h"

Tfaux_dialog2::Tfaux_dialog2(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  TRegisteredWindow& reg = SetUpDialog(*this, registry, {"faux_dialog2", "Enter Parameters", 260, 180, TDialogBorder::Dialog});
  const struct {
    const char* name;
    const char* caption;
    int minimum, maximum;
    const char* hint;
  } fields[] = {{"SpinEdit1", "Camera#", 1, 1000, "Enter Camera number to switch"},
                {"SpinEdit2", "Timer", 0, 1000, "amount secs to be focused"},
                {"SpinEdit3", "Zoom", 0, 1, "Zoom effect (Tr1-Tr2)"},
                {"SpinEdit4", "Once", 0, 1, "Works only once"}};
  // This array is paired with the table by index, so row i's spin edit is stored in the i-th
  // member listed here; the two must stay in the same order.
  std::array<QSpinBox**, 4> spins{&SpinEdit1, &SpinEdit2, &SpinEdit3, &SpinEdit4};
  int y = 10;
  for (std::size_t i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromUtf8(fields[i].caption), this);
    label->setGeometry(8, y + 3, 80, 16);
    auto* spin = new QSpinBox(this);
    spin->setGeometry(96, y, 96, 22);
    // Camera starts at 1, and zoom and once are 0..1 flags. Because setValue clamps, SetValues
    // turns a camera of 0 into 1 and a zoom of 5 into 1.
    spin->setRange(fields[i].minimum, fields[i].maximum);
    spin->setStatusTip(QString::fromUtf8(fields[i].hint));
    reg.Add(fields[i].name, spin);
    *spins[i] = spin;
    y += 30;
  }
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(92, 140, 75, 25);
  reg.Add("Button1", Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void Tfaux_dialog2::Button1Click() { done(QDialog::Accepted); }

std::array<int, 4> Tfaux_dialog2::Values() const
{
  return {SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value()};
}

void Tfaux_dialog2::SetValues(const std::array<int, 4>& values)
{
  SpinEdit1->setValue(values[0]);
  SpinEdit2->setValue(values[1]);
  SpinEdit3->setValue(values[2]);
  SpinEdit4->setValue(values[3]);
}
