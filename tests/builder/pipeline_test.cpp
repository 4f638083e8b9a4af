// Whole builds in process: a real base level and a picture opened through the
// session, a project made in code, the log and the written file checked.
#include "builder/pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <tuple>

#include "build_projects.h"
#include "built_level_check.h"
#include "built_level_faults.h"
#include "graphics/texture_store.h"
#include "level/build/meshfile.h"
#include "level/build/sectors.h"
#include "level/profile.h"
#include "scene/room_ops.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "script/keywords.h"
#include "support/levels_dir.h"
#include "support/mesh_file_writer.h"
#include "support/unreadable_file.h"

namespace {

class TRecordingHost : public TBuildHost {
 public:
  void OpenStatus() override { statusOpen = true; }
  void CloseStatus() override { statusOpen = false; }
  void SetStatusOnTop(bool onTop) override { onTopChanges.push_back(onTop); }
  void Log(const std::string& line) override { log.push_back(line); }
  void ShowMessageT(const std::string& text) override { messages.push_back(text); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetBusy(bool b) override { busy = b; }
  void SaveProject() override { ++saves; }
  TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) override {
    runs.push_back(program);
    runArguments = arguments;
    if (onRun) onRun();
    return run;
  }
  void RefreshView() override { ++refreshes; }
  std::string ProjectFileName() override { return projectFile; }
  void NotWritten(const std::string& reason) override { notWritten.push_back(reason); }
  void NotRepacked(const std::string& reason) override { notRepacked.push_back(reason); }
  bool UseBaseLevel(const std::string& fileName, std::string& reason) override {
    baseAsked.push_back(fileName);
    return !useBase || useBase(fileName, reason);
  }
  bool UseTexturePicture(const std::string& fileName, std::string& reason) override {
    textureAsked.push_back(fileName);
    return !useTexture || useTexture(fileName, reason);
  }

  std::vector<std::string> log, messages, runs, runArguments, notWritten, notRepacked, baseAsked, textureAsked;
  std::string projectFile;
  // How the host puts the named base level and texture picture in place;
  // none keeps what the scene has.
  std::function<bool(const std::string&, std::string&)> useBase, useTexture;
  // What the program "run" does to the files while it runs; none: nothing.
  std::function<void()> onRun;
  std::vector<bool> onTopChanges;
  bool statusOpen = false, busy = false;
  int saves = 0, refreshes = 0;
  // How the program "run" ends: by default it succeeds.
  TProgramRun run = Ran(0);

  static TProgramRun Ran(int32_t code, std::string errorOutput = {}) {
    TProgramRun r;
    r.Started = true;
    r.ExitCode = code;
    r.ErrorOutput = std::move(errorOutput);
    return r;
  }
};

class TSessionQuietLog : public TSessionLog {
 public:
  void AddLog(const std::string&) override {}
};

// One project against one base level, in a folder of its own.
class PipelineTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetLevelProfile(TLevelProfile::Editor);
    FillKeywordTable();
  }

  // Opens the picture and the base level for the project named `which`.
  void Open(const std::string& which, const std::string& baseName, const std::string& outName) {
    for (TBuildProject& b : MakeBuildProjects()) {
      if (b.Name != which) continue;
      *project = std::move(b.Project);
      expect = b.Expect;
    }
    session = std::make_unique<TSession>(*project, *catalog);
    WriteTestPicture(folder.File("tex.bmp"), 256, 256);
    tr_scene& scene = session->MainScene;
    const TTexturePicture picture = LoadTextureFile(
        TTextureFileTarget{TextureStore, *project, scene.RoomPageCount, scene.MeshTextureCount},
        folder.File("tex.bmp"));
    ASSERT_EQ(picture.Status, TTextureFileStatus::Loaded);
    TSessionQuietLog quiet;
    ASSERT_TRUE(session->OpenBaseLevel(RealLevelPath(baseName), std::string(GLOAMIX_SOURCE_DIR) + "/resources/",
                                       quiet, nullptr));
    out = folder.File(outName);
    project->NewLevelFile.assign(out);
  }

  TBuildResult Build() {
    host.log.clear();
    host.messages.clear();
    host.notWritten.clear();
    host.notRepacked.clear();
    return BuildLevel(session->MainScene, host, options);
  }

  // A build into memory that writes its level, read back.
  void BuildAndRead(Ttrlevel& built) {
    std::vector<uint8_t> bytes;
    options.LevelBytes = &bytes;
    const TBuildResult result = Build();
    options.LevelBytes = nullptr;
    ASSERT_EQ(result, TBuildResult::Written) << LastLine(2);
    ASSERT_EQ(built.LoadFromMemory(bytes.data(), bytes.size(), out), kLevelReadOk);
  }

  std::string LastLine(std::size_t back = 1) const {
    return host.log.size() >= back ? host.log[host.log.size() - back] : std::string("(none)");
  }

  bool LogHas(const std::string& line) const {
    return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
  }

  // The expectation of the project opened last.
  TBuildExpectation expect;
  TTestFolder folder;
  std::unique_ptr<tcuarto_list> project = std::make_unique<tcuarto_list>();
  std::unique_ptr<TMoveableCatalog> catalog = std::make_unique<TMoveableCatalog>();
  std::unique_ptr<TSession> session;
  TRecordingHost host;
  TBuildOptions options;
  std::string out;
};

// The log of a build, line by line: exact texts, a number where the line ends
// in one.
TEST_F(PipelineTest, LogOfAFirstBuildAndASecondOne) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  ASSERT_EQ(Build(), TBuildResult::Written);
  TBuildExpectation single;
  single.Rooms = 1;
  EXPECT_EQ(LogMismatch(host.log, ExpectedBuildLog(out, single, TR1, 1)), "");
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.messages);
  EXPECT_FALSE(host.busy);
  EXPECT_EQ(host.refreshes, 1);
  const std::vector<std::string> first = host.log;
  const std::vector<uint8_t> bytes = ReadFileBytes(out);
  ASSERT_FALSE(bytes.empty());

  // The second build reuses step 1 and writes the same file.
  ASSERT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(LogMismatch(host.log, ExpectedBuildLog(out, single, TR1, 1, false)), "");
  // Both name the base level they were made from.
  ASSERT_GT(first.size(), 2u);
  EXPECT_EQ(first[2], "Base level: " + project->BaseLevelFile.str());
  EXPECT_EQ(host.log.at(2), first[2]);
  for (std::size_t i = 4; i < first.size() && i < host.log.size(); ++i) EXPECT_EQ(host.log[i], first[i]);
  EXPECT_EQ(ReadFileBytes(out), bytes);

  Ttrlevel back;
  ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(back.NumRooms, 1);
  EXPECT_EQ(back.NumItems, 1u);
  // The build arrays are released after writing.
  EXPECT_EQ(session->BaseLevel->NumRooms, 0);
  EXPECT_EQ(session->BaseLevel->NumItems, 0u);
}

TEST_F(PipelineTest, ScriptErrorWritesNothingAndReleasesTheBuild) {
  Open("room3x3", "tr2-test.tr2", "out.tr2");
  std::ofstream(folder.File("bad.txt")) << "this is not a script command\n";
  project->ScriptFile.assign(folder.File("bad.txt"));
  EXPECT_EQ(Build(), TBuildResult::ScriptError);
  EXPECT_EQ(LastLine(2), "TR Scripting Program HAS ERRORS!!!");
  EXPECT_EQ(LastLine(), "***Levels WAS NOT BUILT***");
  EXPECT_TRUE(LogHas("Compiling TR Scripting Program " + folder.File("bad.txt") + "..."));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind("Error at line ", 0), 0u) << host.messages[0];
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(session->BaseLevel->NumRooms, 0);
  EXPECT_EQ(host.refreshes, 0);
  EXPECT_TRUE(host.statusOpen);
}

