// Whether a test can drive a real window under X here: a display, and the
// xdotool and import programs that scripts/setup installs.
#pragma once

#include <QStandardPaths>
#include <QString>
#include <string>

namespace editor_test {

// Empty when the X tests can run; otherwise why they are skipped.
inline std::string XUnavailable()
{
  if (qgetenv("DISPLAY").isEmpty()) return "no X display (the tests run under xvfb-run)";
  for (const char* tool : {"xdotool", "import"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      return std::string(tool) + " is not installed (scripts/setup installs it)";
  return {};
}

}  // namespace editor_test
