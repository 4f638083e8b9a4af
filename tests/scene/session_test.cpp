// The session opens every real base level without a window or a device and
// finds what the main window found: meshes, catalogue entries and pages.
#include "scene/session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/gauge.h"
#include "graphics/device.h"
#include "graphics/texture_store.h"
#include "support/levels_dir.h"

namespace {

using TRow = std::map<std::string, std::string>;

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) out.push_back(cell);
  return out;
}

// Every row of expected-counts.tsv, by column name.
std::vector<TRow> ExpectedRows() {
  std::ifstream tsv(RealLevelPath("expected-counts.tsv"));
  std::vector<TRow> rows;
  std::string line;
  if (!std::getline(tsv, line)) return rows;
  const std::vector<std::string> header = SplitTabs(line);
  while (std::getline(tsv, line)) {
    const std::vector<std::string> cells = SplitTabs(line);
    TRow row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    if (!row["file"].empty()) rows.push_back(row);
  }
  return rows;
}

struct TLines : TSessionLog {
  std::vector<std::string> lines;
  void AddLog(const std::string& line) override { lines.push_back(line); }
};

const std::string kProgramFolder = std::string(GLOAMIX_SOURCE_DIR) + "/resources/";

class SessionOpen : public ::testing::Test {
 protected:
  SessionOpen() { TextureStore.Destroy(); }
  ~SessionOpen() override { TextureStore.Destroy(); }
  tcuarto_list project_;
  TMoveableCatalog catalog_{};
  TGauge gauge_;
};

}  // namespace

TEST_F(SessionOpen, EveryRealBaseLevelOpensWithoutAWindowOrDevice) {
  ASSERT_EQ(D3DDevice, nullptr);
  const std::vector<TRow> rows = ExpectedRows();
  if (rows.empty()) GTEST_SKIP() << "no level files";
  TSession session(project_, catalog_);
  for (const TRow& row : rows) {
    const std::string& file = row.at("file");
    SCOPED_TRACE(file);
    const std::string path = RealLevelPath(file);
    TLines log;
    ASSERT_TRUE(session.OpenBaseLevel(path, kProgramFolder, log, &gauge_));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Opening base file:" + path, "Building Meshes...",
                                                   "Building Movables..."}));
    const Ttrlevel& level = *session.BaseLevel;
    EXPECT_TRUE(session.BaseLevelReady);
    EXPECT_EQ(level.Gauge, &gauge_);  // kept for the build
    EXPECT_EQ(level.NumRooms, 0);
    EXPECT_EQ(level.NumItems, 0u);
    EXPECT_EQ(project_.BaseLevelFile.str(), path.substr(0, 100));

    // Meshes: the same list a fresh read of the file parses.
    Ttrlevel fresh;
    ASSERT_EQ(fresh.LoadFromFile(path), kLevelReadOk);
    Tmesh_list meshes;
    Ttrlevel::ParseMeshes(meshes, fresh, 0);
    EXPECT_GT(session.BaseMeshList->Count, 0);
    EXPECT_EQ(session.BaseMeshList->Count, meshes.Count);
    EXPECT_EQ(session.BaseMeshList->PointerMesh, meshes.PointerMesh);
    EXPECT_EQ(session.BaseMeshList->State, 2);
    EXPECT_EQ(session.MainScene.MeshList, session.BaseMeshList.get());
    EXPECT_EQ(session.MainScene.Level, session.BaseLevel.get());

    // Lists and catalogue entries.
    ASSERT_EQ(session.StaticMeshNames.size(), std::stoul(row.at("static_meshes")));
    if (!session.StaticMeshNames.empty()) {
      EXPECT_EQ(session.StaticMeshNames.back(), "Static Mesh#" + std::to_string(level.NumStaticMeshes - 1));
    }
    ASSERT_EQ(session.ItemNames.size(), std::stoul(row.at("moveables")));
    std::map<uint32_t, uint16_t> lastIndexOfId;
    for (size_t m = 0; m < session.ItemNames.size(); ++m) {
      const uint32_t id = level.Moveables[m].ObjectId;
      ASSERT_LT(id, 600u);
      EXPECT_EQ(session.ItemNames[m], catalog_[id].Name) << m;
      lastIndexOfId[id] = static_cast<uint16_t>(m);
    }
    for (const auto& [id, m] : lastIndexOfId) EXPECT_EQ(catalog_[id].LevelMoveable, m) << id;

    // Pages, from 1000, kept by the store without a device.
    int pages = 0;
    if (level.VersionCode < TR2) {
      pages = std::stoi(row.at("pages8"));
    } else if (level.VersionCode < TR4) {
      pages = std::stoi(row.at("pages16"));
    } else {
      pages = static_cast<int>(level.Pages16Size / 131072);
      EXPECT_LE(pages, std::stoi(row.at("pages32")) - 2);
    }
    EXPECT_GT(pages, 0);
    EXPECT_EQ(session.MainScene.BasePageCount, pages);
    EXPECT_EQ(session.MainScene.MeshTextureCount, 0);
    ASSERT_NE(TextureStore.Find(1000), nullptr);
    EXPECT_EQ(TextureStore.Find(1000)->Texture, nullptr);
    EXPECT_EQ(TextureStore.Find(1000)->Owned.size(), 131072u);
    EXPECT_NE(TextureStore.Find(1000 + pages - 1), nullptr);
    EXPECT_EQ(TextureStore.Find(1000 + pages), nullptr);
  }
}