TEST_F(PipelineTest, MissingMeshAndScriptFilesLetTheBuildGoOn) {
  Open("room3x3", "tr3-test.tr2", "out.tr2");
  project->MeshesFile.assign("  " + folder.File("none.msh"));
  project->ScriptFile.assign(folder.File("none.txt") + " ");
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_TRUE(LogHas("Using Mirel Geometry file   " + folder.File("none.msh") + "..."));
  EXPECT_TRUE(LogHas("Mirel Msh file WAS NOT USED"));
  EXPECT_TRUE(LogHas("Compiling TR Scripting Program " + folder.File("none.txt") + " ..."));
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Mirel Meshes file " + folder.File("none.msh") + " not found",
                                                     "Scripting program file " + folder.File("none.txt") +
                                                         " not found"}));
  EXPECT_EQ(LastLine(), "***** DONE *****");
  EXPECT_TRUE(std::filesystem::exists(out));

  // Blank names skip both steps without a line.
  project->MeshesFile.assign("   ");
  project->ScriptFile.assign("");
  EXPECT_EQ(Build(), TBuildResult::Written);
  for (const std::string& line : host.log) {
    EXPECT_EQ(line.find("Mirel"), std::string::npos);
    EXPECT_EQ(line.find("Compiling"), std::string::npos);
  }
}

// A file the project names that is there but cannot be reached, or that is
// no regular file, is told with the system's reason or what it is: "not
// found" only for a file that is not there (a name through a regular file
// names none). The mesh file and the script are left out and the build goes
// on, as for a missing one; without its base level nothing is built.
TEST_F(PipelineTest, AFileThatCannotBeReachedIsNotCalledMissing) {
  Open("room3x3", "tr3-test.tr2", "out.tr2");
  WriteFileBytes(folder.File("file.txt"), Bytes("; a file"));
  std::filesystem::create_directory(folder.File("dir"));
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("loop.b", folder.File("loop.a"));
  std::filesystem::create_symlink("loop.a", folder.File("loop.b"));
  struct TCase {
    std::string name;
    std::string why;  // after the name
  };
  std::vector<TCase> cases{
      {folder.File("gone.txt"), " not found"},
      {folder.File("file.txt/x"), " not found"},
      {folder.File("dir"), ": a folder, not a regular file"},
      {folder.File("fifo"), ": a FIFO, not a regular file"},
      // Links that go round reach no file, whoever asks.
      {folder.File("loop.a"), std::string(": ") + std::strerror(ELOOP)},
  };
  // Behind a folder this user may not enter. Root enters every folder: the
  // links above show the rule then.
  const bool closes = ::geteuid() != 0;
  if (closes) {
    std::filesystem::create_directory(folder.File("closed"));
    WriteFileBytes(folder.File("closed/x"), Bytes("; behind a closed folder"));
    ASSERT_EQ(::chmod(folder.File("closed").c_str(), 0), 0);
    cases.push_back({folder.File("closed/x"), std::string(": ") + std::strerror(EACCES)});
  }

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    project->MeshesFile.assign(c.name);
    project->ScriptFile.assign("");
    EXPECT_EQ(Build(), TBuildResult::Written);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Mirel Meshes file " + c.name + c.why});
    EXPECT_TRUE(LogHas("Mirel Msh file WAS NOT USED"));

    project->MeshesFile.assign("");
    project->ScriptFile.assign(c.name);
    EXPECT_EQ(Build(), TBuildResult::Written);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Scripting program file " + c.name + c.why});
    EXPECT_EQ(LastLine(), "***** DONE *****");

    project->ScriptFile.assign("");
    const std::string base = project->BaseLevelFile.str();
    project->BaseLevelFile.assign(c.name);
    std::filesystem::remove(out);
    EXPECT_EQ(Build(), TBuildResult::Refused);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Base Level file " + c.name + c.why});
    EXPECT_EQ(host.notWritten, host.messages);
    EXPECT_FALSE(std::filesystem::exists(out));
    project->BaseLevelFile.assign(base);
  }
  if (closes) ::chmod(folder.File("closed").c_str(), 0700);

  // A mesh file or a script this user may not open for reading: its reason
  // too, and the build goes on without it.
  const std::string locked = UnreadableFile(folder.File("locked.txt"), "; locked");
  if (locked.empty()) {
    std::cout << "[ skipped  ] no file this user cannot open for reading here" << std::endl;
    return;
  }
  const std::string denied = locked + ": " + std::strerror(EACCES);
  project->MeshesFile.assign(locked);
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Mirel Meshes file " + denied});
  EXPECT_TRUE(LogHas("Mirel Msh file WAS NOT USED"));
  project->MeshesFile.assign("");
  project->ScriptFile.assign(locked);
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Scripting program file " + denied});
  EXPECT_EQ(LastLine(), "***** DONE *****");
  project->ScriptFile.assign("");
}

TEST_F(PipelineTest, MissingBaseLevelFileBuildsNothing) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  project->BaseLevelFile.assign(folder.File("gone.phd"));
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Base Level file " + folder.File("gone.phd") + " not found"}));
  EXPECT_EQ(host.log.size(), 2u);
  EXPECT_FALSE(host.statusOpen);
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The build asks the host for the base level the project names before it
// looks at the level, and builds from the level the scene holds after that:
// a level of another game that was in memory leaves no trace. A base level
// the host cannot read refuses the build with the host's reason; a missing
// one is not asked for.
TEST_F(PipelineTest, TheBuildReadsTheBaseLevelTheProjectNames) {
  Open("room3x3", "tr4-test.tr4", "out.phd");
  const std::string tr1 = RealLevelPath("tr1-test.phd");
  project->BaseLevelFile.assign(tr1);
  TSessionQuietLog quiet;
  host.useBase = [&](const std::string& name, std::string&) {
    return session->OpenBaseLevel(name, std::string(GLOAMIX_SOURCE_DIR) + "/resources/", quiet, nullptr);
  };
  host.baseAsked.clear();
  ASSERT_EQ(Build(), TBuildResult::Written) << testing::PrintToString(host.messages);
  EXPECT_EQ(host.baseAsked, std::vector<std::string>{tr1});
  Ttrlevel built, named;
  ASSERT_EQ(built.LoadFromFile(out), kLevelReadOk);
  ASSERT_EQ(named.LoadFromFile(tr1), kLevelReadOk);
  EXPECT_EQ(built.VersionCode, TR1);
  ASSERT_EQ(built.NumMoveables, named.NumMoveables);
  for (uint32_t m = 0; m < built.NumMoveables; ++m) EXPECT_EQ(built.Moveables[m].ObjectId, named.Moveables[m].ObjectId);
  EXPECT_EQ(session->MainScene.Level, session->BaseLevel.get());

  // The host cannot read it: refused with the host's reason, nothing written.
  std::filesystem::remove(out);
  WriteFileBytes(folder.File("bad.phd"), Bytes("not a level"));
  project->BaseLevelFile.assign(folder.File("bad.phd"));
  host.useBase = [](const std::string& name, std::string& reason) {
    reason = "Error reading base level " + name;
    return false;
  };
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_TRUE(host.messages.empty());  // the host has shown its own
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(host.notWritten, std::vector<std::string>{"Error reading base level " + folder.File("bad.phd")});
  EXPECT_FALSE(std::filesystem::exists(out));

  // A base level that is not there is not asked for: the build says so.
  host.baseAsked.clear();
  project->BaseLevelFile.assign(folder.File("gone.phd"));
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_TRUE(host.baseAsked.empty());
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Base Level file " + folder.File("gone.phd") + " not found"}));
}

