// The ways the main window shows a run-time text: TranslateText for a
// fragment, ShowMessageT, ConfirmT and ChooseT for a whole message in the
// message window. The English text is the key; without a translation it is shown
// as it is.
#pragma once

#include <QString>
#include <functional>
#include <string>

class TFmessages;
struct TTranslatorPrompts;

// The translator's lookup that TranslateText uses; empty: no translation.
void SetTextLookup(std::function<std::string(const std::string&)> lookup);
// The message window that ShowMessageT and ConfirmT use (nullptr: none yet,
// the plain message box stands in).
void SetMessageWindow(TFmessages* window);

QString TranslateText(const QString& text);
// The message for a file a project names that is not there: the translated
// `what` ("Textures file ", "Base file "), the name, then " not found!".
QString NotFoundText(const QString& what, const QString& name);
void ShowMessageT(const QString& text);
bool ConfirmT(const QString& text);
enum class TChoice { Yes, No, Cancel };
// Shows the looked-up text with Yes, No and Cancel and waits; the close box
// answers Cancel, and so does the lack of a message window.
TChoice ChooseT(const QString& text);

// How the language-file commands talk to the user: the plain box and the
// message window.
TTranslatorPrompts EditorPrompts();
