// Every editing command that changes a room, against the one undo step:
// either it is the step (Undo gives the project back exactly as it was
// before it, Redo exactly as the command left it), or it ends the step
// before it (Undo and Redo then leave the project as it is), or it changes
// no room's content (the selection, another room, the project's objects):
// then Undo takes back the step before it and the command's change stays.
#include <algorithm>
#include <functional>
#include <memory>

#include "editor/doors/door_editor.h"
#include "editor/objects/object_editor.h"
#include "editor/sector/undo_step.h"
#include "editor/tools/generator_buttons.h"
#include "editor/tools/trigger_edit.h"
#include "scene/room_ops.h"
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

// Checks, one table row at a time, how each editing command behaves against the sector editor's
// single undo step. The fixture puts two overlapping rooms side by side with room 2 as the
// neighbour, then wires the door, object, trigger and generator editors the way the window does:
// questions are answered yes, and object edits and generator runs are wrapped in an undo step.
// `Check` runs a row in one of three ways. A Step row is undone and redone from a cleared undo
// state. An Ends or Keeps row first takes a shape click as the step before it, and the test then
// looks at what Undo and Redo do with the project's `Payload()`. Each test resets the rooms before
// every row, because the rows change the project and share one fixture.
class UndoTable : public RoomTest {
 protected:
  UndoTable()
  {
    // Room 2 stands to the right of room 1, where a wall door needs it.
    SetRoom(1, 10, 20, 10, 6, 5, 3);
    // Room 1 covers columns 10 to 15, so room 2 starting at 14 overlaps it by two columns (10 + 6
    // - 2 = 14).
    SetRoom(2, 14, 20, 10, 6, 5, 3);
    project.NeighbourRoom = 2;
    // Drops any step left by the setup, so the first command starts with no undo step.
    ClearUndoRooms();
    // Door commands ask before they change a room; answering yes lets every row run through to its
    // change.
    doors.Hooks.Confirm = [](const std::string&) { return true; };
    doors.Hooks.RoomSide = [] { return 2; };
    rooms.Hooks.ClickDoor = [this] { doors.Door(); };
    // As the window runs an object edit that is an undo step.
    prompts.UndoStep = [this](int room, const std::function<void()>& edit) {
      // The step is taken for `room` before the edit and lasts until the lambda returns, so the
      // whole edit falls inside one step.
      TUndoStep step(project, room);
      edit();
    };
    prompts.ConfirmT = [](const std::string&) { return true; };
    // A static and a moveable are selected, so the object commands that need a current choice find
    // one.
    panel.Statics.StaticCount = 3;
    panel.Statics.Selected = 1;
    panel.Items.MoveableIds = {7, 8};
    panel.Items.Selected = 0;
    // Routes object picks from the input handlers to the object editor; the pick-based rows rely
    // on it.
    objects.Install(input->Handlers);
  }

  // The step the rows that end it or keep it start from: shape 4 clicked on
  // sector (2, 2) of the room.
  void StepBefore(int room)
  {
    editor.CurrentShape = 4;
    // Sector (2, 2) is kept apart from the sectors the rows touch, (3, 3) and (4, 3), so `Check`
    // can tell whether Undo removed this shape.
    PickFace(room, 2, 2);
    editor.ClickFloorShape();
    // Fails the row if the shape click did not become the step in the expected room.
    ASSERT_EQ(UndoRoomNumber, room);
  }

  // An object pick (light 5, ornament 2, portal view 6).
  void PickObject(uint8_t kind, int room, int index)
  {
    // Clears any earlier pick before the kind, room and index are filled in.
    input->PickResult = TPickTag{};
    input->PickResult.Kind = kind;
    input->PickResult.Room = static_cast<uint8_t>(room);
    input->PickResult.ObjectIndex = static_cast<uint16_t>(index);
  }

  void AddLight(int room, int column, int row)
  {
    PickFace(room, column, row);
    objects.AddLight();
  }
  void AddOrnament(int room, int column, int row)
  {
    PickFace(room, column, row);
    objects.AddOrnament();
  }
  void AddPortal(int column, int row)
  {
    tcuarto& r = Room(1);
    // Sets up a single portal view and makes it current, which the move, replace, raise and delete
    // rows act on.
    r.PortalCount = 1;
    r.CurrentPortal = 1;
    r.Portals[1] = tcuarto_portal{0, 2, 0, 1, 1, static_cast<uint16_t>(row), static_cast<uint16_t>(column)};
  }

