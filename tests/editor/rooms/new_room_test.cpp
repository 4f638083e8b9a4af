// New room: the proposed place by the New button's menu and from the map's
// rubber band, the dialog's limits, the name, the current and neighbour room,
// the room count's byte.
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

class NewRoomTest : public RoomTest {};

// One placement case: the checked menu item, the current room's place and size, and the X, Y, Z
// the dialog should propose.
struct PlaceCase {
  TNewRoomPlace place;
  int x, y, z, width, depth, height;  // the current room
  int wantX, wantY, wantZ;             // the proposal shown in the dialog
};

TEST_F(NewRoomTest, ProposesThePlaceByTheCheckedItemWithinItsLimits)
{
  // Front and Right put the new room against the far side, sharing one wall: Z 10 + Depth 11 − 2 =
  // 19, X 10 + Width 8 − 2 = 16. Up puts it on top: Y 20 + Height 3 = 23. The second row of each
  // pair runs past the limits and is cut: Z 115 + 9 = 124 becomes 120, X 118 + 6 = 124 becomes
  // 120, and Y 60 + 5 = 65 becomes 62.
  const PlaceCase cases[] = {
      {TNewRoomPlace::Front, 10, 32, 10, 6, 11, 3, 10, 32, 19},
      {TNewRoomPlace::Front, 10, 32, 115, 6, 11, 3, 10, 32, 120},
      {TNewRoomPlace::Right, 10, 32, 10, 8, 5, 3, 16, 32, 10},
      {TNewRoomPlace::Right, 118, 32, 10, 8, 5, 3, 120, 32, 10},
      {TNewRoomPlace::Up, 10, 20, 10, 6, 5, 3, 10, 23, 10},
      {TNewRoomPlace::Up, 10, 60, 10, 6, 5, 5, 10, 62, 10},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.place));
    SetRoom(1, c.x, c.y, c.z, c.width, c.depth, c.height);
    rooms.NewRoomPlace = c.place;
    // Cancelling leaves the project as it was, so every case starts from the same two rooms.
    dialog = [](TRoomDialogFields&) { return false; };
    rooms.NewRoom();
    EXPECT_EQ(lastShown.X, c.wantX);
    EXPECT_EQ(lastShown.Y, c.wantY);
    EXPECT_EQ(lastShown.Z, c.wantZ);
    EXPECT_EQ(project.RoomCount, 2);  // cancelled
  }
}

TEST_F(NewRoomTest, NonePlacementKeepsTheDialogsLastValues)
{
  rooms.NewRoomPlace = TNewRoomPlace::None;
  rooms.Dialog.X = 44;
  rooms.Dialog.Y = 7;
  rooms.Dialog.Z = 55;
  dialog = [](TRoomDialogFields&) { return false; };
  rooms.NewRoom();
  EXPECT_EQ(lastShown.X, 44);
  EXPECT_EQ(lastShown.Y, 7);
  EXPECT_EQ(lastShown.Z, 55);
  // The name is proposed fresh from the count: with two rooms, the next is Room #3.
  EXPECT_EQ(lastShown.Name, "Room #3");
}

struct BandCase {
  TRect band;  // map-surface pixels, corners in any order
  int x, z, width, depth;
};

TEST_F(NewRoomTest, TheMapBandGivesPlaceAndSize)
{
  // The first two rows are one rectangle dragged both ways, and they must give the same room. The
  // third lies at the low corner and yields the smallest room at 0, 0. The fourth's tall band
  // yields Z 0 and a size held at 18 by 18.
  const BandCase cases[] = {
      {{100, 1000, 160, 1100}, 9, 9, 7, 11},
      {{160, 1100, 100, 1000}, 9, 9, 7, 11},   // dragged the other way
      {{0, 1195, 5, 1199}, 0, 0, 1, 1},         // clamped to the ranges
      {{100, 0, 900, 1190}, 9, 0, 18, 18},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.band.Left);
    bool taken = false;
    // The hook hands NewRoom a band as if it had been drawn on the map; returning true tells
    // NewRoom that a band was taken.
    rooms.Hooks.TakeMapBand = [&](TRect& band) {
      band = c.band;
      taken = true;
      return true;
    };
    dialog = [](TRoomDialogFields&) { return false; };
    rooms.NewRoom();
    EXPECT_TRUE(taken);
    EXPECT_EQ(lastShown.X, c.x);
    EXPECT_EQ(lastShown.Z, c.z);
    EXPECT_EQ(lastShown.Width, c.width);
    EXPECT_EQ(lastShown.Depth, c.depth);
  }
}

