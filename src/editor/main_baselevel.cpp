// Opening a base level: the session reads it, parses its meshes, reads the
// moveable catalogue and puts its texture pages into the store; the window
// shows the work in the status window and fills the static-mesh and item
// lists. Every road that puts a base level in place or takes it away (File >
// Open Base level, a project's open, the build's own read) comes through
// here, and here the 3D view and the two previews are drawn again from the
// level now in use.
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>

#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor/object_tabs.h"
#include "editor/runtime_text.h"
#include "editor/ui_hooks.h"
#include "scene/session.h"

namespace {

// The status window's log, with the system's texts translated.
class TStatusLog : public TSessionLog {
 public:
  explicit TStatusLog(Tfstatus& status) : status_(status) {}
  void AddLog(const std::string& line) override { status_.AddLog(QString::fromStdString(line)); }
  std::string Text(const std::string& text) override
  {
    return TranslateText(QString::fromStdString(text)).toStdString();
  }

 private:
  Tfstatus& status_;
};

// Said when a base level's file name is too long for the project to keep.
constexpr const char* kBaseLevelNameTooLongMessage =
    "The base level file name is longer than 100 bytes and can not be kept in the project:";

void FillList(QListWidget& list, const std::vector<std::string>& names)
{
  list.clear();
  for (const std::string& name : names) list.addItem(QString::fromStdString(name));
  if (list.count() > 0) list.setCurrentRow(0);
}

}  // namespace

void TMain_Form::OpenBaselevel1Click()
{
  TFileDialogRequest request;
  request.kind = TFileDialogKind::Open;
  request.folder = OpenDialogTRLFolder;
  request.filter = QStringLiteral(
      "All Tomb Raider Files (*.pdh, *.tub,*.tr2,*.tr4,*.trc|*.phd;*.tub;*.tr2;*.tr4;*.trc");
  const QString name = AskFileName(this, request);
  if (name.isEmpty()) return;
  // The current room is refreshed whether or not the level was read (a level
  // read has refreshed it already).
  if (!OpenBaseLevel(name) && mainView_) mainView_->Rebuild();
}

void TMain_Form::UnloadBaseLevel()
{
  session_->UnloadBaseLevel();
  ListBox1->clear();
  ListBox2->clear();
  BaseLevelReplaced();
}

void TMain_Form::BaseLevelReplaced()
{
  // The session has marked the whole scene dirty: the view builds its
  // ornament and item layers from the level now in use.
  if (objectTabs_) objectTabs_->BaseLevelChanged();
  if (mainView_) mainView_->Rebuild();
}

bool TMain_Form::OpenBaseLevel(const QString& fileName, QString* failure)
{
  // The project keeps at most 100 bytes of the name: a cut name would
  // not be found when the project is opened again. The level in use stays.
  const std::string stored = fileName.toStdString();
  if (stored.size() > Project.BaseLevelFile.Chars.size()) {
    const QString message = TranslateText(QString::fromLatin1(kBaseLevelNameTooLongMessage)) + ' ' + fileName;
    PlainMessageBox(message);
    if (failure) *failure = message;
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Tfstatus& status = *forms_.fstatus;
  status.BeginWork();
  TStatusLog log(status);
  std::string why;
  if (!session_->OpenBaseLevel(stored, ProgramFolder.toStdString(), log, status.Gauge1, &why)) {
    // The level in use, its lists and pages stay as they were. The message
    // says why, in the reader's words, after its own text.
    const QString message =
        TranslateText(QStringLiteral("Error reading base level ")) + fileName + QStringLiteral(": ") +
        QString::fromStdString(why);
    PlainMessageBox(message);
    if (failure) *failure = message;
    QApplication::restoreOverrideCursor();
    status.close();
    return false;
  }
  FillList(*ListBox1, session_->StaticMeshNames);
  FillList(*ListBox2, session_->ItemNames);
  BaseLevelReplaced();
  OpenDialogTRLFolder = QFileInfo(fileName).absolutePath();
  status.close();
  QApplication::restoreOverrideCursor();
  return true;
}
