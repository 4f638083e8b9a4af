// Starting a program and waiting for it: the stand-in for the platform's
// process creation. The program gets an argument vector; no shell ever
// parses anything.
#pragma once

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
