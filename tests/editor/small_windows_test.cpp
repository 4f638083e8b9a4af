// The colour picker, the status window, the text viewer and the about box.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>
#include <vector>

#include "editor/fabout.h"
#include "editor/fanimated_preview.h"
#include "editor/fcopied.h"
#include "editor/fpalette.h"
#include "editor/freadme.h"
#include "editor/fstatus.h"
#include "editor/main_form.h"
#include "editor/palette_picture.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r | (g << 8) | (b << 16)); }

uint32_t PixelAt(const QImage& image, int x, int y)
{
  const QColor c = image.pixelColor(x, y);
  return Rgb(c.red(), c.green(), c.blue());
}

TEST(PalettePicture, RunsStepByTheRoundedThirtySecondOfTheDifference)
{
  struct Case {
    int column, row;
    uint32_t color;
  } cases[] = {
      {0, 0, Rgb(16, 16, 16)},
      {1, 0, Rgb(23, 23, 23)},      // 239 / 32 = 7.47 -> 7
      {31, 0, Rgb(233, 233, 233)},  // 16 + 31 x 7: the run stops short of white
      {33, 0, Rgb(23, 16, 16)},     // -16 / 32 is a half: toward zero, the channel stays
      {2, 6, Rgb(16, 136, 0)},      // 255 / 32 -> 8, 127 / 32 -> 4
      {32, 3, Rgb(255, 0, 0)},      // right run of row 3 starts red
      {63, 3, Rgb(7, 248, 0)},      // -255 / 32 -> -8, 255 / 32 -> 8
      {63, 9, Rgb(248, 7, 255)},    // (0,255,255) to (255,0,255)
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaletteCellColor(c.column, c.row), c.color) << c.column << "," << c.row;
}

TEST(PalettePicture, CellsSitBetweenWhiteLinesEveryFifteenPixels)
{
  const QImage image = MakePalettePicture();
  ASSERT_EQ(image.width(), 961);
  ASSERT_EQ(image.height(), 151);
  for (int x : {0, 15, 480, 960}) EXPECT_EQ(PixelAt(image, x, 7), 0xFFFFFFu) << x;
  for (int y : {0, 15, 150}) EXPECT_EQ(PixelAt(image, 7, y), 0xFFFFFFu) << y;
  EXPECT_EQ(PixelAt(image, 1, 1), PaletteCellColor(0, 0));
  EXPECT_EQ(PixelAt(image, 14, 14), PaletteCellColor(0, 0));
  EXPECT_EQ(PixelAt(image, 15 * 40 + 8, 15 * 5 + 8), PaletteCellColor(40, 5));
}

class PaletteTest : public EditorFixture {};

TEST_F(PaletteTest, ALeftClickPicksTheCellAndFramesIt)
{
  Start();
  TFpalette& p = *editor->Forms().Fpalette;
  EXPECT_EQ(p.Label1->text(), QStringLiteral("R=255, G=255, B=255"));
  p.Image1MouseDown(Qt::LeftButton, 20, 20);
  const uint32_t expected = PixelAt(p.PictureCopy(), 23, 23);
  EXPECT_EQ(expected, PaletteCellColor(1, 1));
  EXPECT_EQ(p.PickedColor(), expected);
  EXPECT_EQ(p.Label1->text(), QStringLiteral(" %1, %2, %3").arg(expected & 0xFF).arg((expected >> 8) & 0xFF).arg(expected >> 16));
  const QImage shown = p.ShownPicture();
  for (auto [x, y] : {std::pair{15, 15}, {30, 15}, {15, 30}, {30, 30}, {22, 15}, {15, 22}})
    EXPECT_EQ(PixelAt(shown, x, y), 0u) << x << "," << y;
  // Just outside the frame the white lines stay; inside, the cell.
  EXPECT_EQ(PixelAt(shown, 45, 20), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(shown, 20, 45), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(shown, 16, 16), expected);
  EXPECT_EQ(PixelAt(shown, 29, 29), expected);
  // The next pick restores the picture under the old frame.
  p.Image1MouseDown(Qt::LeftButton, 100, 100);
  EXPECT_EQ(PixelAt(p.ShownPicture(), 15, 15), 0xFFFFFFu);
  EXPECT_EQ(p.PickedColor(), PaletteCellColor(6, 6));
}

