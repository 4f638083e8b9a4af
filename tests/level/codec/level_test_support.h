// Shared helpers of the level codec tests: the real level files, their
// expected counts, and a comparison of two levels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "level/level.h"

namespace level_test {

// Folder of the real level files (GLOAMIX_LEVELS overrides the built-in one).
std::string LevelsDir();
std::string LevelPath(const std::string& name);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A fresh empty folder for one test's files.
std::string TempDir(const std::string& test);

// One row of expected-counts.tsv: column name -> value.
using TExpectedRow = std::map<std::string, std::string>;
std::vector<TExpectedRow> ExpectedRows();
TExpectedRow ExpectedRow(const std::string& file);

// Where palette entry 0 lies in a file of code 1, 3, 4 or 5 of `file_size` bytes
// that was read into L (the reader sets that entry to 255, 0, 255).
std::size_t PaletteOffset(const Ttrlevel& L, std::size_t file_size);

// The good real files (the rows of expected-counts.tsv), and a test name
// made of a file name (everything but letters and digits becomes '_').
std::vector<std::string> GoodFiles();
std::string FileTestName(const ::testing::TestParamInfo<std::string>& param_info);

// Reads a real level; fails the test when the result is not 0.
void LoadReal(Ttrlevel& level, const std::string& name);

// Compares everything a level file carries (counts and records; rooms in the
// forms of the version code, TRC rooms as merged). `kept_headers` also
// compares the kept TRC room header bytes.
void ExpectSameLevel(const Ttrlevel& a, const Ttrlevel& b, bool kept_headers);

// Records progress values.
class TRecordingGauge : public TGauge {
 public:
  std::vector<int32_t> Values;

 protected:
  void ProgressChanged(int32_t value) override { Values.push_back(value); }
};

}  // namespace level_test
