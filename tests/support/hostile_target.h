// Targets a writer must refuse, or fail on, without harm: names that are not
// regular files, a file the writer may not write, a file system with no room
// left, a file-size limit the new content passes, and symbolic links that go
// round. Two more kinds are links a writer follows (a dangling link) or that
// a level writer must refuse by the level name rule (a link to a name of
// another game); they are not in the table of refused targets. Each target is made in a fresh folder of its own; Changes() then
// tells whether anything in that folder differs from how it was made (a node
// replaced, moved or removed, a temporary file left, other bytes).
//
// The writer runs as the user the target is made for: AsWriter() runs a
// write in this process's stead, WriterPrefix() goes in front of a program's
// command line. Both change nothing unless the tests run as root and the
// target is the read-only file: then the writer runs as the unprivileged
// user "nobody", since root may write any file; or the target is the
// file-size limit: then the writer runs under a limit of 1 byte, with the
// signal that ends a process at the limit in its default action, so that
// only the writer's own handling keeps it alive.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

enum class TTargetKind {
  CharacterDevice,       // a private copy of the null device (needs root)
  Fifo,
  Folder,
  Socket,
  LinkToFifo,            // a symbolic link naming a FIFO beside it
  FullFileSystem,        // a new name on a file system with no room left
  FileOnFullFileSystem,  // an existing file on a file system with no room left
  ReadOnlyFile,          // a file the writer may not write, in a folder it may write
  FileSizeLimit,         // an existing file; the writer may write no file past 1 byte
  LinkLoop,              // a symbolic link to a link back to it
  NameTooLong,           // a name of 256 bytes, longer than a folder takes; the name
                         // given ends it, so that its extension stays
  DanglingLink,          // a symbolic link to a file not there yet: LinkTarget()
  LinkToAnotherGame,     // a symbolic link to a name not there yet whose extension is
                         // another game's (.phd and .tub, .tr2 and .trg, .tr4 and .trc)
};

struct TTargetCase {
  const char* Name;
  TTargetKind Kind;
};

inline constexpr TTargetCase kTargetCases[] = {
    {"CharacterDevice", TTargetKind::CharacterDevice},
    {"Fifo", TTargetKind::Fifo},
    {"Folder", TTargetKind::Folder},
    {"Socket", TTargetKind::Socket},
    {"LinkToFifo", TTargetKind::LinkToFifo},
    {"FullFileSystem", TTargetKind::FullFileSystem},
    {"FileOnFullFileSystem", TTargetKind::FileOnFullFileSystem},
    {"ReadOnlyFile", TTargetKind::ReadOnlyFile},
    {"FileSizeLimit", TTargetKind::FileSizeLimit},
    {"LinkLoop", TTargetKind::LinkLoop},
    {"NameTooLong", TTargetKind::NameTooLong},
};

inline std::string TargetCaseName(const testing::TestParamInfo<TTargetCase>& info) { return info.param.Name; }

class THostileTarget {
 public:
  // Makes the kind under `name` in a new folder, and beside it the regular
  // files `neighbours`, each holding its own name as its bytes.
  explicit THostileTarget(TTargetKind kind, const std::string& name = "target",
                          const std::vector<std::string>& neighbours = {});
  ~THostileTarget();
  THostileTarget(const THostileTarget&) = delete;
  THostileTarget& operator=(const THostileTarget&) = delete;

  // Why this machine cannot make the kind (the test is then skipped); empty
  // when it was made.
  const std::string& Unavailable() const { return unavailable_; }
  const std::string& Folder() const { return folder_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }
  // The name the writer is given.
  std::string Path() const { return File(name_); }
  // What a clear message about the refusal holds: what the target is, or
  // the system's reason for the failed write; and the name it gives (the
  // target's, or for a failed write at least its folder).
  const std::string& Reason() const { return reason_; }
  const std::string& Named() const { return named_; }
  // Words of a message about the target that are not true of it; empty when
  // there are none. Only a reason about rights (the read-only file) may say
  // that "this user may not write the file".
  std::string Untrue(const std::string& message) const;
  // Empty when everything in the folder is as it was made; otherwise what
  // differs. A name in `except` may be new or changed.
  std::string Changes(const std::string& except = {}) const;
  // The file a link kind names (DanglingLink, LinkToAnotherGame), whole path.
  std::string LinkTarget() const { return linkTarget_.empty() ? std::string() : File(linkTarget_); }
  const std::string& LinkTargetName() const { return linkTarget_; }

  // What a write run by AsWriter gave back: its result and its text.
  struct TWriteOutcome {
    int Result = -1;
    std::string Text;
  };
  // Runs write as the writer: in a child process under the writer's user
  // when that is not this process's, here otherwise. write fills the text and
  // returns the result; in a child, failed expectations are not seen, so
  // write only reports.
  TWriteOutcome AsWriter(const std::function<int(std::string&)>& write) const;
  // The words that run a program as the writer ("setpriv" and its options),
  // to go in front of its command line; none when the writer is this
  // process's user.
  const std::vector<std::string>& WriterPrefix() const { return prefix_; }

 private:
  struct TNode {
    unsigned long long inode = 0;
    unsigned mode = 0;
    unsigned long long device = 0;
    std::string content;  // a regular file's bytes, a link's text, a folder's names
    bool operator==(const TNode&) const = default;
  };
  std::map<std::string, TNode> Snapshot() const;
  void Make(TTargetKind kind, const std::vector<std::string>& neighbours);
  void FillFileSystem();
  void MakeReadOnlyFile(const std::vector<std::string>& neighbours);

  void MakeFileSizeLimit();

  std::string folder_, name_, unavailable_, reason_, named_, linkTarget_;
  std::vector<std::string> prefix_;
  bool dropPrivileges_ = false;
  uid_t writerUid_ = 0;
  gid_t writerGid_ = 0;
  bool mounted_ = false, readOnly_ = false;
  bool fileSizeLimit_ = false;
  std::map<std::string, TNode> made_;
};
