#include "console_host.h"

#include <cstdlib>


void TConsoleBuildHost::Log(const std::string& line) {
  std::fputs(line.c_str(), log_);
  std::fputc('\n', log_);
  std::fflush(log_);
}

void TConsoleBuildHost::Message(const std::string& text) {
  lastMessage_ = text;
  std::fprintf(messages_, "message: %s\n", text.c_str());
  std::fflush(messages_);
}

void TConsoleBuildHost::Unless(const char* label, const std::string& reason) {
  if (reason.empty() || reason == lastMessage_) return;
  std::fprintf(messages_, "%s: %s\n", label, reason.c_str());
  std::fflush(messages_);
}

void TConsoleBuildHost::NotWritten(const std::string& reason) { Unless("not written", reason); }

void TConsoleBuildHost::NotRepacked(const std::string& reason) { Unless("not repacked", reason); }

TProgramRun TConsoleBuildHost::RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // The child inherits the environment: without a display the repacker runs
  // headless and reports through its exit code and standard error.
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  return RunInItsFolder(program, arguments);
}
