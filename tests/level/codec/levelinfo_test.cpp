// The levelinfo tool: summary rows of the real files and re-saving.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "level_test_support.h"
#include "support/closed_folder.h"
#include "support/damaged_levels.h"
#include "support/hostile_target.h"
#include "support/level_chunks.h"
#include "support/level_name_cases.h"
#include "support/unreadable_file.h"

using namespace level_test;

namespace {

struct TRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs the tool with the arguments, behind `prefix` when given (words that
// run it as another user).
TRun RunLevelinfo(const std::string& arguments, const std::string& prefix = "") {
  TRun run;
  const std::string err_path = TempDir("levelinfo-stderr") + "/stderr.txt";
  const std::string command = prefix + std::string(LEVELINFO_PATH) + " " + arguments + " 2>" + Quote(err_path);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::vector<uint8_t> err = ReadBytes(err_path);
  run.err.assign(err.begin(), err.end());
  return run;
}

// The system's words for why `path` cannot be opened for reading; empty
// when it can.
std::string OpenError(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  return lines;
}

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
  ASSERT_EQ(run.status, 0) << run.out << run.err;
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
  EXPECT_NE(bad.err.find("read result 3"), std::string::npos) << bad.err;
  const TRun foreign = RunLevelinfo(Quote(LevelPath("bad/trc-encrypted.tr4")));
  EXPECT_NE(foreign.status, 0);
  EXPECT_NE(foreign.err.find("read result 2"), std::string::npos) << foreign.err;
}

// Every file the reader refuses is named with the reader's reason after its
// result: what the first word is, where the file ends, which chunk or count
// the file does not bear out. A resave of one writes nothing.
TEST(Levelinfo, RefusedFilesGiveTheReadersReason) {
  const std::string dir = TempDir("levelinfo-damaged");
  const std::vector<damaged_levels::TDamagedLevel> cases = damaged_levels::DamagedLevels();
  std::string arguments;
  for (const damaged_levels::TDamagedLevel& c : cases) {
    const std::string path = dir + "/" + c.Name;
    WriteBytes(path, c.Bytes);
    arguments += " " + Quote(path);
  }
  const TRun run = RunLevelinfo(arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;  // the header alone
  const std::vector<std::string> errors = Lines(run.err);
  ASSERT_EQ(errors.size(), cases.size()) << run.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string path = dir + "/" + cases[i].Name;
    EXPECT_EQ(errors[i], path + ": read result " + std::to_string(cases[i].Result) + ": Cannot read \"" + path +
                             "\": " + cases[i].Reason)
        << cases[i].What;
  }
  for (const damaged_levels::TDamagedLevel& c : cases) {
    if (!c.ForTools) continue;
    SCOPED_TRACE(c.What);
    const std::string path = dir + "/" + c.Name, out = dir + "/out-" + c.Name;
    const TRun resave = RunLevelinfo("--resave " + Quote(out) + " " + Quote(path));
    EXPECT_EQ(resave.status, 1);
    EXPECT_EQ(resave.err, path + ": read result " + std::to_string(c.Result) + ": Cannot read \"" + path + "\": " +
                              c.Reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A level in a folder this user may not enter is there, only out of reach:
// the system's reason, for a summary and a resave alike.
TEST(Levelinfo, ALevelBehindAClosedFolderGivesTheSystemsReason) {
  const std::string dir = TempDir("levelinfo-closed");
  const std::vector<uint8_t> bytes = ReadBytes(LevelPath("tr1-cutscene.phd"));
  const TClosedFolder closed(dir, "x.phd", std::string(bytes.begin(), bytes.end()));
  if (!closed.Unavailable().empty()) GTEST_SKIP() << closed.Unavailable();
  std::string prefix;
  for (const std::string& word : closed.Prefix()) prefix += Quote(word) + " ";
  const std::string expected =
      closed.Path() + ": read result 1: Cannot read \"" + closed.Path() + "\": " + TClosedFolder::Reason() + "\n";
  const TRun summary = RunLevelinfo(Quote(closed.Path()), prefix);
  EXPECT_EQ(summary.status, 1);
  EXPECT_EQ(summary.err, expected);
  const std::string out = dir + "/out.phd";
  const TRun resave = RunLevelinfo("--resave " + Quote(out) + " " + Quote(closed.Path()), prefix);
  EXPECT_EQ(resave.status, 1);
  EXPECT_EQ(resave.err, expected);
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Files that cannot be read are named on standard error; every file that can
// still gets its row, in order, and the exit status tells of the failure.
TEST(Levelinfo, UnreadableFilesAreReportedAndTheOthersListed) {
  const std::string dir = TempDir("levelinfo-unreadable");
  std::vector<std::string> bad{dir, dir + "/missing.phd"};
  const std::string unreadable = UnreadableFile(dir + "/unreadable.phd");
  if (!unreadable.empty()) bad.push_back(unreadable);
  std::string arguments;
  for (const std::string& path : bad) arguments += " " + Quote(path) + " " + Quote(LevelPath("tr2-test.tr2"));
  const TRun run = RunLevelinfo(arguments);
  EXPECT_NE(run.status, 0);
  const std::vector<std::string> rows = Lines(run.out);
  ASSERT_EQ(rows.size(), 1 + bad.size()) << run.out << run.err;  // the header, then one row per good file
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(Split(rows[i]).at(0), "tr2-test.tr2");
    EXPECT_EQ(rows[i], rows[1]);
  }
  const std::vector<std::string> errors = Lines(run.err);
  ASSERT_EQ(errors.size(), bad.size()) << run.err;
  // Each with the reason: what the name is instead, or the system's words.
  std::vector<std::string> reasons{"a folder, not a regular file", std::strerror(ENOENT)};
  if (!unreadable.empty()) reasons.push_back(OpenError(unreadable));
  for (std::size_t i = 0; i < bad.size(); ++i)
    EXPECT_EQ(errors[i], bad[i] + ": read result 1: Cannot read \"" + bad[i] + "\": " + reasons[i]);
  if (unreadable.empty()) GTEST_SKIP() << "no regular file here that cannot be opened for reading";
}

TEST(Levelinfo, Resave) {
  const std::string out = TempDir("levelinfo") + "/copy.tr2";
  const TRun run = RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelPath("tr3-test.tr2")));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  Ttrlevel original, copy;
  LoadReal(original, "tr3-test.tr2");
  ASSERT_EQ(copy.LoadFromFile(out), kLevelReadOk);
  ExpectSameLevel(original, copy, true);
  EXPECT_NE(RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelPath("missing.phd"))).status, 0);
}

