// Doors between two rooms: the "Door" and "Clear Door" buttons, the one-sector
// room side of Portals mode, the Edit menu's "this room only" clears, Help >
// "check", and Rooms > Delete, which must leave no door, link or buffer that
// names the room it removes. Free of the toolkit: the window reaches it
// through a few hooks, so tests drive it with blocks and picks.
//
//   TDoorEditor doors(project, scene, input, view, host, sectorEditor);
//   doors.InstallHandlers();   // the Ctrl+Shift click of Portals mode
//   input.SelectedBlock = {10, 3, 10, 6};
//   doors.Door();              // the "Door" button
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/input/view_input.h"
#include "scene/project.h"

class tr_scene;
class TSectorEditor;

// The window's side of the door commands.
struct TDoorHooks {
  // The message box of the language file (ShowMessageT).
  std::function<void(const std::string& text)> ShowMessage;
  // The confirmation box (ConfirmT); true for OK.
  std::function<bool(const std::string& text)> Confirm;
  // The sector grid and the map's highlights drawn again, both repainted.
  std::function<void()> Redraw2D;
  // The more-neighbours edit takes the text, then "Show more neighbors" runs.
  std::function<void(const std::string& text)> ShowMoreNeighbours;
  // The value of the "Room Side" spin edit.
  std::function<int()> RoomSide;
  // The room list lost its last line: the new last line selected and the 2D
  // views drawn again (CENTER follows from the door editor).
  std::function<void()> RoomDeleted;
};

// The four triangle buttons in the order Door tests them, with the split
// and the floor triangle each gives.
struct TDoorTriangleButton {
  const char* Name;
  uint8_t Split;
  uint8_t FloorTriangle;
};
inline constexpr std::array<TDoorTriangleButton, 4> kDoorTriangleButtons{{
    {"SpeedButton39", 1, 0},
    {"SpeedButton40", 2, 1},
    {"SpeedButton42", 1, 1},
    {"SpeedButton41", 2, 0},
}};

// Messages of the door commands.
inline constexpr std::string_view kInvalidDoorPosition = "Not valid Door position.";
inline constexpr std::string_view kInvalidDoorPositionNoStop = "Not valid Door position";
inline constexpr std::string_view kInvalidCleanPosition = "Not valid Door position to clean.";
inline constexpr std::string_view kConnectError = "Error connecting rooms. Please check neighbor position.";
inline constexpr std::string_view kPositionsError = "Error in rooms positions.";
inline constexpr std::string_view kWallCreateError = "Error creating Doors.";
inline constexpr std::string_view kFloorCreateError = "Error creating Doors";
inline constexpr std::string_view kCleanError = "Error cleaning Doors";
inline constexpr std::string_view kInvalidRoomSide = "Invalid room side value";
inline constexpr std::string_view kDeleteQuestion = "Room will be deleted, Are you sure? ";

class TDoorEditor {
 public:
  TDoorEditor(tcuarto_list& project, tr_scene& scene, TViewInput& input, TSceneView& view, TViewHost& host,
              TSectorEditor& sectors);

  // Puts SetSectorDoorRoom into the input road's slot.
  void InstallHandlers();

  void Door();       // "Door"
  void ClearDoor();  // "Clear Door"
  // The Ctrl+Shift click of Portals mode: the picked sector's wall door room
  // becomes "Room Side".
  void SetSectorDoorRoom();
  // Edit > "Clear Floor Door (this room only)" and the ceiling one.
  void ClearFloorDoorThisRoomOnly();
  void ClearCeilingDoorThisRoomOnly();
  // Help > "check": every room the current room's door bytes name.
  void Check();
  // Rooms > Delete: removes the last room, when nothing of the project stands
  // in it, and every door, link and pick that names it.
  void DeleteLastRoom();

  TDoorHooks Hooks;

 private:
  void RunDoor(bool creating);
  bool WallDoor(bool creating, const std::array<int, 4>& block);
  bool FloorDoor(bool creating, const std::array<int, 4>& block, bool triangular, uint8_t split,
                 uint8_t triangle);
  void Message(std::string_view text);
  void RefreshDoorViews();
  void ClearThisRoomOnly(bool ceiling);
  // The text naming what stands in the room, or empty when nothing does.
  std::string RoomReferences(int room) const;
  // Clears the door bytes of every other room that name the room; true when
  // room r changed (changed[r]).
  void ClearDoorsNaming(int room, std::array<bool, 256>& changed);

  tcuarto_list& project_;
  tr_scene& scene_;
  TViewInput& input_;
  TSceneView& view_;
  TViewHost& host_;
  TSectorEditor& sectors_;
};

// The room filter text without the numbers at or above the room: a number
// that names it is dropped, a range that reaches it ends below it.
std::string FilterWithoutRoom(std::string_view filter, int room);
