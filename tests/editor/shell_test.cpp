// The main window as a shell: start-up, menus, status bar, hint line and the
// side files it needs.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "editor/fconfig.h"
#include "editor/translator/qt/control_registry.h"
#include "host_check.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

// Each test gets the editor from EditorFixture. Start() brings up the main form and returns it,
// and user.plainMessages collects every plain message box the editor raised.
class ShellTest : public EditorFixture {};

TEST_F(ShellTest, TheMainWindowComesUpWithItsTitlePlaceAndSize)
{
  TMain_Form& main = Start();
  // The window caption is the bare name, while kApplicationTitle carries the full title with its
  // revision; the About box shows that same full title.
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Gloamix"));
  EXPECT_EQ(QString::fromLatin1(kApplicationTitle), QStringLiteral("Gloamix 2.0 Rev 2K"));
  EXPECT_EQ(main.geometry(), QRect(0, 0, 1031, 769));
  // A start with every side file in place raises no plain message, whereas one missing texture
  // raises exactly one (see the test that removes solid.bmp).
  EXPECT_TRUE(user.plainMessages.empty());
  const QWidget* panel = main.Panel1();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel ? panel->geometry() : QRect(), QRect(236, 31, 502, 577));
  QStringList menus;
  // The top-level menu bar actions are read in order, with '&' still marking each mnemonic letter,
  // so reordering or renaming a menu breaks this list.
  for (QAction* a : main.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Edit", "&Rooms", "&Help"}));
}

TEST_F(ShellTest, TheWindowsAreCreatedInTheirFixedOrderWithTheirCaptionsAndSizes)
{
  Start();
  // This is the order in which Dialogs() holds the created forms, compared by objectName and not
  // by caption, so renaming a form's object name fails this check as well.
  const std::vector<QString> order = {
      "Fadd_rooms",   "fstatus",       "Fstatics", "Fitems",    "fConfig",   "faux_dialog1",
      "faux_dialog2", "fquick_items",  "ftrigger_list", "fbuild", "Fcopied",  "fmovemap",
      "Fmessages",    "Freadme",       "FAnimated_preview", "FAbout", "Fpalette"};
  std::vector<QString> created;
  for (const auto& d : editor->Dialogs()) created.push_back(d->objectName());
  EXPECT_EQ(created, order);

  // client is compared with size(), which excludes the frame; onTop is the stays-on-top hint and
  // tool is whether all of Qt::Tool's bits are set.
  struct Case {
    const char* name;
    const char* caption;
    QSize client;
    bool onTop;
    bool tool;
  } shells[] = {
      {"Fstatics", "Static Mesh Preview", {214, 248}, true, true},
      {"Fitems", "Items ", {215, 247}, true, true},
      {"faux_dialog1", "Enter parameter", {220, 110}, false, false},
      {"faux_dialog2", "Enter Parameters", {260, 180}, false, false},
      {"fquick_items", "Items list", {320, 420}, true, false},
      {"ftrigger_list", "TRigger list", {605, 374}, false, false},
      {"Fcopied", "Copied Room List", {300, 280}, true, true},
      {"fmovemap", "Move Map", {260, 110}, false, true},
      {"FAnimated_preview", "Preview", {217, 242}, true, true},
  };
  for (const auto& c : shells) {
    TRegisteredWindow* w = editor->Registry().Window(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    QWidget* window = w->Widget();
    EXPECT_EQ(window->objectName(), QString::fromLatin1(c.name));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(window->size(), c.client) << c.name;
    EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop) << c.name;
    // Qt::Tool shares bits with Qt::Dialog, so the masked flags must equal the whole Tool value; a
    // plain dialog sets only part of it and must not count as a tool window.
    EXPECT_EQ((window->windowFlags() & Qt::Tool) == Qt::Tool, c.tool) << c.name;
    // Start-up creates these windows but shows none of them.
    EXPECT_FALSE(window->isVisible()) << c.name;
  }
  // Only these three windows are given fixed start positions to check.
  EXPECT_EQ(editor->Registry().Window("Fstatics")->Widget()->pos(), QPoint(3, 63));
  EXPECT_EQ(editor->Registry().Window("Fitems")->Widget()->pos(), QPoint(4, 65));
  EXPECT_EQ(editor->Registry().Window("FAnimated_preview")->Widget()->pos(), QPoint(4, 6));
}

