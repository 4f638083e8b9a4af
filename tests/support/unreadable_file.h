// A regular file that this process cannot open for reading, for the tests of
// readers that must report such a file rather than throw. A copy with mode
// 000 serves where permissions bind; a user with the right to override them
// (root) can open that, so a write-only kernel attribute file is taken
// instead, which nobody can open for reading.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

// Makes `path` (a new file with the given content) unreadable if permissions
// allow; returns it, or another regular file that cannot be opened for
// reading, or "" when there is none on this machine.
inline std::string UnreadableFile(const std::string& path, const std::string& content = "data") {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  ::chmod(path.c_str(), 0);
  for (const std::string& candidate : {path, std::string("/sys/bus/cpu/uevent"),
                                       std::string("/sys/bus/platform/uevent")}) {
    struct stat st {};
    if (::stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return candidate;
    ::close(fd);
  }
  return {};
}
