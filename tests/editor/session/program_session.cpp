/*
 * Reads back the session file the program writes and answers the fixture's questions about it, and
 * wraps the X command-line tools (xdotool, xprop, xwininfo, import) that find, click and
 * photograph windows. Each TSessionLines query rereads the whole file through Read, so it sees
 * every line finished so far, and the class keeps no state beyond the file name. Waits poll the
 * file every 50 ms. Control rectangles are written in the program's own coordinates; ScreenRect
 * joins them with the window place X reports, through WinId and WindowPlace, to give points
 * xdotool can click. Every tool runs as a child process with a time bound, and a failed or
 * timed-out run gives an empty, zero or false answer.
 */
#include "program_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>

namespace session_test {

QStringList TSessionLines::Read() const
{
  QFile in(file_);
  if (!in.open(QIODevice::ReadOnly)) return {};
  // The program may be in the middle of writing: every entry it has
  // finished ends with a line break, and only those count.
  QByteArray all = in.readAll();
  // lastIndexOf gives -1 when there is no break at all, so the text is emptied; "a\nb\nc" keeps
  // "a\nb\n".
  all.truncate(all.lastIndexOf('\n') + 1);
  // Skipping empty parts drops the piece after the final break and any blank lines, so indices
  // count only written lines, the same way for Mark and for every wait.
  return QString::fromUtf8(all).split('\n', Qt::SkipEmptyParts);
}

int TSessionLines::WaitFor(const QString& line, int from, int ms, bool prefix) const
{
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    const QStringList lines = Read();
    // A negative `from` counts as 0; a match before `from` is ignored even when it is the only
    // one.
    for (int i = std::max(from, 0); i < lines.size(); ++i)
      if (prefix ? lines[i].startsWith(line) : lines[i] == line) return i;
    // The time is checked after a full scan, so even a bound of 0 ms looks at the file once.
    if (clock.elapsed() > ms) return -1;
    QThread::msleep(50);
  }
}

QString TSessionLines::Last(const QString& key) const
{
  const QStringList lines = Read();
  const QString head = key + '=';
  // Scanning from the end gives the latest value: "a=1" then "a=2" gives "2"; the '=' in `head`
  // keeps key "status" from matching "status1=...".
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->startsWith(head)) return it->mid(head.size());
  return {};
}

QString TSessionLines::Tail(int count) const
{
  QStringList kept;
  const QStringList lines = Read();
  // The loop stops as soon as `count` lines are kept; prepending restores file order.
  for (auto it = lines.rbegin(); it != lines.rend() && kept.size() < count; ++it)
    if (!it->startsWith(QStringLiteral("control=")) && !it->startsWith(QStringLiteral("tab="))) kept.prepend(*it);
  return kept.join('\n');
}

bool TSessionLines::Any(const QString& key, int from) const
{
  const QStringList lines = Read();
  for (int i = std::max(from, 0); i < lines.size(); ++i)
    if (lines[i].startsWith(key + '=')) return true;
  return false;
}

QRect TSessionLines::Rect(const QString& control, const QString& key) const
{
  const QStringList lines = Read();
  // The trailing space keeps "W/Button1" from matching a line for "W/Button10".
  const QString head = key + '=' + control + ' ';
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!it->startsWith(head)) continue;
    // Only the first word after the name is read: "control=Main/OK 10,20,80,24" gives QRect(10,
    // 20, 80, 24), that is x, y, width, height.
    const QStringList n = it->mid(head.size()).section(' ', 0, 0).split(',');
    // A malformed latest line gives an empty rectangle; older lines for the control are not tried.
    if (n.size() != 4) return {};
    return QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
  }
  return {};
}

QString TSessionLines::ActiveWindow() const
{
  // The program may write the window that becomes active before the one
  // that stops being so.
  QString active;
  for (const QString& line : Read()) {
    // Seven is the length of "active="; a later active line replaces the earlier one.
    if (line.startsWith(QStringLiteral("active="))) active = line.mid(7);
    else if (line.startsWith(QStringLiteral("inactive=")) && line.mid(9) == active) active.clear();
  }
  return active;
}

qulonglong TSessionLines::WinId(const QString& window) const
{
  const QStringList lines = Read();
  // The '/' ends the window name, so "Main" does not match "winid=MainX/...".
  const QString head = QStringLiteral("winid=") + window + '/';
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->startsWith(head)) return it->mid(head.size()).toULongLong();
  // Zero also comes back when the id after the '/' does not parse as a number.
  return 0;
}

