// The real file system behind TProjectFileOps.
#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/file/safefile.h"
#include "scene/project_file.h"

bool TProjectFileOps::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

const char* TProjectFileOps::NonRegularKind(const std::string& path) { return NonRegularFileKind(path); }

std::string TProjectFileOps::WriteDenied(const std::string& path) { return WriteDeniedReason(path); }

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
  return !Exists(copy) && SafeReplaceFile(copy, bytes);
}

TProjectFileOps::TCreate TProjectFileOps::CreateAndWrite(
    const std::string& path, std::span<const std::span<const uint8_t>> parts, std::string& error) {
  if (Exists(path)) return TCreate::NameTaken;
  // Written in full and flushed under yet another name, then renamed: a
  // failure leaves no file of this name.
  return SafeReplaceFile(path, parts, &error) ? TCreate::Written : TCreate::Failed;
}

TProjectFileOps& DefaultProjectFileOps() {
  static TProjectFileOps ops;
  return ops;
}
