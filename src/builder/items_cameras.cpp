// Items, AI objects, cameras and sinks, flyby cameras and sound sources: the
// project's level-wide object lists into the records of the level being
// built, each placed at the centre of its sector.
#include <algorithm>
#include <array>
#include <memory>

#include "builder/build_steps.h"
#include "foundation/listmem.h"
#include "foundation/pixels.h"
#include "builder/flyby_target.h"
#include "script/targets.h"

namespace build_steps {
namespace {

// The sector position of an object; false when its room or sector is not in
// the level.
bool SectorOfLevel(TBuildContext& c, int32_t room, int32_t column, int32_t row, int32_t height,
                   TSectorPosition& at) {
  const troom* gr = room <= c.Project.RoomCount ? LevelRoom(c.Level, room) : nullptr;
  return gr != nullptr && SectorPosition(*gr, column, row, height, at);
}

// The same, with a note when the object is left out.
bool PlaceObject(TBuildContext& c, const char* what, int32_t room, int32_t column, int32_t row, int32_t height,
                 TSectorPosition& at) {
  if (SectorOfLevel(c, room, column, row, height, at)) return true;
  c.Report.Note(Where(room, column, row) + ": " + what + " left out, the sector is not in the level");
  return false;
}

// An object written on a wall sector stands on the room's bottom: the log
// names it, so that the user can move it onto a floor or keep it there.
void NoteWall(TBuildContext& c, const TSectorPosition& at, const char* what, int32_t number, int32_t room,
              int32_t column, int32_t row) {
  if (at.OnWall) c.Report.Note(OnWallNote(room, column, row, what + (" " + std::to_string(number))));
}

bool CameraInLevel(TBuildContext& c, int32_t number) {
  const tproject_camera& cam = c.Project.Cameras[static_cast<std::size_t>(number)];
  TSectorPosition at;
  return SectorOfLevel(c, cam.Room, cam.Column, cam.Row, cam.Height, at);
}

template <class Record>
void PutAt(Record& r, const TSectorPosition& at) {
  r.X = at.X;
  r.Y = at.Y;
  r.Z = at.Z;
}

// Bits 1-5 stay, bit 0 goes, bit 6 (clear body) becomes bit 7 and bit 7
// (invisible) bit 0.
uint8_t MappedFlags(uint8_t f) {
  return static_cast<uint8_t>((f & 0x3E) | ((f & 0x40) != 0 ? 0x80 : 0) | ((f & 0x80) != 0 ? 0x01 : 0));
}

uint16_t ItemColour(const tproject_item& item) {
  TProjectColor colour = item.Colour;
  if (item.Light > 0) ShadeColor(colour, item.Light);
  return BlueFirstColour15(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                           static_cast<uint8_t>(colour >> 16));
}

void AppendItem(Ttrlevel& level, const tproject_item& item, int16_t id, const TSectorPosition& at) {
  const uint32_t n = level.NumItems;
  level.SetItemCount(n + 1);
  const auto room = static_cast<int16_t>(item.Room - 1);
  const auto angle = static_cast<uint16_t>(item.Orientation * 8192);
  const auto flags = static_cast<uint16_t>(MappedFlags(item.Flags) << 8);
  const int32_t code = level.VersionCode;
  if (code <= TR1_TUB) {
    const int32_t high = item.Light < 0 ? 255 : item.Light + 14;
    const auto intensity = static_cast<uint16_t>(0xFF | ((high & 0xFF) << 8));
    level.ItemsTR1[n] = {id, room, at.X, at.Y, at.Z, angle, intensity, flags};
    return;
  }
  uint16_t intensity = 0xFFFF;
  if (item.Light >= 0) {
    intensity = code <= TR2_TRG ? static_cast<uint16_t>((item.Light + 14) * 256) : ItemColour(item);
  }
  const uint16_t second = code >= TR4 ? item.Ocb : intensity;
  level.Items[n] = {id, room, at.X, at.Y, at.Z, angle, intensity, second, flags};
}

void AppendAIObject(Ttrlevel& level, const tproject_item& item, int16_t id, const TSectorPosition& at) {
  const uint32_t n = level.NumAIObjects;
  level.SetAIObjectCount(n + 1);
  tai_object& ai = level.AIObjects[n];
  ai.ObjectId = static_cast<uint16_t>(id);
  ai.Room = static_cast<uint16_t>(item.Room - 1);
  PutAt(ai, at);
  ai.Code = static_cast<int16_t>(item.Ocb);
  ai.Flags = MappedFlags(item.Flags);
  ai.Angle = item.Orientation * 32;
}

// One flyby camera's block in the sorting list.
struct TFlybyKey {
  uint16_t Number = 0, Sequence = 0, Index = 0;
};

}  // namespace

void BuildItems(TBuildContext& c) {
  int32_t next = 2;  // the player's default item is level item 0, number 1
  const int32_t count = std::clamp<int32_t>(c.Project.ItemCount, 0, kMaxItems);
  for (int32_t i = 1; i <= count; ++i) {
    tproject_item& item = c.Project.Items[static_cast<std::size_t>(i)];
    item.LevelIndex = 0;
    const int32_t amount = item.Amount == 0 ? 1 : item.Amount;
    const tmovable_record* entry = CatalogEntry(c.Catalog, item.Moveable);
    if (entry == nullptr) {
      c.Report.Note("item " + std::to_string(i) + " left out, its moveable " + std::to_string(item.Moveable) +
                    " is not in the catalogue");
      continue;
    }
    TSectorPosition at;
    if (!PlaceObject(c, "item", item.Room, item.Column, item.Row, item.Height, at)) continue;
    at.X += TenthsToUnits(item.AdjustX);
    at.Y -= TenthsToUnits(item.AdjustY);
    at.Z += TenthsToUnits(item.AdjustZ);
    const auto id = static_cast<int16_t>(entry->ID2 != -1 ? entry->ID2 : item.Moveable);
    // An item whose object the level cannot draw would break the game. A
    // pick-up that the level holds as a sprite sequence is drawn as its
    // sprite.
    if (entry->AI == 0 && !LevelHoldsObject(c.Level, static_cast<uint16_t>(id))) {
      c.Report.Refuse("room " + std::to_string(item.Room) + ": item " + std::to_string(i) + " is object " +
                      std::to_string(id) + ", which the base level has neither as a moveable nor as a sprite");
      continue;
    }
    if (entry->AI == 0) {
      NoteWall(c, at, "item", i, item.Room, item.Column, item.Row);
      item.LevelIndex = static_cast<uint16_t>(next);
      next += amount;
      for (int32_t k = 0; k < amount; ++k) AppendItem(c.Level, item, id, at);
    } else if (c.Level.VersionCode >= TR4) {
      NoteWall(c, at, "item", i, item.Room, item.Column, item.Row);
      AppendAIObject(c.Level, item, id, at);
    } else {
      c.Report.Note("item " + std::to_string(i) + " left out, this game has no AI objects");
    }
  }
}

void BuildCameras(TBuildContext& c) {
  const int32_t count = std::clamp<int32_t>(c.Project.CameraCount, 0, kMaxCameras);
  for (int32_t i = 1; i <= count; ++i) {
    const tproject_camera& cam = c.Project.Cameras[static_cast<std::size_t>(i)];
    TSectorPosition at;
    if (!PlaceObject(c, "camera", cam.Room, cam.Column, cam.Row, cam.Height, at)) continue;
    NoteWall(c, at, cam.Kind != 0 ? "sink" : "camera", i, cam.Room, cam.Column, cam.Row);
    const uint32_t n = c.Level.NumCameras;
    c.Level.SetCameraCount(n + 1);
    tlevel_camera& out = c.Level.Cameras[n];
    PutAt(out, at);
    const auto room = static_cast<uint16_t>(cam.Room - 1);
    const bool sink = cam.Kind != 0;
    out.Room = sink ? cam.Strength : room;
    out.Flags = sink && c.Level.VersionCode <= TR2_TRG ? room : cam.Flags;
  }
}

bool LevelCameraIndex(TBuildContext& c, int32_t number, int32_t& index) {
  const int32_t count = std::clamp<int32_t>(c.Project.CameraCount, 0, kMaxCameras);
  if (number < 1) {
    index = number - 1;
    return true;
  }
  int32_t written = 0;
  for (int32_t i = 1; i <= std::min(number, count); ++i) {
    if (CameraInLevel(c, i)) {
      ++written;
    } else if (i == number) {
      return false;
    }
  }
  // Past the project's list the number names a camera the script adds after
  // those the build wrote.
  index = number <= count ? written - 1 : written + (number - count - 1);
  return true;
}

void BuildFlybyCameras(TBuildContext& c) {
  const int32_t count = std::clamp<int32_t>(c.Project.FlybyCount, 0, kMaxFlybys);
  if (count == 0) return;
  if (c.Level.VersionCode < TR4) {
    c.Report.Note("flyby cameras left out: a " + LevelGameName(c.Level.VersionCode) + " level holds none, and " +
                  std::to_string(count) + (count == 1 ? " is" : " are") + " in the project");
    return;
  }
  Tlistmem list;
  list.AutoSort = true;
  for (int32_t i = 1; i <= count; ++i) {
    const tproject_flyby& f = c.Project.Flybys[static_cast<std::size_t>(i)];
    // Sequences count from 1: a sequence 0 would be written as sequence 1,
    // and two flyby cameras of the level would share one place in it.
    if (f.Sequence == 0) {
      c.Report.Note("flyby camera " + std::to_string(i) + " left out, its sequence 0 is none: sequences count from 1");
      continue;
    }
    auto key = std::make_unique<TFlybyKey>();
    key->Number = static_cast<uint16_t>(i);
    key->Sequence = f.Sequence;
    key->Index = f.Number;
    list.Add(NumToStrW(f.Sequence, 3) + NumToStrW(f.Number, 3), std::move(key));
  }
  for (int32_t k = 0; k < list.Count(); ++k) {
    const auto* key = list.DataAs<TFlybyKey>(k);
    if (key == nullptr) continue;
    const tproject_flyby& f = c.Project.Flybys[key->Number];
    TSectorPosition at;
    if (!PlaceObject(c, "flyby camera", f.Room, f.Column, f.Row, f.Height, at)) continue;
    NoteWall(c, at, "flyby camera", key->Number, f.Room, f.Column, f.Row);
    const uint32_t n = c.Level.NumFlybyCameras;
    c.Level.SetFlybyCameraCount(n + 1);
    tflyby_camera& out = c.Level.FlybyCameras[n];
    PutAt(out, at);
    const std::array<int32_t, 3> target = FlybyTarget(at.X, at.Y, at.Z, f.Pitch, f.Yaw);
    out.TargetX = target[0];
    out.TargetY = target[1];
    out.TargetZ = target[2];
    out.Sequence = static_cast<uint8_t>(f.Sequence - 1);
    out.Index = f.Number;
    out.Fov = static_cast<uint16_t>(f.Fov * 182);
    out.Roll = f.Roll;
    out.Timer = f.Timer;
    out.Speed = static_cast<uint16_t>(f.Speed * 655);
    out.Flags = f.Flags;
    out.Room = f.Room - 1;
  }
}

void BuildSoundSources(TBuildContext& c) {
  const int32_t count = std::clamp<int32_t>(c.Project.SoundCount, 0, kMaxSounds);
  for (int32_t i = 1; i <= count; ++i) {
    const tproject_sound& s = c.Project.Sounds[static_cast<std::size_t>(i)];
    TSectorPosition at;
    if (!PlaceObject(c, "sound source", s.Room, s.Column, s.Row, s.Height, at)) continue;
    NoteWall(c, at, "sound source", i, s.Room, s.Column, s.Row);
    const uint32_t n = c.Level.NumSoundSources;
    c.Level.SetSoundSourceCount(n + 1);
    tsound_source& out = c.Level.SoundSources[n];
    PutAt(out, at);
    out.SoundId = s.Sound;
    out.Flags = s.Kind == 1 ? 0xC0 : s.Kind == 2 ? 0x80 : s.Kind == 3 ? 0x40 : 0;
  }
}

}  // namespace build_steps
