#include "scene/project_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "foundation/message.h"
#include "foundation/process.h"
#include "foundation/zfile.h"
#include "scene/project_payload.h"

namespace {

// The folder part of a file name, with its trailing "/" ("" for none).
std::string FolderPart(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// Reads the payload into a new project and swaps it in when all of it was
// read; otherwise shows the refusal and leaves the project alone.
int ApplyPayload(tcuarto_list& project, std::span<const uint8_t> payload) {
  auto fresh = std::make_unique<tcuarto_list>();
  fresh->Gauge = project.Gauge;
  const TProjectDecode result = DecodeProjectPayload(payload, *fresh);
  if (project.Gauge != nullptr) project.Gauge->SetProgress(0);
  switch (result) {
    case TProjectDecode::Ok:
      project = std::move(*fresh);
      return 0;
    case TProjectDecode::OldVersion:
      ShowPlainMessage(kOldProjectMessage);
      return 1;
    case TProjectDecode::NewVersion:
      ShowPlainMessage(NewProjectVersionMessage(payload[kProjectSignatureSize]));
      return 1;
    case TProjectDecode::BadSignature:
    case TProjectDecode::Damaged:
      break;
  }
  ShowPlainMessage(kInvalidProjectMessage);
  return 1;
}

// Keeps the current project file as BAK01, the older backups moving up. The
// project file itself stays in place until the new one replaces it.
void KeepBackup(const std::string& name, int amount, TProjectFileOps& ops) {
  if (!ops.Exists(name)) return;
  const std::string newest = BackupName(name, 1);
  if (ops.Exists(newest)) {
    if (amount <= 1) {
      ops.Remove(newest);
    } else {
      RotateBackups(name, newest, 2, amount, ops);
    }
  }
  ops.Duplicate(name, newest);
}

// A save replaces the project file and, when a backup is due, moves or
// deletes the backups from BAK01 up to the first free number: each of them
// must be a regular file the user may write. Otherwise the save is refused
// with what is there.
bool TargetsAreFiles(const std::string& name, bool backup_due, int amount, TProjectFileOps& ops,
                     std::string* error) {
  if (const char* kind = ops.NonRegularKind(name)) {
    SetError(error, "Cannot write \"" + name + "\": it is " + std::string(kind) + ", not a regular file");
    return false;
  }
  if (const std::string denied = ops.WriteDenied(name); !denied.empty()) {
    SetError(error, "Cannot write \"" + name + "\": " + denied);
    return false;
  }
  if (!backup_due || !ops.Exists(name)) return true;
  for (int n = 1; n <= std::max(amount, 1); ++n) {
    const std::string backup = BackupName(name, n);
    if (!ops.Exists(backup)) break;
    if (const char* kind = ops.NonRegularKind(backup)) {
      SetError(error, "Cannot keep a backup of \"" + name + "\": \"" + backup + "\" is " + std::string(kind) +
                          ", not a regular file");
      return false;
    }
    if (const std::string denied = ops.WriteDenied(backup); !denied.empty()) {
      SetError(error, "Cannot keep a backup of \"" + name + "\": \"" + backup + "\": " + denied);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string BackupName(const std::string& name, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", n);
  return name + ".BAK" + number;
}

void RotateBackups(const std::string& base, const std::string& source, int n, int max,
                   TProjectFileOps& ops) {
  if (!ops.Exists(base)) return;
  const std::string backup = BackupName(base, n);
  if (ops.Exists(backup)) {
    if (n >= max) {
      ops.Remove(backup);
    } else {
      RotateBackups(base, backup, n + 1, max, ops);
    }
  }
  ops.Rename(source, backup);
}

bool SaveProject(tcuarto_list& project, const std::string& name, int backup_steps,
                 int backup_amount, int& save_counter, std::string* error,
                 TProjectFileOps& ops) {
  const bool backup_due = backup_steps > 0 && save_counter == backup_steps;
  if (!TargetsAreFiles(name, backup_due, backup_amount, ops, error)) return false;
  std::vector<uint8_t> file;
  try {
    file = ZBuildContainer(EncodeProjectPayload(project));
  } catch (const std::bad_alloc&) {
    SetError(error, "Not enough memory to save \"" + name + "\"");
    return false;
  } catch (const EZlibError&) {
    SetError(error, "Cannot compress the project for \"" + name + "\"");
    return false;
  }
  if (project.Gauge != nullptr) project.Gauge->SetProgress(0);

  // The new content goes to disk beside the project file first.
  const std::span<const uint8_t> parts[1] = {file};
  const std::string folder = FolderPart(name);
  std::string temp;
  std::string write_error;
  TProjectFileOps::TCreate created = TProjectFileOps::TCreate::NameTaken;
  for (int attempt = 0; attempt < 100 && created == TProjectFileOps::TCreate::NameTaken;
       ++attempt) {
    temp = folder + RandomUniqueFileName(8);
    created = ops.CreateAndWrite(temp, parts, write_error);
  }
  if (created != TProjectFileOps::TCreate::Written) {
    SetError(error, write_error.empty() ? "Cannot create a file in the folder of \"" + name + "\""
                                        : write_error);
    return false;
  }

  if (backup_steps > 0) {
    if (backup_due) KeepBackup(name, backup_amount, ops);
    if (++save_counter > backup_steps) save_counter = 1;
  }
  if (!ops.Rename(temp, name)) {
    SetError(error, "Cannot replace \"" + name + "\"; the project was saved as \"" + temp + "\"");
    return false;
  }
  return true;
}

int LoadProject(tcuarto_list& project, const std::string& name) {
  TZfile f;
  ZAssign(f, name);
  try {
    ZReset(f, 1);
    // A damaged container has been reported as such: one message says what
    // is wrong, and there is nothing to read.
    const int result = f.damaged ? 1 : ApplyPayload(project, ZContent(f));
    ZClose(f, false);
    return result;
  } catch (const EInOutError& e) {
    ShowPlainMessage(e.what());
  } catch (const std::bad_alloc&) {
    ShowPlainMessage(kInvalidProjectMessage);
  }
  ZClose(f, false);
  return 1;
}

int LoadProjectFromBytes(tcuarto_list& project, std::span<const uint8_t> file) {
  try {
    std::vector<uint8_t> content;
    bool intact = false;
    if (!ZParseContainer(file, content, intact)) return ApplyPayload(project, file);
    if (!intact) {
      ShowPlainMessage(kZlibErrorMessage);
      return 1;
    }
    return ApplyPayload(project, content);
  } catch (const std::bad_alloc&) {
    ShowPlainMessage(kInvalidProjectMessage);
    return 1;
  }
}
