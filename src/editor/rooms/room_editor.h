// Editing of whole rooms: new rooms and where they are proposed, the room
// properties with the reset question, clone, the room clipboard and the
// copied-room list, the current and neighbour room, the position edits and
// the Send Room to buttons, Swap, the more-neighbours filter, Move Map, Bound
// Room and MkRoom. Free of the toolkit: the window shows the room dialog,
// the room list and the spin edits through the hooks, so tests drive every
// command on a project of their own.
//
//   TRoomEditor rooms(project, scene, input, view, host, sector);
//   rooms.Hooks.RunRoomDialog = [](TRoomDialogFields& f) { f.Width = 4; return true; };
//   rooms.NewRoom();   // the "New" button
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/input/view_input.h"
#include "editor/rooms/room_dialog.h"
#include "platform/gdi/geometry.h"
#include "scene/project.h"

class tr_scene;
class TSectorEditor;

// Where "New" proposes the new room (the radio items of the New button's
// menu).
enum class TNewRoomPlace { Front, Right, Up, None };

// The Send Room to buttons.
enum class TSendTo { Front, Back, Left, Right, Up, Down };

// Which side of the current room MkRoom builds on; None: below it.
enum class TMkRoomSide { None, Front, Right, Left, Back };

// The window's side of room editing.
struct TRoomEditHooks {
  // Shows the room dialog modally with the fields and reads them back;
  // true when it ended with OK.
  std::function<bool(TRoomDialogFields& fields)> RunRoomDialog;
  // Reads the dialog's controls into the fields (another window, the
  // settings, may have written them since the last use).
  std::function<void(TRoomDialogFields& fields)> ReadRoomDialog;
  // ConfirmT: the translated question; true on OK. Without it: OK.
  std::function<bool(const std::string& text)> Confirm;
  // ShowMessageT.
  std::function<void(const std::string& text)> ShowMessage;
  // The three position spin edits and the neighbour spin edit show the
  // values (their change handlers are suppressed meanwhile).
  std::function<void(int x, int y, int z)> ShowPosition;
  std::function<void(int room)> ShowNeighbour;
  // The room list: a line appended, a line's text, the selected line (no
  // click handler runs).
  std::function<void(const std::string& name)> AddRoomLine;
  std::function<void(int index, const std::string& name)> SetRoomLine;
  std::function<void(int index)> SelectRoomLine;
  // The 2D views: all redrawn; the map's two highlighted rooms drawn again
  // and painted; the whole map drawn and painted; the map centred on the
  // current room, drawn and painted.
  std::function<void()> Redraw2DViews;
  std::function<void()> DrawMapHighlights;
  std::function<void()> DrawRoomMap;
  std::function<void()> RefreshAllRooms;
  // The room map's rubber band in map-surface pixels, ended by the call;
  // false when the map is not shown or no band is drawn.
  std::function<bool(TRect& band)> TakeMapBand;
  // The "Door" button (wall or floor door between the current and the
  // neighbour room at the selected block).
  std::function<void()> ClickDoor;
};

class TRoomEditor {
 public:
  TRoomEditor(tcuarto_list& project, tr_scene& scene, TViewInput& input, TSceneView& view, TViewHost& host,
              TSectorEditor& sector);

  // ---- the room dialog's commands ------------------------------------------
  void NewRoom();     // "New"
  void Properties();  // "Properties"
  void Clone();       // Rooms > Clone

  // ---- the room clipboard and the copied-room list ----------------------------
  void CopyRoom();   // Rooms > Copy
  void PasteRoom();  // Rooms > Paste
  // The current room becomes the stored room, keeping its own name and
  // place; a snapshot comes first, so Undo brings the room back.
  void PasteStoredRoom(const tcuarto& stored);
  void CopiedAddNew();
  void CopiedReplace(int line);
  void CopiedDelete(int line);
  void CopiedPaste(int line);

  // ---- current room, neighbour, position -----------------------------------------
  // A click on the room list's line (-1: no line, ignored).
  void RoomListClick(int line);
  void NeighbourChange(int value);  // the neighbour spin edit
  void PositionXChange(int value);
  void PositionYChange(int value);
  void PositionZChange(int value);
  void Swap();
  void ShowMoreNeighbours(const std::string& text);
  void SendTo(TSendTo where);
  // The position spin edits show the current room.
  void ShowRoomPosition();
  // The neighbour spin edit shows the project's neighbour room, without its
  // change handler: after a project is opened, the box and the editor agree.
  void ShowNeighbourRoom();

  // ---- whole map and block commands ------------------------------------------------
  // Move Map's "Ok" with the three offsets.
  void MoveMap(int dx, int dy, int dz);
  void BoundRoom();
  void MkRoom();

  // ---- state -------------------------------------------------------------------------
  TRoomDialogFields Dialog;
  TNewRoomPlace NewRoomPlace = TNewRoomPlace::Front;
  // Set while the program writes the position or neighbour spin edits.
  bool SuppressSpinChange = false;
  // The copied-room list: the stored rooms and the list's lines.
  std::vector<tcuarto> CopiedRooms;
  std::vector<std::string> CopiedNames;
  TRoomEditHooks Hooks;

 private:
  bool HasRoom() const;
  bool RoomsFull() const;
  tcuarto& Current();
  // Appends a blank room; its number.
  int AppendRoom();
  void ReadDialog();
  // ReadDialog for New and MkRoom: the alternate room and group cleared.
  void ReadDialogForNewRoom();
  bool RunDialog();
  bool Confirm(const std::string& text);
  void SetCurrentRoom(int room);
  // The X or Z spin edit's change: the current room moves, kept in the map.
  void MoveOnMap(int32_t tcuarto::*axis, int value);
  void WriteNeighbour(int room);
  void EmptyUndoAndPicks();
  void RebuildPart(uint8_t part);
  void PressCenter();
  void Run(const std::function<void()>& hook);
  void PlaceNewRoom();
  void NewRoomFromBand(const TRect& band);
  // ApplyRoomDialog: the dialog into the room, then the alternate pairing.
  void ApplyRoomDialog(int room);
  void PairAlternate(int room, int oldPartner);
  void MakeJoinedRoom(TMkRoomSide side, int proposedX, int proposedZ);

  tcuarto_list& project_;
  tr_scene& scene_;
  TViewInput& input_;
  TSceneView& view_;
  TViewHost& host_;
  TSectorEditor& sector_;
};

// The side of the current room that an ordered block (x1 <= x2, z1 <= z2)
// lies on; later rules win.
TMkRoomSide MkRoomSide(const tcuarto& room, int x1, int z1, int x2, int z2);
// The room with its door bytes cleared, no manual portal views and its
// border ring walled up to its height (a clone or a pasted room).
void ClearRoomDoors(tcuarto& room);
// "Room #" followed by the number.
std::string NewRoomName(int number);
// The more-neighbours text as the scene's filter: trimmed, with "," after.
std::string RoomFilterText(const std::string& text);
