/*
 * Runs a program from its own folder through the platform spawn routine. Draws random file names,
 * drawing again until lstat finds nothing by that name.
 */
#include "foundation/process.h"

#include <random>

#include <sys/stat.h>

#include "platform/process/spawn.h"

namespace {

// The program's folder: the path up to its last separator ("/" for a file in
// the root); empty when the path names no folder.
std::string ProgramFolderOf(const std::string& program) {
  const std::size_t slash = program.find_last_of('/');
  // A bare file name has no folder, so the spawn routine is passed an empty folder.
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : program.substr(0, slash);
}

bool NameExists(const std::string& name) {
  struct stat st {};
  // Uses lstat, so a dangling symbolic link also counts as a taken name.
  return ::lstat(name.c_str(), &st) == 0;
}

}  // namespace

int32_t RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  return SpawnAndWait(program, arguments, ProgramFolderOf(program));
}

int32_t RunAndWait(const std::string& program, const std::string& argument) {
  std::vector<std::string> arguments;
  // An empty argument means no arguments at all, not one empty entry.
  if (!argument.empty()) arguments.push_back(argument);
  return RunAndWait(program, arguments);
}

std::string RandomUniqueFileName(int32_t length) {
  // One generator, seeded once per process and shared by every call.
  static std::mt19937 rng{std::random_device{}()};
  // sizeof counts the terminating zero, hence the minus one.
  constexpr int kChoices = static_cast<int>(sizeof kRandomNameChars) - 1;  // 39
  std::uniform_int_distribution<int> pick(0, kChoices - 1);
  // A zero or negative length is treated as length 0.
  const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
  std::string name;
  do {
    name.assign(n, ' ');
    for (char& c : name) c = kRandomNameChars[pick(rng)];
  } while (NameExists(name));
  return name;
}