  // The generator buttons as the window wires them: the change is one step.
  TGeneratorContext Generators()
  {
    TGeneratorContext c;
    c.Project = &project;
    c.HighlightShown = input->BlockHighlightShown();
    c.Block = {input->SelectedBlock[0], input->SelectedBlock[1], input->SelectedBlock[2], input->SelectedBlock[3]};
    // Shared by both callbacks, so `BeforeChange` and `AfterChange` begin and end one and the same
    // step around the generator's change.
    auto step = std::make_shared<TUndoStep>();
    c.BeforeChange = [this, step](int room) { step->Begin(project, room); };
    c.AfterChange = [step](int) { step->End(); };
    // Always picks the last of `n` choices, so a generator row changes the rooms the same way on
    // every run.
    c.Random = [](int n) { return n - 1; };
    return c;
  }

  TDoorEditor doors{project, scene, *input, view, host, editor};
  TObjectPanel panel;
  TObjectPrompts prompts;
  // Declared before `objects`, which is built with a reference to it; members are constructed in
  // declaration order.
  int itemIds = 0;
  TObjectEditor objects{scene, project, *input, host, panel, prompts, itemIds};
  TTriggerEditor triggers{project};
};

enum class TUndoKind {
  Step,  // the command is the step
  Ends,  // it ends the step before it
  Keeps  // it leaves the step before it, and Undo leaves its change
};

struct TUndoRow {
  const char* command;
  TUndoKind kind;
  std::function<void()> setup;  // before the step and the command
  std::function<void()> run;
  // Keeps: the command's change, still there after Undo.
  std::function<bool()> kept = nullptr;
  // Delete uses room 2, so the step it must end is in the room it removes.
  int stepRoom = 1;  // where the step before it is taken
};

class UndoTableTest : public UndoTable {
 protected:
  void Check(const TUndoRow& row)
  {
    SCOPED_TRACE(row.command);
    if (row.setup) row.setup();
    if (row.kind == TUndoKind::Step) {
      // A Step row has no step before it, so the first Undo can only take back this command.
      ClearUndoRooms();
      const auto before = Payload();
      row.run();
      const auto after = Payload();
      ASSERT_NE(after, before) << "the command changed nothing";
      editor.Undo();
      EXPECT_EQ(Payload(), before) << "Undo";
      editor.Redo();
      EXPECT_EQ(Payload(), after) << "Redo";
      // Undoing after the Redo proves that Redo left a step behind that can be undone again.
      editor.Undo();
      EXPECT_EQ(Payload(), before) << "Undo again";
      return;
    }
    // Read before the shape click, so it can later be checked that Undo removed the shape.
    const int8_t unshaped = At(row.stepRoom, 2, 2).FloorClicks;
    ASSERT_NO_FATAL_FAILURE(StepBefore(row.stepRoom));
    const auto stepped = Payload();
    row.run();
    const auto after = Payload();
    // A row that changed nothing could not show whether Undo kept or dropped the change.
    ASSERT_NE(after, stepped) << "the command changed nothing";
    editor.Undo();
    if (row.kind == TUndoKind::Ends) {
      // For Ends the command closes the earlier step, so Undo has nothing left to take back and
      // the project stays as the command left it.
      EXPECT_EQ(Payload(), after) << "Undo threw the command's change away";
      editor.Redo();
      EXPECT_EQ(Payload(), after) << "Redo";
      return;
    }
    // For Keeps, Undo must take back the shape click, while `kept` checks that the command's own
    // change outlived it.
    EXPECT_NE(Payload(), after) << "Undo did not take the step back";
    EXPECT_EQ(At(row.stepRoom, 2, 2).FloorClicks, unshaped) << "the shape is still there";
    EXPECT_TRUE(row.kept()) << "Undo threw the command's change away";
    editor.Redo();
    EXPECT_EQ(Payload(), after) << "Redo";
  }
};

using K = TUndoKind;

