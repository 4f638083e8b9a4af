// What the object routines share: the pick checks, the status texts and
// messages, the mode switches and the handler table.
#include "editor/objects/object_editor.h"

#include "builder/room_records.h"
#include "scene/scene.h"
#include "scene/validity.h"

// The editor keeps references only, so the scene, project, input, host, panel, prompts and item id
// counter must outlive it. Every routine changes them in place, and the counter is shared with its
// owner.
TObjectEditor::TObjectEditor(tr_scene& scene, tcuarto_list& project, TViewInput& input, TViewHost& host,
                             TObjectPanel& panel, TObjectPrompts& prompts, int& itemIdCounter)
    : scene_(scene),
      project_(project),
      input_(input),
      host_(host),
      panel_(panel),
      prompts_(prompts),
      itemIdCounter_(itemIdCounter)
{
}

// Resolves the room number of the current pick through RoomOf. It yields null when the pick names
// no existing room, and every caller checks for that before indexing.
tcuarto* TObjectEditor::PickedRoom() const { return RoomOf(project_, input_.PickResult.Room); }

bool TObjectEditor::PickIsSector() const
{
  const TPickTag& p = input_.PickResult;
  // Kind 1 marks a sector pick. ValidSector also checks the room, column and row, which
  // SelectPortal relies on before it dereferences SectorOf.
  return p.Kind == 1 && ValidSector(project_, p.Room, p.Column, p.Row);
}

bool TObjectEditor::PickIsObject(uint8_t kind, int count, std::size_t capacity) const
{
  const TPickTag& p = input_.PickResult;
  // Both the kind and the index must match. The shown callers use kind 2 for ornaments and kind 6
  // for portals, and ValidIndex checks the picked index against the list's count and its array
  // capacity.
  return p.Kind == kind && ValidIndex(p.ObjectIndex, count, capacity);
}

void TObjectEditor::TakePick()
{
  // Stores the picked room, column and row as the last pick. OrnamentRoom and the ornament keys
  // later address LastPickRoom, so callers take the pick only once they have accepted it.
  input_.LastPickRoom = input_.PickResult.Room;
  input_.LastPickColumn = input_.PickResult.Column;
  input_.LastPickRow = input_.PickResult.Row;
}

void TObjectEditor::TellWall(const std::string& what, int number)
{
  const TPickTag& p = input_.PickResult;
  tcuarto* room = PickedRoom();
  // With no room, the sector stays null, so the one early return covers both a missing room and a
  // missing sector.
  const tcuarto_sector* s = room != nullptr ? SectorOf(*room, p.Column, p.Row) : nullptr;
  // The build's rule: a floor at its ceiling, no room above.
  if (s == nullptr || s->CeilingDoorRoom != 0) return;
  // Only a sector whose floor height equals its ceiling height gets a message, and nothing is
  // shown without a plain-message prompt. For example, what "Light" and number 3 yield "Light 3 is
  // in a wall sector (room 2, column 4, row 5). ...".
  if (SectorFloorClicks(*room, *s) != SectorCeilingClicks(*room, *s) || !prompts_.PlainMessage) return;
  prompts_.PlainMessage(what + " " + std::to_string(number) + " is in a wall sector (room " +
                        std::to_string(p.Room) + ", column " + std::to_string(p.Column) + ", row " +
                        std::to_string(p.Row) +
                        "). The build places it at its height above the room's base floor, inside the wall.");
}

void TObjectEditor::Status(int panel, const std::string& text) { host_.SetStatusText(panel, text); }

void TObjectEditor::StatusCount(int panel, const std::string& text, int value)
{
  // The number follows the label directly, so labels carry their own colon: "Ornaments in room:"
  // with 7 shows "Ornaments in room:7".
  Status(panel, text + std::to_string(value));
}

std::string TObjectEditor::Translate(const std::string& text) const
{
  // Without a Translate prompt, the text comes back unchanged.
  return prompts_.Translate ? prompts_.Translate(text) : text;
}

void TObjectEditor::ShowMessageT(const std::string& text)
{
  if (prompts_.ShowMessageT) prompts_.ShowMessageT(text);
}

void TObjectEditor::LimitMessage(int limit, const std::string& tail)
{
  // Built from fragments: a fragment with a leading blank is never found in
  // the catalogue and stays as it is.
  const std::string text = Translate("Only ") + std::to_string(limit) + Translate(tail);
  // Shown in the plain box as built. For a limit of 16, the text is the translated "Only "
  // followed by "16" and then the tail.
  if (prompts_.PlainMessage) prompts_.PlainMessage(text);
}

