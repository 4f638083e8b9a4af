// The base level a build reads is the one the project names, whatever road
// put a base level in memory: each road below ends in a build whose version
// and moveables are those of the named base level, or in a refusal that says
// why and writes nothing. A new level's bare name is a file beside the
// project (or beside the base level before the project has a file), and the
// build's status window ends full, or with the reason nothing was written.
#include <QAction>
#include <QCheckBox>
#include <QDir>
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
#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor_fixture.h"
#include "level/level.h"
#include "scene/project_file.h"
#include "scene/session.h"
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
  }

  void WriteProject(const char* name, const std::string& base, const char* out)
  {
    tcuarto_list project = MakeBuildProjects()[0].Project;
    project.BaseLevelFile.assign(base);
    project.TextureFile.assign(folder.File("tex.bmp"));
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
      // The named file cannot be read: the build says so, once.
      EXPECT_EQ(user.plainMessages, std::vector<QString>{refusal + QString::fromStdString(Project.BaseLevelFile.str())});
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
}

INSTANTIATE_TEST_SUITE_P(Roads, EachRoad, ::testing::ValuesIn(kRoads),
                         [](const auto& road) { return std::string(road.param.name); });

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

  // A folder so deep that the full name passes 100 characters.
  main.ProjectFileName = QString::fromStdString(folder.File(std::string(100, 'd') + "/p.glx"));
  Project.NewLevelFile.assign("sixth.tr4");
  user.plainMessages.clear();
  main.LastBuildResult = TBuildResult::Written;  // from the builds above
  main.SpeedButton68Click();
  const std::string full = folder.File(std::string(100, 'd') + "/sixth.tr4");
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_EQ(user.plainMessages[0].toStdString(),
            "The new level's full file name is longer than 100 characters and can not be kept in the project: " +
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
