/*
 * Answers what a name in the file system reaches, using stat, which follows symbolic links.
 * FileIdentity turns a name into a device and inode pair. SameFile and WritesOverAnInput compare
 * such pairs, and WritesOverAnInput also asks SamePlace about inputs that keep their place.
 * NotARegularFile and NotAReadableFile turn a mode or an errno into a short reason, empty when the
 * file will do.
 */
#include "platform/file/file_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file/safefile.h"

bool SameFile(const std::string& a, const std::string& b) { return FileIdentity(a).SameAs(FileIdentity(b)); }

TFileIdentity FileIdentity(const std::string& name) {
  struct stat st {};
  TFileIdentity identity;
  // An empty name is never given to stat. Any stat failure leaves the identity unknown, so SameAs
  // answers false for it.
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return identity;
  identity.Known = true;
  identity.Device = st.st_dev;
  identity.Inode = st.st_ino;
  return identity;
}

const char* FileKindName(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

std::string NotARegularFile(const std::string& path) {
  struct stat st {};
  if (path.empty()) return kFileNotFound;
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    // ENOENT and ENOTDIR both mean the name reaches nothing, so both give kFileNotFound. Any other
    // errno keeps the system's own text.
    return err == ENOENT || err == ENOTDIR ? std::string(kFileNotFound) : std::string(std::strerror(err));
  }
  if (S_ISREG(st.st_mode)) return {};
  return std::string(FileKindName(st.st_mode)) + ", not a regular file";
}

std::string NotAReadableFile(const std::string& path) {
  std::string why = NotARegularFile(path);
  if (!why.empty()) return why;
  // The open only probes read access and is closed at once; O_NONBLOCK keeps the open from
  // waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

std::string WritesOverAnInput(const std::string& outWhat, const std::string& out, const std::string& writer,
                              const std::vector<TNamedFile>& inputs) {
  for (const TNamedFile& input : inputs) {
    const bool there = SameFile(out, input.Name);
    if (there || (input.KeepPlace && SamePlace(out, input.Name))) {
      return "The " + outWhat + " " + out + " is the " + input.What + " " + input.Name + ": " + writer +
             (there ? " would write over it" : " would take its place") + ". Give the " + outWhat +
             " another name.";
    }
  }
  return {};
}
