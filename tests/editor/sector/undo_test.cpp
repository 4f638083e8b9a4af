// One step of undo: snapshots, the swap of Undo and Redo, byte-equal rooms in
// the project payload, and rooms that are gone.
#include <functional>
#include <vector>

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

// Texture F1, Undo, texture F2, Redo: the new edit emptied Redo, so F2's
// edit stays and F1's does not come back; in one room, and when the second
// edit is in the room beside it, which Redo never writes into.
TEST_F(UndoTest, RedoAfterANewEditBringsNothingBack)
{
  const struct {
    const char* what;
    int secondRoom;
  } cases[] = {{"one room", 1}, {"a room picked beside the current one", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRooms();
    ClearUndoRooms();
    const tcuarto room1 = Room(1);
    editor.CurrentTexturePage = 4;
    PickFace(1, 2, 2);
    editor.ClickApplyTexture();
    ASSERT_EQ(At(1, 2, 2).FloorFace.Texture, 5);
    editor.Undo();
    ASSERT_EQ(Room(1), room1);
    editor.CurrentTexturePage = 6;
    PickFace(c.secondRoom, 3, 3);
    editor.ClickApplyTexture();
    const auto edited = Payload();
    editor.Redo();
    EXPECT_EQ(Payload(), edited) << "Redo brought the first edit back";
    EXPECT_EQ(At(c.secondRoom, 3, 3).FloorFace.Texture, 7);
    EXPECT_EQ(At(1, 2, 2).FloorFace.Texture, 0);
    // Undo takes the second edit back, and only it.
    editor.Undo();
    EXPECT_EQ(At(c.secondRoom, 3, 3).FloorFace.Texture, 0);
    EXPECT_EQ(Room(1), room1);
  }
}

// Up and Down right after a shape click, on the shaped sector alone, go back
// with the click; on another sector they end its step, and Undo leaves both.
TEST_F(UndoTest, UpAndDownGoBackWithTheShapeClickOnItsSectorOnly)
{
  const auto before = Payload();
  editor.CurrentShape = 4;
  PickFace(1, 3, 3);
  editor.ClickFloorShape();
  editor.StepSectorHeight(vk::Up, 0);
  editor.StepSectorHeight(vk::Up, 0);
  ASSERT_EQ(At(1, 3, 3).Floor, 2);
  const auto raised = Payload();
  editor.Undo();
  EXPECT_EQ(Payload(), before);
  editor.Redo();
  EXPECT_EQ(Payload(), raised);
  // A Ctrl click names another sector: its raise is no part of the step.
  PickFace(1, 4, 2);
  editor.ClickPickTexture();
  editor.StepSectorHeight(vk::Up, 0);
  ASSERT_EQ(At(1, 4, 2).Floor, 1);
  const auto other = Payload();
  editor.Undo();
  EXPECT_EQ(Payload(), other);
  // In Select mode, on the shaped sector marked alone (as a Ctrl click marks
  // it), and not when other sectors are marked too.
  for (const bool alone : {true, false}) {
    MakeRooms();
    scene.Mode = EditorMode::Select;
    const auto unshaped = Payload();
    PickFace(1, 3, 3);
    editor.ClickFloorShape();
    At(1, 3, 3).Marked = 1;
    if (!alone) At(1, 2, 2).Marked = 1;
    editor.StepSectorHeight(vk::Up, 0);
    const auto stepped = Payload();
    editor.Undo();
    if (alone) {
      At(1, 3, 3).Marked = 0;  // the mark stays: it is no edit
      EXPECT_EQ(Payload(), unshaped);
    } else {
      EXPECT_EQ(Payload(), stepped);
    }
  }
}

// The Up and Down presses right after a shape click, on its sector, go back
// with one Undo whether or not the click changed the sector: shape 11 on a
// new floor or ceiling (flat at 0) changes nothing, and the first press that
// changes the sector takes the step. A press that changes nothing takes no
// step: Undo then still takes back the edit before it, a texture click on
// another sector. Shift steps the ceiling (Shift+Down lowers it from the top).
TEST_F(UndoTest, PressesAfterAShapeClickGoBackWithOneUndoWhetherOrNotTheClickChangedTheSector)
{
  enum class TBack {
    Click,  // Undo gives the room back as it was before the click
    Edit,   // Undo takes back the texture click before the shape click
  };
  const TKeyCode up = vk::Up, down = vk::Down;
  const struct {
    const char* what;
    int shape;
    bool ceiling;
    std::vector<TKeyCode> keys;
    std::function<void()> then;  // after the presses
    TBack back;
  } cases[] = {
      {"flat floor, Up twice", 11, false, {up, up}, nullptr, TBack::Click},
      {"flat floor, Up three times, Down once", 11, false, {up, up, up, down}, nullptr, TBack::Click},
      {"flat floor, Down (nothing below 0), Up", 11, false, {down, up}, nullptr, TBack::Click},
      {"flat ceiling, Shift+Down twice", 11, true, {down, down}, nullptr, TBack::Click},
      {"flat ceiling, Shift+Down three times, Shift+Up once", 11, true, {down, down, down, up}, nullptr,
       TBack::Click},
      {"shape 4 on the floor, Up twice", 4, false, {up, up}, nullptr, TBack::Click},
      {"shape 4 on the ceiling, Shift+Down twice", 4, true, {down, down}, nullptr, TBack::Click},
      {"flat floor, Up twice, a refused Wall", 11, false, {up, up},
       [this] { input->SelectedBlock = {2, 2, 7, 3}, editor.FillBlockFloor(true); }, TBack::Click},
      {"flat floor and nothing else", 11, false, {}, nullptr, TBack::Edit},
      {"flat floor, Down (nothing below 0)", 11, false, {down}, nullptr, TBack::Edit},
      {"flat ceiling, Shift+Up (nothing above the top)", 11, true, {up}, nullptr, TBack::Edit},
      {"flat floor, a refused Wall", 11, false, {},
       [this] { input->SelectedBlock = {2, 2, 7, 3}, editor.FillBlockFloor(true); }, TBack::Edit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRooms();
    ClearUndoRooms();
    const auto unedited = Payload();
    editor.CurrentTexturePage = 4;
    PickFace(1, 4, 2);
    editor.ClickApplyTexture();
    const auto before = Payload();
    ASSERT_NE(before, unedited);
    editor.CurrentShape = c.shape;
    PickFace(1, 3, 3, c.ceiling);
    if (c.ceiling)
      editor.ClickCeilingShape();
    else
      editor.ClickFloorShape();
    const TShiftState shift = c.ceiling ? ssShift : 0u;
    for (const TKeyCode key : c.keys) editor.StepSectorHeight(key, shift);
    if (c.then) c.then();
    const auto after = Payload();
    ASSERT_EQ(after != before, c.back != TBack::Edit) << "whether the click and the presses changed the room";
    editor.Undo();
    const auto& back = c.back == TBack::Click ? before : unedited;
    EXPECT_EQ(Payload(), back) << "Undo";
    editor.Redo();
    EXPECT_EQ(Payload(), after) << "Redo";
    editor.Undo();
    EXPECT_EQ(Payload(), back) << "Undo again";
  }
}

// After a shape click that changed nothing, a change of the room that takes
// no step of its own (Q on a marked sector) ends the step: the Up press
// after it goes back with nothing, and Undo leaves the room as it is.
TEST_F(UndoTest, AChangeOfTheRoomAfterAClickThatChangedNothingEndsItsStep)
{
  editor.CurrentTexturePage = 4;
  PickFace(1, 4, 2);
  editor.ClickApplyTexture();
  editor.CurrentShape = 11;
  PickFace(1, 3, 3);
  editor.ClickFloorShape();
  At(1, 4, 3).Marked = 1;
  editor.RaiseMarkedFloor(1);
  ASSERT_EQ(At(1, 4, 3).FloorClicks, 1);
  editor.StepSectorHeight(vk::Up, 0);
  ASSERT_EQ(At(1, 3, 3).Floor, 1);
  const auto after = Payload();
  editor.Undo();
  EXPECT_EQ(Payload(), after);
  editor.Redo();
  EXPECT_EQ(Payload(), after);
}

// What a level build writes back into the project (climb bits, object
// texture numbers, the items' level indices) ends no step.
TEST_F(UndoTest, WhatABuildWritesBackEndsNoStep)
{
  const auto before = Payload();
  PickFace(1, 3, 3);
  editor.ClickFloorShape();
  At(1, 2, 2).ClimbBits = 3;
  At(1, 3, 3).FloorFace.ObjectTexture = 12;
  At(1, 3, 3).WallFaces[5].ObjectTexture = 13;
  editor.Undo();
  EXPECT_EQ(Payload(), before);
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
