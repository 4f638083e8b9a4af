// The Build command and the build dialog's round trip.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

#include "builder/pipeline.h"
#include "editor/editor_build_host.h"
#include "editor/fbuild.h"
#include "editor/main_form.h"
#include "editor/runtime_text.h"
#include "editor/ui_hooks.h"
#include "scene/session.h"

namespace {

// Said when the new level's full file name is too long for the project.
constexpr const char* kNewLevelNameTooLongMessage =
    "The new level's full file name is longer than 100 bytes and can not be kept in the project:";

}  // namespace

QString TMain_Form::NewLevelFullName(const QString& name) const
{
  if (!QFileInfo(name).isRelative()) return name;
  const QString anchor = ProjectFileName.trimmed().isEmpty() ? QString::fromStdString(Project.BaseLevelFile.str())
                                                             : ProjectFileName;
  return QDir::cleanPath(QDir(QFileInfo(anchor).absolutePath()).filePath(name));
}

void TMain_Form::SpeedButton68Click()
{
  // A named texture picture that is not in memory yet is read by the build.
  const QString texture = QString::fromStdString(Project.TextureFile.str());
  if (session_->MainScene.RoomPageCount == 0 && (texture.trimmed().isEmpty() || !QFileInfo::exists(texture))) {
    ShowMessageT(QStringLiteral("You have to Open a texture file !"));
    return;
  }
  // A named base level that is not in memory yet is read by the build.
  const std::string base = TrimName(Project.BaseLevelFile.str());
  const bool baseInMemory = session_->BaseLevel && session_->BaseLevel->VersionCode != 0;
  if (base.empty()) {
    ShowMessageT(QStringLiteral("You have to Open a level base !"));
    return;
  }
  if (!baseInMemory && !QFileInfo::exists(QString::fromStdString(Project.BaseLevelFile.str()))) {
    // The project names a file that is not there: the message names it.
    ShowMessageT(TranslateText(QStringLiteral("You have to Open a level base !")) + '\n' +
                 NotFoundText(QStringLiteral("Base file "), QString::fromStdString(base)));
    return;
  }
  if (TrimName(Project.NewLevelFile.str()).empty()) {
    BuildLevel1Click();
    return;
  }
  // A name without a folder is a file beside the project (or, before the
  // project has a file, beside the base level), whatever folder the editor
  // was started from; the project keeps the full name, never a cut one.
  const QString newLevel = NewLevelFullName(QString::fromStdString(Project.NewLevelFile.str()));
  if (newLevel.toStdString().size() > Project.NewLevelFile.Chars.size()) {
    PlainMessageBox(TranslateText(QString::fromLatin1(kNewLevelNameTooLongMessage)) + ' ' + newLevel);
    return;
  }
  Project.NewLevelFile.assign(newLevel.toStdString());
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
