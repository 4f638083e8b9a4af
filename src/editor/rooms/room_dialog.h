// The values of the room dialog ("Add new room" / "Room Properties"),
// free of the toolkit: the window shows them in its spin edits, boxes and
// colour boxes, and every room command reads and writes them here.
#pragma once

#include <cstdint>
#include <string>

#include "scene/project.h"

// A spin edit's range.
struct TSpinRange {
  int Min = 0;
  int Max = 0;
  int Clamp(int64_t value) const;
};

namespace RoomDialogRange {
inline constexpr TSpinRange Depth{1, 18};
inline constexpr TSpinRange Width{1, 18};
inline constexpr TSpinRange Height{1, 5};
inline constexpr TSpinRange X{0, 120};
inline constexpr TSpinRange Y{1, 63};
inline constexpr TSpinRange Z{0, 120};
inline constexpr TSpinRange Ambient{0, 31};
inline constexpr TSpinRange Lara{-1, 31};
inline constexpr TSpinRange Spot{-1, 31};
inline constexpr TSpinRange WaterScheme{0, 65535};
inline constexpr TSpinRange AlternateRoom{0, 255};
inline constexpr TSpinRange AlternateGroup{0, 255};
}  // namespace RoomDialogRange

inline constexpr int kRoomNameLength = 40;
inline constexpr TProjectColor kWhite = 0xFFFFFF;
inline constexpr const char* kAddRoomCaption = "Add new room";
inline constexpr const char* kRoomPropertiesCaption = "Room Properties";

struct TRoomDialogFields {
  int Depth = 9;   // inner rows
  int Width = 9;   // inner columns
  int Height = 3;
  int X = 10;
  int Y = 32;
  int Z = 10;
  std::string Name;
  bool Water = false, Sky = false, Outdoor = false, Quicksand = false;
  int AmbientLevel = 16;
  int LaraLight = -1;
  int SpotLight = -1;
  TProjectColor AmbientColour = kWhite, LaraColour = kWhite, SpotColour = kWhite;
  int WaterScheme = 0;
  int AlternateRoom = 0;
  int AlternateGroup = 0;
  bool ReBuild = false;
  bool ReBuildShown = false;  // hidden until the first Properties
  std::string Caption = kAddRoomCaption;

  // Every number kept in its spin edit's range, the name cut to 40
  // characters, as the dialog's controls hold them.
  void Clamp();
  bool operator==(const TRoomDialogFields&) const = default;
};

// FillRoomDialog: the fields from the room (clamped to the controls).
void FillRoomDialog(const tcuarto& room, TRoomDialogFields& fields);
// The fields into the room, EndMark 9998 included; the room's place kept in
// the map and in the height a level can hold (Y at most 64 - Height). The
// alternate room is written as it is: the pairing is the room editor's.
void WriteRoomFields(const TRoomDialogFields& fields, tcuarto& room);
