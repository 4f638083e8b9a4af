// The project file (".glx"): the payload in the "ZLIB" container, saved
// under a temporary name beside the project file and then put in its place,
// with rotating numbered backups (name + ".BAK01" the newest).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "scene/project.h"

// The file operations of a save. The defaults work on the real file system;
// tests derive from this to make any step fail.
class TProjectFileOps {
 public:
  enum class TCreate { Written, NameTaken, Failed };

  virtual ~TProjectFileOps() = default;
  virtual bool Exists(const std::string& path);
  // What has the name when that is not a regular file ("a FIFO", "a folder",
  // ...; a symbolic link followed); null when nothing or a regular file has it.
  virtual const char* NonRegularKind(const std::string& path);
  // The system's reason why the file of that name cannot be written (a
  // symbolic link followed), as WriteDeniedReason words it; empty when
  // nothing has the name or the user may write it.
  virtual std::string WriteDenied(const std::string& path);
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual bool Remove(const std::string& path);
  // Gives the file at path a second name (a hard link, or else a copy).
  virtual bool Duplicate(const std::string& path, const std::string& copy);
  // Creates path, which must not exist yet, writes the parts one after the
  // other and flushes them to disk. On failure no file of that name is left
  // behind (NameTaken: another file has the name; nothing was touched).
  virtual TCreate CreateAndWrite(const std::string& path,
                                 std::span<const std::span<const uint8_t>> parts,
                                 std::string& error);
};

TProjectFileOps& DefaultProjectFileOps();

// Name of backup n of a project file: name + ".BAK" + n with at least two
// digits.
std::string BackupName(const std::string& name, int n);

// Moves source to backup number n of base, first moving a backup already
// holding that number one up (deleting it when n has reached max). Nothing
// happens when no file named base exists. A gap in the numbers stops the
// shift: backups above it stay.
void RotateBackups(const std::string& base, const std::string& source, int n, int max,
                   TProjectFileOps& ops = DefaultProjectFileOps());

// Saves the project. Every backup_steps-th save (counted by save_counter,
// which the caller keeps and which starts at 1) first keeps the current file
// as BAK01, the older backups moving up, at most backup_amount kept.
// The new content is written and flushed under a temporary name in the
// project file's folder before anything else changes, and then renamed over
// the project file, so the old file is gone only once the new one is in
// place. Returns false with a description in error when the file could not
// be written or put in place; then the project file is as it was (and when
// only the final rename failed, the new content stays in the temporary file
// that error names). The counter advances only on success. When the project
// file, or a backup the rotation would move or delete, is not a regular file
// (a folder, device, FIFO or socket) or is a file the user may not write, the
// save is refused before anything is written and error says which.
bool SaveProject(tcuarto_list& project, const std::string& name, int backup_steps,
                 int backup_amount, int& save_counter, std::string* error = nullptr,
                 TProjectFileOps& ops = DefaultProjectFileOps());

// Loads a project file into project. Returns 0 when read, 1 when refused
// after showing a plain message (through ShowPlainMessage): the
// invalid-format message for a file that is not a project file, is damaged,
// ends early or holds counts or room sizes the editor cannot hold; the
// version message for versions below 2; a message naming the version for
// versions above 3 (a newer layout); the system's description when the
// file cannot be read. The file is read into a new project that replaces the
// given one only when the whole file has been read, so a refused file leaves
// the open project untouched. Fields the file does not hold start empty
// (NeighbourRoom, TriggerItem, the frames 17..60 of version-2 animated sets);
// the caller's Gauge is kept.
int LoadProject(tcuarto_list& project, const std::string& name);

// The same from the bytes of a file (a container or a plain payload).
int LoadProjectFromBytes(tcuarto_list& project, std::span<const uint8_t> file);
