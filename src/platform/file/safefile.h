// Whole-file reads and safe whole-file replacement. A writer never empties
// its target first: the content goes to a temporary file in the target's
// folder, is flushed to disk and then renamed over the target. On failure
// the old file is untouched and the temporary file removed. Only a regular
// file the user may write is ever replaced: a folder, device, FIFO or socket
// of the target's name, and a file the user may not write, are refused
// before anything is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// What has the name path when that is not a regular file, a symbolic link
// followed to what it names: "a folder", "a character device", "a block
// device", "a FIFO", "a socket" (or "a special file"). Null when nothing or
// a regular file has the name.
const char* NonRegularFileKind(const std::string& path);

// The system's reason why the file path names, a symbolic link followed,
// cannot be written; empty when nothing has the name or the user may write
// it. A reason about rights (EACCES, EPERM, EROFS) ends with kNoWriteRights:
// "Permission denied; this user may not write the file". Any other reason is
// the system's alone: links that go round ("Too many levels of symbolic
// links"), a name too long ("File name too long").
inline constexpr const char* kNoWriteRights = "; this user may not write the file";
std::string WriteDeniedReason(const std::string& path);

// The file a SafeReplaceFile of path writes, as cp and the shell's
// redirection find it: path itself, or where a symbolic link (or a chain of
// them) leads, whether or not a file is there yet; a link's relative text is
// taken from the link's own folder. Returns 0, or ELOOP when the links go
// round or run longer than the system follows (file is then path).
int FollowWriteTarget(const std::string& path, std::string& file);
// The same, path itself when the links go round.
std::string WriteTargetOf(const std::string& path);
// True when writing `a` and writing `b` would make or replace the file of
// one name in one folder (the folder compared as a file, by device and
// inode), links followed as WriteTargetOf follows them, whether or not a
// file is there yet.
bool SamePlace(const std::string& a, const std::string& b);

// A write past the process's file-size limit (ulimit -f) then fails with
// EFBIG, "File too large", instead of ending the process with SIGXFSZ.
// Programs call it first thing; SafeReplaceFile makes sure of it as well.
// A handler the program set itself is left in place.
void IgnoreFileSizeSignal();

// Writes the parts one after the other as the new content of path.
// Returns false and, when error is given, a description on failure; a
// target that is not a regular file, or that the user may not write, is left
// as it is. A symbolic link is followed (FollowWriteTarget) and kept: a
// dangling one gets the file it names, links that go round are refused. A
// write past the file-size limit fails with the system's reason; the
// temporary file is then removed and the target is as it was. The temporary name is hidden and kept within the folder's name
// limit, so any name the folder takes can be written.
bool SafeReplaceFile(const std::string& path, std::span<const std::span<const uint8_t>> parts,
                     std::string* error = nullptr);
bool SafeReplaceFile(const std::string& path, std::span<const uint8_t> data,
                     std::string* error = nullptr);

// Reads a whole file (read-only access). False with a description on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out,
                   std::string* error = nullptr);

// Reads a whole regular file (read-only access) into a block that is not
// filled first, in one read where the system allows. A file longer than
// max_size is refused with EFBIG, a folder with EISDIR and any other file
// that is not a regular one (a device, a FIFO, a socket) with EINVAL, the
// description saying what it is. Returns 0, or the errno value of the
// failure with the description in error.
int ReadWholeFileBlock(const std::string& path, std::unique_ptr<uint8_t[]>& data,
                       std::size_t& size, std::size_t max_size, std::string* error = nullptr);
