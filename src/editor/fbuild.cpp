/*
 * Builds the build dialog and moves a project's settings between it and a tcuarto_list. The dialog
 * edits the level's description and comments, the auxiliary file names, the weather and the count
 * of scroll texture sets. FillFrom copies a project into the controls, and StoreInto copies them
 * back, cutting each text to its field's fixed size. "Build Level" accepts only when both the base
 * level and the new level are named and every file name fits. OK stores into the dialog's own
 * Project and rejects. Cancel rejects without storing.
 */
#include "editor/fbuild.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include "editor/form_style.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/ui_hooks.h"
#include "scene/project.h"

namespace {

// The text is cut to N bytes before it is assigned, so a field of N bytes never receives more.
// With N = 100 and a 130-byte text, only the first 100 bytes are kept.
template <std::size_t N>
void StoreText(TShortString<N>& field, const QLineEdit* edit)
{
  std::string text = edit->text().toStdString();
  if (text.size() > N) text.resize(N);
  field.assign(text);
}

}  // namespace

bool Tfbuild::FileNamesFit() const
{
  // The project keeps 100 bytes of each file name; a cut name would
  // name another file, or none, the next time the project is opened.
  for (QLineEdit* edit : {Edit3, Edit4, Edit5, Edit6, Edit7}) {
    const std::string name = edit->text().toStdString();
    // The length is measured in UTF-8 bytes, the same unit StoreText cuts in. The first name that
    // is too long gets the message and the focus, and the check stops there.
    if (name.size() > kProjectFileNameLength) {
      PlainMessageBox(QString::fromStdString(std::string(kFileNameTooLongMessage) + " " + name));
      edit->setFocus();
      return false;
    }
  }
  return true;
}

Tfbuild::Tfbuild(TControlRegistry& registry, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("fbuild"));
  setWindowTitle(QStringLiteral("Building new playable level"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetFormFont(*this);
  setFixedSize(506, 369);
  // The dialog is registered as "fbuild", and each control below is added to it under its own
  // name.
  auto& reg = registry.AddWindow("fbuild", this);
  GroupBox1 = new QGroupBox(QStringLiteral("Auxiliar Files"), this);
  GroupBox1->setGeometry(8, 8, 490, 353);
  reg.Add("GroupBox1", GroupBox1);
  struct TField {
    const char* label;
    const char* labelName;
    const char* name;
    QLineEdit** edit;
    bool bold;
    const char* button;
    QPushButton** browse;
  };
  // The rows are listed in screen order, not in the order of the edit numbers. A row with a Browse
  // button gets a narrower edit, 300 wide instead of 376, so the button fits at x = 408. The base
  // level, texture file and new level rows have bold captions.
  const TField fields[] = {
      {"Level's Descrip", "Label1", "Edit1", &Edit1, false, nullptr, nullptr},
      {"Comments", "Label2", "Edit2", &Edit2, false, nullptr, nullptr},
      {"Base Level", "Label3", "Edit3", &Edit3, true, nullptr, nullptr},
      {"Texture File", "Label5", "Edit5", &Edit5, true, nullptr, nullptr},
      {"Meshes File", "Label6", "Edit6", &Edit6, false, "Button6", &Button6},
      {"Scripting File", "Label7", "Edit7", &Edit7, false, "Button7", &Button7},
      {"New Level", "Label4", "Edit4", &Edit4, true, "Button2", &Button2},
  };
  // Seven rows, 28 pixels apart from y = 20, leave y at 216 for the groups below them.
  int y = 20;
  for (const TField& f : fields) {
    auto* l = new QLabel(QString::fromUtf8(f.label), GroupBox1);
    l->setGeometry(10, y + 2, 90, 16);
    if (f.bold) {
      QFont bold = l->font();
      bold.setBold(true);
      l->setFont(bold);
    }
    reg.Add(f.labelName, l);
    *f.edit = new QLineEdit(GroupBox1);
    (*f.edit)->setGeometry(104, y, f.button ? 300 : 376, 21);
    reg.Add(f.name, *f.edit);
    if (f.button) {
      *f.browse = new QPushButton(QStringLiteral("Browse"), GroupBox1);
      (*f.browse)->setGeometry(408, y, 72, 21);
      (*f.browse)->setAutoDefault(false);
      reg.Add(f.button, *f.browse);
    }
    y += 28;
  }
  auto* weather = new QGroupBox(QStringLiteral("TR5 Weather"), GroupBox1);
  weather->setGeometry(10, y + 4, 150, 84);
  reg.Add("GroupBox2", weather);
  QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3};
  const char* radioCaptions[] = {"Normal", "Raining", "Snowing"};
  for (int i = 0; i < 3; ++i) {
    *radios[i] = new QRadioButton(QString::fromUtf8(radioCaptions[i]), weather);
    (*radios[i])->setGeometry(10, 18 + i * 20, 120, 18);
    // The names RadioButton1 to RadioButton3 are built from the index so that they match the
    // member names.
    reg.Add("RadioButton" + std::to_string(i + 1), *radios[i]);
  }
  // The three radio buttons share one group box and exclude each other, so starting with Normal
  // checked keeps exactly one weather chosen.
  RadioButton1->setChecked(true);
  GroupBox3 = new QGroupBox(QStringLiteral("Dumy TRc Object"), GroupBox1);
  GroupBox3->setGeometry(170, y + 4, 150, 48);
  reg.Add("GroupBox3", GroupBox3);
  CheckBox1 = new QCheckBox(QStringLiteral("Include"), GroupBox3);
  CheckBox1->setGeometry(12, 20, 120, 18);
  reg.Add("CheckBox1", CheckBox1);
  auto* scroll = new QGroupBox(QStringLiteral("Scroll Textures sets"), GroupBox1);
  scroll->setGeometry(330, y + 4, 150, 48);
  reg.Add("GroupBox4", scroll);
  SpinEdit1 = new QSpinBox(scroll);
  // A range of 0..15 keeps the value inside the byte that StoreInto casts it to.
  SpinEdit1->setRange(0, 15);
  SpinEdit1->setValue(0);
  SpinEdit1->setGeometry(12, 18, 60, 21);
  reg.Add("SpinEdit1", SpinEdit1);
  // With y = 216, the buttons sit at 316, below the weather box, which spans 220..304.
  const int by = y + 100;
  Button3 = new QPushButton(QStringLiteral("Build Level"), GroupBox1);
  Button8 = new QPushButton(QStringLiteral("OK"), GroupBox1);
  Button4 = new QPushButton(QStringLiteral("Cancel"), GroupBox1);
  Button3->setGeometry(104, by, 100, 25);
  Button8->setGeometry(214, by, 80, 25);
  Button4->setGeometry(304, by, 80, 25);
  Button3->setDefault(true);
  // Only Build Level is the default. The other buttons, and the Browse buttons above, turn
  // auto-default off so that Enter does not trigger them.
  Button8->setAutoDefault(false);
  Button4->setAutoDefault(false);
  reg.Add("Button3", Button3);
  reg.Add("Button8", Button8);
  reg.Add("Button4", Button4);
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  // These three buttons exist because the table rows that name them created them in the loop
  // above.
  connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Tfbuild::FillFrom(const tcuarto_list& project)
{
  Edit1->setText(QString::fromStdString(project.LevelDescription.str()));
  Edit2->setText(QString::fromStdString(project.Comments.str()));
  Edit3->setText(QString::fromStdString(project.BaseLevelFile.str()));
  Edit5->setText(QString::fromStdString(project.TextureFile.str()));
  Edit6->setText(QString::fromStdString(project.MeshesFile.str()));
  Edit7->setText(QString::fromStdString(project.ScriptFile.str()));
  Edit4->setText(QString::fromStdString(project.NewLevelFile.str()));
  // setValue clamps a stored count above 15 down to 15.
  SpinEdit1->setValue(project.ScrollSets);
  // Another weather value leaves the buttons as they were.
  if (project.Weather == 0) RadioButton1->setChecked(true);
  if (project.Weather == 1) RadioButton2->setChecked(true);
  if (project.Weather == 2) RadioButton3->setChecked(true);
}

void Tfbuild::StoreInto(tcuarto_list& project) const
{
  StoreText(project.LevelDescription, Edit1);
  StoreText(project.Comments, Edit2);
  StoreText(project.BaseLevelFile, Edit3);
  StoreText(project.TextureFile, Edit5);
  StoreText(project.MeshesFile, Edit6);
  StoreText(project.ScriptFile, Edit7);
  StoreText(project.NewLevelFile, Edit4);
  project.ScrollSets = static_cast<uint8_t>(SpinEdit1->value());
  // The buttons exclude each other, so only one of these three lines writes to Weather.
  if (RadioButton1->isChecked()) project.Weather = 0;
  if (RadioButton2->isChecked()) project.Weather = 1;
  if (RadioButton3->isChecked()) project.Weather = 2;
}

void Tfbuild::FormShow()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 0;
  // The dialog is centred horizontally on the primary screen, then moved 30 pixels right, at 20
  // pixels from the top. On a 1920-pixel screen: (1920 - 506) / 2 + 30 = 737.
  move((screenWidth - width()) / 2 + 30, 20);
}

