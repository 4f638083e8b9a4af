// Texgrind: repacks the texture pages of one level file.
//   texgrind INFILE [OUTFILE]
// With a display it shows its small window; without one it runs headless.
// Messages always go to standard error. The exit code is 0 only when the
// output file was written.
#include <cstdlib>
#include <string>
#include <vector>

#include "level/profile.h"
#include "platform/file/safefile.h"
#include "texgrind/job.h"
#ifdef GLOAMIX_TEXGRIND_WINDOW
#include "texgrind/window/texgrindwindow.h"
#endif

#ifdef GLOAMIX_TEXGRIND_WINDOW
namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace
#endif

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past the file-size limit fails with its reason
  SetLevelProfile(TLevelProfile::Repacker);
  const std::vector<std::string> parameters(argv + 1, argv + argc);
#ifdef GLOAMIX_TEXGRIND_WINDOW
  if (HasDisplay()) return RunTexgrindWindow(argc, argv, parameters);
#endif
  TTexgrindView view;
  TTexgrindCommand command;
  const int read = ReadTexgrindCommandLine(parameters, command, view);
  if (read != kTexgrindWritten) return read;
  return RunTexgrindJob(command, view);
}
