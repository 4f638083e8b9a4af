// The values of the edit panel's object groups (Statics, Objects, More #1)
// as the object editing reads and writes them, free of any toolkit: the
// window mirrors its controls into this record and back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/project.h"

// The placement values shared by ornaments and items: a new object takes its
// height, facing and offsets from them.
struct TPlacement {
  int32_t Facing = 0;
  int32_t Height = 0;
  int16_t AdjustX = 0, AdjustY = 0, AdjustZ = 0;
  bool operator==(const TPlacement&) const = default;
};

struct TLightGroup {
  TProjectColor Colour = 0xFFFFFF;  // "Color", white
  int Brightness = 4;        // -31..31
  int FallOff = 2;           // 1..18
  int Power = 0;             // "LP", -18..18
  int Effect = 0;            // "Fx-Effect", -16..14
  bool AffectFaces = true;
  bool Fake = false;
  bool Hide = false;
};

struct TStaticsGroup {
  int Light = -1;  // "White", -1..31
  TProjectColor Colour = 0xFFFFFF;
  int StaticCount = 0;  // lines of the static-mesh list
  int Selected = 0;     // selected line, -1 none
};

struct TItemsGroup {
  int Light = -1;          // "White", -1..31
  TProjectColor Colour = 0xFFFFFF;
  int Amount = 1;          // 1..10
  int Ocb = 0;
  std::array<bool, 7> Flags{};  // buttons "1".."5", "C", "I"
  std::vector<uint32_t> MoveableIds;  // object id of each line of the list
  int Selected = 0;                   // selected line, -1 none
};

struct TCameraGroup {
  int Kind = 0;  // 0 "Camera", 1 "Sink"
  int Strength = 0;
  int Flags = 0;
};

struct TFlybyGroup {
  int Number = 0, Sequence = 1, Timer = 0, Speed = 1, Roll = 0, Fov = 80;
  std::array<bool, 16> Flags{};
};

struct TSoundGroup {
  int Sound = 0;
  int Flags = 1;
};

struct TPortalGroup {
  int TargetRoom = 1;  // "Room #", 1..255
  int Width = 1;       // 1..32
  int Length = 1;      // "Height", 1..32
  int Side = 0;        // "Front".."Floor"
  int RoomSide = 0;    // 0..255
};

struct TObjectPanel {
  TPlacement Placement;
  TLightGroup Lights;
  TStaticsGroup Statics;
  TItemsGroup Items;
  TCameraGroup Cameras;
  TFlybyGroup Flybys;
  TSoundGroup Sounds;
  TPortalGroup Portals;
  // Whether the previews' "Auto" boxes are checked.
  bool StaticsAuto = true, ItemsAuto = true;
};

// How the object editing talks to the user and to what lies beyond the
// project: messages, questions, the undo copy, the previews, the trigger
// list. Empty members do nothing (questions then answer no).
struct TObjectPrompts {
  std::function<std::string(const std::string&)> Translate;
  std::function<void(const std::string&)> ShowMessageT;   // message window, translated
  std::function<bool(const std::string&)> ConfirmT;       // message window, translated
  std::function<void(const std::string&)> PlainMessage;   // plain box, as given
  std::function<void()> Beep;
  // Runs the edit of the room as the one undo step (without it, the edit
  // runs alone).
  std::function<void(int room, const std::function<void()>& edit)> UndoStep;
  // The previews: centre and redraw, or only redraw.
  std::function<void()> CentreStaticPreview, RedrawStaticPreview;
  std::function<void()> CentreItemPreview, RedrawItemPreview;
  // The group's controls now show new values (after a select).
  std::function<void()> PanelChanged;
  // Empties the trigger and command lists; selects a trigger line and runs
  // its click.
  std::function<void()> ClearTriggerLists;
  std::function<void(int line)> SelectTriggerLine;
  // Centres the views on the current room (the CENTER button).
  std::function<void()> CentreViews;
};
