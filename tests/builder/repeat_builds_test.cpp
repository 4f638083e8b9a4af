// Builds that follow other builds in one session: whatever the session
// opened, in whatever order and after whatever builds, the level written is
// the one a fresh session writes from the saved project (as glxbuild does).
// The first packing of the object textures changes the base level in memory;
// a picture opened again, another picture, animated sets changed between
// builds, or the base level opened again must not show in the bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "build_projects.h"
#include "builder/pipeline.h"
#include "level/level.h"
#include "level/profile.h"
#include "scene/project_file.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "script/keywords.h"
#include "support/levels_dir.h"

namespace {

class TQuietHost : public TBuildHost {
 public:
  void OpenStatus() override {}
  void CloseStatus() override {}
  void SetStatusOnTop(bool) override {}
  void Log(const std::string& line) override { log.push_back(line); }
  void ShowMessageT(const std::string& text) override { messages.push_back(text); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetBusy(bool) override {}
  void SaveProject() override {}
  TProgramRun RunProgram(const std::string&, const std::vector<std::string>&) override { return {}; }

  std::vector<std::string> log, messages;
};

class TQuietSessionLog : public TSessionLog {
 public:
  void AddLog(const std::string&) override {}
};

std::string Resources() { return std::string(GLOAMIX_SOURCE_DIR) + "/resources/"; }

// An upright rectangle on page `texture` with the corner pixels x0..x1, y0..y1.
void SetFrame(tface_texture& face, uint16_t texture, int x0, int y0, int x1, int y1) {
  face.Texture = texture;
  auto c = [](int pixel) { return static_cast<float>(pixel + 1) / 256.0f; };
  face.UV = {tuv{c(x0), c(y0)}, tuv{c(x1), c(y0)}, tuv{c(x1), c(y1)}, tuv{c(x0), c(y1)}};
}

// One session over a project read from its file, as the editor holds one.
struct TOpenSession {
  explicit TOpenSession(const std::string& projectFile) {
    EXPECT_EQ(LoadProject(*project, projectFile), 0);
    session = std::make_unique<TSession>(*project, *catalog);
  }

  bool OpenTextures(const std::string& picture) {
    return LoadTextureFile(*session, picture).Status == TTextureFileStatus::Loaded;
  }
  bool OpenBase(const std::string& base) {
    TQuietSessionLog quiet;
    return session->OpenBaseLevel(base, Resources(), quiet, nullptr);
  }
  // The level built into memory; empty when the build did not write it.
  std::vector<uint8_t> Build(const std::string& out) {
    project->NewLevelFile.assign(out);
    host.log.clear();
    std::vector<uint8_t> bytes;
    TBuildOptions options;
    options.LevelBytes = &bytes;
    if (BuildLevel(session->MainScene, host, options) != TBuildResult::Written) bytes.clear();
    return bytes;
  }
  bool Logged(const std::string& line) const {
    return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
  }

  std::unique_ptr<tcuarto_list> project = std::make_unique<tcuarto_list>();
  std::unique_ptr<TMoveableCatalog> catalog = std::make_unique<TMoveableCatalog>();
  std::unique_ptr<TSession> session;
  TQuietHost host;
};

// What a session does between builds.
enum class TAct : uint8_t {
  Build,
  OpenTextures,    // the picture of the case's current state
  OtherTextures,   // a picture of two pages, then back to the first below
  OpenBase,        // the same base level again
  SetsOn,          // the project's animated sets as in the project with sets
  SetsOff,         // no animated sets
};

constexpr const char* kPackedLine = "Textures from movables,ornaments and sprites already added...skiping this process.";
constexpr const char* kPackingLine = "Adding Textures from movables,ornaments and sprites...";

class RepeatBuilds : public testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    SetLevelProfile(TLevelProfile::Editor);
    FillKeywordTable();
  }

  void SetUp() override {
    base = RealLevelPath(GetParam());
    if (!std::ifstream(base)) GTEST_SKIP() << "no level files";
    out = folder.File(std::string("out") + std::string(base.substr(base.rfind('.'))));
    WriteTestPicture(folder.File("one.bmp"), 256, 256);
    WriteTestPicture(folder.File("two.bmp"), 256, 512);
    // The project with items, a flyby and a trigger, saved with and without
    // two animated sets.
    tcuarto_list project;
    for (TBuildProject& b : MakeBuildProjects()) {
      if (b.Name == "objects") project = std::move(b.Project);
    }
    project.BaseLevelFile.assign(base);
    project.TextureFile.assign(folder.File("one.bmp"));
    ASSERT_TRUE(SaveBuildProject(project, folder.File("plain.glx")));
    project.AnimSetCount = 2;
    for (int set = 1; set <= 2; ++set) {
      tanim_set& anim = project.AnimSets[static_cast<std::size_t>(set)];
      anim.FrameCount = 3;
      for (int f = 1; f <= 3; ++f) {
        SetFrame(anim.Frames[static_cast<std::size_t>(f)], 1, 64 * (f - 1), 64 * set, 64 * f - 1, 64 * set + 63);
      }
    }
    ASSERT_TRUE(SaveBuildProject(project, folder.File("sets.glx")));
  }

