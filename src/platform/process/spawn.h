// Starting a program and waiting for it: the stand-in for the platform's
// process creation. The program gets an argument vector; no shell ever
// parses anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts program (a path to an executable file; a relative path counts from
// the current folder) with argv = { program's file name, args... } and the
// inherited environment, in working_folder (empty: the current folder), and
// waits for it without a time limit. The caller's current folder never
// changes. Returns the exit code, 128 + the signal number when a signal
// ended the program, and -1 when it could not be started.
int32_t SpawnAndWait(const std::string& program, const std::vector<std::string>& args,
                     const std::string& working_folder);

// How a program started by SpawnAndCollect ended.
struct TSpawnResult {
  bool Started = false;     // false: it never ran (StartFailure says why)
  std::string StartFailure; // the system's reason it could not be started
  int32_t ExitCode = -1;    // its exit code when it ended by itself
  int32_t Signal = 0;       // the signal that ended it; 0 when it exited
  std::string ErrorOutput;  // what it wrote on standard error (the first
                            // kSpawnErrorOutputLimit bytes)
};

inline constexpr std::size_t kSpawnErrorOutputLimit = 64 * 1024;

// As SpawnAndWait, with the program's standard error read through a pipe
// (the rest of its output read and dropped past the limit, so that it never
// blocks on a full pipe) and the way it ended told apart: its own exit code,
// or the signal that ended it. Its standard input and output are the
// caller's. It returns when the program itself ends, with what it wrote on
// standard error by then: a process it started and left running, though it
// still holds that standard error, is not waited for.
TSpawnResult SpawnAndCollect(const std::string& program, const std::vector<std::string>& args,
                             const std::string& working_folder);
