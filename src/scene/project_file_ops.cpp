// The real file system behind TProjectFileOps.
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/safefile.h"
#include "scene/project_file.h"

namespace {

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

std::string Describe(const char* what, const std::string& path, int err) {
  return std::string(what) + " \"" + path + "\": " + std::strerror(err);
}

}  // namespace

bool TProjectFileOps::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool TProjectFileOps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool TProjectFileOps::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool TProjectFileOps::Duplicate(const std::string& path, const std::string& copy) {
  if (::link(path.c_str(), copy.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  // File systems without hard links get a copy.
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  const std::span<const uint8_t> parts[1] = {bytes};
  std::string error;
  return CreateAndWrite(copy, parts, error) == TCreate::Written;
}

TProjectFileOps::TCreate TProjectFileOps::CreateAndWrite(
    const std::string& path, std::span<const std::span<const uint8_t>> parts, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return TCreate::NameTaken;
    error = Describe("Cannot create", path, errno);
    return TCreate::Failed;
  }
  int err = 0;
  for (const auto& part : parts) {
    if (!WriteAll(fd, part.data(), part.size())) {
      err = errno;
      break;
    }
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(path.c_str());
    error = Describe("Cannot write", path, err);
    return TCreate::Failed;
  }
  return TCreate::Written;
}

TProjectFileOps& DefaultProjectFileOps() {
  static TProjectFileOps ops;
  return ops;
}
