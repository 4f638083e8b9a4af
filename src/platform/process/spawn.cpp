#include "platform/process/spawn.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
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

// Starts the program with its arguments in the working folder (none: this
// one), with no blocked signals and default dispositions; with `error_fd`
// set, that descriptor becomes its standard error. 0 with the child's id in
// `pid`, or the error that kept it from starting.
int StartChild(const std::string& program, const std::vector<std::string>& args, const std::string& working_folder,
               int error_fd, pid_t& pid) {
  if (program.empty()) return ENOENT;
  // The child changes folder before it runs the program, so a relative
  // program path is made absolute here.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(program, ec);
  if (ec) return ec.value();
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
  int error = posix_spawn_file_actions_init(&setup.actions);
  if (error != 0) return error;
  setup.has_actions = true;
  if (!working_folder.empty()) {
    error = posix_spawn_file_actions_addchdir_np(&setup.actions, working_folder.c_str());
    if (error != 0) return error;
  }
  if (error_fd >= 0) {
    error = posix_spawn_file_actions_adddup2(&setup.actions, error_fd, STDERR_FILENO);
    if (error != 0) return error;
  }
  error = posix_spawnattr_init(&setup.attr);
  if (error != 0) return error;
  setup.has_attr = true;
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &all);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // posix_spawn reports a program that cannot be run (missing, not
  // executable, a folder) and a working folder that cannot be entered.
  return posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attr, argv.data(), environ);
}

}  // namespace

int32_t SpawnAndWait(const std::string& program, const std::vector<std::string>& args,
                     const std::string& working_folder) {
  pid_t pid = 0;
  if (StartChild(program, args, working_folder, -1, pid) != 0) return -1;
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

namespace {

// Closes the descriptor on every way out.
struct TFd {
  int fd = -1;
  ~TFd() {
    if (fd >= 0) ::close(fd);
  }
};

TSpawnResult NotStarted(int error) {
  TSpawnResult result;
  result.StartFailure = std::strerror(error);
  return result;
}

}  // namespace

TSpawnResult SpawnAndCollect(const std::string& program, const std::vector<std::string>& args,
                             const std::string& working_folder) {
  // The read end stays with the caller (close-on-exec); the write end
  // becomes the child's standard error.
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) return NotStarted(errno);
  TFd readEnd{ends[0]};
  TFd writeEnd{ends[1]};

  pid_t pid = 0;
  const int error = StartChild(program, args, working_folder, writeEnd.fd, pid);
  if (error != 0) return NotStarted(error);
  ::close(writeEnd.fd);
  writeEnd.fd = -1;

  TSpawnResult result;
  result.Started = true;
  // Read to the end: the child may block on a full pipe otherwise. What is
  // past the limit is read and dropped.
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(readEnd.fd, buffer, sizeof buffer);
    if (got > 0) {
      const std::size_t room = kSpawnErrorOutputLimit - result.ErrorOutput.size();
      result.ErrorOutput.append(buffer, std::min(room, static_cast<std::size_t>(got)));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      result.StartFailure = std::strerror(errno);
      return result;
    }
  }
  if (WIFEXITED(status)) {
    result.ExitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.Signal = WTERMSIG(status);
  }
  return result;
}
