// The real program driven through the edits a level builder makes in the
// 3D view: a project written and opened, the camera tilted down on the
// floor, the floors of the view found by Ctrl clicks, shape clicks, menu
// keys, and the project saved and read back.
#pragma once

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "program_fixture.h"
#include "program_session.h"
#include "scene/project.h"
#include "scene/project_file.h"

namespace session_test {

// The README's drag down that turns the camera to look down on the floor.
inline constexpr int kTiltPixels = 40;

inline const tcuarto_sector& SectorAt(const tcuarto_list& project, const TSectorName& s)
{
  return project.Rooms[static_cast<std::size_t>(s.room)].Sectors[static_cast<std::size_t>(s.column)]
                      [static_cast<std::size_t>(s.row)];
}

inline bool Inner(const tcuarto& room, int column, int row)
{
  return column >= 2 && column < room.Width && row >= 2 && row < room.Depth;
}

class TEditSession : public TProgramSession {
 protected:
  // The project written under `name` with its rooms, room 1 current.
  QString Write(tcuarto_list& project, const char* name)
  {
    project.CurrentRoom = project.CurrentRoom == 0 ? 1 : project.CurrentRoom;
    project.Rooms.resize(static_cast<std::size_t>(project.RoomCount) + 12);
    if (project.StartSector[0] == 0) project.StartSector = {1, 2, 2};
    const QString file = folder_ + name;
    int counter = 1;
    EXPECT_TRUE(SaveProject(project, file.toStdString(), 0, 1, counter));
    return file;
  }

  // File > Open Project; with a base level named in the project, the wait
  // goes on until the level is read.
  void Open(const QString& file, bool baseLevel = false)
  {
    const int mark = session_.Mark();
    ASSERT_NO_FATAL_FAILURE(FileMenu("o"));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(mark, file));
    if (baseLevel) {
      ASSERT_TRUE(Awaited("the base level read", QStringLiteral("log=Building Movables..."), mark));
    }
    ASSERT_TRUE(Awaited("the project read", QStringLiteral("hidden=fstatus"), baseLevel ? Found() : mark));
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // Keys to the main window, handled before the next input.
  void Key(const QString& keys)
  {
    ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
    ASSERT_TRUE(Xdo({QStringLiteral("key"), keys}));
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // A right click in the 3D view, which turns the camera by nothing: as
  // every press there, it takes the keyboard from the box typed into last,
  // so that the view's keys (Up, Down, Q, ...) reach the editor.
  void KeysToTheView()
  {
    const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
    ASSERT_FALSE(panel.isEmpty());
    ASSERT_TRUE(session_test::ClickAt(panel.topLeft() + QPoint(10, 10), 3));
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // The README's drag that tilts the camera down on the floor.
  void Tilt()
  {
    const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
    ASSERT_FALSE(panel.isEmpty());
    ASSERT_NO_FATAL_FAILURE(RightDrag(panel.center(), panel.center() + QPoint(0, kTiltPixels)));
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // The sector a Ctrl click at the point names (it changes nothing); room 0
  // when the click hits no sector.
  TSectorName Named(const QPoint& p)
  {
    const int mark = session_.Mark();
    EXPECT_TRUE(Xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                     QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                     QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    Sync();
    const QStringList answers = LinesOf(session_, QStringLiteral("status2"), mark);
    TSectorName s;
    if (answers.isEmpty() || !ParseSector(answers.last(), s)) return {};
    return s;
  }

  // Points of the 3D view over inner floor sectors of the project's rooms,
  // found by Ctrl clicks over the lower part of the view, nearest first
  // (lower on the screen). Stops once `rooms` rooms have `perRoom` sectors.
  std::map<int, std::vector<std::pair<QPoint, TSectorName>>> Floors(const tcuarto_list& project, int rooms,
                                                                    std::size_t perRoom)
  {
    std::map<int, std::vector<std::pair<QPoint, TSectorName>>> found;
    const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
    const auto enough = [&] {
      if (static_cast<int>(found.size()) < rooms) return false;
      return std::all_of(found.begin(), found.end(), [&](const auto& f) { return f.second.size() >= perRoom; });
    };
    for (const int y : {88, 80, 72, 64, 56}) {
      for (const int x : {50, 36, 64, 22, 78, 10, 90}) {
        const QPoint p(panel.left() + panel.width() * x / 100, panel.top() + panel.height() * y / 100);
        const TSectorName s = Named(p);
        if (s.room < 1 || s.room > project.RoomCount) continue;
        const tcuarto& room = project.Rooms[static_cast<std::size_t>(s.room)];
        auto& list = found[s.room];
        const bool known = std::any_of(list.begin(), list.end(), [&](const auto& f) { return f.second == s; });
        if (Inner(room, s.column, s.row) && !known) list.emplace_back(p, s);
        if (enough()) return found;
      }
    }
    return found;
  }

  // A plain click at the point: a shape click on the sector it names.
  void ShapeClick(const QPoint& p, const TSectorName& sector)
  {
    const int mark = session_.Mark();
    ASSERT_TRUE(session_test::ClickAt(p));
    ASSERT_NO_FATAL_FAILURE(Sync());
    const QStringList answers = LinesOf(session_, QStringLiteral("status2"), mark);
    TSectorName clicked;
    ASSERT_TRUE(!answers.isEmpty() && ParseSector(answers.last(), clicked) && clicked == sector)
        << "step \"" << step_ << "\": the click did not reach room " << sector.room << ", column " << sector.column
        << ", row " << sector.row << "; the last pick: " << session_.Last(QStringLiteral("status2")).toStdString();
  }

  // Rooms > the item `downs` lines below "&New", through the keyboard.
  void RoomsMenu(int downs)
  {
    ASSERT_NO_FATAL_FAILURE(Focus(QStringLiteral("Main_Form")));
    const int mark = session_.Mark();
    ASSERT_TRUE(Xdo({QStringLiteral("key"), QStringLiteral("alt+r")}));
    ASSERT_TRUE(Awaited("the Rooms menu", QStringLiteral("window=QMenu"), mark));
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    for (int i = 0; i < downs; ++i) keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    ASSERT_TRUE(Xdo(keys));
    ASSERT_TRUE(Awaited("the Rooms menu closed", QStringLiteral("hidden=QMenu"), mark));
    ASSERT_NO_FATAL_FAILURE(Sync());
  }

  // Ctrl+S, and the project read back from the file.
  tcuarto_list Saved(const QString& file)
  {
    tcuarto_list read;
    Save(QFileInfo(file).fileName());
    EXPECT_EQ(LoadProject(read, file.toStdString()), 0);
    return read;
  }
};

}  // namespace session_test