TEST_F(NewRoomTest, OkAppendsTheRoomMakesItCurrentAndTheLastRoomItsNeighbour)
{
  SetRoom(2, 10, 32, 10, 6, 11, 3);
  project.CurrentRoom = 2;
  UndoRoom = Room(1);
  UndoRoomNumber = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 3;
  // The dialog's sizes are inner ones: 4 by 3 becomes a room of Width 6 and Depth 5, with one wall
  // sector on each side. The Height of 2 is kept as given.
  dialog = [](TRoomDialogFields& f) {
    f.Width = 4;
    f.Depth = 3;
    f.Height = 2;
    f.Water = true;
    f.AmbientLevel = 20;
    return true;
  };
  rooms.NewRoom();
  ASSERT_EQ(project.RoomCount, 3);
  const tcuarto& r = Room(3);
  EXPECT_EQ(r.Name.str(), "Room #3");
  EXPECT_EQ(r.Width, 6);
  EXPECT_EQ(r.Depth, 5);
  EXPECT_EQ(r.Height, 2);
  EXPECT_EQ(r.Water, 1);
  EXPECT_EQ(r.AmbientLevel, 20);
  EXPECT_EQ(r.EndMark, kEndMark);
  // X 10 and Z 19 put the room in front of room 2: Z 10 + 11 − 2.
  EXPECT_EQ(r.X, 10);
  EXPECT_EQ(r.Z, 19);
  // A fresh grid of the new size: walls on the ring, floor inside.
  ASSERT_EQ(r.Sectors.size(), 7u);
  EXPECT_EQ(r.Sectors[1][3].Floor, 2);
  EXPECT_EQ(r.Sectors[3][3].Floor, 0);
  EXPECT_EQ(project.CurrentRoom, 3);
  EXPECT_EQ(scene.CurrentRoom, 3);
  EXPECT_EQ(project.NeighbourRoom, 2);
  EXPECT_EQ(lines.back(), "Room #3");
  EXPECT_EQ(selectedLine, 2);
  EXPECT_EQ(UndoRoom.Depth, 0);
  EXPECT_EQ(input->LastPickColumn, 0);
  EXPECT_EQ(input->LastPickRow, 0);
  EXPECT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), (std::array<int, 3>{10, 32, 19}));
}

TEST_F(NewRoomTest, TheFirstRoomOfAProjectHasNoNeighbour)
{
  // With no room at all there is nothing to stand next to, so NeighbourRoom stays 0 and numbering
  // starts at 1.
  project.RoomCount = 0;
  rooms.NewRoomPlace = TNewRoomPlace::Front;
  rooms.NewRoom();
  ASSERT_EQ(project.RoomCount, 1);
  EXPECT_EQ(project.NeighbourRoom, 0);
  EXPECT_EQ(Room(1).Name.str(), "Room #1");
}

TEST_F(NewRoomTest, NothingHappensAt255Rooms)
{
  // The room count is a byte. At 255 rooms, New, Clone and MkRoom all return before any dialog and
  // leave the payload untouched.
  AddRooms(255);
  const auto before = Payload();
  rooms.NewRoom();
  rooms.Clone();
  Highlight(2, 2, 3, 3, true);
  rooms.MkRoom();
  EXPECT_EQ(project.RoomCount, 255);
  EXPECT_EQ(dialogRuns, 0);
  EXPECT_EQ(Payload(), before);
  // One below: the last room can still be made.
  project.RoomCount = 254;
  rooms.NewRoom();
  EXPECT_EQ(project.RoomCount, 255);
}

struct LimitCase {
  int height, y, x, z;
  int wantY, wantX, wantZ;
};

