// Opening base levels of every game: lists, catalogue, texture pages, and
// levels that cannot be read.
#include <QDir>
#include <QListWidget>
#include <QTextStream>
#include <map>

#include "../graphics/recording_device.h"
#include "editor/fstatus.h"
#include "editor/objects/previews.h"
#include "editor_fixture.h"
#include "graphics/texture_store.h"
#include "level/catalog/moveable_catalog.h"
#include "level/level.h"
#include "level/mesh_list.h"
#include "scene/project.h"
#include "scene/session.h"

namespace editor_test {
namespace {

using testing_graphics::RecordingEnvironment;
using testing_graphics::TestControl;

// One row of expected-counts.tsv by column name.
std::map<QString, QString> ExpectedCounts(const QString& file)
{
  QFile tsv(LevelsDir() + QStringLiteral("expected-counts.tsv"));
  if (!tsv.open(QIODevice::ReadOnly)) return {};
  QTextStream in(&tsv);
  const QStringList header = in.readLine().split('\t');
  while (!in.atEnd()) {
    const QStringList row = in.readLine().split('\t');
    if (row.value(0) != file) continue;
    std::map<QString, QString> out;
    for (int i = 0; i < header.size(); ++i) out[header[i]] = row.value(i);
    return out;
  }
  return {};
}

class BaseLevelTest : public EditorFixture {
 protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    // A recording device so that the texture store can hold pages.
    CreateDirect3D();
    viewport_.Attach(control_);
  }
  RecordingEnvironment env_;
  TestControl control_{16, 16};
  TGLViewport viewport_;
};

struct LevelCase {
  const char* file;
  const char* firstName;  // catalogue name of the level's first moveable
  const char* name15;     // the game's catalogue name of object id 15
};

class EachGame : public BaseLevelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EachGame, OpensFillsTheListsAndUploadsThePagesFrom1000)
{
  const LevelCase& c = GetParam();
  const QString path = LevelsDir() + QString::fromLatin1(c.file);
  if (!QFile::exists(path)) GTEST_SKIP() << "no level file " << c.file;
  const auto counts = ExpectedCounts(QString::fromLatin1(c.file));
  ASSERT_FALSE(counts.empty());
  TMain_Form& main = Start();
  ASSERT_TRUE(main.OpenBaseLevel(path));
  EXPECT_TRUE(user.plainMessages.empty());
  EXPECT_TRUE(main.Session().BaseLevelReady);
  // The status window's gauge stays with the level for the build.
  EXPECT_EQ(main.Session().BaseLevel->Gauge, editor->Forms().fstatus->Gauge1);

  const Ttrlevel& level = *main.Session().BaseLevel;
  EXPECT_EQ(level.NumRooms, 0);
  EXPECT_EQ(level.NumItems, 0u);
  EXPECT_EQ(level.NumCameras, 0u);
  EXPECT_EQ(level.NumBoxes, 0u);
  EXPECT_EQ(level.NumFloorData, 0u);
  EXPECT_EQ(level.NumOverlaps, 0u);
  EXPECT_EQ(level.NumZones, 0u);
  EXPECT_EQ(level.NumSoundSources, 0u);
  EXPECT_EQ(level.NumFlybyCameras, 0u);
  // The AI objects of TR4 and TRC go; the cinematic frames that share
  // their count in the older games stay.
  if (level.VersionCode >= TR4) {
    EXPECT_EQ(level.NumAIObjects, 0u);
    EXPECT_TRUE(level.AIObjects.empty());
  } else {
    EXPECT_EQ(level.NumAIObjects, counts.at("cinematic_frames").toUInt());
    EXPECT_EQ(level.CinematicFrames.size(), level.NumAIObjects);
  }
  EXPECT_EQ(main.ListBox1->count(), counts.at("static_meshes").toInt());
  if (main.ListBox1->count() > 0) {
    EXPECT_EQ(main.ListBox1->item(0)->text(), QStringLiteral("Static Mesh#0"));
    EXPECT_EQ(main.ListBox1->currentRow(), 0);
  }
  ASSERT_EQ(main.ListBox2->count(), counts.at("moveables").toInt());
  EXPECT_EQ(main.ListBox2->item(0)->text(), QString::fromLatin1(c.firstName));
  for (int m = 0; m < main.ListBox2->count(); ++m) {
    const uint32_t id = level.Moveables[static_cast<std::size_t>(m)].ObjectId;
    ASSERT_LT(id, 600u);
    EXPECT_EQ(main.ListBox2->item(m)->text(), QString::fromStdString(MoveableCatalog[id].Name)) << m;
  }
  // The catalogue was read for this level's game.
  EXPECT_EQ(MoveableCatalog[15].Name, c.name15);
  EXPECT_GT(main.Session().BaseMeshList->Count, 0);
  EXPECT_EQ(main.Session().BaseMeshList->State, 2);
  const uint32_t lastId = level.Moveables.back().ObjectId;
  EXPECT_EQ(MoveableCatalog[lastId].LevelMoveable, level.NumMoveables - 1);

