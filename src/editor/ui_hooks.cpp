/*
 * Routes each point where the editor waits on the user through one program-wide TUiHooks set.
 * Every function calls its hook when that member is set, and otherwise shows the real Qt dialog,
 * box or beep. SetUiHooks swaps the whole set, so a member left empty brings the real behaviour
 * back. Plain messages are reported to the shownText hook on either path.
 */
#include "editor/ui_hooks.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <utility>

namespace {

// A function-local static built on first use, so SetUiHooks and every caller share one set.
TUiHooks& Hooks()
{
  static TUiHooks hooks;
  return hooks;
}

// "Name (*.a)|*.a;*.b" to Qt's "Name (*.a *.b)".
QString QtFilter(const QString& filter)
{
  // Parts come in name/patterns pairs, and a trailing unpaired part is dropped. For example "Text
  // (*.txt)|*.txt;*.log" gives "Text (*.txt *.log)", and several pairs are joined with ";;".
  const QStringList parts = filter.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString name = parts[i];
    const int paren = name.indexOf('(');
    if (paren >= 0) name = name.left(paren).trimmed();
    out << QStringLiteral("%1 (%2)").arg(name, patterns);
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace

const TUiHooks& UiHooks() { return Hooks(); }

void SetUiHooks(TUiHooks hooks) { Hooks() = std::move(hooks); }

int ExecModal(QDialog& dialog)
{
  if (Hooks().execModal) return Hooks().execModal(dialog);
  return dialog.exec();
}

QString AskFileName(QWidget* parent, const TFileDialogRequest& request)
{
  if (Hooks().askFileName) return Hooks().askFileName(parent, request);
  QFileDialog dialog(parent, request.caption, request.folder, QtFilter(request.filter));
  switch (request.kind) {
    case TFileDialogKind::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setDefaultSuffix(request.defaultExt);
      break;
    case TFileDialogKind::OpenAny:
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
    case TFileDialogKind::Open:
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
  }
  // Empty both on cancel and when the dialog returns no file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void PlainMessageBox(const QString& text)
{
  // Reported before the hook check, so a test that replaces the box still sees the message.
  NoteShownText(TShownText::Message, text);
  if (Hooks().plainMessage) {
    Hooks().plainMessage(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  // Above the status window, which stays on top while a build runs.
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

void Beep()
{
  if (Hooks().beep) {
    Hooks().beep();
    return;
  }
  QApplication::beep();
}

bool InputQuery(const QString& caption, const QString& prompt, QString& text)
{
  if (Hooks().askText) return Hooks().askText(caption, prompt, text);
  bool ok = false;
  const QString answer =
      QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, text, &ok);
  if (ok) text = answer;
  return ok;
}

void NoteShownText(TShownText kind, const QString& text)
{
  if (Hooks().shownText) Hooks().shownText(kind, text);
}
