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

// The fifteen windows the translator captures, in its order: the first
// sixteen windows but the trigger list.
const std::vector<std::string> kCapturedWindows = {
    "Main_Form",    "Fadd_rooms", "fbuild",  "fConfig", "faux_dialog1",
    "faux_dialog2", "fquick_items", "FAnimated_preview", "Fitems", "Fstatics",
    "Fcopied",      "fstatus",    "Freadme", "fmovemap", "Fmessages"};

TEST_F(LanguageCommandsTest, EveryTranslatedWindowIsCapturedAtStart)
{
  Start();
  std::vector<std::string> names;
  for (const auto& f : Translator.Forms) names.push_back(f.Name);
  EXPECT_EQ(names, kCapturedWindows);
  // The trigger list exists but is not translated; the about box and the
  // colour picker are created after the capture.
  EXPECT_NE(editor->Registry().Window("ftrigger_list"), nullptr);
  for (const char* n : {"ftrigger_list", "FAbout", "Fpalette"})
    EXPECT_EQ(std::find(names.begin(), names.end(), n), names.end()) << n;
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
  // Every captured window is in the file, in the capture's order.
  const QByteArray bytes = f.readAll();
  qsizetype at = 0;
  for (const std::string& name : kCapturedWindows) {
    QByteArray entry(1, static_cast<char>(name.size()));
    entry += QByteArray::fromStdString(name);
    at = bytes.indexOf(entry, at);
    ASSERT_GE(at, 0) << name;
  }
  EXPECT_LT(bytes.indexOf(QByteArray("\x0D" "ftrigger_list")), 0);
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
