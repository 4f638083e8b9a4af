// The refresh routines every edit ends with, the Select-mode marks, the
// CENTER button, the view switches and the edit panel's tab change.
#include <iterator>

#include "editor/input/run_handler.h"
#include "editor/input/view_input.h"
#include "scene/project.h"
#include "scene/scene.h"

// Marks every listed part dirty, then rebuilds once, so several parts cost one frame. Rebuild runs
// the scene-build callback first, so the parts must be marked before it.
void TViewInput::MarkAndRebuild(std::initializer_list<uint8_t> parts)
{
  for (uint8_t part : parts) scene_.Invalidate(part);
  view_.Rebuild();
}

void TViewInput::RefreshRoom(int room)
{
  // Only one room part is marked, chosen by the slot the room fills. Current is tested before
  // neighbour, so a room that is both counts as current; any other room, a negative one included,
  // marks OtherRooms. The sector grid is redrawn before the frame.
  if (room == project_.CurrentRoom)
    scene_.Invalidate(ViewPart::CurrentRoom);
  else if (room == project_.NeighbourRoom)
    scene_.Invalidate(ViewPart::NeighbourRoom);
  else
    scene_.Invalidate(ViewPart::OtherRooms);
  RunHandler(Handlers.DrawSectorGrid);
  view_.Rebuild();
}

void TViewInput::RefreshRoomLayer(int room)
{
  // Same choice as RefreshRoom, but of a layer code. With CurrentRoom 3 and NeighbourRoom 5: room
  // 3 gives 0, room 5 gives 1, room 7 gives 2, and any negative room gives 4, tested first.
  uint8_t code = 2;
  if (room < 0)
    code = 4;
  else if (room == project_.CurrentRoom)
    code = 0;
  else if (room == project_.NeighbourRoom)
    code = 1;
  scene_.InvalidateLayer(code);
  view_.Rebuild();
}

void TViewInput::RefreshOrnaments() { MarkAndRebuild({ViewPart::Ornaments}); }
void TViewInput::RefreshItems() { MarkAndRebuild({ViewPart::Items}); }
void TViewInput::RefreshCameras() { MarkAndRebuild({ViewPart::Cameras}); }
void TViewInput::RefreshLights() { MarkAndRebuild({ViewPart::Lights}); }
void TViewInput::RefreshPortals() { MarkAndRebuild({ViewPart::Portals}); }
void TViewInput::RefreshFlybyCameras() { MarkAndRebuild({ViewPart::FlybyCameras}); }
void TViewInput::RefreshSoundSources() { MarkAndRebuild({ViewPart::SoundSources}); }

void TViewInput::DrawSceneCallback()
{
  if (view_.Shown()) scene_.Update();
}

void TViewInput::CycleSplitMark()
{
  // Steps 0, 1, 2, 3, 4 and back to 0; a value of 4 or more wraps to 0.
  scene_.SplitMark = scene_.SplitMark + 1 >= 5 ? 0 : scene_.SplitMark + 1;
  MarkAndRebuild({ViewPart::CurrentRoom});
}

void TViewInput::CycleSlopeMark(bool splitFlag)
{
  if (splitFlag) {
    CycleSplitMark();
    return;
  }
  // Same cycle for the slope mark; unlike the split mark, it goes through RefreshRoom, which also
  // redraws the sector grid.
  scene_.SlopeMark = scene_.SlopeMark + 1 >= 5 ? 0 : scene_.SlopeMark + 1;
  RefreshRoom(project_.CurrentRoom);
  MarkAndRebuild({ViewPart::CurrentRoom});
}

void TViewInput::CentreView()
{
  // With SpeedButton1 down, only the room map is centred, and the 3D camera stays as it is.
  if (host_.ButtonDown("SpeedButton1")) {
    RunHandler(Handlers.CenterMapOnRoom);
    return;
  }
  // CentreOnRoom runs first because the box and translation passed on next are read from the scene
  // after it.
  scene_.CentreOnRoom();
  view_.SetSceneBox(scene_.BoxMin, scene_.BoxMax, scene_.Translation);
  view_.FitToScene();
  MarkAndRebuild({ViewPart::All});
}

void TViewInput::ViewSwitch(bool& field, bool value, std::initializer_list<uint8_t> parts)
{
  // The switch is stored before marking, so the rebuild draws with the new value.
  field = value;
  MarkAndRebuild(parts);
}

namespace {
constexpr std::initializer_list<uint8_t> kRooms = {ViewPart::CurrentRoom, ViewPart::NeighbourRoom,
                                                   ViewPart::OtherRooms};
}  // namespace

