// The base level and the texture picture a build reads are the ones the
// project names, whatever road put a base level or a picture in memory: each
// road below ends in a build whose version and moveables are those of the
// named base level, and whose room pages are those of the named picture, or
// in a refusal that says why and writes nothing. A new level's bare name is a
// file beside the project (or beside the base level before the project has a
// file), and the build's status window ends full, or with the reason nothing
// was written.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include <unistd.h>

#include "build_projects.h"
#include "editor/fbuild.h"
#include "editor/fmessages.h"
#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor/main_views2d.h"
#include "editor/object_tabs.h"
#include "editor/input/view_input.h"
#include "editor_fixture.h"
#include "graphics/texture_store.h"
#include "level/level.h"
#include "scene/project_file.h"
#include "scene/session.h"
#include "scene/texture_file.h"
#include "foundation/test_folder.h"

namespace {

using editor_test::EditorFixture;
using editor_test::TUserScript;

// What a level offers the Objects list: its game and its moveables' ids.
struct TLevelMark {
  int32_t version = 0;
  std::vector<uint32_t> moveables;
  bool operator==(const TLevelMark&) const = default;
};

TLevelMark MarkOf(const std::string& file)
{
  Ttrlevel level;
  TLevelMark mark;
  if (level.LoadFromFile(file) != kLevelReadOk) return mark;
  mark.version = level.VersionCode;
  for (uint32_t m = 0; m < level.NumMoveables; ++m) mark.moveables.push_back(level.Moveables[m].ObjectId);
  return mark;
}

class BaseLevelRoads : public EditorFixture {
 protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    tr1 = RealLevelPath("tr1-test.phd");
    tr4 = RealLevelPath("tr4-test.tr4");
    if (!std::filesystem::exists(tr1) || !std::filesystem::exists(tr4)) GTEST_SKIP() << "no level files";
    WriteTestPicture(folder.File("tex.bmp"), 256, 256);
    // The TR1 project's base level is a link in the project's folder, so
    // that the test can move it away and back as a user moves a file.
    ASSERT_EQ(::symlink(tr1.c_str(), folder.File("tr1.phd").c_str()), 0);
    WriteFileBytes(folder.File("bad.phd"), Bytes("This is a text file, not a level.\n"));
    WriteProject("tr4.glx", tr4, "x.tr4");
    WriteProject("tr1.glx", folder.File("tr1.phd"), "x.phd");
    WriteProject("bad.glx", folder.File("bad.phd"), "x.phd");
    WriteProject("none.glx", "", "x.phd");
    // Two pictures that differ in their page count, one that is no picture,
    // and projects on the TR4 base level (whose files count their room
    // pages) that name them, or none.
    WriteTestPicture(folder.File("two.bmp"), 256, 512);
    WriteFileBytes(folder.File("bad.bmp"), Bytes("This is a text file, not a picture.\n"));
    WriteProject("two.glx", tr4, "x.tr4", "two.bmp");
    WriteProject("badpic.glx", tr4, "x.tr4", "bad.bmp");
    WriteProject("nopic.glx", tr4, "x.tr4", nullptr);
  }

  // A project of one room on the base level, naming the picture in the
  // test's folder (nullptr: none).
  void WriteProject(const char* name, const std::string& base, const char* out, const char* picture = "tex.bmp")
  {
    tcuarto_list project = MakeBuildProjects()[0].Project;
    project.BaseLevelFile.assign(base);
    project.TextureFile.assign(picture != nullptr ? folder.File(picture) : std::string());
    project.NewLevelFile.assign(out);
    int counter = 1;
    ASSERT_TRUE(SaveProject(project, folder.File(name), 0, 1, counter));
  }

  void OpenProject(TMain_Form& main, const char* name)
  {
    main.OpenProject(QString::fromStdString(folder.File(name)));
    ASSERT_EQ(main.ProjectFileName.toStdString(), folder.File(name));
  }

  // The Objects list as the level in memory fills it.
  static QStringList Objects(TMain_Form& main)
  {
    QStringList names;
    for (int i = 0; i < main.ListBox2->count(); ++i) names << main.ListBox2->item(i)->text();
    return names;
  }

  TTestFolder folder;
  std::string tr1, tr4;
};

