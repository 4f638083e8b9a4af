#include "editor/fconfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int min, int max, int value)
{
  auto* s = new QSpinBox(parent);
  s->setGeometry(x, y, w, 22);
  s->setRange(min, max);
  s->setValue(value);
  return s;
}

TfConfig::TfConfig(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("fConfig"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Configuration Options"));
  SetFormFont(*this);
  setFixedSize(252, 413);
  auto& reg = registry.AddWindow("fConfig", this);
  auto label = [&](QWidget* owner, const char* name, const char* text, int x, int y, int w) {
    auto* l = new QLabel(QString::fromUtf8(text), owner);
    l->setGeometry(x, y, w, 16);
    reg.Add(name, l);
    return l;
  };

  GroupBox1 = new QGroupBox(QStringLiteral("SlowDown Factos"), this);
  GroupBox1->setGeometry(8, 4, 236, 100);
  reg.Add("GroupBox1", GroupBox1);
  label(GroupBox1, "Label1", "Rotation", 12, 20, 100);
  SpinEdit1 = MakeSpinEdit(GroupBox1, 120, 18, 100, 1, 9000000, 50);
  SpinEdit1->setStatusTip(QStringLiteral("Lower values = fastes (defaul:50)"));
  reg.Add("SpinEdit1", SpinEdit1);
  label(GroupBox1, "Label2", "Pan", 12, 46, 100);
  SpinEdit2 = MakeSpinEdit(GroupBox1, 120, 44, 100, 1, 9000000, 100);
  SpinEdit2->setStatusTip(QStringLiteral("Higher values = fastes (defaul:100)"));
  reg.Add("SpinEdit2", SpinEdit2);
  label(GroupBox1, "Label3", "Zoom", 12, 72, 100);
  SpinEdit3 = MakeSpinEdit(GroupBox1, 120, 70, 100, 1, 20, 5);
  SpinEdit3->setStatusTip(QStringLiteral("Lower values = fastes (defaul:5)"));
  reg.Add("SpinEdit3", SpinEdit3);

  GroupBox2 = new QGroupBox(QStringLiteral("Saving Helper"), this);
  GroupBox2->setGeometry(8, 108, 236, 96);
  reg.Add("GroupBox2", GroupBox2);
  CheckBox1 = new QCheckBox(QStringLiteral("Save When Compile"), GroupBox2);
  CheckBox1->setGeometry(12, 18, 200, 18);
  CheckBox1->setStatusTip(QStringLiteral("Automatically will save the project when compiling."));
  reg.Add("CheckBox1", CheckBox1);
  label(GroupBox2, "Label4", "Backup after saving amount times", 12, 44, 176);
  SpinEdit4 = MakeSpinEdit(GroupBox2, 188, 42, 40, 0, 32, 0);
  reg.Add("SpinEdit4", SpinEdit4);
  label(GroupBox2, "Label5", "Amount Backups files to keep", 12, 70, 176);
  SpinEdit5 = MakeSpinEdit(GroupBox2, 188, 68, 40, 1, 16, 1);
  reg.Add("SpinEdit5", SpinEdit5);

  GroupBox3 = new QGroupBox(QStringLiteral("More Options"), this);
  GroupBox3->setGeometry(8, 208, 236, 96);
  reg.Add("GroupBox3", GroupBox3);
  label(GroupBox3, "Label6", "Language File:", 12, 18, 200);
  Edit1 = new QLineEdit(GroupBox3);
  Edit1->setGeometry(12, 36, 150, 21);
  Edit1->setStatusTip(QStringLiteral("Select a Language file"));
  reg.Add("Edit1", Edit1);
  Button3 = new QPushButton(QStringLiteral("Browse"), GroupBox3);
  Button3->setGeometry(168, 34, 60, 25);
  Button3->setStatusTip(QStringLiteral("Select a Language file"));
  reg.Add("Button3", Button3);
  CheckBox2 = new QCheckBox(QStringLiteral("Optimize Textures after compiling:"), GroupBox3);
  CheckBox2->setGeometry(12, 68, 216, 18);
  CheckBox2->setStatusTip(QStringLiteral("Discard unused textures in the final compiled level."));
  reg.Add("CheckBox2", CheckBox2);

  GroupBox4 = new QGroupBox(QStringLiteral("Default Room Dimensions"), this);
  GroupBox4->setGeometry(8, 308, 236, 64);
  GroupBox4->setStatusTip(QStringLiteral("Each time you run the editor this will be the default values"));
  reg.Add("GroupBox4", GroupBox4);
  label(GroupBox4, "Label7", "Depth", 12, 18, 60);
  SpinEdit6 = MakeSpinEdit(GroupBox4, 12, 36, 60, 1, 18, 9);
  reg.Add("SpinEdit6", SpinEdit6);
  label(GroupBox4, "Label8", "Width", 88, 18, 60);
  SpinEdit7 = MakeSpinEdit(GroupBox4, 88, 36, 60, 1, 18, 9);
  reg.Add("SpinEdit7", SpinEdit7);
  label(GroupBox4, "Label9", "Height", 164, 18, 60);
  SpinEdit8 = MakeSpinEdit(GroupBox4, 164, 36, 60, 1, 5, 3);
  reg.Add("SpinEdit8", SpinEdit8);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(40, 380, 75, 25);
  reg.Add("Button1", Button1);
  Button2 = new QPushButton(QStringLiteral("CANCEL"), this);
  Button2->setGeometry(136, 380, 75, 25);
  reg.Add("Button2", Button2);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TfConfig::Button1Click() { done(QDialog::Accepted); }
void TfConfig::Button2Click() { done(QDialog::Rejected); }

void TfConfig::Button3Click()
{
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Open;
  request.filter = QStringLiteral("Languages Files (*.LNG)|*.lng");
  const QString name = AskFileName(this, request);
  if (!name.isEmpty()) Edit1->setText(name);
}
