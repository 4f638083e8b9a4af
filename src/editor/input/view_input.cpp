// The mouse road of the main 3D view: a block drag over the current room's
// sectors, or a pick followed by the routine of the mode and keys.
#include "editor/input/view_input.h"

#include "editor/input/run_handler.h"
#include "scene/project.h"
#include "scene/scene.h"
#include "scene/validity.h"

TViewInput::TViewInput(tr_scene& scene, tcuarto_list& project, TSceneView& view, TViewHost& host)
    : scene_(scene), project_(project), view_(view), host_(host)
{
}

namespace {

struct TKeys {
  bool shift, ctrl, alt;
  bool None() const { return !shift && !ctrl && !alt; }
  bool ShiftOnly() const { return shift && !ctrl && !alt; }
  bool CtrlOnly() const { return ctrl && !shift && !alt; }
  bool AltOnly() const { return alt && !shift && !ctrl; }
};

TKeys KeysOf(TShiftState shift)
{
  return {(shift & ssShift) != 0, (shift & ssCtrl) != 0, (shift & ssAlt) != 0};
}

// Add, move or select by the keys, for the object modes that share the rule.
void RunObjectClick(TKeys k, const TViewHandlers::TAction& add, const TViewHandlers::TAction& move,
                    const TViewHandlers::TAction& select)
{
  if (k.None())
    RunHandler(add);
  else if (k.ShiftOnly())
    RunHandler(move);
  else if (k.CtrlOnly())
    RunHandler(select);
}

}  // namespace

void TViewInput::MouseDown(TShiftState shift, int x, int y)
{
  host_.ClearActiveControl();
  if ((shift & (ssLeft | ssMiddle)) == 0) return;
  const TKeys k = KeysOf(shift);
  // The buttons' Down state decides, not the mode.
  const bool blockDrag = (shift & ssMiddle) != 0 || (host_.ButtonDown("SpeedButton11") && k.shift && !k.ctrl) ||
                         (host_.ButtonDown("SpeedButton32") && k.shift) ||
                         (scene_.Mode == EditorMode::Geometry && k.shift && k.ctrl && !k.alt);
  if (blockDrag) {
    BlockDragActive = true;
    PickBlockStart(x, y);
    return;
  }
  PickResult = TPickTag{};
  // A click acts on what the view draws under the pointer. Hidden faces
  // draw nothing; only a texturing click may reach one, so that a face
  // made invisible can be textured again. It meets the faces in its plane
  // as a drawn face would: beside a door, where the neighbour's floor lies
  // in the current room's, the current room's face wins, invisible or not.
  const bool texturing = scene_.Mode == EditorMode::Texturing;
  view_.Pick(x, y, PickResult, texturing ? THiddenFaces::AsDrawn : THiddenFaces::Skipped);
  if (PickResult.Kind == 0) return;
  RunPickHandler(shift);
}

void TViewInput::RunPickHandler(TShiftState shift)
{
  TKeys k = KeysOf(shift);
  const TViewHandlers& h = Handlers;
  switch (scene_.Mode) {
    case EditorMode::Geometry:
      // A face hanging from the ceiling counts as Shift here only.
      if (PickResult.Upper == 1) k.shift = true;
      if (k.None())
        RunHandler(h.ClickFloorShape);
      else if (k.ShiftOnly())
        RunHandler(h.ClickCeilingShape);
      else if (k.ctrl && !k.alt)
        RunHandler(h.ClickPickTexture);
      else if (k.AltOnly())
        RunHandler(h.ClickPasteFloorBlock);
      else if (k.alt && k.shift && !k.ctrl)
        RunHandler(h.ClickPasteCeilingBlock);
      else if (k.ctrl && k.alt && k.shift)
        RunHandler(h.ClickSetStartSector);
      break;
    case EditorMode::Select:
      // Every row is tried in turn: one press can select the marked block
      // and then mark a sector.
      if (BlockHighlightShown() && !k.shift) host_.ClickButton("SpeedButton61");
      if (!k.ctrl && !k.shift) RunHandler(h.ClickMarkSector, k.alt);
      if (k.ctrl && !k.alt && !k.shift) {
        RunHandler(h.ClickFloorShape);
        RunHandler(h.ClickMarkSector, false);
      }
      if (k.ctrl && k.shift && !k.alt) {
        RunHandler(h.ClickCeilingShape);
        RunHandler(h.ClickMarkSector, false);
      }
      break;
    case EditorMode::Texturing:
      if (k.None())
        RunHandler(h.ClickApplyTexture);
      else if (k.ShiftOnly())
        RunHandler(h.ToggleFaceFlag);
      else if (k.AltOnly())
        RunHandler(h.CycleFaceRotation);
      else if (k.CtrlOnly())
        RunHandler(h.ClickPickTexture);
      break;
    case EditorMode::Items:
      RunObjectClick(k, h.AddItem, h.MoveItem, h.SelectItem);
      break;
    case EditorMode::Cameras:
      RunObjectClick(k, h.AddCamera, h.MoveCamera, h.SelectCamera);
      break;
    case EditorMode::Triggers:
      if (!k.shift) RunHandler(h.PickTriggerItem, k.alt, k.ctrl);
      break;
    case EditorMode::Lights:
      if (k.AltOnly())
        RunHandler(h.CloneLight);
      else
        RunObjectClick(k, h.AddLight, h.MoveLight, h.SelectLight);
      break;
    case EditorMode::Statics:
      RunObjectClick(k, h.AddOrnament, h.MoveOrnament, h.SelectOrnament);
      break;
    case EditorMode::Portals:
      if (k.ctrl && k.shift && !k.alt)
        RunHandler(h.SetSectorDoorRoom);
      else
        RunObjectClick(k, h.AddPortal, h.MovePortal, h.SelectPortal);
      break;
    case EditorMode::FlybyCameras:
      RunObjectClick(k, h.AddFlybyCamera, h.MoveFlybyCamera, h.SelectFlybyCamera);
      break;
    case EditorMode::SoundSources:
      RunObjectClick(k, h.AddSoundSource, h.MoveSoundSource, h.SelectSoundSource);
      break;
    default:
      // A mode value outside the known ones chooses nothing.
      break;
  }
}