void Tfbuild::Button3Click()
{
  // Does nothing when either the base level or the new level is blank, spaces included. It does
  // not call StoreInto, so Project stays as it was.
  if (Edit3->text().trimmed().isEmpty() || Edit4->text().trimmed().isEmpty()) return;
  if (FileNamesFit()) done(QDialog::Accepted);
}

void Tfbuild::Button8Click()
{
  if (!FileNamesFit()) return;
  // OK keeps the edits in Project but closes with Rejected, which tells the caller that no build
  // was asked for.
  StoreInto(Project);
  done(QDialog::Rejected);
}

void Tfbuild::Button4Click() { done(QDialog::Rejected); }

void Tfbuild::Browse(QLineEdit* edit, const char* defaultExt, const char* filter, TFileDialogKind kind,
                     const char* caption)
{
  TFileDialogRequest request;
  request.kind = kind;
  // The caption is set only when one is given; otherwise the request keeps its own.
  if (caption != nullptr) request.caption = QString::fromUtf8(caption);
  request.defaultExt = QString::fromUtf8(defaultExt);
  request.filter = QString::fromUtf8(filter);
  const QString name = AskFileName(this, request);
  // An empty answer leaves the edit unchanged.
  if (!name.isEmpty()) edit->setText(name);
}

// Filters are written as description, then "|", then the pattern.
void Tfbuild::Button6Click() { Browse(Edit6, "msh", "Mirel Mesh file (*.msh)|*.msh"); }

void Tfbuild::Button7Click() { Browse(Edit7, "scp", "Scripting languaje program (*.scp)|*.scp"); }

void Tfbuild::Button2Click()
{
  // The new level is a file about to be written: a name no file has yet is
  // taken as well, and the dialog's title says so.
  Browse(Edit4, "",
         "All Tomb Raider Files (*.phd,*.tub,*.tr2,*.tr4,*.trc)|*.phd;*.tub;*.tr2;*.tr4;*.trc",
         TFileDialogKind::OpenAny, kNewLevelDialogCaption);
}
