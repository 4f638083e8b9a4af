// Saving and loading project files, backups, refusals and interrupted saves.
#include "scene/project_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <tuple>

#include "foundation/zfile.h"
#include "platform/file/safefile.h"
#include "project_fixtures.h"
#include "scene/project_payload.h"
#include "support/hostile_target.h"
#include "support/unreadable_file.h"

namespace {

// Reads a file into memory through ReadWholeFile without looking at its result; callers check the
// size or content of what comes back.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// Replaces any file at path with exactly these bytes, so tests can plant hand-made payloads or
// containers; an empty vector leaves a zero-length file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A default project told apart from others only by its level description, which MarkerOf reads
// back to show which save a file holds.
tcuarto_list Marked(const std::string& text) {
  tcuarto_list p;
  p.LevelDescription.assign(text);
  return p;
}

// The level description of the project in a file; "" when it does not load.
std::string MarkerOf(const std::string& path) {
  // Only a missing path gives the empty string; a file that exists but does not load gives
  // "<unreadable>", so a damaged backup is not mistaken for an absent one.
  if (!std::filesystem::exists(path)) return "";
  // Keeps the messages a failed load shows out of the test output for the rest of the call.
  TMessageCapture quiet;
  tcuarto_list p;
  if (LoadProject(p, path) != 0) return "<unreadable>";
  return p.LevelDescription.str();
}

// Passes steps, amount and counter straight to SaveProject; a failed save stops only this helper
// through ASSERT_TRUE and prints the error, so the caller carries on and later checks show the
// damage.
void SaveMarked(const std::string& path, const std::string& text, int steps, int amount,
                int& counter) {
  tcuarto_list p = Marked(text);
  std::string error;
  ASSERT_TRUE(SaveProject(p, path, steps, amount, counter, &error)) << error;
}

// A save writes one file that starts with "ZLIB", parses as an intact container around exactly the
// encoded payload, and loads back without messages to the same payload.
TEST(ProjectFile, SavedFileIsAContainerOfThePayload) {
  TTempFolder dir;
  const std::string path = dir.file("level.glx");
  tcuarto_list p = MakeFullProject(3);
  int counter = 1;
  std::string error;
  ASSERT_TRUE(SaveProject(p, path, 0, 1, counter, &error)) << error;
  // With steps 0 on a new name, no temporary file and no backup are left beside the project.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"level.glx"});
  const std::vector<uint8_t> file = ReadBytes(path);
  ASSERT_GT(file.size(), 12u);
  EXPECT_EQ(0, std::memcmp(file.data(), "ZLIB", 4));
  std::vector<uint8_t> payload;
  bool intact = false;
  ASSERT_TRUE(ZParseContainer(file, payload, intact));
  ASSERT_TRUE(intact);
  EXPECT_EQ(payload, EncodeProjectPayload(p));

  tcuarto_list back;
  TMessageCapture capture;
  ASSERT_EQ(LoadProject(back, path), 0);
  EXPECT_TRUE(capture.messages.empty());
  // Re-encoding the loaded project gives the saved payload byte for byte, so no field is lost or
  // changed between save and load.
  EXPECT_EQ(EncodeProjectPayload(back), payload);
  EXPECT_TRUE(back.Rooms[3] == p.Rooms[3]);
}

// LoadProject also takes a bare payload with no container around it.
TEST(ProjectFile, PlainPayloadLoadsToo) {
  TTempFolder dir;
  const tcuarto_list p = MakeFullProject(1);
  WriteBytes(dir.file("plain.glx"), EncodeProjectPayload(p));
  tcuarto_list back;
  ASSERT_EQ(LoadProject(back, dir.file("plain.glx")), 0);
  EXPECT_TRUE(back.Rooms[1] == p.Rooms[1]);
}

// Loads a small version-2 file into a project full of other data, to check that every field the
// file does not hold is reset rather than left over.
TEST(ProjectFile, LoadingClearsWhatTheFileDoesNotHold) {
  TTempFolder dir;
  tcuarto_list small;
  small.LevelDescription.assign("small");
  small.AnimSetCount = 1;
  small.AnimSets[1].FrameCount = 3;
  std::vector<uint8_t> payload = EncodeProjectPayload(small);
  payload[19] = 2;  // version 2: the set is stored as 626 bytes
  // The cut takes out 2342 - 626 = 1716 bytes, the difference between a version-3 and a version-2
  // set, so the length fits one version-2 set.
  payload.erase(payload.begin() + 909 + 2 + 626, payload.begin() + 909 + 2 + 2342);
  WriteBytes(dir.file("small.glx"), payload);

  // A gauge whose pointer must survive the load although the rest of the project is overwritten.
  struct : TGauge {} gauge;
  tcuarto_list p = MakeFullProject(5);
  p.NeighbourRoom = 4;
  p.TriggerItem = 2;
  p.AnimSets[1].Frames[20].Texture = 55;
  p.Gauge = &gauge;
  ASSERT_EQ(LoadProject(p, dir.file("small.glx")), 0);
  EXPECT_EQ(p.LevelDescription.str(), "small");
  EXPECT_EQ(p.NeighbourRoom, 0);
  EXPECT_EQ(p.TriggerItem, 0);
  EXPECT_EQ(p.TriggerCount, 0);
  EXPECT_TRUE(p.Triggers.empty());
  EXPECT_EQ(p.RoomCount, 0);
  // After a load Rooms holds RoomCount + 12 entries: 12 for this file with no rooms, and 16 for
  // four rooms in the payload round trip.
  EXPECT_EQ(p.Rooms.size(), 12u);
  for (const tcuarto& room : p.Rooms) EXPECT_TRUE(room.Sectors.empty());
  EXPECT_EQ(p.ItemCount, 0);
  EXPECT_EQ(p.Items[1], tproject_item{});
  EXPECT_EQ(p.AnimSets[1].FrameCount, 3);
  // Frame 20 lies past the 16 frames a version-2 set stores, so the 55 written above must be gone.
  EXPECT_EQ(p.AnimSets[1].Frames[20], tface_texture{});
  EXPECT_EQ(p.Comments.Length, 0);
  EXPECT_EQ(p.Comments.Chars[0], 0);  // no bytes of the old string behind the length
  EXPECT_EQ(p.Gauge, &gauge);
  // With no rooms read, the gauge is left at 0.
  EXPECT_EQ(gauge.Progress(), 0);
}

// One hand-made bad file: a label for failure output, a function from the good payload to the
// bytes written, and the exact messages LoadProject must show.
struct RefusalCase {
  const char* what;
  std::function<std::vector<uint8_t>(std::vector<uint8_t>)> file;
  std::vector<std::string> messages;
};

// Each bad file must make LoadProject return 1, show exactly the listed messages and leave the
// open project's encoding unchanged.
TEST(ProjectFile, RefusedFilesLeaveTheOpenProjectUntouched) {
  const std::vector<uint8_t> good = EncodeProjectPayload(MakeFullProject(2));
  const std::string invalid = kInvalidProjectMessage;
  const RefusalCase cases[] = {
      {"length byte 17", [](auto v) { v[0] = 17; return ZBuildContainer(v); }, {invalid}},
      {"version 1", [](auto v) { v[19] = 1; return ZBuildContainer(v); }, {kOldProjectMessage}},
      {"version 0 plain", [](auto v) { v[19] = 0; return v; }, {kOldProjectMessage}},
      {"version 4", [](auto v) { v[19] = 4; return ZBuildContainer(v); },
       {"This project file has version 4, newer than the version 3 this Gloamix reads; it was saved by a newer "
        "Gloamix."}},
      {"version 255 plain", [](auto v) { v[19] = 255; return v; }, {NewProjectVersionMessage(255)}},
      {"ends inside a room", [](auto v) { v.resize(v.size() - 3000); return ZBuildContainer(v); },
       {invalid}},
      {"ends after the head", [](auto v) { v.resize(900); return v; }, {invalid}},
      {"damaged container",
       [](auto v) {
         // Halving a built container cuts its compressed data short, so the expected message is
         // kZlibErrorMessage rather than kInvalidProjectMessage.
         auto c = ZBuildContainer(v);
         c.resize(c.size() / 2);
         return c;
       },
       {kZlibErrorMessage}},
      {"more rooms than stored", [](auto v) { v[878] = 3; return ZBuildContainer(v); }, {invalid}},
      {"empty file", [](auto) { return std::vector<uint8_t>{}; }, {invalid}},
  };
  // Each case gets a fresh folder and a fresh three-room project, so one refusal cannot leak into
  // the next.
  for (const RefusalCase& c : cases) {
    TTempFolder dir;
    WriteBytes(dir.file("bad.glx"), c.file(good));
    tcuarto_list p = MakeFullProject(3);
    // A successful load resets NeighbourRoom to 0 (see LoadingClearsWhatTheFileDoesNotHold), so
    // finding it still 2 shows the refusal wrote nothing.
    p.NeighbourRoom = 2;
    const std::vector<uint8_t> before = EncodeProjectPayload(p);
    TMessageCapture capture;
    EXPECT_EQ(LoadProject(p, dir.file("bad.glx")), 1) << c.what;
    EXPECT_EQ(capture.messages, c.messages) << c.what;
    EXPECT_EQ(EncodeProjectPayload(p), before) << c.what;
    EXPECT_EQ(p.NeighbourRoom, 2) << c.what;
    EXPECT_EQ(p.RoomCount, 3) << c.what;
  }
}

// A path that does not exist gives result 1 and one message naming the file, and the project keeps
// its one room.
TEST(ProjectFile, MissingFileIsReportedWithResult1) {
  TTempFolder dir;
  tcuarto_list p = MakeFullProject(1);
  TMessageCapture capture;
  EXPECT_EQ(LoadProject(p, dir.file("none.glx")), 1);
  ASSERT_EQ(capture.messages.size(), 1u);
  EXPECT_NE(capture.messages[0].find("none.glx"), std::string::npos);
  EXPECT_EQ(p.RoomCount, 1);
}

TEST(ProjectFile, FilesThatCannotBeOpenedAreReportedWithResult1) {
  TTempFolder dir;
  // dir.file("") ends in "/", naming the folder itself, which exists but cannot be read as a file.
  std::vector<std::string> paths{dir.file("")};  // a folder
  const std::string unreadable = UnreadableFile(dir.file("unreadable.glx"));
  // UnreadableFile gives an empty string where no such file can be made, and that case is then
  // left out.
  if (!unreadable.empty()) paths.push_back(unreadable);
  for (const std::string& path : paths) {
    tcuarto_list p = MakeFullProject(1);
    TMessageCapture capture;
    int result = 0;
    // Opening a folder or a file without read rights must come back as result 1 with a message,
    // not as an exception.
    EXPECT_NO_THROW(result = LoadProject(p, path)) << path;
    EXPECT_EQ(result, 1) << path;
    ASSERT_EQ(capture.messages.size(), 1u) << path;
    EXPECT_NE(capture.messages[0].find(path), std::string::npos) << capture.messages[0];
    EXPECT_EQ(p.RoomCount, 1);
  }
}

// Eight saves with steps 2 and amount 3 keep backups of every other save, newest in BAK01 and at
// most three: saves 7, 5 and 3, with save 1 gone, and the counter back at 1.
TEST(ProjectFile, BackupsAfterEightSavesEveryOtherRotating) {
  TTempFolder dir;
  const std::string path = dir.file("p.glx");
  int counter = 1;
  for (int save = 1; save <= 8; ++save) SaveMarked(path, "save " + std::to_string(save), 2, 3, counter);
  EXPECT_EQ(MarkerOf(path), "save 8");
  EXPECT_EQ(MarkerOf(path + ".BAK01"), "save 7");
  EXPECT_EQ(MarkerOf(path + ".BAK02"), "save 5");
  EXPECT_EQ(MarkerOf(path + ".BAK03"), "save 3");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"p.glx", "p.glx.BAK01", "p.glx.BAK02", "p.glx.BAK03"}));
  EXPECT_EQ(counter, 1);
}