TEST_F(NewRoomTest, TheRoomStaysInsideTheMapAndTheLevelsHeights)
{
  // Y must stay at least 1 and Y + Height at most 64. Height 5 at Y 63 moves to 59, Height 1 fits
  // at 63, and Y −8 becomes 1. X and Z are held to 0..120, so 200 gives 120 and −4 gives 0.
  const LimitCase cases[] = {
      {5, 63, 10, 10, 59, 10, 10},
      {1, 63, 10, 10, 63, 10, 10},
      {3, 1, 200, -4, 1, 120, 0},
      {2, -8, 0, 120, 1, 0, 120},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.y);
    dialog = [&](TRoomDialogFields& f) {
      f.Height = c.height;
      f.Y = c.y;
      f.X = c.x;
      f.Z = c.z;
      return true;
    };
    rooms.NewRoom();
    const tcuarto& r = Room(project.RoomCount);
    EXPECT_EQ(r.Y, c.wantY);
    EXPECT_EQ(r.X, c.wantX);
    EXPECT_EQ(r.Z, c.wantZ);
    EXPECT_LE(r.Y + r.Height, 64);
  }
}

TEST_F(NewRoomTest, TheDialogKeepsItsLastValuesAndClampsThoseWrittenByCode)
{
  // These values lie out of range, as if written by code. The name is cut to 40 characters,
  // LaraLight to 31, WaterScheme to 65535, and a negative group to 0.
  dialog = [](TRoomDialogFields& f) {
    f.Name = std::string(60, 'n');
    f.LaraLight = 40;
    f.WaterScheme = 70000;
    f.AlternateGroup = -3;
    return true;
  };
  rooms.NewRoom();
  EXPECT_EQ(Room(3).Name.str(), std::string(40, 'n'));
  EXPECT_EQ(Room(3).LaraLight, 31);
  EXPECT_EQ(Room(3).WaterScheme, 65535);
  EXPECT_EQ(Room(3).AlternateGroup, 0);
  // A second, cancelled run shows the clamped values kept from the first, together with a fresh
  // name for room 4.
  dialog = [](TRoomDialogFields&) { return false; };
  rooms.NewRoom();
  EXPECT_EQ(lastShown.LaraLight, 31);
  EXPECT_EQ(lastShown.WaterScheme, 65535);
  EXPECT_EQ(lastShown.Name, "Room #4");
}

// Room 2 and room 3 are an alternate pair of group 1. Whatever Properties
// showed last (room 2's own pairing), cancelled or not, the dialog of New
// and MkRoom proposes no alternate room, and the new room is unpaired; the
// pair stays. New keeps the proposed size that Properties left.
TEST_F(NewRoomTest, NewAndMkRoomAfterThePropertiesOfAnAlternateRoomAreUnpaired)
{
  const struct {
    const char* what;
    bool propertiesOk;
    bool mkRoom;
  } cases[] = {{"New after a cancelled Properties", false, false},
               {"New after Properties", true, false},
               {"MkRoom after a cancelled Properties", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts again from three rooms: the count drops to 2, so AddRooms makes room 3
    // anew.
    project.RoomCount = 2;
    AddRooms(3);
    SetRoom(1, 10, 20, 10, 6, 5, 3);
    SetRoom(2, 14, 20, 10, 8, 7, 3);
    Room(2).AlternateRoom = 3;
    Room(2).AlternateGroup = 1;
    Room(3).AlternateRoom = 2;
    Room(3).AlternateGroup = 1;
    project.CurrentRoom = 2;
    dialog = [ok = c.propertiesOk](TRoomDialogFields&) { return ok; };
    rooms.Properties();
    EXPECT_EQ(lastShown.AlternateRoom, 3);
    EXPECT_EQ(lastShown.AlternateGroup, 1);
    dialog = [](TRoomDialogFields&) { return true; };
    if (c.mkRoom) {
      Highlight(3, 3, 4, 4, true);
      rooms.MkRoom();
    } else {
      rooms.NewRoomPlace = TNewRoomPlace::None;
      rooms.NewRoom();
      // The size proposed is room 2's, as Properties left it.
      EXPECT_EQ(lastShown.Width, 6);
      EXPECT_EQ(lastShown.Depth, 5);
    }
    // Both paths must clear the alternate fields that Properties left in the dialog.
    EXPECT_EQ(lastShown.AlternateRoom, 0);
    EXPECT_EQ(lastShown.AlternateGroup, 0);
    ASSERT_EQ(project.RoomCount, 4);
    EXPECT_EQ(Room(4).AlternateRoom, 0);
    EXPECT_EQ(Room(4).AlternateGroup, 0);
    EXPECT_EQ(Room(2).AlternateRoom, 3);
    EXPECT_EQ(Room(3).AlternateRoom, 2);
  }
}

}  // namespace
}  // namespace rooms_test
