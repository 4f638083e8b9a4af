// The editing routines that the 3D view's mouse and key tables call, and
// what the input road needs of the window around the view.
//
// The tables choose which routine runs for which mode, keys and pick; the
// routines themselves come with the sector, room, object and trigger
// editing, which fill the slots of TViewHandlers:
//
//   input.Handlers.ClickFloorShape = [this] { ... reads input.PickResult ... };
//   input.Handlers.StepSectorHeight = [this](TKeyCode key, TShiftState shift) { ... };
//
// An empty slot does nothing. Routines without arguments read the pick and
// the editor state themselves.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/input/virtual_keys.h"
#include "graphics/shift_state.h"

struct TViewHandlers {
  using TAction = std::function<void()>;
  using TKeyAction = std::function<void(TKeyCode key)>;
  using TKeyShiftAction = std::function<void(TKeyCode key, TShiftState shift)>;
  using TKeyAdjust = std::function<void(TKeyCode key, bool shift, bool ctrl)>;
  using TStep = std::function<void(int step)>;

  // ---- sector shapes and heights ------------------------------------------
  TAction ClickFloorShape;
  TAction ClickCeilingShape;
  TKeyShiftAction StepSectorHeight;  // Up or Down
  TKeyShiftAction MoveWallBreak;     // Up or Down with Ctrl

  // ---- marked sectors and block tools ---------------------------------------
  std::function<void(bool alt)> ClickMarkSector;
  TStep RaiseMarkedFloor;    // +1 / -1
  TStep RaiseMarkedCeiling;  // -1 / +1

  // ---- face textures ----------------------------------------------------------
  TAction ClickPickTexture;
  TAction ClickApplyTexture;
  TAction ToggleFaceFlag;
  TAction CycleFaceRotation;

  // ---- block paste and the start sector ---------------------------------------
  TAction ClickPasteFloorBlock;
  TAction ClickPasteCeilingBlock;
  TAction ClickSetStartSector;

  // ---- doors ------------------------------------------------------------------
  TAction SetSectorDoorRoom;

  // ---- lights and gamma ---------------------------------------------------------
  TAction AddLight, MoveLight, SelectLight, CloneLight;
  TKeyShiftAction AdjustLightHeight;
  TKeyAction MoveLightByKey;
  TKeyAction AdjustGamma;  // Page Up / Page Down

  // ---- ornaments ----------------------------------------------------------------
  TAction AddOrnament, MoveOrnament, SelectOrnament;
  TKeyAdjust AdjustOrnament;
  TAction TurnOrnament;

  // ---- items ----------------------------------------------------------------------
  TAction AddItem, MoveItem, SelectItem;
  TKeyAdjust AdjustItem;
  TAction TurnItem;
  TAction ResetItemPlacement;

  // ---- cameras, flyby cameras, sound sources ----------------------------------------
  TAction AddCamera, MoveCamera, SelectCamera;
  TKeyShiftAction AdjustCameraHeight;
  TAction AddFlybyCamera, MoveFlybyCamera, SelectFlybyCamera;
  TKeyShiftAction TurnFlybyYaw;
  TKeyShiftAction TurnFlybyPitch;
  TStep AdjustFlybyHeight;
  TAction AddSoundSource, MoveSoundSource, SelectSoundSource;
  TKeyShiftAction AdjustSoundHeight;

  // ---- manual portal views ---------------------------------------------------------
  TAction AddPortal, MovePortal, SelectPortal;
  TKeyAction AdjustPortalElevation;

  // ---- triggers ----------------------------------------------------------------------
  std::function<void(bool alt, bool ctrl)> PickTriggerItem;

  // ---- the editor mode ---------------------------------------------------------------
  // Runs after every change of the mode (the windows shown only in one mode).
  TAction ModeChanged;

  // ---- the 2D views --------------------------------------------------------------------
  // Redraws the sector grid of the current room and paints it.
  TAction DrawSectorGrid;
  // The block a 3D block drag just selected, shown on the sector grid.
  TAction ShowSelectedBlock;
  // Scrolls the room map onto the current room.
  TAction CenterMapOnRoom;
};

// The window around the view, as the input road reaches it. Buttons are
// named by their component names ("SpeedButton61"); a button that does not
// exist is up and clicking it does nothing.
class TViewHost {
 public:
  virtual ~TViewHost() = default;
  // Clicks the button as the user would.
  virtual void ClickButton(std::string_view name) = 0;
  // Puts a toggle button down and runs its click handler.
  virtual void PressButton(std::string_view name) = 0;
  // Whether a toggle button is down.
  virtual bool ButtonDown(std::string_view name) const = 0;
  // Sets a toggle button down or up without running its click.
  virtual void SetButtonDown(std::string_view name, bool down) = 0;
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  // Takes the keyboard focus from every control of the window, so that the
  // keys reach the key road.
  virtual void ClearActiveControl() = 0;
  // The texture attribute box back to "Opaque" and "Double side" cleared.
  virtual void ResetTextureAttribute() = 0;
  // View > AutoMode.
  virtual bool AutoModeChecked() const = 0;
};
