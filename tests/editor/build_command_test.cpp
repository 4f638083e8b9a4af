// The Build command and the build dialog: the dialog's controls, its round
// trip with the project, the command's checks, and a real base level built
// through the editor's windows into a level that reads back.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "build_projects.h"
#include "editor/editor_build_host.h"
#include "editor/fbuild.h"
#include "editor/fmessages.h"
#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor_fixture.h"
#include "level/level.h"
#include "scene/session.h"
#include "support/level_name_cases.h"

namespace {

using editor_test::EditorFixture;

class BuildCommand : public EditorFixture {
 protected:
  Tfbuild& Dialog(TMain_Form&) { return *editor->Forms().fbuild; }

  // How often the window of that name was shown modally.
  long Shown(const char* name) const
  {
    return std::count(user.modalShown.begin(), user.modalShown.end(), QString::fromUtf8(name));
  }

  // The next modal window is a message: its text is noted.
  void NoteMessage()
  {
    user.modal.push_back([this](QDialog& d) {
      messages.push_back(static_cast<TFmessages&>(d).Label1->text());
      return static_cast<int>(QDialog::Accepted);
    });
  }

  // A modal answer that types into the dialog and presses one of its buttons.
  void Answer(std::function<void(Tfbuild&)> act)
  {
    user.modal.push_back([act](QDialog& d) {
      auto& dialog = static_cast<Tfbuild&>(d);
      dialog.setResult(QDialog::Rejected);  // as a fresh showing starts
      act(dialog);
      return dialog.result();
    });
  }

  // The texture picture and the base level loaded as File > Open does.
  void LoadPictureAndBase(TMain_Form& form, const std::string& base)
  {
    WriteTestPicture(folder.File("tex.bmp"), 256, 512);
    user.fileNames.push_back(QString::fromStdString(folder.File("tex.bmp")));
    form.OpenTtextures1->trigger();
    ASSERT_EQ(form.Session().MainScene.RoomPageCount, 2);
    ASSERT_TRUE(form.OpenBaseLevel(QString::fromStdString(RealLevelPath(base))));
    Project.BaseLevelFile.assign(RealLevelPath(base));
  }

