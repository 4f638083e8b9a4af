// Editing of a room's sectors: floor and ceiling shapes and heights, wall
// breaks, marked sectors and the block tools, face textures, sector flags,
// the sector and block pastes and the one-step undo. Free of the toolkit: it
// works on the project through the 3D view's input road (pick, selected
// block, last pick, refresh) and reaches the window through a few hooks, so
// tests drive it with injected picks and blocks.
//
//   TSectorEditor editor(project, scene, input, view, host);
//   editor.InstallHandlers();          // fills the input road's slots
//   editor.FillBlockFloor(true);       // the "Wall" button
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/input/view_input.h"
#include "platform/gdi/geometry.h"
#include "scene/project.h"
#include "scene/validity.h"

class tr_scene;

// The window's side of sector editing.
struct TSectorEditHooks {
  // The message box of the language file (ShowMessageT).
  std::function<void(const std::string& text)> ShowMessage;
  // Copies the texture panel's current texture into CurrentTexturePage and
  // CurrentTextureRect before a texture is applied.
  std::function<void()> ReadTextureSelection;
  // The texture panel takes CurrentTexturePage and CurrentTextureRect,
  // outlines the rectangle and scrolls to its page.
  std::function<void()> ShowTextureRect;
  // The sector's zone id and footstep sound shown in the "2D Grid" box
  // (sound 0..3; another value chooses no footstep button).
  std::function<void(int zone, int sound)> ShowSectorSound;
  // The attribute box ("Opaque", ...) and "Double side" as the controls show
  // them after a pick.
  std::function<void(int item, bool doubleSide)> ShowTextureAttribute;
};

// The inputs of the "2D Grid" box's four buttons.
struct TGridFlagInputs {
  bool ClimbFront = false, ClimbBack = false, ClimbLeft = false, ClimbRight = false, ClimbCeiling = false;
  int StepSound = 0;  // 0 "Normal", 1 "Wood", 2 "Metal", 3 "Grass"
  int ZoneId = 0;     // 0..15
};

// Which sector part a paste copies.
enum class TSectorPart { Floor, Ceiling };

class TSectorEditor {
 public:
  TSectorEditor(tcuarto_list& project, tr_scene& scene, TViewInput& input, TSceneView& view, TViewHost& host);

  // Puts this editor's routines into the input road's slots.
  void InstallHandlers();

  // ---- shapes and heights -------------------------------------------------
  void PutFloorShape(int room, int column, int row);
  void PutCeilingShape(int room, int column, int row);
  void ClickFloorShape();
  void ClickCeilingShape();
  void PutBlockFloorShape();    // "FShape"
  void PutBlockCeilingShape();  // "CShape"
  void FillBlockFloor(bool wall);  // the "Floor" and "Wall" buttons
  void StepSectorHeight(TKeyCode key, TShiftState shift);
  void MoveWallBreak(TKeyCode key, TShiftState shift);
  void ResetFloorBreaks(int room, int column, int row);
  void ResetCeilingBreaks(int room, int column, int row);

  // ---- marked sectors and block tools --------------------------------------
  void ClickMarkSector(bool toggle);
  void SetSelectMode(bool down);   // the Select Mode button
  void ResetAllMarks();            // Reset All
  void SelectMarkedBlock();        // record the block, mark it in Select and Triggers
  void UnselectMarkedBlock();
  void RaiseMarkedFloor(int delta);
  void RaiseMarkedCeiling(int delta);

  // ---- face texturing -------------------------------------------------------
  void ApplyFaceTexture(int room, int column, int row, bool upper, int faceKind, int faceEntry, int texture);
  void PickFaceTexture(int room, int column, int row, bool upper, int faceKind, int faceEntry);
  void ClickApplyTexture();
  void ClickPickTexture();
  void ToggleFaceFlag();
  void CycleFaceRotation();
  void TextureRoomFloor();
  void TextureRoomCeiling();
  void TextureRoomWalls();
  void TextureFloorButton();    // "TFloor"
  void TextureWallButton();     // "TWall"
  void TextureCeilingButton();  // "TCeiling"
  void TextureRoomButton();     // "TRoom"
  void ApplyAttributeToFloor();
  void ApplyAttributeToCeiling();
  void ApplyAttributeToWalls();
  void SetTexturingMode(bool down);  // the Texturing Mode button
  // The current attribute byte: the attribute item plus 128 when double-sided.
  uint8_t CurrentAttribute() const;

