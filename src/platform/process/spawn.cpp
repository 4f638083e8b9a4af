#include "platform/process/spawn.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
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

// How often a program's end is looked for where the system gives no handle
// to wait on.
constexpr int kEndCheckMs = 20;
// At most this much is read between two looks at the program's end.
constexpr std::size_t kRoundBytes = 256 * 1024;

// A descriptor that becomes readable when the process ends; -1 where the
// system has none.
int OpenProcessHandle(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#else
  (void)pid;
#endif
  return -1;
}

enum class TReadState : uint8_t { Emptied, AtEnd };

// Reads what the non-blocking pipe holds now, at most `most` bytes, into
// `kept` up to the output limit; the rest is read and dropped. AtEnd when
// every writer has closed the pipe.
TReadState ReadAvailable(int fd, std::size_t most, std::string& kept) {
  char buffer[4096];
  std::size_t taken = 0;
  while (taken < most) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, most - taken));
    if (got > 0) {
      taken += static_cast<std::size_t>(got);
      const std::size_t room = kSpawnErrorOutputLimit - std::min(kSpawnErrorOutputLimit, kept.size());
      kept.append(buffer, std::min(room, static_cast<std::size_t>(got)));
      continue;
    }
    if (got == 0) return TReadState::AtEnd;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;  // nothing more for now
    return TReadState::AtEnd;  // a pipe that cannot be read is read no more
  }
  return TReadState::Emptied;
}

}  // namespace

TSpawnResult SpawnAndCollect(const std::string& program, const std::vector<std::string>& args,
                             const std::string& working_folder) {
  // The read end stays with the caller (close-on-exec); the write end
  // becomes the child's standard error.
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return NotStarted(errno);
  TFd readEnd{ends[0]};
  TFd writeEnd{ends[1]};
  // The child's end blocks as an ordinary standard error does.
  const int writeFlags = ::fcntl(writeEnd.fd, F_GETFL);
  if (writeFlags < 0 || ::fcntl(writeEnd.fd, F_SETFL, writeFlags & ~O_NONBLOCK) != 0) return NotStarted(errno);

  pid_t pid = 0;
  const int error = StartChild(program, args, working_folder, writeEnd.fd, pid);
  if (error != 0) return NotStarted(error);
  ::close(writeEnd.fd);
  writeEnd.fd = -1;

  TSpawnResult result;
  result.Started = true;
  // The program is waited for, not its standard error: a process it leaves
  // behind may hold the pipe open long after it ended. The pipe is read
  // while the program runs, so that it never blocks on a full pipe, and
  // watched together with the program's end.
  TFd ended{OpenProcessHandle(pid)};
  bool pipeOpen = true;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      result.StartFailure = std::strerror(errno);
      return result;
    }
    pollfd watched[2]{};
    nfds_t count = 0;
    if (pipeOpen) watched[count++] = pollfd{readEnd.fd, POLLIN, 0};
    if (ended.fd >= 0) watched[count++] = pollfd{ended.fd, POLLIN, 0};
    if (count == 0) {
      // Nothing left to read and no handle to watch: wait for the end.
      if (::waitpid(pid, &status, 0) == pid) break;
      if (errno != EINTR) {
        result.StartFailure = std::strerror(errno);
        return result;
      }
      continue;
    }
    // Without a handle for the program's end, it is looked at again after
    // a short while.
    const int ready = ::poll(watched, count, ended.fd >= 0 ? -1 : kEndCheckMs);
    if (ready < 0 && errno != EINTR) {
      result.StartFailure = std::strerror(errno);
      return result;
    }
    if (pipeOpen && ready > 0 && watched[0].revents != 0) {
      pipeOpen = ReadAvailable(readEnd.fd, kRoundBytes, result.ErrorOutput) != TReadState::AtEnd;
    }
  }
  // What the program wrote before it ended is in the pipe now; only that is
  // taken, whoever else still holds the pipe.
  int pending = 0;
  if (pipeOpen && ::ioctl(readEnd.fd, FIONREAD, &pending) == 0 && pending > 0) {
    ReadAvailable(readEnd.fd, static_cast<std::size_t>(pending), result.ErrorOutput);
  }
  if (WIFEXITED(status)) {
    result.ExitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.Signal = WTERMSIG(status);
  }
  return result;
}
