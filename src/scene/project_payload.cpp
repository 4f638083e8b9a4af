/*
 * Turns a project into one flat little-endian byte block and back. The encoder sizes the block
 * first with ProjectPayloadSize and RoomBlockSize, then fills it with PackedWriter through
 * project_records::Field, so every write must have a matching size term. The decoder walks the
 * same layout with a bounds-checked TByteReader: signature, version, head strings, the level-wide
 * lists, triggers, animated sets, the last textures, then the rooms. Each count is checked against
 * its list's capacity and against the bytes left before any record is read, and the first failure
 * ends the decode with a detail text. Lists are one-based, and slot 0 is never written; triggers
 * are the exception and use index 0.
 */
#include "scene/project_payload.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "foundation/binio.h"
#include "scene/project_records.h"

const uint8_t kProjectSignature[kProjectSignatureSize] = {
    18, 'K', 'o', 'r', 'v', 'a', 'n', 'e', ' ', 'G', 'l', 'o', 'a', 'm', ' ', 'f', 'i', 'l', 'e'};

namespace {

using project_records::Field;

// Picks the unsigned integer that is bit_cast to and from T: 1 byte gives uint8_t, 2 bytes give
// uint16_t, and anything else up to the static_assert's 4 gives uint32_t.
template <class T>
using Bits = std::conditional_t<sizeof(T) == 1, uint8_t,
                                std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;

// Writes scalars little-endian at a cursor; the caller sized the block.
class PackedWriter {
 public:
  explicit PackedWriter(uint8_t* at) : at_(at) {}
  // Stores the value's bits low byte first; an int16_t 0x1234 becomes the bytes 0x34, 0x12.
  template <class T>
  void Scalar(const T& value) {
    static_assert(sizeof(T) <= 4);
    const auto bits = std::bit_cast<Bits<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) at_[i] = static_cast<uint8_t>(bits >> (8 * i));
    at_ += sizeof(T);
  }
  template <class T>
  void Put(const T& value) {
    // Hands the value to Field, which breaks records into Scalar, Bytes or Zeros calls on this
    // writer.
    Field(*this, value);
  }
  void Bytes(const void* data, std::size_t n) {
    std::memcpy(at_, data, n);
    at_ += n;
  }
  void Zeros(std::size_t n) {
    std::memset(at_, 0, n);
    at_ += n;
  }
  uint8_t* At() const { return at_; }

 private:
  uint8_t* at_;
};

// Reads scalars little-endian from a block whose length the caller checked.
class PackedReader {
 public:
  explicit PackedReader(const uint8_t* at) : at_(at) {}
  // Rebuilds the bits low byte first, so the bytes 0x34, 0x12 read into an int16_t give 0x1234.
  template <class T>
  void Scalar(T& value) {
    static_assert(sizeof(T) <= 4);
    Bits<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits = static_cast<Bits<T>>(bits | (static_cast<Bits<T>>(at_[i]) << (8 * i)));
    }
    value = std::bit_cast<T>(bits);
    at_ += sizeof(T);
  }

 private:
  const uint8_t* at_;
};

// One packed record, or a short string, from the checked reader: false when
// the data ends first (the destination is then left as it was).
template <class R>
bool ReadPacked(TByteReader& in, R& record) {
  // The byte count of the packed form, not sizeof(R), since packed records carry no padding.
  constexpr std::size_t size = project_records::PackedSize<R>();
  const std::span<const uint8_t> bytes = in.ReadSpan(size);
  // ReadSpan hands back less than asked when the data ends; the record is decoded only after this
  // check, which keeps a failed read from touching the destination.
  if (bytes.size() != size || bytes.data() == nullptr) return false;
  PackedReader reader(bytes.data());
  Field(reader, record);
  return true;
}

template <class T>
bool ReadScalar(TByteReader& in, T& value) {
  return ReadPacked(in, value);
}