TEST_F(PaletteTest, RightClicksAndPressesPastTheLastCellPickNothing)
{
  Start();
  TFpalette& p = *editor->Forms().Fpalette;
  p.Image1MouseDown(Qt::LeftButton, 20, 20);
  const uint32_t picked = p.PickedColor();
  const QString label = p.Label1->text();
  p.Image1MouseDown(Qt::RightButton, 300, 40);
  p.Image1MouseDown(Qt::LeftButton, 960, 40);   // the last white line
  p.Image1MouseDown(Qt::LeftButton, 300, 150);
  EXPECT_EQ(p.PickedColor(), picked);
  EXPECT_EQ(p.Label1->text(), label);
}

TEST_F(PaletteTest, TheCallersColourCanBePickedAgainAndCancelKeepsIt)
{
  Start();
  TFpalette& p = *editor->Forms().Fpalette;
  uint32_t colour = Rgb(1, 2, 3);
  user.modal.push_back([&p](QDialog&) {
    p.Image1MouseDown(Qt::LeftButton, 20, 20);
    p.Shape2MouseDown(Qt::LeftButton);
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_TRUE(p.Pick(colour));
  EXPECT_EQ(colour, Rgb(1, 2, 3));
  EXPECT_EQ(p.Label1->text(), QStringLiteral(" 1, 2, 3"));

  user.modal.push_back([&p](QDialog&) {
    p.Image1MouseDown(Qt::LeftButton, 20, 20);
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_FALSE(p.Pick(colour));
  EXPECT_EQ(colour, Rgb(1, 2, 3));
  // OK without a click gives the colour picked last time.
  user.modal.push_back(Accept());
  EXPECT_TRUE(p.Pick(colour));
  EXPECT_EQ(colour, PaletteCellColor(1, 1));
}

class SmallWindowsTest : public EditorFixture {};

TEST_F(SmallWindowsTest, StatusWindowStartsEmptyWithItsGaugeAtZero)
{
  Start();
  Tfstatus& s = *editor->Forms().fstatus;
  EXPECT_EQ(s.windowTitle(), QStringLiteral("Status..."));
  EXPECT_FALSE(s.Button1->isEnabled());
  EXPECT_EQ(s.Gauge1->value(), 0);
  EXPECT_EQ(s.Gauge1->maximum(), 100);
  TGauge& gauge = *s.Gauge1;
  gauge.SetProgress(40);
  EXPECT_EQ(s.Gauge1->value(), 40);
  s.AddLog(QStringLiteral("one"));
  s.AddLog(QStringLiteral("two"));
  EXPECT_EQ(s.LogLines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  s.ClearLog();
  EXPECT_TRUE(s.LogLines().isEmpty());
}

// A key pressed in a window beside the main window, and the main window's
// command it is to run there (none: the window keeps the key for itself).
struct TMenuKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QAction* runs;
};

// Presses each key with the keyboard in `focus` of `window` and checks which
// of the main window's menu commands ran: the one the key names, once, or
// none.
void ExpectMenuKeys(TMain_Form& main, QWidget& window, QWidget& focus, std::initializer_list<TMenuKey> keys)
{
  const QList<QAction*> watched = main.MenuKeys();
  for (const TMenuKey& k : keys) {
    SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
    std::map<QAction*, int> ran;
    std::vector<QMetaObject::Connection> links;
    for (QAction* action : watched)
      links.push_back(QObject::connect(action, &QAction::triggered, [&ran, action] { ++ran[action]; }));
    // Each command answered as cancelled: nothing is saved, opened or built.
    QApplication::clipboard()->clear();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focus.setFocus();
    QTest::keyClick(&focus, k.key, k.modifiers);
    for (const auto& link : links) QObject::disconnect(link);
    if (k.runs != nullptr) {
      EXPECT_EQ(ran, (std::map<QAction*, int>{{k.runs, 1}}));
    } else {
      EXPECT_TRUE(ran.empty()) << ran.begin()->first->objectName().toStdString();
    }
  }
}

// With the keyboard in the status window's log (a click into it after a
// build), the main window's menu keys still run their commands; the keys the
// log uses stay the log's: Ctrl+C copies the log, not a block of sectors, and
// Ctrl+A selects all of it instead of Save As.
TEST_F(SmallWindowsTest, TheMainMenuKeysWorkWhileTheStatusLogHasTheKeyboard)
{
  TMain_Form& main = Start();
  main.show();
  Tfstatus& s = *editor->Forms().fstatus;
  s.BeginWork();
  for (int i = 0; i < 60; ++i) s.AddLog(QStringLiteral("line %1").arg(i));
  s.Button1->setEnabled(true);
  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  s.Memo1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), s.Memo1);

  ExpectMenuKeys(main, s, *s.Memo1,
                 {{Qt::Key_F10, Qt::NoModifier, main.BuildLevel1},
                  {Qt::Key_S, Qt::ControlModifier, main.Save1},
                  {Qt::Key_O, Qt::ControlModifier, main.Open1},
                  {Qt::Key_T, Qt::ControlModifier, main.OpenTtextures1},
                  {Qt::Key_A, Qt::ControlModifier, nullptr},
                  {Qt::Key_C, Qt::ControlModifier, nullptr},
                  {Qt::Key_Up, Qt::NoModifier, nullptr}});
  // Ctrl+A selected the whole log and Ctrl+C copied it.
  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  s.Memo1->setFocus();
  QTest::keyClick(s.Memo1, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(s.Memo1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), s.LogLines().join('\n'));
}

// The other windows that stay open beside the main window (the text viewer,
// the copied room list, the animated preview): with the keyboard in one of
// them, the main window's menu keys run their commands; the text viewer
// keeps copying and selecting all for itself.
TEST_F(SmallWindowsTest, TheMainMenuKeysWorkInEveryWindowBesideTheMainWindow)
{
  TMain_Form& main = Start();
  main.show();
  TEditorForms& forms = editor->Forms();
  main.KeysGuide1Click();
  struct TWindow {
    QWidget* window;
    QWidget* focus;
  };
  const TWindow windows[] = {
      {forms.Freadme, forms.Freadme->Memo1},
      {forms.Fcopied, forms.Fcopied->ListBox1},
      {forms.FAnimated_preview, forms.FAnimated_preview->ComboBox2},
  };
  QAction* copyBlock = nullptr;
  for (QAction* action : main.MenuKeys()) {
    if (action->objectName() == QStringLiteral("CopyBlock1")) copyBlock = action;
  }
  ASSERT_NE(copyBlock, nullptr);
  for (const TWindow& w : windows) {
    SCOPED_TRACE(w.window->objectName().toStdString());
    w.window->show();
    const bool textView = w.window == forms.Freadme;
    ExpectMenuKeys(main, *w.window, *w.focus,
                   {{Qt::Key_F10, Qt::NoModifier, main.BuildLevel1},
                    {Qt::Key_S, Qt::ControlModifier, main.Save1},
                    {Qt::Key_O, Qt::ControlModifier, main.Open1},
                    {Qt::Key_C, Qt::ControlModifier, textView ? nullptr : copyBlock}});
    w.window->hide();
  }
}

TEST_F(SmallWindowsTest, KeysGuideIsLoadedAfreshEachTime)
{
  TMain_Form& main = Start();
  TFreadme& v = *editor->Forms().Freadme;
  main.KeysGuide1Click();
  const QString first = v.Memo1->toPlainText();
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Keyboards and Mouse button guide"));
  EXPECT_TRUE(v.isVisible());
  main.KeysGuide1Click();
  EXPECT_EQ(v.Memo1->toPlainText(), first);
  main.ReadmeFile1Click();
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Readme File"));
  QFile readme(programFolder + QStringLiteral("readme.txt"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  EXPECT_EQ(v.Memo1->toPlainText(), QString::fromUtf8(readme.readAll()));
}

TEST_F(SmallWindowsTest, AMissingHelpFileIsReportedAndTheViewerStaysHidden)
{
  TMain_Form& main = Start();
  QFile::remove(programFolder + QStringLiteral("Kguide.txt"));
  main.KeysGuide1Click();
  ASSERT_EQ(user.plainMessages.size(), 1u);
  EXPECT_TRUE(user.plainMessages[0].startsWith(QStringLiteral("Cannot open file")));
  EXPECT_TRUE(user.plainMessages[0].contains(QStringLiteral("Kguide.txt")));
  EXPECT_FALSE(editor->Forms().Freadme->isVisible());
}

TEST_F(SmallWindowsTest, AboutBoxShowsTheTitleModally)
{
  TMain_Form& main = Start();
  main.About1Click();
  ASSERT_EQ(user.modalShown.size(), 1u);
  EXPECT_EQ(user.modalShown[0], QStringLiteral("FAbout"));
  TFAbout& a = *editor->Forms().FAbout;
  EXPECT_EQ(a.Title->text(), QStringLiteral("Gloamix 2.0 Rev 2K"));
  EXPECT_EQ(a.windowTitle(), QStringLiteral("About Gloamix..."));
  EXPECT_EQ(a.Button1->text(), QStringLiteral("OK"));
}

}  // namespace
}  // namespace editor_test