// The build asks the host for the texture picture the project names first,
// before it looks at the picture or the base level, and builds from the pages
// the scene holds after that: the picture that was in memory leaves no trace.
// A picture the host cannot put in place refuses the build with the host's
// reason, before the base level is asked for; a host with no files keeps the
// picture it has.
TEST_F(PipelineTest, TheBuildReadsTheTexturePictureTheProjectNames) {
  Open("room3x3", "tr4-test.tr4", "out.tr4");
  ASSERT_EQ(session->MainScene.RoomPageCount, 1);
  const std::string two = folder.File("two.bmp");
  WriteTestPicture(two, 256, 512);
  project->TextureFile.assign(two);
  bool askedFirst = false;
  host.useTexture = [&](const std::string& name, std::string&) {
    askedFirst = host.log.empty() && host.messages.empty() && host.baseAsked.empty();
    return LoadTextureFile(*session, name).Status == TTextureFileStatus::Loaded;
  };
  host.baseAsked.clear();
  ASSERT_EQ(Build(), TBuildResult::Written) << testing::PrintToString(host.messages);
  EXPECT_EQ(host.textureAsked, std::vector<std::string>{two});
  EXPECT_TRUE(askedFirst);
  EXPECT_TRUE(LogHas("Total Textures pages added for Rooms:2"));
  Ttrlevel built;
  ASSERT_EQ(built.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(built.NumRoomPages, 2);

  // The host cannot put it in place: refused with the host's reason, before
  // the base level is asked for; nothing written.
  std::filesystem::remove(out);
  host.textureAsked.clear();
  host.baseAsked.clear();
  project->TextureFile.assign(folder.File("gone.bmp"));
  host.useTexture = [](const std::string& name, std::string& reason) {
    reason = "Textures file " + name + " not found!";
    return false;
  };
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_EQ(host.textureAsked, std::vector<std::string>{folder.File("gone.bmp")});
  EXPECT_TRUE(host.baseAsked.empty());
  EXPECT_TRUE(host.messages.empty());  // the host has shown its own
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(host.notWritten, std::vector<std::string>{"Textures file " + folder.File("gone.bmp") + " not found!"});
  EXPECT_FALSE(std::filesystem::exists(out));

  // A host with no files of its own builds from the pages it has.
  host.useTexture = nullptr;
  ASSERT_EQ(Build(), TBuildResult::Written) << testing::PrintToString(host.messages);
  ASSERT_EQ(built.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(built.NumRoomPages, 2);
}

TEST_F(PipelineTest, AFailedWriteIsNotReportedAsDone) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  const std::string unwritable = folder.File("no/such/folder/out.phd");
  project->NewLevelFile.assign(unwritable);
  options.OptimizeTextures = true;
  options.TexgrindProgram = "/bin/true";
  EXPECT_EQ(Build(), TBuildResult::WriteFailed);
  EXPECT_EQ(LastLine(), "***The new level file could not be written***");
  // The system's own words say why, in the log and to the host.
  const std::string why = LastLine(2);
  EXPECT_NE(why.find(folder.File("no/such/folder")), std::string::npos) << why;
  EXPECT_NE(why.find(std::strerror(ENOENT)), std::string::npos) << why;
  EXPECT_EQ(host.notWritten, std::vector<std::string>{why});
  EXPECT_FALSE(LogHas("***** DONE *****"));
  EXPECT_TRUE(host.runs.empty());
  EXPECT_EQ(session->BaseLevel->NumRooms, 0);
}

// A build into memory writes no file and starts no repacker; its bytes are
// those a build into the file writes.
TEST_F(PipelineTest, ABuildIntoMemoryGivesTheFileBytesAndWritesNoFile) {
  const struct {
    const char* base;
    const char* out;
  } cases[] = {{"tr1-test.phd", "out.phd"}, {"tr3-test.tr2", "out.tr2"}, {"trc-test.trc", "out.trc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    Open("door", c.base, c.out);
    std::vector<uint8_t> bytes{1, 2, 3};
    options.LevelBytes = &bytes;
    options.OptimizeTextures = true;
    options.TexgrindProgram = "/bin/true";
    ASSERT_EQ(Build(), TBuildResult::Written);
    EXPECT_EQ(LastLine(), "***** DONE *****");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(host.runs.empty());
    EXPECT_EQ(session->BaseLevel->NumRooms, 0);

    options.LevelBytes = nullptr;
    options.OptimizeTextures = false;
    ASSERT_EQ(Build(), TBuildResult::Written);
    EXPECT_EQ(ReadFileBytes(out), bytes);
  }
}

// The rules every built level keeps hold for a sound build, and each
// broken one is named.
TEST_F(PipelineTest, EachBrokenRuleOfABuiltLevelIsNamed) {
  Open("door", "trc-test.trc", "out.trc");
  tcuarto_sector& split = project->Rooms[1].Sectors[2][2];  // for triangles
  split.FloorSplit = 1;
  split.FloorShape = {0, 0, 3, 0};
  Ttrlevel built;
  ASSERT_NO_FATAL_FAILURE(BuildAndRead(built));
  ASSERT_EQ(built.NumRooms, 2);
  ASSERT_GT(built.Rooms[0].NumPortals, 0);
  ASSERT_GT(built.Rooms[0].NumRectangles, 0);
  ASSERT_GT(built.Rooms[0].NumTriangles, 0);
  EXPECT_THAT(BuiltLevelFaults(built), testing::IsEmpty());

  const struct {
    const char* named;
    std::function<void(Ttrlevel&)> breakIt;
  } cases[] = {
      {"past the rooms", [](Ttrlevel& l) { l.Rooms[0].Portals[0].AdjoiningRoom = 2; }},
      {"has no way back", [](Ttrlevel& l) { l.Rooms[1].NumPortals = 0; }},
      {"past the floor data",
       [](Ttrlevel& l) { l.Rooms[0].Sectors[4].FloorDataIndex = static_cast<uint16_t>(l.NumFloorData); }},
      {"names no box", [](Ttrlevel& l) { l.Rooms[0].Sectors[4].BoxIndex = static_cast<uint16_t>(l.NumBoxes << 4); }},
      {"links room 2", [](Ttrlevel& l) { l.Rooms[1].Sectors[4].RoomAbove = 2; }},
      {"rectangle 0 uses object texture",
       [](Ttrlevel& l) { l.Rooms[0].Rectangles[0].Texture = static_cast<uint16_t>(l.NumObjectTextures); }},
      {"rectangle 0 uses vertex",
       [](Ttrlevel& l) { l.Rooms[0].Rectangles[0].Vertices[2] = static_cast<uint16_t>(l.Rooms[0].NumVertices); }},
      {"triangle 0 uses vertex",
       [](Ttrlevel& l) { l.Rooms[0].Triangles[0].Vertices[1] = static_cast<uint16_t>(l.Rooms[0].NumVertices); }},
      {"the header counts", [](Ttrlevel& l) { ++l.Rooms[1].TrcNumRectangles; }},
      {"lies on page", [](Ttrlevel& l) { l.ObjectTextures.back().Tile = static_cast<uint16_t>(l.NumPages); }},
      {"stands in room", [](Ttrlevel& l) { l.Items[0].Room = -1; }},
  };
  for (const auto& c : cases) {
    Ttrlevel broken = built;
    c.breakIt(broken);
    EXPECT_THAT(BuiltLevelFaults(broken), testing::Contains(testing::HasSubstr(c.named)));
  }
}

// A door into an alternate pair: both rooms of the pair hold the door back,
// and the level's portals into the pair name its first room. The second
// room's portal out has its way back through the room it stands in for.
TEST_F(PipelineTest, AnAlternatePairBehindADoorIsASoundLevel) {
  for (const auto& [base, outName] : {std::pair{"tr1-test.phd", "out.phd"}, std::pair{"trc-test.trc", "out.trc"}}) {
    SCOPED_TRACE(base);
    Open("door", base, outName);
    const std::size_t second = std::size_t{project->RoomCount} + 1;
    project->Rooms[second] = project->Rooms[2];
    project->RoomCount = static_cast<uint8_t>(second);
    project->Rooms[2].AlternateRoom = static_cast<int16_t>(second);
    project->Rooms[second].AlternateRoom = 2;
    project->Rooms[2].AlternateGroup = 1;
    project->Rooms[second].AlternateGroup = 1;
    Ttrlevel built;
    ASSERT_NO_FATAL_FAILURE(BuildAndRead(built));
    ASSERT_EQ(built.NumRooms, 3);
    ASSERT_EQ(built.Rooms[2].NumPortals, 1);
    ASSERT_EQ(built.Rooms[2].Portals[0].AdjoiningRoom, 0);
    ASSERT_EQ(built.Rooms[0].NumPortals, 1);
    ASSERT_EQ(built.Rooms[0].Portals[0].AdjoiningRoom, 1);
    EXPECT_THAT(BuiltLevelFaults(built), testing::IsEmpty());

    // Without the pairing, the second room's portal has no way back.
    Ttrlevel broken = built;
    broken.Rooms[1].AlternateRoom = -1;
    broken.Rooms[1].TrcAlternateWord = 0xFFFF;
    EXPECT_THAT(BuiltLevelFaults(broken), testing::Contains(testing::HasSubstr("room 2: the portal to room 0 has no way back")));
  }
}

// A trigger or a death flag on a door sector goes where the game reads that
// place, on every game: the sector of the room behind, at the same place.
// The door sectors keep their portal entries alone; a trigger further in
// stays on its sector.
TEST_F(PipelineTest, TriggersAndDeathOnADoorSectorGoWhereTheGameReads) {
  // The door project: room 1's door sector (5, 2) lies on room 2's (2, 2),
  // room 2's (1, 2) on room 1's (4, 2).
  for (const auto& [base, outName] :
       {std::pair{"tr1-test.phd", "out.phd"}, std::pair{"tr2-test.tr2", "out.tr2"},
        std::pair{"tr3-test.tr2", "out.tr2"}, std::pair{"tr4-test.tr4", "out.tr4"},
        std::pair{"trc-test.trc", "out.trc"}}) {
    SCOPED_TRACE(base);
    Open("door", base, outName);
    const auto sector = [&](int r, int x, int z) -> tcuarto_sector& {
      return project->Rooms[static_cast<std::size_t>(r)].Sectors[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)];
    };
    for (int16_t n = 1; n <= 3; ++n) {
      tproject_trigger& t = project->Triggers.emplace_back();
      t.Bits = 0x3E;
      t.CommandCount = 1;
      t.Commands[1] = ttrigger_command{7, n, 0, 0};  // soundtrack n
    }
    project->TriggerCount = 3;
    sector(2, 1, 2).Trigger = 1;
    sector(1, 5, 2).Trigger = 2;
    sector(2, 3, 3).Trigger = 3;
    sector(2, 1, 2).Death = 1;
    Ttrlevel built;
    ASSERT_NO_FATAL_FAILURE(BuildAndRead(built));
    CheckBuiltLevel(built, expect, false);
    const auto functions = [&](int r, int x, int z) {
      const troom& room = built.Rooms[static_cast<std::size_t>(r - 1)];
      return FloorDataFunctions(built, room.Sectors[static_cast<std::size_t>((x - 1) * room.NumZSectors + z - 1)].FloorDataIndex);
    };
    const auto soundtrack = [&](int r, int x, int z) {
      const troom& room = built.Rooms[static_cast<std::size_t>(r - 1)];
      const std::optional<TTriggerEntry> e =
          TriggerEntryAt(built, room.Sectors[static_cast<std::size_t>((x - 1) * room.NumZSectors + z - 1)].FloorDataIndex);
      return e && e->Actions.size() == 1 ? e->Actions[0] - 0x2000 : -1;
    };
    EXPECT_EQ(functions(2, 1, 2), std::vector<int>{1});
    EXPECT_EQ(functions(1, 5, 2), std::vector<int>{1});
    EXPECT_EQ(soundtrack(1, 4, 2), 1);
    EXPECT_EQ(soundtrack(2, 2, 2), 2);
    EXPECT_EQ(soundtrack(2, 3, 3), 3);
    EXPECT_EQ(functions(1, 4, 2), (std::vector<int>{5, 4}));
  }
}

TEST_F(PipelineTest, RepackerRunsOnTheNewFileAndItsFailureIsLogged) {
  Open("room3x3", "tr4-test.tr4", "out.tr4");
  options.OptimizeTextures = true;
  options.TexgrindProgram = folder.File("missing-texgrind");
  // Written, but the repacking asked for did not happen.
  EXPECT_EQ(Build(), TBuildResult::RepackFailed);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Texgrind tool is not found at Gloamix folder!"}));
  EXPECT_TRUE(host.runs.empty());
  EXPECT_EQ(LastLine(), "***** DONE *****");
  EXPECT_TRUE(host.notWritten.empty());
  // The reason names where it was looked for.
  EXPECT_EQ(host.notRepacked, (std::vector<std::string>{"Texgrind tool is not found at Gloamix folder! Looked for: " +
                                                        folder.File("missing-texgrind")}));
  // Each place in turn: the first that holds a regular file is run; the
  // reason gives what is at a place that holds something else.
  std::filesystem::create_directory(folder.File("a-folder"));
  options.MoreTexgrindPrograms = {folder.File("a-folder"), folder.File("also-missing")};
  EXPECT_EQ(Build(), TBuildResult::RepackFailed);
  EXPECT_EQ(host.notRepacked,
            (std::vector<std::string>{"Texgrind tool is not found at Gloamix folder! Looked for: " +
                                      folder.File("missing-texgrind") + ", " + folder.File("a-folder") +
                                      " (a folder, not a regular file), " + folder.File("also-missing")}));
  EXPECT_TRUE(host.runs.empty());
  options.MoreTexgrindPrograms = {folder.File("a-folder"), "/bin/true", "/bin/false"};
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(host.runs, std::vector<std::string>{"/bin/true"});
  options.MoreTexgrindPrograms.clear();
  host.onTopChanges.clear();

  options.TexgrindProgram = "/bin/true";
  host.run = TRecordingHost::Ran(0);
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(host.runs.back(), "/bin/true");
  EXPECT_EQ(host.runArguments, (std::vector<std::string>{out}));
  EXPECT_EQ(host.onTopChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(LastLine(2), "Optimizing Textures via Optimizer tool...");
  EXPECT_TRUE(host.notRepacked.empty());

  // The repacker runs in its own folder: a name relative to the current
  // folder reaches it as the whole path of the file written.
  {
    const TCurrentFolderGuard back;
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    for (const std::string name : {"out.tr4", "./sub/../out.tr4"}) {
      std::filesystem::create_directories(folder.File("sub"));
      project->NewLevelFile.assign(name);
      EXPECT_EQ(Build(), TBuildResult::Written) << name;
      EXPECT_EQ(host.runArguments, (std::vector<std::string>{CurrentFolder() + "/" + name})) << name;
    }
    project->NewLevelFile.assign(out);
  }

  // However the repacker ends without success, the level stays written, the
  // log says why before its last line and the host is told the reason with
  // what the repacker wrote on standard error.
  TProgramRun notStarted;
  notStarted.StartFailure = "Permission denied";
  TProgramRun killed = TRecordingHost::Ran(-1, "half a line");
  killed.Signal = 9;
  struct TCase {
    TProgramRun run;
    std::string line;    // the log line before DONE
    std::string reason;  // what the host is told
  };
  const TCase cases[] = {
      {notStarted, "***Texgrind could not be started***", "Texgrind could not be started: Permission denied"},
      // Every code as it is, with what the repacker wrote on standard error:
      // no meaning is read into it, whichever program it is.
      {TRecordingHost::Ran(1, "Sintax: Texgrind infile outfile\nOutfile parameter is optional.\n"),
       "***the repacker failed (exit 1)***",
       "the repacker failed (exit 1): Sintax: Texgrind infile outfile; Outfile parameter is optional."},
      {TRecordingHost::Ran(2, "I cant found file x.tr4\n"), "***the repacker failed (exit 2)***",
       "the repacker failed (exit 2): I cant found file x.tr4"},
      {TRecordingHost::Ran(2, "disk full here\n"), "***the repacker failed (exit 2)***",
       "the repacker failed (exit 2): disk full here"},
      {TRecordingHost::Ran(3, "There is a error trying to open this file\n"), "***the repacker failed (exit 3)***",
       "the repacker failed (exit 3): There is a error trying to open this file"},
      {TRecordingHost::Ran(4, "too many pages\n"), "***the repacker failed (exit 4)***",
       "the repacker failed (exit 4): too many pages"},
      {TRecordingHost::Ran(5, "There is a error trying to save this file\n  Permission denied  \n\n"),
       "***the repacker failed (exit 5)***",
       "the repacker failed (exit 5): There is a error trying to save this file; Permission denied"},
      {TRecordingHost::Ran(6, "the name says TR2\n"), "***the repacker failed (exit 6)***",
       "the repacker failed (exit 6): the name says TR2"},
      // Control characters are shown as text, never passed on: an escape
      // sequence, a bell, a lone byte that is no UTF-8 and a control
      // character written in UTF-8; ordinary UTF-8 text stays as it is.
      {TRecordingHost::Ran(2, "\x1b[2J\x1b[31mdisk full\x1b[0m\a here\r\n"), "***the repacker failed (exit 2)***",
       "the repacker failed (exit 2): \\x1b[2J\\x1b[31mdisk full\\x1b[0m\\x07 here"},
      {TRecordingHost::Ran(3, "pl\xc3\xa9ine \xe2\x80\x94 \x9b" "1m \xc2\x9b" "2m\n"), "***the repacker failed (exit 3)***",
       "the repacker failed (exit 3): pl\xc3\xa9ine \xe2\x80\x94 \\x9b1m \\xc2\\x9b2m"},
      // A program that says nothing is not read as Texgrind (/bin/false).
      {TRecordingHost::Ran(1), "***the repacker failed (exit 1)***", "the repacker failed (exit 1)"},
      {TRecordingHost::Ran(5, "\n \n"), "***the repacker failed (exit 5)***", "the repacker failed (exit 5)"},
      // A code Texgrind never gives, with a reason.
      {TRecordingHost::Ran(9, "out of memory\n"), "***the repacker failed (exit 9)***",
       "the repacker failed (exit 9): out of memory"},
      // Killed: never read as an exit code (137).
      {killed, "***the repacker was ended by signal 9 (SIGKILL)***",
       "the repacker was ended by signal 9 (SIGKILL): half a line"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    host.run = c.run;
    EXPECT_EQ(Build(), TBuildResult::RepackFailed);
    EXPECT_EQ(LastLine(2), c.line);
    EXPECT_EQ(RepackerFailureText(c.run), c.line);
    EXPECT_EQ(LastLine(), "***** DONE *****");
    EXPECT_EQ(host.notRepacked, std::vector<std::string>{c.reason});
    EXPECT_TRUE(host.notWritten.empty());
    Ttrlevel back;
    EXPECT_EQ(back.LoadFromFile(out), kLevelReadOk);
  }
  // A long reason is cut.
  host.run = TRecordingHost::Ran(3, std::string(5000, 'x'));
  EXPECT_EQ(Build(), TBuildResult::RepackFailed);
  ASSERT_EQ(host.notRepacked.size(), 1u);
  EXPECT_LT(host.notRepacked[0].size(), 1100u);
  EXPECT_EQ(RepackerFailureText(TRecordingHost::Ran(0, "warning only")), "");
}

// A build reported as written and repacked has left a level that reads
// whole. Whatever the repacker's exit, when what it left at the new level's
// name does not read whole as a level of the game written, the level as
// built is put back (never through a link the repacker left), the log and
// the host say why, and the build is not repacked; when it cannot be put
// back, the level is not written.
TEST_F(PipelineTest, ALevelTheRepackerBrokeIsPutBackAsBuilt) {
  Open("room3x3", "tr2-test.tr2", "out.tr2");
  options.OptimizeTextures = true;
  options.TexgrindProgram = "/bin/true";
  ASSERT_EQ(Build(), TBuildResult::Written);
  const std::vector<uint8_t> built = ReadFileBytes(out);
  const std::string elsewhere = folder.File("elsewhere.tr2");
  const std::vector<uint8_t> elsewhereBytes = Bytes("not to be written over");
  // The reader's own words on the bytes, read under the new level's name;
  // where it gives none, what its result means.
  auto readerSays = [&](const std::vector<uint8_t>& bytes) {
    const std::string copy = folder.File("probe/out.tr2");
    std::filesystem::create_directories(folder.File("probe"));
    WriteFileBytes(copy, bytes);
    Ttrlevel probe;
    std::string why;
    const uint8_t read = probe.LoadFromFile(copy, false, &why);
    EXPECT_NE(read, kLevelReadOk);
    if (why.empty() && read == kLevelDamaged) why = "the file is damaged";
    if (why.empty() && read == kLevelNotALevel) why = "its first word is none of a level file's";
    return why;
  };
  const std::vector<uint8_t> cut(built.begin(), built.begin() + 1000);
  const std::string backInPlace = "; the level as built is back in place";
  struct TCase {
    const char* name;
    std::function<void()> repack;
    TProgramRun run;
    std::string why;         // what the level left is
    std::string failure;     // the repacker's own failure, before it; empty when it exited 0
  };
  const TCase cases[] = {
      {"cut to 1000 bytes", [&] { WriteFileBytes(out, cut); }, TRecordingHost::Ran(0), readerSays(cut), ""},
      {"emptied", [&] { WriteFileBytes(out, {}); }, TRecordingHost::Ran(0), readerSays({}), ""},
      {"deleted", [&] { std::filesystem::remove(out); }, TRecordingHost::Ran(0), "not found", ""},
      {"a folder in its place",
       [&] {
         std::filesystem::remove(out);
         std::filesystem::create_directory(out);
       },
       TRecordingHost::Ran(0), "a folder, not a regular file", ""},
      {"a link in its place, to a level elsewhere",
       [&] {
         WriteFileBytes(elsewhere, built);
         std::filesystem::remove(out);
         std::filesystem::create_symlink(elsewhere, out);
       },
       TRecordingHost::Ran(0), "a symbolic link, not a regular file", ""},
      {"a link in its place, to another file",
       [&] {
         WriteFileBytes(elsewhere, elsewhereBytes);
         std::filesystem::remove(out);
         std::filesystem::create_symlink(elsewhere, out);
       },
       TRecordingHost::Ran(0), "a symbolic link, not a regular file", ""},
      {"a TR1 level in its place",
       [&] { WriteFileBytes(out, ReadFileBytes(RealLevelPath("tr1-test.phd"))); }, TRecordingHost::Ran(0),
       "it reads as a TR1 level, the build wrote a TR2 level", ""},
      {"a failing repacker that cut it", [&] { WriteFileBytes(out, cut); },
       TRecordingHost::Ran(3, "broke it\n"), readerSays(cut), "the repacker failed (exit 3): broke it; "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(elsewhere);
    host.onRun = c.repack;
    host.run = c.run;
    ASSERT_FALSE(c.why.empty());
    EXPECT_EQ(Build(), TBuildResult::RepackFailed);
    EXPECT_EQ(host.notRepacked, std::vector<std::string>{c.failure + "the level the repacker left does not read whole (" +
                                                         c.why + ")" + backInPlace});
    EXPECT_TRUE(host.notWritten.empty());
    EXPECT_EQ(LastLine(2), "***the level the repacker left does not read whole (" + c.why + ")" + backInPlace + "***");
    EXPECT_EQ(LastLine(), "***** DONE *****");
    // A regular file holding the bytes the build wrote; a file the
    // repacker's link named is as it made it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(out)));
    EXPECT_EQ(ReadFileBytes(out), built);
    if (std::filesystem::exists(elsewhere)) {
      const std::vector<uint8_t> there = ReadFileBytes(elsewhere);
      EXPECT_EQ(there, std::string(c.name).find("another") != std::string::npos ? elsewhereBytes : built);
    }
  }

  // A folder the repacker filled: it is not removed, and the level cannot be
  // put back: not written, said plainly, no DONE.
  host.onRun = [&] {
    std::filesystem::remove(out);
    std::filesystem::create_directory(out);
    WriteFileBytes(out + "/kept.txt", Bytes("kept"));
  };
  host.run = TRecordingHost::Ran(0);
  EXPECT_EQ(Build(), TBuildResult::WriteFailed);
  const std::string putBack = "\"" + out + "\" is a folder that is not empty";
  EXPECT_EQ(host.notWritten, std::vector<std::string>{"the level the repacker left does not read whole (a folder, not "
                                                      "a regular file), and the level as built could not be put back: " +
                                                      putBack});
  EXPECT_TRUE(host.notRepacked.empty());
  EXPECT_EQ(LastLine(3), "***the level the repacker left does not read whole (a folder, not a regular file)***");
  EXPECT_EQ(LastLine(2), putBack);
  EXPECT_EQ(LastLine(), "***The new level file could not be written***");
  EXPECT_FALSE(LogHas("***** DONE *****"));
  EXPECT_EQ(ReadFileBytes(out + "/kept.txt"), Bytes("kept"));
  std::filesystem::remove_all(out);

  // A new level's name that was a link before the build: the level is
  // written and put back where the link leads, and the link stays.
  std::filesystem::create_directories(folder.File("real"));
  const std::string target = folder.File("real/out.tr2");
  std::filesystem::create_symlink("real/out.tr2", out);
  const struct {
    const char* name;
    std::function<void()> repack;
    std::string why;
  } linked[] = {
      {"the file it leads to cut", [&] { WriteFileBytes(target, cut); }, readerSays(cut)},
      {"the link made a file",
       [&] {
         std::filesystem::remove(out);
         WriteFileBytes(out, built);
       },
       "no longer the symbolic link to real/out.tr2"},
      {"the link made to lead elsewhere",
       [&] {
         WriteFileBytes(elsewhere, built);
         std::filesystem::remove(out);
         std::filesystem::create_symlink(elsewhere, out);
       },
       "no longer the symbolic link to real/out.tr2"},
  };
  for (const auto& c : linked) {
    SCOPED_TRACE(c.name);
    host.onRun = nullptr;
    ASSERT_EQ(Build(), TBuildResult::Written);
    const std::vector<uint8_t> there = ReadFileBytes(target);
    host.onRun = c.repack;
    EXPECT_EQ(Build(), TBuildResult::RepackFailed);
    EXPECT_EQ(host.notRepacked,
              std::vector<std::string>{"the level the repacker left does not read whole (" + c.why + ")" + backInPlace});
    EXPECT_EQ(std::filesystem::read_symlink(out), "real/out.tr2");
    EXPECT_EQ(ReadFileBytes(target), there);
    if (std::filesystem::exists(elsewhere)) {
      EXPECT_EQ(ReadFileBytes(elsewhere), built);
    }
    std::filesystem::remove(elsewhere);
  }
  host.onRun = nullptr;
}

// Objects whose sector is a wall (floor byte -127), on the border ring and
// inside a room, stand at their height above the room's bottom, inside the
// room, and the log names each; the level is written. Objects on a floor and
// on a door's sector keep their floor byte. A trigger names the camera on a
// wall as any other.
TEST_F(PipelineTest, ObjectsOnWallsStandInsideTheirRooms) {
  const std::string tail = " is in a wall sector, placed at its height above the room's base floor";
  for (const auto& [base, outName] : {std::pair{"tr1-test.phd", "out.phd"}, std::pair{"tr4-test.tr4", "out.tr4"}}) {
    SCOPED_TRACE(base);
    Open("door", base, outName);
    tcuarto_list& p = *project;
    p.Rooms[1].Sectors[3][3].Floor = static_cast<int8_t>(p.Rooms[1].Height);  // an inner wall, as "Wall" makes it
    const struct {
      int room, column, row, height;
      bool wall;
    } items[] = {{1, 2, 2, 0, false}, {1, 1, 3, 1, true}, {1, 3, 3, 0, true}, {1, 5, 2, 0, false}};  // 4: the door
    p.ItemCount = 4;
    for (int i = 1; i <= 4; ++i) {
      tproject_item& item = p.Items[static_cast<std::size_t>(i)];
      item = tproject_item{};
      item.Id = static_cast<uint32_t>(i);
      item.Room = static_cast<uint16_t>(items[i - 1].room);
      item.Column = static_cast<int16_t>(items[i - 1].column);
      item.Row = static_cast<int16_t>(items[i - 1].row);
      item.Height = static_cast<int16_t>(items[i - 1].height);
      item.Amount = 1;
    }
    p.NextItemId = 5;
    p.CameraCount = 1;
    p.Cameras[1] = tproject_camera{0, 2, 4, 3, 4, 0, 0};
    p.Triggers.emplace_back();
    p.TriggerCount = 1;
    p.Triggers.back().Bits = 0x3E;
    p.Triggers.back().CommandCount = 1;
    p.Triggers.back().Commands[1] = ttrigger_command{2, 1, 0, 0};  // Switch_Camera 1
    p.Rooms[1].Sectors[2][3].Trigger = 1;
    p.SoundCount = 1;
    p.Sounds[1] = tproject_sound{2, 2, 4, 1, 0, 1, {}};
    // An ornament where the base level has a static mesh to place (the TR4
    // test level has none).
    const bool ornament = session->BaseLevel->NumStaticMeshes > 0;
    p.Rooms[1].OrnamentCount = ornament ? 1 : 0;
    p.Rooms[1].Ornaments[1] = tcuarto_ornament{0, 1, 2, 0, 0, 0, 0, 0, 0x808080, 5};  // row 1, column 2
    p.FlybyCount = 1;
    p.Flybys[1].Room = 2;
    p.Flybys[1].Column = 3;
    p.Flybys[1].Row = 1;
    p.Flybys[1].Height = 2;
    p.Flybys[1].Sequence = 1;
    std::ofstream(folder.File("walls.txt")) << "Put_Item(2,4,2,0,0,0,0)\n";
    p.ScriptFile.assign(folder.File("walls.txt"));
    Ttrlevel built;
    ASSERT_NO_FATAL_FAILURE(BuildAndRead(built));
    ASSERT_EQ(built.NumRooms, 2);
    const bool tr1 = built.VersionCode <= TR1_TUB;
    auto floorByte = [&](int room, int column, int row) {
      const troom_sector* s = SectorAt(built.Rooms[static_cast<std::size_t>(room - 1)], column, row);
      return s != nullptr ? int{s->Floor} : 0;
    };
    auto bottom = [&](int room) { return built.Rooms[static_cast<std::size_t>(room - 1)].YBottom; };
    for (const auto& [room, column, row] : {std::tuple{1, 1, 3}, {1, 3, 3}, {1, 2, 1}, {2, 4, 3}, {2, 2, 4},
                                            {2, 3, 1}, {2, 4, 2}}) {
      EXPECT_EQ(floorByte(room, column, row), kWallFloor) << room << ": " << column << "," << row;
    }
    for (const auto& [room, column, row] : {std::tuple{1, 2, 2}, {1, 5, 2}, {2, 1, 2}}) {
      EXPECT_NE(floorByte(room, column, row), kWallFloor) << room << ": " << column << "," << row;
    }

    ASSERT_EQ(built.NumItems, 6u);  // the player, four items, the script's
    for (uint32_t i = 1; i <= 5; ++i) {
      const int room = i <= 4 ? items[i - 1].room : 2;
      const int height = i <= 4 ? items[i - 1].height : 0;
      const int32_t on = i <= 4 && !items[i - 1].wall ? floorByte(room, items[i - 1].column, items[i - 1].row) * 256
                                                       : bottom(room);
      EXPECT_EQ(tr1 ? built.ItemsTR1[i].Y : built.Items[i].Y, on - height * 256) << "item " << i;
      EXPECT_EQ(tr1 ? built.ItemsTR1[i].Room : built.Items[i].Room, room - 1) << "item " << i;
    }
    ASSERT_EQ(built.NumCameras, 1u);
    EXPECT_EQ(built.Cameras[0].Y, bottom(2) - 4 * 256);
    const troom_sector* triggered = SectorAt(built.Rooms[0], 2, 3);
    ASSERT_NE(triggered, nullptr);
    const std::optional<TTriggerEntry> entry = TriggerEntryAt(built, triggered->FloorDataIndex);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Actions, (std::vector<uint16_t>{0x0400}));
    ASSERT_EQ(built.NumSoundSources, 1u);
    EXPECT_EQ(built.SoundSources[0].Y, bottom(2) - 256);
    std::vector<std::string> said;
    if (ornament) {
      ASSERT_EQ(built.Rooms[0].NumStatics, 1);
      EXPECT_EQ(tr1 ? built.Rooms[0].Statics[0].Y : built.Rooms[0].Statics20[0].Y, bottom(1));
      said.push_back("room 1, column 2, row 1: ornament 1" + tail);
    }
    for (const char* what : {"room 1, column 1, row 3: item 2", "room 1, column 3, row 3: item 3",
                             "room 2, column 4, row 3: camera 1"}) {
      said.push_back(what + tail);
    }
    if (!tr1) {
      ASSERT_EQ(built.NumFlybyCameras, 1u);
      EXPECT_EQ(built.FlybyCameras[0].Y, bottom(2) - 2 * 256);
      said.push_back("room 2, column 3, row 1: flyby camera 1" + tail);
    }
    said.push_back("room 2, column 2, row 4: sound source 1" + tail);
    said.push_back("script line 1, Put_Item(2,4,2,0,0,0,0): in a wall sector, placed at its height above the room's "
                   "base floor");
    std::vector<std::string> walls;
    for (const std::string& line : host.log) {
      if (line.find(" wall sector") != std::string::npos) walls.push_back(line);
    }
    EXPECT_EQ(walls, said);
  }
}

TEST_F(PipelineTest, StartRoomOutsideTheRoomsBecomesRoomOne) {
  Open("door", "tr2-test.tr2", "out.tr2");
  project->StartSector = {7, 3, 2};
  ASSERT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(project->StartSector[0], 1);
  Ttrlevel back;
  ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
  ASSERT_GE(back.NumItems, 1u);
  EXPECT_EQ(back.Items[0].Room, 0);
  EXPECT_EQ(back.Items[0].X, back.Rooms[0].X + 2 * 1024 + 512);
  EXPECT_EQ(back.Items[0].Z, back.Rooms[0].Z + 1 * 1024 + 512);
  // A start sector outside the room's inner grid is kept inside it.
  project->StartSector = {2, 40, 0};
  ASSERT_EQ(Build(), TBuildResult::Written);
  ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(back.Items[0].Room, 1);
  EXPECT_EQ(back.Items[0].X, back.Rooms[1].X + 2 * 1024 + 512);
  EXPECT_EQ(back.Items[0].Z, back.Rooms[1].Z + 1 * 1024 + 512);
}

TEST_F(PipelineTest, TrcDummyItemCopiesTheFirstItem) {
  Open("room3x3", "trc-test.trc", "out.trc");
  options.IncludeDummy = true;
  ASSERT_EQ(Build(), TBuildResult::Written);
  EXPECT_TRUE(LogHas("building TR5 layer..."));
  EXPECT_TRUE(LogHas("Total Items added:1"));
  Ttrlevel back;
  ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
  ASSERT_EQ(back.NumItems, 2u);
  tlevel_item dummy = back.Items[1];
  EXPECT_EQ(dummy.ObjectId, 434);
  dummy.ObjectId = back.Items[0].ObjectId;
  EXPECT_EQ(dummy, back.Items[0]);
}

TEST_F(PipelineTest, RefusalsBeforeAnythingIsBuilt) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  tr_scene& scene = session->MainScene;
  const uint16_t pages = scene.RoomPageCount;
  scene.RoomPageCount = 0;
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"You have to open a texture file!"}));
  EXPECT_TRUE(host.log.empty());
  scene.RoomPageCount = pages;

  const uint8_t rooms = project->RoomCount;
  project->RoomCount = 0;
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"There is not any room to build in the level"}));
  project->RoomCount = rooms;

  // Heights the level cannot hold, and a face on a page the picture lacks.
  project->Rooms[1].Y = 0;
  EXPECT_EQ(Build(), TBuildResult::Refused);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind("Room 1 ", 0), 0u) << host.messages[0];
  EXPECT_EQ(LastLine(), "***Levels WAS NOT BUILT***");
  project->Rooms[1].Y = 20;
  project->Rooms[1].Sectors[2][2].FloorFace.Texture = 2;
  EXPECT_EQ(Build(), TBuildResult::Refused);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Room 1, column 2, row 2: a face uses texture page 2, the picture has 1");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// A door that only one of its rooms holds is refused before anything is