// Stored counts that a list can hold: 0..capacity.
template <class Count>
bool CountFits(Count count, std::size_t capacity) {
  // Negative counts fail before the cast, so -1 can't wrap into a huge size_t.
  return count >= 0 && static_cast<std::size_t>(count) <= capacity;
}

// How many entries of a list the writer stores: the count, kept inside the
// list so that a damaged model can never make the writer read past it.
template <class Count>
std::size_t StoredCount(Count count, std::size_t capacity) {
  // Clamps into 0..capacity: a count of -3 stores 0 entries, and 12 against a capacity of 10
  // stores 10.
  if (count <= 0) return 0;
  return std::min(static_cast<std::size_t>(count), capacity);
}

// Signature, version, seven strings, current room, room count, start sector,
// weather, scroll sets and the item count.
constexpr std::size_t kHeadBytes = kProjectSignatureSize + 1 + 6 * 101 + 251 + 2 + 6 + 2 + 2;
// The room fields before the sectors, including the two zero bytes that WriteRoom pads and
// ReadRoom skips.
constexpr std::size_t kRoomHeadBytes = 90;
// Ten bytes of counts and current indices that surround the portal, ornament and light lists.
constexpr std::size_t kRoomTailBytes = 1 + 1 + 2 + 2 + 2 + 2;

std::size_t StoredRoomCount(const tcuarto_list& p) {
  // Rooms is one-based, so slot 0 doesn't count; a vector of 5 slots stores at most 4 rooms, even
  // if RoomCount says more.
  const std::size_t slots = p.Rooms.empty() ? 0 : p.Rooms.size() - 1;
  return std::min<std::size_t>(p.RoomCount, slots);
}

std::size_t StoredTriggerCount(const tcuarto_list& p) {
  return StoredCount(p.TriggerCount, p.Triggers.size());
}

// Gives an empty sector where the room's grid is smaller than Width by Depth. This keeps the
// writer at exactly Width times Depth sectors, the count RoomBlockSize reserves.
const tcuarto_sector& SectorOrBlank(const tcuarto& room, std::size_t column, std::size_t row) {
  static const tcuarto_sector blank{};
  if (column < room.Sectors.size() && row < room.Sectors[column].size()) {
    return room.Sectors[column][row];
  }
  return blank;
}

void SetGaugePercent(TGauge* gauge, std::size_t done, std::size_t total) {
  if (gauge == nullptr) return;
  // Integer percent: 3 of 4 rooms done gives 75. No rooms gives 0 instead of dividing by zero.
  gauge->SetProgress(total == 0 ? 0 : static_cast<int32_t>(done * 100 / total));
}

// The selection's value as the payload writes it.
template <class T>
T Selected(T value, TPayloadSelection selection) {
  // With Blank, the current indices are written as 0, so two projects that differ only in where
  // the user is give the same bytes.
  return selection == TPayloadSelection::Kept ? value : T{0};
}

void WriteRoom(PackedWriter& w, const tcuarto& room, TPayloadSelection selection) {
  w.Put(room.X);
  w.Put(room.Y);
  w.Put(room.Z);
  w.Put(room.Depth);
  w.Put(room.Width);
  w.Put(room.Height);
  w.Put(room.Name);
  w.Put(room.Water);
  w.Put(room.Outdoor);
  w.Put(room.Quicksand);
  w.Put(room.Sky);
  w.Put(room.AmbientLevel);
  w.Put(room.LaraLight);
  w.Put(room.SpotLight);
  w.Put(room.AmbientColour);
  w.Put(room.LaraColour);
  w.Put(room.SpotColour);
  w.Put(room.AlternateRoom);
  w.Put(room.AlternateGroup);
  w.Put(room.WaterScheme);
  w.Put(room.EndMark);
  w.Zeros(2);
  // Column-major and one-based: every row of column 1 comes before column 2, the order ReadRoom
  // reads back.
  for (std::size_t c = 1; c <= room.Width; ++c) {
    for (std::size_t r = 1; r <= room.Depth; ++r) w.Put(SectorOrBlank(room, c, r));
  }
  // Each list writes its clamped count, so the count in the file always matches the records that
  // follow it.
  const std::size_t portals = StoredCount(room.PortalCount, kMaxPortals);
  w.Put(static_cast<uint8_t>(portals));
  w.Put(Selected(room.CurrentPortal, selection));
  for (std::size_t i = 1; i <= portals; ++i) w.Put(room.Portals[i]);
  const std::size_t ornaments = StoredCount(room.OrnamentCount, kMaxOrnaments);
  w.Put(static_cast<int16_t>(ornaments));
  for (std::size_t i = 1; i <= ornaments; ++i) w.Put(room.Ornaments[i]);
  w.Put(Selected(room.CurrentOrnament, selection));
  const std::size_t lights = StoredCount(room.LightCount, kMaxLights);
  w.Put(static_cast<int16_t>(lights));
  for (std::size_t i = 1; i <= lights; ++i) w.Put(room.Lights[i]);
  w.Put(Selected(room.CurrentLight, selection));
}

