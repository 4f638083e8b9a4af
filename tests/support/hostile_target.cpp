#include "support/hostile_target.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string SystemReason(int err) { return std::strerror(err); }

// Runs a program under another user and group, with no supplementary groups.
constexpr const char* kSetpriv = "/usr/bin/setpriv";
// Run a program under a resource limit, and with a signal's default action.
constexpr const char* kPrlimit = "/usr/bin/prlimit";
constexpr const char* kEnv = "/usr/bin/env";

// The file-size limit the writer runs under, in bytes: any content passes it.
constexpr rlim_t kFileSizeLimit = 1;

// The words in front of a program's command line that run it under the
// file-size limit. Its standard output and error go through a pipe to this
// process's standard error (the limit binds writes to files, and the test
// may have made those files); its exit status is passed on, 128 + the
// signal's number when a signal ended it.
std::vector<std::string> FileSizeLimitPrefix() {
  const std::string script = std::string("{ { ") + kEnv + " --default-signal=XFSZ " + kPrlimit + " --fsize=" +
                             std::to_string(kFileSizeLimit) +
                             " -- \"$0\" \"$@\" 2>&1; echo $? >&3; } | cat >&2; } 3>&1 | { read -r s; exit \"$s\"; }";
  return {"/bin/sh", "-c", script};
}

// A name of another game's level with the same stem: the extension of the
// other layout of the same first word (.phd and .tub, .tr2 and .trg, .tr4 and
// .trc).
std::string AnotherGamesName(const std::string& name) {
  static const std::pair<const char*, const char*> kOther[] = {
      {".phd", ".tub"}, {".tub", ".phd"}, {".tr2", ".trg"}, {".trg", ".tr2"}, {".tr4", ".trc"}, {".trc", ".tr4"}};
  for (const auto& [from, to] : kOther) {
    const std::string ext = from;
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      return name.substr(0, name.size() - ext.size()) + to;
  }
  return name + ".tub";
}

bool WriteAllTo(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A socket node of that name, left behind when its descriptor is closed.
bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

THostileTarget::THostileTarget(TTargetKind kind, const std::string& name, const std::vector<std::string>& neighbours)
    : name_(name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "gloamix-target-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "no temporary folder: " << SystemReason(errno);
    unavailable_ = "no temporary folder";
    return;
  }
  folder_ = pattern;
  Make(kind, neighbours);
  if (unavailable_.empty()) made_ = Snapshot();
}

