#include "platform/file/safefile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file/file_kind.h"

namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
  return what + " \"" + path + "\": " + std::strerror(err);
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The longest file name the folder takes.
std::size_t NameMax(const std::string& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// The hidden temporary name beside base: "." + base + "." + suffix + ".tmp".
// The part taken from base is cut short (never inside a UTF-8 character)
// where the whole would pass the folder's name limit; the random suffix
// keeps the name unique.
std::string TemporaryName(const std::string& base, const std::string& suffix, std::size_t name_max) {
  const std::size_t fixed = 1 + 1 + suffix.size() + 4;
  std::size_t keep = std::min(base.size(), name_max > fixed ? name_max - fixed : 0);
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return "." + base.substr(0, keep) + "." + suffix + ".tmp";
}

// Links followed in a row before the chain counts as going round, as the
// system's own limit.
constexpr int kMaxLinks = 40;

// The text of the symbolic link path; false when it cannot be read.
bool ReadLink(const std::string& path, std::size_t expected, std::string& text) {
  std::string buffer(std::max<std::size_t>(expected, 64) + 1, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      text.assign(buffer.data(), static_cast<std::size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

int FollowWriteTarget(const std::string& path, std::string& file) {
  std::string current = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    std::string text;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) ||
        !ReadLink(current, static_cast<std::size_t>(st.st_size), text) || text.empty()) {
      file = current;
      return 0;
    }
    if (text.front() == '/') {
      current = text;
    } else {
      const std::size_t slash = current.find_last_of('/');
      current = slash == std::string::npos ? text : current.substr(0, slash + 1) + text;
    }
  }
  file = path;
  return ELOOP;
}

std::string WriteTargetOf(const std::string& path) {
  std::string file;
  FollowWriteTarget(path, file);
  return file;
}

bool SamePlace(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  const std::string fileA = WriteTargetOf(a), fileB = WriteTargetOf(b);
  const std::string nameA = fileA.substr(fileA.find_last_of('/') + 1);
  const std::string nameB = fileB.substr(fileB.find_last_of('/') + 1);
  if (nameA.empty() || nameA == "." || nameA == ".." || nameA != nameB) return false;
  return FileIdentity(FolderOf(fileA)).SameAs(FileIdentity(FolderOf(fileB)));
}

void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
}

const char* NonRegularFileKind(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
  return FileKindName(st.st_mode);
}

std::string WriteDeniedReason(const std::string& path) {
  if (::access(path.c_str(), F_OK) != 0) {
    // Nothing there is no refusal; links that go round, and a name too
    // long, are.
    return errno == ENOENT || errno == ENOTDIR ? std::string() : std::string(std::strerror(errno));
  }
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return {};
  const int err = errno;
  // Only a reason about rights says so.
  const bool rights = err == EACCES || err == EPERM || err == EROFS;
  return std::string(std::strerror(err)) + (rights ? kNoWriteRights : "");
}

bool SafeReplaceFile(const std::string& path, std::span<const std::span<const uint8_t>> parts,
                     std::string* error) {
  if (path.empty() || path.back() == '/') {
    SetError(error, "Cannot write \"" + path + "\": not a file name");
    return false;
  }
  // The file a link names is the one written; the link stays as it is.
  std::string target;
  if (const int loop = FollowWriteTarget(path, target); loop != 0) {
    SetError(error, Describe("Cannot write", path, loop));
    return false;
  }
  // A rename would put the new file in the place of a device, FIFO or socket
  // node: such a target is refused, never replaced.
  if (const char* kind = NonRegularFileKind(target)) {
    SetError(error, "Cannot write \"" + path + "\": it is " + std::string(kind) + ", not a regular file");
    return false;
  }
  // The rename below needs only the folder's permission: a file the user may
  // not write would be replaced all the same, and change owner. As cp does,
  // such a file is refused.
  if (const std::string denied = WriteDeniedReason(target); !denied.empty()) {
    SetError(error, "Cannot write \"" + path + "\": " + denied);
    return false;
  }
  if (target.back() == '/') {
    SetError(error, "Cannot write \"" + path + "\": the link names a folder, not a file");
    return false;
  }
  // Past the file-size limit a write must fail with its reason, never end
  // the process half-way with the temporary file left behind.
  IgnoreFileSizeSignal();
  const std::string folder = FolderOf(target);
  const std::size_t slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 rng{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);

  const std::size_t name_max = NameMax(folder);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string suffix(8, ' ');
    for (char& ch : suffix) ch = kChars[pick(rng)];
    temp = (folder == "." && slash == std::string::npos ? std::string() : folder + "/") +
           TemporaryName(base, suffix, name_max);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, "Cannot write \"" + path + "\": " + Describe("no file can be made in", folder, errno));
    return false;
  }

  // Keep the permissions of the file being replaced.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 07777);

  int err = 0;
  for (const auto& part : parts) {
    if (!WriteAll(fd, part.data(), part.size())) {
      err = errno;
      break;
    }
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    SetError(error, Describe("Cannot write", path, err));
    return false;
  }
  // Make the rename itself durable; a failure here does not undo the write.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool SafeReplaceFile(const std::string& path, std::span<const uint8_t> data, std::string* error) {
  const std::span<const uint8_t> parts[1] = {data};
  return SafeReplaceFile(path, std::span<const std::span<const uint8_t>>(parts), error);
}

int ReadWholeFileBlock(const std::string& path, std::unique_ptr<uint8_t[]>& data,
                       std::size_t& size, std::size_t max_size, std::string* error) {
  data.reset();
  size = 0;
  // Opened without waiting: a FIFO would otherwise block the open until a
  // writer came. The type is checked before anything is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    SetError(error, Describe("Cannot open", path, err));
    return err;
  }
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    // Only a regular file has a whole content; say what this one is.
    ::close(fd);
    SetError(error, "Cannot read \"" + path + "\": " + FileKindName(st.st_mode) + ", not a regular file");
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if (static_cast<uint64_t>(st.st_size) > max_size) {
    err = EFBIG;
  }
  const auto length = static_cast<std::size_t>(err == 0 ? st.st_size : 0);
  auto block = std::make_unique_for_overwrite<uint8_t[]>(length == 0 ? 1 : length);
  std::size_t done = 0;
  while (err == 0 && done < length) {
    const ssize_t n = ::read(fd, block.get() + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  if (err != 0) {
    SetError(error, Describe("Cannot read", path, err));
    return err;
  }
  data = std::move(block);
  size = length;
  return 0;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string* error) {
  out.clear();
  std::unique_ptr<uint8_t[]> block;
  std::size_t size = 0;
  if (ReadWholeFileBlock(path, block, size, SIZE_MAX, error) != 0) return false;
  out.assign(block.get(), block.get() + size);
  return true;
}