void TObjectEditor::Notify(const std::function<void()>& f)
{
  // Empty slots are skipped, so unset previews or an unset PanelChanged cost nothing.
  if (f) f();
}

void TObjectEditor::UndoStep(int room, const std::function<void()>& edit)
{
  // Without an undo prompt, the edit runs directly and nothing is recorded. With one, the prompt
  // itself must run edit.
  if (prompts_.UndoStep)
    prompts_.UndoStep(room, edit);
  else
    edit();
}

// Releasing any mode button (down false) returns the view to Geometry mode, not to the mode that
// was active before.
void TObjectEditor::SetMode(EditorMode mode, bool down) { input_.SetMode(down ? mode : EditorMode::Geometry); }

// Follows project_.CurrentRoom rather than the pick. ReplacePortal, DeletePortal and
// UpdateOrnaments act on this room.
tcuarto* TObjectEditor::CurrentRoom() const { return RoomOf(project_, project_.CurrentRoom); }

void TObjectEditor::ShowAdjustment(int x, int y, int z)
{
  // Written to status panel 1 with two blanks between fields: x 1, y -2, z 0 shows "Adjustment:1
  // -2  0".
  Status(1, "Adjustment:" + std::to_string(x) + "  " + std::to_string(y) + "  " + std::to_string(z));
}

void TObjectEditor::Install(TViewHandlers& h)
{
  // Each lambda captures this, so the handler table must not be called once the editor is gone.
  // Key and shift arguments are forwarded unchanged.
  h.AddLight = [this] { AddLight(); };
  h.MoveLight = [this] { MoveLight(); };
  h.SelectLight = [this] { SelectLight(); };
  h.CloneLight = [this] { CloneLight(); };
  h.AdjustLightHeight = [this](TKeyCode k, TShiftState s) { AdjustLightHeight(k, s); };
  h.MoveLightByKey = [this](TKeyCode k) { MoveLightByKey(k); };
  h.AdjustGamma = [this](TKeyCode k) { AdjustGamma(k); };

  h.AddOrnament = [this] { AddOrnament(); };
  h.MoveOrnament = [this] { MoveOrnament(); };
  h.SelectOrnament = [this] { SelectOrnament(); };
  h.AdjustOrnament = [this](TKeyCode k, bool s, bool c) { AdjustOrnament(k, s, c); };
  h.TurnOrnament = [this] { TurnOrnament(); };

  h.AddItem = [this] { AddItem(); };
  h.MoveItem = [this] { MoveItem(); };
  h.SelectItem = [this] { SelectItem(); };
  h.AdjustItem = [this](TKeyCode k, bool s, bool c) { AdjustItem(k, s, c); };
  h.TurnItem = [this] { TurnItem(); };
  h.ResetItemPlacement = [this] { ResetItemPlacement(); };
  h.PickTriggerItem = [this](bool alt, bool ctrl) { PickTriggerItem(alt, ctrl); };

  h.AddCamera = [this] { AddCamera(); };
  h.MoveCamera = [this] { MoveCamera(); };
  h.SelectCamera = [this] { SelectCamera(); };
  h.AdjustCameraHeight = [this](TKeyCode k, TShiftState s) { AdjustCameraHeight(k, s); };
  h.AddFlybyCamera = [this] { AddFlybyCamera(); };
  h.MoveFlybyCamera = [this] { MoveFlybyCamera(); };
  h.SelectFlybyCamera = [this] { SelectFlybyCamera(); };
  h.TurnFlybyYaw = [this](TKeyCode k, TShiftState s) { TurnFlybyYaw(k, s); };
  h.TurnFlybyPitch = [this](TKeyCode k, TShiftState s) { TurnFlybyPitch(k, s); };
  h.AdjustFlybyHeight = [this](int d) { AdjustFlybyHeight(d); };
  h.AddSoundSource = [this] { AddSoundSource(); };
  h.MoveSoundSource = [this] { MoveSoundSource(); };
  h.SelectSoundSource = [this] { SelectSoundSource(); };
  h.AdjustSoundHeight = [this](TKeyCode k, TShiftState s) { AdjustSoundHeight(k, s); };

  h.AddPortal = [this] { AddPortal(); };
  h.MovePortal = [this] { MovePortal(); };
  h.SelectPortal = [this] { SelectPortal(); };
  h.AdjustPortalElevation = [this](TKeyCode k) { AdjustPortalElevation(k); };
}