  // ---- sector flags, pastes -------------------------------------------------
  void PutClimb();      // "Climb"
  void PutStepSound();  // "Steps S"
  void ToggleDeath();   // "Death"
  void PutZone();       // "Put Zone"
  void ClickSetStartSector();
  void PasteSector(TSectorPart part, int room, int column, int row, int sourceRoom, int sourceColumn,
                   int sourceRow);
  void ClickPasteFloorBlock();
  void ClickPasteCeilingBlock();
  void PasteBlock(TSectorPart part);  // the Edit menu's block pastes

  // ---- undo (undo_step.h) ------------------------------------------------------
  // A snapshot of the room as it is now, with no edit after it.
  void Snapshot(int room);
  // Edit > Undo and Redo: the last step taken back or made again, and the
  // room (with the objects the step moved) redrawn.
  void Undo();
  void Redo();

  // ---- state of the main window ----------------------------------------------
  int CurrentShape = 1;
  uint8_t SlantBackFront = 1;
  int FloorBreakSelector = 0;
  int CeilingBreakSelector = 0;
  bool AllowBorderEdit = false;
  // Room, lowest row, lowest column, highest row, highest column; room 0 none.
  std::array<int, 5> CopiedBlock{};
  // The texture panel's current texture (0-based page, pixels of the page).
  int32_t CurrentTexturePage = 0;
  TRect CurrentTextureRect;
  bool TextureZero = false;
  int AttributeItem = 0;  // 0 "Opaque", 1 "Transparent", 2 "Translucent"
  bool DoubleSide = false;
  TGridFlagInputs GridInputs;
  TSectorEditHooks Hooks;

 private:
  void ClickShape(bool ceiling);
  void PutBlockShape(bool ceiling);
  void RefreshCurrentRoomView();
  void ShowPickedSector(int room, int column, int row);
  bool PickedSector() const;
  void TakeLastPick();
  // The block of the highlight (or the selection) cut to the current room's
  // grid; false when none of it lies inside.
  bool HighlightBlock(TSectorBlock& block) const;
  bool SelectedBlockOf(const tcuarto& room, TSectorBlock& block) const;
  // Runs fn on every sector that the room-wide texture commands reach.
  void ForTextureTargets(const std::function<void(tcuarto_sector&)>& fn);
  void TextureButton(int which);
  void TextureRoomPart(int which);
  void ReadSelection();
  void FaceClick(const std::function<void(tface_texture&)>& change);
  void GridButton(const std::function<void(tcuarto_sector&)>& change);
  void ClickPaste(TSectorPart part);
  bool RaiseMarked(bool ceiling, int delta);

  // The undo step of the last shape click and the sector it clicked: the Up
  // and Down presses on that sector right after it go back with it. A click
  // that changed nothing took no step (the step before it stays): it keeps
  // the room as it left it, and the first press that changes the sector
  // takes the step, which the presses after it join.
  struct TShapeStep {
    unsigned Step = 0;  // UndoStepCount after the click (or the press that took its step)
    int Room = 0, Column = 0, Row = 0;
    bool Taken = false;  // the step is taken
    tcuarto Left;        // not taken: the room as the click left it
  } shapeStep_;
  enum class TShapeJoin {
    None,  // no press right after a shape click on its sector: no step
    Join,  // the press joins the step taken
    Take,  // the press takes the step of a click that changed nothing
  };
  TShapeJoin JoinsShapeStep(int room, const std::vector<std::array<int, 2>>& targets) const;

  tcuarto_list& project_;
  tr_scene& scene_;
  TViewInput& input_;
  TSceneView& view_;
  TViewHost& host_;
};

// Sector helpers shared by the editing files and their tests.
// The face record that a pick's face kind, entry and upper flag address, or
// null for a kind that addresses none.
tface_texture* FaceAt(tcuarto_sector& sector, bool upper, int faceKind, int faceEntry);
// Copies the floor or the ceiling part of one sector onto another.
void CopySectorPart(TSectorPart part, const tcuarto_sector& from, tcuarto_sector& to);
// Whether (column, row) lies on the room's border ring.
bool OnBorderRing(const tcuarto& room, int column, int row);