// With steps 1 and amount 1 every save after the first replaces BAK01 with the file it overwrites,
// so the folder holds only the project and that one backup.
TEST(ProjectFile, OneBackupReplacedOnEverySave) {
  TTempFolder dir;
  const std::string path = dir.file("p.glx");
  int counter = 1;
  for (int save = 1; save <= 4; ++save) {
    SaveMarked(path, "save " + std::to_string(save), 1, 1, counter);
    EXPECT_EQ(MarkerOf(path), "save " + std::to_string(save));
    EXPECT_EQ(MarkerOf(path + ".BAK01"), save == 1 ? "" : "save " + std::to_string(save - 1));
    EXPECT_EQ(counter, 1);
  }
  EXPECT_EQ(dir.names().size(), 2u);
}

// A first save under a name that does not exist yet makes no backup and sets the counter to 1
// whatever it held (3 here); the next save raises it to 2.
TEST(ProjectFile, FirstSaveUnderANewNameMakesNoBackupButCounts) {
  TTempFolder dir;
  int counter = 3;
  SaveMarked(dir.file("new.glx"), "first", 3, 2, counter);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"new.glx"});
  EXPECT_EQ(counter, 1);
  SaveMarked(dir.file("new.glx"), "second", 3, 2, counter);
  EXPECT_EQ(counter, 2);
}

