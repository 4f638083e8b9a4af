// The language commands of the Help menu and the configuration dialog's
// language file, on the live main window.
#include <QAction>
#include <QLineEdit>

#include "editor/fconfig.h"
#include "editor/ini.h"
#include "editor/translator/translator.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

class LanguageCommandsTest : public EditorFixture {
 protected:
  // Gives the main window's "Open1" caption a translation and shows it.
  void TranslateOpen(const std::string& text)
  {
    for (auto& form : Translator.Forms)
      if (form.Name == "Main_Form")
        for (auto& e : form.Entries)
          if (e.Name == "Open1.Caption") e.TranslatedText = text;
    ApplyTranslation(Translator, true);
  }
};

TEST_F(LanguageCommandsTest, EveryTranslatedWindowIsCapturedAtStart)
{
  Start();
  std::vector<std::string> names;
  for (const auto& f : Translator.Forms) names.push_back(f.Name);
  for (const char* n : {"Main_Form", "Fadd_rooms", "fbuild", "fConfig", "fstatus", "Freadme", "Fmessages"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  // The about box and the colour picker are never translated.
  EXPECT_EQ(std::find(names.begin(), names.end(), "FAbout"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Fpalette"), names.end());
  EXPECT_EQ(Translator.Messages.size(), 99u);
}

TEST_F(LanguageCommandsTest, SwitchLanguageTogglesBetweenTranslatedAndEnglish)
{
  TMain_Form& main = Start();
  TranslateOpen("&Abrir proyecto");
  EXPECT_EQ(main.Open1->text(), QStringLiteral("&Abrir proyecto"));
  main.DisableLNG1Click();
  EXPECT_EQ(main.Open1->text(), QStringLiteral("&Open Project"));
  main.DisableLNG1Click();
  EXPECT_EQ(main.Open1->text(), QStringLiteral("&Abrir proyecto"));
}

TEST_F(LanguageCommandsTest, EmptyingTheLanguageFileInTheDialogShowsEnglishAtOnce)
{
  TMain_Form& main = Start();
  TranslateOpen("&Abrir proyecto");
  main.LanguageFileName = QStringLiteral("/somewhere/es.lng");
  user.modal.push_back([](QDialog& d) {
    static_cast<TfConfig&>(d).Edit1->clear();
    return static_cast<int>(QDialog::Accepted);
  });
  main.Config1Click();
  EXPECT_EQ(main.Open1->text(), QStringLiteral("&Open Project"));
  EXPECT_TRUE(main.LanguageFileName.isEmpty());
}

TEST_F(LanguageCommandsTest, CreateNewLngFileWritesTheCurrentTextsAndReloadReadsThemBack)
{
  TMain_Form& main = Start();
  const QString file = programFolder + QStringLiteral("new.lng");
  user.fileNames.push_back(file);
  main.CreateNewLNGfile1Click();
  ASSERT_EQ(user.fileRequests.size(), 1u);
  EXPECT_EQ(user.fileRequests[0].kind, TFileDialogKind::Save);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(12), QByteArray("\x0BKorvane LNG"));
  f.close();
  main.LanguageFileName = file;
  main.ReloadLNGfile1Click();
  EXPECT_TRUE(user.plainMessages.empty());
  EXPECT_EQ(main.Open1->text(), QStringLiteral("&Open Project"));
  // A cancelled dialog writes nothing.
  QFile::remove(file);
  main.CreateNewLNGfile1Click();
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(LanguageCommandsTest, ALanguageFileThatEndsEarlyIsReportedAndTheRecentFilesStillLoad)
{
  TMain_Form& main = Start();
  const QString file = programFolder + QStringLiteral("cut.lng");
  user.fileNames.push_back(file);
  main.CreateNewLNGfile1Click();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_GT(f.size(), 200);
  ASSERT_TRUE(f.resize(f.size() / 2));
  f.close();
  Close();

  WriteIni(QStringLiteral("[miscelaneos]\nLanguage_File=%1\n[Recent Files]\ncount=1\nFile name0=/p/a.glx\n").arg(file));
  user.plainMessages.clear();
  user.modalShown.clear();
  TMain_Form& again = Start();
  EXPECT_FALSE(user.plainMessages.empty() && user.modalShown.empty());
  EXPECT_EQ(again.RecentFiles, QStringList{"/p/a.glx"});
  EXPECT_EQ(again.Open1->text(), QStringLiteral("&Open Project"));
  Close();
  EXPECT_EQ(TIniFile(IniPath().toStdString()).ReadString("Recent files", "File name0", ""), "/p/a.glx");
}

}  // namespace
}  // namespace editor_test