TEST_F(UndoTableTest, SectorCommands)
{
  const TUndoRow rows[] = {
      {"shape click", K::Step, nullptr, [this] { editor.CurrentShape = 4, PickFace(1, 3, 3), editor.ClickFloorShape(); }},
      {"ceiling shape click", K::Step, nullptr,
       [this] { PickFace(1, 3, 3, true), editor.ClickCeilingShape(); }},
      {"FShape", K::Step, nullptr, [this] { Highlight(2, 2, 3, 3, true), editor.PutBlockFloorShape(); }},
      {"CShape", K::Step, nullptr, [this] { Highlight(2, 2, 3, 3, true), editor.PutBlockCeilingShape(); }},
      {"Floor", K::Step, [this] { At(1, 2, 2).Floor = 2; },
       [this] { input->SelectedBlock = {2, 2, 3, 3}, editor.FillBlockFloor(false); }},
      {"Wall", K::Step, nullptr, [this] { input->SelectedBlock = {2, 2, 3, 3}, editor.FillBlockFloor(true); }},
      {"texture click", K::Step, nullptr,
       [this] { editor.CurrentTexturePage = 2, PickFace(1, 3, 3), editor.ClickApplyTexture(); }},
      {"flip", K::Step, nullptr, [this] { PickFace(1, 3, 3), editor.ToggleFaceFlag(); }},
      {"turn", K::Step, nullptr, [this] { PickFace(1, 3, 3), editor.CycleFaceRotation(); }},
      {"TFloor", K::Step, nullptr, [this] { editor.CurrentTexturePage = 3, editor.TextureFloorButton(); }},
      {"TWall", K::Step, nullptr, [this] { editor.CurrentTexturePage = 3, editor.TextureWallButton(); }},
      {"TCeiling", K::Step, nullptr, [this] { editor.CurrentTexturePage = 3, editor.TextureCeilingButton(); }},
      {"TRoom", K::Step, nullptr, [this] { editor.TextureRoomButton(); }},
      {"Climb", K::Step, nullptr,
       [this] { editor.GridInputs.ClimbFront = true, input->SelectedBlock = {2, 2, 3, 3}, editor.PutClimb(); }},
      {"Steps S", K::Step, nullptr,
       [this] { editor.GridInputs.StepSound = 2, input->SelectedBlock = {2, 2, 3, 3}, editor.PutStepSound(); }},
      {"Death", K::Step, nullptr, [this] { input->SelectedBlock = {2, 2, 3, 3}, editor.ToggleDeath(); }},
      {"Put Zone", K::Step, nullptr,
       [this] { editor.GridInputs.ZoneId = 5, input->SelectedBlock = {2, 2, 3, 3}, editor.PutZone(); }},
      {"Alt click paste", K::Step,
       [this] {
         // Makes the sector given as the last pick hold a floor change, so pasting it onto (4, 3)
         // changes the room.
         At(1, 2, 2).FloorClicks = 3;
         input->LastPickRoom = 1, input->LastPickColumn = 2, input->LastPickRow = 2;
       },
       [this] { PickFace(1, 4, 3), editor.ClickPasteFloorBlock(); }},
      {"Alt Shift click paste", K::Step,
       [this] {
         At(1, 2, 2).CeilingClicks = 2;
         input->LastPickRoom = 1, input->LastPickColumn = 2, input->LastPickRow = 2;
       },
       [this] { PickFace(1, 4, 3), editor.ClickPasteCeilingBlock(); }},
      {"block paste", K::Step,
       [this] {
         At(1, 2, 2).FloorClicks = 3;
         // The copied block covers sectors (2, 2) to (3, 3) of room 1 and is pasted at (4, 4); the
         // next row pastes the same block into room 2.
         editor.CopiedBlock = {1, 2, 2, 3, 3};
         input->LastPickRoom = 1, input->LastPickColumn = 4, input->LastPickRow = 4;
       },
       [this] { editor.PasteBlock(TSectorPart::Floor); }},
      {"block paste into another room", K::Step,
       [this] {
         At(1, 2, 2).FloorClicks = 3;
         editor.CopiedBlock = {1, 2, 2, 3, 3};
         input->LastPickRoom = 2, input->LastPickColumn = 4, input->LastPickRow = 4;
       },
       [this] { editor.PasteBlock(TSectorPart::Floor); }},
      {"flat shape click that changes nothing, then Up twice", K::Step, nullptr,
       [this] {
         // Shape 11 leaves the sector as it was, yet the two Up presses that follow must still
         // join that click's step.
         editor.CurrentShape = 11, PickFace(1, 3, 3), editor.ClickFloorShape();
         editor.StepSectorHeight(vk::Up, 0), editor.StepSectorHeight(vk::Up, 0);
       }},
      {"Up on another sector than the shape click's", K::Ends, nullptr,
       [this] {
         // The last pick moves to a sector other than the one the step was taken on, so Up starts
         // a separate change and ends the step.
         input->LastPickRoom = 1, input->LastPickColumn = 4, input->LastPickRow = 3;
         editor.StepSectorHeight(vk::Up, 0);
       }},
      {"Up in Select mode", K::Ends, [this] { At(1, 4, 3).Marked = 1; },
       [this] { scene.Mode = EditorMode::Select, editor.StepSectorHeight(vk::Up, 0); }},
      {"Ctrl+Up, a wall break", K::Ends, [this] { At(1, 4, 3).Floor = 3; },
       [this] {
         input->LastPickRoom = 1, input->LastPickColumn = 4, input->LastPickRow = 3;
         editor.MoveWallBreak(vk::Up, ssCtrl);
       }},
      {"Q", K::Ends, [this] { At(1, 4, 3).Marked = 1; }, [this] { editor.RaiseMarkedFloor(1); }},
      {"S", K::Ends, [this] { At(1, 4, 3).Marked = 1; }, [this] { editor.RaiseMarkedCeiling(1); }},
      {"Apply Texture Attrib to Walls", K::Ends, nullptr,
       [this] { editor.AttributeItem = 1, editor.ApplyAttributeToWalls(); }},
      {"mark click", K::Keeps, nullptr,
       [this] { scene.Mode = EditorMode::Select, PickFace(1, 4, 3), editor.ClickMarkSector(false); },
       [this] { return At(1, 4, 3).Marked == 1; }},
      {"Select current marked block", K::Keeps, nullptr,
       [this] { scene.Mode = EditorMode::Select, Highlight(3, 3, 4, 4, true), editor.SelectMarkedBlock(); },
       [this] { return At(1, 3, 3).Marked == 1 && At(1, 4, 4).Marked == 1; }},
      {"Reset All", K::Keeps, [this] { At(1, 4, 3).Marked = 1; },
       [this] { editor.ResetAllMarks(); }, [this] { return At(1, 4, 3).Marked == 0; }},
      {"start sector", K::Keeps, nullptr, [this] { PickFace(1, 4, 3), editor.ClickSetStartSector(); },
       [this] { return project.StartSector == std::array<int16_t, 3>{1, 4, 3}; }},
  };
  // Every row starts from the same two rooms, with no step and in Geometry mode, whatever the rows
  // before it changed.
  for (const TUndoRow& row : rows) {
    SetRoom(1, 10, 20, 10, 6, 5, 3);
    SetRoom(2, 14, 20, 10, 6, 5, 3);
    ClearUndoRooms();
    scene.Mode = EditorMode::Geometry;
    ASSERT_NO_FATAL_FAILURE(Check(row));
  }
}

