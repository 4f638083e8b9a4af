// One step of undo: snapshots, the swap of Undo and Redo, byte-equal rooms in
// the project payload, and rooms that are gone.
#include <functional>

#include "sector_fixture.h"

namespace sector_test {
namespace {

class UndoTest : public SectorTest {};

TEST_F(UndoTest, UndoAndRedoRoundTripTheRoomByteEqual)
{
  Room(1).Lights[1].Height = 3;
  const auto before = Payload();
  editor.CurrentShape = 6;
  PickFace(1, 3, 3);
  editor.ClickFloorShape();
  const auto after = Payload();
  ASSERT_NE(after, before);
  editor.Undo();
  EXPECT_EQ(Payload(), before);
  editor.Redo();
  EXPECT_EQ(Payload(), after);
  editor.Undo();
  EXPECT_EQ(Payload(), before);
  // A second Undo restores the same snapshot again.
  editor.Undo();
  EXPECT_EQ(Payload(), before);
}

TEST_F(UndoTest, UndoActsOnTheSnapshotRoomOnly)
{
  const auto before = Payload();
  PickFace(2, 3, 3);
  editor.ClickFloorShape();
  const tcuarto room2After = Room(2);
  scene.Mode = EditorMode::Select;
  PickFace(1, 4, 4);
  editor.ClickMarkSector(false);  // no snapshot
  ASSERT_EQ(At(1, 4, 4).Marked, 1);
  editor.Undo();
  EXPECT_EQ(At(1, 4, 4).Marked, 1);
  At(1, 4, 4).Marked = 0;
  EXPECT_EQ(Payload(), before);
  editor.Redo();
  EXPECT_EQ(Room(2), room2After);
}

TEST_F(UndoTest, EmptyBuffersAndRoomsThatAreGoneDoNothing)
{
  const auto before = Payload();
  editor.Undo();
  editor.Redo();
  EXPECT_EQ(Payload(), before);
  PickFace(2, 3, 3);
  editor.ClickFloorShape();
  const auto edited = Payload();
  // The snapshot's room was deleted since.
  project.RoomCount = 1;
  editor.Undo();
  editor.Redo();
  project.RoomCount = 2;
  EXPECT_EQ(Payload(), edited);
  // After the buffers are emptied (room list click, New, Properties, Open).
  ClearUndoRooms();
  editor.Undo();
  EXPECT_EQ(Payload(), edited);
}

TEST_F(UndoTest, SnapshotListOfTheSectorEdits)
{
  const struct {
    const char* what;
    std::function<void()> run;
    bool snapshot;
  } cases[] = {
      {"FShape", [this] { Highlight(2, 2, 3, 3, true), editor.PutBlockFloorShape(); }, true},
      {"Wall", [this] { input->SelectedBlock = {2, 2, 2, 2}, editor.FillBlockFloor(true); }, true},
      {"TFloor", [this] { editor.TextureFloorButton(); }, true},
      {"Climb", [this] { editor.GridInputs.ClimbFront = true, editor.PutClimb(); }, true},
      {"step", [this] { input->LastPickRoom = 1, input->LastPickColumn = 2, input->LastPickRow = 2,
                        editor.StepSectorHeight(vk::Up, 0); }, false},
      {"break", [this] { editor.MoveWallBreak(vk::Up, ssCtrl); }, false},
      {"Q", [this] { editor.RaiseMarkedFloor(1); }, false},
      {"attribute", [this] { editor.ApplyAttributeToWalls(); }, false},
      {"select block", [this] { Highlight(2, 2, 3, 3, true), editor.SelectMarkedBlock(); }, false},
  };
  for (const auto& c : cases) {
    ClearUndoRooms();
    c.run();
    EXPECT_EQ(UndoRoomNumber, c.snapshot ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace sector_test