// A level that cannot be read is read into a level of its own: the level in
// use, its meshes, names, catalogue and pages stay whole, and so does the
// project's name for it. Unloading leaves no level at all.
TEST_F(SessionOpen, ABadLevelLeavesTheLevelInUseWhole) {
  const std::string good = RealLevelPath("tr4-test.tr4");
  if (!std::ifstream(good)) GTEST_SKIP() << "no level files";
  TSession session(project_, catalog_);
  TLines log;
  ASSERT_TRUE(session.OpenBaseLevel(good, kProgramFolder, log, &gauge_));
  const Ttrlevel* level = session.BaseLevel.get();
  const Tmesh_list* meshes = session.BaseMeshList.get();
  const std::vector<std::string> items = session.ItemNames;
  const uint16_t pages = session.MainScene.BasePageCount;
  const TMoveableCatalog catalog = catalog_;
  ASSERT_GT(pages, 0);
  const std::vector<uint8_t> firstPage = TextureStore.Find(1000)->Owned;
  for (const char* bad : {"bad/tr1-modified.phd", "bad/trc-encrypted.tr4", "none.tr4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(session.OpenBaseLevel(RealLevelPath(bad), kProgramFolder, log, &gauge_));
    EXPECT_TRUE(session.BaseLevelReady);
    EXPECT_EQ(session.BaseLevel.get(), level);
    EXPECT_TRUE(session.BaseLevel->IsLoaded());
    EXPECT_EQ(session.MainScene.Level, level);
    EXPECT_EQ(session.BaseMeshList.get(), meshes);
    EXPECT_EQ(session.MainScene.MeshList, meshes);
    EXPECT_EQ(session.ItemNames, items);
    EXPECT_EQ(session.MainScene.BasePageCount, pages);
    ASSERT_NE(TextureStore.Find(1000), nullptr);
    EXPECT_EQ(TextureStore.Find(1000)->Owned, firstPage);
    EXPECT_NE(TextureStore.Find(1000 + pages - 1), nullptr);
    for (std::size_t id = 0; id < catalog.size(); ++id) EXPECT_EQ(catalog_[id].LevelMoveable, catalog[id].LevelMoveable);
    EXPECT_EQ(project_.BaseLevelFile.str(), good);
    EXPECT_TRUE(session.HoldsBaseLevel(good));
  }
  session.UnloadBaseLevel();
  EXPECT_FALSE(session.BaseLevelReady);
  EXPECT_FALSE(session.BaseLevel->IsLoaded());
  EXPECT_EQ(session.MainScene.Level, session.BaseLevel.get());
  EXPECT_EQ(session.BaseMeshList->Count, 0);
  EXPECT_TRUE(session.ItemNames.empty());
  EXPECT_EQ(session.MainScene.BasePageCount, 0);
  EXPECT_EQ(TextureStore.Find(1000), nullptr);
  EXPECT_FALSE(session.HoldsBaseLevel(good));
}

// The session knows the file its base level was read from by the file
// itself: a link to it, or the file moved away and back, is that file;
// another file with the same bytes, or a name that reaches nothing, is not.
TEST_F(SessionOpen, TheBaseLevelInUseIsKnownByItsFile) {
  const std::string good = RealLevelPath("tr1-test.phd");
  if (!std::ifstream(good)) GTEST_SKIP() << "no level files";
  const std::string folder = ::testing::TempDir() + "session-identity-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string copy = folder + "/copy.phd", link = folder + "/link.phd", hard = folder + "/hard.phd";
  std::filesystem::copy_file(good, copy, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_symlink(copy, link);
  std::filesystem::create_hard_link(copy, hard);
  TSession session(project_, catalog_);
  TLines log;
  EXPECT_FALSE(session.HoldsBaseLevel(copy));  // none read yet
  ASSERT_TRUE(session.OpenBaseLevel(copy, kProgramFolder, log, &gauge_));
  struct TCase {
    std::string name;
    bool held;
  };
  const TCase cases[] = {{copy, true}, {link, true}, {hard, true}, {good, false}, {folder + "/none.phd", false}, {"", false}};
  for (const TCase& c : cases) EXPECT_EQ(session.HoldsBaseLevel(c.name), c.held) << c.name;
  std::filesystem::rename(copy, folder + "/away.phd");
  EXPECT_FALSE(session.HoldsBaseLevel(copy));
  std::filesystem::rename(folder + "/away.phd", copy);
  EXPECT_TRUE(session.HoldsBaseLevel(copy));
  // The same name given to another file is another file.
  std::filesystem::remove(copy);
  std::filesystem::copy_file(good, copy);
  EXPECT_FALSE(session.HoldsBaseLevel(copy));
  std::filesystem::remove_all(folder);
}

TEST(Session, TheSceneIsWiredToTheSessionsState) {
  tcuarto_list project;
  TMoveableCatalog catalog{};
  TSession session(project, catalog);
  EXPECT_EQ(session.MainScene.Project, &project);
  EXPECT_EQ(session.MainScene.Catalog, &catalog);
  EXPECT_EQ(session.MainScene.GL.ColorFaceTexture, 5002);
  session.ReleaseBaseLevel();
  EXPECT_EQ(session.MainScene.Level, nullptr);
}

// Whatever puts a base level in place or takes it away marks the whole scene
// dirty: the ornament and item layers are built again from the level in use,
// never kept from the one it replaced. A read that fails changes nothing.
TEST_F(SessionOpen, ChangingTheBaseLevelMarksTheWholeSceneDirty) {
  const std::string tr1 = RealLevelPath("tr1-test.phd"), tr4 = RealLevelPath("tr4-test.tr4");
  if (!std::ifstream(tr1) || !std::ifstream(tr4)) GTEST_SKIP() << "no level files";
  TSession session(project_, catalog_);
  TLines log;
  const auto allClean = [&session] {
    session.MainScene.Dirty.fill(false);
  };
  const auto allDirty = [&session] {
    for (bool d : session.MainScene.Dirty)
      if (!d) return false;
    return true;
  };
  struct TCase {
    const char* what;
    std::function<bool()> change;
    bool dirty;
    std::string name;  // the name the session then knows its level by
  };
  const TCase cases[] = {
      {"the first level", [&] { return session.OpenBaseLevel(tr1, kProgramFolder, log, &gauge_); }, true, tr1},
      {"another game's level", [&] { return session.OpenBaseLevel(tr4, kProgramFolder, log, &gauge_); }, true, tr4},
      {"a file that is no level",
       [&] { return !session.OpenBaseLevel(kProgramFolder + "trcatalog.xml", kProgramFolder, log, &gauge_); },
       false, tr4},
      {"the level taken away",
       [&] {
         session.UnloadBaseLevel();
         return true;
       },
       true, ""},
      {"the first level again", [&] { return session.OpenBaseLevel(tr1, kProgramFolder, log, &gauge_); }, true, tr1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    allClean();
    ASSERT_TRUE(c.change());
    EXPECT_EQ(allDirty(), c.dirty);
    EXPECT_EQ(session.BaseLevelName, c.name);
  }
}
