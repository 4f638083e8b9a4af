// The lights of the rooms: add, select, move, clone, replace, delete, the
// keys and the gamma of the view.
#include <algorithm>

#include "editor/objects/object_editor.h"
#include "scene/scene.h"
#include "scene/validity.h"

namespace {

// Copies everything but the position and height; the two checkboxes become 0 or 1.
void FillLight(tcuarto_light& light, const TLightGroup& g)
{
  light.Colour = g.Colour;
  light.Brightness = static_cast<int8_t>(g.Brightness);
  light.FallOff = static_cast<uint8_t>(g.FallOff);
  light.Power = static_cast<int8_t>(g.Power);
  light.Effect = static_cast<int8_t>(g.Effect);
  light.AffectFaces = g.AffectFaces ? 1 : 0;
  light.Fake = g.Fake ? 1 : 0;
}

// Callers check ValidCurrentLight first.
tcuarto_light& CurrentLightOf(tcuarto& room) { return room.Lights[static_cast<std::size_t>(room.CurrentLight)]; }

}  // namespace

void TObjectEditor::ShowLightCount(const tcuarto& room) { StatusCount(1, "Lights in room:", room.LightCount); }

void TObjectEditor::LightsMode(bool down)
{
  SetMode(EditorMode::Lights, down);
  // The count is shown only when the mode is switched on.
  if (down)
    if (const tcuarto* room = CurrentRoom()) ShowLightCount(*room);
  input_.RefreshLights();
}

void TObjectEditor::AddLight()
{
  // Lights are added to the room of the pick, not necessarily the current room.
  tcuarto* room = PickedRoom();
  if (room == nullptr) return;
  // A click on a light (pick kind 5) only makes it current.
  if (PickIsObject(5, room->LightCount, kMaxLights)) {
    room->CurrentLight = static_cast<int16_t>(input_.PickResult.ObjectIndex);
    input_.RefreshLights();
    return;
  }
  if (!PickIsSector()) return;
  TakePick();
  // The limit is per room.
  if (room->LightCount >= kMaxLights) {
    room->LightCount = kMaxLights;
    LimitMessage(kMaxLights, " max lights per each room");
    return;
  }
  ++room->LightCount;
  tcuarto_light& light = room->Lights[static_cast<std::size_t>(room->LightCount)];
  light.Row = input_.PickResult.Row;
  light.Column = input_.PickResult.Column;
  // A new light starts at height 0 with the panel's settings.
  light.Height = 0;
  FillLight(light, panel_.Lights);
  room->CurrentLight = room->LightCount;
  ShowLightCount(*room);
  input_.RefreshLights();
}

void TObjectEditor::SelectLight()
{
  tcuarto* room = PickedRoom();
  if (room == nullptr || !PickIsObject(5, room->LightCount, kMaxLights)) return;
  room->CurrentLight = static_cast<int16_t>(input_.PickResult.ObjectIndex);
  // The panel takes every value FillLight writes, so Replace with no changes rewrites the same
  // light.
  const tcuarto_light& light = CurrentLightOf(*room);
  TLightGroup& g = panel_.Lights;
  g.Brightness = light.Brightness;
  g.Colour = light.Colour;
  g.FallOff = light.FallOff;
  g.Power = light.Power;
  g.Effect = light.Effect;
  g.AffectFaces = light.AffectFaces != 0;
  g.Fake = light.Fake != 0;
  Notify(prompts_.PanelChanged);
  ShowLightCount(*room);
  input_.RefreshLights();
}

void TObjectEditor::MoveLight()
{
  tcuarto* room = PickedRoom();
  // Only row and column change; height and settings stay.
  if (room == nullptr || !PickIsSector() || !ValidCurrentLight(*room)) return;
  TakePick();
  tcuarto_light& light = CurrentLightOf(*room);
  light.Row = input_.PickResult.Row;
  light.Column = input_.PickResult.Column;
  ShowLightCount(*room);
  input_.RefreshLights();
}

void TObjectEditor::CloneLight()
{
  tcuarto* room = PickedRoom();
  if (room == nullptr || !PickIsSector() || !ValidCurrentLight(*room)) return;
  TakePick();
  if (room->LightCount >= kMaxLights) {
    room->LightCount = kMaxLights;
    LimitMessage(kMaxLights, " max lights per each room");
    return;
  }
  // The source is copied by value, then taken whole into the new slot except for its row and
  // column.
  const tcuarto_light source = CurrentLightOf(*room);
  ++room->LightCount;
  tcuarto_light& clone = room->Lights[static_cast<std::size_t>(room->LightCount)];
  clone = source;
  clone.Row = input_.PickResult.Row;
  clone.Column = input_.PickResult.Column;
  room->CurrentLight = room->LightCount;
  ShowLightCount(*room);
  input_.RefreshLights();
}

