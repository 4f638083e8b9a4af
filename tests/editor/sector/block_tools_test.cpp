// Marking sectors, the marked block and the Q/A/W/S block tool.
#include "sector_fixture.h"

namespace sector_test {
namespace {

// Each test starts in Select mode; cases that need another mode set scene.Mode themselves.
class BlockToolTest : public SectorTest {
 protected:
  BlockToolTest() { scene.Mode = EditorMode::Select; }
};

// A plain click marks the sector and records column 3 as the last pick. Plain clicks on an already
// marked sector move the slope mark, or the split mark on the upper part of a split ceiling.
// Clicks passing true toggle Marked off and on, and none of them takes an undo step.
TEST_F(BlockToolTest, ClickMarkSectorMarksTogglesAndCyclesTheMarks)
{
  PickFace(1, 3, 3);
  editor.ClickMarkSector(false);
  EXPECT_EQ(At(1, 3, 3).Marked, 1);
  EXPECT_EQ(scene.SlopeMark, 0);
  EXPECT_EQ(input->LastPickColumn, 3);
  // A slope mark of 4 comes back as 0 after the next click, so the cycle wraps after 4.
  scene.SlopeMark = 4;
  editor.ClickMarkSector(false);  // marked already: the slope mark cycles
  EXPECT_EQ(At(1, 3, 3).Marked, 1);
  EXPECT_EQ(scene.SlopeMark, 0);
  At(1, 3, 3).CeilingSplit = 1;
  PickFace(1, 3, 3, true);
  editor.ClickMarkSector(false);  // upper part of a split ceiling: the split mark
  EXPECT_EQ(scene.SplitMark, 1);
  EXPECT_EQ(scene.SlopeMark, 0);
  editor.ClickMarkSector(true);
  EXPECT_EQ(At(1, 3, 3).Marked, 0);
  editor.ClickMarkSector(true);
  EXPECT_EQ(At(1, 3, 3).Marked, 1);
  EXPECT_EQ(UndoRoomNumber, 0);
}

TEST_F(BlockToolTest, APickInAnotherRoomOrOutsideTheGridDoesNothing)
{
  // Each tag differs from a room-1 face pick in one field. Take() first empties the log, so the
  // later comparison sees only what the click logged.
  for (TPickTag tag : {TPickTag{1, 2, 0, 3, 3, 0, 0, 4}, TPickTag{1, 1, 0, 9, 3, 0, 0, 4}, TPickTag{5, 1, 0, 3, 3, 0, 0, 4}}) {
    const auto before = Payload();
    input->PickResult = tag;
    Take();
    editor.ClickMarkSector(false);
    EXPECT_EQ(Payload(), before);
    EXPECT_EQ(Take(), input_test::TLog{});
  }
}

// Highlight(4, 4, 2, 3) drags from column 4 row 4 to column 2 row 3. The block is recorded as {1,
// 3, 2, 4, 4}: room, smaller row, smaller column, larger row, larger column. This holds whether or
// not the highlight is shown, while marks follow only in Select and Triggers modes.
TEST_F(BlockToolTest, SelectMarkedBlockMarksInSelectAndTriggersAndAlwaysRecords)
{
  const struct {
    EditorMode mode;
    bool marks;
  } cases[] = {{EditorMode::Select, true}, {EditorMode::Triggers, true}, {EditorMode::Geometry, false}};
  for (const auto& c : cases) {
    editor.ResetAllMarks();
    editor.CopiedBlock = {};
    scene.Mode = c.mode;
    Highlight(4, 4, 2, 3, false);  // shown or not
    editor.SelectMarkedBlock();
    EXPECT_EQ(editor.CopiedBlock, (std::array<int, 5>{1, 3, 2, 4, 4}));
    for (int col = 1; col <= 6; ++col)
      for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(At(1, col, r).Marked, c.marks && col >= 2 && col <= 4 && r >= 3 && r <= 4 ? 1 : 0);
    // Unselecting clears the marks but keeps CopiedBlock, whose room stays 1.
    editor.UnselectMarkedBlock();
    EXPECT_EQ(At(1, 3, 3).Marked, 0);
    EXPECT_EQ(editor.CopiedBlock[0], 1);
  }
  // A rectangle wholly outside the room records nothing.
  editor.CopiedBlock = {};
  // Columns and rows 20 to 30 lie wholly outside the 6 by 5 room, so CopiedBlock[0] stays 0, the
  // value that block pastes refuse as nothing recorded.
  Highlight(20, 20, 30, 30, true);
  editor.SelectMarkedBlock();
  EXPECT_EQ(editor.CopiedBlock[0], 0);
}

// ResetAllMarks clears marks only in the current room, room 1 here, so room 2's mark survives; it
// also zeroes both the slope mark and the split mark.
TEST_F(BlockToolTest, ResetAllAndReleasingSelectMode)
{
  At(1, 1, 1).Marked = 1;
  At(1, 3, 3).Marked = 1;
  At(2, 3, 3).Marked = 1;
  scene.SlopeMark = 3;
  scene.SplitMark = 2;
  editor.ResetAllMarks();
  EXPECT_EQ(At(1, 1, 1).Marked, 0);
  EXPECT_EQ(At(1, 3, 3).Marked, 0);
  EXPECT_EQ(At(2, 3, 3).Marked, 1);
  EXPECT_EQ(scene.SlopeMark, 0);
  EXPECT_EQ(scene.SplitMark, 0);
  // Entering Select mode must release every button the host holds down.
  host.down = {"SpeedButton63", "SpeedButton32"};
  editor.SetSelectMode(true);
  EXPECT_EQ(scene.Mode, EditorMode::Select);
  EXPECT_TRUE(host.down.empty());
  Take();
  // Leaving Select mode returns to Geometry, logging a click on SpeedButton12 and then a Rebuild.
  editor.SetSelectMode(false);
  EXPECT_EQ(scene.Mode, EditorMode::Geometry);
  EXPECT_EQ(Take(), (input_test::TLog{"click SpeedButton12", "Rebuild"}));
}

// The split is written to both parts; mark goes to SlopeMark on unsplit sectors and to SplitMark
// on split ones.
struct RaiseCase {
  bool ceiling;
  int split;
  int mark;
  int delta;
  int changed;  // -1 the raise, else the edge
};

TEST_F(BlockToolTest, QAWSTablesForUnsplitAndBothSplits)
{
  // In this table mark 0 raises the whole part, and on an unsplit floor marks 1 to 4 move edges 0,
  // 2, 1, 3. Split 1 swaps the floor edges of marks 2 and 4, so {false, 1, 2, 1, 3} moves edge 3
  // from 2 to 3. On the ceiling, split 2 swaps them instead.
  const RaiseCase cases[] = {
      {false, 0, 0, 1, -1}, {false, 0, 1, 1, 0}, {false, 0, 2, 1, 2}, {false, 0, 3, 1, 1}, {false, 0, 4, 1, 3},
      {false, 1, 0, 1, -1}, {false, 1, 1, 1, 0}, {false, 1, 2, 1, 3}, {false, 1, 3, 1, 1}, {false, 1, 4, 1, 2},
      {false, 2, 0, 1, -1}, {false, 2, 1, 1, 0}, {false, 2, 2, 1, 2}, {false, 2, 3, 1, 1}, {false, 2, 4, 1, 3},
      {true, 0, 0, 1, -1},  {true, 0, 2, 1, 2},  {true, 0, 4, 1, 3},  {true, 1, 2, 1, 2},  {true, 1, 4, 1, 3},
      {true, 2, 2, 1, 3},   {true, 2, 4, 1, 2},  {true, 2, 1, -1, 0}, {false, 1, 3, -1, 1},
  };
  for (const RaiseCase& c : cases) {
    tcuarto_sector& s = At(1, 3, 3);
    // All raises and edges start at 2, so a step of -1 lands at 1, clear of the below-zero
    // rollback.
    s = tcuarto_sector{};
    s.Marked = 1;
    s.FloorSplit = s.CeilingSplit = static_cast<uint8_t>(c.split);
    s.FloorClicks = s.CeilingClicks = 2;
    s.FloorShape = s.CeilingShape = {2, 2, 2, 2};
    scene.SlopeMark = c.split == 0 ? c.mark : 0;
    scene.SplitMark = c.split == 0 ? 0 : c.mark;
    if (c.ceiling)
      editor.RaiseMarkedCeiling(c.delta);
    else
      editor.RaiseMarkedFloor(c.delta);
    const int8_t raise = c.ceiling ? s.CeilingClicks : s.FloorClicks;
    const auto& edges = c.ceiling ? s.CeilingShape : s.FloorShape;
    const std::string what = std::string(c.ceiling ? "ceiling" : "floor") + " split " + std::to_string(c.split) +
                             " mark " + std::to_string(c.mark);
    EXPECT_EQ(raise, c.changed == -1 ? 2 + c.delta : 2) << what;
    for (int e = 0; e < 4; ++e) EXPECT_EQ(edges[static_cast<size_t>(e)], e == c.changed ? 2 + c.delta : 2) << what << " edge " << e;
    // The other part is untouched.
    EXPECT_EQ(c.ceiling ? s.FloorClicks : s.CeilingClicks, 2) << what;
  }
}

// Only marked sectors off the border move: (4, 3) is unmarked and (1, 3) sits in border column 1.
// None of these steps takes an undo snapshot.
TEST_F(BlockToolTest, UnmarkedAndBorderSectorsStayAndACornerBelowZeroRollsBack)
{
  At(1, 3, 3).Marked = 1;
  At(1, 1, 3).Marked = 1;
  editor.RaiseMarkedFloor(+1);
  EXPECT_EQ(At(1, 3, 3).FloorClicks, 1);
  EXPECT_EQ(At(1, 4, 3).FloorClicks, 0);
  EXPECT_EQ(At(1, 1, 3).FloorClicks, 0);
  editor.RaiseMarkedFloor(-1);
  EXPECT_EQ(At(1, 3, 3).FloorClicks, 0);
  // The whole sector is kept, so the rollback is shown to restore every field and not just the
  // raise.
  const tcuarto_sector before = At(1, 3, 3);
  editor.RaiseMarkedFloor(-1);  // a corner would dip below the base
  EXPECT_EQ(At(1, 3, 3), before);
  editor.AllowBorderEdit = true;
  editor.RaiseMarkedFloor(+1);
  EXPECT_EQ(At(1, 1, 3).FloorClicks, 1);
  EXPECT_EQ(UndoRoomNumber, 0);
}

// Split 1 with split mark 1 moves floor edge 0. The step that reaches 15 also sets CeilingSplit to
// 1 and the first ceiling face texture to 9999, while the second face keeps 6. Later steps hold
// the edge at 15.
TEST_F(BlockToolTest, ASplitFloorStopsAtFifteenAndHidesTheCeilingTriangle)
{
  tcuarto_sector& s = At(1, 3, 3);
  s.Marked = 1;
  s.FloorSplit = 1;
  s.CeilingFace.Texture = 5;
  s.CeilingFace2.Texture = 6;
  scene.SplitMark = 1;  // Front
  for (int i = 1; i <= 14; ++i) editor.RaiseMarkedFloor(+1);
  EXPECT_EQ(s.FloorShape[0], 14);
  EXPECT_EQ(s.CeilingSplit, 0);
  EXPECT_EQ(s.CeilingFace.Texture, 5);
  editor.RaiseMarkedFloor(+1);
  EXPECT_EQ(s.FloorShape[0], 15);
  EXPECT_EQ(s.CeilingSplit, 1);
  EXPECT_EQ(s.CeilingFace.Texture, 9999);
  EXPECT_EQ(s.CeilingFace2.Texture, 6);
  editor.RaiseMarkedFloor(+1);
  EXPECT_EQ(s.FloorShape[0], 15);
  // Left and right are only held at 15.
  scene.SplitMark = 4;  // split 1: Left
  for (int i = 0; i < 20; ++i) editor.RaiseMarkedFloor(+1);
  EXPECT_EQ(s.FloorShape[2], 15);
  EXPECT_EQ(s.CeilingFace2.Texture, 6);
  // Split ceilings hold each edge at 15 and hide nothing.
  s.CeilingSplit = 2;
  scene.SplitMark = 3;
  for (int i = 0; i < 20; ++i) editor.RaiseMarkedCeiling(+1);
  EXPECT_EQ(s.CeilingShape[1], 15);
  EXPECT_EQ(s.CeilingFace2.Texture, 6);
}

// Two Q presses raise the marked floor from 0 to 2 and one S raises the ceiling to 1, each press
// being a step of +1.
TEST_F(BlockToolTest, QThroughTheKeyRoad)
{
  At(1, 3, 3).Marked = 1;
  input->KeyDown(vk::Letter('Q'), 0);
  input->KeyDown(vk::Letter('Q'), 0);
  EXPECT_EQ(At(1, 3, 3).FloorClicks, 2);
  input->KeyDown(vk::Letter('S'), 0);
  EXPECT_EQ(At(1, 3, 3).CeilingClicks, 1);
}

}  // namespace
}  // namespace sector_test