// built, with the sector named.
TEST_F(PipelineTest, AOneSidedDoorRefusesTheBuild) {
  Open("door", "tr1-test.phd", "out.phd");
  project->Rooms[2].Sectors[1][2].WallDoorRoom = 0;
  EXPECT_EQ(Build(), TBuildResult::Refused);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Room 1, column 5, row 2: the wall door to room 2 is not matched in room 2");
  EXPECT_EQ(LastLine(), "***Levels WAS NOT BUILT***");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Room positions: a room off the editor's map is built where it stands as
// long as the level's coordinates hold it; one beyond them is refused before
// anything is built, naming the room.
TEST_F(PipelineTest, RoomPositionsTheLevelCannotHoldAreRefused) {
  const struct {
    const char* name;
    int32_t x, y, z;
    bool builds;
  } cases[] = {
      {"off the map", 5000, 10, -90000, true},
      {"at the lowest corner", -2097152, 10, -2097152, true},
      {"at the highest corner", 2097151 - 3, 10, 2097151 - 3, true},
      {"X 2097152", 2097152, 10, 20, false},
      {"Z -16777216", 10, 10, -16777216, false},
      {"Y 2^29", 10, 536870912, 20, false},
      {"Y -2^29", 10, -536870912, 20, false},
      {"all at the ends", INT32_MAX, INT32_MAX, INT32_MIN, false},
  };
  Open("room3x3", "tr2-test.tr2", "out.tr2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(out);
    tcuarto& room = project->Rooms[1];
    room.X = c.x;
    room.Y = c.y;
    room.Z = c.z;
    if (!c.builds) {
      EXPECT_EQ(Build(), TBuildResult::Refused);
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].rfind("Room 1 lies outside the ", 0), 0u) << host.messages[0];
      EXPECT_EQ(LastLine(), "***Levels WAS NOT BUILT***");
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    ASSERT_EQ(Build(), TBuildResult::Written);
    EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.messages);
    Ttrlevel back;
    ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
    CheckBuiltLevel(back, expect, false);
    EXPECT_EQ(back.Rooms[0].X, int64_t{c.x} * 1024);
    EXPECT_EQ(back.Rooms[0].Z, int64_t{c.z} * 1024);
    // The player stands on the room's middle sector.
    EXPECT_EQ(back.Items[0].X, int64_t{c.x} * 1024 + 1024 + 512);
    EXPECT_EQ(back.Items[0].Z, int64_t{c.z} * 1024 + 1024 + 512);
  }
}

