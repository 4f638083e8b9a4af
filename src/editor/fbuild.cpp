#include "editor/fbuild.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"

Tfbuild::Tfbuild(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("fbuild"));
  setWindowTitle(QStringLiteral("Build Level"));
  SetFormFont(*this);
  setFixedSize(430, 420);
  auto& reg = registry.AddWindow("fbuild", this);
  struct TField {
    const char* label;
    const char* labelName;
    const char* name;
    QLineEdit** edit;
  };
  const TField fields[] = {
      {"Level's Descrip", "Label1", "Edit1", &Edit1}, {"Comments", "Label2", "Edit2", &Edit2},
      {"Base Level", "Label3", "Edit3", &Edit3},      {"Texture File", "Label5", "Edit5", &Edit5},
      {"Meshes File", "Label6", "Edit6", &Edit6},     {"Scripting File", "Label7", "Edit7", &Edit7},
      {"New Level", "Label4", "Edit4", &Edit4},
  };
  int y = 12;
  for (const TField& f : fields) {
    auto* l = new QLabel(QString::fromUtf8(f.label), this);
    l->setGeometry(12, y + 2, 90, 16);
    reg.Add(f.labelName, l);
    *f.edit = new QLineEdit(this);
    (*f.edit)->setGeometry(108, y, 300, 21);
    reg.Add(f.name, *f.edit);
    y += 30;
  }
  GroupBox3 = new QGroupBox(QStringLiteral("Dumy TRc Object"), this);
  GroupBox3->setGeometry(12, y + 8, 180, 48);
  reg.Add("GroupBox3", GroupBox3);
  CheckBox1 = new QCheckBox(QStringLiteral("Include"), GroupBox3);
  CheckBox1->setGeometry(12, 20, 120, 18);
  reg.Add("CheckBox1", CheckBox1);
}
