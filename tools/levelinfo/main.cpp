// levelinfo FILE...           one summary row per level file
// levelinfo --resave OUT FILE  reads FILE and writes it to OUT, keeping every
//                              field it read
// A classic level with bytes after its end is read with a warning on
// standard error; those bytes are not written back. A TR4 or TRC level with
// bytes after its last sample is read with a warning too; those bytes stay
// with the sample block and are written back.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "foundation/count_text.h"
#include "level/level.h"
#include "level/profile.h"
#include "level_summary.h"
#include "platform/file/safefile.h"

namespace {

// "FILE: read result N" or "OUT: save result N", with the reason after it
// when there is one.
void Failed(const std::string& file, const char* what, unsigned result, const std::string& reason) {
  std::fprintf(stderr, "%s: %s result %u%s%s\n", file.c_str(), what, result, reason.empty() ? "" : ": ",
               reason.c_str());
}

// Bytes after the level's end. A classic level's, after its last record,
// are no part of the level, and nothing this system writes keeps them. A TR4
// or TRC level's, after its last sample, stay with the sample block, and a
// resave, a build on it or a repack writes them again.
void NoteTrailingBytes(const std::string& file, const Ttrlevel& level) {
  const uint64_t after = BytesAfterLevelEnd(level);
  if (after == 0) return;
  if (level.VersionCode >= TR4) {
    std::fprintf(stderr, "%s: warning: %s after the last sample, kept with the sample block\n", file.c_str(),
                 CountOf(after, "byte").c_str());
    return;
  }
  std::fprintf(stderr, "%s: warning: %s after the level's end, not part of the level\n", file.c_str(),
               CountOf(after, "trailing byte").c_str());
}

int Resave(const std::string& out, const std::string& in) {
  Ttrlevel level;
  std::string reason;
  const uint8_t read = level.LoadFromFile(in, false, &reason);
  if (read != kLevelReadOk) {
    Failed(in, "read", read, LevelReadRefusal(in, read, reason));
    return 1;
  }
  NoteTrailingBytes(in, level);
  const std::string misfit = LevelNameRefusal(level, out);
  if (!misfit.empty()) {
    std::fprintf(stderr, "%s\n", misfit.c_str());
    return 1;
  }
  const uint8_t saved = level.SaveToFile(out, &reason);
  if (saved != kLevelSaveOk) {
    Failed(out, "save", saved, reason);
    return 1;
  }
  return 0;
}

int Summaries(int argc, char** argv) {
  std::printf("%s\n", JoinTabs(LevelSummaryColumns()).c_str());
  int status = 0;
  Ttrlevel level;
  for (int i = 1; i < argc; ++i) {
    const std::string file = argv[i];
    std::string reason;
    const uint8_t read = level.LoadFromFile(file, false, &reason);
    if (read != kLevelReadOk) {
      Failed(file, "read", read, LevelReadRefusal(file, read, reason));
      status = 1;
      continue;
    }
    NoteTrailingBytes(file, level);
    std::error_code ec;
    const uint64_t bytes = std::filesystem::file_size(file, ec);
    const std::string name = std::filesystem::path(file).filename().string();
    std::printf("%s\n", JoinTabs(LevelSummary(level, name, ec ? 0 : bytes)).c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past the file-size limit fails with its reason
  // The tool writes back levels it read, never a built one: a TRC room
  // header keeps what was read (the profiles read alike).
  SetLevelProfile(TLevelProfile::Repacker);
  try {
    if (argc >= 2 && std::string(argv[1]) == "--resave") {
      if (argc != 4) {
        std::fprintf(stderr, "usage: levelinfo --resave OUT FILE\n");
        return 2;
      }
      return Resave(argv[2], argv[3]);
    }
    if (argc < 2) {
      std::fprintf(stderr, "usage: levelinfo FILE...\n       levelinfo --resave OUT FILE\n");
      return 2;
    }
    return Summaries(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelinfo: %s\n", e.what());
    return 1;
  }
}
