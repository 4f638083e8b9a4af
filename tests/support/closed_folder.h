// A file that exists but cannot be reached: it lies in a folder this user
// may not enter (mode 000), for the tests of programs that must give the
// system's reason ("Permission denied") and not call it missing.
//
// Root passes any folder. Under root the program runs behind Prefix(),
// "setpriv" with the two capabilities that let root pass folders taken out
// of its bounding set: it stays root, owner of the folder, and the owner may
// not enter it either. Unavailable() says why when neither way is open here.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TClosedFolder {
 public:
  // Makes `folder`/lock/`name` with `bytes`, then closes lock.
  TClosedFolder(const std::string& folder, const std::string& name, const std::string& bytes = "data")
      : lock_(folder + "/lock"), path_(lock_ + "/" + name) {
    std::filesystem::create_directories(lock_);
    std::ofstream(path_, std::ios::binary) << bytes;
    if (::chmod(lock_.c_str(), 0) != 0) {
      unavailable_ = "cannot close " + lock_ + ": " + std::strerror(errno);
      return;
    }
    struct stat st {};
    if (::geteuid() != 0) {
      if (::stat(path_.c_str(), &st) == 0 || errno != EACCES) unavailable_ = "the closed folder lets this user in";
      return;
    }
    if (::access(kSetpriv, X_OK) != 0) {
      unavailable_ = std::string("tests run as root, and there is no ") + kSetpriv + " to run a program without "
                     "root's right to pass any folder";
      return;
    }
    prefix_ = {kSetpriv, "--bounding-set=-dac_override,-dac_read_search", "--"};
    // The prefix must really keep the file out of reach, and the file must
    // really be there.
    const std::string check = std::string(kSetpriv) + " --bounding-set=-dac_override,-dac_read_search -- "
                              "/bin/sh -c 'test -e \"$0\"' '" + path_ + "'";
    if (::stat(path_.c_str(), &st) != 0 || std::system(check.c_str()) == 0) {
      unavailable_ = "root cannot be kept out of the closed folder here (setpriv could not drop the capabilities)";
      prefix_.clear();
    }
  }
  ~TClosedFolder() { ::chmod(lock_.c_str(), 0755); }
  TClosedFolder(const TClosedFolder&) = delete;
  TClosedFolder& operator=(const TClosedFolder&) = delete;

  // The file in the closed folder.
  const std::string& Path() const { return path_; }
  // The words that go in front of a program's command line so that the
  // folder keeps it out; none when this user is kept out already.
  const std::vector<std::string>& Prefix() const { return prefix_; }
  // Why no such file can be made here (the test is then skipped); empty
  // when it was made.
  const std::string& Unavailable() const { return unavailable_; }
  // The system's reason a program gives for the file.
  static std::string Reason() { return std::strerror(EACCES); }

 private:
  static constexpr const char* kSetpriv = "/usr/bin/setpriv";
  std::string lock_, path_, unavailable_;
  std::vector<std::string> prefix_;
};
