// Field order of the project's packed records. One definition serves the
// size check, the writer and the reader: a visitor gets every scalar of a
// record in file order (little-endian, no gaps).
//
// A visitor V provides `void Scalar(T&)` for every arithmetic T (const T& for
// visitors that only read the record).
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

#include "scene/project.h"

namespace project_records {

// Strips const so each VisitFields overload matches both a mutable record, as a reader fills it,
// and a const one, as the writer or PackedSize reads it, with one body for both.
template <class T, class U>
concept RecordOf = std::same_as<std::remove_const_t<T>, U>;

// Matches TShortString of any capacity N. Field stores such a string as its length and then all of
// Chars, so its stored size is set by the capacity, whatever the length of the text held.
template <class T>
struct IsShortString : std::false_type {};
template <std::size_t N>
struct IsShortString<TShortString<N>> : std::true_type {};

// Matches std::array and TOneBasedArray. Field walks either with a range-for, so elements reach
// the file in iteration order, and each element may itself be a scalar, string, array or record.
template <class T>
struct IsFixedArray : std::false_type {};
template <class T, std::size_t N>
struct IsFixedArray<std::array<T, N>> : std::true_type {};
template <class T, std::size_t N>
struct IsFixedArray<TOneBasedArray<T, N>> : std::true_type {};

// Declared ahead because Field and the VisitFields overloads call each other: a record's fields
// may be arrays of records (a sector's WallFaces are faces), and the overloads below must name
// Field before its body appears.
template <class V, class T>
constexpr void Field(V& v, T& x);

// The order of these calls is the order of the face's bytes in the file, so moving a line changes
// the format.
template <class V, RecordOf<tface_texture> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Texture);
  // The UV elements have no VisitFields overload, so each coordinate pair is spelled out here, u
  // before v.
  for (auto& c : r.UV) {
    Field(v, c.u);
    Field(v, c.v);
  }
  Field(v, r.Flip);
  Field(v, r.Rotation);
  Field(v, r.Attributes);
  Field(v, r.ObjectTexture);
}

template <class V, RecordOf<tcuarto_sector> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Floor);
  Field(v, r.FloorClicks);
  Field(v, r.FloorShape);
  Field(v, r.Ceiling);
  Field(v, r.CeilingClicks);
  Field(v, r.CeilingShape);
  Field(v, r.CeilingDoorRoom);
  Field(v, r.WallDoorRoom);
  Field(v, r.FloorDoorRoom);
  Field(v, r.ClimbFront);
  Field(v, r.ClimbBack);
  Field(v, r.ClimbLeft);
  Field(v, r.ClimbRight);
  Field(v, r.Monkey);
  Field(v, r.ClimbBits);
  Field(v, r.StepSound);
  Field(v, r.Death);
  // Every WallFaces entry and the four floor and ceiling faces go through the face overload above,
  // so the sector's size includes those nested records.
  Field(v, r.WallFaces);
  Field(v, r.FloorFace);
  Field(v, r.FloorFace2);
  Field(v, r.CeilingFace);
  Field(v, r.CeilingFace2);
  Field(v, r.FloorWallBreaks);
  Field(v, r.CeilingWallBreaks);
  Field(v, r.Marked);
  Field(v, r.FloorSplit);
  Field(v, r.CeilingSplit);
  Field(v, r.FloorDoorHalf);
  Field(v, r.CeilingDoorHalf);
  Field(v, r.Trigger);
}

template <class V, RecordOf<tproject_item> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Id);
  Field(v, r.Room);
  Field(v, r.Column);
  Field(v, r.Row);
  Field(v, r.Height);
  Field(v, r.Moveable);
  Field(v, r.Orientation);
  Field(v, r.AdjustX);
  Field(v, r.AdjustY);
  Field(v, r.AdjustZ);
  Field(v, r.Flags);
  Field(v, r.Amount);
  Field(v, r.Light);
  Field(v, r.Colour);
  Field(v, r.Ocb);
  Field(v, r.LevelIndex);
  Field(v, r.TriggerMark);
}

template <class V, RecordOf<tproject_camera> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Kind);
  Field(v, r.Room);
  Field(v, r.Column);
  Field(v, r.Row);
  Field(v, r.Height);
  Field(v, r.Strength);
  Field(v, r.Flags);
}

template <class V, RecordOf<tproject_flyby> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Room);
  Field(v, r.Column);
  Field(v, r.Row);
  Field(v, r.Height);
  Field(v, r.Pitch);
  Field(v, r.Yaw);
  Field(v, r.Sequence);
  Field(v, r.Number);
  Field(v, r.Roll);
  Field(v, r.Fov);
  Field(v, r.Timer);
  Field(v, r.Speed);
  Field(v, r.Flags);
}

template <class V, RecordOf<tproject_sound> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Room);
  Field(v, r.Column);
  Field(v, r.Row);
  Field(v, r.Height);
  Field(v, r.Sound);
  Field(v, r.Kind);
  Field(v, r.Spare);
}

template <class V, RecordOf<ttrigger_command> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Kind);
  Field(v, r.Value);
  Field(v, r.Param2);
  Field(v, r.Param3);
}

