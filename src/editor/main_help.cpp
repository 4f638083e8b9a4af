// Help menu: the two help files, the about box and the language commands.
#include "editor/fabout.h"
#include "editor/freadme.h"
#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/translator/lng_file.h"
#include "editor/translator/translator.h"
#include "editor/ui_hooks.h"

// ProgramFolder ends in "/", so plain concatenation gives a file in the program's folder. Freadme
// must already be set in forms_ when this runs.
void TMain_Form::ReadmeFile1Click()
{
  forms_.Freadme->ShowFile(QStringLiteral("Readme File"), ProgramFolder + QStringLiteral("readme.txt"));
}

void TMain_Form::KeysGuide1Click()
{
  forms_.Freadme->ShowFile(QStringLiteral("Keyboards and Mouse button guide"),
                           ProgramFolder + QStringLiteral("Kguide.txt"));
}

void TMain_Form::About1Click() { ExecModal(*forms_.FAbout); }

void TMain_Form::CreateNewLNGfile1Click()
{
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Save;
  request.filter = QStringLiteral("Language File (*.LNG)|*.lng");
  // An empty name means the dialog was cancelled, and no file is written.
  const QString name = AskFileName(this, request);
  if (name.isEmpty()) return;
  CreateNewLngFile(Translator, name.toStdString(), EditorPrompts());
}

// Works as a toggle: the translation is applied while not shown and removed while shown.
void TMain_Form::DisableLNG1Click() { ApplyTranslation(Translator, !Translator.Shown); }

void TMain_Form::ReloadLNGfile1Click()
{
  // Without a known language file name there is nothing to reload.
  if (!LanguageFileName.isEmpty()) LoadLanguageFile(Translator, LanguageFileName.toStdString(), EditorPrompts());
}
