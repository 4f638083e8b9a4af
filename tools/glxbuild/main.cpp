// glxbuild: Build Level with no window (see glxbuild.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "glxbuild.h"
#include "platform/file/safefile.h"

namespace {

std::string ProgramFolder() {
  std::error_code error;
  std::string folder = std::filesystem::canonical("/proc/self/exe", error).parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past the file-size limit fails with its reason
  std::string error;
  const auto args = ParseGlxbuildArgs(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!args) {
    std::fprintf(stderr, "glxbuild: %s\n%s", error.c_str(), GlxbuildUsage());
    return kGlxbuildRefused;
  }
  return RunGlxbuild(*args, ProgramFolder());
}