template <class V, RecordOf<tproject_trigger> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Text);
  Field(v, r.Kind);
  Field(v, r.Bits);
  Field(v, r.Timer);
  Field(v, r.Once);
  Field(v, r.Item);
  Field(v, r.CommandCount);
  Field(v, r.Commands);
  Field(v, r.FloorDataStart);
  Field(v, r.Parity);
  Field(v, r.FloorDataLength);
}

template <class V, RecordOf<tanim_set> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.FrameCount);
  Field(v, r.Frames);
}

template <class V, RecordOf<tcuarto_portal> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Facing);
  Field(v, r.TargetRoom);
  Field(v, r.Lift);
  Field(v, r.Width);
  Field(v, r.Height);
  Field(v, r.Row);
  Field(v, r.Column);
}

template <class V, RecordOf<tcuarto_ornament> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Mesh);
  Field(v, r.Row);
  Field(v, r.Column);
  Field(v, r.Height);
  Field(v, r.Orientation);
  Field(v, r.AdjustX);
  Field(v, r.AdjustY);
  Field(v, r.AdjustZ);
  Field(v, r.Colour);
  Field(v, r.Light);
}

template <class V, RecordOf<tcuarto_light> R>
constexpr void VisitFields(V& v, R& r) {
  Field(v, r.Row);
  Field(v, r.Column);
  Field(v, r.Height);
  Field(v, r.Colour);
  Field(v, r.Brightness);
  Field(v, r.FallOff);
  Field(v, r.Power);
  Field(v, r.Effect);
  Field(v, r.AffectFaces);
  Field(v, r.Fake);
}

// Scalars go to the visitor; strings are the length byte and every character
// slot; fixed arrays their elements in order; records their fields.
template <class V, class T>
constexpr void Field(V& v, T& x) {
  using U = std::remove_const_t<T>;
  // Arithmetic types are the only leaves: every byte the visitor sees comes from a Scalar call on
  // one of them.
  if constexpr (std::is_arithmetic_v<U>) {
    v.Scalar(x);
  } else if constexpr (IsShortString<U>::value) {
    v.Scalar(x.Length);
    for (auto& c : x.Chars) v.Scalar(c);
  } else if constexpr (IsFixedArray<U>::value) {
    for (auto& e : x) Field(v, e);
  } else {
    // Any other type is taken as a record. A type with no VisitFields overload fails to compile
    // here, so a new record type needs an overload before it can be stored.
    VisitFields(v, x);
  }
}

// Counts without reading: it adds sizeof of each scalar, so the total has no padding and can
// differ from sizeof of the record type.
struct SizeCounter {
  std::size_t bytes = 0;
  template <class T>
  constexpr void Scalar(const T&) {
    bytes += sizeof(T);
  }
};

// Bytes a record takes in the project file.
template <class R>
constexpr std::size_t PackedSize() {
  SizeCounter counter;
  // A value-initialised record gives Field something to walk. The constants below are constexpr,
  // so building it must be a constant expression.
  const R record{};
  Field(counter, record);
  return counter.bytes;
}

}  // namespace project_records

// Packed sizes of the stored records.
inline constexpr std::size_t kFaceBytes = project_records::PackedSize<tface_texture>();
inline constexpr std::size_t kSectorBytes = project_records::PackedSize<tcuarto_sector>();
inline constexpr std::size_t kItemBytes = project_records::PackedSize<tproject_item>();
inline constexpr std::size_t kCameraBytes = project_records::PackedSize<tproject_camera>();
inline constexpr std::size_t kFlybyBytes = project_records::PackedSize<tproject_flyby>();
inline constexpr std::size_t kSoundBytes = project_records::PackedSize<tproject_sound>();
inline constexpr std::size_t kCommandBytes = project_records::PackedSize<ttrigger_command>();
inline constexpr std::size_t kTriggerBytes = project_records::PackedSize<tproject_trigger>();
inline constexpr std::size_t kAnimSetBytes = project_records::PackedSize<tanim_set>();
inline constexpr std::size_t kPortalBytes = project_records::PackedSize<tcuarto_portal>();
inline constexpr std::size_t kOrnamentBytes = project_records::PackedSize<tcuarto_ornament>();
inline constexpr std::size_t kLightBytes = project_records::PackedSize<tcuarto_light>();

// These pin each record's file size. A field added, removed or retyped above changes the count and
// stops the build here, before the writer and reader drift from the expected layout.
static_assert(kFaceBytes == 39);
// This count includes the sector's nested faces and other inner records, so changing the face
// record also moves this value.
static_assert(kSectorBytes == 2106);
static_assert(kItemBytes == 33);
static_assert(kCameraBytes == 14);
static_assert(kFlybyBytes == 23);
static_assert(kSoundBytes == 23);
static_assert(kCommandBytes == 10);
static_assert(kTriggerBytes == 269);
static_assert(kAnimSetBytes == 2342);
static_assert(kPortalBytes == 11);
static_assert(kOrnamentBytes == 23);
static_assert(kLightBytes == 16);