// Mesh files on real TR1 and TRC base levels: a sound one replaces the
// room's faces, and the TRC room header counts the faces written; one whose
// face names a vertex its room lacks or an object texture the level lacks is
// refused whole ("Error en MSH file!"), and the build goes on to the same
// level as without it. Every level written reads back whole.
TEST_F(PipelineTest, MeshFilesAreCheckedBeforeTheyReplaceTheFaces) {
  struct TBase {
    const char* base;
    const char* out;
    int32_t code;
  };
  for (const TBase b : {TBase{"tr1-test.phd", "out.phd", TR1}, TBase{"trc-test.trc", "out.trc", TRC}}) {
    SCOPED_TRACE(b.base);
    Open("room3x3", b.base, b.out);
    ASSERT_EQ(Build(), TBuildResult::Written);
    const std::vector<uint8_t> without = ReadFileBytes(out);
    Ttrlevel plain;
    ASSERT_EQ(plain.LoadFromFile(out), kLevelReadOk);
    const uint32_t textures = plain.NumObjectTextures;
    ASSERT_GT(textures, 1u);

    const struct {
      const char* name;
      uint16_t corner, texture;
      bool sound;
    } cases[] = {
        {"sound", 0, static_cast<uint16_t>(textures - 1), true},
        {"vertex 65535 of 4", 65535, 0, false},
        {"vertex 4 of 4", 4, 0, false},
        {"texture beyond the object textures", 0, static_cast<uint16_t>(textures), false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string mesh = folder.File(std::string(c.name) + ".msh");
      const std::vector<uint8_t> bytes = OneFaceMeshFile(b.code, false, c.corner, c.texture);
      std::ofstream(mesh, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      project->MeshesFile.assign(mesh);
      ASSERT_EQ(Build(), TBuildResult::Written);
      EXPECT_TRUE(LogHas("Using Mirel Geometry file " + mesh + "..."));
      EXPECT_EQ(LastLine(), "***** DONE *****");
      Ttrlevel back;
      ASSERT_EQ(back.LoadFromFile(out), kLevelReadOk);
      CheckBuiltLevel(back, expect, false);
      if (c.sound) {
        EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.messages);
        EXPECT_EQ(back.Rooms[0].NumVertices, 4);
        EXPECT_EQ(back.Rooms[0].NumRectangles, 1);
        EXPECT_EQ(back.Rooms[0].NumTriangles, 0);
      } else {
        EXPECT_EQ(host.messages, (std::vector<std::string>{"Error en MSH file!"}));
        EXPECT_TRUE(ReadFileBytes(out) == without) << "the refused file changed the level";
      }
      for (uint16_t r = 0; b.code == TRC && r < back.NumRooms; ++r) {
        EXPECT_EQ(back.Rooms[r].TrcNumRectangles, back.Rooms[r].NumRectangles) << "room " << r;
        EXPECT_EQ(back.Rooms[r].TrcNumTriangles, back.Rooms[r].NumTriangles) << "room " << r;
      }
    }
    project->MeshesFile.assign("");
  }
}

// A new level that is one of the build's inputs, reached by its own name or
// through a link, is refused before anything is built, with the input named;
// the input keeps its bytes and nothing new appears.
TEST_F(PipelineTest, ANewLevelOverAnInputIsRefusedAndNothingIsWritten) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  // The inputs are copies in the test's folder, so that a failure of this
  // test cannot reach the real levels.
  const std::string base = folder.File("base.phd");
  WriteFileBytes(base, ReadFileBytes(RealLevelPath("tr1-test.phd")));
  project->BaseLevelFile.assign(base);
  project->TextureFile.assign(folder.File("tex.bmp"));
  WriteFileBytes(folder.File("p.glx"), Bytes("project"));
  WriteFileBytes(folder.File("rooms.msh"), Bytes("mesh"));
  WriteFileBytes(folder.File("triggers.txt"), Bytes("script"));
  host.projectFile = folder.File("p.glx");
  project->MeshesFile.assign(" " + folder.File("rooms.msh"));
  project->ScriptFile.assign(folder.File("triggers.txt") + "  ");
  ASSERT_EQ(::symlink(base.c_str(), folder.File("link.phd").c_str()), 0);
  ASSERT_EQ(::link(base.c_str(), folder.File("hard.phd").c_str()), 0);
  ASSERT_EQ(::symlink(folder.File("p.glx").c_str(), folder.File("p-link.phd").c_str()), 0);
  struct TCase {
    std::string out;
    std::string input;  // the name the message gives it
    std::string what;
  };
  const TCase cases[] = {
      {folder.File("p.glx"), folder.File("p.glx"), "project file"},
      {folder.File("p-link.phd"), folder.File("p.glx"), "project file"},
      {base, base, "base level"},
      {folder.File("link.phd"), base, "base level"},
      {folder.File("hard.phd"), base, "base level"},
      {folder.File("./base.phd"), base, "base level"},
      {folder.File("tex.bmp"), folder.File("tex.bmp"), "texture file"},
      {folder.File("rooms.msh"), folder.File("rooms.msh"), "meshes file"},
      {folder.File("triggers.txt"), folder.File("triggers.txt"), "scripting file"},
  };
  const std::vector<std::string> names = folder.List();
  std::vector<std::vector<uint8_t>> bytes;
  for (const std::string& name : names) bytes.push_back(ReadFileBytes(folder.File(name)));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.out);
    project->NewLevelFile.assign(c.out);
    EXPECT_EQ(Build(), TBuildResult::Refused);
    const std::string message = "The new level " + c.out + " is the " + c.what + " " + c.input +
                                ": the build would write over it. Give the new level another name.";
    EXPECT_EQ(host.messages, std::vector<std::string>{message});
    EXPECT_EQ(host.notWritten, std::vector<std::string>{message});
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(folder.List(), names);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadFileBytes(folder.File(names[i])), bytes[i]) << names[i];
  }
  // When the build will start the repacker, its program is an input too;
  // when it will not, the program is just another file.
  const std::string repacker = folder.File("texgrind");
  WriteFileBytes(repacker, Bytes("#!/bin/sh\n"));
  project->NewLevelFile.assign(repacker);
  options.OptimizeTextures = true;
  options.TexgrindProgram = repacker;
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_EQ(host.messages, std::vector<std::string>{"The new level " + repacker + " is the texture repacker " +
                                                    repacker + ": the build would write over it. Give the new "
                                                    "level another name."});
  EXPECT_EQ(ReadFileBytes(repacker), Bytes("#!/bin/sh\n"));
  options.OptimizeTextures = false;
  // A name that is none of them builds; a symbolic link to nowhere is no
  // input either. (The mesh and script stand-ins are no real files of their
  // kinds.)
  project->MeshesFile.assign("");
  project->ScriptFile.assign("");
  ASSERT_EQ(::symlink(folder.File("nowhere.phd").c_str(), folder.File("dangling.phd").c_str()), 0);
  for (const std::string& name : {folder.File("new.phd"), folder.File("dangling.phd")}) {
    project->NewLevelFile.assign(name);
    EXPECT_EQ(Build(), TBuildResult::Written) << name << testing::PrintToString(host.messages);
    Ttrlevel back;
    EXPECT_EQ(back.LoadFromFile(name), kLevelReadOk) << name;
  }
}

