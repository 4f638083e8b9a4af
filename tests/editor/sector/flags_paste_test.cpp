// The "2D Grid" flag buttons, the start sector, and the sector and block
// pastes.
#include "sector_fixture.h"

namespace sector_test {
namespace {

class FlagsPasteTest : public SectorTest {};

// Every sector starts with all climb flags and Monkey set, StepSound 0x32 and Death alternating by
// parity. Each button's effect inside the block shows against the outside. The block {4, 3, 2, 2}
// covers columns 2 to 4 and rows 2 to 3, given as dragged.
TEST_F(FlagsPasteTest, TheFourGridButtons)
{
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r) {
      tcuarto_sector& s = At(1, c, r);
      s.ClimbFront = s.ClimbBack = s.ClimbLeft = s.ClimbRight = s.Monkey = 1;
      s.StepSound = 0x32;
      s.Death = (c + r) % 2;
    }
  input->SelectedBlock = {4, 3, 2, 2};
  editor.GridInputs = TGridFlagInputs{true, false, false, false, false, 1, 5};
  editor.PutClimb();
  editor.PutStepSound();
  editor.ToggleDeath();
  editor.PutZone();
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r) {
      const tcuarto_sector& s = At(1, c, r);
      const bool in = c >= 2 && c <= 4 && r >= 2 && r <= 3;
      EXPECT_EQ(s.ClimbFront, 1);
      EXPECT_EQ(s.ClimbBack, in ? 0 : 1);
      EXPECT_EQ(s.ClimbLeft, in ? 0 : 1);
      EXPECT_EQ(s.Monkey, in ? 0 : 1);
      EXPECT_EQ(s.StepSound, in ? 0x51 : 0x32);
      EXPECT_EQ(s.Death, in ? 1 - (c + r) % 2 : (c + r) % 2);
    }
  // The four buttons together leave UndoRoomNumber at 1 and set the last pick room to 1, though no
  // face was picked.
  EXPECT_EQ(UndoRoomNumber, 1);
  EXPECT_EQ(input->LastPickRoom, 1);
  // Zone 5 on a "Metal" sector gives 0x52.
  At(1, 3, 3).StepSound = 2;
  input->SelectedBlock = {3, 3, 3, 3};
  editor.PutZone();
  EXPECT_EQ(At(1, 3, 3).StepSound, 0x52);
}

// A shape click in room 2 takes an undo step. The later ToggleDeath on an empty block changes
// nothing and must leave that step in place, so Undo still returns the payload to its unshaped
// state.
TEST_F(FlagsPasteTest, NoBlockChangesNoSectorAndKeepsTheUndoStepBefore)
{
  const auto unshaped = Payload();
  PickFace(2, 3, 3);
  editor.ClickFloorShape();
  input->SelectedBlock = {0, 0, 0, 0};
  const auto before = Payload();
  ASSERT_NE(before, unshaped);
  editor.ToggleDeath();
  EXPECT_EQ(Payload(), before);
  EXPECT_EQ(UndoRoomNumber, 2);
  editor.Undo();
  EXPECT_EQ(Payload(), unshaped);
}

// The start sector is stored as room, column, row. Setting it takes no undo step and leaves the
// last pick room at 0.
TEST_F(FlagsPasteTest, StartSectorTakesNoSnapshot)
{
  PickFace(2, 4, 3);
  editor.ClickSetStartSector();
  EXPECT_EQ(project.StartSector, (std::array<int16_t, 3>{2, 4, 3}));
  EXPECT_EQ(UndoRoomNumber, 0);
  EXPECT_EQ(input->LastPickRoom, 0);
}

// Every field gets a nonzero value, with wall face textures counting up from 100 by index, so a
// paste shows exactly which fields a part carries.
tcuarto_sector Source()
{
  tcuarto_sector s;
  s.Floor = 1;
  s.FloorClicks = 2;
  s.FloorShape = {1, 2, 3, 4};
  s.FloorSplit = 2;
  s.Ceiling = 2;
  s.CeilingClicks = 3;
  s.CeilingShape = {4, 3, 2, 1};
  s.CeilingSplit = 1;
  for (size_t i = 0; i < s.WallFaces.size(); ++i) s.WallFaces[i].Texture = static_cast<uint16_t>(100 + i);
  s.FloorFace.Texture = 7;
  s.FloorFace2.ObjectTexture = 8;
  s.CeilingFace.Texture = 9;
  s.CeilingFace2.Texture = 10;
  s.FloorWallBreaks.fill(1.5f);
  s.CeilingWallBreaks.fill(2.5f);
  s.ClimbFront = s.ClimbBack = s.ClimbLeft = s.ClimbRight = 1;
  s.Monkey = 1;
  s.StepSound = 0x21;
  s.Death = 1;
  s.Marked = 1;
  s.CeilingDoorRoom = s.WallDoorRoom = s.FloorDoorRoom = 2;
  s.FloorDoorHalf = s.CeilingDoorHalf = 1;
  s.ClimbBits = 5;
  s.Trigger = 3;
  return s;
}

