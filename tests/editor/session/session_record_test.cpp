// The test session record: a window shown writes its registered controls
// at their screen places; status texts, messages and log lines follow as
// they appear.
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>

#include "editor/editor_fixture.h"
#include "editor/fmessages.h"
#include "editor/fstatus.h"
#include "editor/session_record.h"
#include "editor/translator/qt/control_registry.h"
#include "program_session.h"

namespace editor_test {
namespace {

// Fixture that sends the session record to a file in a fresh temporary folder through an
// environment variable and reads that file back. Tests call StartTestSession themselves, after
// SetUp has set the variable.
class SessionRecordTest : public EditorFixture {
 protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.path() + QStringLiteral("/session.txt");
    // StartTestSession reads this variable, so it must be set before each test starts a record;
    // without it the call returns null, as WithoutTheVariableNothingStarts checks.
    qputenv("GLOAMIX_TEST_SESSION", file_.toUtf8());
  }
  void TearDown() override
  {
    // The process environment outlives the fixture, so the variable is removed here; a test that
    // sets nothing then starts no record.
    qunsetenv("GLOAMIX_TEST_SESSION");
    EditorFixture::TearDown();
  }
  QStringList Lines() const
  {
    QFile in(file_);
    // A file not yet written reads as no lines, so tests can check that a line is absent before
    // anything was recorded.
    if (!in.open(QIODevice::ReadOnly)) return {};
    // SkipEmptyParts drops the empty piece after the final newline: "a\nb\n" gives {"a", "b"}, so
    // Lines().last() is the last real entry.
    return QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  QTemporaryDir dir_;
  QString file_;
};

TEST_F(SessionRecordTest, WithoutTheVariableNothingStarts)
{
  // SetUp set the variable; removing it here is what makes StartTestSession find nothing.
  qunsetenv("GLOAMIX_TEST_SESSION");
  TControlRegistry registry;
  EXPECT_EQ(StartTestSession(registry), nullptr);
  // With no record running, a shown text must not create the session file.
  NoteShownText(TShownText::Message, QStringLiteral("not written"));
  EXPECT_FALSE(QFile::exists(file_));
}

TEST_F(SessionRecordTest, AShownWindowWritesItsControlsAtTheirScreenPlaces)
{
  TControlRegistry registry;
  const auto record = StartTestSession(registry);
  ASSERT_NE(record, nullptr);

  QWidget window;
  window.setObjectName(QStringLiteral("Fsample"));
  window.setGeometry(40, 30, 300, 200);
  auto* button = new QPushButton(QStringLiteral("OK"), &window);
  button->setGeometry(10, 20, 75, 25);
  auto* spin = new QSpinBox(&window);
  spin->setGeometry(100, 120, 60, 21);
  auto* hidden = new QPushButton(QStringLiteral("Later"), &window);
  hidden->setGeometry(5, 5, 20, 20);
  hidden->hide();
  auto* tabs = new QTabWidget(&window);
  tabs->setGeometry(170, 10, 120, 100);
  auto* first = new QWidget;
  auto* second = new QWidget;
  tabs->addTab(first, QStringLiteral("One"));
  tabs->addTab(second, QStringLiteral("Two"));
  // Only windows and controls added to the registry are written under their registered names.
  // TabSheet2, added as a TabPage, is written as a tab= line with its header's place, not as a
  // control= line.
  TRegisteredWindow& reg = registry.AddWindow("Fsample", &window);
  reg.Add("Button1", button);
  reg.Add("SpinEdit1", spin);
  // A registered control that is hidden is still written, with the state "hidden" in place of
  // "shown".
  reg.Add("Button2", hidden);
  reg.Add("TabSheet2", second, TControlKind::TabPage);
  // A plain window the registry does not know writes nothing; a dialog of
  // the class library writes its class name.
  QWidget stranger;
  stranger.setObjectName(QStringLiteral("Stranger"));
  stranger.show();
  // A library dialog shown then hidden writes window=QDialog and then hidden=QDialog; the menu
  // popped up writes window=QMenu, also under its class name.
  QDialog other;
  other.show();
  other.hide();
  QMenu menu;
  menu.addAction(QStringLiteral("Item"));
  menu.popup(QPoint(10, 10));
  menu.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const QStringList lines = Lines();
  ASSERT_TRUE(lines.contains(QStringLiteral("window=Fsample"))) << lines.join('\n').toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("window=Stranger")));
  EXPECT_TRUE(lines.contains(QStringLiteral("window=QDialog")));
  EXPECT_TRUE(lines.contains(QStringLiteral("hidden=QDialog")));
  EXPECT_TRUE(lines.contains(QStringLiteral("window=QMenu")));
  // The native window id is written as winid=; TSessionLines::WinId later reads it back to find
  // the window on X.
  EXPECT_TRUE(lines.contains(QStringLiteral("winid=Fsample/%1").arg(window.winId())));
  struct Expected {
    const char* name;
    QWidget* widget;
    const char* state;
  };
  for (const Expected& e : {Expected{"Button1", button, "shown"}, Expected{"SpinEdit1", spin, "shown"},
                            Expected{"Button2", hidden, "hidden"}}) {
    // The expected place is taken from the widget at run time in screen coordinates, so the check
    // holds wherever the window manager puts the window.
    const QPoint at = e.widget->mapToGlobal(QPoint(0, 0));
    // The line reads name, then x,y,width,height, then the state; for the button that is
    // "control=Fsample/Button1 x,y,75,25 shown".
    const QString line = QStringLiteral("control=Fsample/%1 %2,%3,%4,%5 %6")
                             .arg(QString::fromLatin1(e.name))
                             .arg(at.x())
                             .arg(at.y())
                             .arg(e.widget->width())
                             .arg(e.widget->height())
                             .arg(QString::fromLatin1(e.state));
    EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join('\n').toStdString();
  }
  // The header of a tab page, where its tab bar shows it.
  const QRect header = tabs->tabBar()->tabRect(1);
  // tabRect gives the header of the second tab in the tab bar's own coordinates; mapping through
  // the tab bar turns it into a screen place.
  const QPoint headerAt = tabs->tabBar()->mapToGlobal(header.topLeft());
  const QString tabLine = QStringLiteral("tab=Fsample/TabSheet2 %1,%2,%3,%4 shown")
                              .arg(headerAt.x())
                              .arg(headerAt.y())
                              .arg(header.width())
                              .arg(header.height());
  EXPECT_TRUE(lines.contains(tabLine)) << tabLine.toStdString();
  // A page brought to the front writes the headers again.
  auto headers = [this] {
    const QStringList all = Lines();
    return std::count_if(all.begin(), all.end(),
                         [](const QString& l) { return l.startsWith(QStringLiteral("tab=Fsample/TabSheet2 ")); });
  };
  const auto before = headers();
  // Page 0 is in front before the switch, so no page line names TabSheet2 yet.
  EXPECT_FALSE(Lines().contains(QStringLiteral("page=Fsample/TabSheet2")));
  tabs->setCurrentIndex(1);
  EXPECT_GT(headers(), before);
  // The page in front is named after the headers.
  EXPECT_EQ(Lines().last(), QStringLiteral("page=Fsample/TabSheet2"));
  // Screen places, not places in the window.
  EXPECT_NE(button->mapToGlobal(QPoint(0, 0)), button->pos());
  // Hidden, its name is written; shown again, it is written again.
  window.hide();
  EXPECT_TRUE(Lines().contains(QStringLiteral("hidden=Fsample")));
  window.show();
  // One window= line from the first show and one from showing it again after hiding.
  EXPECT_EQ(Lines().count(QStringLiteral("window=Fsample")), 2);
}

