// Clicks beside a wall door act on what the 3D view draws, in the real
// program under X. Two rooms joined by a door overlap by two rows: room 2's
// door row lies on room 1's last inner row, room 2's first inner row on room
// 1's door row, each pair at one floor height. With room 2 current and room
// 1 shown beside it, the view draws room 2's floors there; the rooms'
// floors are textured apart, so the screen tells which room shows where. A
// Ctrl click at each such place names room 2's sector, with the neighbour
// shown and hidden; a floor of room 2 there made invisible and textured
// again, a trigger and a light placed there: each lands in room 2, as the
// saved project shows.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "edit_session.h"
#include "screen_checks.h"

namespace {

using session_test::MakeRoom;
using session_test::SolidPoint;
using session_test::TSectorName;

constexpr int kSide = 7;  // sectors each way, the border ring included

// The floors' colours: one page of the texture picture each. The view
// tints a door sector's floor magenta (the page colour without its green).
const QColor kRoom1(230, 120, 30);      // page 0: every floor of room 1
const QColor kDoorRow(200, 90, 220);    // page 1: room 2's door row
const QColor kDoorRowShown(200, 0, 220);
const QColor kBesideDoor(40, 80, 230);  // page 2: room 2's first inner row at the door
const QColor kRoom2(170, 170, 40);      // page 3: room 2's other floors
constexpr int kTolerance = 60;

class DoorPickOnX : public session_test::TEditSession {
 protected:
  // Room 1 in front, room 2 behind it, a door over columns 2 to 4 written
  // as "Door" writes it, the floors textured, room 2 current.
  QString WriteRooms()
  {
    QImage picture(256, 4 * 256, QImage::Format_RGB32);
    const QColor pages[] = {kRoom1, kDoorRow, kBesideDoor, kRoom2};
    for (int page = 0; page < 4; ++page)
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) picture.setPixelColor(x, 256 * page + y, pages[page]);
    const QString pictureFile = folder_ + "rooms.png";
    EXPECT_TRUE(picture.save(pictureFile, "PNG"));

    tcuarto_list project;
    project.RoomCount = 2;
    project.Rooms.resize(3);
    project.Rooms[1] = MakeRoom("Front", 10, 10, kSide, kSide);
    project.Rooms[2] = MakeRoom("Back", 10, 10 + kSide - 2, kSide, kSide);
    project.TextureFile.assign(pictureFile.toStdString());
    for (int c = 2; c <= 4; ++c) {
      for (auto [room, row, other] : {std::tuple{2, 1, 1}, std::tuple{1, kSide, 2}}) {
        tcuarto_sector& s = Sector(project, room, c, row);
        s.Floor = 0;
        s.Ceiling = 0;
        s.WallDoorRoom = static_cast<uint8_t>(other);
      }
    }
    for (int c = 2; c < kSide; ++c) {
      for (int r = 1; r <= kSide; ++r) {
        const bool door = c <= 4;
        int page = -1;
        if (r >= 2 && r < kSide) page = 0;
        if (r == kSide && door) page = 0;
        ApplyPage(Sector(project, 1, c, r), page);
        page = -1;
        if (r == 1 && door) page = 1;
        if (r == 2) page = door ? 2 : 3;
        if (r > 2 && r < kSide) page = 3;
        ApplyPage(Sector(project, 2, c, r), page);
      }
    }
    project.CurrentRoom = 2;
    return Write(project, "door-pick.glx");
  }