// PasteSector takes the target room, column and row before the source's. The floor part copies
// base, raise, edges, split, wall faces 0 to 23, both floor faces, floor breaks, the four climb
// flags, StepSound and Death. The ceiling part copies its own fields, wall faces 24 to 47 and
// Monkey. Neither part copies Marked, the door fields, ClimbBits or Trigger.
TEST_F(FlagsPasteTest, TheFloorAndCeilingPartsAreExactlyTheListedFields)
{
  const tcuarto_sector source = Source();
  for (TSectorPart part : {TSectorPart::Floor, TSectorPart::Ceiling}) {
    At(1, 2, 2) = source;
    // The target is reset each round, so any field outside the part must come out default.
    At(1, 4, 3) = tcuarto_sector{};
    editor.PasteSector(part, 1, 4, 3, 1, 2, 2);
    tcuarto_sector expected;
    const bool floor = part == TSectorPart::Floor;
    if (floor) {
      expected.Floor = 1;
      expected.FloorClicks = 2;
      expected.FloorShape = source.FloorShape;
      expected.FloorSplit = 2;
      for (size_t i = 0; i < 24; ++i) expected.WallFaces[i] = source.WallFaces[i];
      expected.FloorFace = source.FloorFace;
      expected.FloorFace2 = source.FloorFace2;
      expected.FloorWallBreaks = source.FloorWallBreaks;
      expected.ClimbFront = expected.ClimbBack = expected.ClimbLeft = expected.ClimbRight = 1;
      expected.StepSound = 0x21;
      expected.Death = 1;
    } else {
      expected.Ceiling = 2;
      expected.CeilingClicks = 3;
      expected.CeilingShape = source.CeilingShape;
      expected.CeilingSplit = 1;
      for (size_t i = 24; i < 48; ++i) expected.WallFaces[i] = source.WallFaces[i];
      expected.CeilingFace = source.CeilingFace;
      expected.CeilingFace2 = source.CeilingFace2;
      expected.CeilingWallBreaks = source.CeilingWallBreaks;
      expected.Monkey = 1;
    }
    EXPECT_EQ(At(1, 4, 3), expected) << (floor ? "floor" : "ceiling");
  }
}

TEST_F(FlagsPasteTest, AltClickPastesTheLastPickAgainAndAStalePickPastesNothing)
{
  At(1, 3, 4) = Source();
  editor.CurrentShape = 0;
  PickFace(1, 3, 4);
  editor.ClickFloorShape();  // chooses the source
  // Both paste clicks copy the floor part of (3, 4) but leave the last pick column at 3, so the
  // second click reuses the same source. Together they leave UndoRoomNumber at 1.
  PickFace(1, 2, 2);
  editor.ClickPasteFloorBlock();
  PickFace(1, 5, 3);
  editor.ClickPasteFloorBlock();
  EXPECT_EQ(At(1, 2, 2).FloorClicks, 2);
  EXPECT_EQ(At(1, 5, 3).FloorFace.Texture, 7);
  EXPECT_EQ(At(1, 5, 3).Ceiling, 0);
  EXPECT_EQ(At(1, 5, 3).Marked, 0);
  EXPECT_EQ(input->LastPickColumn, 3);
  EXPECT_EQ(UndoRoomNumber, 1);
  // Room set but column and row 0 (after a room change), or a room gone.
  for (const std::array<int, 3>& stale : {std::array<int, 3>{1, 0, 0}, {0, 3, 4}, {7, 3, 4}, {1, 3, 9}}) {
    input->LastPickRoom = stale[0];
    input->LastPickColumn = stale[1];
    input->LastPickRow = stale[2];
    ClearUndoRooms();
    const auto before = Payload();
    PickFace(1, 4, 4);
    editor.ClickPasteCeilingBlock();
    EXPECT_EQ(Payload(), before);
    EXPECT_EQ(UndoRoomNumber, 0);
  }
}

