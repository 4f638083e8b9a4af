// Shapes, the Floor and Wall buttons, whole steps and wall-break seams.
#include <cstring>

#include "sector_fixture.h"

namespace sector_test {
namespace {

// One row of the shape table: the expected edges and split, and whether the door half drops from 5
// to 0.
struct ShapeCase {
  int shape;
  bool backFront;
  int base;   // expected base (-1: kept)
  int raise;  // expected raise (-1: kept)
  std::array<int8_t, 4> edges;
  int split;
  bool doorZeroed;
};

class ShapeTest : public SectorTest {};

TEST_F(ShapeTest, TheShapeTableForBothSlantsOnFloorAndCeiling)
{
  // Shapes 1 to 4 give base 2 with raises 4 down to 1. Shapes 5 to 10 give base 2, raise 0 and
  // sloped edges: 0 and 1 for back-front, 2 and 3 otherwise, so shape 6 yields {2, 4, 0, 0} or {0,
  // 0, 2, 4}. Shapes 11 and 12 set base 0 and 3, and 13 and 14 keep base and raise, set split 1 or
  // 2 and clear the door half. Every row turns the remaining edges from 7 to 0.
  const ShapeCase cases[] = {
      {1, true, 2, 4, {0, 0, 0, 0}, 0, false},   {2, true, 2, 3, {0, 0, 0, 0}, 0, false},
      {3, false, 2, 2, {0, 0, 0, 0}, 0, false},  {4, true, 2, 1, {0, 0, 0, 0}, 0, false},
      {5, true, 2, 0, {0, 2, 0, 0}, 0, false},   {5, false, 2, 0, {0, 0, 0, 2}, 0, false},
      {6, true, 2, 0, {2, 4, 0, 0}, 0, false},   {6, false, 2, 0, {0, 0, 2, 4}, 0, false},
      {7, true, 2, 0, {4, 2, 0, 0}, 0, false},   {7, false, 2, 0, {0, 0, 4, 2}, 0, false},
      {8, true, 2, 0, {2, 0, 0, 0}, 0, false},   {8, false, 2, 0, {0, 0, 2, 0}, 0, false},
      {9, true, 2, 0, {0, 4, 0, 0}, 0, false},   {9, false, 2, 0, {0, 0, 0, 4}, 0, false},
      {10, true, 2, 0, {4, 0, 0, 0}, 0, false},  {10, false, 2, 0, {0, 0, 4, 0}, 0, false},
      {11, true, 0, 0, {0, 0, 0, 0}, 0, false},  {12, false, 3, 0, {0, 0, 0, 0}, 0, false},
      {13, true, -1, -1, {0, 0, 0, 0}, 1, true}, {14, false, -1, -1, {0, 0, 0, 0}, 2, true},
  };
  for (bool ceiling : {false, true}) {
    for (const ShapeCase& c : cases) {
      tcuarto_sector& s = At(1, 3, 3);
      s = tcuarto_sector{};
      s.Floor = s.Ceiling = 1;
      s.FloorClicks = s.CeilingClicks = 3;
      s.FloorShape = s.CeilingShape = {7, 7, 7, 7};
      s.FloorDoorHalf = s.CeilingDoorHalf = 5;
      s.FloorWallBreaks.fill(2.5f);
      s.CeilingWallBreaks.fill(2.5f);
      editor.CurrentShape = c.shape;
      editor.SlantBackFront = c.backFront ? 1 : 0;
      // The shaped part's break selector is 2 and the other part's is 0, yet every break of the
      // shaped part still ends at 1.0.
      editor.FloorBreakSelector = ceiling ? 0 : 2;
      editor.CeilingBreakSelector = ceiling ? 2 : 0;
      if (ceiling)
        editor.PutCeilingShape(1, 3, 3);
      else
        editor.PutFloorShape(1, 3, 3);
      const std::string what = std::to_string(c.shape) + (c.backFront ? " BF" : " LR") + (ceiling ? " ceiling" : " floor");
      const int8_t base = ceiling ? s.Ceiling : s.Floor;
      const int8_t raise = ceiling ? s.CeilingClicks : s.FloorClicks;
      EXPECT_EQ(base, c.base < 0 ? 1 : c.base) << what;
      EXPECT_EQ(raise, c.raise < 0 ? 3 : c.raise) << what;
      EXPECT_EQ(ceiling ? s.CeilingShape : s.FloorShape, c.edges) << what;
      EXPECT_EQ(ceiling ? s.CeilingSplit : s.FloorSplit, c.split) << what;
      EXPECT_EQ(ceiling ? s.CeilingDoorHalf : s.FloorDoorHalf, c.doorZeroed ? 0 : 5) << what;
      for (float b : ceiling ? s.CeilingWallBreaks : s.FloorWallBreaks) EXPECT_EQ(b, 1.0f) << what;
      // The other part is not touched.
      EXPECT_EQ(ceiling ? s.FloorClicks : s.CeilingClicks, 3) << what;
    }
  }
}

TEST_F(ShapeTest, ShapeZeroResetsOnlyTheBreaks)
{
  // Shape 0 is also what lets a floor click choose a paste source in the paste tests; here the
  // raise stays 2 while the breaks return to 1.0.
  tcuarto_sector& s = At(1, 3, 3);
  s.FloorClicks = 2;
  s.FloorWallBreaks.fill(3.0f);
  editor.CurrentShape = 0;
  editor.PutFloorShape(1, 3, 3);
  EXPECT_EQ(s.FloorClicks, 2);
  EXPECT_EQ(s.FloorWallBreaks[0], 1.0f);
}

TEST_F(ShapeTest, BorderRingOnlyWithBorderEditAndAClickShowsTheSector)
{
  // Columns 1 and 6 and rows 1 and 5 form the border of the 6 by 5 room. Shape 11 drops the base
  // from 3 to 0 there only with border editing allowed, yet every click still records the pick.
  const struct {
    bool allow;
    int column, row;
    bool changes;
  } cases[] = {{false, 1, 3, false}, {false, 6, 3, false}, {false, 3, 1, false}, {false, 3, 5, false},
               {false, 2, 2, true},  {true, 1, 3, true},   {true, 6, 5, true}};
  for (const auto& c : cases) {
    ClearUndoRooms();
    editor.AllowBorderEdit = c.allow;
    editor.CurrentShape = 11;
    At(1, c.column, c.row).Floor = 3;
    At(1, c.column, c.row).FloorWallBreaks.fill(2.0f);
    PickFace(1, c.column, c.row);
    editor.ClickFloorShape();
    EXPECT_EQ(At(1, c.column, c.row).Floor, c.changes ? 0 : 3) << c.column << "," << c.row;
    EXPECT_EQ(At(1, c.column, c.row).FloorWallBreaks[0], c.changes ? 1.0f : 2.0f);
    // A click that changes nothing takes no undo step.
    EXPECT_EQ(UndoRoomNumber, c.changes ? 1 : 0);
    EXPECT_EQ(input->LastPickColumn, c.column);
    EXPECT_EQ(input->LastPickRow, c.row);
  }
}

TEST_F(ShapeTest, AClickShowsTheSectorAndRefreshesThePickedRoom)
{
  // Picking room 2 logs the status line, a sector-grid draw and a rebuild, in that order. The
  // ceiling raise of 4 matches what shape 1 gives in the table above.
  PickFace(2, 4, 3);
  Take();
  editor.ClickCeilingShape();
  EXPECT_EQ(Take(), (input_test::TLog{"status 2 Room:2 Column:4 Row:3", "DrawSectorGrid", "Rebuild"}));
  EXPECT_EQ(At(2, 4, 3).CeilingClicks, 4);
  // Not a sector face, or a stale one: nothing at all.
  for (TPickTag tag : {TPickTag{3, 1, 0, 3, 3, 0, 0, 0}, TPickTag{1, 9, 0, 3, 3, 0, 0, 0}, TPickTag{1, 1, 0, 3, 7, 0, 0, 0}}) {
    ClearUndoRooms();
    input->PickResult = tag;
    editor.ClickFloorShape();
    EXPECT_EQ(Take(), input_test::TLog{});
    EXPECT_EQ(UndoRoomNumber, 0);
  }
}

TEST_F(ShapeTest, BlockShapesNeedTheHighlightAndCutTheBlockToTheRoom)
{
  // Border editing is on, so only the room's own size limits the block.
  editor.CurrentShape = 4;
  editor.AllowBorderEdit = true;
  Highlight(5, 4, 2, 3, false);
  editor.PutBlockFloorShape();
  EXPECT_EQ(At(1, 3, 3).FloorClicks, 0);
  EXPECT_EQ(UndoRoomNumber, 0);
  // Once shown, the rectangle covers columns 2 to 5 and rows 3 to 4, each given shape 4's raise of
  // 1.
  Highlight(5, 4, 2, 3, true);
  editor.PutBlockFloorShape();
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r)
      EXPECT_EQ(At(1, c, r).FloorClicks, (c >= 2 && c <= 5 && r >= 3 && r <= 4) ? 1 : 0) << c << "," << r;
  EXPECT_EQ(UndoRoomNumber, 1);
  // A rectangle from a larger room is cut to this one; wholly outside: nothing.
  Highlight(5, 4, 40, 30, true);
  // Columns 5 to 40 and rows 4 to 30 are cut to columns 5 to 6 and rows 4 to 5, so corner (6, 5)
  // gets the ceiling raise.
  editor.PutBlockCeilingShape();
  EXPECT_EQ(At(1, 6, 5).CeilingClicks, 1);
  ClearUndoRooms();
  Highlight(20, 20, 40, 30, true);
  editor.PutBlockCeilingShape();
  EXPECT_EQ(UndoRoomNumber, 0);
}

TEST_F(ShapeTest, FloorAndWallButtonsForEveryCornerOrder)
{
  // Four corner orders of one rectangle, columns 2 to 4 and rows 2 to 3, must give the same
  // result.
  const std::array<int, 4> orders[] = {{2, 2, 4, 3}, {4, 3, 2, 2}, {4, 2, 2, 3}, {2, 3, 4, 2}};
  for (bool wall : {false, true}) {
    for (const auto& order : orders) {
      for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 5; ++r) {
          tcuarto_sector& s = At(1, c, r);
          s.Floor = 1;
          s.FloorClicks = 2;
          s.FloorShape = {1, 1, 1, 1};
          s.FloorSplit = 1;
          s.WallDoorRoom = s.FloorDoorRoom = 2;
          s.FloorWallBreaks.fill(2.0f);
        }
      input->SelectedBlock = order;
      // Floor sets the base to 0 and Wall to 3, the room height. Both zero the raise, edges, split
      // and the two door rooms, leave the breaks alone and show no message.
      editor.FillBlockFloor(wall);
      for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 5; ++r) {
          const tcuarto_sector& s = At(1, c, r);
          const bool inside = c >= 2 && c <= 4 && r >= 2 && r <= 3;
          EXPECT_EQ(s.Floor, inside ? (wall ? 3 : 0) : 1);
          EXPECT_EQ(s.FloorClicks, inside ? 0 : 2);
          const std::array<int8_t, 4> edges = inside ? std::array<int8_t, 4>{} : std::array<int8_t, 4>{1, 1, 1, 1};
          EXPECT_EQ(s.FloorShape, edges);
          EXPECT_EQ(s.FloorSplit, inside ? 0 : 1);
          EXPECT_EQ(s.WallDoorRoom, inside ? 0 : 2);
          EXPECT_EQ(s.FloorDoorRoom, inside ? 0 : 2);
          EXPECT_EQ(s.FloorWallBreaks[3], 2.0f);
        }
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(ShapeTest, AnInvalidBlockShowsTheMessageChangesNothingKeepsTheUndoStepAndStillRedraws)
{
  // The refused presses are a wall block reaching column 7, an empty floor block and a floor block
  // reaching row 6 of a 5-row room.
  const struct {
    bool wall;
    std::array<int, 4> block;
    const char* message;
  } cases[] = {{true, {2, 2, 7, 3}, "Not valid sectors for applying Wall."},
               {false, {0, 0, 0, 0}, "Not valid sectors for applying floor."},
               {false, {2, 2, 3, 6}, "Not valid sectors for applying floor."}};
  for (const auto& c : cases) {
    // A shape click before the refused press: its undo step must outlive it.
    const auto unshaped = Payload();
    editor.CurrentShape = 4;
    PickFace(2, 3, 3);
    editor.ClickFloorShape();
    messages.clear();
    const auto before = Payload();
    ASSERT_NE(before, unshaped);
    input->SelectedBlock = c.block;
    // The pick room is cleared first to show that a refused floor press still sets it to 1, while
    // a wall press leaves it at 0.
    input->LastPickRoom = 0;
    Take();
    editor.FillBlockFloor(c.wall);
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(Payload(), before);
    EXPECT_EQ(Take(), (input_test::TLog{"DrawSectorGrid", "Rebuild"}));
    EXPECT_EQ(UndoRoomNumber, 2);
    EXPECT_EQ(input->LastPickRoom, c.wall ? 0 : 1);
    editor.Undo();
    EXPECT_EQ(Payload(), unshaped);
  }
}

TEST_F(ShapeTest, WholeStepsOnThePickedSectorHeldBetweenZeroAndTheRoomHeight)
{
  // Up and Down step the floor base between 0 and the room height of 3. With Shift they step the
  // ceiling, where Down takes 2 to 3 and Up holds at 0. Up and Down reset the stepped part's
  // breaks to 1.0 even when held at a limit, Left resets none, and no case takes an undo step.
  const struct {
    TKeyCode key;
    TShiftState shift;
    int floorBefore, ceilingBefore, floorAfter, ceilingAfter;
  } cases[] = {
      {vk::Up, 0, 0, 0, 1, 0},       {vk::Down, 0, 0, 0, 0, 0},     {vk::Up, 0, 3, 0, 3, 0},
      {vk::Up, ssShift, 0, 0, 0, 0}, {vk::Down, ssShift, 0, 2, 0, 3}, {vk::Down, ssShift, 0, 3, 0, 3},
      {vk::Left, 0, 1, 1, 1, 1},
  };
  input->LastPickRoom = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 2;
  for (const auto& c : cases) {
    tcuarto_sector& s = At(1, 3, 2);
    s.Floor = static_cast<int8_t>(c.floorBefore);
    s.Ceiling = static_cast<int8_t>(c.ceilingBefore);
    s.FloorWallBreaks.fill(2.0f);
    s.CeilingWallBreaks.fill(2.0f);
    editor.StepSectorHeight(c.key, c.shift);
    EXPECT_EQ(s.Floor, c.floorAfter);
    EXPECT_EQ(s.Ceiling, c.ceilingAfter);
    const bool stepped = c.key != vk::Left;
    const bool ceiling = (c.shift & ssShift) != 0;
    EXPECT_EQ(s.FloorWallBreaks[0], stepped && !ceiling ? 1.0f : 2.0f);
    EXPECT_EQ(s.CeilingWallBreaks[0], stepped && ceiling ? 1.0f : 2.0f);
  }
  EXPECT_EQ(UndoRoomNumber, 0);
}

TEST_F(ShapeTest, WholeStepsOnMarkedSectorsInSelectModeAndNothingOnAStalePick)
{
  // In Select mode the step applies to every marked sector of the current room, room 2, except
  // border sector (1, 3). Unmarked (3, 3) and room 1 stay as they were.
  scene.Mode = EditorMode::Select;
  scene.CurrentRoom = 2;
  At(2, 2, 2).Marked = 1;
  At(2, 4, 3).Marked = 1;
  At(2, 1, 3).Marked = 1;  // border: skipped
  At(2, 1, 3).Floor = 0;
  editor.StepSectorHeight(vk::Up, 0);
  EXPECT_EQ(At(2, 2, 2).Floor, 1);
  EXPECT_EQ(At(2, 4, 3).Floor, 1);
  EXPECT_EQ(At(2, 3, 3).Floor, 0);
  EXPECT_EQ(At(2, 1, 3).Floor, 0);
  EXPECT_EQ(At(1, 2, 2).Floor, 0);

  scene.Mode = EditorMode::Geometry;
  const auto before = Payload();
  // The stale picks are no room, no column or row, room 9, column 7 past 6 and row 6 past 5.
  // Neither the step nor the break move may change the payload.
  const std::array<int, 3> stale[] = {{0, 0, 0}, {1, 0, 0}, {9, 2, 2}, {1, 7, 2}, {1, 2, 6}};
  for (const auto& p : stale) {
    input->LastPickRoom = p[0];
    input->LastPickColumn = p[1];
    input->LastPickRow = p[2];
    editor.StepSectorHeight(vk::Up, 0);
    editor.MoveWallBreak(vk::Up, ssCtrl);
    EXPECT_EQ(Payload(), before);
  }
}

TEST_F(ShapeTest, WallBreakSequences)
{
  input->LastPickRoom = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 3;
  tcuarto_sector& s = At(1, 3, 3);
  s.Floor = 3;
  s.Ceiling = 3;
  s.FloorWallBreaks.fill(1.0f);
  s.CeilingWallBreaks.fill(1.0f);
  // Selector 0 on a floor at base 3: up in quarters, held at the seam above.
  const float up[] = {1.25f, 1.5f, 1.75f, 2.0f, 2.0f};
  // With base 3 the value stops at 2.0, so the fifth press repeats it.
  for (float expected : up) {
    editor.MoveWallBreak(vk::Up, ssCtrl);
    EXPECT_EQ(s.FloorWallBreaks[0], expected);
  }
  // Down to 0 and held at the room's bottom.
  for (int i = 0; i < 12; ++i) editor.MoveWallBreak(vk::Down, ssCtrl);
  EXPECT_EQ(s.FloorWallBreaks[0], 0.0f);
  // Selector 1 below seam 0: held at seam 0 - 1.
  s.FloorWallBreaks.fill(1.0f);
  // Seam 0 at 1.5 puts the limit for seam 1 at 0.5, reached after two quarter steps from 1.0.
  s.FloorWallBreaks[0] = 1.5f;
  editor.FloorBreakSelector = 1;
  editor.MoveWallBreak(vk::Down, ssCtrl);
  EXPECT_EQ(s.FloorWallBreaks[1], 0.75f);
  editor.MoveWallBreak(vk::Down, ssCtrl);
  EXPECT_EQ(s.FloorWallBreaks[1], 0.5f);
  editor.MoveWallBreak(vk::Down, ssCtrl);
  EXPECT_EQ(s.FloorWallBreaks[1], 0.5f);
  // A floor at base 1: selector 0 is not below base - 1, nothing moves.
  s.Floor = 1;
  s.FloorWallBreaks.fill(1.0f);
  editor.FloorBreakSelector = 0;
  editor.MoveWallBreak(vk::Up, ssCtrl);
  EXPECT_EQ(s.FloorWallBreaks[0], 1.0f);
  // The ceiling with Shift: Up lowers the value.
  editor.CeilingBreakSelector = 0;
  editor.MoveWallBreak(vk::Down, ssCtrl | ssShift);
  EXPECT_EQ(s.CeilingWallBreaks[0], 1.25f);
  editor.MoveWallBreak(vk::Up, ssCtrl | ssShift);
  EXPECT_EQ(s.CeilingWallBreaks[0], 1.0f);
}

TEST_F(ShapeTest, TheLastSeamHasNoSeamAboveAndSelectorsPastItMoveNothing)
{
  input->LastPickRoom = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 3;
  Room(1).Height = 20;
  tcuarto_sector& s = At(1, 3, 3);
  s.Floor = 12;
  s.FloorWallBreaks.fill(1.0f);
  // With room height 20 and base 12, selector 5 still moves from 1.0 to 1.25. Selectors 6 and 7
  // then leave the whole sector unchanged for both Up and Down.
  editor.FloorBreakSelector = 5;
  editor.MoveWallBreak(vk::Up, ssCtrl);
  EXPECT_EQ(s.FloorWallBreaks[5], 1.25f);
  const auto before = s;
  for (int selector : {6, 7}) {
    editor.FloorBreakSelector = selector;
    editor.MoveWallBreak(vk::Up, ssCtrl);
    editor.MoveWallBreak(vk::Down, ssCtrl);
    EXPECT_EQ(s, before);
  }
}

TEST_F(ShapeTest, WallBreakTargetsByMode)
{
  input->LastPickRoom = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 3;
  At(1, 3, 3).Floor = 3;
  const struct {
    EditorMode mode;
    bool marked;
    bool moves;
  } cases[] = {{EditorMode::Geometry, false, true}, {EditorMode::Texturing, false, true},
               {EditorMode::Items, false, false},   {EditorMode::Items, true, true},
               {EditorMode::Lights, false, false}};
  // Geometry and Texturing move the picked sector's break, Items does so only when that sector is
  // marked, and Lights not at all.
  for (const auto& c : cases) {
    At(1, 3, 3).FloorWallBreaks.fill(1.0f);
    At(1, 3, 3).Marked = c.marked ? 1 : 0;
    scene.Mode = c.mode;
    editor.MoveWallBreak(vk::Up, ssCtrl);
    EXPECT_EQ(At(1, 3, 3).FloorWallBreaks[0], c.moves ? 1.25f : 1.0f);
  }
}

TEST_F(ShapeTest, KeysReachTheRoutinesThroughTheKeyRoad)
{
  At(1, 3, 3).Floor = 1;
  input->LastPickRoom = 1;
  input->LastPickColumn = 3;
  input->LastPickRow = 3;
  // Up alone steps the floor from 1 to 2, Alt+Up leaves it at 2, and Ctrl+Up moves break 0 to
  // 1.25.
  input->KeyDown(vk::Up, 0);
  EXPECT_EQ(At(1, 3, 3).Floor, 2);
  input->KeyDown(vk::Up, ssAlt);
  EXPECT_EQ(At(1, 3, 3).Floor, 2);
  input->KeyDown(vk::Up, ssCtrl);
  EXPECT_EQ(At(1, 3, 3).FloorWallBreaks[0], 1.25f);
}

}  // namespace
}  // namespace sector_test
