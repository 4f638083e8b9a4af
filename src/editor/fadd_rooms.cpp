#include "editor/fadd_rooms.h"

#include <QLabel>
#include <QSpinBox>

#include "editor/fconfig.h"
#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"

TFadd_rooms::TFadd_rooms(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("Fadd_rooms"));
  setWindowTitle(QStringLiteral("Add new room"));
  SetFormFont(*this);
  setFixedSize(351, 423);
  auto& reg = registry.AddWindow("Fadd_rooms", this);
  auto* l1 = new QLabel(QStringLiteral("Depth"), this);
  l1->setGeometry(16, 16, 60, 16);
  reg.Add("Label1", l1);
  SpinEdit1 = MakeSpinEdit(this, 16, 34, 60, 1, 18, 9);
  reg.Add("SpinEdit1", SpinEdit1);
  auto* l2 = new QLabel(QStringLiteral("Width"), this);
  l2->setGeometry(96, 16, 60, 16);
  reg.Add("Label2", l2);
  SpinEdit2 = MakeSpinEdit(this, 96, 34, 60, 1, 18, 9);
  reg.Add("SpinEdit2", SpinEdit2);
  auto* l4 = new QLabel(QStringLiteral("Height"), this);
  l4->setGeometry(176, 16, 60, 16);
  reg.Add("Label4", l4);
  SpinEdit4 = MakeSpinEdit(this, 176, 34, 60, 1, 5, 3);
  reg.Add("SpinEdit4", SpinEdit4);
}