// Every road on which the build writes no level tells the host why, once:
// the message shown, or the log line that says so.
TEST_F(PipelineTest, EveryBuildThatWritesNothingTellsWhy) {
  struct TCase {
    const char* name;
    std::function<void()> spoil;
    TBuildResult result;
    // The reason is the message shown; otherwise the log line before the
    // last one.
    bool shown;
  };
  const TCase cases[] = {
      {"no picture", [this] { session->MainScene.RoomPageCount = 0; }, TBuildResult::Refused, true},
      {"no room", [this] { project->RoomCount = 0; }, TBuildResult::Refused, true},
      {"base gone", [this] { project->BaseLevelFile.assign(folder.File("gone.phd")); },
       TBuildResult::Refused, true},
      {"heights", [this] { project->Rooms[1].Y = 0; }, TBuildResult::Refused, true},
      {"a step refuses",
       [this] {
         tcuarto& room = project->Rooms[1];
         room.Width = 40;  // corners beyond the room's 16-bit coordinates
         ResetRoom(room);
       },
       TBuildResult::Refused, false},
      {"script error",
       [this] {
         std::ofstream(folder.File("bad.txt")) << "not a command\n";
         project->ScriptFile.assign(folder.File("bad.txt"));
       },
       TBuildResult::ScriptError, true},
      {"write fails", [this] { project->NewLevelFile.assign(folder.File("none/out.phd")); },
       TBuildResult::WriteFailed, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open("room3x3", "tr1-test.phd", "out.phd");
    c.spoil();
    EXPECT_EQ(Build(), c.result);
    ASSERT_EQ(host.notWritten.size(), 1u);
    const std::string& why = host.notWritten[0];
    EXPECT_FALSE(why.empty());
    if (c.shown) {
      EXPECT_EQ(why, host.messages.back());
    } else {
      EXPECT_EQ(why, LastLine(2));
    }
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
