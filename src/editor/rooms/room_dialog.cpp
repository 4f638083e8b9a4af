/*
 * Converts between a room and the dialog's field set. FillRoomDialog reads a room into the fields
 * and WriteRoomFields writes the fields back, and both pass through Clamp so values match the spin
 * edits' ranges. The room's Depth and Width include its border, which is two sectors more than the
 * inner counts the dialog shows.
 */
#include "editor/rooms/room_dialog.h"

#include <algorithm>

#include "editor/rooms/room_limits.h"

// The value is clamped as int64 before narrowing, so out-of-range inputs are capped rather than
// wrapped. For example, 70000 for WaterScheme becomes 65535.
int TSpinRange::Clamp(int64_t value) const { return static_cast<int>(std::clamp<int64_t>(value, Min, Max)); }

void TRoomDialogFields::Clamp()
{
  namespace R = RoomDialogRange;
  Depth = R::Depth.Clamp(Depth);
  Width = R::Width.Clamp(Width);
  Height = R::Height.Clamp(Height);
  X = R::X.Clamp(X);
  Y = R::Y.Clamp(Y);
  Z = R::Z.Clamp(Z);
  if (Name.size() > kRoomNameLength) Name.resize(kRoomNameLength);
  AmbientLevel = R::Ambient.Clamp(AmbientLevel);
  LaraLight = R::Lara.Clamp(LaraLight);
  SpotLight = R::Spot.Clamp(SpotLight);
  WaterScheme = R::WaterScheme.Clamp(WaterScheme);
  AlternateRoom = R::AlternateRoom.Clamp(AlternateRoom);
  AlternateGroup = R::AlternateGroup.Clamp(AlternateGroup);
}

void FillRoomDialog(const tcuarto& room, TRoomDialogFields& f)
{
  // The two border sectors are removed, so a room of Depth 11 shows 9. A Depth of 0 or 1 gives a
  // negative value, which Clamp raises to 1.
  f.Depth = room.Depth - 2;
  f.Width = room.Width - 2;
  f.Height = room.Height;
  f.Name = room.Name.str();
  f.X = room.X;
  f.Y = room.Y;
  f.Z = room.Z;
  f.Water = room.Water != 0;
  f.Sky = room.Sky != 0;
  f.Outdoor = room.Outdoor != 0;
  f.Quicksand = room.Quicksand != 0;
  f.AmbientLevel = room.AmbientLevel;
  f.LaraLight = room.LaraLight;
  f.SpotLight = room.SpotLight;
  f.AmbientColour = room.AmbientColour;
  f.LaraColour = room.LaraColour;
  f.SpotColour = room.SpotColour;
  f.AlternateRoom = room.AlternateRoom;
  f.WaterScheme = room.WaterScheme;
  f.AlternateGroup = room.AlternateGroup;
  f.Clamp();
}

void WriteRoomFields(const TRoomDialogFields& given, tcuarto& room)
{
  // A copy is clamped so the caller's fields stay as given.
  TRoomDialogFields f = given;
  f.Clamp();
  // The clamped inner count 1..18 becomes 3..20 with the border added back, which fits uint16_t.
  room.Depth = static_cast<uint16_t>(f.Depth + 2);
  room.Width = static_cast<uint16_t>(f.Width + 2);
  room.Height = static_cast<uint16_t>(f.Height);
  room.Name.assign(f.Name);
  room.X = ClampRoomXZ(f.X);
  // Y is limited using the already clamped Height, so the two stay consistent with each other.
  room.Y = ClampRoomY(f.Y, f.Height);
  room.Z = ClampRoomXZ(f.Z);
  room.Water = f.Water ? 1 : 0;
  room.Sky = f.Sky ? 1 : 0;
  room.Outdoor = f.Outdoor ? 1 : 0;
  room.Quicksand = f.Quicksand ? 1 : 0;
  room.AmbientLevel = static_cast<int16_t>(f.AmbientLevel);
  room.LaraLight = static_cast<int16_t>(f.LaraLight);
  room.SpotLight = static_cast<int16_t>(f.SpotLight);
  room.AmbientColour = f.AmbientColour;
  room.LaraColour = f.LaraColour;
  room.SpotColour = f.SpotColour;
  room.AlternateRoom = static_cast<int16_t>(f.AlternateRoom);
  room.WaterScheme = static_cast<uint16_t>(f.WaterScheme);
  room.AlternateGroup = static_cast<uint8_t>(f.AlternateGroup);
  // EndMark is set on every write, whatever the room held before.
  room.EndMark = kEndMark;
}
