// "Gloamix.ini": read at start, written at close, and the configuration
// dialog between the two.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "editor/fadd_rooms.h"
#include "editor/fbuild.h"
#include "editor/fconfig.h"
#include "editor/fmessages.h"
#include "editor/ini.h"
#include "editor_fixture.h"
#include "scene/session.h"

namespace editor_test {
namespace {

class SettingsTest : public EditorFixture {
 protected:
  // Builds a new TIniFile over IniPath at each call, so a check made after Close reads what
  // closing wrote.
  TIniFile Ini() const { return TIniFile(IniPath().toStdString()); }
};

// With no settings written beforehand, start-up falls back to the defaults: rotation 50,
// translation 1, scale 5, gamma 0, and 9 by 9 rooms with the third spin box at 3.
TEST_F(SettingsTest, AFirstStartUsesTheDefaultsAndClosingWritesEveryKey)
{
  TMain_Form& main = Start();
  EXPECT_DOUBLE_EQ(main.MainView()->Rotation(), 50.0);
  EXPECT_DOUBLE_EQ(main.MainView()->Translation(), 1.0);
  EXPECT_DOUBLE_EQ(main.MainView()->Scale(), 5.0);
  EXPECT_EQ(main.Session().MainScene.Gamma, 0);
  EXPECT_TRUE(main.LanguageFileName.isEmpty());
  EXPECT_TRUE(main.RecentFiles.isEmpty());
  EXPECT_EQ(editor->Forms().Fadd_rooms->SpinEdit1->value(), 9);
  EXPECT_EQ(editor->Forms().Fadd_rooms->SpinEdit2->value(), 9);
  EXPECT_EQ(editor->Forms().Fadd_rooms->SpinEdit4->value(), 3);
  // Each handler pushed onto user.modal answers the next modal dialog. Returning Rejected acts as
  // Cancel, so nothing from the dialog is applied. The translation factor 1 shows as 100 because
  // the dialog shows it times 100.
  user.modal.push_back([](QDialog& d) {
    EXPECT_EQ(static_cast<TfConfig&>(d).SpinEdit2->value(), 100);
    return static_cast<int>(QDialog::Rejected);
  });
  main.Config1Click();
  Close();

  // Closing writes every key below, including those still at their defaults, so the file is
  // complete after a first run.
  const TIniFile ini = Ini();
  const std::pair<const char*, const char*> keys[] = {
      {"Version", "Version"},          {"factors", "rotation"},        {"factors", "translation"},
      {"factors", "scale"},            {"factors", "gama_value"},      {"OpenDialogs", "OpendlgGlx"},
      {"OpenDialogs", "OpendlgTrL"},   {"OpenDialogs", "OpendlgTxt"},  {"miscelaneos", "dumytrc"},
      {"miscelaneos", "automode"},     {"miscelaneos", "save_when_compile"},
      {"miscelaneos", "backup_steps"}, {"miscelaneos", "backup_amount"},
      {"miscelaneos", "optimize_textures"}, {"miscelaneos", "Language_File"},
      {"miscelaneos", "depth"},        {"miscelaneos", "width"},       {"miscelaneos", "height"},
      {"Recent Files", "count"}};
  for (const auto& [section, key] : keys) EXPECT_TRUE(ini.ValueExists(section, key)) << section << "/" << key;
  EXPECT_EQ(ini.ReadString("Version", "Version", ""), "Gloamix 2.0");
  EXPECT_EQ(ini.ReadString("factors", "rotation", ""), "50");
  EXPECT_EQ(ini.ReadString("factors", "translation", ""), "1");
  EXPECT_EQ(ini.ReadInteger("miscelaneos", "backup_amount", 0), 1);
  EXPECT_EQ(ini.ReadInteger("miscelaneos", "depth", 0), 9);
  EXPECT_EQ(ini.ReadInteger("Recent Files", "count", -1), 0);
}

// File > Exit must do what closing does: hide the window, fire OnClosed once and write the recent
// file just added.
TEST_F(SettingsTest, FileExitClosesTheWindowAndWritesTheSettings)
{
  TMain_Form& main = Start();
  int closed = 0;
  main.OnClosed = [&closed] { ++closed; };
  main.AddRecentFile(QStringLiteral("/p/x.glx"));
  main.Exit1Click();
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Ini().ReadString("Recent files", "File name0", ""), "/p/x.glx");
  EXPECT_EQ(Ini().ReadInteger("Recent Files", "count", 0), 1);
}

// Fractional factors such as 33.5 and 2.25 come back exactly. Each key read at start is written
// again at close unchanged.
TEST_F(SettingsTest, TheNextStartReadsBackWhatTheLastOneWrote)
{
  WriteIni(QStringLiteral("[factors]\nrotation=33.5\ntranslation=2.25\nscale=7\ngama_value=4\n"
                          "[OpenDialogs]\nOpendlgGlx=/p/glx\nOpendlgTrL=/p/trl\nOpendlgTxt=/p/txt\n"
                          "[miscelaneos]\ndumytrc=1\nautomode=1\nsave_when_compile=1\nbackup_steps=3\n"
                          "backup_amount=4\noptimize_textures=1\ndepth=12\nwidth=5\nheight=2\n"
                          "[Recent Files]\ncount=2\nFile name0=/p/b.glx\nFile name1=/p/a.glx\n"));
  TMain_Form& main = Start();
  EXPECT_DOUBLE_EQ(main.MainView()->Rotation(), 33.5);
  EXPECT_DOUBLE_EQ(main.MainView()->Translation(), 2.25);
  EXPECT_EQ(main.Session().MainScene.Gamma, 4);
  EXPECT_EQ(main.OpenDialogTRLFolder, QStringLiteral("/p/trl"));
  // Settings are read into several forms. dumytrc sets the build form's check box, depth sets the
  // new-room dialog's first spin box, and width sets the configuration dialog's seventh spin box.
  EXPECT_TRUE(editor->Forms().fbuild->CheckBox1->isChecked());
  EXPECT_TRUE(main.AutoMode1->isChecked());
  EXPECT_TRUE(main.save_when_compile);
  EXPECT_EQ(main.backup_steps, 3);
  EXPECT_EQ(main.backup_amount, 4);
  EXPECT_TRUE(main.optimize_textures);
  EXPECT_EQ(editor->Forms().Fadd_rooms->SpinEdit1->value(), 12);
  EXPECT_EQ(editor->Forms().fConfig->SpinEdit7->value(), 5);
  EXPECT_EQ(main.RecentFiles, (QStringList{"/p/b.glx", "/p/a.glx"}));
  // The recent-file menu actions take their texts from RecentFiles in order.
  EXPECT_EQ(main.None[0]->text(), QStringLiteral("/p/b.glx"));
  Close();
  const TIniFile ini = Ini();
  EXPECT_EQ(ini.ReadString("factors", "rotation", ""), "33.5");
  EXPECT_EQ(ini.ReadString("OpenDialogs", "OpendlgTxt", ""), "/p/txt");
  EXPECT_EQ(ini.ReadInteger("miscelaneos", "depth", 0), 12);
  EXPECT_EQ(ini.ReadString("Recent files", "File name1", ""), "/p/a.glx");
}

// A count of 2 with only one stored name fills the missing entry with a single space, not an empty
// string. The third action, past the count, keeps its text "None".
TEST_F(SettingsTest, ACountLargerThanTheStoredEntriesAddsBlankEntries)
{
  WriteIni(QStringLiteral("[Recent Files]\ncount=2\nFile name0=/p/only.glx\n"));
  TMain_Form& main = Start();
  EXPECT_EQ(main.RecentFiles, (QStringList{"/p/only.glx", " "}));
  EXPECT_EQ(main.None[1]->text(), QStringLiteral(" "));
  EXPECT_EQ(main.None[2]->text(), QStringLiteral("None"));
}

// Saving writes only the keys it owns. File name3, beyond count 1, and the unknown section [mine]
// are left in the file.
TEST_F(SettingsTest, EntriesBeyondTheRecentFileCountSurviveASave)
{
  WriteIni(QStringLiteral("[Recent Files]\ncount=1\nFile name0=/p/a.glx\nFile name3=/p/old.glx\n[mine]\nx=1\n"));
  Start();
  Close();
  const TIniFile ini = Ini();
  EXPECT_EQ(ini.ReadInteger("Recent Files", "count", 0), 1);
  EXPECT_EQ(ini.ReadString("Recent files", "File name0", ""), "/p/a.glx");
  EXPECT_EQ(ini.ReadString("Recent files", "File name3", ""), "/p/old.glx");
  EXPECT_EQ(ini.ReadInteger("mine", "x", 0), 1);
}

// "1,5" uses a comma, so it is not read as a number. Like "fast" and "two", it yields the default:
// scale 5, rotation 50, backup amount 1.
TEST_F(SettingsTest, NumbersThatAreNotNumbersReadAsDefaults)
{
  WriteIni(QStringLiteral("[factors]\nrotation=fast\nscale=1,5\n[miscelaneos]\nbackup_amount=two\n"));
  TMain_Form& main = Start();
  EXPECT_DOUBLE_EQ(main.MainView()->Rotation(), 50.0);
  EXPECT_DOUBLE_EQ(main.MainView()->Scale(), 5.0);
  EXPECT_EQ(main.backup_amount, 1);
}

TEST_F(SettingsTest, AnUnwritableSettingsFileIsReportedAndTheEditorStillCloses)
{
  // A folder in the settings file's place makes writing fail.
  ASSERT_TRUE(QDir(programFolder).mkdir(QStringLiteral("Gloamix.ini")));
  TMain_Form& main = Start();
  main.close();
  // The failure gives exactly one plain message. Closing still completes: the base level is
  // released and the window hidden.
  ASSERT_EQ(user.plainMessages.size(), 1u);
  // The reason follows the name on a line of its own.
  EXPECT_EQ(user.plainMessages[0], QStringLiteral("Unable to write to ") + IniPath() + QStringLiteral("\nCannot write \"") +
                                       IniPath() + QStringLiteral("\": it is a folder, not a regular file"));
  EXPECT_EQ(main.Session().BaseLevel, nullptr);
  EXPECT_FALSE(main.isVisible());
}

// The dialog shows translation times 100, cut to an integer: 0.375 gives 37.5, shown as 37. Scale
// 30 is clamped to 20 and backup_steps 40 to 32.
TEST_F(SettingsTest, TheDialogShowsFactorsCutToIntegersAndClampsToItsRanges)
{
  WriteIni(QStringLiteral("[factors]\ntranslation=0.375\nscale=30\n[miscelaneos]\nbackup_steps=40\n"));
  TMain_Form& main = Start();
  int shownPan = 0, shownZoom = 0, shownSteps = 0;
  user.modal.push_back([&](QDialog& d) {
    auto& c = static_cast<TfConfig&>(d);
    shownPan = c.SpinEdit2->value();
    shownZoom = c.SpinEdit3->value();
    shownSteps = c.SpinEdit4->value();
    return static_cast<int>(QDialog::Rejected);
  });
  main.Config1Click();
  EXPECT_EQ(shownPan, 37);
  EXPECT_EQ(shownZoom, 20);
  EXPECT_EQ(shownSteps, 32);
  // Without OK the values in memory stay.
  EXPECT_DOUBLE_EQ(main.MainView()->Translation(), 0.375);
  EXPECT_EQ(main.backup_steps, 40);
  // Accepting applies the shown values: 37 / 100 gives translation 0.37. The clamped 20 and 32
  // replace the values read at start and are what closing writes.
  user.modal.push_back(Accept());
  main.Config1Click();
  EXPECT_DOUBLE_EQ(main.MainView()->Translation(), 0.37);
  EXPECT_DOUBLE_EQ(main.MainView()->Scale(), 20.0);
  EXPECT_EQ(main.backup_steps, 32);
  Close();
  EXPECT_EQ(Ini().ReadString("factors", "translation", ""), "0.37");
  EXPECT_EQ(Ini().ReadInteger("miscelaneos", "backup_steps", 0), 32);
}

// Values outside int range are not wrapped. Rotation 1e12 shows as the spin box's upper bound
// 9000000. Translation -1e300 shows as the lower bound 1, which OK turns into 0.01. Scale 3e9
// shows as 20.
TEST_F(SettingsTest, FactorsPastTheIntegerRangeShowTheNearestBound)
{
  WriteIni(QStringLiteral("[factors]\nrotation=1e12\ntranslation=-1e300\nscale=3e9\n"));
  TMain_Form& main = Start();
  int shownRotation = 0, shownPan = 0, shownZoom = 0;
  user.modal.push_back([&](QDialog& d) {
    auto& c = static_cast<TfConfig&>(d);
    shownRotation = c.SpinEdit1->value();
    shownPan = c.SpinEdit2->value();
    shownZoom = c.SpinEdit3->value();
    return static_cast<int>(QDialog::Accepted);
  });
  main.Config1Click();
  EXPECT_EQ(shownRotation, 9000000);
  EXPECT_EQ(shownPan, 1);
  EXPECT_EQ(shownZoom, 20);
  EXPECT_DOUBLE_EQ(main.MainView()->Rotation(), 9000000.0);
  EXPECT_DOUBLE_EQ(main.MainView()->Translation(), 0.01);
  EXPECT_DOUBLE_EQ(main.MainView()->Scale(), 20.0);
}

// The save-on-compile check box applies at once. The default room size from SpinEdit6 reaches the
// new-room dialog only after a restart, so it stays 9 until Start runs again.
TEST_F(SettingsTest, ANewDefaultRoomSizeTakesEffectAtTheNextStart)
{
  TMain_Form& main = Start();
  user.modal.push_back([](QDialog& d) {
    auto& c = static_cast<TfConfig&>(d);
    c.SpinEdit6->setValue(12);
    c.CheckBox1->setChecked(true);
    return static_cast<int>(QDialog::Accepted);
  });
  main.Config1Click();
  EXPECT_TRUE(main.save_when_compile);
  EXPECT_EQ(editor->Forms().Fadd_rooms->SpinEdit1->value(), 9);
  Close();
  Start();
  EXPECT_EQ(editor->Forms().Fadd_rooms->SpinEdit1->value(), 12);
  EXPECT_TRUE(editor->Main().save_when_compile);
}

TEST_F(SettingsTest, AMissingLanguageFileIsReportedAndStartUpGoesOn)
{
  WriteIni(QStringLiteral("[miscelaneos]\nLanguage_File=/nowhere/es.lng\n[Recent Files]\ncount=1\nFile name0=/p/a.glx\n"));
  std::vector<QString> shownTexts;
  // Pushed before Start because the language file is looked for during start-up. The handler
  // records the text of the Fmessages dialog it answers.
  user.modal.push_back([&shownTexts](QDialog& d) {
    shownTexts.push_back(static_cast<TFmessages&>(d).Label1->text());
    return static_cast<int>(QDialog::Accepted);
  });
  TMain_Form& main = Start();
  // A missing language file is reported through the Fmessages dialog rather than a plain message.
  // Start-up goes on to read the recent files, and the missing file's name is kept.
  EXPECT_EQ(user.modalShown, std::vector<QString>{QStringLiteral("Fmessages")});
  EXPECT_EQ(shownTexts, std::vector<QString>{QStringLiteral("Language File not found!!")});
  EXPECT_TRUE(user.plainMessages.empty());
  EXPECT_EQ(main.RecentFiles, QStringList{"/p/a.glx"});
  EXPECT_EQ(main.LanguageFileName, QStringLiteral("/nowhere/es.lng"));
}

}  // namespace
}  // namespace editor_test
