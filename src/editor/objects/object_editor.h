// Placing and editing the objects of the project: lights, ornaments, items,
// cameras and sinks, flyby cameras, sound sources and manual portal views.
//
// The 3D view's input road calls the click and key routines through its
// handler table (Install fills the slots); the panel's buttons call the
// others. Every routine checks the room, sector and list entry it is about
// to index and does nothing when one of them names nothing.
//
//   TObjectEditor objects(scene, Project, input, host, panel, prompts, counter);
//   objects.Install(input.Handlers);
#pragma once

#include <string>

#include "editor/input/view_input.h"
#include "editor/objects/object_panel.h"
#include "graphics/shift_state.h"
#include "scene/scene.h"


class TObjectEditor {
 public:
  TObjectEditor(tr_scene& scene, tcuarto_list& project, TViewInput& input, TViewHost& host,
                TObjectPanel& panel, TObjectPrompts& prompts, int& itemIdCounter);

  // Fills the object slots of the 3D view's handler table.
  void Install(TViewHandlers& handlers);

  // ---- lights ------------------------------------------------------------------
  void LightsMode(bool down);
  void AddLight();
  void SelectLight();
  void MoveLight();
  void CloneLight();
  void ReplaceLight();  // "Replace"
  void DeleteLight();   // "Delete"
  void HideOtherLights(bool checked);
  void ReplaceColourInAllLights();
  void ReplaceIntensityInAllLights();
  void DeleteAllLights();
  void AdjustLightHeight(TKeyCode key, TShiftState shift);
  void MoveLightByKey(TKeyCode key);
  void AdjustGamma(TKeyCode key);

  // ---- ornaments -----------------------------------------------------------------
  void StaticsMode(bool down);
  bool OrnamentExistsAt(int room, int mesh, int row, int column, int height, int facing, int x, int y,
                        int z) const;
  void AddOrnament();
  void MoveOrnament();
  void SelectOrnament();
  void StaticListClick();  // a click in the static-mesh list
  // The static-mesh preview shows the list's current line (centred with
  // "Auto"), whatever moved it: a click, the keyboard, typing, a new level.
  void ShowStaticPreview();
  void ReplaceOrnament();
  void RotateOrnament();
  void DeleteOrnament();
  void AdjustOrnament(TKeyCode key, bool shift, bool ctrl);
  void TurnOrnament();
  void UpdateOrnaments();  // "&Update Ornaments"

  // ---- items -----------------------------------------------------------------------
  void ItemsMode(bool down);
  bool ItemExistsAt(int room, int type, int row, int column, int height, int facing, int x, int y,
                    int z) const;
  void AddItem();
  void MoveItem();
  void SelectItem();
  void ItemListClick();  // a click in the moveable list
  // The item preview shows the list's current line, as ShowStaticPreview.
  void ShowItemPreview();
  void ReplaceItem();
  void RotateItem();
  void DeleteItem();
  void AdjustItem(TKeyCode key, bool shift, bool ctrl);
  void TurnItem();
  void ResetItemPlacement();
  void PickTriggerItem(bool alt, bool ctrl);

  // ---- cameras and sinks, flyby cameras, sound sources -----------------------------------
  void CamerasMode(bool down);
  void FlybyCamerasMode(bool down);
  void SoundSourcesMode(bool down);
  void AddCamera();
  void MoveCamera();
  void SelectCamera();
  void ReplaceCamera();
  void DeleteCamera();  // the last one
  void AdjustCameraHeight(TKeyCode key, TShiftState shift);
  void AddFlybyCamera();
  void MoveFlybyCamera();
  void SelectFlybyCamera();
  void ReplaceFlybyCamera();
  void DeleteFlybyCamera();  // the last one
  void TurnFlybyYaw(TKeyCode key, TShiftState shift);
  void TurnFlybyPitch(TKeyCode key, TShiftState shift);
  void AdjustFlybyHeight(int delta);
  void AddSoundSource();
  void MoveSoundSource();
  void SelectSoundSource();
  void ReplaceSoundSource();
  void DeleteSoundSource();  // the current one
  void AdjustSoundHeight(TKeyCode key, TShiftState shift);
  void ClearAllObjects();  // Edit > "Clear All &Objetcs"

  // ---- manual portal views ---------------------------------------------------------------
  void PortalsMode(bool down);
  void AddPortal();
  void MovePortal();
  void SelectPortal();
  void ReplacePortal();
  void DeletePortal();
  void AdjustPortalElevation(TKeyCode key);

  // The highest item id that triggers can name (their item commands carry
  // 16 bits).
  static constexpr uint32_t kHighestItemId = 65535;

 private:
  // The picked room, when it exists.
  tcuarto* PickedRoom() const;
  // The pick is a sector of an existing room.
  bool PickIsSector() const;
  // The pick is an object of the kind whose list holds count entries.
  bool PickIsObject(uint8_t kind, int count, std::size_t capacity) const;
  void TakePick();
  // After an object was placed on the picked sector: when the sector is a
  // wall (its floor meets its ceiling and no ceiling door opens it, the
  // sectors the build marks solid), a message naming the object (`what` and
  // its number) and the wall.
  void TellWall(const std::string& what, int number);
  void Status(int panel, const std::string& text);
  void StatusCount(int panel, const std::string& text, int value);
  std::string Translate(const std::string& text) const;
  void ShowMessageT(const std::string& text);
  void LimitMessage(int limit, const std::string& tail);
  void Notify(const std::function<void()>& f);
  // The edit of the room as one undo step.
  void UndoStep(int room, const std::function<void()>& edit);
  void SetMode(EditorMode mode, bool down);
  // The room the ornament buttons address: the last picked one, or the
  // current room while nothing was picked.
  tcuarto* OrnamentRoom() const;
  tcuarto* CurrentRoom() const;
  void ShowLightCount(const tcuarto& room);
  void ShowOrnamentCount(const tcuarto& room);
  void ShowItemCount();
  void ShowPortalStatus(const tcuarto& room);
  void LoadItemPanel(const tproject_item& item);
  uint8_t ItemFlagBits() const;
  int SelectedMoveableId() const;
  void ShowAdjustment(int x, int y, int z);
  template <class T>
  void AdjustPlaced(T& placed, TKeyCode key, bool shift, bool ctrl);

  tr_scene& scene_;
  tcuarto_list& project_;
  TViewInput& input_;
  TViewHost& host_;
  TObjectPanel& panel_;
  TObjectPrompts& prompts_;
  int& itemIdCounter_;
};
