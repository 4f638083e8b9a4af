// Plain, untranslated message boxes of the lower subsystems. The program
// installs a handler that shows a real message box; without one the text
// goes to standard error.
#pragma once

#include <functional>
#include <string>

using TPlainMessageHandler = std::function<void(const std::string& text)>;

// Installs the handler and returns the previous one (empty for the default).
TPlainMessageHandler SetPlainMessageHandler(TPlainMessageHandler handler);
void ShowPlainMessage(const std::string& text);