  TTestFolder folder;
  std::vector<QString> messages;
};

TEST_F(BuildCommand, DialogHasItsCaptionSizeAndControls)
{
  TMain_Form& form = Start();
  Tfbuild& d = Dialog(form);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Building new playable level"));
  EXPECT_EQ(d.size(), QSize(506, 369));
  EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("Auxiliar Files"));
  for (QWidget* w : std::initializer_list<QWidget*>{d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6, d.Edit7,
                                                    d.RadioButton1, d.CheckBox1, d.SpinEdit1, d.Button3}) {
    EXPECT_TRUE(d.GroupBox1->isAncestorOf(w)) << w->objectName().toStdString();
  }
  EXPECT_TRUE(d.RadioButton1->isChecked());
  EXPECT_EQ(d.SpinEdit1->minimum(), 0);
  EXPECT_EQ(d.SpinEdit1->maximum(), 15);
  EXPECT_TRUE(d.Button3->isDefault());
  EXPECT_EQ(d.Button3->text(), QStringLiteral("Build Level"));
  EXPECT_EQ(d.Button8->text(), QStringLiteral("OK"));
  EXPECT_EQ(d.Button4->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(form.BuildLevel1->shortcut(), QKeySequence(QStringLiteral("F10")));
}

TEST_F(BuildCommand, BrowseButtonsFillTheirEdits)
{
  TMain_Form& form = Start();
  Tfbuild& d = Dialog(form);
  struct TCase {
    QPushButton* button;
    QLineEdit* edit;
    const char* filter;
    const char* caption;  // the dialog's title; empty for the class library's own
    TFileDialogKind kind;
  };
  const TCase cases[] = {
      {d.Button6, d.Edit6, "Mirel Mesh file (*.msh)|*.msh", "", TFileDialogKind::Open},
      {d.Button7, d.Edit7, "Scripting languaje program (*.scp)|*.scp", "", TFileDialogKind::Open},
      // The new level is a file to be written: the title says so.
      {d.Button2, d.Edit4, "All Tomb Raider Files (*.phd,*.tub,*.tr2,*.tr4,*.trc)|*.phd;*.tub;*.tr2;*.tr4;*.trc",
       "New level file", TFileDialogKind::OpenAny},
  };
  for (const TCase& c : cases) {
    c.edit->setText(QStringLiteral("kept"));
    user.fileNames.push_back(QString());  // cancelled: the edit keeps its text
    c.button->click();
    EXPECT_EQ(c.edit->text(), QStringLiteral("kept"));
    user.fileNames.push_back(QStringLiteral("/x/picked.name"));
    c.button->click();
    EXPECT_EQ(c.edit->text(), QStringLiteral("/x/picked.name"));
    EXPECT_EQ(user.fileRequests.back().filter, QString::fromUtf8(c.filter));
    EXPECT_EQ(user.fileRequests.back().caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(user.fileRequests.back().kind, c.kind);
  }
}

TEST_F(BuildCommand, CommandChecksPictureThenBaseLevel)
{
  TMain_Form& form = Start();
  NoteMessage();
  NoteMessage();
  NoteMessage();
  form.SpeedButton68Click();  // neither loaded: the picture is asked for first
  form.Session().MainScene.RoomPageCount = 1;
  Project.BaseLevelFile.assign("   ");
  form.SpeedButton68Click();
  Project.BaseLevelFile.assign("named.tr4");  // named but not there: the message names it
  form.SpeedButton68Click();
  const std::vector<QString> want{QStringLiteral("You have to Open a texture file !"),
                                  QStringLiteral("You have to Open a level base !"),
                                  QStringLiteral("You have to Open a level base !\nBase file named.tr4 not found!")};
  EXPECT_EQ(messages, want);
  EXPECT_EQ(Shown("fbuild"), 0);
}

TEST_F(BuildCommand, RoundTripStoresCutFieldsAndWeatherOnlyOnOk)
{
  TMain_Form& form = Start();
  Project.Weather = 7;  // no button for it: the buttons stay as they were
  Project.ScriptFile.assign("old.scp");
  Dialog(form).RadioButton2->setChecked(true);
  // "Build Level" with an empty new level stays open and stores nothing.
  Answer([](Tfbuild& d) {
    d.Edit3->setText(QStringLiteral("base.tr4"));
    d.Edit4->setText(QStringLiteral("  "));
    d.Button3->click();
  });
  form.BuildLevel1->trigger();
  EXPECT_TRUE(Dialog(form).RadioButton2->isChecked());
  EXPECT_EQ(Project.BaseLevelFile.str(), "");
  // "OK" stores every field, cut to its length, and builds nothing.
  Answer([](Tfbuild& d) {
    d.Edit1->setText(QString(120, 'a'));
    d.Edit2->setText(QString(300, 'b'));
    d.Edit7->setText(QStringLiteral("new.scp"));
    d.SpinEdit1->setValue(9);
    d.Button8->click();
  });
  form.BuildLevel1->trigger();
  EXPECT_EQ(Project.LevelDescription.str(), std::string(100, 'a'));
  EXPECT_EQ(Project.Comments.str(), std::string(250, 'b'));
  EXPECT_EQ(Project.ScriptFile.str(), "new.scp");
  EXPECT_EQ(Project.ScrollSets, 9);
  EXPECT_EQ(Project.Weather, 1);
  // "Cancel" stores nothing.
  Answer([](Tfbuild& d) {
    d.Edit7->setText(QStringLiteral("other.scp"));
    d.Button4->click();
  });
  form.BuildLevel1->trigger();
  EXPECT_EQ(Project.ScriptFile.str(), "new.scp");
  EXPECT_EQ(user.modalShown.size(), 3u);
}

TEST_F(BuildCommand, AFileNameTooLongForTheProjectIsRefusedNotCut)
{
  TMain_Form& form = Start();
  Project.ScriptFile.assign("old.scp");
  const QString longName = QStringLiteral("/tmp/") + QString(96, 'n');  // 101 characters
  struct Case {
    const char* name;
    QLineEdit* Tfbuild::*field;
    bool build;  // "Build Level", otherwise "OK"
  } cases[] = {{"Edit3", &Tfbuild::Edit3, true},
               {"Edit4", &Tfbuild::Edit4, true},
               {"Edit5", &Tfbuild::Edit5, false},
               {"Edit6", &Tfbuild::Edit6, true},
               {"Edit7", &Tfbuild::Edit7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.plainMessages.clear();
    bool stillOpen = false;
    Answer([&](Tfbuild& d) {
      d.Edit3->setText(QStringLiteral("base.tr4"));
      d.Edit4->setText(QStringLiteral("new.tr4"));
      d.Edit7->setText(QStringLiteral("new.scp"));
      (d.*c.field)->setText(longName);
      (c.build ? d.Button3 : d.Button8)->click();
      stillOpen = d.result() != QDialog::Accepted;
      d.Button4->click();  // the refusal leaves the dialog open: Cancel
    });
    form.BuildLevel1->trigger();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(user.plainMessages.size(), 1u);
    EXPECT_EQ(user.plainMessages[0], QString::fromLatin1(kFileNameTooLongMessage) + " " + longName);
    EXPECT_EQ(Project.ScriptFile.str(), "old.scp");
    EXPECT_EQ(Project.BaseLevelFile.str(), "");
  }
  // Exactly 100 bytes fit.
  Answer([&](Tfbuild& d) {
    d.Edit7->setText(longName.left(100));
    d.Button8->click();
  });
  form.BuildLevel1->trigger();
  EXPECT_EQ(Project.ScriptFile.str(), longName.left(100).toStdString());

  // The limit counts bytes: an accented letter takes two, so 70 of them do
  // not fit, where 45 of them between "/tmp/" and "e.scp" take exactly 100.
  const QString accented = QStringLiteral("/tmp/") + QString(70, QChar(0xE9)) + QStringLiteral(".scp");
  user.plainMessages.clear();
  Answer([&](Tfbuild& d) {
    d.Edit7->setText(accented);
    d.Button8->click();
    d.Button4->click();
  });
  form.BuildLevel1->trigger();
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_EQ(user.plainMessages[0], QString::fromLatin1(kFileNameTooLongMessage) + " " + accented);
  EXPECT_EQ(Project.ScriptFile.str(), longName.left(100).toStdString());
  const QString fits = QStringLiteral("/tmp/") + QString(45, QChar(0xE9)) + QStringLiteral("e.scp");
  ASSERT_EQ(fits.toStdString().size(), 100u);
  Answer([&](Tfbuild& d) {
    d.Edit7->setText(fits);
    d.Button8->click();
  });
  form.BuildLevel1->trigger();
  EXPECT_EQ(Project.ScriptFile.str(), fits.toStdString());
}

TEST_F(BuildCommand, BuildButtonAsksForNamesThenBuildsARealLevel)
{
  TMain_Form& form = Start();
  Project = MakeBuildProjects()[0].Project;
  const TBuildExpectation expect = MakeBuildProjects()[0].Expect;
  LoadPictureAndBase(form, "tr4-test.tr4");
  const std::string out = folder.File("built.tr4");
  // No new level named: the Build button shows the dialog first.
  Answer([&out](Tfbuild& d) {
    d.Edit4->setText(QString::fromStdString(out));
    d.Button3->click();
  });
  QToolButton* build = nullptr;
  for (QToolButton* b : form.findChildren<QToolButton*>()) {
    if (b->statusTip() == QStringLiteral("Build playable level")) build = b;
  }
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->text(), QStringLiteral("Build"));
  build->click();
  ASSERT_EQ(Shown("fbuild"), 1);
  EXPECT_EQ(Project.NewLevelFile.str(), out);
  EXPECT_EQ(form.LastBuildResult, TBuildResult::Written);
  EXPECT_TRUE(editor->Forms().fstatus->LogLines().join('\n').contains(QStringLiteral("Building new level")));
  Ttrlevel level;
  ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(level.VersionCode, TR4);
  EXPECT_EQ(level.NumRooms, expect.Rooms);
  // Named now: the button builds at once, without the dialog.
  std::filesystem::remove(out);
  form.SpeedButton68Click();
  EXPECT_EQ(Shown("fbuild"), 1);
  ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
  EXPECT_EQ(level.NumRooms, expect.Rooms);
}

// The build dialog naming one of the build's inputs as the new level: the
// build refuses before anything is built, with the input named, and every
// file keeps its bytes.
TEST_F(BuildCommand, ANewLevelOverAnInputIsRefusedWithTheInputNamed)
{
  TMain_Form& form = Start();
  Project = MakeBuildProjects()[0].Project;
  LoadPictureAndBase(form, "tr4-test.tr4");
  // The project names a copy of the base level, so that a failure cannot
  // reach the real one.
  const std::string base = folder.File("base.tr4");
  WriteFileBytes(base, ReadFileBytes(RealLevelPath("tr4-test.tr4")));
  Project.BaseLevelFile.assign(base);
  const std::string glx = folder.File("p.glx"), mesh = folder.File("rooms.msh"), script = folder.File("t.txt");
  WriteFileBytes(glx, Bytes("project"));
  WriteFileBytes(mesh, Bytes("mesh"));
  WriteFileBytes(script, Bytes("script"));
  form.ProjectFileName = QString::fromStdString(glx);
  Project.MeshesFile.assign(mesh);
  Project.ScriptFile.assign(script);
  ASSERT_EQ(::symlink(base.c_str(), folder.File("link.tr4").c_str()), 0);
  struct TCase {
    std::string out, what, input;
  };
  const TCase cases[] = {
      {glx, "project file", glx},
      {base, "base level", base},
      {folder.File("link.tr4"), "base level", base},
      {folder.File("tex.bmp"), "texture file", folder.File("tex.bmp")},
      {mesh, "meshes file", mesh},
      {script, "scripting file", script},
  };
  const std::vector<std::string> names = folder.List();
  std::vector<std::vector<uint8_t>> bytes;
  for (const std::string& name : names) bytes.push_back(ReadFileBytes(folder.File(name)));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.out);
    user.plainMessages.clear();
    Answer([&c](Tfbuild& d) {
      d.Edit4->setText(QString::fromStdString(c.out));
      d.Button3->click();
    });
    form.BuildLevel1->trigger();
    EXPECT_EQ(form.LastBuildResult, TBuildResult::Refused);
    ASSERT_EQ(user.plainMessages.size(), 1u);
    EXPECT_EQ(user.plainMessages[0].toStdString(), "The new level " + c.out + " is the " + c.what + " " + c.input +
                                                       ": the build would write over it. Give the new level "
                                                       "another name.");
    EXPECT_EQ(folder.List(), names);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ReadFileBytes(folder.File(names[i])), bytes[i]) << names[i];
  }
}