template <class Count, class List>
void WriteList(PackedWriter& w, Count count, const List& list) {
  // Clamps the count to the list's capacity and writes the clamped value back as Count, so the
  // reader never sees a count above what it will accept.
  const std::size_t n = StoredCount(count, List::Capacity());
  w.Put(static_cast<Count>(n));
  for (std::size_t i = 1; i <= n; ++i) w.Put(list[i]);
}

// Reads a count and then that many records into a one-based list.
template <class Count, class List>
bool ReadList(TByteReader& in, Count& count, List& list) {
  if (!ReadScalar(in, count)) return false;
  if (!CountFits(count, List::Capacity())) return false;
  using Record = std::remove_cvref_t<decltype(list[1])>;
  // Checks that count whole records remain before reading any, so a count larger than the rest of
  // the file fails at once.
  if (!in.CanRead(static_cast<uint64_t>(count), project_records::PackedSize<Record>())) {
    return false;
  }
  for (int i = 1; i <= count; ++i) {
    if (!ReadPacked(in, list[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

void SetDetail(std::string* detail, const std::string& text) {
  if (detail != nullptr) *detail = text;
}

bool ReadRoom(TByteReader& in, tcuarto& room, std::string* detail) {
  bool ok = ReadScalar(in, room.X) && ReadScalar(in, room.Y) && ReadScalar(in, room.Z) &&
            ReadScalar(in, room.Depth) && ReadScalar(in, room.Width) &&
            ReadScalar(in, room.Height) && ReadPacked(in, room.Name) &&
            ReadScalar(in, room.Water) && ReadScalar(in, room.Outdoor) &&
            ReadScalar(in, room.Quicksand) && ReadScalar(in, room.Sky) &&
            ReadScalar(in, room.AmbientLevel) && ReadScalar(in, room.LaraLight) &&
            ReadScalar(in, room.SpotLight) && ReadScalar(in, room.AmbientColour) &&
            ReadScalar(in, room.LaraColour) && ReadScalar(in, room.SpotColour) &&
            ReadScalar(in, room.AlternateRoom) && ReadScalar(in, room.AlternateGroup) &&
            ReadScalar(in, room.WaterScheme) && ReadScalar(in, room.EndMark);
  // Skips the two pad bytes even when a field failed; in.Ok() below then catches either failure.
  in.Skip(2);
  if (!ok || !in.Ok()) {
    SetDetail(detail, "the file ends inside a room");
    return false;
  }
  // Size limits are checked before the sectors are allocated, so a damaged width or depth can't
  // ask for a huge grid.
  if (room.Width < kMinRoomSide || room.Width > kMaxRoomSide || room.Depth < kMinRoomSide ||
      room.Depth > kMaxRoomSide || room.Height < kMinRoomHeight ||
      room.Height > kMaxRoomHeight) {
    SetDetail(detail, "a room has a size the editor cannot make");
    return false;
  }
  if (!in.CanRead(uint64_t{room.Width} * room.Depth, kSectorBytes)) {
    SetDetail(detail, "the file ends inside a room's sectors");
    return false;
  }
  // One extra column and row, since the sectors are indexed from 1; column 0 and row 0 stay
  // default.
  room.Sectors.assign(room.Width + 1u, std::vector<tcuarto_sector>(room.Depth + 1u));
  for (std::size_t c = 1; c <= room.Width; ++c) {
    for (std::size_t r = 1; r <= room.Depth; ++r) {
      if (!ReadPacked(in, room.Sectors[c][r])) return false;
    }
  }
  ok = ReadScalar(in, room.PortalCount) && ReadScalar(in, room.CurrentPortal);
  // Checked before any portal is read, so Portals[i] stays inside its capacity.
  if (ok && room.PortalCount > kMaxPortals) {
    SetDetail(detail, "a room holds more portal views than it can");
    return false;
  }
  ok = ok && in.CanRead(room.PortalCount, kPortalBytes);
  for (std::size_t i = 1; ok && i <= room.PortalCount; ++i) ok = ReadPacked(in, room.Portals[i]);
  ok = ok && ReadList(in, room.OrnamentCount, room.Ornaments) &&
       ReadScalar(in, room.CurrentOrnament) && ReadList(in, room.LightCount, room.Lights) &&
       ReadScalar(in, room.CurrentLight);
  if (!ok) SetDetail(detail, "a room's objects are damaged or exceed the room's lists");
  return ok;
}

}  // namespace

std::size_t RoomBlockSize(const tcuarto& room) {
  // A 4 by 3 room with no portals, ornaments or lights takes 90 + 12 * kSectorBytes + 10 bytes.
  // The counts are clamped exactly as WriteRoom clamps them.
  return kRoomHeadBytes + std::size_t{room.Width} * room.Depth * kSectorBytes + kRoomTailBytes +
         StoredCount(room.PortalCount, kMaxPortals) * kPortalBytes +
         StoredCount(room.OrnamentCount, kMaxOrnaments) * kOrnamentBytes +
         StoredCount(room.LightCount, kMaxLights) * kLightBytes;
}

std::size_t ProjectPayloadSize(const tcuarto_list& p) {
  // kHeadBytes is 889: the 19 signature bytes, 1 version byte, six 101-byte strings, one 251-byte
  // string, and 12 bytes of room, sector, weather, scroll and count fields.
  std::size_t size = kHeadBytes + StoredCount(p.ItemCount, kMaxItems) * kItemBytes;
  size += 2 + 2;  // current item, next item id
  // Each of these lists has a 2-byte count before it and a 2-byte current index after it, matching
  // the WriteList and Selected writes in EncodeProjectPayload.
  size += 2 + StoredCount(p.CameraCount, kMaxCameras) * kCameraBytes + 2;
  size += 2 + StoredCount(p.FlybyCount, kMaxFlybys) * kFlybyBytes + 2;
  size += 2 + StoredCount(p.SoundCount, kMaxSounds) * kSoundBytes + 2;
  // Triggers have a count but no current index.
  size += 2 + StoredTriggerCount(p) * kTriggerBytes;
  size += 2 + StoredCount(p.AnimSetCount, kMaxAnimSets) * kAnimSetBytes;
  size += p.LastTextures.size();
  const std::size_t rooms = StoredRoomCount(p);
  for (std::size_t i = 1; i <= rooms; ++i) size += RoomBlockSize(p.Rooms[i]);
  return size;
}

std::vector<uint8_t> EncodeProjectPayload(const tcuarto_list& p, TPayloadSelection selection) {
  const std::size_t size = ProjectPayloadSize(p);
  // Sized exactly; the writer's cursor must land on the last byte, which the assert at the end
  // checks.
  std::vector<uint8_t> out(size);
  if (out.data() == nullptr) return out;
  PackedWriter w(out.data());
  w.Bytes(kProjectSignature, kProjectSignatureSize);
  w.Put(kProjectVersion);
  w.Put(p.LevelDescription);
  w.Put(p.Comments);
  w.Put(p.BaseLevelFile);
  w.Put(p.TextureFile);
  w.Put(p.MeshesFile);
  w.Put(p.ScriptFile);
  w.Put(p.NewLevelFile);
  w.Put(Selected(p.CurrentRoom, selection));
  const std::size_t rooms = StoredRoomCount(p);
  // The room count goes out as a single byte, cut to the count StoredRoomCount allows.
  w.Put(static_cast<uint8_t>(rooms));
  w.Put(p.StartSector);
  w.Put(p.Weather);
  w.Put(p.ScrollSets);
  WriteList(w, p.ItemCount, p.Items);
  w.Put(Selected(p.CurrentItem, selection));
  w.Put(p.NextItemId);
  WriteList(w, p.CameraCount, p.Cameras);
  w.Put(Selected(p.CurrentCamera, selection));
  WriteList(w, p.FlybyCount, p.Flybys);
  w.Put(Selected(p.CurrentFlyby, selection));
  WriteList(w, p.SoundCount, p.Sounds);
  w.Put(Selected(p.CurrentSound, selection));
  const std::size_t triggers = StoredTriggerCount(p);
  w.Put(static_cast<int16_t>(triggers));
  // Triggers are written from index 0, unlike the one-based lists; the decoder fills them the same
  // way.
  for (std::size_t i = 0; i < triggers; ++i) w.Put(p.Triggers[i]);
  WriteList(w, p.AnimSetCount, p.AnimSets);
  w.Put(p.LastTextures);
  // The gauge starts at 0 and runs from 0 to 100 over the rooms, one step per room written.
  SetGaugePercent(p.Gauge, 0, rooms);
  for (std::size_t i = 1; i <= rooms; ++i) {
    WriteRoom(w, p.Rooms[i], selection);
    SetGaugePercent(p.Gauge, i, rooms);
  }
  assert(w.At() == out.data() + out.size());
  return out;
}

std::string NewProjectVersionMessage(uint8_t version) {
  return "This project file has version " + std::to_string(version) + ", newer than the version " +
         std::to_string(kProjectVersion) + " this Gloamix reads; it was saved by a newer Gloamix.";
}

TProjectDecode DecodeProjectPayload(std::span<const uint8_t> payload, tcuarto_list& p,
                                    std::string* detail) {
  TByteReader in(payload);
  // A file shorter than the signature gives a short span and is refused as BadSignature, not
  // Damaged.
  const std::span<const uint8_t> signature = in.ReadSpan(kProjectSignatureSize);
  if (signature.size() != kProjectSignatureSize ||
      !std::equal(signature.begin(), signature.end(), kProjectSignature)) {
    SetDetail(detail, "the signature is not a project file's");
    return TProjectDecode::BadSignature;
  }
  uint8_t version = 0;
  if (!ReadScalar(in, version)) {
    SetDetail(detail, "the file ends after its signature");
    return TProjectDecode::Damaged;
  }
  // The version is checked before anything else is read, since older and newer files lay out the
  // fields differently.
  if (version < 2) {
    SetDetail(detail, "version " + std::to_string(version));
    return TProjectDecode::OldVersion;
  }
  if (version > kProjectVersion) {
    SetDetail(detail, "version " + std::to_string(version));
    return TProjectDecode::NewVersion;
  }
  // Records the detail and gives Damaged, so each check below can return in one line.
  const auto damaged = [&](const char* what) {
    SetDetail(detail, what);
    return TProjectDecode::Damaged;
  };

  bool ok = ReadPacked(in, p.LevelDescription) && ReadPacked(in, p.Comments) &&
            ReadPacked(in, p.BaseLevelFile) && ReadPacked(in, p.TextureFile) &&
            ReadPacked(in, p.MeshesFile) && ReadPacked(in, p.ScriptFile) &&
            ReadPacked(in, p.NewLevelFile) && ReadScalar(in, p.CurrentRoom) &&
            ReadScalar(in, p.RoomCount) && ReadPacked(in, p.StartSector) &&
            ReadScalar(in, p.Weather) && ReadScalar(in, p.ScrollSets);
  if (!ok) return damaged("the file ends inside the project head");
  if (!ReadList(in, p.ItemCount, p.Items)) return damaged("the item list is damaged or too long");
  if (!ReadScalar(in, p.CurrentItem) || !ReadScalar(in, p.NextItemId)) {
    return damaged("the file ends after the items");
  }
  if (!ReadList(in, p.CameraCount, p.Cameras) || !ReadScalar(in, p.CurrentCamera)) {
    return damaged("the camera list is damaged or too long");
  }
  if (!ReadList(in, p.FlybyCount, p.Flybys) || !ReadScalar(in, p.CurrentFlyby)) {
    return damaged("the flyby camera list is damaged or too long");
  }
  if (!ReadList(in, p.SoundCount, p.Sounds) || !ReadScalar(in, p.CurrentSound)) {
    return damaged("the sound source list is damaged or too long");
  }

  if (!ReadScalar(in, p.TriggerCount) || p.TriggerCount < 0 ||
      !in.CanRead(static_cast<uint64_t>(p.TriggerCount), kTriggerBytes)) {
    return damaged("the trigger list is damaged");
  }
  // The trigger list takes the stored count; CanRead above has already confirmed that every record
  // is present.
  if (p.TriggerCount != 0) p.Triggers.resize(static_cast<std::size_t>(p.TriggerCount));
  for (auto& trigger : p.Triggers) {
    if (!ReadPacked(in, trigger)) return damaged("the trigger list is damaged");
    // A command count that doesn't fit its list ends the decode here, before anything can index
    // with it.
    if (!CountFits(trigger.CommandCount, kMaxTriggerCommands)) {
      return damaged("a trigger holds more commands than it can");
    }
  }

  if (!ReadScalar(in, p.AnimSetCount) || !CountFits(p.AnimSetCount, kMaxAnimSets)) {
    return damaged("the animated texture sets are damaged or too many");
  }
  // Version 2 sets are shorter: a frame count and 16 frames in 626 bytes.
  const std::size_t set_bytes = version == 2 ? kAnimSetBytesV2 : kAnimSetBytes;
  if (!in.CanRead(static_cast<uint64_t>(p.AnimSetCount), set_bytes)) {
    return damaged("the file ends inside the animated texture sets");
  }
  for (int i = 1; i <= p.AnimSetCount; ++i) {
    tanim_set& set = p.AnimSets[static_cast<std::size_t>(i)];
    if (version == 2) {
      const std::span<const uint8_t> bytes = in.ReadSpan(set_bytes);
      if (bytes.data() == nullptr) return damaged("the file ends inside the animated texture sets");
      PackedReader reader(bytes.data());
      // Only frames 1 to 16 are read from a version-2 set; frames above 16 keep whatever the
      // destination held.
      Field(reader, set.FrameCount);
      for (std::size_t f = 1; f <= 16; ++f) Field(reader, set.Frames[f]);
    } else {
      ReadPacked(in, set);
    }
    // Checked after reading, so a set whose frame count doesn't fit ends the decode.
    if (set.FrameCount > kMaxAnimFrames) return damaged("an animated set holds too many frames");
  }
  if (!ReadPacked(in, p.LastTextures)) return damaged("the file ends before the rooms");

  const std::size_t rooms = p.RoomCount;
  // Slot 0 plus the stored rooms plus kSpareRoomSlots: the list has more slots than rooms read.
  p.Rooms.resize(rooms + kSpareRoomSlots);
  SetGaugePercent(p.Gauge, 0, rooms);
  for (std::size_t i = 1; i <= rooms; ++i) {
    if (!ReadRoom(in, p.Rooms[i], detail)) {
      // Adds the room number to ReadRoom's text, for example "room 3: the file ends inside a
      // room".
      if (detail != nullptr) *detail = "room " + std::to_string(i) + ": " + *detail;
      return TProjectDecode::Damaged;
    }
    SetGaugePercent(p.Gauge, i, rooms);
  }
  return TProjectDecode::Ok;
}