  // The bytes a fresh session writes from a saved project with the picture:
  // the picture opened, then the base level, as glxbuild opens them. Kept
  // for the whole suite: the files are made alike for every test.
  const std::vector<uint8_t>& Fresh(const std::string& projectFile, const std::string& picture) {
    const std::string key = base + "|" + projectFile.substr(projectFile.rfind('/')) + "|" +
                            picture.substr(picture.rfind('/'));
    std::vector<uint8_t>& bytes = fresh_[key];
    if (!bytes.empty()) return bytes;
    TOpenSession s(projectFile);
    s.project->TextureFile.assign(picture);
    EXPECT_TRUE(s.OpenTextures(picture));
    EXPECT_TRUE(s.OpenBase(base));
    bytes = s.Build(out);
    EXPECT_FALSE(bytes.empty()) << testing::PrintToString(s.host.messages);
    return bytes;
  }

  // Runs the acts on one session that opened the plain project, its
  // picture and its base level; every build must write what a fresh
  // session writes from the project as it then stands.
  void Run(const std::vector<TAct>& acts) {
    // A fresh session's build puts its own picture and level pages into
    // the program's texture store, which this session's next packing reads:
    // the references are built before this session opens anything.
    Fresh(folder.File("plain.glx"), folder.File("one.bmp"));
    const bool sets = std::find(acts.begin(), acts.end(), TAct::SetsOn) != acts.end();
    const bool other = std::find(acts.begin(), acts.end(), TAct::OtherTextures) != acts.end();
    if (sets) Fresh(folder.File("sets.glx"), folder.File("one.bmp"));
    if (other) Fresh(folder.File("plain.glx"), folder.File("two.bmp"));
    TOpenSession s(folder.File("plain.glx"));
    tcuarto_list withSets;
    ASSERT_EQ(LoadProject(withSets, folder.File("sets.glx")), 0);
    ASSERT_TRUE(s.OpenTextures(folder.File("one.bmp")));
    ASSERT_TRUE(s.OpenBase(base));
    std::string projectFile = folder.File("plain.glx");
    std::string picture = folder.File("one.bmp");
    bool packed = false;
    // The acts so far, for a failure's report.
    std::string done;
    static const char* const kNames[] = {"build", "open textures", "other textures", "open base", "sets on",
                                         "sets off"};
    for (const TAct act : acts) {
      done += (done.empty() ? "" : ", ") + std::string(kNames[static_cast<int>(act)]);
      switch (act) {
        case TAct::Build: {
          SCOPED_TRACE(done);
          const std::vector<uint8_t> bytes = s.Build(out);
          ASSERT_FALSE(bytes.empty()) << testing::PrintToString(s.host.messages);
          EXPECT_TRUE(bytes == Fresh(projectFile, picture))
              << "the level differs from a fresh session's: " << bytes.size() << " bytes, a fresh session's "
              << Fresh(projectFile, picture).size();
          // The log of the step stays as it was: a level packed since the
          // last picture or base level was opened says so.
          EXPECT_TRUE(s.Logged(packed ? kPackedLine : kPackingLine));
          packed = true;
          break;
        }
        case TAct::OpenTextures:
          ASSERT_TRUE(s.OpenTextures(folder.File("one.bmp")));
          picture = folder.File("one.bmp");
          packed = false;
          break;
        case TAct::OtherTextures:
          ASSERT_TRUE(s.OpenTextures(folder.File("two.bmp")));
          picture = folder.File("two.bmp");
          packed = false;
          break;
        case TAct::OpenBase:
          ASSERT_TRUE(s.OpenBase(base));
          packed = false;
          break;
        case TAct::SetsOn:
          s.project->AnimSetCount = withSets.AnimSetCount;
          s.project->AnimSets = withSets.AnimSets;
          projectFile = folder.File("sets.glx");
          break;
        case TAct::SetsOff:
          s.project->AnimSetCount = 0;
          s.project->AnimSets = tcuarto_list{}.AnimSets;
          projectFile = folder.File("plain.glx");
          break;
      }
    }
  }

  TTestFolder folder;
  std::string base, out;

 private:
  static std::map<std::string, std::vector<uint8_t>> fresh_;
};

std::map<std::string, std::vector<uint8_t>> RepeatBuilds::fresh_;

using enum TAct;

// One session through every road between builds on the TR4 level: two
// builds in a row; the same picture opened again (the next build packs
// again, from the base level as it was opened, not from the pages the last
// build packed); another picture and back; the same base level opened
// again; animated sets added and taken away between builds (no word of an
// earlier build's ranges stays in a later one), also with the picture
// opened again. The 8-bit pages of TR1 and the TRC level: the picture
// opened again between builds.
TEST_P(RepeatBuilds, EveryBuildWritesWhatAFreshSessionWrites) {
  if (base.ends_with(".tr4")) {
    Run({Build, Build, OpenTextures, Build, OtherTextures, Build, OpenTextures, Build, OpenBase, Build, OpenTextures,
         Build, SetsOn, Build, SetsOff, Build, SetsOn, OpenTextures, Build});
  } else {
    Run({Build, OpenTextures, Build, Build});
  }
}

INSTANTIATE_TEST_SUITE_P(BaseLevels, RepeatBuilds, testing::Values("tr4-test.tr4", "tr1-test.phd", "trc-test.trc"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-' || c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
