/*
 * Implements the test helpers. TTestFolder creates a unique folder with mkdtemp under TMPDIR, or
 * under /tmp when TMPDIR is unset or empty, and removes the whole tree on destruction. Free
 * functions read and write whole files and throw on failure. TCurrentFolderGuard saves the current
 * folder and restores it when it ends.
 */
#include "test_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

TTestFolder::TTestFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                        "/gloamix-foundation-XXXXXX";
  // mkdtemp replaces the XXXXXX in place in pattern's buffer, so path_ takes the real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TTestFolder::~TTestFolder() {
  std::error_code ec;
  // Owner rights are added back to the folder itself in case a test removed them. Errors go to ec,
  // so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TTestFolder::List() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator returns entries in no fixed order, and sorting makes List comparable.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Throws when opening or writing fails, so a test cannot go on with a missing file.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the characters without any terminating zero.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string CurrentFolder() { return std::filesystem::current_path().string(); }

TCurrentFolderGuard::TCurrentFolderGuard() : saved_(CurrentFolder()) {}

TCurrentFolderGuard::~TCurrentFolderGuard() {
  std::error_code ec;
  // An error in restoring the folder is ignored, so the destructor does not throw.
  std::filesystem::current_path(saved_, ec);
}