// --resave keeps the level name rule: a name that does not fit the level is
// refused with the rule's message on standard error and exit 1, nothing
// written; every other name is written and reads back as expected.
TEST(Levelinfo, ResaveKeepsTheLevelNameRule) {
  const std::string dir = TempDir("levelinfo-names");
  MakeLevelNameCaseFolders(dir);
  for (const TLevelNameCase& c : LevelNameCases()) {
    SCOPED_TRACE(LevelNameCaseTrace(c));
    const std::string out = dir + "/" + c.Out;
    const TRun run = RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelNameCaseBase(c, dir)));
    if (c.Code == 0) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, out + c.Refusal + "\n");
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(back.VersionCode, c.Code);
    std::filesystem::remove(out);
  }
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

// A TRC level resaved keeps every room header byte it read: the
// alternate-room word (0xFFFF for none) and the reverb, alternate-group and
// water bytes, where a built level's header would have 0 and its own values.
TEST(Levelinfo, TrcResaveKeepsEveryRoomsAlternateRoomAndReverbBytes) {
  const std::string dir = TempDir("levelinfo-trc");
  for (const std::string name : {"trc-test.trc", "trc-lake.trc"}) {
    SCOPED_TRACE(name);
    const std::string out = dir + "/" + name;
    const TRun run = RunLevelinfo("--resave " + Quote(out) + " " + Quote(LevelPath(name)));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string why;
    const std::vector<level_chunks::TChunk> read = level_chunks::SplitLevelFile(ReadBytes(LevelPath(name)), true, &why);
    const std::vector<level_chunks::TChunk> written = level_chunks::SplitLevelFile(ReadBytes(out), true, &why);
    ASSERT_GE(read.size(), 2u) << why;
    ASSERT_EQ(written.size(), read.size()) << why;
    const std::vector<uint8_t>& before = read[read.size() - 2].Bytes;
    const std::vector<uint8_t>& after = written[written.size() - 2].Bytes;
    const std::vector<level_chunks::TTrcRoomSpan> rooms_before = level_chunks::TrcRoomSpans(before);
    const std::vector<level_chunks::TTrcRoomSpan> rooms_after = level_chunks::TrcRoomSpans(after);
    ASSERT_FALSE(rooms_before.empty());
    ASSERT_EQ(rooms_after.size(), rooms_before.size());
    bool none_zero = false;  // a room whose header a build would have written otherwise
    for (std::size_t r = 0; r < rooms_before.size(); ++r) {
      const std::size_t b = rooms_before[r].Start, a = rooms_after[r].Start;
      const uint16_t alternate = level_chunks::U16(before, b + level_chunks::kTrcAlternateRoom);
      EXPECT_EQ(level_chunks::U16(after, a + level_chunks::kTrcAlternateRoom), alternate) << "room " << r;
      none_zero = none_zero || alternate != 0;
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(after[a + level_chunks::kTrcReverbWater + k], before[b + level_chunks::kTrcReverbWater + k])
            << "room " << r << ", reverb/alternate-group/water byte " << k;
      }
    }
    EXPECT_TRUE(none_zero) << "no room here tells a kept header from a built one";
  }
}

