// The settings file "Gloamix.ini" (read at start, written at close) and
// the configuration dialog.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <cmath>
#include <limits>

#include "editor/fadd_rooms.h"
#include "editor/fbuild.h"
#include "editor/fconfig.h"
#include "editor/ini.h"
#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/translator/lng_file.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/translator/translator.h"
#include "editor/ui_hooks.h"
#include "scene/session.h"

namespace {

// Keeps the editor's preferences in Gloamix.ini in the program folder. LoadSettings reads each key
// with a built-in default and hands the values to the view factors, scene gamma, dialog folders,
// option flags, room-size spin boxes and recent-file list, then sets up the translator.
// SaveSettings has WriteSettings put the same keys back and shows a message box if the file cannot
// be written. Config1Click copies the factors and options into the configuration dialog and copies
// them back only when the dialog is accepted.
std::string S(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rounded to two decimals, then cut to an integer. A value past the integer
// range (a hand-edited settings file) gives the nearest integer, which the
// spin box then shows as its nearest bound.
int DialogFactor(double value)
{
  // The rounding step can lift a value that sits just below an integer: 7.996 becomes 799.6,
  // rounds to 800, gives 8.00 and cuts to 8. A value of 12.348 becomes 1234.8, rounds to 1235,
  // gives 12.35 and cuts to 12.
  const double cut = std::trunc(std::round(value * 100.0) / 100.0);
  if (cut >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (cut <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(cut);
}

}  // namespace

void TMain_Form::LoadSettings()
{
  // ProgramFolder is joined without adding a separator, so it must already end in one for the file
  // to sit inside the folder.
  TIniFile ini(S(ProgramFolder + QStringLiteral("Gloamix.ini")));
  // A missing key takes its default: rotation 50, translation 1, scale 5 and gamma 0.
  mainView_->Rotation() = ini.ReadFloat("factors", "rotation", 50.0);
  mainView_->Translation() = ini.ReadFloat("factors", "translation", 1.0);
  mainView_->Scale() = ini.ReadFloat("factors", "scale", 5.0);
  // The stored integer is narrowed to the scene's 16-bit gamma field.
  Session().MainScene.Gamma = static_cast<int16_t>(ini.ReadInteger("factors", "gama_value", 0));

  OpenDlgGLXFolder = Q(ini.ReadString("OpenDialogs", "OpendlgGlx", ""));
  OpenDialogTRLFolder = Q(ini.ReadString("OpenDialogs", "OpendlgTrL", ""));
  OpenPictureDialog1Folder = Q(ini.ReadString("OpenDialogs", "OpendlgTxt", ""));

  // Without the build form the stored flag is dropped, and WriteSettings then saves false for it.
  if (forms_.fbuild) forms_.fbuild->CheckBox1->setChecked(ini.ReadBool("miscelaneos", "dumytrc", false));
  AutoMode1->setChecked(ini.ReadBool("miscelaneos", "automode", false));
  save_when_compile = ini.ReadBool("miscelaneos", "save_when_compile", false);
  backup_steps = ini.ReadInteger("miscelaneos", "backup_steps", 0);
  backup_amount = ini.ReadInteger("miscelaneos", "backup_amount", 1);
  optimize_textures = ini.ReadBool("miscelaneos", "optimize_textures", false);
  LanguageFileName = Q(ini.ReadString("miscelaneos", "Language_File", ""));
  // The room size is given to both dialogs, but only the configuration dialog's spin boxes are
  // saved; without that dialog the defaults 9, 9 and 3 are saved.
  const int depth = ini.ReadInteger("miscelaneos", "depth", 9);
  const int width = ini.ReadInteger("miscelaneos", "width", 9);
  const int height = ini.ReadInteger("miscelaneos", "height", 3);
  if (forms_.Fadd_rooms) {
    forms_.Fadd_rooms->SpinEdit1->setValue(depth);
    forms_.Fadd_rooms->SpinEdit2->setValue(width);
    forms_.Fadd_rooms->SpinEdit4->setValue(height);
  }
  if (forms_.fConfig) {
    forms_.fConfig->SpinEdit6->setValue(depth);
    forms_.fConfig->SpinEdit7->setValue(width);
    forms_.fConfig->SpinEdit8->setValue(height);
  }

  // The translator is built from the texts of ListBox3's items and must exist before the language
  // file is loaded on top of it.
  std::vector<std::string> messages;
  for (int i = 0; i < ListBox3->count(); ++i) messages.push_back(S(ListBox3->item(i)->text()));
  InitTranslator(Translator, registry_, messages);
  SetTextLookup([](const std::string& text) { return TranslatorLookup(Translator, text); });
  // With no language file name the untranslated texts stay in use.
  if (!LanguageFileName.isEmpty()) LoadLanguageFile(Translator, S(LanguageFileName), EditorPrompts());

  // A count of zero or less adds no file. Names are added from the highest index down, so "File
  // name0" is the last one added.
  const int count = ini.ReadInteger("Recent Files", "count", 0);
  for (int i = count - 1; i >= 0; --i)
    AddRecentFile(Q(ini.ReadString("Recent files", "File name" + std::to_string(i), " ")));
}

void TMain_Form::WriteSettings(TIniFile& ini) const
{
  ini.WriteString("Version", "Version", "Gloamix 2.0");
  ini.WriteFloat("factors", "rotation", mainView_->Rotation());
  ini.WriteFloat("factors", "translation", mainView_->Translation());
  ini.WriteFloat("factors", "scale", mainView_->Scale());
  ini.WriteInteger("factors", "gama_value", session_->MainScene.Gamma);
  ini.WriteString("OpenDialogs", "OpendlgGlx", S(OpenDlgGLXFolder));
  ini.WriteString("OpenDialogs", "OpendlgTrL", S(OpenDialogTRLFolder));
  ini.WriteString("OpenDialogs", "OpendlgTxt", S(OpenPictureDialog1Folder));
  ini.WriteBool("miscelaneos", "dumytrc", forms_.fbuild && forms_.fbuild->CheckBox1->isChecked());
  ini.WriteBool("miscelaneos", "automode", AutoMode1->isChecked());
  ini.WriteBool("miscelaneos", "save_when_compile", save_when_compile);
  ini.WriteInteger("miscelaneos", "backup_steps", backup_steps);
  ini.WriteInteger("miscelaneos", "backup_amount", backup_amount);
  ini.WriteBool("miscelaneos", "optimize_textures", optimize_textures);
  ini.WriteString("miscelaneos", "Language_File", S(LanguageFileName));
  ini.WriteInteger("miscelaneos", "depth", forms_.fConfig ? forms_.fConfig->SpinEdit6->value() : 9);
  ini.WriteInteger("miscelaneos", "width", forms_.fConfig ? forms_.fConfig->SpinEdit7->value() : 9);
  ini.WriteInteger("miscelaneos", "height", forms_.fConfig ? forms_.fConfig->SpinEdit8->value() : 3);
  // The count is written before the names, and the names are numbered from 0 to match the loop in
  // LoadSettings.
  ini.WriteInteger("Recent Files", "count", static_cast<int>(RecentFiles.size()));
  for (int i = 0; i < RecentFiles.size(); ++i)
    ini.WriteString("Recent files", "File name" + std::to_string(i), S(RecentFiles[i]));
}

bool TMain_Form::SaveSettings()
{
  TIniFile ini(S(ProgramFolder + QStringLiteral("Gloamix.ini")));
  WriteSettings(ini);
  std::string error;
  // Nothing reaches the disk until UpdateFile, and only a failure there leads to the message
  // below.
  if (ini.UpdateFile(&error)) return true;
  // The settings changed since the start are lost; the program goes on. The
  // reason follows on a line of its own.
  PlainMessageBox(QStringLiteral("Unable to write to ") + Q(ini.FileName()) + QStringLiteral("\n") + Q(error));
  return false;
}

void TMain_Form::Config1Click()
{
  // The configuration dialog is dereferenced without a check, so it must already exist.
  TfConfig& d = *forms_.fConfig;
  d.SpinEdit1->setValue(DialogFactor(mainView_->Rotation()));
  d.SpinEdit2->setValue(DialogFactor(mainView_->Translation() * 100.0));
  d.SpinEdit3->setValue(DialogFactor(mainView_->Scale()));
  d.CheckBox1->setChecked(save_when_compile);
  d.SpinEdit4->setValue(backup_steps);
  d.SpinEdit5->setValue(backup_amount);
  d.Edit1->setText(LanguageFileName);
  d.CheckBox2->setChecked(optimize_textures);
  // If the dialog is rejected, every setting stays as it was.
  if (ExecModal(d) != QDialog::Accepted) return;
  mainView_->Rotation() = d.SpinEdit1->value();
  mainView_->Translation() = d.SpinEdit2->value() / 100.0;
  mainView_->Scale() = d.SpinEdit3->value();
  save_when_compile = d.CheckBox1->isChecked();
  backup_steps = d.SpinEdit4->value();
  backup_amount = d.SpinEdit5->value();
  optimize_textures = d.CheckBox2->isChecked();
  const QString name = d.Edit1->text();
  // The translation changes only when the name changes: an empty name switches translation off,
  // and any other name loads that file.
  if (name != LanguageFileName) {
    if (name.isEmpty())
      ApplyTranslation(Translator, false);
    else
      LoadLanguageFile(Translator, S(name), EditorPrompts());
  }
  LanguageFileName = name;
}
