// The points where the editor waits for the user: modal windows, the file
// dialogs and the plain message box. The program uses the real ones; tests
// replace them to answer without a person at the screen.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Open takes an existing file only; OpenAny also a name no file has yet (a
// file about to be written, chosen in an open dialog); Save asks before it
// names a file that exists.
enum class TFileDialogKind { Open, OpenAny, Save };

// The kinds of text the editor puts before the user outside its controls.
enum class TShownText { Status0, Status1, Status2, Message, LogLine };

struct TFileDialogRequest {
  TFileDialogKind kind = TFileDialogKind::Open;
  QString caption;
  QString folder;       // initial folder
  QString filter;       // "Text (*.ext)|*.ext" as the editor states it
  QString defaultExt;   // without the dot; Save only
};

struct TUiHooks {
  // Shows the dialog modally; returns its result (QDialog::Accepted or
  // QDialog::Rejected).
  std::function<int(QDialog& dialog)> execModal;
  // Asks for a file name; empty when the user cancelled.
  std::function<QString(QWidget* parent, const TFileDialogRequest& request)> askFileName;
  // The class library's plain message box, caption = the application title.
  std::function<void(const QString& text)> plainMessage;
  // A short system beep.
  std::function<void()> beep;
  // The class library's input box: asks for one line of text, starting from
  // text; false when the user cancelled (text is then left alone).
  std::function<bool(const QString& caption, const QString& prompt, QString& text)> askText;
  // Told every status-bar panel text, message and status-log line as it is
  // shown; the real windows show it all the same.
  std::function<void(TShownText kind, const QString& text)> shownText;
};

// The hooks in use. SetUiHooks replaces the set; members left empty fall
// back to the real dialogs.
const TUiHooks& UiHooks();
void SetUiHooks(TUiHooks hooks);

int ExecModal(QDialog& dialog);
QString AskFileName(QWidget* parent, const TFileDialogRequest& request);
void PlainMessageBox(const QString& text);
void Beep();
bool InputQuery(const QString& caption, const QString& prompt, QString& text);
void NoteShownText(TShownText kind, const QString& text);

// "Gloamix 2.0 Rev 2K": the application title, also the plain box caption.
inline constexpr const char* kApplicationTitle = "Gloamix 2.0 Rev 2K";