THostileTarget::~THostileTarget() {
  if (folder_.empty()) return;
  if (readOnly_) ::chmod(folder_.c_str(), 0700);
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void THostileTarget::Make(TTargetKind kind, const std::vector<std::string>& neighbours) {
  const bool full = kind == TTargetKind::FullFileSystem || kind == TTargetKind::FileOnFullFileSystem;
  if (full) {
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0) {
      mounted_ = true;
    } else if (::geteuid() != 0) {
      // Without the right to mount, a folder without write access makes the
      // write fail instead.
      readOnly_ = true;
    } else {
      unavailable_ = "cannot mount a small tmpfs here (" + SystemReason(errno) + ")";
      return;
    }
  }
  for (const std::string& n : neighbours) WriteText(File(n), n);
  const std::string path = Path();
  named_ = full ? folder_ : path;
  bool made = true;
  switch (kind) {
    case TTargetKind::CharacterDevice:
      if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        unavailable_ = "cannot make a device node (" + SystemReason(errno) + "); that needs root";
        return;
      }
      reason_ = "a character device, not a regular file";
      break;
    case TTargetKind::Fifo:
      made = ::mkfifo(path.c_str(), 0600) == 0;
      reason_ = "a FIFO, not a regular file";
      break;
    case TTargetKind::Folder:
      made = ::mkdir(path.c_str(), 0700) == 0;
      reason_ = "a folder, not a regular file";
      break;
    case TTargetKind::Socket:
      made = MakeSocket(path);
      reason_ = "a socket, not a regular file";
      break;
    case TTargetKind::LinkToFifo:
      made = ::mkfifo(File(name_ + ".fifo").c_str(), 0600) == 0 && ::symlink((name_ + ".fifo").c_str(), path.c_str()) == 0;
      reason_ = "a FIFO, not a regular file";
      break;
    case TTargetKind::ReadOnlyFile:
      MakeReadOnlyFile(neighbours);
      return;
    case TTargetKind::FileSizeLimit:
      WriteText(path, "old content of " + name_);
      MakeFileSizeLimit();
      return;
    case TTargetKind::LinkLoop:
      made = ::symlink((name_ + ".loop").c_str(), path.c_str()) == 0 &&
             ::symlink(name_.c_str(), File(name_ + ".loop").c_str()) == 0;
      reason_ = SystemReason(ELOOP);
      break;
    case TTargetKind::NameTooLong:
      // Nothing is made: the name reaches no file, and no file can have it.
      name_ = std::string(256 - std::min<std::size_t>(name_.size(), 255), 'n') + name_;
      named_ = Path();
      reason_ = SystemReason(ENAMETOOLONG);
      break;
    case TTargetKind::DanglingLink:
      linkTarget_ = "linked-" + name_;
      made = ::symlink(linkTarget_.c_str(), path.c_str()) == 0;
      break;
    case TTargetKind::LinkToAnotherGame:
      linkTarget_ = "linked-" + AnotherGamesName(name_);
      made = ::symlink(linkTarget_.c_str(), path.c_str()) == 0;
      reason_ = linkTarget_;
      break;
    case TTargetKind::FileOnFullFileSystem:
      WriteText(path, "old content of " + name_);
      [[fallthrough]];
    case TTargetKind::FullFileSystem:
      if (mounted_) {
        FillFileSystem();
        reason_ = SystemReason(ENOSPC);
      } else {
        made = ::chmod(folder_.c_str(), 0500) == 0;
        reason_ = SystemReason(EACCES);
      }
      break;
  }
  if (!made) {
    ADD_FAILURE() << "cannot make the target " << path << ": " << SystemReason(errno);
    unavailable_ = "the target could not be made";
  }
}

// A file of old content that the writer may not write (mode 0444). Root may
// write any file: under root the writer is the unprivileged user "nobody",
// for whom the folder and the neighbours are open to change, and the target
// is root's own.
void THostileTarget::MakeReadOnlyFile(const std::vector<std::string>& neighbours) {
  const std::string path = Path();
  reason_ = SystemReason(EACCES);
  WriteText(path, "old content of " + name_);
  bool made = ::chmod(path.c_str(), 0444) == 0;
  if (made && ::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) {
      unavailable_ = "no unprivileged user \"nobody\" here to run the writer as";
      return;
    }
    if (::access(kSetpriv, X_OK) != 0) {
      unavailable_ = std::string("no ") + kSetpriv + " here to run a program as another user";
      return;
    }
    // The writer must reach the folder: every folder above it must let other
    // users pass.
    for (std::filesystem::path up = std::filesystem::path(folder_).parent_path(); !up.empty();
         up = up.parent_path()) {
      struct stat st {};
      if (::stat(up.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) {
        unavailable_ = "the temporary folder " + up.string() + " is closed to other users";
        return;
      }
      if (up == up.root_path()) break;
    }
    writerUid_ = nobody->pw_uid;
    writerGid_ = nobody->pw_gid;
    dropPrivileges_ = true;
    prefix_ = {kSetpriv, "--reuid=" + std::to_string(writerUid_), "--regid=" + std::to_string(writerGid_),
               "--clear-groups", "--"};
    made = ::chmod(folder_.c_str(), 0777) == 0;
    for (const std::string& n : neighbours) made = made && ::chmod(File(n).c_str(), 0666) == 0;
  }
  if (!made) {
    ADD_FAILURE() << "cannot make the target " << path << ": " << SystemReason(errno);
    unavailable_ = "the target could not be made";
  }
}

