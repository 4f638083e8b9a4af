// The levelinfo tool: summary rows of the real files and re-saving.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "level_test_support.h"
#include "support/level_chunks.h"

using namespace level_test;

namespace {

struct TRun {
  int status = -1;
  std::string out;
};

TRun RunLevelinfo(const std::string& arguments) {
  TRun run;
  const std::string command = std::string(LEVELINFO_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, '\t')) cells.push_back(cell);
  return cells;
}

TEST(Levelinfo, RowsAgreeWithTheExpectedCounts) {
  std::string files;
  const std::vector<TExpectedRow> rows = ExpectedRows();
  for (const TExpectedRow& row : rows) files += " " + Quote(LevelPath(row.at("file")));
  const TRun run = RunLevelinfo(files);
  ASSERT_EQ(run.status, 0) << run.out;
  std::stringstream lines(run.out);
  std::string header_line;
  std::getline(lines, header_line);
  std::string expected_header;
  std::getline(*std::make_unique<std::ifstream>(LevelPath("expected-counts.tsv")), expected_header);
  EXPECT_EQ(header_line, expected_header);
  const std::vector<std::string> header = Split(header_line);
  std::size_t seen = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> cells = Split(line);
    ASSERT_EQ(cells.size(), header.size()) << line;
    const TExpectedRow expected = ExpectedRow(cells[0]);
    for (std::size_t i = 0; i < header.size(); ++i) {
      EXPECT_EQ(cells[i], expected.at(header[i])) << cells[0] << " " << header[i];
    }
    ++seen;
  }
  EXPECT_EQ(seen, rows.size());
}

TEST(Levelinfo, FailedReadsPrintTheResultAndExitNonZero) {
  const TRun bad = RunLevelinfo(Quote(LevelPath("bad/tr1-modified.phd")));
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find("read result 3"), std::string::npos) << bad.out;
  const TRun foreign = RunLevelinfo(Quote(LevelPath("bad/trc-encrypted.tr4")));
  EXPECT_NE(foreign.status, 0);
  EXPECT_NE(foreign.out.find("read result 2"), std::string::npos) << foreign.out;
}

TEST(Levelinfo, Resave) {
  const std::string out = TempDir("levelinfo") + "/copy.tr2";
  const TRun run = RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelPath("tr3-test.tr2")));
  ASSERT_EQ(run.status, 0) << run.out;
  Ttrlevel original, copy;
  LoadReal(original, "tr3-test.tr2");
  ASSERT_EQ(copy.LoadFromFile(out), kLevelReadOk);
  ExpectSameLevel(original, copy, true);
  EXPECT_NE(RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelPath("missing.phd"))).status, 0);
}

// Every real file resaved by the tool reads back with the independent
// reader's counts (all but the file size, which compression changes), and
// its TRC room headers keep the rules of the game's own files, as the
// originals do.
TEST(Levelinfo, ResaveOfEveryRealFileReadsBackWithTheSameCounts) {
  const std::string dir = TempDir("levelinfo-all");
  for (const std::string& name : GoodFiles()) {
    const std::string out = dir + "/" + name;
    const TRun saved = RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelPath(name)));
    ASSERT_EQ(saved.status, 0) << name << ": " << saved.out;
    const TRun row = RunLevelinfo(Quote(out));
    ASSERT_EQ(row.status, 0) << name << ": " << row.out;
    std::stringstream lines(row.out);
    std::string header_line, line;
    std::getline(lines, header_line);
    std::getline(lines, line);
    const std::vector<std::string> header = Split(header_line), cells = Split(line);
    ASSERT_EQ(cells.size(), header.size()) << name;
    const TExpectedRow expected = ExpectedRow(name);
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == "bytes") continue;
      EXPECT_EQ(cells[i], expected.at(header[i])) << name << " " << header[i];
    }
    if (name.ends_with(".trc")) {
      for (const std::string& file : {LevelPath(name), out}) {
        for (const std::string& fault : level_chunks::TrcFileHeaderFaults(ReadBytes(file)))
          ADD_FAILURE() << file << ", " << fault;
      }
    }
  }
}

}  // namespace
