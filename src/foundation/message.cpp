/*
 * Keeps one process-wide handler in a function-local static and sends each plain message to it, or
 * to standard error while it is empty.
 */
#include "foundation/message.h"

#include <cstdio>
#include <utility>

namespace {
TPlainMessageHandler& Handler() {
  static TPlainMessageHandler handler;
  return handler;
}
}  // namespace

TPlainMessageHandler SetPlainMessageHandler(TPlainMessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void ShowPlainMessage(const std::string& text) {
  if (Handler()) {
    Handler()(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}