QRect TSessionLines::ScreenRect(const QString& control, const QString& key) const
{
  // The window is the part of the control name before its first '/'.
  const QString window = control.section('/', 0, 0);
  QPoint place;
  if (!WindowPlace(WinId(window), place)) return {};
  // The last rectangle written, and the window's place as the program had it
  // then (the geometry line written before it): a window manager moves a
  // window after the program has written its first places.
  const QStringList lines = Read();
  const QString head = key + '=' + control + ' ';
  const QString geometry = QStringLiteral("geometry=") + window + '/';
  // Scan back to the latest rectangle for the control, then on back from there to the geometry
  // line that precedes it.
  int at = static_cast<int>(lines.size()) - 1;
  while (at >= 0 && !lines[at].startsWith(head)) --at;
  if (at < 0) return {};
  const QStringList r = lines[at].mid(head.size()).section(' ', 0, 0).split(',');
  if (r.size() != 4) return {};
  const QRect rect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
  // A rectangle written with no width or height gives an empty result.
  if (rect.isEmpty()) return {};
  for (; at >= 0; --at) {
    if (!lines[at].startsWith(geometry)) continue;
    const QStringList n = lines[at].mid(geometry.size()).split(',');
    if (n.size() != 4) return {};
    // Shift by how far X's place differs from the program's: a rectangle at (10,20) written when
    // geometry said (100,50), with X reporting (104,72), ends at (14,42).
    return rect.translated(place - QPoint(n[0].toInt(), n[1].toInt()));
  }
  // No geometry line before the rectangle gives an empty result.
  return {};
}

namespace {

// xdotool's "--shell" answer: the value of each "NAME=value" line.
bool ShellValues(const QStringList& args, const QStringList& names, QList<qlonglong>& values)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(15000) || p.exitCode() != 0) return false;
  // Values start at zero, one for each name, whatever the output holds.
  values = QList<qlonglong>(names.size(), 0);
  QList<bool> seen(names.size(), false);
  for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split('\n'))
    for (int i = 0; i < names.size(); ++i)
      if (line.startsWith(names[i] + '=')) values[i] = line.mid(names[i].size() + 1).toLongLong(&seen[i]);
  // True only when every name was found and parsed.
  return !seen.contains(false);
}

}  // namespace

namespace {

// A program's standard output, or empty when it failed.
QString Output(const QString& program, const QStringList& args)
{
  QProcess p;
  p.start(program, args);
  // A crash or a non-zero exit also gives empty, so callers cannot tell failure from empty output.
  if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The numbers of a root or window property as xprop prints it
// ("NAME(TYPE) = 1, 2, 3" or "... # 0x1, 0x2"); empty when it is not set.
QList<qlonglong> PropertyNumbers(const QStringList& where, const QString& name)
{
  const QString line = Output(QStringLiteral("xprop"), where + QStringList{name}).trimmed();
  // Taking the later of '=' and '#' handles both printed forms, since the sign that is absent
  // gives -1; with neither sign the result is empty.
  const int at = std::max(line.indexOf('='), line.indexOf('#'));
  if (!line.startsWith(name) || at < 0) return {};
  QList<qlonglong> numbers;
  for (const QString& part : line.mid(at + 1).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const QString t = part.trimmed();
    // Parts with "0x" are read as hexadecimal, others as decimal; a single bad part empties the
    // whole list.
    const qlonglong n = t.startsWith(QStringLiteral("0x")) ? t.mid(2).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok) return {};
    numbers.push_back(n);
  }
  return numbers;
}

// A value xwininfo prints as "  Name:  value".
int InfoValue(const QString& info, const QString& name, bool& ok)
{
  for (const QString& line : info.split('\n')) {
    const QString t = line.trimmed();
    // The first line starting with the name and ':' wins; trimming makes any indent acceptable.
    if (t.startsWith(name + ':')) return t.mid(name.size() + 1).trimmed().toInt(&ok);
  }
  ok = false;
  return 0;
}

// The window's client area on the screen as xwininfo gives it; empty when X
// does not know the window.
QRect ClientRect(qulonglong window)
{
  // An id of 0, which WinId gives for an unknown window, skips running xwininfo.
  if (window == 0) return {};
  const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
  bool ok[4] = {};
  const QRect client(InfoValue(info, QStringLiteral("Absolute upper-left X"), ok[0]),
                     InfoValue(info, QStringLiteral("Absolute upper-left Y"), ok[1]),
                     InfoValue(info, QStringLiteral("Width"), ok[2]), InfoValue(info, QStringLiteral("Height"), ok[3]));
  // A value missing from the output makes the whole rectangle empty.
  return ok[0] && ok[1] && ok[2] && ok[3] ? client : QRect();
}

}  // namespace

bool WindowPlace(qulonglong id, QPoint& place)
{
  // The client area's place on the root window as X translates it, also
  // when a window manager has put it into a frame.
  const QRect client = ClientRect(id);
  // isEmpty is also true for a window with no width or height, which therefore counts as unknown.
  if (client.isEmpty()) return false;
  place = client.topLeft();
  return true;
}

bool PointerPlace(QPoint& place)
{
  QList<qlonglong> xy;
  if (!ShellValues({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}, {QStringLiteral("X"), QStringLiteral("Y")},
                   xy))
    return false;
  place = QPoint(static_cast<int>(xy[0]), static_cast<int>(xy[1]));
  return true;
}

