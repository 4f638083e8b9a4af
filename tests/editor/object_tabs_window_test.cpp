// The object controls inside the real main window, on Qt's off-screen
// platform with the plain panel: their ranges, defaults and hints, the mode
// buttons and previews, and objects placed by clicks on the panel.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include "editor/fitems.h"
#include "editor/fstatics.h"
#include "editor/object_previews.h"
#include "editor/object_tabs.h"
#include "editor/translator/qt/control_registry.h"
#include "editor/translator/translator.h"
#include "editor_fixture.h"
#include "scene/room_ops.h"
#include "scene/session.h"

namespace editor_test {
namespace {

// Starts the main window for each test. StartShown also shows it, keeps its plain view for the
// pick hook and adds a room through OneRoom(main, 6, 6), so that clicks on the panel have sectors
// to land on.
class ObjectTabsTest : public EditorFixture {
 protected:
  // The window must be active before the click tests send mouse and key events to it. EXPECT is
  // used instead of ASSERT because this function returns a reference, so a failure is recorded and
  // the test runs on.
  TMain_Form& StartShown()
  {
    TMain_Form& main = Start();
    main.show();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    // The cast gives nullptr when the main view is not the plain panel, and that case is reported
    // here.
    view = dynamic_cast<TPlainMainView*>(main.MainView());
    EXPECT_NE(view, nullptr);
    OneRoom(main, 6, 6);
    return main;
  }
  // Looks a control up by its registered name as type T. A miss is reported with the name, which
  // shows which row of a table-driven loop failed, and nullptr is returned.
  template <class T>
  T* Control(TMain_Form& main, const char* name)
  {
    T* c = main.Registered().Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // A plain click on the panel that picks sector (column, row) of room 1.
  void ClickSector(TMain_Form& main, int column, int row, Qt::KeyboardModifiers keys = Qt::NoModifier)
  {
    // Replaces real picking. Whatever the mouse position, the hook reports a sector hit (Kind 1)
    // in room 1 at the given column and row. The casts narrow both values to uint8_t, so they must
    // lie in 0..255.
    view->PickHook = [column, row](int, int, TPickTag& tag, int) {
      tag.Kind = 1;
      tag.Room = 1;
      tag.Column = static_cast<uint8_t>(column);
      tag.Row = static_cast<uint8_t>(row);
      return true;
    };
    // The point (10, 10) only has to fall on the panel, because the hook ignores the coordinates
    // it is given.
    QTest::mouseClick(main.Panel1(), Qt::LeftButton, keys, QPoint(10, 10));
  }

  // Set by StartShown. It stays null in tests that call only Start, and those tests must not call
  // ClickSector.
  TPlainMainView* view = nullptr;
};

// Checks each spin box against a table of minimum, maximum, starting value and status tip. For
// example, SpinEdit15 runs from -31 to 31 and starts at 4.
TEST_F(ObjectTabsTest, SpinBoxesHaveTheirRangesDefaultsAndHints)
{
  TMain_Form& main = Start();
  const struct {
    const char* name;
    int minimum, maximum, value;
    const char* hint;
  } spins[] = {
      {"SpinEdit15", -31, 31, 4, "Light intensity, (0-31)"},
      {"SpinEdit14", 1, 18, 2, "Total square sectors to cover"},
      {"SpinEdit21", -18, 18, 0, "Increase/decrease Light Power"},
      {"SpinEdit22", -16, 14, 0, "0=Normal Mix, -1=Overwrite, -2 = XORed,  -3 = FOG, 1 to 4=Fx effect"},
      {"SpinEdit2", -1, 31, -1, "-1 mean default ambien room ligh"},
      {"SpinEdit1", -1, 31, -1, "-1 mean default ambien room ligh"},
      {"SpinEdit6", -32768, 32767, 0, "Tr4,Trc OCB value"},
      {"SpinEdit5", 1, 10, 1, "Amount same item in sector"},
      {"SpinEdit4", 0, 31, 0, "Waterflow strong for Sinks"},
      {"SpinEdit7", 0, 65535, 0, "Flags value (unknown)"},
      {"SpinEdit17", 1, 255, 1, "What room the portal will show"},
      {"SpinEdit16", 1, 32, 1, "the width in tiles for the portal view"},
      {"SpinEdit18", 1, 32, 1, "The heigh or long in tiles for the portal view"},
      {"SpinEdit19", 0, 255, 0, "Manual room side linking"},
      {"SpinEdit24", 1, 99, 1, "Id Sequence"},
      {"SpinEdit23", 0, 99, 0, "Correlative camera order "},
      {"SpinEdit28", 0, 999, 80, "FOV"},
      {"SpinEdit29", 0, 64535, 0, "Internal Sound Index."},
      {"SpinEdit30", 1, 3, 1, "Flag value (1, 2, 3)"},
  };
  // The ASSERT stops the test at the first missing control, since the following lines dereference
  // it.
  for (const auto& s : spins) {
    QSpinBox* spin = Control<QSpinBox>(main, s.name);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), s.minimum) << s.name;
    EXPECT_EQ(spin->maximum(), s.maximum) << s.name;
    EXPECT_EQ(spin->value(), s.value) << s.name;
    // The status tip is compared as a std::string, so the table's char strings must match exactly,
    // including doubled and trailing blanks.
    EXPECT_EQ(spin->statusTip().toStdString(), s.hint) << s.name;
  }
  EXPECT_TRUE(Control<QCheckBox>(main, "CheckBox2")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(main, "CheckBox3")->isChecked());
  EXPECT_EQ(main.ListBox2->statusTip(), QStringLiteral("Select a static mesh "));
  // The group values follow the controls.
  Control<QSpinBox>(main, "SpinEdit15")->setValue(-7);
  // Setting the spin box updates the panel's Lights group at once: Brightness reads -7 with no
  // other call in between.
  EXPECT_EQ(main.ObjectTabs().Panel().Lights.Brightness, -7);
}

TEST_F(ObjectTabsTest, ModeButtonsReleaseEachOtherAndShowThePreviews)
{
  TMain_Form& main = StartShown();
  tr_scene& scene = main.Session().MainScene;
  QAbstractButton* statics = Control<QAbstractButton>(main, "SpeedButton19");
  QAbstractButton* items = Control<QAbstractButton>(main, "SpeedButton20");
  // SpeedButton19 switches the scene to statics mode and opens the static preview window at (3,
  // 63) in screen terms.
  statics->click();
  EXPECT_EQ(scene.Mode, EditorMode::Statics);
  ASSERT_NE(main.ObjectTabs().StaticPreview(), nullptr);
  auto* fstatics = main.ObjectTabs().StaticPreview()->View().Panel()->window();
  EXPECT_TRUE(fstatics->isVisible());
  EXPECT_EQ(fstatics->pos(), QPoint(3, 63));
  // The items button releases the statics button and hides its preview, then shows the item
  // preview instead.
  items->click();
  EXPECT_EQ(scene.Mode, EditorMode::Items);
  EXPECT_FALSE(statics->isChecked());
  EXPECT_FALSE(fstatics->isVisible());
  EXPECT_TRUE(main.ObjectTabs().ItemPreview()->View().Panel()->window()->isVisible());
  // A second click on the pressed items button returns the scene to geometry mode and hides the
  // item preview.
  items->click();
  EXPECT_EQ(scene.Mode, EditorMode::Geometry);
  EXPECT_FALSE(main.ObjectTabs().ItemPreview()->View().Panel()->window()->isVisible());
}

TEST_F(ObjectTabsTest, ALightACameraAndAnItemPlacedByClicks)
{
  TMain_Form& main = StartShown();
  // A base level must be loaded so the static list has more than one row. Row 1 is chosen only
  // after that is asserted.
  ASSERT_TRUE(main.OpenBaseLevel(LevelsDir() + QStringLiteral("tr1-test.phd")));
  ASSERT_GT(main.ListBox2->count(), 1);
  main.ListBox2->setCurrentRow(1);

  Control<QSpinBox>(main, "SpinEdit15")->setValue(12);
  // The brightness of 12 is set before the light button is pressed, and the light placed by the
  // next click takes it.
  Control<QAbstractButton>(main, "SpeedButton48")->click();
  ClickSector(main, 2, 3);
  ASSERT_EQ(Project.Rooms[1].LightCount, 1);
  EXPECT_EQ(Project.Rooms[1].Lights[1].Brightness, 12);
  EXPECT_EQ(main.StatusText(1), QStringLiteral("Lights in room:1"));

  // SpeedButton26 switches to cameras. The camera then placed at (4, 4) gets the default height of
  // 4.
  Control<QAbstractButton>(main, "SpeedButton26")->click();
  ClickSector(main, 4, 4);
  ASSERT_EQ(Project.CameraCount, 1);
  EXPECT_EQ(Project.Cameras[1].Height, 4);

  Control<QAbstractButton>(main, "SpeedButton20")->click();
  ClickSector(main, 3, 2);
  ASSERT_EQ(Project.ItemCount, 1);
  const TSession& session = main.Session();
  // The item's Moveable holds only the low 16 bits of the first base-level moveable's object id,
  // and the item's Id is the first number given, 1.
  EXPECT_EQ(static_cast<uint32_t>(Project.Items[1].Moveable), session.BaseLevel->Moveables[1].ObjectId & 0xFFFFu);
  EXPECT_EQ(Project.Items[1].Id, 1u);
  // The Delete key clicks the page's "Delete".
  main.setFocus();
  QTest::keyClick(&main, Qt::Key_Delete);
  EXPECT_EQ(Project.ItemCount, 0);
}

// The preview windows' controls reach the translator like every window's:
// captured in their order with caption and hint, and a translation shows.
TEST_F(ObjectTabsTest, PreviewControlsAreCapturedAndTranslated)
{
  TMain_Form& main = Start();
  const struct {
    const char* window;
    std::vector<std::pair<std::string, std::string>> entries;  // name, captured text
  } windows[] = {
      {"Fstatics",
       {{"Button1.Caption", "Center"},
        {"CheckBox1.Caption", "Auto"},
        {"CheckBox1.Hint", "Automatic Camera centered"},
        {"CheckBox2.Caption", "No Lights"},
        {"CheckBox2.Hint", "do not show preview with shades"}}},
      {"Fitems",
       {{"Button1.Caption", "Center"},
        {"CheckBox1.Caption", "Auto"},
        {"CheckBox1.Hint", "Automatic Camera centered"}}},
  };
  // Finds the translator's form by window name. If several match, the last one wins.
  for (const auto& w : windows) {
    TFormInfo* form = nullptr;
    for (auto& f : Translator.Forms)
      if (f.Name == w.window) form = &f;
    ASSERT_NE(form, nullptr) << w.window;
    std::vector<std::pair<std::string, std::string>> texts;
    // Only caption and hint entries are compared, in the order they were captured; entries of
    // other kinds are skipped.
    for (const auto& e : form->Entries)
      if (e.Kind == TEntryKind::Caption || e.Kind == TEntryKind::Hint) texts.emplace_back(e.Name, e.CapturedText);
    EXPECT_EQ(texts, w.entries) << w.window;
    // The view's panel is registered first, for its place and size.
    QWidget* panel = editor->Registry().Window(w.window)->Widget()->findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr) << w.window;
    EXPECT_EQ(editor->Registry().Find(w.window, "Panel1"), panel) << w.window;
    // Only Button1's caption gets a translation. ApplyTranslation then has to push it into both
    // preview windows.
    for (auto& e : form->Entries)
      if (e.Name == "Button1.Caption") e.TranslatedText = "Centrar";
  }
  ApplyTranslation(Translator, true);
  for (const char* window : {"Fstatics", "Fitems"}) {
    auto* button = editor->Registry().Window(window)->Get<QAbstractButton>("Button1");
    ASSERT_NE(button, nullptr) << window;
    EXPECT_EQ(button->text(), QStringLiteral("Centrar")) << window;
  }
  // The static-mesh window's "No Lights" is its own; the item window has none.
  EXPECT_EQ(editor->Registry().Find("Fitems", "CheckBox2"), nullptr);
  EXPECT_NE(main.ObjectTabs().StaticPreview(), nullptr);
}

}  // namespace
}  // namespace editor_test