void TViewInput::SetHideCeiling(bool checked) { ViewSwitch(scene_.HideCeiling, checked, kRooms); }
void TViewInput::SetHideFloor(bool checked) { ViewSwitch(scene_.HideFloor, checked, kRooms); }
void TViewInput::SetHideOrnaments(bool checked) { ViewSwitch(scene_.HideOrnaments, checked, kRooms); }
void TViewInput::SetHideItems(bool checked) { ViewSwitch(scene_.HideItems, checked, kRooms); }
void TViewInput::SetDrawLightMesh(bool checked) { ViewSwitch(scene_.DrawLightMesh, checked, {ViewPart::Lights}); }
void TViewInput::SetShowTextureAttrib(bool checked) { ViewSwitch(scene_.ShowTextureAttrib, checked, kRooms); }
void TViewInput::SetTextured(bool down) { ViewSwitch(scene_.Textured, down, kRooms); }

void TViewInput::SetHideNeighbours(bool down)
{
  ViewSwitch(scene_.HideNeighbours, down, {ViewPart::NeighbourRoom, ViewPart::OtherRooms});
}

void TViewInput::SetRoomLighting(bool down)
{
  // Turning room lighting on marks lights and ornaments. Turning it off marks the current and
  // neighbour rooms and ornaments, but not the other rooms.
  if (down)
    ViewSwitch(scene_.RoomLighting, down, {ViewPart::Lights, ViewPart::Ornaments});
  else
    ViewSwitch(scene_.RoomLighting, down, {ViewPart::CurrentRoom, ViewPart::NeighbourRoom, ViewPart::Ornaments});
}

void TViewInput::SetBlackBackground(bool checked)
{
  view_.SetBackColor(checked ? 0x000000 : 0xFFFFFF);
  view_.Render();
}

void TViewInput::PageControl1Change(int tabIndex)
{
  // The texture attribute box is reset on every tab change; only with AutoMode checked does the
  // tab also change the mode.
  host_.ResetTextureAttribute();
  if (!host_.AutoModeChecked()) return;
  // The mode button each page of the edit panel puts down.
  static constexpr const char* kTabButtons[] = {nullptr,         "SpeedButton19", "SpeedButton20", "SpeedButton32",
                                                "SpeedButton63", "SpeedButton48", "SpeedButton93"};
  if (tabIndex == 0) {
    // The Geometry page ends the modes of the other pages. Select is a mode
    // of this page: its button stays as it is, and so does its mode.
    const EditorMode mode = host_.ButtonDown("SpeedButton11") ? EditorMode::Select : EditorMode::Geometry;
    // Taken before SetMode writes the mode, so the current room is rebuilt only on a real change,
    // as from Lights to Geometry, and not from Geometry to Geometry.
    const bool changed = scene_.Mode != mode;
    SetMode(mode);
    if (changed) MarkAndRebuild({ViewPart::CurrentRoom});
    return;
  }
  // Tabs 1 to 6 press their button, whose click handler runs; tab 3, for example, presses
  // SpeedButton32. Index 0 of the table is never read, and any other index does nothing.
  if (tabIndex > 0 && tabIndex < static_cast<int>(std::size(kTabButtons))) host_.PressButton(kTabButtons[tabIndex]);
}

namespace {

// The mode buttons and the mode each one puts the view in; Geometry is the
// mode while none is down.
constexpr struct {
  const char* Name;
  EditorMode Mode;
} kModeButtons[] = {
    {"SpeedButton11", EditorMode::Select},   {"SpeedButton63", EditorMode::Texturing},
    {"SpeedButton19", EditorMode::Statics},  {"SpeedButton26", EditorMode::Cameras},
    {"SpeedButton48", EditorMode::Lights},   {"SpeedButton20", EditorMode::Items},
    {"SpeedButton32", EditorMode::Triggers}, {"SpeedButton70", EditorMode::Portals},
    {"SpeedButton93", EditorMode::FlybyCameras}, {"SpeedButton94", EditorMode::SoundSources},
};

}  // namespace

void TViewInput::SetMode(EditorMode mode)
{
  // Only the buttons of the other modes are set up, without their clicks; the mode's own button is
  // left as it is, and Geometry, which has none, releases them all.
  for (const auto& b : kModeButtons)
    if (b.Mode != mode) host_.SetButtonDown(b.Name, false);
  scene_.Mode = mode;
  RunHandler(Handlers.ModeChanged);
}