  // TR4 and TRC files hold their 16-bit pages in a chunk of their own; the
  // count file counts only the 32-bit pages (and two more chunks) there.
  int pages = 0;
  if (level.VersionCode < TR2) {
    pages = counts.at("pages8").toInt();
  } else if (level.VersionCode < TR4) {
    pages = counts.at("pages16").toInt();
  } else {
    pages = static_cast<int>(level.Pages16Size / 131072);
    EXPECT_GT(pages, 0);
    EXPECT_LE(pages, counts.at("pages32").toInt() - 2);
  }
  EXPECT_EQ(main.Session().MainScene.BasePageCount, pages);
  EXPECT_NE(TextureStore.Find(1000), nullptr);
  EXPECT_NE(TextureStore.Find(1000 + pages - 1), nullptr);
  EXPECT_EQ(TextureStore.Find(1000 + pages), nullptr);
  EXPECT_EQ(Project.BaseLevelFile.str(), path.left(100).toStdString());
  EXPECT_EQ(main.OpenDialogTRLFolder, QFileInfo(path).absolutePath());
  const QStringList log = editor->Forms().fstatus->LogLines();
  EXPECT_EQ(log, (QStringList{QStringLiteral("Opening base file:") + path, "Building Meshes...", "Building Movables..."}));
}