class EachRoad;

// One road to the build: what the user does after starting the editor, and
// the level the build must then be made from (empty: it must refuse, with
// the message `refusal` names).
struct TRoad {
  const char* name;
  std::function<void(EachRoad&, TMain_Form&)> take;
  std::string (*named)(EachRoad&);
  const char* out;  // the new level's file in the project's folder
  const char* refusal = nullptr;
};
void PrintTo(const TRoad& road, std::ostream* out) { *out << road.name; }

class EachRoad : public BaseLevelRoads, public ::testing::WithParamInterface<TRoad> {
 public:
  // What the roads use of the fixture.
  static std::string Tr1(EachRoad& t) { return t.tr1; }
  static std::string Tr4(EachRoad& t) { return t.tr4; }
  static std::string None(EachRoad&) { return {}; }
  void Open(TMain_Form& main, const char* name) { OpenProject(main, name); }
  std::string File(const char* name) const { return folder.File(name); }
  TUserScript& User() { return user; }
};

const TRoad kRoads[] = {
    {"AnotherProjectWithItsBaseFound",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Open(main, "tr1.glx");
     },
     &EachRoad::Tr1, "x.phd"},
    {"AnotherProjectWhoseBaseWasMissingThenPutBack",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       std::filesystem::rename(r.File("tr1.phd"), r.File("away.phd"));
       r.User().plainMessages.clear();
       r.Open(main, "tr1.glx");
       EXPECT_EQ(r.User().plainMessages,
                 std::vector<QString>{QString::fromStdString("Base file " + r.File("tr1.phd") + " not found!")});
       // No other project's base level stays in memory.
       EXPECT_FALSE(main.Session().BaseLevelReady);
       EXPECT_EQ(main.ListBox2->count(), 0);
       std::filesystem::rename(r.File("away.phd"), r.File("tr1.phd"));
     },
     &EachRoad::Tr1, "x.phd"},
    {"AnotherProjectWhoseBaseCannotBeRead",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Open(main, "bad.glx");
       EXPECT_FALSE(main.Session().BaseLevelReady);
       EXPECT_EQ(main.ListBox2->count(), 0);
     },
     &EachRoad::None, "x.phd", "Error reading base level "},
    {"AnotherProjectThatNamesNoBase",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Open(main, "none.glx");
       EXPECT_FALSE(main.Session().BaseLevelReady);
       EXPECT_EQ(main.ListBox2->count(), 0);
     },
     &EachRoad::None, "x.phd", "You have to Open a level base !"},
    {"DoNotOpenBaseAutomatically",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       const int tr4Objects = main.ListBox2->count();
       main.DonotOpenbaseautomatically1->trigger();
       ASSERT_TRUE(main.DonotOpenbaseautomatically1->isChecked());
       r.Open(main, "tr1.glx");
       // The base level in memory stays, as the switch says.
       EXPECT_TRUE(main.Session().HoldsBaseLevel(EachRoad::Tr4(r)));
       EXPECT_EQ(main.ListBox2->count(), tr4Objects);
     },
     &EachRoad::Tr1, "x.phd"},
    {"OpenBaseLevelFails",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.User().fileNames.push_back(QString::fromStdString(r.File("bad.phd")));
       main.OpenBaselevel1->trigger();
       EXPECT_TRUE(main.Session().HoldsBaseLevel(EachRoad::Tr4(r)));
     },
     &EachRoad::Tr4, "x.tr4"},
    {"OpenBaseLevelOfAnotherGame",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.User().fileNames.push_back(QString::fromStdString(EachRoad::Tr1(r)));
       main.OpenBaselevel1->trigger();
       Project.NewLevelFile.assign("x.phd");
     },
     &EachRoad::Tr1, "x.phd"},
    {"TheBuildDialogNamesAnotherBase",
     [](EachRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.User().modal.push_back([&r](QDialog& d) {
         auto& dialog = static_cast<Tfbuild&>(d);
         dialog.Edit3->setText(QString::fromStdString(EachRoad::Tr1(r)));
         dialog.Edit4->setText(QStringLiteral("x.phd"));
         dialog.Button8->click();  // stored, not built yet
         return dialog.result();
       });
       main.BuildLevel1->trigger();
       EXPECT_EQ(Project.BaseLevelFile.str(), EachRoad::Tr1(r));
     },
     &EachRoad::Tr1, "x.phd"},
};