// The writer runs under the file-size limit. The write must fail with the
// system's reason; anything it names lies in the folder.
void THostileTarget::MakeFileSizeLimit() {
  for (const char* program : {kPrlimit, kEnv}) {
    if (::access(program, X_OK) != 0) {
      unavailable_ = std::string("no ") + program + " here to run a program under a file-size limit";
      return;
    }
  }
  reason_ = SystemReason(EFBIG);
  named_ = folder_;
  fileSizeLimit_ = true;
  prefix_ = FileSizeLimitPrefix();
}

THostileTarget::TWriteOutcome THostileTarget::AsWriter(const std::function<int(std::string&)>& write) const {
  TWriteOutcome outcome;
  if (!dropPrivileges_ && !fileSizeLimit_) {
    outcome.Result = write(outcome.Text);
    return outcome;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    outcome.Text = "no pipe to the writer: " + SystemReason(errno);
    return outcome;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    int result = -1;
    std::string text;
    if (fileSizeLimit_) {
      // The limit binds this child alone; a write past it would end the
      // child unless the writer itself keeps that from happening.
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      ::signal(SIGXFSZ, SIG_DFL);
      if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
        result = write(text);
      } else {
        text = "cannot set the file-size limit: " + SystemReason(errno);
      }
    } else if (::setgroups(0, nullptr) == 0 && ::setresgid(writerGid_, writerGid_, writerGid_) == 0 &&
               ::setresuid(writerUid_, writerUid_, writerUid_) == 0) {
      result = write(text);
    } else {
      text = "cannot become the writer's user: " + SystemReason(errno);
    }
    std::string message(sizeof result, '\0');
    std::memcpy(message.data(), &result, sizeof result);
    WriteAllTo(fds[1], message + text);
    ::_exit(0);  // no exit handlers: they belong to the test process
  }
  ::close(fds[1]);
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (pid < 0 || received.size() < sizeof outcome.Result) {
    outcome.Text = "the writer ended without a result";
    if (pid > 0 && WIFSIGNALED(status)) outcome.Text += ", by signal " + std::to_string(WTERMSIG(status));
    return outcome;
  }
  std::memcpy(&outcome.Result, received.data(), sizeof outcome.Result);
  outcome.Text = received.substr(sizeof outcome.Result);
  return outcome;
}

// Writes a filler file until the file system has no room left.
void THostileTarget::FillFileSystem() {
  const int fd = ::open(File("filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << SystemReason(errno);
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, ENOSPC);
  ::close(fd);
}

std::map<std::string, THostileTarget::TNode> THostileTarget::Snapshot() const {
  std::map<std::string, TNode> nodes;
  DIR* dir = ::opendir(folder_.c_str());
  if (dir == nullptr) return nodes;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = File(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    TNode& node = nodes[name];
    node.inode = st.st_ino;
    node.mode = st.st_mode;
    node.device = st.st_rdev;
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(path, std::ios::binary);
      node.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (S_ISLNK(st.st_mode)) {
      node.content = std::filesystem::read_symlink(path).string();
    } else if (S_ISDIR(st.st_mode)) {
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
      std::sort(names.begin(), names.end());
      for (const std::string& n : names) node.content += n + "\n";
    }
  }
  ::closedir(dir);
  return nodes;
}

std::string THostileTarget::Untrue(const std::string& message) const {
  const std::string rights = "may not write";
  const bool aboutRights = reason_ == SystemReason(EACCES) || reason_ == SystemReason(EPERM) ||
                           reason_ == SystemReason(EROFS);
  return !aboutRights && message.find(rights) != std::string::npos ? "\"" + rights + "\" for " + reason_ : "";
}

std::string THostileTarget::Changes(const std::string& except) const {
  const std::map<std::string, TNode> now = Snapshot();
  std::string changes;
  for (const auto& [name, node] : made_) {
    const auto it = now.find(name);
    if (it == now.end()) {
      changes += name + " is gone; ";
    } else if (!(it->second == node) && name != except) {
      changes += name + " was replaced or changed; ";
    }
  }
  for (const auto& [name, node] : now) {
    if (made_.count(name) == 0 && name != except) changes += name + " is new; ";
  }
  return changes;
}
