// Whole builds in process: a real base level and a picture opened through the
// session, a project made in code, the log and the written file checked.
#include "builder/pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>

#include "build_projects.h"
#include "built_level_faults.h"
#include "graphics/texture_store.h"
#include "level/build/meshfile.h"
#include "level/profile.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "script/keywords.h"
#include "support/levels_dir.h"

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
  int32_t RunProgram(const std::string& program, const std::vector<std::string>& arguments) override {
    runs.push_back(program);
    runArguments = arguments;
    return exitCode;
  }
  void RefreshView() override { ++refreshes; }

  std::vector<std::string> log, messages, runs, runArguments;
  std::vector<bool> onTopChanges;
  bool statusOpen = false, busy = false;
  int saves = 0, refreshes = 0;
  int32_t exitCode = 0;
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
      if (b.Name == which) *project = std::move(b.Project);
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
    return BuildLevel(session->MainScene, host, options);
  }

  std::string LastLine(std::size_t back = 1) const {
    return host.log.size() >= back ? host.log[host.log.size() - back] : std::string("(none)");
  }

  bool LogHas(const std::string& line) const {
    return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
  }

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
  for (std::size_t i = 3; i < first.size() && i < host.log.size(); ++i) EXPECT_EQ(host.log[i], first[i]);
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

TEST_F(PipelineTest, MissingBaseLevelFileBuildsNothing) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  project->BaseLevelFile.assign(folder.File("gone.phd"));
  EXPECT_EQ(Build(), TBuildResult::Refused);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Base Level file " + folder.File("gone.phd") + " not found"}));
  EXPECT_EQ(host.log.size(), 2u);
  EXPECT_FALSE(host.statusOpen);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(PipelineTest, AFailedWriteIsNotReportedAsDone) {
  Open("room3x3", "tr1-test.phd", "out.phd");
  const std::string unwritable = folder.File("no/such/folder/out.phd");
  project->NewLevelFile.assign(unwritable);
  options.OptimizeTextures = true;
  options.TexgrindProgram = "/bin/true";
  EXPECT_EQ(Build(), TBuildResult::WriteFailed);
  EXPECT_EQ(LastLine(), "***The new level file could not be written***");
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
  std::vector<uint8_t> bytes;
  options.LevelBytes = &bytes;
  ASSERT_EQ(Build(), TBuildResult::Written);
  Ttrlevel built;
  ASSERT_EQ(built.LoadFromMemory(bytes.data(), bytes.size(), out), kLevelReadOk);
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

TEST_F(PipelineTest, RepackerRunsOnTheNewFileAndItsFailureIsLogged) {
  Open("room3x3", "tr4-test.tr4", "out.tr4");
  options.OptimizeTextures = true;
  options.TexgrindProgram = folder.File("missing-texgrind");
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(host.messages, (std::vector<std::string>{"Texgrind tool is not found at Gloamix folder!"}));
  EXPECT_TRUE(host.runs.empty());

  options.TexgrindProgram = "/bin/true";
  host.exitCode = 0;
  EXPECT_EQ(Build(), TBuildResult::Written);
  EXPECT_EQ(host.runs.back(), "/bin/true");
  EXPECT_EQ(host.runArguments, (std::vector<std::string>{out}));
  EXPECT_EQ(host.onTopChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(LastLine(2), "Optimizing Textures via Optimizer tool...");

  for (int32_t code : {-1, 1, 2, 3, 4, 5, 9}) {
    host.exitCode = code;
    EXPECT_EQ(Build(), TBuildResult::RepackFailed) << code;
    EXPECT_EQ(LastLine(2), TexgrindExitText(code)) << code;
    EXPECT_FALSE(TexgrindExitText(code).empty());
    EXPECT_EQ(LastLine(), "***** DONE *****");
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

}  // namespace