TEST_F(UndoTableTest, DoorAndRoomCommands)
{
  const auto door = [this] {
    // The same wall block as MkRoom's highlight further down; Clear Door uses it as setup, so
    // there is a door to clear.
    input->SelectedBlock = {6, 2, 6, 4};
    doors.Door();
  };
  const TUndoRow rows[] = {
      {"one sector's room side", K::Step, nullptr, [this] { PickFace(1, 6, 3), doors.SetSectorDoorRoom(); }},
      {"Clear Floor Door (this room only)", K::Step, [this] { At(1, 3, 3).FloorDoorRoom = 2; },
       [this] { input->SelectedBlock = {3, 3, 3, 3}, doors.ClearFloorDoorThisRoomOnly(); }},
      {"Clear Ceiling Door (this room only)", K::Step, [this] { At(1, 3, 3).CeilingDoorRoom = 2; },
       [this] { input->SelectedBlock = {3, 3, 3, 3}, doors.ClearCeilingDoorThisRoomOnly(); }},
      {"room paste", K::Step,
       [this] {
         // The stored copy differs from room 2 in one sector, so the paste visibly changes the
         // room.
         tcuarto stored = Room(2);
         stored.Sectors[3][3].FloorClicks = 2;
         CopyRoom(stored, RoomClipboard);
       },
       [this] { rooms.PasteRoom(); }},
      {"the copied list's paste", K::Step,
       [this] {
         rooms.CopiedRooms.assign(1, Room(2));
         rooms.CopiedRooms[0].Sectors[3][3].FloorClicks = 2;
         rooms.CopiedNames.assign(1, "copy");
       },
       [this] { rooms.CopiedPaste(0); }},
      {"Bound Room", K::Step, nullptr, [this] { Highlight(2, 2, 4, 3, true), rooms.BoundRoom(); }},
      {"Door", K::Ends, nullptr, door},
      {"Clear Door", K::Ends, door, [this] { doors.ClearDoor(); }},
      {"MkRoom (its door)", K::Ends, nullptr, [this] { Highlight(6, 2, 6, 4, true), rooms.MkRoom(); }},
      {"Properties", K::Ends, nullptr, [this] {
         // The dialog hook renames the room and answers OK.
         dialog = [](TRoomDialogFields& f) { return f.Name = "renamed", true; };
         rooms.Properties();
       }},
      {"New", K::Ends, nullptr, [this] { rooms.NewRoom(); }},
      {"a click in the room list", K::Ends, nullptr, [this] { rooms.RoomListClick(1); }},
      {"X position", K::Ends, nullptr, [this] { rooms.PositionXChange(30); }},
      {"Y position", K::Ends, nullptr, [this] { rooms.PositionYChange(30); }},
      {"Send Room to Front", K::Ends, nullptr, [this] { rooms.SendTo(TSendTo::Front); }},
      {"Move Map", K::Ends, nullptr, [this] { rooms.MoveMap(2, 0, 0); }},
      {"Delete (the step's room)", K::Ends, nullptr, [this] { doors.DeleteLastRoom(); }, nullptr, 2},
      {"Clone", K::Keeps, nullptr, [this] { rooms.Clone(); },
       [this] { return project.RoomCount == 3 && project.CurrentRoom == 3; }},
  };
  for (const TUndoRow& row : rows) {
    // New, Clone and MkRoom add a room, Delete takes one away.
    project.RoomCount = std::min<uint8_t>(project.RoomCount, 2);
    AddRooms(2);
    SetRoom(1, 10, 20, 10, 6, 5, 3);
    SetRoom(2, 14, 20, 10, 6, 5, 3);
    project.CurrentRoom = 1;
    scene.CurrentRoom = 1;
    project.NeighbourRoom = 2;
    ClearUndoRooms();
    ASSERT_NO_FATAL_FAILURE(Check(row));
  }
}

