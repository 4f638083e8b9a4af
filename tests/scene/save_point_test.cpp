// Whether the open project differs from what its file holds: every change a
// save would write counts, moving the selection around does not.
#include "scene/save_point.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "project_fixtures.h"
#include "scene/project_payload.h"

namespace {

// Each case applies one edit to a fresh project and says whether the save point should then see a
// difference.
struct TEditCase {
  const char* name;
  std::function<void(tcuarto_list&)> edit;
  bool differs;
};
// This lets googletest print a case by its name instead of as raw bytes.
void PrintTo(const TEditCase& c, std::ostream* out) { *out << c.name; }

// Sectors are indexed by column first, then by row.
tcuarto_sector& SectorAt(tcuarto_list& p, std::size_t room, std::size_t column, std::size_t row) {
  return p.Rooms[room].Sectors[column][row];
}

class SavePointEdits : public ::testing::TestWithParam<TEditCase> {};

TEST_P(SavePointEdits, DiffersExactlyWhenASaveWouldWriteOtherContent) {
  tcuarto_list project = MakeFullProject(3);
  TProjectSavePoint saved;
  // The assertion below requires a snapshot to match the project it was just taken from before any
  // edit is judged.
  saved.Take(project);
  ASSERT_FALSE(saved.Differs(project));
  GetParam().edit(project);
  EXPECT_EQ(saved.Differs(project), GetParam().differs);
}

// All cases run against a three-room project. The user edits and the values the build writes back,
// such as climb bits, object textures and the output file name, must differ. Edits undone byte for
// byte, selection changes and spare room slots past RoomCount must not.
const TEditCase kEdits[] = {
    // What the user makes.
    {"SectorFloorRaised", [](tcuarto_list& p) { ++SectorAt(p, 2, 2, 2).FloorClicks; }, true},
    {"SectorWalled", [](tcuarto_list& p) { SectorAt(p, 1, 3, 3).Floor = 20; }, true},
    {"RoomRenamed", [](tcuarto_list& p) { p.Rooms[1].Name.assign("Cellar"); }, true},
    {"RoomMoved", [](tcuarto_list& p) { ++p.Rooms[3].X; }, true},
    {"RoomAdded",
     [](tcuarto_list& p) {
       // RoomCount is raised together with the push; the last case shows that slots beyond the
       // count alone do not count as a change.
       p.Rooms.push_back(MakeRoom(5, 5, 3, 9));
       p.RoomCount = 4;
     },
     true},
    {"ItemTurned", [](tcuarto_list& p) { ++p.Items[1].Orientation; }, true},
    {"ItemRemoved", [](tcuarto_list& p) { --p.ItemCount; }, true},
    {"TriggerTimerSet", [](tcuarto_list& p) { p.Triggers[1].Timer = 5; }, true},
    {"TriggerCommandChanged", [](tcuarto_list& p) { p.Triggers[0].Commands[1].Value = 77; }, true},
    {"SectorTriggerCleared", [](tcuarto_list& p) { SectorAt(p, 1, 2, 2).Trigger = 0; }, true},
    {"SectorMarked", [](tcuarto_list& p) { SectorAt(p, 1, 2, 2).Marked ^= 1; }, true},
    {"FaceTextured", [](tcuarto_list& p) { SectorAt(p, 2, 1, 1).FloorFace.Texture = 3; }, true},
    {"LightAdded", [](tcuarto_list& p) { ++p.Rooms[2].LightCount; }, true},
    {"TexturePictureNamed", [](tcuarto_list& p) { p.TextureFile.assign("/tex/other.png"); }, true},
    {"BaseLevelNamed", [](tcuarto_list& p) { p.BaseLevelFile.assign("/levels/base.tr2"); }, true},
    // What the build writes back.
    {"ClimbBitsWrittenBack", [](tcuarto_list& p) { SectorAt(p, 1, 2, 3).ClimbBits = 4; }, true},
    {"ObjectTextureWrittenBack", [](tcuarto_list& p) { ++SectorAt(p, 3, 2, 2).FloorFace.ObjectTexture; },
     true},
    {"NewLevelNamed", [](tcuarto_list& p) { p.NewLevelFile.assign("/out/other.tr4"); }, true},
    // An edit taken back, byte for byte.
    {"SectorEditUndone",
     [](tcuarto_list& p) {
       // The whole room is restored from the copy, so it matches the snapshot again even though
       // two fields changed in between.
       const tcuarto kept = p.Rooms[2];
       SectorAt(p, 2, 2, 2).Ceiling = 12;
       SectorAt(p, 2, 2, 3).WallFaces[4].Rotation = 3;
       p.Rooms[2] = kept;
     },
     false},
    {"NameSetAndSetBack",
     [](tcuarto_list& p) {
       // The old name is held in a std::string so it survives the overwrite.
       const std::string name = p.Rooms[1].Name.str();
       p.Rooms[1].Name.assign("X");
       p.Rooms[1].Name.assign(name);
     },
     false},
    // Where the user is at; and what the file does not hold.
    {"OtherRoomSelected", [](tcuarto_list& p) { p.CurrentRoom = 1; }, false},
    {"OtherObjectsSelected",
     [](tcuarto_list& p) {
       // These current-object indices are selection only and stay out of the comparison.
       p.CurrentItem = 4;
       p.CurrentCamera = 2;
       p.CurrentFlyby = 0;
       p.CurrentSound = 0;
       p.Rooms[1].CurrentPortal = 1;
       p.Rooms[1].CurrentOrnament = 3;
       p.Rooms[1].CurrentLight = 0;
     },
     false},
    {"NeighbourAndTriggerItemPicked",
     [](tcuarto_list& p) {
       p.NeighbourRoom = 2;
       p.TriggerItem = 3;
     },
     false},
    {"SpareRoomSlotsGrown", [](tcuarto_list& p) { p.Rooms.resize(p.Rooms.size() + 12); }, false},
};

// The name generator reports each instantiated case by its own name.
INSTANTIATE_TEST_SUITE_P(Edits, SavePointEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<TEditCase>& param) { return param.param.name; });

TEST(SavePoint, TakenAgainAfterASaveTheEditNoLongerDiffers) {
  tcuarto_list project = MakeFullProject(2);
  TProjectSavePoint saved;
  saved.Take(project);
  ++SectorAt(project, 1, 2, 2).FloorClicks;
  ASSERT_TRUE(saved.Differs(project));
  // Re-taking stores the raised clicks. Lowering them again then counts as a change, because the
  // comparison is only against the latest snapshot.
  saved.Take(project);
  EXPECT_FALSE(saved.Differs(project));
  // Taking the edit back now differs from the file.
  --SectorAt(project, 1, 2, 2).FloorClicks;
  EXPECT_TRUE(saved.Differs(project));
}

TEST(SavePoint, TheFileKeepsTheSelection) {
  // The selection is left out of the comparison only: a file still stores it.
  const tcuarto_list project = MakeFullProject(2);
  const std::vector<uint8_t> kept = EncodeProjectPayload(project);
  const std::vector<uint8_t> blank = EncodeProjectPayload(project, TPayloadSelection::Blank);
  // Both encodings must have the same length, so a blank selection writes zeros in place instead
  // of dropping bytes. In the kept encoding, byte 877 carries CurrentRoom.
  ASSERT_EQ(kept.size(), blank.size());
  EXPECT_EQ(kept[877], project.CurrentRoom);
  EXPECT_EQ(blank[877], 0);
  EXPECT_NE(kept, blank);
}

}  // namespace