void TViewInput::MouseMove(TShiftState, int x, int y)
{
  if (BlockDragActive) PickBlockDrag(x, y);
}

void TViewInput::MouseUp(TShiftState, int, int)
{
  if (!BlockDragActive) return;
  PickBlockEnd();
  BlockDragActive = false;
}

Tvbuffer* TViewInput::CurrentRoomLayer() const
{
  auto& items = scene_.Layers.Items;
  const auto index = static_cast<size_t>(SceneLayer::CurrentRoom);
  return index < items.size() ? &items[index] : nullptr;
}

bool TViewInput::BlockHighlightShown() const
{
  const Tvbuffer* layer = CurrentRoomLayer();
  return layer != nullptr && layer->HighlightHit;
}

bool TViewInput::PickSectorForBlock(int x, int y)
{
  PickResult = TPickTag{};
  view_.PickInSlot(x, y, PickResult, SceneLayer::CurrentRoom);
  return PickResult.Kind == 1;
}

void TViewInput::ShowBlockHighlight()
{
  // The one buffer again, then a frame: the scene itself is not rebuilt.
  view_.BuildLayer(SceneLayer::CurrentRoom);
  view_.Render();
}

void TViewInput::PickBlockStart(int x, int y)
{
  ViewMouseDown = true;
  Tvbuffer* layer = CurrentRoomLayer();
  // Nothing or no sector under the pointer: the rectangle keeps its value.
  if (layer == nullptr || !PickSectorForBlock(x, y)) return;
  layer->Highlight = true;
  layer->HighlightRect[0] = layer->HighlightRect[2] = PickResult.Row;
  layer->HighlightRect[1] = layer->HighlightRect[3] = PickResult.Column;
  ShowBlockHighlight();
}

void TViewInput::ShowGridBlock(const std::array<int, 4>& block)
{
  SelectedBlock = block;
  Tvbuffer* layer = CurrentRoomLayer();
  if (layer == nullptr || !ValidRoom(project_, project_.CurrentRoom)) return;
  // The highlight rectangle is row, column, row, column.
  layer->HighlightRect[0] = block[1];
  layer->HighlightRect[1] = block[0];
  layer->HighlightRect[2] = block[3];
  layer->HighlightRect[3] = block[2];
  layer->Highlight = true;
  ShowBlockHighlight();
  layer->Highlight = false;
}

void TViewInput::PickBlockDrag(int x, int y)
{
  Tvbuffer* layer = CurrentRoomLayer();
  if (layer == nullptr || !PickSectorForBlock(x, y)) return;
  layer->HighlightRect[2] = PickResult.Row;
  layer->HighlightRect[3] = PickResult.Column;
  ShowBlockHighlight();
}

bool TViewInput::BlockInsideCurrentRoom(const std::array<int, 4>& block) const
{
  const int room = project_.CurrentRoom;
  return ValidSector(project_, room, block[0], block[1]) && ValidSector(project_, room, block[2], block[3]);
}

void TViewInput::ClearLastPick() { LastPickRoom = LastPickRow = LastPickColumn = 0; }

void TViewInput::PickBlockEnd()
{
  ViewMouseDown = false;
  Tvbuffer* layer = CurrentRoomLayer();
  if (layer == nullptr) return;
  // The red faces stay until the buffer is built again.
  layer->Highlight = false;
  const std::array<int, 4> block = {layer->HighlightRect[1], layer->HighlightRect[0], layer->HighlightRect[3],
                                    layer->HighlightRect[2]};
  // A rectangle left over from another room (a drag that began over nothing)
  // may lie outside this room's grid: the selection then stays as it was.
  if (!BlockInsideCurrentRoom(block)) return;
  SelectedBlock = block;
  LastPickRoom = project_.CurrentRoom;
  LastPickColumn = block[2];
  LastPickRow = block[3];
  // The grid shares the selection: it shows the new block at once.
  RunHandler(Handlers.ShowSelectedBlock);
}
