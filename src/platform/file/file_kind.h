// What a name in the file system stands for: which file it reaches (device
// and inode, symbolic links followed) and what kind of file that is.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// True when both names exist and reach the same file: a hard link, or a
// symbolic link to a file, is that file. A name that does not exist is no
// file at all.
bool SameFile(const std::string& a, const std::string& b);

// Which file a name reaches: its device and inode, links followed. Unknown
// (Known false) when the name reaches no file.
struct TFileIdentity {
  bool Known = false;
  dev_t Device = 0;
  ino_t Inode = 0;
  // Two identities are the same file only when both are known.
  bool SameAs(const TFileIdentity& other) const {
    return Known && other.Known && Device == other.Device && Inode == other.Inode;
  }
};
TFileIdentity FileIdentity(const std::string& name);

// "a regular file", "a folder", "a character device", "a block device",
// "a FIFO", "a socket" or "a special file", by the mode's file type.
const char* FileKindName(mode_t mode);

// What NotARegularFile says of a name that reaches no file: nothing has the
// name, or a folder on its way is a file.
inline constexpr const char* kFileNotFound = "not found";

// Empty when the name reaches a regular file (links followed); otherwise why
// not: kFileNotFound, what it is instead ("a character device, not a regular
// file"), or the system's error text.
std::string NotARegularFile(const std::string& path);
// As NotARegularFile, and for a regular file the system's reason when this
// user may not open it for reading ("Permission denied").
std::string NotAReadableFile(const std::string& path);

// A file a program reads, and what the program calls it.
struct TNamedFile {
  std::string What;  // "project file", "base level", ...
  std::string Name;  // as the program opens it; empty when there is none
  // A file that may be made later (a settings file, say): its place is
  // kept for it whether or not the file is there yet.
  bool KeepPlace = false;
};

// Empty when writing `out` reaches none of `inputs` (SameFile: a link to an
// input is that input; an `out` that does not exist yet is none of them,
// but for an input that keeps its place, which SamePlace of safefile.h finds); otherwise
// the message naming the input: "The <outWhat> <out> is the <what> <name>:
// <writer> would write over it. Give the <outWhat> another name." (for an
// input not there yet: "<writer> would take its place").
std::string WritesOverAnInput(const std::string& outWhat, const std::string& out, const std::string& writer,
                              const std::vector<TNamedFile>& inputs);