TEST_F(UndoTableTest, ObjectTriggerAndGeneratorCommands)
{
  const TUndoRow rows[] = {
      {"portal view added", K::Step, nullptr,
       [this] { panel.Portals.TargetRoom = 2, PickFace(1, 3, 3), objects.AddPortal(); }},
      {"portal view moved", K::Step, [this] { AddPortal(2, 2); },
       [this] { PickFace(1, 4, 3), objects.MovePortal(); }},
      {"FRandom (Random-2, Select mode)", K::Step, [this] { At(1, 3, 3).Marked = 1; },
       [this] {
         // Random-2 in Select mode acts on the sector marked in the setup.
         TGeneratorChoices choices;
         choices.Surface = TSurfaceChoice::Random2;
         RunSurfaceButton(Generators(), choices, TSurface::Floor);
       }},
      {"Terrain", K::Step, nullptr, [this] {
         Highlight(2, 2, 5, 4, true);
         TGeneratorChoices choices;
         choices.Surface = TSurfaceChoice::Terrain;
         RunSurfaceButton(Generators(), choices, TSurface::Ceiling);
       }},
      {"Arch #1", K::Step, nullptr, [this] { RunArchButton(Generators(), TGeneratorChoices{}); }},
      {"light added", K::Ends, nullptr, [this] { AddLight(1, 3, 3); }},
      {"light moved", K::Ends, [this] { AddLight(1, 3, 3); },
       [this] { PickFace(1, 4, 4), objects.MoveLight(); }},
      {"light replaced", K::Ends, [this] { AddLight(1, 3, 3); },
       [this] { panel.Lights.Brightness = 9, objects.ReplaceLight(); }},
      {"light deleted", K::Ends, [this] { AddLight(1, 3, 3); }, [this] { objects.DeleteLight(); }},
      {"light raised", K::Ends, [this] { AddLight(1, 3, 3); },
       [this] { objects.AdjustLightHeight(vk::Up, 0); }},
      {"every light's colour", K::Ends, [this] { AddLight(1, 3, 3); },
       [this] { panel.Lights.Colour = 0x123456, objects.ReplaceColourInAllLights(); }},
      {"all lights deleted", K::Ends, [this] { AddLight(1, 3, 3); },
       [this] { objects.DeleteAllLights(); }},
      {"ornament added", K::Ends, nullptr, [this] { AddOrnament(1, 3, 3); }},
      {"ornament moved", K::Ends, [this] { AddOrnament(1, 3, 3); },
       [this] { PickFace(1, 4, 4), objects.MoveOrnament(); }},
      {"ornament rotated", K::Ends, [this] { AddOrnament(1, 3, 3); },
       [this] { objects.RotateOrnament(); }},
      {"ornament adjusted", K::Ends, [this] { AddOrnament(1, 3, 3); },
       [this] { objects.AdjustOrnament(vk::Up, false, false); }},
      {"ornament deleted", K::Ends, [this] { AddOrnament(1, 3, 3); },
       [this] { objects.DeleteOrnament(); }},
      {"portal view replaced", K::Ends, [this] { AddPortal(2, 2); },
       [this] { panel.Portals.TargetRoom = 2, panel.Portals.Width = 3, objects.ReplacePortal(); }},
      {"portal view raised", K::Ends, [this] { AddPortal(2, 2); },
       [this] { objects.AdjustPortalElevation(vk::Up); }},
      {"portal view deleted", K::Ends, [this] { AddPortal(2, 2); },
       [this] { objects.DeletePortal(); }},
      {"trigger added on marked sectors", K::Ends, [this] { At(1, 4, 3).Marked = 1; },
       [this] { triggers.AddTrigger(); }},
      {"an ornament in another room", K::Keeps, nullptr, [this] { AddOrnament(2, 3, 3); },
       [this] { return Room(2).OrnamentCount == 1; }},
      {"a light made current", K::Keeps, [this] { AddLight(1, 3, 3), AddLight(1, 4, 3); },
       [this] { PickObject(5, 1, 1), objects.SelectLight(); },
       [this] { return Room(1).CurrentLight == 1; }},
      {"item added", K::Keeps, nullptr, [this] { PickFace(1, 4, 3), objects.AddItem(); },
       [this] { return project.ItemCount == 1 && project.Items[1].Column == 4; }},
      {"camera added", K::Keeps, nullptr, [this] { PickFace(1, 4, 3), objects.AddCamera(); },
       [this] { return project.CameraCount == 1; }},
      {"sound source added", K::Keeps, nullptr, [this] { PickFace(1, 4, 3), objects.AddSoundSource(); },
       [this] { return project.SoundCount == 1; }},
  };
  for (const TUndoRow& row : rows) {
    SetRoom(1, 10, 20, 10, 6, 5, 3);
    SetRoom(2, 14, 20, 10, 6, 5, 3);
    // Items, cameras and sound sources belong to the project and not to a room, so they are
    // cleared before each row for the counts the Keeps rows check.
    project.ItemCount = project.CameraCount = project.SoundCount = 0;
    ClearUndoRooms();
    // The object rows run in Select mode, unlike the sector rows, which run in Geometry mode.
    scene.Mode = EditorMode::Select;
    ASSERT_NO_FATAL_FAILURE(Check(row));
  }
}

}  // namespace
}  // namespace rooms_test