// A TR4 or TRC base level built through the dialog to a name that does not
// keep the level name rule is refused with the rule's message; a name that
// keeps it builds a level that reads back as the base level's game.
TEST_F(BuildCommand, TheNewLevelNameKeepsTheLevelNameRule)
{
  using namespace level_name_cases;
  TMain_Form& form = Start();
  struct TCase {
    const char* base;
    const char* out;
    int32_t code;  // 0: refused
    const char* message;
  };
  const TCase cases[] = {
      {"tr4-test.tr4", "out.tr4", TR4, ""},
      {"tr4-test.tr4", "out", 0, kNotTr4},
      {"tr4-test.tr4", "out.trc", 0, kTr4AsTrc},
      {"trc-test.trc", "out.TRC", TRC, ""},
      {"trc-test.trc", "out.tr4", 0, kTrcAsTr4},
      {"trc-test.trc", "out", 0, kTrcAsTr4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " to " + c.out);
    Project = MakeBuildProjects()[0].Project;
    LoadPictureAndBase(form, c.base);
    user.plainMessages.clear();
    const std::string out = folder.File(c.out);
    Answer([&out](Tfbuild& d) {
      d.Edit4->setText(QString::fromStdString(out));
      d.Button3->click();
    });
    form.BuildLevel1->trigger();
    if (c.code == 0) {
      EXPECT_EQ(form.LastBuildResult, TBuildResult::Refused);
      EXPECT_EQ(user.plainMessages, std::vector<QString>{QString::fromStdString("The new level " + out + c.message)});
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    EXPECT_EQ(form.LastBuildResult, TBuildResult::Written);
    EXPECT_TRUE(user.plainMessages.empty()) << user.plainMessages.front().toStdString();
    Ttrlevel level;
    ASSERT_EQ(level.LoadFromFile(out), kLevelReadOk);
    EXPECT_EQ(level.VersionCode, c.code);
    std::filesystem::remove(out);
  }
}

TEST_F(BuildCommand, HostRunsProgramsAndBalancesTheBusyCursor)
{
  TMain_Form& form = Start();
  Tfstatus& status = *editor->Forms().fstatus;
  {
    TEditorBuildHost host(form, status);
    // How the program ended and what it wrote on standard error; a
    // signal is never read as an exit code.
    struct TCase {
      std::string program;
      std::vector<std::string> args;
      bool started;
      int32_t code;
      int32_t signal;
      std::string errorOutput;
    };
    const TCase cases[] = {
        {"/bin/sh", {"-c", "echo 'no room' >&2; echo out; exit 3"}, true, 3, 0, "no room\n"},
        {"/bin/sh", {"-c", "exit 0"}, true, 0, 0, ""},
        {"/bin/sh", {"-c", "echo dying >&2; kill -9 $$"}, true, -1, 9, "dying\n"},
        {"/bin/sh", {"-c", "kill -TERM $$"}, true, -1, 15, ""},
        {folder.File("no-such-program"), {}, false, -1, 0, ""},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.args.empty() ? c.program : c.args.back());
      const TProgramRun run = host.RunProgram(c.program, c.args);
      EXPECT_EQ(run.Started, c.started);
      EXPECT_EQ(run.ExitCode, c.code);
      EXPECT_EQ(run.Signal, c.signal);
      EXPECT_EQ(run.ErrorOutput, c.errorOutput);
      if (!c.started) {
        EXPECT_EQ(run.StartFailure, "No such file or directory");
      }
    }
    host.OpenStatus();
    host.Log("one line");
    EXPECT_EQ(status.LogLines(), QStringList{QStringLiteral("one line")});
    EXPECT_EQ(host.Gauge(), static_cast<TGauge*>(status.Gauge1));
    host.SetBusy(true);
    host.SetBusy(true);
    host.SetBusy(false);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  // The host left behind restores what it set.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// The status window shows only the work in hand: each new piece of work
// (a build, a base level, a project read or saved) starts it with an empty
// log and its gauge at 0, never with what an earlier one left.
TEST_F(BuildCommand, TheStatusWindowShowsOnlyTheWorkInHand)
{
  TMain_Form& form = Start();
  Tfstatus& status = *editor->Forms().fstatus;
  Project = MakeBuildProjects()[0].Project;
  LoadPictureAndBase(form, "tr4-test.tr4");
  Project.NewLevelFile.assign(folder.File("built.tr4"));
  const auto build = [&] {
    form.SpeedButton68Click();
    ASSERT_EQ(form.LastBuildResult, TBuildResult::Written);
    ASSERT_EQ(status.LogLines().back(), QStringLiteral("***** DONE *****"));
    ASSERT_EQ(status.Gauge1->value(), 100);
    ASSERT_TRUE(status.isVisible());
  };
  const auto holdsNoBuild = [&status](const char* road) {
    const QString log = status.LogLines().join('\n');
    EXPECT_FALSE(log.contains(QStringLiteral("Building new level"))) << road << ": " << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("DONE"))) << road;
    EXPECT_NE(status.Gauge1->value(), 100) << road;
  };
  struct TRoad {
    const char* name;
    std::function<void()> work;
  };
  WriteFileBytes(folder.File("damaged.glx"), Bytes("not a project at all, only a few bytes"));
  const TRoad roads[] = {
      {"a damaged project opened", [&] { form.OpenProject(QString::fromStdString(folder.File("damaged.glx"))); }},
      // The project as it is saved, then read again.
      {"the project saved", [&] { EXPECT_TRUE(form.SaveProjectAs(QString::fromStdString(folder.File("p.glx")))); }},
      {"the project opened", [&] { form.OpenProject(QString::fromStdString(folder.File("p.glx"))); }},
      {"a base level opened",
       [&] { EXPECT_TRUE(form.OpenBaseLevel(QString::fromStdString(RealLevelPath("tr4-test.tr4")))); }},
  };
  for (const TRoad& road : roads) {
    ASSERT_NO_FATAL_FAILURE(build());
    // What the work shows while it runs: the window is shown when it starts.
    std::vector<QString> seen;
    const QMetaObject::Connection watch =
        QObject::connect(status.Gauge1, &QProgressBar::valueChanged, [&] { seen.push_back(status.Memo1->toPlainText()); });
    road.work();
    QObject::disconnect(watch);
    holdsNoBuild(road.name);
    for (const QString& log : seen) EXPECT_FALSE(log.contains(QStringLiteral("DONE"))) << road.name;
  }
}