TEST_P(EachRoad, TheBuildReadsTheBaseLevelTheProjectNames)
{
  const TRoad& road = GetParam();
  TMain_Form& main = Start();
  ASSERT_NO_FATAL_FAILURE(road.take(*this, main));
  const std::string named = road.named(*this);
  user.plainMessages.clear();
  main.SpeedButton68Click();
  const std::string out = folder.File(road.out);
  if (named.empty()) {
    EXPECT_EQ(main.LastBuildResult, TBuildResult::Refused);
    const QString refusal = QString::fromLatin1(road.refusal);
    if (refusal.startsWith(QStringLiteral("Error"))) {
      // The named file cannot be read: the build says so, once, with the
      // reader's reason after the name.
      const std::string name = Project.BaseLevelFile.str();
      Ttrlevel probe;
      std::string why;
      const uint8_t read = probe.LoadFromFile(name, false, &why);
      why = LevelReadReason(name, read, why);
      ASSERT_EQ(user.plainMessages.size(), 1u);
      EXPECT_EQ(user.plainMessages[0].toStdString(), refusal.toStdString() + name + ": " + why);
    } else {
      EXPECT_TRUE(user.plainMessages.empty());
      EXPECT_EQ(user.modalShown.back(), QStringLiteral("Fmessages"));
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    return;
  }
  ASSERT_EQ(main.LastBuildResult, TBuildResult::Written) << testing::PrintToString(user.plainMessages);
  // The bare name is a file beside the project, and the project keeps it so.
  EXPECT_EQ(Project.NewLevelFile.str(), out);
  const TLevelMark want = MarkOf(named);
  ASSERT_NE(want.version, 0);
  EXPECT_TRUE(MarkOf(out) == want) << "version " << MarkOf(out).version << ", wanted " << want.version;
  // The lists show the level the build read.
  EXPECT_TRUE(main.Session().HoldsBaseLevel(named));
  EXPECT_EQ(main.ListBox2->count(), static_cast<int>(want.moveables.size()));
  const QStringList log = editor->Forms().fstatus->LogLines();
  EXPECT_TRUE(log.contains(QString::fromStdString("Building new level " + out)));
  // The log names the base level the build used.
  EXPECT_TRUE(log.contains(QString::fromStdString("Base level: " + Project.BaseLevelFile.str())))
      << log.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, EachRoad, ::testing::ValuesIn(kRoads),
                         [](const auto& road) { return std::string(road.param.name); });

// One road to a build on the texture picture: what the user does after
// starting the editor, and the picture in the test's folder the build must
// then read, with its page count (nullptr: it must refuse, with the one
// message `refusal` gives).
class EachPictureRoad;
struct TPictureRoad {
  const char* name;
  std::function<void(EachPictureRoad&, TMain_Form&)> take;
  const char* named;
  int pages = 0;
  std::string (*refusal)(EachPictureRoad&) = nullptr;
};
void PrintTo(const TPictureRoad& road, std::ostream* out) { *out << road.name; }

class EachPictureRoad : public BaseLevelRoads, public ::testing::WithParamInterface<TPictureRoad> {
 public:
  void Open(TMain_Form& main, const char* name) { OpenProject(main, name); }
  std::string File(const char* name) const { return folder.File(name); }
  TUserScript& User() { return user; }
  // The picture moved away, as a user moves a file, and back.
  void Away(const char* name) { std::filesystem::rename(File(name), File("away.bmp")); }
  void Back(const char* name) { std::filesystem::rename(File("away.bmp"), File(name)); }

  // What the editor shows when no picture is in memory.
  static void ExpectNoPicture(TMain_Form& main)
  {
    EXPECT_EQ(main.Session().MainScene.RoomPageCount, 0);
    EXPECT_EQ(TextureStore.Find(1), nullptr);
    EXPECT_TRUE(main.Views2D->Panel.NoTexturePicture);
    EXPECT_TRUE(main.Views2D->Panel.TexturePicture.Empty());
  }

  // The refusals.
  static std::string NoPictureOpen(EachPictureRoad&) { return "You have to Open a texture file !"; }
  static std::string NoPictureNamed(EachPictureRoad&) { return "You have to open a texture file!"; }
  static std::string TwoNotFound(EachPictureRoad& r) { return "Textures file " + r.File("two.bmp") + " not found!"; }
  static std::string BadPicture(EachPictureRoad& r) { return PrepareTexturePicture(r.File("bad.bmp")).Message; }
};

const TPictureRoad kPictureRoads[] = {
    {"AnotherProjectWithItsPictureFound",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Open(main, "two.glx");
     },
     "two.bmp", 2},
    {"AnotherProjectWhosePictureWasMissingThenPutBack",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Away("two.bmp");
       r.User().plainMessages.clear();
       r.Open(main, "two.glx");
       EXPECT_EQ(r.User().plainMessages, std::vector<QString>{QString::fromStdString(EachPictureRoad::TwoNotFound(r))});
       // No other project's picture stays in memory.
       EachPictureRoad::ExpectNoPicture(main);
       r.Back("two.bmp");
     },
     "two.bmp", 2},
    {"AnotherProjectWhosePictureIsMissing",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Away("two.bmp");
       r.Open(main, "two.glx");
       EachPictureRoad::ExpectNoPicture(main);
     },
     nullptr, 0, &EachPictureRoad::NoPictureOpen},
    {"AnotherProjectWhosePictureCannotBeRead",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Open(main, "badpic.glx");
       EachPictureRoad::ExpectNoPicture(main);
       EXPECT_EQ(Project.TextureFile.str(), r.File("bad.bmp"));
     },
     nullptr, 0, &EachPictureRoad::BadPicture},
    {"AnotherProjectThatNamesNoPicture",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.Open(main, "nopic.glx");
       EachPictureRoad::ExpectNoPicture(main);
     },
     nullptr, 0, &EachPictureRoad::NoPictureOpen},
    {"DoNotOpenTexturesAutomatically",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       main.DonotOpentexturesautomatically1->trigger();
       ASSERT_TRUE(main.DonotOpentexturesautomatically1->isChecked());
       r.Open(main, "two.glx");
       // The picture in memory stays, as the switch says.
       EXPECT_TRUE(main.Session().HoldsTexturePicture(r.File("tex.bmp")));
       EXPECT_EQ(main.Views2D->Panel.TexturePicture.Height(), 256);
     },
     "two.bmp", 2},
    {"DoNotOpenTexturesAutomaticallyAndThePictureIsMissing",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       main.DonotOpentexturesautomatically1->trigger();
       r.Away("two.bmp");
       r.Open(main, "two.glx");
       EXPECT_TRUE(main.Session().HoldsTexturePicture(r.File("tex.bmp")));
     },
     nullptr, 0, &EachPictureRoad::TwoNotFound},
    {"TheBuildDialogNamesAnotherPicture",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.User().modal.push_back([&r](QDialog& d) {
         auto& dialog = static_cast<Tfbuild&>(d);
         dialog.Edit5->setText(QString::fromStdString(r.File("two.bmp")));
         dialog.Button8->click();  // stored, not built yet
         return dialog.result();
       });
       main.BuildLevel1->trigger();
       EXPECT_EQ(Project.TextureFile.str(), r.File("two.bmp"));
     },
     "two.bmp", 2},
    {"TheBuildDialogNamesNoPicture",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "tr4.glx");
       r.User().modal.push_back([](QDialog& d) {
         auto& dialog = static_cast<Tfbuild&>(d);
         dialog.Edit5->clear();
         dialog.Button8->click();
         return dialog.result();
       });
       main.BuildLevel1->trigger();
       EXPECT_EQ(Project.TextureFile.str(), "");
     },
     nullptr, 0, &EachPictureRoad::NoPictureNamed},
    {"OpenTexturesFails",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "two.glx");
       r.User().fileNames.push_back(QString::fromStdString(r.File("bad.bmp")));
       main.OpenTtextures1->trigger();
       // The picture in use, and the project's name for it, stay.
       EXPECT_TRUE(main.Session().HoldsTexturePicture(r.File("two.bmp")));
       EXPECT_EQ(Project.TextureFile.str(), r.File("two.bmp"));
     },
     "two.bmp", 2},
    {"NewProjectKeepsThePicture",
     [](EachPictureRoad& r, TMain_Form& main) {
       r.Open(main, "two.glx");
       r.User().modal.push_back([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
       main.New1Click();
       EXPECT_EQ(Project.TextureFile.str(), r.File("two.bmp"));
       EXPECT_TRUE(main.Session().HoldsTexturePicture(r.File("two.bmp")));
       // A room to build, and a new level in the test's folder.
       const tcuarto_list built = MakeBuildProjects()[0].Project;
       Project.RoomCount = built.RoomCount;
       Project.Rooms = built.Rooms;
       Project.NewLevelFile.assign(r.File("x.tr4"));
     },
     "two.bmp", 2},
};

TEST_P(EachPictureRoad, TheBuildReadsThePictureTheProjectNames)
{
  const TPictureRoad& road = GetParam();
  TMain_Form& main = Start();
  ASSERT_NO_FATAL_FAILURE(road.take(*this, main));
  ASSERT_TRUE(user.modal.empty());
  // Every message the build shows, in its window or the plain box.
  std::vector<std::string> messages;
  user.modal.push_back([&messages](QDialog& d) {
    messages.push_back(static_cast<TFmessages&>(d).Label1->text().toStdString());
    return static_cast<int>(QDialog::Accepted);
  });
  user.plainMessages.clear();
  main.SpeedButton68Click();
  for (const QString& m : user.plainMessages) messages.push_back(m.toStdString());
  const std::string out = folder.File("x.tr4");
  if (road.named == nullptr) {
    EXPECT_EQ(main.LastBuildResult, TBuildResult::Refused);
    const std::string refusal = road.refusal(*this);
    ASSERT_FALSE(refusal.empty());
    EXPECT_EQ(messages, std::vector<std::string>{refusal});
    EXPECT_FALSE(std::filesystem::exists(out));
    return;
  }
  ASSERT_EQ(main.LastBuildResult, TBuildResult::Written) << testing::PrintToString(messages);
  EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(level.VersionCode, TR4);
  EXPECT_EQ(level.NumRoomPages, road.pages);
  // The panel and the store show the picture the build read, and the
  // project still names it.
  const std::string named = folder.File(road.named);
  EXPECT_TRUE(main.Session().HoldsTexturePicture(named));
  EXPECT_EQ(main.Session().MainScene.RoomPageCount, road.pages);
  EXPECT_FALSE(main.Views2D->Panel.NoTexturePicture);
  EXPECT_EQ(main.Views2D->Panel.TexturePicture.Height(), 256 * road.pages);
  EXPECT_EQ(Project.TextureFile.str(), named);
}

INSTANTIATE_TEST_SUITE_P(Roads, EachPictureRoad, ::testing::ValuesIn(kPictureRoads),
                         [](const auto& road) { return std::string(road.param.name); });

// With "Do not Open base automatically" the base level in memory stays when
// a project is opened; when it is not the one the project names, the user is
// told, with both files. Nothing is said when it is the project's own, or
// when the switch is off (the project's own is read).
TEST_F(BaseLevelRoads, AProjectOpenedOverAnotherBaseLevelSaysSoWithBothFiles)
{
  TMain_Form& main = Start();
  OpenProject(main, "tr4.glx");
  OpenProject(main, "tr1.glx");
  EXPECT_TRUE(user.plainMessages.empty()) << testing::PrintToString(user.plainMessages);
  main.DonotOpenbaseautomatically1->trigger();
  ASSERT_TRUE(main.DonotOpenbaseautomatically1->isChecked());
  OpenProject(main, "tr1.glx");
  EXPECT_TRUE(user.plainMessages.empty()) << testing::PrintToString(user.plainMessages);
  OpenProject(main, "tr4.glx");
  const std::vector<QString> want{QString::fromStdString(
      "The base level in memory is not the one the project names.\nIn memory: " + folder.File("tr1.phd") +
      "\nThe project names (the build reads it): " + tr4)};
  EXPECT_EQ(user.plainMessages, want);
  // The level in memory stays, as the switch says.
  EXPECT_TRUE(main.Session().HoldsBaseLevel(tr1));
  EXPECT_EQ(Project.BaseLevelFile.str(), tr4);
}

// A build without a base level in memory says which file the project names
// when that file is not there; with no name it asks for a base level.
TEST_F(BaseLevelRoads, TheBuildNamesTheMissingBaseLevel)
{
  TMain_Form& main = Start();
  std::vector<QString> shown;
  const auto answer = [&shown](QDialog& d) {
    shown.push_back(static_cast<TFmessages&>(d).Label1->text());
    return static_cast<int>(QDialog::Accepted);
  };
  struct TCase {
    const char* project;
    std::string message;
  };
  const TCase cases[] = {
      {"tr1.glx", "You have to Open a level base !\nBase file " + folder.File("tr1.phd") + " not found!"},
      {"none.glx", "You have to Open a level base !"},
  };
  std::filesystem::rename(folder.File("tr1.phd"), folder.File("away.phd"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.project);
    OpenProject(main, c.project);
    ASSERT_FALSE(main.Session().BaseLevelReady);
    shown.clear();
    user.plainMessages.clear();
    user.modal.push_back(answer);
    main.SpeedButton68Click();
    EXPECT_EQ(shown, std::vector<QString>{QString::fromStdString(c.message)});
    EXPECT_TRUE(user.plainMessages.empty()) << testing::PrintToString(user.plainMessages);
    EXPECT_FALSE(std::filesystem::exists(folder.File("x.phd")));
  }
}

// The counts the status bar shows are those of the project in hand after
// New Project and after another project's open; texts that are no counts
// stay.
TEST_F(BaseLevelRoads, TheStatusBarCountsFollowTheProject)
{
  TMain_Form& main = Start();
  OpenProject(main, "tr1.glx");
  // Two items, two cameras and the second camera current in the project
  // saved under another name.
  Project.ItemCount = 2;
  for (int i = 1; i <= 2; ++i) {
    Project.Items[static_cast<std::size_t>(i)].Id = static_cast<uint32_t>(i);
    Project.Items[static_cast<std::size_t>(i)].Room = 1;
  }
  Project.CameraCount = 2;
  Project.CurrentCamera = 2;
  int counter = 1;
  ASSERT_TRUE(SaveProject(Project, folder.File("counts.glx"), 0, 1, counter));
  OpenProject(main, "counts.glx");
  // Selecting the first item shows the item count, as a click on it does.
  main.Input().PickResult.Kind = 3;
  main.Input().PickResult.Room = 1;
  main.Input().PickResult.ObjectIndex = 1;
  main.ObjectTabs().Editor().SelectItem();
  ASSERT_EQ(main.StatusText(1), QStringLiteral("Num Items in Level:2"));
  main.SetStatusText(2, QStringLiteral("Current Camera/Sink:2"));

  user.modal.push_back(Accept());
  main.New1Click();
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Num Items in Level:0"));
  EXPECT_EQ(main.StatusText(2), QStringLiteral("Current Camera/Sink:0"));
  OpenProject(main, "counts.glx");
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Num Items in Level:2"));
  EXPECT_EQ(main.StatusText(2), QStringLiteral("Current Camera/Sink:2"));
  main.SetStatusText(1, QStringLiteral("Gama value:3"));
  OpenProject(main, "tr1.glx");
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Gama value:3"));
  EXPECT_EQ(main.StatusText(2), QStringLiteral("Current Camera/Sink:0"));
}

// A new level name without a folder: beside the project file, or beside the
// base level while the project has none; a name with a folder as it is. A
// full name the project cannot keep is refused, never cut.
TEST_F(BaseLevelRoads, ANewLevelNameWithoutAFolderIsAFileBesideTheProject)
{
  TMain_Form& main = Start();
  OpenProject(main, "tr4.glx");
  const std::string sub = folder.File("sub");
  std::filesystem::create_directory(sub);
  struct TCase {
    std::string name;
    std::string stored;  // the full name built and kept
  };
  const TCase cases[] = {
      {"first.tr4", folder.File("first.tr4")},
      {"sub/../second.tr4", folder.File("second.tr4")},
      {"sub/third.tr4", folder.File("sub/third.tr4")},
      {sub + "/fourth.tr4", sub + "/fourth.tr4"},  // a full name stays as it is
  };
  const TCurrentFolderGuard keep;
  ASSERT_EQ(::chdir(sub.c_str()), 0);  // the editor started elsewhere
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Project.NewLevelFile.assign(c.name);
    main.SpeedButton68Click();
    EXPECT_EQ(main.LastBuildResult, TBuildResult::Written);
    EXPECT_EQ(Project.NewLevelFile.str(), c.stored);
    EXPECT_EQ(MarkOf(c.stored).version, TR4);
  }
  EXPECT_FALSE(std::filesystem::exists(sub + "/first.tr4"));

  // Before the project has a file: beside the base level (a link to it in
  // the folder "sub").
  ASSERT_EQ(::symlink(tr4.c_str(), (sub + "/base.tr4").c_str()), 0);
  main.ProjectFileName.clear();
  Project.BaseLevelFile.assign(sub + "/base.tr4");
  Project.NewLevelFile.assign("fifth.tr4");
  main.SpeedButton68Click();
  EXPECT_EQ(main.LastBuildResult, TBuildResult::Written);
  EXPECT_EQ(Project.NewLevelFile.str(), sub + "/fifth.tr4");
  EXPECT_EQ(MarkOf(sub + "/fifth.tr4").version, TR4);

  // A folder so deep that the full name passes 100 bytes.
  main.ProjectFileName = QString::fromStdString(folder.File(std::string(100, 'd') + "/p.glx"));
  Project.NewLevelFile.assign("sixth.tr4");
  user.plainMessages.clear();
  main.LastBuildResult = TBuildResult::Written;  // from the builds above
  main.SpeedButton68Click();
  const std::string full = folder.File(std::string(100, 'd') + "/sixth.tr4");
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_EQ(user.plainMessages[0].toStdString(),
            "The new level's full file name is longer than 100 bytes and can not be kept in the project: " +
                full);
  EXPECT_EQ(Project.NewLevelFile.str(), "sixth.tr4");
  EXPECT_FALSE(std::filesystem::exists(full));
}

