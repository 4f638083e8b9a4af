// Starting another program and waiting for its exit code, and random file
// names that no existing file has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts the program (full path of its file) in its own folder and blocks
// until it ends. The argument reaches the program as exactly one argv entry,
// byte for byte (blanks and quotes included; nothing parses it); an empty
// argument passes none. Returns the exit code, or -1 when the program cannot
// be started. The caller's current folder is never changed.
int32_t RunAndWait(const std::string& program, const std::string& argument);
// The same with any number of arguments, each one argv entry.
int32_t RunAndWait(const std::string& program, const std::vector<std::string>& arguments);

// The characters random names are drawn from ("0" stands twice).
inline constexpr const char kRandomNameChars[] = "_~01234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A name of length characters drawn from kRandomNameChars that no file in the
// current folder has at the time of the call (no folder, no extension).
std::string RandomUniqueFileName(int32_t length);
