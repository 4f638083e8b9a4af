// Rooms > Delete: refused while the project places something in the last
// room; otherwise every door, link, pick and undo copy naming it goes, and
// Undo, Redo and the next edits stay inside the rooms that are left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "door_fixture.h"

namespace door_test {
namespace {

// The floor texture word the reference rows expect on a room-1 sector whose floor door to room 3
// went with the delete.
constexpr uint16_t kCurrentPageWord = 6;  // page 5 of the texture panel

// Each test starts with room 3 placed as the last room, room 1 current and room 2 the neighbour,
// so DeleteLastRoom always targets room 3.
class RoomDelete : public DoorTest {
 protected:
  RoomDelete()
  {
    Place(3, kRoom3);
    project.CurrentRoom = 1;
    Neighbour(2);
  }
};

// Each row puts something in room 3; the refused delete must leave the payload byte for byte, ask
// no question and show exactly one message counting each kind found.
TEST_F(RoomDelete, AnythingPlacedInTheRoomRefusesTheDelete)
{
  const struct {
    const char* what;
    std::function<void(tcuarto_list&)> place;
    std::string message;
  } rows[] = {
      {"an item",
       [](tcuarto_list& p) {
         // Item 1 lies in room 1 and is not counted, so the message reads 1 item(s), not 2.
         p.ItemCount = 2;
         p.Items[1].Room = 1;
         p.Items[2].Room = 3;
       },
       "Room 3 cannot be deleted while it holds 1 item(s)."},
      {"a camera",
       [](tcuarto_list& p) {
         p.CameraCount = 1;
         p.Cameras[1].Room = 3;
       },
       "Room 3 cannot be deleted while it holds 1 camera(s)."},
      {"a flyby camera",
       [](tcuarto_list& p) {
         p.FlybyCount = 1;
         p.Flybys[1].Room = 3;
       },
       "Room 3 cannot be deleted while it holds 1 flyby camera(s)."},
      {"two sound sources",
       [](tcuarto_list& p) {
         p.SoundCount = 2;
         p.Sounds[1].Room = 3;
         p.Sounds[2].Room = 3;
       },
       "Room 3 cannot be deleted while it holds 2 sound source(s)."},
      {"a trigger on a sector",
       [](tcuarto_list& p) { p.Rooms[3].Sectors[2][3].Trigger = 1; },
       "Room 3 cannot be deleted while it holds 1 trigger(s)."},
      {"an item and a trigger",
       [](tcuarto_list& p) {
         // With two kinds found, the message lists them joined by ", ", items before triggers.
         p.ItemCount = 1;
         p.Items[1].Room = 3;
         p.Rooms[3].Sectors[4][4].Trigger = 2;
       },
       "Room 3 cannot be deleted while it holds 1 item(s), 1 trigger(s)."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Room 3 is placed again and all four counts are zeroed, so one row's objects do not add to
    // the next row's counts.
    Place(3, kRoom3);
    project.ItemCount = project.CameraCount = project.FlybyCount = project.SoundCount = 0;
    r.place(project);
    messages.clear();
    confirms.clear();
    // Comparing the whole payload shows the refusal wrote nothing anywhere.
    const std::vector<uint8_t> before = Payload();
    doors.DeleteLastRoom();
    EXPECT_EQ(Payload(), before);
    EXPECT_EQ(project.RoomCount, 3);
    EXPECT_TRUE(confirms.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], r.message);
  }
}

// Item 2 names room 3 but lies past ItemCount 1, and the only camera is in room 2, so nothing
// refuses and the count drops from 3 to 2.
TEST_F(RoomDelete, ObjectsOfOtherRoomsOrPastTheCountDoNotRefuseIt)
{
  project.ItemCount = 1;
  project.Items[1].Room = 1;
  project.Items[2].Room = 3;  // past the count: no item
  project.CameraCount = 1;
  project.Cameras[1].Room = 2;
  doors.DeleteLastRoom();
  EXPECT_EQ(project.RoomCount, 2);
}

TEST_F(RoomDelete, TheLastRemainingRoomAndACancelStay)
{
  // A cancelled question leaves everything as it was, but the question is still asked once.
  confirmAnswer = false;
  const std::vector<uint8_t> before = Payload();
  doors.DeleteLastRoom();
  EXPECT_EQ(Payload(), before);
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_EQ(confirms[0], kDeleteQuestion);

  confirmAnswer = true;
  confirms.clear();
  // With one room left, the delete does nothing and asks nothing.
  project.RoomCount = 1;
  const std::vector<uint8_t> single = Payload();
  doors.DeleteLastRoom();
  EXPECT_EQ(Payload(), single);
  EXPECT_TRUE(confirms.empty());
}

TEST_F(RoomDelete, TheLastRoomGoesWhicheverRoomIsCurrent)
{
  project.CurrentRoom = 1;
  log.clear();
  doors.DeleteLastRoom();
  EXPECT_EQ(project.RoomCount, 2);
  // Three entries remain: slot 0 plus rooms 1 and 2.
  EXPECT_EQ(project.Rooms.size(), 3u);
  // Room 1 was current, yet both the project and the scene end on room 2, the new last room.
  EXPECT_EQ(project.CurrentRoom, 2);
  EXPECT_EQ(scene.CurrentRoom, 2);
  EXPECT_EQ(roomDeleted, 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "click SpeedButton45"), log.end());
  // The neighbour names a room that is still there and stays.
  EXPECT_EQ(project.NeighbourRoom, 2);
}

// Each kind of reference to the deleted room, and what it must become.
TEST_F(RoomDelete, EveryReferenceToTheRoomGoes)
{
  // Each row rebuilds the three rooms, makes one kind of reference to room 3, deletes it, runs its
  // own check, and then checks that no sector door in rooms 1 and 2 names room 3.
  const struct {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> check;
  } rows[] = {
      {"a floor door above it",
       [this] {
         Neighbour(3);
         Block(4, 4, 5, 5);
         doors.Door();
       },
       [this] {
         EXPECT_EQ(At(1, 4, 4).FloorDoorRoom, 0);
         EXPECT_EQ(At(1, 5, 5).FloorFace.Texture, kCurrentPageWord);
       }},
      {"a split floor door above it",
       [this] {
         Neighbour(3);
         // SpeedButton40 held down makes the door triangular, so the check also expects FloorSplit
         // cleared.
         host.down = {"SpeedButton40"};
         Block(4, 4, 4, 4);
         doors.Door();
       },
       [this] {
         EXPECT_EQ(At(1, 4, 4).FloorDoorRoom, 0);
         EXPECT_EQ(At(1, 4, 4).FloorSplit, 0);
         EXPECT_EQ(At(1, 4, 4).FloorFace.Texture, kCurrentPageWord);
       }},
      {"a wall door beside it",
       [this] {
         // Room 3 takes room 2's layout, beside room 1, so a wall door on room 1's column 10, rows
         // 3 to 6, is allowed.
         Place(3, kRoom2);
         Neighbour(3);
         Block(10, 3, 10, 6);
         doors.Door();
       },
       [this] {
         for (int z = 3; z <= 6; ++z) {
           EXPECT_EQ(At(1, 10, z).WallDoorRoom, 0);
           EXPECT_EQ(At(1, 10, z).Floor, 3);
           EXPECT_EQ(At(1, 10, z).Ceiling, 0);
         }
       }},
      {"a ceiling door below it, made by hand",
       [this] { At(2, 3, 3).CeilingDoorRoom = 3; },
       [this] { EXPECT_EQ(At(2, 3, 3).CeilingDoorRoom, 0); }},
      {"an alternate room",
       [this] { Room(1).AlternateRoom = 3; },
       [this] { EXPECT_EQ(Room(1).AlternateRoom, 0); }},
      {"portal views into it",
       [this] {
         // Two of the three portals target room 3; the check expects the survivor moved to slot 1,
         // the count 1, CurrentPortal pulled back from 3 to 1 and slot 2 reset to an empty portal.
         tcuarto& r = Room(2);
         r.PortalCount = 3;
         r.CurrentPortal = 3;
         r.Portals[1].TargetRoom = 3;
         r.Portals[2].TargetRoom = 1;
         r.Portals[3].TargetRoom = 3;
       },
       [this] {
         const tcuarto& r = Room(2);
         EXPECT_EQ(r.PortalCount, 1);
         EXPECT_EQ(r.CurrentPortal, 1);
         EXPECT_EQ(r.Portals[1].TargetRoom, 1);
         EXPECT_EQ(r.Portals[2], tcuarto_portal{});
       }},
      {"the start sector",
       [this] { project.StartSector = {3, 4, 5}; },
       [this] { EXPECT_EQ(project.StartSector, (std::array<int16_t, 3>{1, 2, 2})); }},
      {"the neighbour",
       [this] { Neighbour(3); },
       [this] { EXPECT_EQ(project.NeighbourRoom, 0); }},
      {"the copied block",
       [this] { sectors.CopiedBlock = {3, 2, 2, 3, 3}; },
       [this] { EXPECT_EQ(sectors.CopiedBlock, (std::array<int, 5>{})); }},
      {"the last pick",
       [this] {
         input->LastPickRoom = 3;
         input->LastPickColumn = 2;
         input->LastPickRow = 2;
       },
       [this] { EXPECT_EQ(input->LastPickRoom, 0); }},
      {"the room filter",
       [this] { scene.RoomFilter = "1,3,2-3,3-5,"; },
       [this] { EXPECT_EQ(scene.RoomFilter, "1,2-2,"); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Place(1, kRoom1);
    Place(2, kRoom2);
    Place(3, kRoom3);
    project.CurrentRoom = 1;
    Neighbour(2);
    r.arrange();
    doors.DeleteLastRoom();
    ASSERT_EQ(project.RoomCount, 2);
    r.check();
    // Nothing left names room 3.
    for (int room : {1, 2})
      for (const auto& column : Room(room).Sectors)
        for (const tcuarto_sector& s : column) {
          EXPECT_NE(s.WallDoorRoom, 3);
          EXPECT_NE(s.FloorDoorRoom, 3);
          EXPECT_NE(s.CeilingDoorRoom, 3);
        }
  }
}

// An undo copy goes (Depth 0) when it holds room 3 itself or room 2, whose door to room 3 the
// delete changed; room 1's copy stays.
TEST_F(RoomDelete, UndoCopiesOfTheRoomOrOfAChangedPartnerAreEmptied)
{
  const struct {
    const char* what;
    int snapshot;
    bool doorToRoom2;
    bool emptied;
  } rows[] = {
      {"the deleted room", 3, false, true},
      {"a partner whose door went", 2, true, true},
      {"an untouched room", 1, true, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Place(1, kRoom1);
    Place(2, kRoom2);
    Place(3, kRoom3);
    // Room 2 gets a ceiling door into room 3, so the delete must change room 2.
    if (r.doorToRoom2) At(2, 3, 3).CeilingDoorRoom = 3;
    sectors.Snapshot(r.snapshot);
    // The edit after the snapshot gives Undo something to put back.
    At(r.snapshot, 2, 2).Floor = 1;  // an edit after the snapshot
    doors.DeleteLastRoom();
    ASSERT_EQ(project.RoomCount, 2);
    EXPECT_EQ(UndoRoom.Depth == 0, r.emptied);
    // Undo and Redo never write past the rooms, nor bring the door back.
    const size_t rooms = project.Rooms.size();
    // Undo and Redo after the delete must keep the room vector's size and must not bring room 2's
    // ceiling door back.
    sectors.Undo();
    sectors.Redo();
    EXPECT_EQ(project.Rooms.size(), rooms);
    EXPECT_EQ(At(2, 3, 3).CeilingDoorRoom, 0);
  }
}

TEST_F(RoomDelete, UndoOfARoomNumberPastTheCountDoesNothing)
{
  sectors.Snapshot(3);
  // RoomCount is lowered directly, so the undo copy of room 3 now points past the rooms.
  project.RoomCount = 2;  // as if the room went without the delete's care
  const std::vector<uint8_t> before = Payload();
  sectors.Undo();
  sectors.Redo();
  EXPECT_EQ(Payload(), before);
}

// Numbers at or above the deleted room go: "4," empties and "1-5," becomes "1-2,". Reversed ranges
// such as "5-1," stay, and so do words such as "ALL" and "x".
TEST(RoomFilter, NumbersOfTheDeletedRoomAreDropped)
{
  const struct {
    const char* filter;
    int room;
    const char* result;
  } rows[] = {
      {"", 3, ""},
      {"ALL,", 3, "ALL,"},
      {"1,2,", 3, "1,2,"},
      {"3,", 3, ""},
      {"1,3,2,", 3, "1,2,"},
      {"4,", 3, ""},
      {"1-5,", 3, "1-2,"},
      {"3-5,", 3, ""},
      {"5-1,", 3, "5-1,"},
      {" 3 ,2", 3, "2"},
      {"x,3,", 3, "x,"},
      {"2", 3, "2"},
      {"3", 3, ""},
  };
  // The spaced case " 3 ,2" gives "2", so the spaces around a dropped number go with it.
  for (const auto& r : rows) EXPECT_EQ(FilterWithoutRoom(r.filter, r.room), r.result) << r.filter;
}

}  // namespace
}  // namespace door_test