// While a modal window that does not stay on top is open, the status window
// does not stay above it; a message that stays on top itself leaves it so.
// The window keeps its place from one showing to the next, and its title
// bar is kept on the screen.
TEST_F(BuildCommand, TheStatusWindowGivesWayToModalWindowsAndKeepsItsPlace)
{
  Start();
  Tfstatus& status = *editor->Forms().fstatus;
  const auto above = [&status] {
    return status.windowHandle() != nullptr && status.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
  };
  status.BeginWork();
  ASSERT_TRUE(status.isVisible());
  EXPECT_TRUE(above());
  {
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    EXPECT_FALSE(status.KeptAbove());
    EXPECT_FALSE(above());
    EXPECT_TRUE(status.isVisible());
    // A second one, then both closed: on top again once none is open.
    QDialog second;
    second.setWindowModality(Qt::ApplicationModal);
    second.show();
    dialog.hide();
    EXPECT_FALSE(above());
    second.hide();
    EXPECT_TRUE(above());
    dialog.show();
    EXPECT_FALSE(above());
  }
  // A modal window destroyed while shown counts no more.
  status.SetOnTop(true);
  EXPECT_TRUE(above());
  {
    QDialog message;
    message.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    message.setModal(true);
    message.show();
    EXPECT_TRUE(above());
  }
  // The build lets the repacker come over it, and takes the top back.
  status.SetOnTop(false);
  EXPECT_FALSE(above());
  EXPECT_TRUE(status.isVisible());
  status.SetOnTop(true);
  EXPECT_TRUE(above());

  // The place the user left it at comes back, client area for client area.
  const QRect area = status.screen()->availableGeometry();
  const QPoint left = area.topLeft() + QPoint(37, 41);
  status.setGeometry(QRect(left, status.size()));
  for (int showing = 0; showing < 5; ++showing) {
    status.close();
    status.BeginWork();
    EXPECT_EQ(status.geometry().topLeft(), left) << showing;
  }
  // Left with its title bar off the screen, it comes back with the title
  // bar on it; left partly off the screen with the title bar in reach, it
  // comes back where it was.
  struct TPlace {
    QPoint left;
    bool kept;
  };
  const TPlace places[] = {
      {area.topLeft() + QPoint(10, -200), false},
      {area.topLeft() + QPoint(-5000, 50), false},
      {area.topRight() + QPoint(5000, 50), false},
      {area.bottomLeft() + QPoint(20, 5000), false},
      {area.topLeft() + QPoint(-200, 60), true},
      {area.bottomLeft() + QPoint(30, -300), true},
  };
  for (const TPlace& p : places) {
    SCOPED_TRACE(testing::Message() << p.left.x() << ',' << p.left.y());
    status.setGeometry(QRect(p.left, status.size()));
    status.close();
    status.BeginWork();
    const QRect frame = status.frameGeometry();
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.top(), area.bottom() - 40);
    EXPECT_GE(frame.right(), area.left() + 40);
    EXPECT_LE(frame.left(), area.right() - 40);
    if (p.kept) {
      EXPECT_EQ(status.geometry().topLeft(), p.left);
    }
  }
  status.close();
}

