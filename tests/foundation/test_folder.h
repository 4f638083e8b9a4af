// A fresh temporary folder per test, removed with everything in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TTestFolder {
 public:
  TTestFolder();
  ~TTestFolder();
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Names in the folder, sorted.
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
std::vector<uint8_t> Bytes(const std::string& text);

// The current folder, restored when the guard ends.
class TCurrentFolderGuard {
 public:
  TCurrentFolderGuard();
  ~TCurrentFolderGuard();
  TCurrentFolderGuard(const TCurrentFolderGuard&) = delete;
  TCurrentFolderGuard& operator=(const TCurrentFolderGuard&) = delete;

 private:
  std::string saved_;
};
std::string CurrentFolder();
