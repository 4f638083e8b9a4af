#include "platform/process/spawn.h"

#include <cerrno>
#include <csignal>
#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Frees the spawn attributes and file actions on every way out.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attr{};
  bool has_actions = false;
  bool has_attr = false;
  ~SpawnSetup() {
    if (has_actions) posix_spawn_file_actions_destroy(&actions);
    if (has_attr) posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

int32_t SpawnAndWait(const std::string& program, const std::vector<std::string>& args,
                     const std::string& working_folder) {
  if (program.empty()) return -1;
  // The child changes folder before it runs the program, so a relative
  // program path is made absolute here.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(program, ec);
  if (ec) return -1;
  const std::string path = absolute.string();

  std::vector<std::string> argv_text;
  argv_text.reserve(args.size() + 1);
  argv_text.push_back(absolute.filename().string());
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argv_text.size() + 1);
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  SpawnSetup setup;
  if (posix_spawn_file_actions_init(&setup.actions) != 0) return -1;
  setup.has_actions = true;
  if (!working_folder.empty() &&
      posix_spawn_file_actions_addchdir_np(&setup.actions, working_folder.c_str()) != 0) {
    return -1;
  }
  if (posix_spawnattr_init(&setup.attr) != 0) return -1;
  setup.has_attr = true;
  // The child starts with no blocked signals and default dispositions.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attr, argv.data(), environ) != 0) {
    return -1;
  }
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