TEST_F(FlagsPasteTest, BlockPasteKeepsOrientationAndDropsWhatFallsOutside)
{
  // A block of 3 rows by 2 columns in room 2, each sector tagged by its place.
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r) At(2, c, r).FloorClicks = static_cast<int8_t>(10 * c + r);
  editor.CopiedBlock = {2, 2, 3, 4, 4};  // rows 2..4, columns 3..4
  // Clicks of 10 * column + row name each source sector, so 34 is column 3 row 4. The anchor gets
  // the block's first column and last row, with rows counting down and columns to the right.
  // Anchor (2, 4) thus gets 34, (2, 2) gets 32 and (3, 4) gets 44.
  const struct {
    int anchorColumn, anchorRow;
    std::vector<std::array<int, 3>> pasted;  // target column, row, expected clicks
    int untouchedColumn, untouchedRow;
  } cases[] = {
      {2, 4, {{2, 4, 34}, {2, 3, 33}, {2, 2, 32}, {3, 4, 44}, {3, 3, 43}, {3, 2, 42}}, 4, 4},
      // Anchor row 2: the lowest row would fall on row 0.
      {2, 2, {{2, 2, 34}, {2, 1, 33}, {3, 2, 44}, {3, 1, 43}}, 2, 3},
      // Anchor at the last column: the second column is dropped.
      {6, 5, {{6, 5, 34}, {6, 4, 33}, {6, 3, 32}}, 5, 5},
  };
  for (const auto& c : cases) {
    for (int col = 1; col <= 6; ++col)
      for (int r = 1; r <= 5; ++r) At(1, col, r).FloorClicks = 0;
    input->LastPickRoom = 1;
    input->LastPickColumn = c.anchorColumn;
    input->LastPickRow = c.anchorRow;
    ClearUndoRooms();
    editor.PasteBlock(TSectorPart::Floor);
    for (const auto& p : c.pasted) EXPECT_EQ(At(1, p[0], p[1]).FloorClicks, p[2]) << p[0] << "," << p[1];
    EXPECT_EQ(At(1, c.untouchedColumn, c.untouchedRow).FloorClicks, 0);
    EXPECT_EQ(UndoRoomNumber, 1);  // the target is the current room
  }
  // Another room than the current one: one undo step in that room too.
  ClearUndoRooms();
  // Anchor column 1 row 5 in room 2 receives 34, and Undo must restore room 2 exactly.
  input->LastPickRoom = 2;
  input->LastPickColumn = 1;
  input->LastPickRow = 5;
  const tcuarto room2 = Room(2);
  editor.PasteBlock(TSectorPart::Floor);
  EXPECT_EQ(At(2, 1, 5).FloorClicks, 34);
  EXPECT_EQ(UndoRoomNumber, 2);
  editor.Undo();
  EXPECT_EQ(Room(2), room2);
}

// The block of rows 2 to 3 and columns 2 to 3 is pasted onto itself at (3, 3). Target (4, 3) gets
// 33, the value source (3, 3) held before the paste wrote 23 into it.
TEST_F(FlagsPasteTest, AnOverlappingBlockPasteReadsTheSourceAsItWas)
{
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r) At(1, c, r).FloorClicks = static_cast<int8_t>(10 * c + r);
  editor.CopiedBlock = {1, 2, 2, 3, 3};
  input->LastPickRoom = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 3;
  editor.PasteBlock(TSectorPart::Floor);
  EXPECT_EQ(At(1, 3, 3).FloorClicks, 23);
  EXPECT_EQ(At(1, 3, 2).FloorClicks, 22);
  EXPECT_EQ(At(1, 4, 3).FloorClicks, 33);
  EXPECT_EQ(At(1, 4, 2).FloorClicks, 32);
}

TEST_F(FlagsPasteTest, BlockPasteRefusesStaleBlocksAndAnchors)
{
  // Blocks follow the {room, first row, first column, last row, last column} order and anchors are
  // room, column, row. Each bad case must change nothing and take no undo step.
  const struct {
    std::array<int, 5> block;
    std::array<int, 3> anchor;
  } cases[] = {
      {{0, 1, 1, 2, 2}, {1, 2, 2}},   // nothing recorded
      {{2, 2, 2, 9, 3}, {1, 2, 2}},   // the block's room was made smaller
      {{5, 1, 1, 2, 2}, {1, 2, 2}},   // its room is gone
      {{2, 2, 2, 3, 3}, {1, 0, 0}},   // no anchor
      {{2, 2, 2, 3, 3}, {1, 3, 6}},   // anchor row past the room's depth
      {{2, 2, 2, 3, 3}, {9, 3, 3}},   // anchor room gone
  };
  for (const auto& c : cases) {
    editor.CopiedBlock = c.block;
    input->LastPickRoom = c.anchor[0];
    input->LastPickColumn = c.anchor[1];
    input->LastPickRow = c.anchor[2];
    ClearUndoRooms();
    const auto before = Payload();
    editor.PasteBlock(TSectorPart::Floor);
    EXPECT_EQ(Payload(), before);
    EXPECT_EQ(UndoRoomNumber, 0);
  }
}

}  // namespace
}  // namespace sector_test
