// Whole-file reads and safe whole-file replacement. A writer never empties
// its target first: the content goes to a temporary file in the target's
// folder, is flushed to disk and then renamed over the target. On failure
// the old file is untouched and the temporary file removed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes the parts one after the other as the new content of path.
// Returns false and, when error is given, a description on failure.
bool SafeReplaceFile(const std::string& path, std::span<const std::span<const uint8_t>> parts,
                     std::string* error = nullptr);
bool SafeReplaceFile(const std::string& path, std::span<const uint8_t> data,
                     std::string* error = nullptr);

// Reads a whole file (read-only access). False with a description on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out,
                   std::string* error = nullptr);