INSTANTIATE_TEST_SUITE_P(Levels, EachGame,
                         ::testing::Values(LevelCase{"tr1-test.phd", "Lara", "Gorilla"},
                                           LevelCase{"tr2-test.tr2", "Lara", "Doberman"},
                                           LevelCase{"tr3-test.tr2", "Lara", "Inflatable boat"},
                                           LevelCase{"tr4-test.tr4", "Lara", "Moveable Id#15"},
                                           LevelCase{"trc-test.trc", "Lara", "Moveable Id#15"}),
                         [](const auto& levelCase) {
                           std::string n = levelCase.param.file;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// What the editor shows of its base level: the two lists, the pages in the
// store from 1000 with their pixels, and what the item preview draws of one
// moveable (its vertices and, per run of triangles, the texture it takes,
// with that texture's pixels): equal records draw the same picture.
struct TBaseLevelView {
  QStringList statics, items;
  int pages = 0;
  std::vector<std::vector<uint8_t>> pagePixels;
  std::vector<uint8_t> previewVertices;
  std::vector<int32_t> previewGroups;
  std::vector<std::vector<uint8_t>> previewTexturePixels;
  bool operator==(const TBaseLevelView&) const = default;
};

std::vector<uint8_t> StorePixels(int32_t number)
{
  const ttexture_record* r = TextureStore.Find(number);
  if (r == nullptr || r->Pixels == nullptr) return {};
  return std::vector<uint8_t>(r->Pixels, r->Pixels + std::size_t{r->Width} * r->Height * r->BytesPerPixel);
}

TBaseLevelView ViewOf(TMain_Form& main, const QString& moveable)
{
  TBaseLevelView v;
  for (int i = 0; i < main.ListBox1->count(); ++i) v.statics << main.ListBox1->item(i)->text();
  for (int i = 0; i < main.ListBox2->count(); ++i) v.items << main.ListBox2->item(i)->text();
  TSession& session = main.Session();
  v.pages = session.MainScene.BasePageCount;
  for (int p = 0; p <= v.pages; ++p) v.pagePixels.push_back(StorePixels(1000 + p));
  TPreviewLayer layer;
  SetUpPreviewLayer(layer, kColoredTexture);
  DrawItemPreview(layer, session.BaseLevel.get(), session.BaseMeshList.get(), static_cast<int>(v.items.indexOf(moveable)));
  const Tvbuffer& buffer = layer.Buffers.Items[0];
  if (auto* recorded = dynamic_cast<testing_graphics::RecordingVertexBuffer*>(buffer.VertexBuffer.get()))
    v.previewVertices = recorded->bytes_;
  v.previewGroups = buffer.GroupTextures;
  v.previewGroups.insert(v.previewGroups.end(), buffer.GroupTriangles.begin(), buffer.GroupTriangles.end());
  for (int32_t t : buffer.GroupTextures) v.previewTexturePixels.push_back(StorePixels(t));
  FreeVertexBuffers(layer.Buffers);
  return v;
}

// Why the level reader refuses a file, in its own words.
QString ReaderReason(const QString& path)
{
  Ttrlevel level;
  std::string why;
  const uint8_t read = level.LoadFromFile(path.toStdString(), false, &why);
  return QString::fromStdString(LevelReadReason(path.toStdString(), read, why));
}

// A base level that cannot be read leaves the one in use whole: its lists,
// its pages, its preview and the name the project keeps, however many bad
// files come in a row; the good level opened again shows what a fresh open
// shows.
TEST_F(BaseLevelTest, AFileThatCannotBeReadLeavesTheBaseLevelInUse)
{
  const QString good = LevelsDir() + QStringLiteral("tr1-test.phd");
  if (!QFile::exists(good)) GTEST_SKIP() << "no level files";
  TMain_Form& main = Start();
  ASSERT_TRUE(main.OpenBaseLevel(good));
  const QString wolf = QStringLiteral("Wolf");
  const TBaseLevelView fresh = ViewOf(main, wolf);
  ASSERT_TRUE(fresh.items.contains(wolf));
  ASSERT_GT(fresh.pages, 0);
  ASSERT_FALSE(fresh.previewVertices.empty());
  ASSERT_FALSE(fresh.previewTexturePixels.empty());
  const Ttrlevel* inUse = main.Session().BaseLevel.get();

  // The bad files, each made in the program folder or taken from the
  // levels' "bad" folder.
  auto write = [this](const char* name, const QByteArray& bytes) {
    QFile f(programFolder + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  QFile whole(good);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray level = whole.readAll();
  QDir(programFolder).mkdir(QStringLiteral("folder.tr4"));
  const QString bad[] = {
      write("text.tr4", "This is a text file, not a level.\n"),
      write("half.phd", level.left(level.size() / 2)),
      write("head.phd", level.left(8)),
      write("empty.tr4", QByteArray()),
      LevelsDir() + QStringLiteral("bad/tr1-modified.phd"),
      LevelsDir() + QStringLiteral("bad/trc-encrypted.tr4"),
      programFolder + QStringLiteral("folder.tr4"),
      programFolder + QStringLiteral("none.tr4"),
  };
  // A long series: the whole table twice.
  for (int round = 0; round < 2; ++round) {
    for (const QString& path : bad) {
      SCOPED_TRACE(path.toStdString());
      user.plainMessages.clear();
      EXPECT_FALSE(main.OpenBaseLevel(path));
      // The message's own text first, then the reader's reason (as glxbuild
      // gives it), never an empty one.
      const QString why = ReaderReason(path);
      EXPECT_FALSE(why.isEmpty());
      EXPECT_EQ(user.plainMessages,
                std::vector<QString>{QStringLiteral("Error reading base level ") + path + QStringLiteral(": ") + why});
      EXPECT_TRUE(main.Session().BaseLevelReady);
      EXPECT_EQ(main.Session().BaseLevel.get(), inUse);
      EXPECT_EQ(main.Session().MainScene.Level, inUse);
      EXPECT_TRUE(main.Session().HoldsBaseLevel(good.toStdString()));
      EXPECT_TRUE(ViewOf(main, wolf) == fresh);
      // The project keeps the base level it named, as the build dialog shows.
      EXPECT_EQ(Project.BaseLevelFile.str(), good.toStdString());
      EXPECT_FALSE(editor->Forms().fstatus->isVisible());
    }
  }
  // The good level opened again shows what the fresh open showed.
  ASSERT_TRUE(main.OpenBaseLevel(good));
  EXPECT_TRUE(ViewOf(main, wolf) == fresh);
  // Another game's level replaces it whole.
  const QString other = LevelsDir() + QStringLiteral("tr2-test.tr2");
  ASSERT_TRUE(main.OpenBaseLevel(other));
  EXPECT_FALSE(main.Session().HoldsBaseLevel(good.toStdString()));
  EXPECT_TRUE(main.Session().HoldsBaseLevel(other.toStdString()));
  EXPECT_FALSE(ViewOf(main, wolf) == fresh);
  ASSERT_TRUE(main.OpenBaseLevel(good));
  EXPECT_TRUE(ViewOf(main, wolf) == fresh);
}

TEST_F(BaseLevelTest, AMissingFileIsReportedLikeABadOne)
{
  TMain_Form& main = Start();
  EXPECT_FALSE(main.OpenBaseLevel(programFolder + QStringLiteral("none.tr4")));
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_TRUE(user.plainMessages[0].startsWith(QStringLiteral("Error reading base level ")));
  EXPECT_FALSE(editor->Forms().fstatus->isVisible());
}

// The reason after the message's own text is the system's or the reader's:
// a missing file, a folder, a file this user may not read, and files that
// are no level (empty, cut, random bytes, text).
TEST_F(BaseLevelTest, AFileThatCannotBeReadIsToldWithItsReason)
{
  TMain_Form& main = Start();
  auto write = [this](const char* name, const QByteArray& bytes) {
    QFile f(programFolder + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  QByteArray noise(4096, '\0');
  for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
  QDir(programFolder).mkdir(QStringLiteral("folder.tr4"));
  const QString locked = write("locked.tr4", QByteArray("TR4"));
  QFile::setPermissions(locked, QFileDevice::WriteOwner);
  const bool lockedUnreadable = !QFile(locked).open(QIODevice::ReadOnly);  // not so for root
  struct TCase {
    QString path;
    QString reason;  // a part of the reason; empty: any reason
  };
  const TCase cases[] = {
      {programFolder + QStringLiteral("none.tr4"), QStringLiteral("No such file or directory")},
      {programFolder + QStringLiteral("folder.tr4"), QStringLiteral("a folder, not a regular file")},
      {locked, lockedUnreadable ? QStringLiteral("Permission denied") : QString()},
      {write("empty.tr4", QByteArray()), QString()},
      {write("noise.tr4", noise), QString()},
      {write("text.phd", "This is a text file, not a level.\n"), QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    user.plainMessages.clear();
    EXPECT_FALSE(main.OpenBaseLevel(c.path));
    ASSERT_EQ(user.plainMessages.size(), 1u);
    const QString head = QStringLiteral("Error reading base level ") + c.path + QStringLiteral(": ");
    ASSERT_TRUE(user.plainMessages[0].startsWith(head)) << user.plainMessages[0].toStdString();
    const QString why = user.plainMessages[0].mid(head.size());
    EXPECT_FALSE(why.trimmed().isEmpty());
    EXPECT_EQ(why.toStdString(), ReaderReason(c.path).toStdString());
    // The name is said once, in the message's own words.
    EXPECT_FALSE(why.contains(QStringLiteral("Cannot read"))) << why.toStdString();
    if (!c.reason.isEmpty()) {
      EXPECT_TRUE(why.contains(c.reason)) << why.toStdString();
    }
  }
}

TEST_F(BaseLevelTest, AnObjectIdPastTheCatalogueIsListedByNumberAndIndexesNothing)
{
  const QString source = LevelsDir() + QStringLiteral("tr4-test.tr4");
  if (!QFile::exists(source)) GTEST_SKIP() << "no level files";
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(source.toStdString()), kLevelReadOk);
  ASSERT_GE(level.NumMoveables, 2u);
  level.Moveables[1].ObjectId = 600;
  level.Moveables.back().ObjectId = 65535;
  const QString edited = programFolder + QStringLiteral("edited.tr4");
  ASSERT_EQ(level.SaveToFile(edited.toStdString()), kLevelSaveOk);

  TMain_Form& main = Start();
  ASSERT_TRUE(main.OpenBaseLevel(edited));
  EXPECT_EQ(main.ListBox2->item(1)->text(), QStringLiteral("Moveable Id#600"));
  EXPECT_EQ(main.ListBox2->item(main.ListBox2->count() - 1)->text(), QStringLiteral("Moveable Id#65535"));
  EXPECT_EQ(main.ListBox2->item(0)->text(), QStringLiteral("Lara"));
}

TEST_F(BaseLevelTest, OpenBaseLevelCommandUsesTheDialogFolderAndRefreshes)
{
  const QString good = LevelsDir() + QStringLiteral("tr1-test.phd");
  if (!QFile::exists(good)) GTEST_SKIP() << "no level files";
  TMain_Form& main = Start();
  main.OpenDialogTRLFolder = QStringLiteral("/start/here");
  const int frames = main.MainView()->Rebuilds;
  main.OpenBaselevel1Click();  // cancelled
  ASSERT_EQ(user.fileRequests.size(), 1u);
  EXPECT_EQ(user.fileRequests[0].folder, QStringLiteral("/start/here"));
  EXPECT_EQ(main.MainView()->Rebuilds, frames);
  user.fileNames.push_back(good);
  main.OpenBaselevel1Click();
  EXPECT_TRUE(main.Session().BaseLevelReady);
  EXPECT_EQ(main.MainView()->Rebuilds, frames + 1);
}

}  // namespace
}  // namespace editor_test