TEST_F(ShellTest, MenuItemsCarryTheirNamesCaptionsAndShortcuts)
{
  TMain_Form& main = Start();
  TControlRegistry& reg = editor->Registry();
  struct Case {
    const char* name;
    const char* caption;
    const char* shortcut;
  } cases[] = {
      {"New1", "&New Project", ""},          {"Open1", "&Open Project", "Ctrl+O"},
      {"Save1", "&Save", "Ctrl+S"},          {"SaveAs1", "Save &As...", "Ctrl+A"},
      {"OpenTtextures1", "Open &Textures", "Ctrl+T"}, {"BuildLevel1", "Build &Level", "F10"},
      {"KeysGuide1", "&Keys Guide", "F1"},   {"ReloadLNGfile1", "Reload LNG file", "Ctrl+L"},
      {"PasteCeilingBlock1", "Paste &Ceiling Block ", "Ctrl+Alt+V"}, {"Clone1", "&Clone", "Ctrl+K"},
  };
  // Find looks up a component by owner window and name. qobject_cast gives null when the object
  // found is not an action, and the assertion turns that into a failure. An empty expected
  // shortcut means the item has no key.
  for (const auto& c : cases) {
    auto* a = qobject_cast<QAction*>(reg.Find("Main_Form", c.name));
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(c.shortcut)) << c.name;
  }
  // Texture attributes start switched on, and every action held in main.None is captioned "None".
  EXPECT_TRUE(main.ShowTextureAttrib1->isChecked());
  for (QAction* none : main.None) EXPECT_EQ(none->text(), QStringLiteral("None"));
  // The first component registered on the main form is File1, which comes before any of its items.
  EXPECT_EQ(reg.Window("Main_Form")->Component(0)->Name(), "File1");
  EXPECT_NE(reg.Find("Main_Form", "SpeedButton45"), nullptr);
  EXPECT_NE(reg.Find("Main_Form", "StatusBar1"), nullptr);
}

TEST_F(ShellTest, TheTwoDimensionalViewsHaveHostsThatShowWhatTheirViewPaints)
{
  TMain_Form& main = Start();
  struct Case {
    const char* name;
    TDIBHostWidget* host;
    QRect place;
  } cases[] = {
      // The map is widened at start-up over the texture panel's place, which
      // it hides while it shows.
      {"GR_Image1", main.GR_Image1, {230, 28, 765, 550}},
      {"GR_Image2", main.GR_Image2, {11, 27, 205, 205}},
      {"PT_Image1", main.PT_Image1, {739, 28, 262, 583}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.host, nullptr) << c.name;
    QWidget* widget = AsWidget(*c.host);
    // Looking up the view's name must give the very widget the host wraps, so code that finds the
    // view by name reaches what it paints on.
    EXPECT_EQ(editor->Registry().Find("Main_Form", c.name), widget) << c.name;
    EXPECT_EQ(widget->geometry(), c.place) << c.name;
    EXPECT_TRUE(HostShowsAPaintedSurface(*c.host)) << c.name;
  }
  // The room map's vertical bar goes right of the map once a view takes it.
  EXPECT_EQ(PlaceVerticalBar(*main.GR_Image1, *main.GR_ScrollBar2), QRect(998, 28, 16, 550));
}

TEST_F(ShellTest, QuickTriggerAddIsASwitch)
{
  Start();
  auto* quick = qobject_cast<QAction*>(editor->Registry().Find("Main_Form", "QuickTriggerAdd1"));
  ASSERT_NE(quick, nullptr);
  EXPECT_TRUE(quick->isCheckable());
  EXPECT_FALSE(quick->isChecked());
  // Each trigger flips the checked state, so two triggers bring the switch back to off.
  quick->trigger();
  EXPECT_TRUE(quick->isChecked());
  quick->trigger();
  EXPECT_FALSE(quick->isChecked());
}

