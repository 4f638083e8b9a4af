// The real program driven from outside: copied with its side files into a
// folder of its own, started with its session file, then driven through
// xdotool at the controls that file names. Every wait is on the program's
// own signals (a line of the session file, a window that X shows or
// focuses, the screen itself), never on time alone; a failure names the
// step and the wait, prints the last lines of the session file and keeps
// the run's screenshots.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "program_session.h"
#include "scene/project.h"

namespace session_test {

// A reset room of the given size (border ring included), fully lit, 3 clicks
// high at height 20, placed at (x, z) on the map.
tcuarto MakeRoom(const std::string& name, int x, int z, int width, int depth);

class TProgramSession : public ::testing::Test {
 protected:
  // The bound of a wait on the program: long enough for a busy machine, it
  // only ends a run whose signal never comes.
  static constexpr int kWaitMs = 60000;

  void SetUp() override;
  void TearDown() override;

  // Names the step under way in a failure's report.
  void Step(const char* what) { step_ = what; }

  // Waits for a line of the session from `from` on, equal to `line` (or
  // starting with it, for `prefix`). A timeout fails with the step, the
  // wait `what` and the session's last lines; Found() is the line's index.
  ::testing::AssertionResult Awaited(const char* what, const QString& line, int from, int ms = kWaitMs,
                                     bool prefix = false);
  int Found() const { return found_; }

  // The program started with its session file, its main window on the
  // screen. Started again after it ended, it writes a new session file.
  void Start();
  // Gives the keyboard to the window and waits until X has given it and the
  // program has taken the window as its active one.
  void Focus(const QString& window);
  // Waits until the window named last shown from `from` on is on the screen.
  void AwaitExposed(const QString& window, int from);

  // A click in the middle of the control.
  void Click(const QString& control, const QString& key = QStringLiteral("control"));
  // A click on a button, and the wait until the program has handled it.
  void Press(const QString& button);
  // Waits until the program has handled every input sent so far: the
  // pointer is moved off and back onto "CENTER CAMERA", whose hint the
  // status bar then shows; input is handled in the order it was sent.
  void Sync();
  // A left click at the screen point once the input before it is handled,
  // and the last text the click wrote into the status-bar panel (`panel`,
  // such as "status1"); empty when it wrote none.
  void ClickForStatus(const QPoint& at, const QString& panel, QString& answer);
  // Opens a File menu entry by its accelerator, the main window focused.
  void FileMenu(const char* letter);
  // Types a file name into the file dialog that the command after `mark`
  // opened.
  void AnswerFileDialog(int mark, const QString& file);
  // Answers the message window with the button (OK by default), after
  // checking its text.
  void AnswerMessage(int mark, const QString& text, const QString& button = QStringLiteral("Button1"));
  void SaveAs(const QString& file);
  // Ctrl+S, and the status text of the save.
  void Save(const QString& name);
  // File > Build Level: the new level's name typed into the dialog, then its
  // Build Level button.
  void Build(const QString& out);
  // Rooms > New through the Rooms group's button: the room dialog answered
  // with the sectors inside the walls and a name, then OK.
  void NewRoom(int depth, int width, const QString& name);
  // Clicks into a text or spin box and replaces what it holds.
  void TypeInto(const QString& control, const QString& text);
  // The "Neigh" box given a number, typed over what it shows.
  void TypeNeighbour(int room);
  // A drag with the right button held, with motion events on the way.
  static void RightDrag(const QPoint& a, const QPoint& b);
  // Brings the main window's page to the front.
  void ShowPage(const QString& sheet);

  // A screenshot kept under `name`.
  QString Shot(const char* name);
  // Screenshots under `name` until `shows` holds for one; a failure names
  // `what` when none did within the wait.
  QImage ShotUntil(const char* name, const char* what, const std::function<bool(const QImage&)>& shows);

  // The name the run's kept screenshots go under: the test's name.
  virtual QString RunName() const;

  // How many lines of the session file a failure prints.
  static constexpr int kTailLines = 30;
  // How long the program may take to follow X's focus before it is given again.
  static constexpr int kActivationMs = 3000;

  QTemporaryDir dir_{QStringLiteral("/tmp/gx-XXXXXX")};
  QString folder_;
  QString shots_;  // the run's screenshots, in its own folder
  QProcess program_;
  TSessionLines session_{QString()};

  std::string step_ = "start";

 private:
  void KeepShots();
  int found_ = -1;
  int starts_ = 0;
};

}  // namespace session_test