// Names of the file system's full 255 bytes are read and written.
TEST(Levelinfo, ResaveNamesOf255Bytes) {
  const std::string dir = TempDir("levelinfo-long");
  const std::string in = dir + "/" + std::string(251, 'i') + ".tr2";
  WriteBytes(in, ReadBytes(LevelPath("tr2-test.tr2")));
  const std::string out = dir + "/" + std::string(251, 'o') + ".tr2";
  for (const std::string& target : {out, in}) {
    const TRun run = RunLevelinfo("--resave " + Quote(target) + " " + Quote(in));
    ASSERT_EQ(run.status, 0) << run.err;
    Ttrlevel original, copy;
    LoadReal(original, "tr2-test.tr2");
    ASSERT_EQ(copy.LoadFromFile(target), kLevelReadOk);
    ExpectSameLevel(original, copy, true);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no temporary file is left";
}

// A resave over a name that is not a regular file, a file the user may not
// write, or where the file system has no room left: exit 1, the reason after
// the result, and nothing there changes.
class LevelinfoResaveTarget : public testing::TestWithParam<TTargetCase> {};

TEST_P(LevelinfoResaveTarget, IsRefusedWithTheReason) {
  const THostileTarget target(GetParam().Kind, "out.phd");
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  std::string prefix;
  for (const std::string& word : target.WriterPrefix()) prefix += Quote(word) + " ";
  const TRun run = RunLevelinfo("--resave " + Quote(target.Path()) + " " + Quote(LevelPath("tr1-cutscene.phd")), prefix);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind(target.Path() + ": save result 2: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(target.Reason()), std::string::npos) << run.err;
  EXPECT_EQ(target.Untrue(run.err), "") << run.err;
  EXPECT_EQ(target.Changes(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelinfoResaveTarget, testing::ValuesIn(kTargetCases), TargetCaseName);

// --resave of an input it cannot read: exit 1, the read result and the
// system's reason, nothing written.
TEST(Levelinfo, ResaveOfAnUnreadableInputGivesTheReason) {
  const std::string dir = TempDir("levelinfo-unreadable-in");
  const std::string unreadable = UnreadableFile(dir + "/in.phd");
  if (unreadable.empty()) GTEST_SKIP() << "no regular file here that cannot be opened for reading";
  const std::string out = dir + "/out.phd";
  const TRun run = RunLevelinfo("--resave " + Quote(out) + " " + Quote(unreadable));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, unreadable + ": read result 1: Cannot read \"" + unreadable + "\": " + OpenError(unreadable) + "\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// A link as OUT: a dangling one is followed (the level is written to the
// file it names, the link stays); one whose file's name says another game is
// refused by the name rule, and one that goes round by the system's reason;
// nothing is written then.
TEST(Levelinfo, ResaveThroughASymbolicLink) {
  const std::string in = LevelPath("tr1-cutscene.phd");
  {
    const THostileTarget target(TTargetKind::DanglingLink, "out.phd");
    const TRun run = RunLevelinfo("--resave " + Quote(target.Path()) + " " + Quote(in));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(target.Changes(target.LinkTargetName()), "");
    Ttrlevel back;
    EXPECT_EQ(back.LoadFromFile(target.LinkTarget()), kLevelReadOk);
  }
  {
    const THostileTarget target(TTargetKind::LinkToAnotherGame, "out.phd");
    const TRun run = RunLevelinfo("--resave " + Quote(target.Path()) + " " + Quote(in));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(target.Path() + " is a symbolic link to " + target.LinkTarget() + ": ", 0), 0u) << run.err;
    EXPECT_EQ(target.Changes(), "");
  }
}

// Writes the real level `name` with `extra` bytes after it as `tailed`;
// returns what it wrote.
std::vector<uint8_t> WriteTailed(const std::string& tailed, const std::string& name, int extra) {
  std::vector<uint8_t> bytes = ReadBytes(LevelPath(name));
  for (int i = 0; i < extra; ++i) bytes.push_back(static_cast<uint8_t>(i * 13 + 5));
  WriteBytes(tailed, bytes);
  return bytes;
}

// levelinfo of `tailed`, the real level `name` with `extra` bytes after it:
// exit 0, the warning on standard error, and the row of the level itself
// (the real file's, but for the name and the file's size); the real file
// gets no warning.
void ExpectSummaryOfTailed(const std::string& tailed, const std::string& name, uint64_t extra,
                           const std::string& warning) {
  const TRun summary = RunLevelinfo(Quote(tailed));
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(summary.err, warning);
  const TRun plain = RunLevelinfo(Quote(LevelPath(name)));
  EXPECT_EQ(plain.err, "") << "a level without such bytes gets no warning";
  const std::vector<std::string> rows = Lines(summary.out), plain_rows = Lines(plain.out);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(plain_rows.size(), 2u);
  std::vector<std::string> row = Split(rows[1]), plain_row = Split(plain_rows[1]);
  row[0] = plain_row[0];
  row[2] = std::to_string(std::stoull(row[2]) - extra);  // the file's size
  EXPECT_EQ(row, plain_row);
}

// levelinfo --resave of `tailed` into `out`, which warns with `warned`, and
// of the real level `name` into `clean`.
void ResaveBoth(const std::string& tailed, const std::string& out, const std::string& name,
                const std::string& clean, const std::string& warned) {
  const TRun resave = RunLevelinfo("--resave " + Quote(out) + " " + Quote(tailed));
  ASSERT_EQ(resave.status, 0) << resave.err;
  EXPECT_NE(resave.err.find(warned), std::string::npos) << resave.err;
  ASSERT_EQ(RunLevelinfo("--resave " + Quote(clean) + " " + Quote(LevelPath(name))).status, 0);
}

// A classic level with bytes after its end: the summary says so (and the row
// is the level's), and a resave writes the level alone.
TEST(Levelinfo, TrailingBytesAreToldAndNotWrittenBack) {
  const std::string dir = TempDir("levelinfo-tail");
  const struct {
    std::string name;
    int extra;
    std::string told;
  } cases[] = {
      {"tr1-cutscene.phd", 777, "777 trailing bytes"},
      {"tr2-test.tr2", 777, "777 trailing bytes"},
      {"tr3-test.tr2", 777, "777 trailing bytes"},
      {"tr2-test.tr2", 1, "1 trailing byte"},
  };
  for (const auto& c : cases) {
    const std::string& name = c.name;
    SCOPED_TRACE(name + " and " + c.told);
    const std::size_t level_end = ReadBytes(LevelPath(name)).size();
    const std::string tailed = dir + "/tailed-" + name;
    WriteTailed(tailed, name, c.extra);

    ExpectSummaryOfTailed(tailed, name, static_cast<uint64_t>(c.extra),
                          tailed + ": warning: " + c.told + " after the level's end, not part of the level\n");
    const std::string out = dir + "/out-" + name, clean = dir + "/clean-" + name;
    ASSERT_NO_FATAL_FAILURE(ResaveBoth(tailed, out, name, clean, c.told + " after"));
    const std::vector<uint8_t> written = ReadBytes(out);
    EXPECT_TRUE(written == ReadBytes(clean)) << written.size() << " bytes written";
    EXPECT_EQ(written.size(), level_end);
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(back.TrailingBytes, 0u);
  }
}

// A TR4 or TRC level keeps what follows its last sample with the sample
// block: the summary says how many bytes there are (and the row is the
// level's), and a resave writes them again after the level.
TEST(Levelinfo, BytesAfterTheLastSampleAreToldAndKept) {
  const std::string dir = TempDir("levelinfo-samples-tail");
  const struct {
    std::string name;
    int extra;
    std::string told;
  } cases[] = {
      {"tr4-test.tr4", 7, "7 bytes"},
      {"trc-test.trc", 7, "7 bytes"},
      {"trc-lake.trc", 7, "7 bytes"},
      {"tr4-test.tr4", 1, "1 byte"},
  };
  for (const auto& c : cases) {
    const std::string& name = c.name;
    SCOPED_TRACE(name + " and " + c.told);
    const std::string tailed = dir + "/tailed-" + name;
    const std::vector<uint8_t> bytes = WriteTailed(tailed, name, c.extra);

    ExpectSummaryOfTailed(tailed, name, static_cast<uint64_t>(c.extra),
                          tailed + ": warning: " + c.told + " after the last sample, kept with the sample block\n");
    const std::string out = dir + "/out-" + name, clean = dir + "/clean-" + name;
    ASSERT_NO_FATAL_FAILURE(ResaveBoth(tailed, out, name, clean, c.told + " after the last sample"));
    const std::vector<uint8_t> written = ReadBytes(out);
    const std::vector<uint8_t> level = ReadBytes(clean);
    const auto extra = static_cast<std::size_t>(c.extra);
    ASSERT_EQ(written.size(), level.size() + extra);
    EXPECT_TRUE(std::equal(level.begin(), level.end(), written.begin())) << "the level is written as before";
    EXPECT_TRUE(std::equal(bytes.end() - c.extra, bytes.end(), written.end() - c.extra)) << "the bytes follow it";
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(BytesAfterLevelEnd(back), extra);
  }
}

// Every byte of a TRC room header that the writer does not compute from the
// room (separators, fillers, the words after the flags, the centre and its
// floats, the floats of the room's top and bottom) is written back as read:
// a file with other values there is unchanged by a resave. A build's own
// rooms are written with the usual values all the same.
TEST(Levelinfo, TrcResaveKeepsEveryRoomHeaderByteItRead) {
  const std::string dir = TempDir("levelinfo-trc-header");
  for (const std::string name : {"trc-test.trc", "trc-lake.trc"}) {
    SCOPED_TRACE(name);
    // A resave first: its rooms end as the writer ends them, so that what
    // the writer computes is what the file holds.
    const std::string first = dir + "/first-" + name;
    ASSERT_EQ(RunLevelinfo("--resave " + Quote(first) + " " + Quote(LevelPath(name))).status, 0);
    std::vector<uint8_t> bytes = ReadBytes(first);
    std::string why;
    const std::vector<level_chunks::TChunk> chunks = level_chunks::SplitLevelFile(bytes, true, &why);
    ASSERT_GE(chunks.size(), 2u) << why;
    const std::vector<uint8_t>& data = chunks[chunks.size() - 2].Bytes;
    const auto found = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
    ASSERT_NE(found, bytes.end());
    const auto data_at = static_cast<std::size_t>(found - bytes.begin());
    const std::vector<level_chunks::TTrcRoomSpan> rooms = level_chunks::TrcRoomSpans(data);
    ASSERT_FALSE(rooms.empty());
    const std::pair<std::size_t, std::size_t> kept[] = {{8, 12},    {72, 84},   {90, 120},
                                                        {120, 136}, {140, 144}, {168, 176}, {200, 216}};
    for (std::size_t r = 0; r < rooms.size(); ++r) {
      for (const auto& [from, to] : kept) {
        for (std::size_t k = from; k < to; ++k) bytes[data_at + rooms[r].Start + k] = static_cast<uint8_t>(r * 31 + k * 7 + 1);
      }
    }
    const std::string odd = dir + "/odd-" + name, again = dir + "/again-" + name;
    WriteBytes(odd, bytes);
    const TRun run = RunLevelinfo("--resave " + Quote(again) + " " + Quote(odd));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<uint8_t> written = ReadBytes(again);
    std::size_t first_difference = 0;
    while (first_difference < written.size() && first_difference < bytes.size() &&
           written[first_difference] == bytes[first_difference])
      ++first_difference;
    EXPECT_TRUE(written == bytes) << "first difference at byte " << first_difference << " ("
                                  << static_cast<long long>(first_difference) - static_cast<long long>(data_at)
                                  << " into the level data)";

    // The editor's build writes its own values for the words after the
    // flags (zeros) and the centre's floats (x, 0, z).
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromMemory(bytes.data(), bytes.size(), name), kLevelReadOk);
    std::vector<uint8_t> built;
    ASSERT_EQ(level.SaveToBuffer(name, built), kLevelSaveOk);
    const std::vector<level_chunks::TChunk> built_chunks = level_chunks::SplitLevelFile(built, true, &why);
    ASSERT_GE(built_chunks.size(), 2u) << why;
    const std::vector<uint8_t>& built_data = built_chunks[built_chunks.size() - 2].Bytes;
    const std::vector<level_chunks::TTrcRoomSpan> built_rooms = level_chunks::TrcRoomSpans(built_data);
    ASSERT_EQ(built_rooms.size(), rooms.size());
    for (std::size_t r = 0; r < built_rooms.size(); ++r) {
      const std::size_t s = built_rooms[r].Start;
      for (std::size_t k = 90; k < 100; ++k) EXPECT_EQ(built_data[s + k], 0) << "room " << r << ", byte " << k;
      EXPECT_EQ(level_chunks::F32(built_data, s + 108), static_cast<float>(level.Rooms[r].X)) << "room " << r;
      EXPECT_EQ(level_chunks::F32(built_data, s + 112), 0.0f) << "room " << r;
      EXPECT_EQ(level_chunks::F32(built_data, s + 116), static_cast<float>(level.Rooms[r].Z)) << "room " << r;
    }
  }
}

}  // namespace
