// The real program started in a folder of its own with GLOAMIX_TEST_SESSION,
// and what a test needs to drive it from outside with xdotool: the session
// file read back (control rectangles by name, status texts, messages, log
// lines), waits on it, and the X calls that click, type, focus and take
// screenshots.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QList>
#include <QStringList>
#include <utility>

namespace session_test {

// The lines of a session file.
class TSessionLines {
 public:
  explicit TSessionLines(QString file) : file_(std::move(file)) {}

  // The lines the program has finished writing.
  QStringList Read() const;
  // The number of lines written so far: waits look from such a mark on.
  int Mark() const { return static_cast<int>(Read().size()); }
  // Waits until a line from `from` on equals `line` (or, with `prefix`,
  // starts with it); returns its index, or -1 after `ms`.
  int WaitFor(const QString& line, int from, int ms = 30000, bool prefix = false) const;
  // The last line starting with `key` + "=", without the key; empty if none.
  QString Last(const QString& key) const;
  // The last `count` lines, one a line, leaving out the control and tab
  // places that every window shown writes in a block.
  QString Tail(int count) const;
  // Whether a line from `from` on starts with `key` + "=".
  bool Any(const QString& key, int from) const;
  // The last rectangle written for WINDOW/CONTROL (empty if none); `key`
  // "tab" gives a tab page's header.
  QRect Rect(const QString& control, const QString& key = QStringLiteral("control")) const;
  // The window the program last wrote as active and not since as inactive;
  // empty when it has none.
  QString ActiveWindow() const;
  // The last native id written for the window (0 if none).
  qulonglong WinId(const QString& window) const;
  // The control's rectangle where X really shows it: the window may not be
  // where the program believed when it wrote the rectangle (a window manager
  // frames and places it after it is shown; without one nothing tells the
  // program where X put it), so the control keeps its place in the window
  // and the window's place is asked of X. Empty when either is unknown.
  QRect ScreenRect(const QString& control, const QString& key = QStringLiteral("control")) const;

 private:
  QString file_;
};

// The status lines of `key` written from `from` on, without the key.
QStringList LinesOf(const TSessionLines& session, const QString& key, int from);

// The sector that a status text "Room:r Column:c Row:w" names, or none.
struct TSectorName {
  int room = 0, column = 0, row = 0;
  bool operator==(const TSectorName&) const = default;
};
bool ParseSector(const QString& text, TSectorName& sector);

// Runs xdotool with the arguments; false when it failed or hung.
bool Xdo(const QStringList& args, int ms = 15000);
// Moves the pointer to the screen point and clicks the button there.
bool ClickAt(const QPoint& p, int button = 1);
// The place of a window on the screen as X has it.
bool WindowPlace(qulonglong id, QPoint& place);
// The window that has the keyboard as X has it (0 if none or unknown).
qulonglong FocusedWindow();
// The screen's root window (0 if unknown).
qulonglong RootWindow();
// The pointer's place on the screen.
bool PointerPlace(QPoint& place);
// Saves the whole screen as a PNG.
bool Screenshot(const QString& file);

// Whether a window manager runs on the display (it says so on the root
// window): windows are then framed, placed and stacked by it.
bool WindowManagerRunning();
// The program's top windows from the bottom of the stack to its top, by
// their own ids: as the window manager keeps them, or as X stacks the root
// window's children without one.
QList<qulonglong> StackingOrder();
// The window's place on the screen with the frame a window manager put
// around it (its title bar); empty when X does not know the window.
QRect FrameRect(qulonglong window);
// The part of the screen windows are placed in: the window manager's work
// area, or the whole screen.
QRect WorkArea();
// The window's _NET_WM_STATE atoms, which tell a window manager how to keep
// it (above the other windows, modal).
QStringList WindowStates(qulonglong window);

}  // namespace session_test
