/*
 * Routes run-time texts through an optional translator and a message window, both held in
 * function-local statics that SetTextLookup and SetMessageWindow fill. TranslateText returns the
 * text unchanged while no lookup is set. The show, confirm and choose functions translate first,
 * then lay the window out for the screen size and run it modally. Without a window, ShowMessageT
 * falls back to a plain box, while ConfirmT answers false and ChooseT answers Cancel.
 */
#include "editor/runtime_text.h"

#include <QLabel>
#include <utility>

#include "editor/fmessages.h"
#include "editor/translator/lng_file.h"
#include "editor/ui_hooks.h"

namespace {

// A function-local static is built on its first use, so filling it does not depend on the order in
// which files are initialized.
std::function<std::string(const std::string&)>& Lookup()
{
  static std::function<std::string(const std::string&)> lookup;
  return lookup;
}

TFmessages*& Window()
{
  static TFmessages* window = nullptr;
  return window;
}

}  // namespace

void SetTextLookup(std::function<std::string(const std::string&)> lookup)
{
  Lookup() = std::move(lookup);
}

void SetMessageWindow(TFmessages* window) { Window() = window; }

QString TranslateText(const QString& text)
{
  if (!Lookup()) return text;
  return QString::fromStdString(Lookup()(text.toStdString()));
}

QString NotFoundText(const QString& what, const QString& name)
{
  // Only the fixed parts are translated; the name goes in as it is.
  return TranslateText(what) + name + TranslateText(QStringLiteral(" not found!"));
}

void ShowMessageT(const QString& text)
{
  const QString t = TranslateText(text);
  TFmessages* w = Window();
  if (w == nullptr) {
    PlainMessageBox(t);
    return;
  }
  int sw = 0, sh = 0;
  MessageScreenSize(sw, sh);
  w->LayoutMessage(t, sw, sh);
  ExecModal(*w);
}

bool ConfirmT(const QString& text)
{
  const QString t = TranslateText(text);
  TFmessages* w = Window();
  if (w == nullptr) return false;
  int sw = 0, sh = 0;
  MessageScreenSize(sw, sh);
  w->LayoutQuestion(t, sw, sh);
  return ExecModal(*w) == QDialog::Accepted;
}

TChoice ChooseT(const QString& text)
{
  const QString t = TranslateText(text);
  TFmessages* w = Window();
  if (w == nullptr) return TChoice::Cancel;
  int sw = 0, sh = 0;
  MessageScreenSize(sw, sh);
  w->LayoutChoice(t, sw, sh);
  switch (ExecModal(*w)) {
    case TFmessages::kYes: return TChoice::Yes;
    case TFmessages::kNo: return TChoice::No;
    default: return TChoice::Cancel;
  }
}

TTranslatorPrompts EditorPrompts()
{
  TTranslatorPrompts p;
  p.PlainMessage = [](const std::string& text) { PlainMessageBox(QString::fromStdString(text)); };
  p.ShowMessageT = [](const std::string& text) { ShowMessageT(QString::fromStdString(text)); };
  return p;
}