namespace {

// xdotool's answer when it is one window id.
qulonglong XdoWindow(const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(15000) || p.exitCode() != 0) return 0;
  // Output that is not a number gives 0, the same as a failed run.
  return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toULongLong();
}

}  // namespace

qulonglong FocusedWindow()
{
  return XdoWindow({QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
}

qulonglong RootWindow()
{
  // A search that goes no deeper than the root finds the root alone.
  return XdoWindow({QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("0"), QString()});
}

bool Xdo(const QStringList& args, int ms)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  // On timeout the child is killed and reaped before returning false, so no xdotool run outlives
  // the call.
  if (!p.waitForFinished(ms)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ClickAt(const QPoint& p, int button)
{
  // Move and click go in one xdotool run, so the click lands where the pointer was moved.
  return Xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
              QString::number(button)});
}

bool Screenshot(const QString& file)
{
  QProcess p;
  p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
  return p.waitForFinished(30000) && p.exitCode() == 0;
}

bool WindowManagerRunning()
{
  return !PropertyNumbers({QStringLiteral("-root")}, QStringLiteral("_NET_SUPPORTING_WM_CHECK")).isEmpty();
}

QList<qulonglong> StackingOrder()
{
  QList<qulonglong> order;
  // With a window manager its stacking list is taken as given; without one the root's children
  // come from xwininfo.
  if (WindowManagerRunning()) {
    for (qlonglong id : PropertyNumbers({QStringLiteral("-root")}, QStringLiteral("_NET_CLIENT_LIST_STACKING")))
      order.push_back(static_cast<qulonglong>(id));
    return order;
  }
  for (const QString& line : Output(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                                 .split('\n')) {
    const QString t = line.trimmed();
    // Only lines that begin with a hex id are window entries; header lines are skipped.
    if (!t.startsWith(QStringLiteral("0x"))) continue;
    bool ok = false;
    const qulonglong id = t.section(' ', 0, 0).toULongLong(&ok, 16);
    if (ok) order.push_back(id);
  }
  // xwininfo lists the children top first.
  std::reverse(order.begin(), order.end());
  return order;
}

QRect FrameRect(qulonglong window)
{
  const QRect client = ClientRect(window);
  if (client.isEmpty()) return {};
  // Left, right, top, bottom; none without a window manager.
  const QList<qlonglong> extents =
      PropertyNumbers({QStringLiteral("-id"), QString::number(window)}, QStringLiteral("_NET_FRAME_EXTENTS"));
  // Without four extents the client area is the frame.
  if (extents.size() != 4) return client;
  // Left and top grow outwards, right and bottom extend the size: client (100,50,200,100) with
  // extents 2,2,28,2 gives (98,22,204,130).
  return client.adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                         static_cast<int>(extents[3]));
}

QStringList LinesOf(const TSessionLines& session, const QString& key, int from)
{
  QStringList found;
  const QStringList lines = session.Read();
  for (int i = std::max(from, 0); i < lines.size(); ++i)
    if (lines[i].startsWith(key + '=')) found << lines[i].mid(key.size() + 1);
  return found;
}

bool ParseSector(const QString& text, TSectorName& sector)
{
  // Exactly three space-separated parts are required: "Room:1 Column:2 Row:3" gives room 1, column
  // 2, row 3; only the first label is checked.
  const QStringList parts = text.split(' ');
  if (parts.size() != 3 || !parts[0].startsWith(QStringLiteral("Room:"))) return false;
  bool ok[3] = {};
  sector.room = parts[0].section(':', 1).toInt(&ok[0]);
  sector.column = parts[1].section(':', 1).toInt(&ok[1]);
  sector.row = parts[2].section(':', 1).toInt(&ok[2]);
  return ok[0] && ok[1] && ok[2];
}

QRect WorkArea()
{
  const QList<qlonglong> area = PropertyNumbers({QStringLiteral("-root")}, QStringLiteral("_NET_WORKAREA"));
  // The first four numbers are the first desktop's area.
  if (area.size() >= 4)
    return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                 static_cast<int>(area[3]));
  // Without a work area the whole root window, placed at the origin, is used.
  const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
  bool ok[2] = {};
  const QRect screen(0, 0, InfoValue(info, QStringLiteral("Width"), ok[0]), InfoValue(info, QStringLiteral("Height"), ok[1]));
  return ok[0] && ok[1] ? screen : QRect();
}

QStringList WindowStates(qulonglong window)
{
  const QString line =
      Output(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")})
          .trimmed();
  // Text after the first '=', split at commas with spaces removed; an output with no '=' gives an
  // empty list.
  return line.section('=', 1).split(',', Qt::SkipEmptyParts).replaceInStrings(QStringLiteral(" "), QString());
}

}  // namespace session_test