  static tcuarto_sector& Sector(tcuarto_list& project, int room, int c, int r)
  {
    return project.Rooms[static_cast<std::size_t>(room)].Sectors[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  }
  static void ApplyPage(tcuarto_sector& s, int page)
  {
    if (page < 0) return;
    for (tface_texture* f : {&s.FloorFace, &s.FloorFace2}) {
      f->Texture = static_cast<uint16_t>(page + 1);
      f->UV = {tuv{0.0f, 0.0f}, tuv{1.0f, 0.0f}, tuv{1.0f, 1.0f}, tuv{0.0f, 1.0f}};
    }
  }
};

TEST_F(DoorPickOnX, ClicksBesideTheDoorActOnTheRoomTheViewDraws)
{
  const QString file = WriteRooms();
  ASSERT_NO_FATAL_FAILURE(Start());
  Step("open, room 1 shown beside room 2, textured");
  ASSERT_NO_FATAL_FAILURE(Open(file));
  ASSERT_NO_FATAL_FAILURE(TypeNeighbour(1));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton44")));
  ASSERT_NO_FATAL_FAILURE(Tilt());
  const QRect panel = session_.ScreenRect(QStringLiteral("Main_Form/Panel1"));
  ASSERT_FALSE(panel.isEmpty());

  Step("where the view draws each of room 2's floors");
  // Room 1's floors show too: the neighbour is drawn.
  const QImage screen = ShotUntil("door-pick.png", "both rooms' floors", [&](const QImage& s) {
    return !SolidPoint(s, panel, kRoom1, kTolerance, 3).isNull() &&
           !SolidPoint(s, panel, kBesideDoor, kTolerance, 3).isNull();
  });
  struct Place {
    const char* what;
    QColor colour;
    int rowLow, rowHigh;  // the rows of room 2 the colour covers
    QPoint point;
  } places[] = {
      {"room 2's first inner row, on room 1's door row", kBesideDoor, 2, 2, {}},
      {"room 2's door row, on room 1's last inner row", kDoorRowShown, 1, 1, {}},
      {"room 2 further in", kRoom2, 2, kSide - 1, {}},
  };
  for (Place& place : places) {
    place.point = SolidPoint(screen, panel, place.colour, kTolerance, 3);
    ASSERT_FALSE(place.point.isNull()) << "the view does not show " << place.what;
  }

  // A Ctrl click names the sector and changes nothing; with the neighbour
  // shown, then hidden, then shown again.
  TSectorName besideSector;
  for (const bool hidden : {false, true}) {
    Step(hidden ? "Ctrl clicks, room 1 hidden" : "Ctrl clicks, room 1 shown");
    if (hidden) {
      ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton47")));
    }
    for (const Place& place : places) {
      const TSectorName s = Named(place.point);
      if (!hidden && &place == &places[0]) besideSector = s;
      EXPECT_EQ(s.room, 2) << place.what << (hidden ? ", room 1 hidden" : ", room 1 shown");
      EXPECT_TRUE(s.row >= place.rowLow && s.row <= place.rowHigh) << place.what << ": row " << s.row;
      if (place.colour == kBesideDoor || place.colour == kDoorRowShown) {
        EXPECT_TRUE(s.column >= 2 && s.column <= 4) << place.what << ": column " << s.column;
      }
    }
    if (hidden) {
      ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton47")));
    }
  }
  const QPoint beside = places[0].point;

  Step("a floor beside the door made invisible, then textured again");
  // Texturing Mode: a click with "Texture Zero" down hides the floor face;
  // room 1's door floor lies in its plane, drawn. With "Texture Zero" up
  // and the texture of room 2's floor further in taken by a Ctrl click
  // (the texture panel scrolls to each pick, so a tile's place on it moves),
  // a click at the same place textures room 2's face again, not room 1's.
  int mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton63")));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton46")));
  ASSERT_TRUE(session_test::ClickAt(beside));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton46")));
  const TSectorName further = Named(places[2].point);
  EXPECT_EQ(further.room, 2) << "the texture taken is not room 2's further in";
  ASSERT_TRUE(session_test::ClickAt(beside));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton63")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("a trigger beside the door");
  // Triggers mode: a click marks the sector under the pointer, "A"
  // (Do_Activate) puts a trigger on the marked sectors. Room 2's floor is
  // drawn there again: a click that goes through invisible faces meets it.
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet5")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton32")));
  TSectorName marked;
  QString answer;
  ASSERT_NO_FATAL_FAILURE(ClickForStatus(beside, QStringLiteral("status1"), answer));
  ASSERT_TRUE(session_test::ParseSector(answer, marked)) << "the click marked nothing: \"" << answer.toStdString() << "\"";
  EXPECT_EQ(marked.room, 2) << "the trigger's sector is room " << marked.room << "'s";
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton33")));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton32")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("a light beside the door");
  ASSERT_NO_FATAL_FAILURE(ShowPage(QStringLiteral("TabSheet4")));
  mark = session_.Mark();
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton48")));
  ASSERT_TRUE(session_test::ClickAt(beside));
  ASSERT_TRUE(Awaited("the light placed", QStringLiteral("status1=Lights in room:1"), mark));
  ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Main_Form/SpeedButton48")));
  EXPECT_FALSE(session_.Any(QStringLiteral("message"), mark));

  Step("the saved project");
  tcuarto_list saved = Saved(file);
  ASSERT_EQ(saved.RoomCount, 2);
  // The floor made invisible and textured again: of its two faces, the one
  // under the point holds the texture taken (page 3, the whole page), the
  // other keeps its own (page 2), none stays invisible; room 1's door floor
  // in its plane is as written.
  ASSERT_EQ(besideSector.room, 2);
  ASSERT_EQ(besideSector.row, 2);
  tcuarto_sector taken, own, room1;
  ApplyPage(taken, 3);
  ApplyPage(own, 2);
  ApplyPage(room1, 0);
  const tcuarto_sector& floor = Sector(saved, 2, besideSector.column, besideSector.row);
  int textured = 0, kept = 0;
  for (const tface_texture* f : {&floor.FloorFace, &floor.FloorFace2}) {
    EXPECT_NE(f->Texture, 9999) << "room 2's floor beside the door stays invisible";
    textured += *f == taken.FloorFace;
    kept += *f == own.FloorFace;
  }
  EXPECT_EQ(textured, 1) << "room 2's floor beside the door does not hold the texture taken";
  EXPECT_EQ(kept, 1);
  const tcuarto_sector& doorFloor = Sector(saved, 1, besideSector.column, kSide);
  EXPECT_TRUE(doorFloor.FloorFace == room1.FloorFace) << "room 1's door floor was textured";
  EXPECT_TRUE(doorFloor.FloorFace2 == room1.FloorFace2) << "room 1's door floor was textured";

  ASSERT_EQ(saved.TriggerCount, 1);
  int onRoom1 = 0;
  for (int c = 1; c <= kSide; ++c)
    for (int r = 1; r <= kSide; ++r) onRoom1 += Sector(saved, 1, c, r).Trigger != 0;
  EXPECT_EQ(onRoom1, 0) << "a trigger on room 1, where the view shows room 2";
  ASSERT_EQ(marked.room, 2);
  EXPECT_EQ(Sector(saved, 2, marked.column, marked.row).Trigger, 1);
  EXPECT_EQ(marked.row, 2);
  EXPECT_EQ(saved.Rooms[1].LightCount, 0) << "the light is in room 1";
  ASSERT_EQ(saved.Rooms[2].LightCount, 1) << "the light is not in room 2";
  EXPECT_EQ(saved.Rooms[2].Lights[1].Column, marked.column);
  EXPECT_EQ(saved.Rooms[2].Lights[1].Row, marked.row);
}

}  // namespace
