// The control registry on live Qt widgets: capture, a language file written
// and read back, apply and switch back to English.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <map>

#include "editor/translator/lng_file.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/translator/translator.h"

namespace {

using ::testing::ElementsAre;

// Builds one window named "Main_Form" holding one live widget of each kind the registry handles,
// and registers each under the name a language file keys it by. The widgets' starting texts,
// geometry and font are the English values that switching back must restore.
class ControlRegistryTest : public ::testing::Test {
 protected:
  // argc and argv are static because QApplication keeps references to them for as long as it
  // lives, so they must outlive this function.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "editor_translator_qt_test";
    static char* argv[] = {name, nullptr};
    // Only one QApplication may exist in a process. If another suite already made one, it is
    // reused and app_ stays null.
    if (QApplication::instance() == nullptr) app_ = new QApplication(argc, argv);
  }

  ControlRegistryTest() {
    window_.setObjectName("Main_Form");
    window_.resize(400, 300);
    menu_ = new QMenu("&File", &window_);
    open_ = menu_->addAction("&Open Project");
    open_->setStatusTip("Open a project|Opens a Gloamix project");
    separator_ = menu_->addSeparator();
    recent_ = menu_->addAction("None");

    center_ = new QPushButton("CENTER", &window_);
    center_->setGeometry(100, 31, 60, 25);
    // A fixed family and size of 8 let the capture test read the font size back and let the switch
    // back be checked against a known font.
    QFont font("DejaVu Sans");
    font.setPointSize(8);
    center_->setFont(font);

    tabs_ = new QTabWidget(&window_);
    tabs_->setGeometry(0, 60, 300, 200);
    page_ = new QWidget;
    tabs_->addTab(page_, "Geometry");
    combo_ = new QComboBox(page_);
    combo_->addItems({"Opaque", "Transparent", "Translucent"});
    // Selecting the third item lets the load test see that applying a translation moves the
    // selection to index 0.
    combo_->setCurrentIndex(2);
    checks_ = new QListWidget(page_);
    for (const char* text : {"Water", "Outside"}) {
      auto* item = new QListWidgetItem(text, checks_);
      // Checkable items; the capture test expects this list's entry to have the CheckListBox kind.
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    memo_ = new QPlainTextEdit("line one\nline two", page_);
    radio_ = new QGroupBox("Mode", page_);
    new QRadioButton("Floor", radio_);
    new QRadioButton("Ceiling", radio_);
    label_ = new QLabel("Room Side", page_);
    spin_ = new QSpinBox(page_);
    spin_->setStatusTip("Manual room side linking");
    status_ = new QStatusBar(&window_);

    // Registration order is the order of the captured entries. "N1" (a separator) and "None1"
    // (registered with -1) produce no entries, as the capture list below shows. "TabSheet1" takes
    // its caption from the tab text, and "RadioGroup1" yields a caption plus one item per radio
    // button.
    TRegisteredWindow& w = registry_.AddWindow("Main_Form", &window_);
    w.Add("File1", menu_);
    w.Add("Open1", open_);
    w.Add("N1", separator_);
    w.Add("None1", recent_, -1);
    w.Add("SpeedButton45", center_);
    w.Add("PageControl1", tabs_);
    w.Add("TabSheet1", page_, TControlKind::TabPage);
    w.Add("ComboBox2", combo_);
    w.Add("CheckListBox1", checks_);
    w.Add("Memo1", memo_);
    w.Add("RadioGroup1", radio_, TControlKind::RadioGroup);
    w.Add("Label5", label_);
    w.Add("SpinEdit19", spin_);
    w.Add("StatusBar1", status_);
  }

  // std::filesystem::remove returns false for a missing file rather than failing, so tests that
  // never wrote the file are fine.
  ~ControlRegistryTest() override {
    std::filesystem::remove(path_);
  }

  // Indexes the first form's entries by name. The pointers stay valid only while that Entries
  // vector is not resized, and at(0) throws if the capture made no forms.
  std::map<std::string, TEntryInfo*> Entries(Ttranslator& t) {
    std::map<std::string, TEntryInfo*> byName;
    for (TEntryInfo& e : t.Forms.at(0).Entries) byName[e.Name] = &e;
    return byName;
  }

  static QApplication* app_;
  QWidget window_;
  QMenu* menu_;
  QAction* open_;
  QAction* separator_;
  QAction* recent_;
  QPushButton* center_;
  QTabWidget* tabs_;
  QWidget* page_;
  QComboBox* combo_;
  QListWidget* checks_;
  QPlainTextEdit* memo_;
  QGroupBox* radio_;
  QLabel* label_;
  QSpinBox* spin_;
  QStatusBar* status_;
  TControlRegistry registry_;
  // The process id in the name keeps test processes running at the same time from sharing one
  // file.
  std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                ("gloamix-qt-" + std::to_string(::getpid()) + ".lng");
};

QApplication* ControlRegistryTest::app_ = nullptr;

TEST_F(ControlRegistryTest, LookupByName) {
  EXPECT_EQ(registry_.Find("Main_Form", "SpeedButton45"), center_);
  EXPECT_EQ(registry_.Window("Main_Form")->Get<QComboBox>("ComboBox2"), combo_);
  // Get is checked by type: a push button asked for as a QComboBox gives null.
  EXPECT_EQ(registry_.Window("Main_Form")->Get<QComboBox>("SpeedButton45"), nullptr);
  EXPECT_EQ(registry_.Find("Main_Form", "Nothing"), nullptr);
  EXPECT_EQ(registry_.Find("Fnothing", "SpeedButton45"), nullptr);
  // Adding a window under a name already registered returns the existing record, not a new one.
  EXPECT_EQ(&registry_.AddWindow("Main_Form", nullptr), registry_.Window("Main_Form"));
}

TEST_F(ControlRegistryTest, CaptureSeesEveryKindOfControl) {
  Ttranslator t;
  InitTranslator(t, registry_, {"Are you sure?"});
  ASSERT_EQ(t.Forms.size(), 1u);
  std::vector<std::string> names;
  for (const TEntryInfo& e : t.Forms[0].Entries) names.push_back(e.Name + "=" + e.CapturedText);
  // A control that holds a list (combo box, list, memo, radio group, status bar) gets an entry of
  // its own with the captured text " ", a single space, besides its per-line entries.
  EXPECT_THAT(names, ElementsAre("File1.Caption=&File", "Open1.Caption=&Open Project",
                                 "Open1.Hint=Open a project|Opens a Gloamix project",
                                 "SpeedButton45.Caption=CENTER", "TabSheet1.Caption=Geometry",
                                 "ComboBox2= ", "ComboBox2.Items[0]=Opaque",
                                 "ComboBox2.Items[1]=Transparent", "ComboBox2.Items[2]=Translucent",
                                 "CheckListBox1= ", "CheckListBox1.Items[0]=Water",
                                 "CheckListBox1.Items[1]=Outside", "Memo1= ",
                                 "Memo1.Lines[0]=line one", "Memo1.Lines[1]=line two",
                                 "RadioGroup1.Caption=Mode", "RadioGroup1= ",
                                 "RadioGroup1.Items[0]=Floor", "RadioGroup1.Items[1]=Ceiling",
                                 "Label5.Caption=Room Side", "SpinEdit19.Hint=Manual room side linking",
                                 "StatusBar1= "));
  auto e = Entries(t);
  EXPECT_EQ(e["CheckListBox1"]->Kind, TEntryKind::CheckListBox);
  EXPECT_EQ(e["RadioGroup1"]->Kind, TEntryKind::RadioGroup);
  EXPECT_EQ(e["StatusBar1"]->Kind, TEntryKind::StatusBar);
  // setGeometry(100, 31, 60, 25) is x, y, width, height, so the capture stores Top 31 and Left
  // 100.
  const TEntryInfo& button = *e["SpeedButton45.Caption"];
  EXPECT_TRUE(button.HasGeometry);
  EXPECT_EQ(button.Captured.Top, 31);
  EXPECT_EQ(button.Captured.Left, 100);
  EXPECT_EQ(button.Captured.Width, 60);
  EXPECT_EQ(button.Captured.Height, 25);
  EXPECT_EQ(button.Font.Size, 8);
  EXPECT_FALSE(e["Open1.Caption"]->HasGeometry);
  EXPECT_FALSE(e["Open1.Caption"]->HasFont);
}

TEST_F(ControlRegistryTest, NewFileReadBackTranslatesAndSwitchesBack) {
  // Write a file, translate it as an outside tool would, read it back.
  Ttranslator tool;
  InitTranslator(tool, registry_, {"Are you sure?"});
  auto e = Entries(tool);
  e["SpeedButton45.Caption"]->TranslatedText = "CENTRO";
  // Deltas are in Top, Left, Width, Height order: 31+5=36, 100-10=90, 60+40=100, 25+3=28, giving
  // QRect(90, 36, 100, 28) below.
  e["SpeedButton45.Caption"]->Deltas = {5, -10, 40, 3};
  e["SpeedButton45.Caption"]->Font = {"DejaVu Serif", 11, 0};
  e["Open1.Caption"]->TranslatedText = "&Abrir Proyecto";
  e["Open1.Hint"]->TranslatedText = "Abre un proyecto";
  e["File1.Caption"]->TranslatedText = "&Archivo";
  e["TabSheet1.Caption"]->TranslatedText = "Geometría";
  e["ComboBox2.Items[0]"]->TranslatedText = "Opaco";
  e["CheckListBox1.Items[1]"]->TranslatedText = "Exterior";
  e["Memo1.Lines[1]"]->TranslatedText = "línea dos";
  e["RadioGroup1.Items[1]"]->TranslatedText = "Techo";
  e["RadioGroup1.Caption"]->TranslatedText = "Modo";
  e["SpinEdit19.Hint"]->TranslatedText = "Lado de la sala";
  tool.Messages[0].TranslatedText = "¿Seguro?";
  // The translated file is written from one translator and read into a second, freshly captured
  // one, so everything checked below has come through the file.
  ASSERT_TRUE(CreateNewLngFile(tool, path_.string(), {}));

  Ttranslator t;
  InitTranslator(t, registry_, {"Are you sure?"});
  std::vector<std::string> said;
  // The first callback takes the plain reason and the second the shown message; both go into one
  // list, so an empty list means no prompt at all.
  const TTranslatorPrompts prompts{[&](const std::string& s) { said.push_back(s); },
                                   [&](const std::string& s) { said.push_back(s); }};
  ASSERT_TRUE(LoadLanguageFile(t, path_.string(), prompts));
  EXPECT_TRUE(said.empty());

  EXPECT_EQ(center_->text(), "CENTRO");
  EXPECT_EQ(center_->geometry(), QRect(90, 36, 100, 28));
  EXPECT_EQ(center_->font().family(), "DejaVu Serif");
  EXPECT_EQ(center_->font().pointSize(), 11);
  EXPECT_EQ(menu_->title(), "&Archivo");
  EXPECT_EQ(open_->text(), "&Abrir Proyecto");
  EXPECT_EQ(open_->statusTip(), "Abre un proyecto");
  // The tag -1 action and the separator were never captured, so loading leaves them alone.
  EXPECT_EQ(recent_->text(), "None");
  EXPECT_TRUE(separator_->isSeparator());
  EXPECT_EQ(tabs_->tabText(0), QString::fromUtf8("Geometría"));
  EXPECT_EQ(combo_->itemText(0), "Opaco");
  // Applying a translation selects the first combo line; the fixture left index 2 selected.
  EXPECT_EQ(combo_->currentIndex(), 0);
  EXPECT_EQ(checks_->item(1)->text(), "Exterior");
  EXPECT_EQ(memo_->toPlainText(), QString::fromUtf8("line one\nlínea dos"));
  EXPECT_EQ(radio_->title(), "Modo");
  EXPECT_EQ(radio_->findChildren<QRadioButton*>()[1]->text(), "Techo");
  EXPECT_EQ(spin_->statusTip(), "Lado de la sala");
  EXPECT_EQ(label_->text(), "Room Side");
  // The message lookup ignores case: the upper-case key finds the translation of "Are you sure?".
  EXPECT_EQ(TranslatorLookup(t, "ARE YOU SURE?"), "¿Seguro?");

  // Text changed at run time on an uncaptured action must survive the switch back.
  recent_->setText("/home/me/level.glx");
  ApplyTranslation(t, false);
  EXPECT_EQ(center_->text(), "CENTER");
  EXPECT_EQ(center_->geometry(), QRect(100, 31, 60, 25));
  EXPECT_EQ(center_->font().family(), "DejaVu Sans");
  EXPECT_EQ(center_->font().pointSize(), 8);
  EXPECT_EQ(menu_->title(), "&File");
  EXPECT_EQ(open_->text(), "&Open Project");
  EXPECT_EQ(open_->statusTip(), "Open a project|Opens a Gloamix project");
  EXPECT_EQ(tabs_->tabText(0), "Geometry");
  EXPECT_EQ(combo_->itemText(0), "Opaque");
  EXPECT_EQ(checks_->item(1)->text(), "Outside");
  EXPECT_EQ(memo_->toPlainText(), "line one\nline two");
  EXPECT_EQ(radio_->findChildren<QRadioButton*>()[1]->text(), "Ceiling");
  EXPECT_EQ(recent_->text(), "/home/me/level.glx");
  // With the translation off, the lookup returns the text it was given.
  EXPECT_EQ(TranslatorLookup(t, "ARE YOU SURE?"), "ARE YOU SURE?");
}

TEST_F(ControlRegistryTest, VersionTwoFileIsRefusedWithBothMessages) {
  Ttranslator t;
  InitTranslator(t, registry_, {});
  ASSERT_TRUE(SaveLngFile(t, path_.string()));
  {
    std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 12 is the version byte, which follows the length-prefixed signature (one length byte
    // plus 11 characters, as TBytes::header lays them out). Writing 2 makes the version
    // unsupported.
    f.seekp(12);
    f.put(2);
  }
  std::vector<std::string> plain, shown;
  const TTranslatorPrompts prompts{[&](const std::string& s) { plain.push_back(s); },
                                   [&](const std::string& s) { shown.push_back(s); }};
  // The caption set here must survive the refused load, showing that nothing was applied.
  center_->setText("changed");
  EXPECT_FALSE(LoadLanguageFile(t, path_.string(), prompts));
  EXPECT_THAT(plain, ElementsAre("Invalid LNG version number"));
  EXPECT_THAT(shown, ElementsAre("Error loading Language File!!!"));
  EXPECT_EQ(center_->text(), "changed");
  EXPECT_FALSE(t.Shown);
}

TEST_F(ControlRegistryTest, DestroyedControlsAreSkipped) {
  Ttranslator t;
  InitTranslator(t, registry_, {});
  // combo_ is deleted while still registered. Applying must pass over it and still set the other
  // controls.
  delete combo_;
  combo_ = nullptr;
  ApplyTranslation(t, true);
  EXPECT_EQ(center_->text(), "CENTER");
}

}  // namespace