// The backups are made as plain saves under backup names, leaving BAK02 missing; the shift moves
// only the run before the gap, so old becomes BAK01, b1 becomes BAK02 and b3 stays where it is.
TEST(ProjectFile, GapInTheBackupNumbersStopsTheShift) {
  TTempFolder dir;
  const std::string path = dir.file("p.glx");
  int unused = 1;
  SaveMarked(path, "old", 0, 1, unused);
  SaveMarked(path + ".BAK01", "b1", 0, 1, unused);
  SaveMarked(path + ".BAK03", "b3", 0, 1, unused);
  int counter = 1;
  // Amount 5 is above every number in use, so only the gap can stop the shift.
  SaveMarked(path, "new", 1, 5, counter);
  EXPECT_EQ(MarkerOf(path), "new");
  EXPECT_EQ(MarkerOf(path + ".BAK01"), "old");
  EXPECT_EQ(MarkerOf(path + ".BAK02"), "b1");
  EXPECT_EQ(MarkerOf(path + ".BAK03"), "b3");
  EXPECT_EQ(dir.names().size(), 4u);
}

// With a maximum of 2 the old BAK02 is deleted, BAK01 moves to BAK02 and the project file moves to
// BAK01, so no file keeps the project's name.
TEST(ProjectFile, RotateBackupsDeletesTheOneAtTheMaximum) {
  TTempFolder dir;
  const std::string base = dir.file("p.glx");
  int unused = 1;
  for (const char* name : {"", ".BAK01", ".BAK02"}) SaveMarked(base + name, std::string("m") + name, 0, 1, unused);
  RotateBackups(base, base, 1, 2);
  EXPECT_EQ(MarkerOf(base + ".BAK01"), "m");
  EXPECT_EQ(MarkerOf(base + ".BAK02"), "m.BAK01");
  EXPECT_FALSE(std::filesystem::exists(base));
  EXPECT_EQ(dir.names().size(), 2u);
  // Backup numbers are padded to two digits; wider numbers are written in full.
  EXPECT_EQ(BackupName("x", 7), "x.BAK07");
  EXPECT_EQ(BackupName("x", 123), "x.BAK123");
}