TEST_F(ShellTest, StatusBarHasThreePanelsAndTheHintLineShowsTheLongPart)
{
  TMain_Form& main = Start();
  // Widths of the three panels, from left to right, in pixels.
  EXPECT_EQ(main.StatusPanels[0]->width(), 400);
  EXPECT_EQ(main.StatusPanels[1]->width(), 300);
  EXPECT_EQ(main.StatusPanels[2]->width(), 200);
  // A hint with '|' shows only the part after it in panel 0, and a hint without one shows whole. A
  // QStatusTipEvent sent to the main form follows the same rule, and an empty tip clears the
  // panel.
  main.ShowApplicationHint(QStringLiteral("Short|The long part"));
  EXPECT_EQ(main.StatusText(0), QStringLiteral("The long part"));
  main.ShowApplicationHint(QStringLiteral("Whole hint"));
  EXPECT_EQ(main.StatusText(0), QStringLiteral("Whole hint"));
  QStatusTipEvent tip(QStringLiteral("a|Send Room to Front"));
  QApplication::sendEvent(&main, &tip);
  EXPECT_EQ(main.StatusText(0), QStringLiteral("Send Room to Front"));
  QStatusTipEvent none{QString()};
  QApplication::sendEvent(&main, &none);
  EXPECT_EQ(main.StatusText(0), QString());
}

TEST_F(ShellTest, HintsOfTheDialogsGoToTheHintLineToo)
{
  TMain_Form& main = Start();
  TfConfig& config = *editor->Forms().fConfig;
  // Tips raised inside a dialog reach the main form's panel 0 as well, through the same '|' rule,
  // and an empty tip sent to the dialog clears that panel.
  QStatusTipEvent enter(config.SpinEdit1->statusTip());
  QApplication::sendEvent(config.SpinEdit1, &enter);
  EXPECT_EQ(main.StatusText(0), QStringLiteral("Lower values = fastes (defaul:50)"));
  QStatusTipEvent bar(QStringLiteral("Short|Long part"));
  QApplication::sendEvent(config.Button3, &bar);
  EXPECT_EQ(main.StatusText(0), QStringLiteral("Long part"));
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(config.SpinEdit1, &leave);
  EXPECT_EQ(main.StatusText(0), QString());
}

TEST_F(ShellTest, TheMessageCatalogueIsHiddenAndNeverCaptured)
{
  TMain_Form& main = Start();
  // Items 0, 77 and 98 pin the first entry, a middle entry and the last entry, so inserting or
  // dropping a line anywhere before them shifts the checked texts and fails here.
  ASSERT_EQ(main.ListBox3->count(), 99);
  EXPECT_EQ(main.ListBox3->item(0)->text(), QStringLiteral("Language File not found!!"));
  EXPECT_EQ(main.ListBox3->item(77)->text(), QStringLiteral("Invalid portal view room number"));
  EXPECT_EQ(main.ListBox3->item(98)->text(), QStringLiteral("Parameter?--------->"));
  EXPECT_TRUE(main.ListBox3->isHidden());
  // The registry's lookup by name must give the same list as the form's member.
  EXPECT_EQ(editor->Registry().Window("Main_Form")->Find("ListBox3"), main.ListBox3);
}

TEST_F(ShellTest, AMissingInterfaceTextureIsReportedOnceAndTheEditorStillOpens)
{
  // Removing solid.bmp from the fixture's program folder before Start makes that one texture fail
  // to load.
  QFile::remove(programFolder + QStringLiteral("solid.bmp"));
  TMain_Form& main = Start();
  // The failure is reported once with the full path. Direct3D still counts as working, and the
  // messages window is still created, so start-up went on past the error.
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_EQ(user.plainMessages[0], QStringLiteral("Error trying to load texture ") + programFolder + "solid.bmp");
  EXPECT_FALSE(main.Direct3DFailed());
  EXPECT_NE(editor->Forms().Fmessages, nullptr);
}

TEST_F(ShellTest, WithoutDirect3DOnlyThePlainBoxIsShownAndNoWindowIsMade)
{
  // This test builds its own TEditorApp instead of calling Start(), so that the Direct3D factory
  // can be replaced by one that reports failure.
  TEditorStartOptions options;
  options.programFolder = programFolder;
  options.createDirect3D = [] { return false; };
  editor = std::make_unique<TEditorApp>(options);
  // Start() returns false and only the one plain box is raised. No Fmessages form is made and the
  // main form stays hidden.
  EXPECT_FALSE(editor->Start());
  EXPECT_EQ(user.plainMessages, (std::vector<QString>{QStringLiteral("Initializing DirectX 8.1 Fail!!")}));
  EXPECT_EQ(editor->Forms().Fmessages, nullptr);
  EXPECT_FALSE(editor->Main().isVisible());
  // Destroying the editor after a failed start must leave no INI file behind at IniPath().
  editor.reset();
  EXPECT_FALSE(QFile::exists(IniPath()));
}

}  // namespace
}  // namespace editor_test
