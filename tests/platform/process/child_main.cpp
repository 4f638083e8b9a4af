// A small program the process tests start. It writes what it was given into
// the file named by GLOAMIX_CHILD_REPORT: its working folder and every argv
// entry, each ended by a zero byte. GLOAMIX_CHILD_SIGNAL makes it raise that
// signal; GLOAMIX_CHILD_EXIT gives its exit code.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv) {
  if (const char* report = std::getenv("GLOAMIX_CHILD_REPORT")) {
    if (std::FILE* out = std::fopen(report, "wb")) {
      char cwd[4096];
      const char* folder = ::getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?";
      std::fwrite(folder, 1, std::strlen(folder) + 1, out);
      for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
      std::fclose(out);
    }
  }
  if (const char* sig = std::getenv("GLOAMIX_CHILD_SIGNAL")) std::raise(std::atoi(sig));
  const char* code = std::getenv("GLOAMIX_CHILD_EXIT");
  return code != nullptr ? std::atoi(code) : 0;
}