// With "optimize textures" on, a repacker that is missing or fails leaves the
// level written and says why in the status log, before its last line.
TEST_F(BuildCommand, TheRepackersAnswerReachesTheStatusLog)
{
  TMain_Form& form = Start();
  Tfstatus& status = *editor->Forms().fstatus;
  Project = MakeBuildProjects()[0].Project;
  LoadPictureAndBase(form, "tr4-test.tr4");
  const std::string out = folder.File("built.tr4");
  Project.NewLevelFile.assign(out);
  form.optimize_textures = true;
  form.ProgramFolder = QString::fromStdString(folder.Path() + "/");
  const std::string repacker = folder.File("texgrind");
  struct TCase {
    const char* script;  // the repacker; none: missing
    const char* line;    // the log's line before DONE
  };
  const std::string missing = "not repacked: Texgrind tool is not found at Gloamix folder! Looked for: " + repacker;
  const TCase cases[] = {
      {nullptr, missing.c_str()},
      {"#!/bin/sh\necho 'There is a error trying to save this file' >&2\necho 'Permission denied' >&2\nexit 5\n",
       "not repacked: the repacker failed (exit 5): There is a error trying to save this file; Permission denied"},
      {"#!/bin/sh\nexit 1\n", "not repacked: the repacker failed (exit 1)"},
      {"#!/bin/sh\necho 'killed here' >&2\nkill -9 $$\n",
       "not repacked: the repacker was ended by signal 9 (SIGKILL): killed here"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::filesystem::remove(repacker);
    if (c.script != nullptr) {
      WriteFileBytes(repacker, Bytes(c.script));
      std::filesystem::permissions(repacker, std::filesystem::perms::owner_all);
    }
    std::filesystem::remove(out);
    form.SpeedButton68Click();
    EXPECT_EQ(form.LastBuildResult, TBuildResult::RepackFailed);
    const QStringList log = status.LogLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.back(), QStringLiteral("***** DONE *****"));
    EXPECT_EQ(log[log.size() - 2], QString::fromUtf8(c.line));
    Ttrlevel level;
    EXPECT_EQ(level.LoadFromFile(out), kLevelReadOk);
  }
  // A repacker that does its work: no such line.
  WriteFileBytes(repacker, Bytes("#!/bin/sh\nexit 0\n"));
  std::filesystem::permissions(repacker, std::filesystem::perms::owner_all);
  form.SpeedButton68Click();
  EXPECT_EQ(form.LastBuildResult, TBuildResult::Written);
  EXPECT_FALSE(status.LogLines().join('\n').contains(QStringLiteral("not repacked")));
}

}  // namespace
