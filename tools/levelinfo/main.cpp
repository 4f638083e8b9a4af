// levelinfo FILE...           one summary row per level file
// levelinfo --resave OUT FILE  reads FILE and writes it to OUT
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "level_summary.h"

namespace {

int Resave(const std::string& out, const std::string& in) {
  Ttrlevel level;
  const uint8_t read = level.LoadFromFile(in);
  if (read != kLevelReadOk) {
    std::fprintf(stderr, "%s: read result %u\n", in.c_str(), read);
    return 1;
  }
  const std::string misfit = LevelNameRefusal(level, out);
  if (!misfit.empty()) {
    std::fprintf(stderr, "%s\n", misfit.c_str());
    return 1;
  }
  const uint8_t saved = level.SaveToFile(out);
  if (saved != kLevelSaveOk) {
    std::fprintf(stderr, "%s: save result %u\n", out.c_str(), saved);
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
    const uint8_t read = level.LoadFromFile(file);
    if (read != kLevelReadOk) {
      std::fprintf(stderr, "%s: read result %u\n", file.c_str(), read);
      status = 1;
      continue;
    }
    std::error_code ec;
    const uint64_t bytes = std::filesystem::file_size(file, ec);
    const std::string name = std::filesystem::path(file).filename().string();
    std::printf("%s\n", JoinTabs(LevelSummary(level, name, ec ? 0 : bytes)).c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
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