// Records and optionally breaks the file operations of a save.
class TFaultyOps : public TProjectFileOps {
 public:
  int fail_at = 0;  // the n-th changing operation fails; 0 never
  // Changing operations seen so far, the failing one included; after a run it tells how many steps
  // the save took.
  int count = 0;
  // Every path CreateAndWrite was asked for, recorded before the step is counted so a failed write
  // is listed too.
  std::vector<std::string> created;

  // Each override counts its step first and, through &&, touches the disk only when that step does
  // not fail.
  bool Rename(const std::string& from, const std::string& to) override {
    return Step() && TProjectFileOps::Rename(from, to);
  }
  bool Remove(const std::string& path) override { return Step() && TProjectFileOps::Remove(path); }
  bool Duplicate(const std::string& path, const std::string& copy) override {
    return Step() && TProjectFileOps::Duplicate(path, copy);
  }
  TCreate CreateAndWrite(const std::string& path, std::span<const std::span<const uint8_t>> parts,
                         std::string& error) override {
    created.push_back(path);
    if (!Step()) {
      // A write that stops half way and cannot clean up after itself.
      const auto& bytes = parts[0];
      // Half of the first part is written, leaving a partial file that a save must never take for
      // the project.
      WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
      error = "disk full";
      return TCreate::Failed;
    }
    return TProjectFileOps::CreateAndWrite(path, parts, error);
  }

