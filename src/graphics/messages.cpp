/*
 * Holds the installed message-box and end-of-program handlers and calls them. When no handler is
 * set, it falls back to standard error and exit(1); installing an empty function brings the
 * fallback back, since each call checks whether the handler is empty.
 */
#include "graphics/messages.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// A function-local static is built on first use, so a handler can be installed during another
// file's static initialisation without depending on initialisation order.
TMessageBoxProc& MessageBoxProc() {
  static TMessageBoxProc proc;
  return proc;
}

TEndProgramProc& EndProgramProc() {
  static TEndProgramProc proc;
  return proc;
}

}  // namespace

void GraphicsMessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
  if (MessageBoxProc()) {
    MessageBoxProc()(text, caption, icon);
    return;
  }
  std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

void GraphicsEndProgram() {
  if (EndProgramProc()) {
    EndProgramProc()();
    return;
  }
  std::exit(1);
}

void SetGraphicsMessageBox(TMessageBoxProc proc) { MessageBoxProc() = std::move(proc); }
void SetGraphicsEndProgram(TEndProgramProc proc) { EndProgramProc() = std::move(proc); }
