// The Build command and the build dialog's round trip.
#include <QCheckBox>

#include "builder/pipeline.h"
#include "editor/editor_build_host.h"
#include "editor/fbuild.h"
#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/ui_hooks.h"
#include "scene/session.h"

void TMain_Form::SpeedButton68Click()
{
  if (session_->MainScene.RoomPageCount == 0) {
    ShowMessageT(QStringLiteral("You have to Open a texture file !"));
    return;
  }
  if (TrimName(Project.BaseLevelFile.str()).empty() || !session_->BaseLevel ||
      session_->BaseLevel->VersionCode == 0) {
    ShowMessageT(QStringLiteral("You have to Open a level base !"));
    return;
  }
  if (TrimName(Project.NewLevelFile.str()).empty()) {
    BuildLevel1Click();
    return;
  }
  TEditorBuildHost host(*this, *forms_.fstatus);
  TBuildOptions options;
  options.SaveWhenCompile = save_when_compile;
  options.OptimizeTextures = optimize_textures;
  options.IncludeDummy = forms_.fbuild->CheckBox1->isChecked();
  options.TexgrindProgram = (ProgramFolder + QStringLiteral("texgrind")).toStdString();
  LastBuildResult = BuildLevel(session_->MainScene, host, options);
}

void TMain_Form::BuildLevel1Click()
{
  Tfbuild& dialog = *forms_.fbuild;
  dialog.FillFrom(Project);
  dialog.FormShow();
  if (ExecModal(dialog) != QDialog::Accepted) return;
  dialog.StoreInto(Project);
  // The new-level name being set now, this builds.
  if (!TrimName(Project.NewLevelFile.str()).empty()) SpeedButton68Click();
}