 private:
  // Counting before comparing makes the first operation step 1, so fail_at 0 never matches.
  bool Step() { return ++count != fail_at; }
};

// A save creates its temporary file once, directly in the project's folder, and renames it away so
// only p.glx is left.
TEST(ProjectFile, TemporaryFileIsMadeInTheProjectFilesFolder) {
  TTempFolder dir;
  TFaultyOps ops;
  tcuarto_list p = Marked("x");
  int counter = 1;
  ASSERT_TRUE(SaveProject(p, dir.file("p.glx"), 0, 1, counter, nullptr, ops));
  ASSERT_EQ(ops.created.size(), 1u);
  EXPECT_EQ(ops.created[0].substr(0, dir.path().size() + 1), dir.path() + "/");
  // The folder, one "/" and exactly eight characters of name: the file sits in no subfolder.
  EXPECT_EQ(ops.created[0].size(), dir.path().size() + 1 + 8);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"p.glx"});
}

// Fails each changing operation of a rotating save in turn until a run where none fails, and
// checks that the project's name always loads, holding the new or the old content.
TEST(ProjectFile, SaveInterruptedAtAnyStepKeepsALoadableProjectFile) {
  bool finished = false;
  for (int fail_at = 1; !finished; ++fail_at) {
    // Stops the loop at 50 steps if no run ever gets through without a failure.
    ASSERT_LT(fail_at, 50);
    TTempFolder dir;
    const std::string path = dir.file("p.glx");
    int unused = 1;
    SaveMarked(path, "old", 0, 1, unused);
    SaveMarked(path + ".BAK01", "b1", 0, 1, unused);
    SaveMarked(path + ".BAK02", "b2", 0, 1, unused);

    TFaultyOps ops;
    ops.fail_at = fail_at;
    tcuarto_list p = Marked("new");
    int counter = 1;
    std::string error;
    const bool saved = SaveProject(p, path, 1, 3, counter, &error, ops);
    // If the save took fewer operations than fail_at, Step never reached it and this clean run
    // ends the loop.
    finished = ops.count < fail_at;  // no operation failed
    // Only the write of the new file and its final rename make a save fail;
    // a backup step that fails leaves the backups short but the save done.
    const bool write_or_replace_failed = !finished && (fail_at == 1 || fail_at == ops.count);
    // The test takes step 1 as the write of the new file, and a failing step that is also the last
    // one counted as the final replace.
    EXPECT_EQ(saved, !write_or_replace_failed) << "step " << fail_at;
    // Whatever step fails, the project's name never holds a partial or missing file.
    EXPECT_EQ(MarkerOf(path), saved ? "new" : "old") << "step " << fail_at;
    if (!saved) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(counter, 1) << "a failed save does not count";
    } else if (finished) {
      // The full shift of old, b1 and b2 is checked only on the run where nothing failed.
      EXPECT_EQ(MarkerOf(path + ".BAK01"), "old");
      EXPECT_EQ(MarkerOf(path + ".BAK02"), "b1");
      EXPECT_EQ(MarkerOf(path + ".BAK03"), "b2");
    }
  }
}

// Refuses only renames onto p.glx, since backup names end in ".BAKnn"; the save must fail, name
// the temporary file in its error and leave the new content there while p.glx keeps the old.
TEST(ProjectFile, FailedReplaceKeepsTheNewContentInTheTemporaryFile) {
  struct : TProjectFileOps {
    std::string temp;
    bool Rename(const std::string& from, const std::string& to) override {
      if (to.ends_with("p.glx")) {
        temp = from;
        return false;
      }
      return TProjectFileOps::Rename(from, to);
    }
  } ops;
  TTempFolder dir;
  int counter = 1;
  SaveMarked(dir.file("p.glx"), "old", 0, 1, counter);
  tcuarto_list p = Marked("new");
  std::string error;
  EXPECT_FALSE(SaveProject(p, dir.file("p.glx"), 0, 1, counter, &error, ops));
  EXPECT_NE(error.find(ops.temp), std::string::npos);
  EXPECT_EQ(MarkerOf(dir.file("p.glx")), "old");
  EXPECT_EQ(MarkerOf(ops.temp), "new");
}