// The status window of a build: full at "***** DONE *****"; a build that
// writes nothing ends with "not written: " and the reason.
TEST_F(BaseLevelRoads, TheStatusWindowEndsFullOrSaysWhyNothingWasWritten)
{
  TMain_Form& main = Start();
  OpenProject(main, "tr4.glx");
  Tfstatus& status = *editor->Forms().fstatus;
  main.SpeedButton68Click();
  ASSERT_EQ(main.LastBuildResult, TBuildResult::Written);
  EXPECT_EQ(status.LogLines().last(), QStringLiteral("***** DONE *****"));
  EXPECT_EQ(status.Gauge1->value(), status.Gauge1->maximum());
  EXPECT_EQ(status.Gauge1->maximum(), 100);
  EXPECT_TRUE(status.isVisible());

  struct TCase {
    const char* what;
    std::function<void()> spoil;
    std::string reason;
  };
  WriteFileBytes(folder.File("bad.txt"), Bytes("not a command\n"));
  const TCase cases[] = {
      {"a script error", [&] { Project.ScriptFile.assign(folder.File("bad.txt")); }, "Error at line "},
      {"an unwritable file",
       [&] {
         Project.ScriptFile.assign("");
         Project.NewLevelFile.assign(folder.File("none/x.tr4"));
       },
       ""},
      {"the base level gone",
       [&] {
         Project.NewLevelFile.assign(folder.File("x.tr4"));
         Project.BaseLevelFile.assign(folder.File("gone.tr4"));
       },
       "Base Level file " + folder.File("gone.tr4") + " not found"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    user.plainMessages.clear();
    main.SpeedButton68Click();
    EXPECT_NE(main.LastBuildResult, TBuildResult::Written);
    const QStringList log = status.LogLines();
    ASSERT_FALSE(log.isEmpty());
    if (!status.isVisible()) {
      // Closed at once: the message said why.
      ASSERT_EQ(user.plainMessages.size(), 1u);
      EXPECT_EQ(user.plainMessages[0].toStdString(), c.reason);
      continue;
    }
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("not written: ") + QString::fromStdString(c.reason)))
        << log.last().toStdString();
    EXPECT_LT(status.Gauge1->value(), 100);
  }
}

}  // namespace