// A registered window on the screen, with a button and a list: what the
// session writes when the program has handled a click or a choice.
class SessionSignalsTest : public SessionRecordTest {
 protected:
  // The window is built and registered but neither shown nor recorded, so each test chooses when
  // the record starts relative to the show.
  void SetUp() override
  {
    SessionRecordTest::SetUp();
    window_.setObjectName(QStringLiteral("Fsample"));
    window_.setGeometry(40, 30, 300, 200);
    button_ = new QPushButton(QStringLiteral("OK"), &window_);
    button_->setGeometry(10, 20, 75, 25);
    list_ = new QListWidget(&window_);
    list_->setGeometry(10, 60, 120, 100);
    list_->addItems({QStringLiteral("Lara"), QStringLiteral("Lara misc"), QStringLiteral("Wolf")});
    TRegisteredWindow& reg = registry_.AddWindow("Fsample", &window_);
    reg.Add("Button1", button_);
    reg.Add("ListBox2", list_);
  }
  // Shows the window and waits until it is on the screen.
  void Show()
  {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  // Lets the window system's events in until the session file holds the
  // line `count` times.
  bool Written(const QString& line, qsizetype count)
  {
    // Waits at most 100 times 20 ms; returns true only on an exact count, so a line written too
    // often fails as well.
    for (int i = 0; i < 100 && Lines().count(line) < count; ++i) QTest::qWait(20);
    return Lines().count(line) == count;
  }
  TControlRegistry registry_;
  // The application comes before the window, whichever test runs first.
  QApplication& app_ = TestApp();
  QWidget window_;
  QPushButton* button_ = nullptr;
  QListWidget* list_ = nullptr;
};

TEST_F(SessionSignalsTest, AWindowIsNamedExposedOnceItIsOnTheScreen)
{
  const auto record = StartTestSession(registry_);
  ASSERT_NE(record, nullptr);
  QDialog other;
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  ASSERT_NO_FATAL_FAILURE(Show());
  // Each after its window's own line, once for each show.
  for (const char* name : {"Fsample", "QDialog"}) {
    const QString exposed = QStringLiteral("exposed=") + QString::fromLatin1(name);
    EXPECT_TRUE(Written(exposed, 1)) << name << "\n" << Lines().join('\n').toStdString();
    // The exposed line must follow the window's own line in the file.
    EXPECT_GT(Lines().indexOf(exposed), Lines().indexOf(QStringLiteral("window=") + QString::fromLatin1(name))) << name;
  }
  window_.hide();
  ASSERT_NO_FATAL_FAILURE(Show());
  EXPECT_TRUE(Written(QStringLiteral("exposed=Fsample"), 2)) << Lines().join('\n').toStdString();
  // After showing again, the latest exposed line must follow the latest window line.
  EXPECT_GT(Lines().lastIndexOf(QStringLiteral("exposed=Fsample")), Lines().lastIndexOf(QStringLiteral("window=Fsample")));
}

TEST_F(SessionSignalsTest, TheActiveWindowIsNamedAsItChanges)
{
  const auto record = StartTestSession(registry_);
  ASSERT_NE(record, nullptr);
  ASSERT_NO_FATAL_FAILURE(Show());
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_TRUE(Written(QStringLiteral("active=Fsample"), 1)) << Lines().join('\n').toStdString();
  // A dialog of the class library takes the keys, then gives them back.
  QDialog other;
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(Written(QStringLiteral("active=QDialog"), 1)) << Lines().join('\n').toStdString();
  EXPECT_TRUE(Written(QStringLiteral("inactive=Fsample"), 1)) << Lines().join('\n').toStdString();
  // A fresh reader parses the whole file; the inactive line for Fsample must not undo QDialog
  // being the active window.
  EXPECT_EQ(session_test::TSessionLines(file_).ActiveWindow(), QStringLiteral("QDialog"));
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_TRUE(Written(QStringLiteral("active=Fsample"), 2)) << Lines().join('\n').toStdString();
  EXPECT_EQ(session_test::TSessionLines(file_).ActiveWindow(), QStringLiteral("Fsample"));
}

TEST_F(SessionSignalsTest, AButtonWritesItsClickOnceTheProgramHasHandledIt)
{
  // The program's handler, made with the button, finds no line yet.
  QStringList atHandler;
  // Connected before the record starts, so this handler runs before anything the record connects
  // to the button later; at that moment the file must not yet hold the click.
  QObject::connect(button_, &QPushButton::clicked, [this, &atHandler] { atHandler = Lines(); });
  const auto record = StartTestSession(registry_);
  ASSERT_NE(record, nullptr);
  // Shown twice: each click is still written once.
  ASSERT_NO_FATAL_FAILURE(Show());
  window_.hide();
  // Shown twice, so a connection made at each show would write the click twice; the count below
  // must stay 1.
  ASSERT_NO_FATAL_FAILURE(Show());
  QTest::mouseClick(button_, Qt::LeftButton);
  const QStringList lines = Lines();
  // A non-empty list proves the handler ran, since the window lines were already in the file.
  EXPECT_FALSE(atHandler.isEmpty());
  EXPECT_FALSE(atHandler.contains(QStringLiteral("clicked=Fsample/Button1")));
  EXPECT_EQ(lines.count(QStringLiteral("clicked=Fsample/Button1")), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("clicked=Fsample/Button1"));
}

TEST_F(SessionSignalsTest, AListWritesTheLineThatBecameCurrent)
{
  const auto record = StartTestSession(registry_);
  ASSERT_NE(record, nullptr);
  ASSERT_NO_FATAL_FAILURE(Show());
  window_.hide();
  ASSERT_NO_FATAL_FAILURE(Show());
  list_->setCurrentRow(2);
  list_->setCurrentRow(0);
  const QStringList lines = Lines();
  // The line names the window/control, then the row, then the text: row 2 is "Wolf".
  EXPECT_EQ(lines.count(QStringLiteral("selected=Fsample/ListBox2 2 Wolf")), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("selected=Fsample/ListBox2 0 Lara"));
}

TEST_F(SessionRecordTest, TabHeadersStopAtTheScrollArrows)
{
  TControlRegistry registry;
  const auto record = StartTestSession(registry);
  ASSERT_NE(record, nullptr);
  QWidget window;
  window.setObjectName(QStringLiteral("Fnarrow"));
  window.setGeometry(40, 30, 300, 200);
  auto* tabs = new QTabWidget(&window);
  tabs->setGeometry(10, 10, 150, 100);
  TRegisteredWindow& reg = registry.AddWindow("Fnarrow", &window);
  for (int i = 1; i <= 6; ++i) {
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Page number %1").arg(i));
    reg.Add("TabSheet" + std::to_string(i), page, TControlKind::TabPage);
  }
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Starts at the bar's full width; the leftmost visible scroll button lowers it, and if no button
  // is visible the assertion below fails.
  int arrowsLeft = tabs->tabBar()->width();
  for (const QToolButton* arrow : tabs->tabBar()->findChildren<QToolButton*>())
    if (arrow->isVisible()) arrowsLeft = std::min(arrowsLeft, arrow->x());
  ASSERT_LT(arrowsLeft, tabs->tabBar()->width()) << "the bar shows no scroll arrows";
  // Header lines hold screen x values, so the arrows' place in the bar is shifted by the bar's
  // screen x before comparing.
  const int barLeft = tabs->tabBar()->mapToGlobal(QPoint(0, 0)).x();
  int shown = 0;
  for (const QString& line : Lines()) {
    if (!line.startsWith(QStringLiteral("tab=Fnarrow/"))) continue;
    // Field 1 of the line is "x,y,width,height".
    const QStringList n = line.section(' ', 1, 1).split(',');
    ASSERT_EQ(n.size(), 4);
    if (line.endsWith(QStringLiteral(" hidden"))) {
      // A header scrolled out of view is written hidden, with a width of 0.
      EXPECT_EQ(n[2].toInt(), 0) << line.toStdString();
      continue;
    }
    ++shown;
    // A shown header must end before the arrows: with barLeft 60 and arrowsLeft 110, a header at x
    // 120 and width 40 ends at 160, within 170.
    EXPECT_LE(n[0].toInt() + n[2].toInt(), barLeft + arrowsLeft) << line.toStdString();
  }
  EXPECT_GT(shown, 0);
}

TEST_F(SessionRecordTest, StatusTextsMessagesAndLogLinesAreWrittenAsTheyAppear)
{
  TMain_Form& main = Start();
  const auto record = StartTestSession(editor->Registry());
  ASSERT_NE(record, nullptr);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  ASSERT_TRUE(Lines().contains(QStringLiteral("window=Main_Form")));
  // The main form's controls are registered by the editor itself; the control line checked next
  // depends on this.
  ASSERT_NE(editor->Registry().Find("Main_Form", "SpeedButton1"), nullptr);
  const QStringList shown = Lines();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& l) {
    return l.startsWith(QStringLiteral("control=Main_Form/SpeedButton1 "));
  }));

  // The status index goes into the key: index 2 writes a status2= line.
  main.SetStatusText(2, QStringLiteral("Room:2 Column:3 Row:1"));
  main.SetStatusText(1, QStringLiteral("Num Items in Level:1"));
  PlainMessageBox(QStringLiteral("Error reading base level x.tr2"));
  editor->Forms().fstatus->AddLog(QStringLiteral("Building Movables..."));
  TFmessages messages(editor->Registry());
  // The question's newline is written as a backslash and an n, so the whole message stays on one
  // session line.
  messages.LayoutQuestion(QStringLiteral("Do you want to clear?\nAll is lost."), 1024, 768);

  const QStringList lines = Lines();
  for (const char* expected :
       {"status2=Room:2 Column:3 Row:1", "status1=Num Items in Level:1", "message=Error reading base level x.tr2",
        "log=Building Movables...", "message=Do you want to clear?\\nAll is lost."})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << "\n" << lines.join('\n').toStdString();
  // The plain box still reached its usual handler.
  EXPECT_EQ(user.plainMessages, std::vector<QString>{QStringLiteral("Error reading base level x.tr2")});
  Close();
}

TEST_F(SessionRecordTest, TheHookEndsWithTheRecord)
{
  TControlRegistry registry;
  // The record is ended at once; a text shown after that must not reach the file.
  StartTestSession(registry).reset();
  NoteShownText(TShownText::LogLine, QStringLiteral("after the end"));
  EXPECT_FALSE(Lines().contains(QStringLiteral("log=after the end")));
  // The other hooks stay as they were.
  PlainMessageBox(QStringLiteral("still answered"));
  // Ending the record leaves the plain message hook as it was: the box still reaches the user hook
  // once.
  EXPECT_EQ(user.plainMessages.size(), 1u);
}

}  // namespace
}  // namespace editor_test