void TObjectEditor::ReplaceLight()
{
  // Replace and Delete act on the current room, not the picked one.
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentLight(*room)) return;
  FillLight(CurrentLightOf(*room), panel_.Lights);
  input_.RefreshLights();
  host_.ClearActiveControl();
}

void TObjectEditor::DeleteLight()
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentLight(*room)) return;
  // The last light is copied over the current one, as for sound sources.
  CurrentLightOf(*room) = room->Lights[static_cast<std::size_t>(room->LightCount)];
  --room->LightCount;
  room->CurrentLight = std::min(room->CurrentLight, room->LightCount);
  ShowLightCount(*room);
  input_.RefreshLights();
  host_.ClearActiveControl();
}

void TObjectEditor::HideOtherLights(bool checked)
{
  scene_.HideOtherLights = checked;
  input_.RefreshLights();
}

void TObjectEditor::ReplaceColourInAllLights()
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || room->LightCount <= 0) return;
  const int count = std::min<int>(room->LightCount, kMaxLights);
  // Only the colour changes, in every light of the room.
  for (int i = 1; i <= count; ++i) room->Lights[static_cast<std::size_t>(i)].Colour = panel_.Lights.Colour;
  input_.RefreshRoom(project_.CurrentRoom);
}

void TObjectEditor::ReplaceIntensityInAllLights()
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || room->LightCount <= 0) return;
  const int count = std::min<int>(room->LightCount, kMaxLights);
  for (int i = 1; i <= count; ++i)
    room->Lights[static_cast<std::size_t>(i)].Brightness = static_cast<int8_t>(panel_.Lights.Brightness);
  input_.RefreshRoom(project_.CurrentRoom);
}

void TObjectEditor::DeleteAllLights()
{
  // The question comes even for a room without lights.
  const bool ok = prompts_.ConfirmT && prompts_.ConfirmT(Translate("Are you sure you want to delete all lights in this room?"));
  // The room is read after the answer, so a room that cannot be given still leads to the question.
  tcuarto* room = CurrentRoom();
  if (!ok || room == nullptr) return;
  room->LightCount = 0;
  input_.RefreshRoom(project_.CurrentRoom);
  room->CurrentLight = 0;
}

void TObjectEditor::AdjustLightHeight(TKeyCode key, TShiftState shift)
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentLight(*room)) return;
  const int step = (shift & ssShift) != 0 ? 4 : 1;
  tcuarto_light& light = CurrentLightOf(*room);
  // Shift gives 4, a plain key 1; unlike the camera and sound heights, this one is not held at 0.
  light.Height = static_cast<int16_t>(light.Height + (key == vk::Up ? step : -step));
  input_.RefreshLights();
}

void TObjectEditor::MoveLightByKey(TKeyCode key)
{
  tcuarto* room = CurrentRoom();
  if (room == nullptr || !ValidCurrentLight(*room)) return;
  tcuarto_light& light = CurrentLightOf(*room);
  int column = light.Column, row = light.Row;
  if (key == vk::Left) --column;
  if (key == vk::Right) ++column;
  // Up raises the row and Down lowers it; left and right change the column.
  if (key == vk::Up) ++row;
  if (key == vk::Down) --row;
  // A light stays on a sector of its room: at the edge the key does nothing.
  if (!ValidSector(*room, column, row)) return;
  // Reached only for a sector inside the room.
  light.Column = static_cast<uint16_t>(column);
  light.Row = static_cast<uint16_t>(row);
  input_.RefreshLights();
}

void TObjectEditor::AdjustGamma(TKeyCode key)
{
  // Page Up raises the gamma by 1 and any other key lowers it.
  const int gamma = scene_.Gamma + (key == vk::Prior ? 1 : -1);
  // Held at 0 to 31: 31 plus 1 stays 31.
  scene_.Gamma = static_cast<int16_t>(std::clamp(gamma, 0, 31));
  StatusCount(1, "Gama value:", scene_.Gamma);
  input_.RefreshLights();
  // Both lights and ornaments are redrawn, since the view's gamma changes how both show.
  input_.RefreshOrnaments();
}