// A save into a folder that does not exist fails with an error naming it and creates nothing in
// the parent folder.
TEST(ProjectFile, UnwritableFolderIsReported) {
  TTempFolder dir;
  tcuarto_list p = Marked("x");
  int counter = 1;
  std::string error;
  EXPECT_FALSE(SaveProject(p, dir.file("missing/p.glx"), 0, 1, counter, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_TRUE(dir.names().empty());
}

// A save due to rotate its backups meets a target it must not replace, move
// or delete (the project file or one of the backups), or a file system with
// no room: it is refused and everything stays as it was.
struct TSavePlace {
  const char* Name;
  // The file made hostile, named relative to the target's folder.
  const char* Target;
  // Files created beside the target, so the save finds a project and backups to shift.
  std::vector<std::string> Neighbours;
  // The amount passed to SaveProject, which decides whether the target backup is deleted or moved.
  int Amount;
};

// With amount 1 the only slot BAK01 is deleted on rotation, with amount 3 it moves to BAK02, and
// with amount 2 BAK02 is the oldest slot and is deleted.
const TSavePlace kSavePlaces[] = {
    {"ProjectFile", "p.glx", {}, 2},
    {"NewestBackupToBeDeleted", "p.glx.BAK01", {"p.glx"}, 1},
    {"NewestBackupToBeMoved", "p.glx.BAK01", {"p.glx"}, 3},
    {"OldestBackupToBeDeleted", "p.glx.BAK02", {"p.glx", "p.glx.BAK01"}, 2},
};

// Each test runs one place against one entry of kTargetCases.
class ProjectSaveTarget : public testing::TestWithParam<std::tuple<TSavePlace, TTargetCase>> {};

TEST_P(ProjectSaveTarget, IsRefusedAndNothingMoves) {
  const auto& [place, kind] = GetParam();
  const bool projectFile = std::string(place.Target) == "p.glx";
  // A backup's name is the project's with ".BAKnn" after it: only the
  // project's own name can be the one too long.
  if (kind.Kind == TTargetKind::NameTooLong && !projectFile) GTEST_SKIP() << "a backup of a name too long";
  const THostileTarget target(kind.Kind, place.Target, place.Neighbours);
  if (!target.Unavailable().empty()) GTEST_SKIP() << target.Unavailable();
  tcuarto_list p = Marked("new");
  // When the target is the project file the save goes to the target's own path; otherwise to p.glx
  // beside the target backup.
  const std::string project = projectFile ? target.Path() : target.File("p.glx");
  const auto [counter, error] = target.AsWriter([&](std::string& text) {
    int saves = 2;
    // saves starts at 2, equal to the steps passed; a refused save must leave it there, and -1
    // stands for a save that went through.
    return SaveProject(p, project, 2, place.Amount, saves, &text) ? -1 : saves;
  });
  EXPECT_EQ(counter, 2) << "refused, the counter kept (-1: saved); " << error;
  EXPECT_NE(error.find(target.Reason()), std::string::npos) << error;
  EXPECT_NE(error.find(target.Named()), std::string::npos) << error;
  EXPECT_EQ(target.Untrue(error), "") << error;
  EXPECT_EQ(target.Changes(), "");
}

// Joins the place's and the target case's names with "_" to name each instantiated test.
std::string SavePlaceName(const testing::TestParamInfo<ProjectSaveTarget::ParamType>& param_info) {
  return std::string(std::get<0>(param_info.param).Name) + "_" + std::get<1>(param_info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(Places, ProjectSaveTarget,
                         testing::Combine(testing::ValuesIn(kSavePlaces), testing::ValuesIn(kTargetCases)),
                         SavePlaceName);

}  // namespace

namespace {

// The fuzzer's seed files are project files of this writer: they keep loading
// (a format change that breaks them must renew them).
TEST(ProjectFile, FuzzSeedsLoad) {
  // The seed folder lies in the source tree; directory_iterator throws if it is missing, which
  // fails the test.
  const std::string seeds = std::string(GLOAMIX_SOURCE_DIR) + "/fuzz/scene/seeds";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    tcuarto_list p;
    TMessageCapture capture;
    EXPECT_EQ(LoadProject(p, entry.path().string()), 0) << entry.path();
    EXPECT_TRUE(capture.messages.empty());
    ++count;
  }
  // At least two seeds must be found, so an emptied folder cannot pass unnoticed.
  EXPECT_GE(count, 2);
}

}  // namespace
