// The input road of the main 3D view and the refresh protocol every edit
// follows.
//
// A mouse press on the view becomes either a block drag over the sectors of
// the current room or a pick of one face followed by the routine that the
// editor mode and the Shift, Ctrl and Alt keys choose; a key press on the
// window becomes a routine chosen the same way. The routines sit in
// `Handlers`; the window around the view answers through a TViewHost.
//
//   TViewInput input(scene, Project, view, host);
//   input.Handlers.AddItem = [&] { ... input.PickResult ... };
//   panel.OnMouseDown = [&](TShiftState s, int x, int y) { input.MouseDown(s, x, y); };
//   // after an edit of the current room:
//   input.RefreshRoom(Project.CurrentRoom);
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "editor/input/scene_view.h"
#include "editor/input/view_handlers.h"
#include "graphics/pick_tag.h"
#include "graphics/shift_state.h"

class tr_scene;
enum class EditorMode : int32_t;
struct tcuarto_list;
struct Tvbuffer;

class TViewInput {
 public:
  TViewInput(tr_scene& scene, tcuarto_list& project, TSceneView& view, TViewHost& host);

  // ---- the mouse road ----------------------------------------------------------
  void MouseDown(TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TShiftState shift, int x, int y);

  // ---- the block drag (Shift is not used) -----------------------------------------
  void PickBlockStart(int x, int y);
  void PickBlockDrag(int x, int y);
  void PickBlockEnd();

  // ---- keys and wheel ------------------------------------------------------------------
  // A key press that reached the window while no control has the focus.
  void KeyDown(TKeyCode key, TShiftState shift);
  // One wheel step toward the user (down) or away (up): zoom, then one frame.
  void WheelDown();
  void WheelUp();

  // ---- refresh ------------------------------------------------------------------------
  void RefreshRoom(int room);
  void RefreshRoomLayer(int room);
  void RefreshOrnaments();
  void RefreshItems();
  void RefreshCameras();
  void RefreshLights();
  void RefreshPortals();
  void RefreshFlybyCameras();
  void RefreshSoundSources();
  // The main view's scene-build callback: updates the scene while the 3D
  // panel is shown; otherwise the dirty groups wait.
  void DrawSceneCallback();

  // ---- Select-mode marks -----------------------------------------------------------------
  void CycleSplitMark();
  void CycleSlopeMark(bool splitFlag);

  // ---- CENTER, view switches, edit-panel tabs ---------------------------------------------
  void CentreView();
  void SetHideCeiling(bool checked);
  void SetHideFloor(bool checked);
  void SetHideOrnaments(bool checked);
  void SetHideItems(bool checked);
  void SetDrawLightMesh(bool checked);
  void SetShowTextureAttrib(bool checked);
  void SetBlackBackground(bool checked);
  void SetTextured(bool down);        // "Render Textured"
  void SetHideNeighbours(bool down);  // "Hide Neighbors"
  void SetRoomLighting(bool down);    // "Turn Light"
  void PageControl1Change(int tabIndex);

  // ---- the editor mode -------------------------------------------------------------------
  // Every road into or out of a mode ends here: the mode buttons of the other
  // modes are released (their clicks do not run), so that exactly the button
  // of the mode stays down, then `tr_scene.Mode` := mode and
  // Handlers.ModeChanged runs.
  void SetMode(EditorMode mode);

  // No room, row or column picked (a new or opened project).
  void ClearLastPick();
  // Whether the current-room layer still shows red block faces.
  bool BlockHighlightShown() const;
  // The block selected on the sector grid becomes the selected block, and
  // the 3D view shows it red as it shows a block dragged there: both views
  // show the one block that the block commands act on. The red faces stay
  // until the layer is built again, as after a drag.
  void ShowGridBlock(const std::array<int, 4>& block);

  // ---- state ----------------------------------------------------------------------------
  TViewHandlers Handlers;
  bool BlockDragActive = false;
  bool ViewMouseDown = false;
  TPickTag PickResult;
  // First column, first row, second column, second row of the selected block
  // of the current room (1-based, not sorted).
  std::array<int, 4> SelectedBlock{};
  int LastPickRoom = 0, LastPickRow = 0, LastPickColumn = 0;

 private:
  void RunPickHandler(TShiftState shift);
  void RunModeKeys(TKeyCode key, TShiftState shift);
  Tvbuffer* CurrentRoomLayer() const;
  bool PickSectorForBlock(int x, int y);
  void ShowBlockHighlight();
  bool BlockInsideCurrentRoom(const std::array<int, 4>& block) const;
  void ShowGamma();
  void MarkAndRebuild(std::initializer_list<uint8_t> parts);
  void ViewSwitch(bool& field, bool value, std::initializer_list<uint8_t> parts);

  tr_scene& scene_;
  tcuarto_list& project_;
  TSceneView& view_;
  TViewHost& host_;
};
