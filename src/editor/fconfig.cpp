/*
 * Builds the configuration dialog in code, with four group boxes and two buttons at fixed pixel
 * positions. Each control gets the dialog or a group box as its Qt parent and is added by name to
 * the window's registry entry. The labelled spin boxes come from row tables passed to one lambda,
 * so each label and spin pair is made, placed and registered the same way. OK and CANCEL end the
 * modal run with Accepted or Rejected. Browse only fills the language edit, and reading the values
 * back is left to the caller.
 */
#include "editor/fconfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <initializer_list>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"

QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int min, int max, int value)
{
  auto* s = new QSpinBox(parent);
  s->setGeometry(x, y, w, 22);
  // The range is set before the value because QSpinBox starts with a 0 to 99 range. If the value
  // came first, the Pan default of 100 would be clamped to 99.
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
  // The height leaves room for the last group box, which ends at y 372, and for the buttons, which
  // run from y 380 to 405.
  setFixedSize(252, 413);
  // Every control made below is added to this entry under the name given with it.
  auto& reg = registry.AddWindow("fConfig", this);
  // A labelled spin box: the label at (lx, ly), the box at (sx, sy).
  struct TSpinRow {
    const char* labelName;
    const char* caption;
    const char* spinName;
    QSpinBox** spin;
    // lx, ly and lw place the label (always 16 high); sx, sy and sw place the spin box; min, max
    // and value are its range and starting value.
    int lx, ly, lw, sx, sy, sw, min, max, value;
    const char* hint;
  };
  // The lambda captures reg by reference and writes each new spin box through r.spin, so the
  // header's SpinEdit fields are set as a side effect.
  auto addRows = [&](QWidget* owner, std::initializer_list<TSpinRow> rows) {
    for (const TSpinRow& r : rows) {
      auto* l = new QLabel(QString::fromUtf8(r.caption), owner);
      l->setGeometry(r.lx, r.ly, r.lw, 16);
      reg.Add(r.labelName, l);
      *r.spin = MakeSpinEdit(owner, r.sx, r.sy, r.sw, r.min, r.max, r.value);
      (*r.spin)->setStatusTip(QString::fromUtf8(r.hint));
      reg.Add(r.spinName, *r.spin);
    }
  };

  GroupBox1 = new QGroupBox(QStringLiteral("SlowDown Factos"), this);
  GroupBox1->setGeometry(8, 4, 236, 100);
  reg.Add("GroupBox1", GroupBox1);
  // Rotation and Pan run from 1 to 9000000 with starting values 50 and 100; Zoom is held to 1 to
  // 20 and starts at 5.
  addRows(GroupBox1,
          {{"Label1", "Rotation", "SpinEdit1", &SpinEdit1, 12, 20, 100, 120, 18, 100, 1, 9000000, 50,
            "Lower values = fastes (defaul:50)"},
           {"Label2", "Pan", "SpinEdit2", &SpinEdit2, 12, 46, 100, 120, 44, 100, 1, 9000000, 100,
            "Higher values = fastes (defaul:100)"},
           {"Label3", "Zoom", "SpinEdit3", &SpinEdit3, 12, 72, 100, 120, 70, 100, 1, 20, 5,
            "Lower values = fastes (defaul:5)"}});

  GroupBox2 = new QGroupBox(QStringLiteral("Saving Helper"), this);
  GroupBox2->setGeometry(8, 108, 236, 96);
  reg.Add("GroupBox2", GroupBox2);
  CheckBox1 = new QCheckBox(QStringLiteral("Save When Compile"), GroupBox2);
  CheckBox1->setGeometry(12, 18, 200, 18);
  CheckBox1->setStatusTip(QStringLiteral("Automatically will save the project when compiling."));
  reg.Add("CheckBox1", CheckBox1);
  // The backup step count may be 0, but at least one backup file is kept (range 1 to 16).
  addRows(GroupBox2, {{"Label4", "Backup after saving amount times", "SpinEdit4", &SpinEdit4, 12, 44, 176, 188,
                       42, 40, 0, 32, 0, ""},
                      {"Label5", "Amount Backups files to keep", "SpinEdit5", &SpinEdit5, 12, 70, 176, 188, 68,
                       40, 1, 16, 1, ""}});

  GroupBox3 = new QGroupBox(QStringLiteral("More Options"), this);
  GroupBox3->setGeometry(8, 208, 236, 96);
  reg.Add("GroupBox3", GroupBox3);
  auto* languageLabel = new QLabel(QStringLiteral("Language File:"), GroupBox3);
  languageLabel->setGeometry(12, 18, 200, 16);
  reg.Add("Label6", languageLabel);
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
  // The three dimension rows sit side by side, with label and spin box sharing an x of 12, 88 or
  // 164. Height is limited to 1 to 5, while depth and width may go up to 18.
  addRows(GroupBox4, {{"Label7", "Depth", "SpinEdit6", &SpinEdit6, 12, 18, 60, 12, 36, 60, 1, 18, 9, ""},
                      {"Label8", "Width", "SpinEdit7", &SpinEdit7, 88, 18, 60, 88, 36, 60, 1, 18, 9, ""},
                      {"Label9", "Height", "SpinEdit8", &SpinEdit8, 164, 18, 60, 164, 36, 60, 1, 5, 3, ""}});

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(40, 380, 75, 25);
  reg.Add("Button1", Button1);
  Button2 = new QPushButton(QStringLiteral("CANCEL"), this);
  Button2->setGeometry(136, 380, 75, 25);
  reg.Add("Button2", Button2);
  // Passing this as the context ends each connection when the dialog is destroyed.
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
  // The filter is given as description, bar, pattern, and AskFileName is left to interpret it.
  request.filter = QStringLiteral("Languages Files (*.LNG)|*.lng");
  const QString name = AskFileName(this, request);
  // An empty name leaves the edit's current text as it was.
  if (!name.isEmpty()) Edit1->setText(name);
}
