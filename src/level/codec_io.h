// Field-by-field transfer of the level file records, written once for both
// directions: TLevelIn reads fields from a bounds-checked reader into the
// record, TLevelOut writes them. Every Xfer routine below is instantiated for
// both, so reader and writer cannot drift apart.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/binio.h"
#include "level/level.h"

class TLevelIn {
 public:
  static constexpr bool kReading = true;
  explicit TLevelIn(TByteReader& reader) : r(reader) {}

  void U8(uint8_t& v) { v = r.ReadU8(); }
  void I8(int8_t& v) { v = r.ReadI8(); }
  void U16(uint16_t& v) { v = r.ReadU16(); }
  void I16(int16_t& v) { v = r.ReadI16(); }
  void U32(uint32_t& v) { v = r.ReadU32(); }
  void I32(int32_t& v) { v = r.ReadI32(); }
  void F32(float& v) { v = r.ReadF32(); }
  void Bytes(uint8_t* p, std::size_t n) { r.ReadBytes(p, n); }
  template <std::size_t N>
  void Bytes(std::array<uint8_t, N>& a, std::size_t n = N) { r.ReadBytes(a.data(), std::min(n, N)); }

  // Names what is read next (a list as a plural noun: "object textures"),
  // for the reason a refused read gives.
  void Part(const char* name) { part = name; }
  // A 16-bit count that must not exceed a room's capacity.
  void Count16(uint16_t& n, std::size_t capacity) {
    n = r.ReadU16();
    if (n > capacity) {
      Refuse("holds " + std::to_string(n) + " " + part + ", more than the " + std::to_string(capacity) +
             " a room can hold");
    }
  }
  // A 32-bit count of records of the given size that must fit in the bytes
  // that are left.
  void Count32(uint32_t& n, std::size_t record_size) {
    n = r.ReadU32();
    Fits(n, record_size);
  }
  // Refuses the data unless n records of `record_size` bytes (of `part`)
  // fit in the bytes that are left; whether the data is still whole.
  bool Fits(uint64_t n, std::size_t record_size) {
    if (r.Ok() && record_size != 0 && n > r.Remaining() / record_size) {
      Refuse("states " + std::to_string(n) + " " + part + ", more than it holds");
    }
    return r.Ok();
  }
  // Marks the data damaged for a reason other than its end.
  void Refuse(const std::string& why) {
    if (r.Ok() && refusal.empty()) refusal = why;
    r.Fail();
  }
  // Arrays of 16- and 32-bit words.
  template <class T>
  void Words(T* p, std::size_t n) {
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    if constexpr (std::endian::native == std::endian::little) {
      r.ReadBytes(p, n * sizeof(T));
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        if constexpr (sizeof(T) == 2) {
          p[i] = static_cast<T>(r.ReadU16());
        } else {
          p[i] = static_cast<T>(r.ReadU32());
        }
      }
    }
  }
  // A condition the data must meet; failing it marks the file damaged.
  void Require(bool condition) {
    if (!condition) r.Fail();
  }
  bool Ok() const { return r.Ok(); }

  TByteReader& r;
  // What is being read (see Part).
  const char* part = "";
  // Why the read was refused, as a predicate ("holds 129 static meshes,
  // more than ..."), when a count or a condition refused it; empty when the
  // data ended.
  std::string refusal;
};

// The bytes of a level file being assembled: little-endian fields appended
// to a growing block. Growth doubles the block, so appending a field costs a
// store and a bounds test.
class TLevelBytes {
 public:
  explicit TLevelBytes(std::size_t reserve = 0) { Grow(std::max<std::size_t>(reserve, 4096)); }

  void WriteU8(uint8_t v) { *Room(1) = v; }
  void WriteI8(int8_t v) { WriteU8(static_cast<uint8_t>(v)); }
  void WriteU16(uint16_t v) { Store(Room(2), v); }
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteU32(uint32_t v) { Store(Room(4), v); }
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteF32(float v) { WriteU32(std::bit_cast<uint32_t>(v)); }
  void WriteBytes(const void* src, std::size_t n) {
    if (n != 0) std::memcpy(Room(n), src, n);
  }
  void WriteBytes(std::span<const uint8_t> src) { WriteBytes(src.data(), src.size()); }
  void WriteZeros(std::size_t n) {
    if (n != 0) std::memset(Room(n), 0, n);
  }
  // Overwrites bytes already written (a size or offset known later).
  void PatchU16(std::size_t at, uint16_t v) { Store(bytes_.get() + Checked(at, 2), v); }
  void PatchU32(std::size_t at, uint32_t v) { Store(bytes_.get() + Checked(at, 4), v); }
  void PatchBytes(std::size_t at, const uint8_t* src, std::size_t n) {
    if (n != 0) std::memcpy(bytes_.get() + Checked(at, n), src, n);
  }

  std::size_t Size() const { return size_; }
  std::span<const uint8_t> Bytes() const { return {bytes_.get(), size_}; }

  // Appends n bytes for the caller to fill and returns where they start.
  uint8_t* Room(std::size_t n) {
    if (n > capacity_ - size_) [[unlikely]] Grow(std::max(capacity_ * 2, size_ + n));
    uint8_t* p = bytes_.get() + size_;
    size_ += n;
    return p;
  }

 private:
  [[gnu::noinline]] void Grow(std::size_t capacity) {
    auto block = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    if (size_ != 0) std::memcpy(block.get(), bytes_.get(), size_);
    bytes_ = std::move(block);
    capacity_ = capacity;
  }
  std::size_t Checked(std::size_t at, std::size_t n) const {
    if (at > size_ || n > size_ - at) throw std::out_of_range("patch past the written bytes");
    return at;
  }
  template <class T>
  static void Store(uint8_t* p, T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }

  std::unique_ptr<uint8_t[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Reads fields from bytes already checked to be there (a whole list of
// records at once): no bounds test per field.
class TRawIn {
 public:
  static constexpr bool kReading = true;
  explicit TRawIn(const uint8_t* p) : p_(p) {}

  void U8(uint8_t& v) { v = *p_++; }
  void I8(int8_t& v) { v = static_cast<int8_t>(*p_++); }
  void U16(uint16_t& v) { v = static_cast<uint16_t>(p_[0] | (p_[1] << 8)); p_ += 2; }
  void I16(int16_t& v) { v = static_cast<int16_t>(p_[0] | (p_[1] << 8)); p_ += 2; }
  void U32(uint32_t& v) { v = Load32(); }
  void I32(int32_t& v) { v = static_cast<int32_t>(Load32()); }
  void F32(float& v) { v = std::bit_cast<float>(Load32()); }
  template <std::size_t N>
  void Bytes(std::array<uint8_t, N>& a) {
    std::memcpy(a.data(), p_, N);
    p_ += N;
  }

 private:
  uint32_t Load32() {
    const uint32_t v = p_[0] | (p_[1] << 8) | (p_[2] << 16) | (uint32_t{p_[3]} << 24);
    p_ += 4;
    return v;
  }
  const uint8_t* p_;
};

// Writes fields into bytes already appended (a whole list of records at
// once).
class TRawOut {
 public:
  static constexpr bool kReading = false;
  explicit TRawOut(uint8_t* p) : p_(p) {}

  void U8(uint8_t v) { *p_++ = v; }
  void I8(int8_t v) { *p_++ = static_cast<uint8_t>(v); }
  void U16(uint16_t v) {
    p_[0] = static_cast<uint8_t>(v);
    p_[1] = static_cast<uint8_t>(v >> 8);
    p_ += 2;
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) p_[i] = static_cast<uint8_t>(v >> (8 * i));
    p_ += 4;
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  template <std::size_t N>
  void Bytes(const std::array<uint8_t, N>& a) {
    std::memcpy(p_, a.data(), N);
    p_ += N;
  }

 private:
  uint8_t* p_;
};

class TLevelOut {
 public:
  static constexpr bool kReading = false;
  explicit TLevelOut(TLevelBytes& writer) : w(writer) {}

  void U8(uint8_t v) { w.WriteU8(v); }
  void I8(int8_t v) { w.WriteI8(v); }
  void U16(uint16_t v) { w.WriteU16(v); }
  void I16(int16_t v) { w.WriteI16(v); }
  void U32(uint32_t v) { w.WriteU32(v); }
  void I32(int32_t v) { w.WriteI32(v); }
  void F32(float v) { w.WriteF32(v); }
  void Bytes(const uint8_t* p, std::size_t n) { w.WriteBytes(p, n); }
  template <std::size_t N>
  void Bytes(const std::array<uint8_t, N>& a, std::size_t n = N) {
    w.WriteBytes(a.data(), std::min(n, N));
    if (n > N) w.WriteZeros(n - N);
  }
  // Counts above a capacity cannot be written: the write fails.
  void Count16(uint16_t n, std::size_t capacity) {
    w.WriteU16(n);
    Require(n <= capacity);
  }
  void Count32(uint32_t n, std::size_t /*record_size*/) { w.WriteU32(n); }
  template <class T>
  void Words(const T* p, std::size_t n) {
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    if constexpr (std::endian::native == std::endian::little) {
      w.WriteBytes(p, n * sizeof(T));
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        if constexpr (sizeof(T) == 2) {
          w.WriteU16(static_cast<uint16_t>(p[i]));
        } else {
          w.WriteU32(static_cast<uint32_t>(p[i]));
        }
      }
    }
  }
  void Require(bool condition) {
    if (!condition) ok_ = false;
  }
  void Part(const char* /*name*/) {}
  bool Ok() const { return ok_; }

  TLevelBytes& w;

 private:
  bool ok_ = true;
};

// n records of `record_bytes` each into list[0 .. n). Reading checks the
// whole list against the bytes left once, then decodes without checks.
template <class IO, class List, class Each>
void XferRecords(IO& io, List& list, std::size_t n, std::size_t record_bytes, Each each) {
  if constexpr (IO::kReading) {
    const std::span<const uint8_t> bytes = io.r.ReadSpan(n * record_bytes);
    if (!io.r.Ok() || n == 0) return;
    TRawIn raw(bytes.data());
    if constexpr (requires { list.Prepare(n); }) {
      using T = typename List::value_type;
      list.Assign(n, [&] {
        T record{};
        each(raw, record);
        return record;
      });
    } else {
      for (std::size_t i = 0; i < n; ++i) each(raw, list[i]);
    }
  } else {
    if (n == 0) return;
    TRawOut raw(io.w.Room(n * record_bytes));
    for (std::size_t i = 0; i < n; ++i) each(raw, list[i]);
  }
}

// The same for records with a plain Xfer.
template <class IO, class List>
void XferRecords(IO& io, List& list, std::size_t n, std::size_t record_bytes) {
  XferRecords(io, list, n, record_bytes, [](auto& in_out, auto& rec) { Xfer(in_out, rec); });
}

// ---- room records ------------------------------------------------------------

// Why a room's sector grid is refused: more sectors than a room holds.
inline std::string SectorRefusal(const troom& room) {
  return "holds " + std::to_string(room.NumZSectors) + " x " + std::to_string(room.NumXSectors) +
         " sectors, more than the " + std::to_string(kRoomMaxSectors) + " a room can hold";
}

template <class IO>
void Xfer(IO& io, troom_vertex& v) {
  io.I16(v.X); io.I16(v.Y); io.I16(v.Z); io.I16(v.Light);
}
template <class IO>
void Xfer(IO& io, troom_vertex12& v) {
  io.I16(v.X); io.I16(v.Y); io.I16(v.Z); io.I16(v.Light);
  io.U16(v.Attributes); io.U16(v.Colour);
}
template <class IO>
void Xfer(IO& io, troom_vertex_trc& v) {
  io.F32(v.X); io.F32(v.Y); io.F32(v.Z);
  io.F32(v.NormalX); io.F32(v.NormalY); io.F32(v.NormalZ);
  io.Bytes(v.Colour);
}
template <class IO>
void Xfer(IO& io, troom_rectangle& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture);
}
template <class IO>
void Xfer(IO& io, troom_rectangle_trc& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture); io.U16(f.Extra);
}
template <class IO>
void Xfer(IO& io, troom_triangle& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture);
}
template <class IO>
void Xfer(IO& io, troom_triangle_trc& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture); io.U16(f.Extra);
}
template <class IO>
void Xfer(IO& io, troom_sprite& s) { io.U16(s.Vertex); io.U16(s.Texture); }
template <class IO>
void Xfer(IO& io, troom_portal& p) {
  io.U16(p.AdjoiningRoom);
  for (auto& n : p.Normal) io.I16(n);
  for (auto& c : p.Corners) for (auto& v : c) io.I16(v);
}
template <class IO>
void Xfer(IO& io, troom_sector& s) {
  io.U16(s.FloorDataIndex); io.U16(s.BoxIndex);
  io.U8(s.RoomBelow); io.I8(s.Floor); io.U8(s.RoomAbove); io.I8(s.Ceiling);
}
template <class IO>
void Xfer(IO& io, troom_light& l) {
  io.I32(l.X); io.I32(l.Y); io.I32(l.Z); io.U16(l.Intensity); io.U32(l.Fade);
}
template <class IO>
void Xfer(IO& io, troom_light24& l) {
  io.I32(l.X); io.I32(l.Y); io.I32(l.Z);
  io.U16(l.Intensity1); io.U16(l.Intensity2); io.U32(l.Fade1); io.U32(l.Fade2);
}
template <class IO>
void Xfer(IO& io, troom_light46& l) {
  io.I32(l.X); io.I32(l.Y); io.I32(l.Z);
  io.U8(l.Red); io.U8(l.Green); io.U8(l.Blue); io.U8(l.LightType); io.U8(l.Spare);
  io.U8(l.Intensity);
  io.F32(l.In); io.F32(l.Out); io.F32(l.Length); io.F32(l.Cutoff);
  io.F32(l.DirectionX); io.F32(l.DirectionY); io.F32(l.DirectionZ);
}
template <class IO>
void Xfer(IO& io, troom_light_trc& l) {
  for (auto& v : l.Position) io.F32(v);
  for (auto& v : l.Colour) io.F32(v);
  io.U32(l.Word);
  for (auto& v : l.Ranges) io.F32(v);
  for (auto& v : l.Direction) io.F32(v);
  for (auto& v : l.IntPosition) io.I32(v);
  for (auto& v : l.IntDirection) io.I32(v);
  io.U8(l.LightType);
  io.Bytes(l.Filler);
}
template <class IO>
void Xfer(IO& io, troom_static& s) {
  io.I32(s.X); io.I32(s.Y); io.I32(s.Z);
  io.U16(s.Rotation); io.U16(s.Intensity); io.U16(s.MeshId);
}
template <class IO>
void Xfer(IO& io, troom_static20& s) {
  io.I32(s.X); io.I32(s.Y); io.I32(s.Z);
  io.U16(s.Rotation); io.U16(s.Intensity1); io.U16(s.Intensity2); io.U16(s.MeshId);
}
template <class IO>
void Xfer(IO& io, troom_fog_bulb& b) { io.Bytes(b.Bytes); }
// The 46 bytes that follow the counts of a layer header.
template <class IO>
void XferLayerTail(IO& io, ttr5_layer_info& h) {
  io.U16(h.Word2); io.U32(h.Long1);
  for (auto& b : h.Bounds) io.F32(b);
  io.U32(h.Long2);
  for (auto& c : h.Constants) io.U32(c);
}

template <class IO>
void Xfer(IO& io, ttr5_layer_info& h) {
  io.U32(h.NumVertices); io.U16(h.Word1); io.U16(h.NumRectangles);
  io.U16(h.NumTriangles);
  XferLayerTail(io, h);
}
// ---- level-wide records ---------------------------------------------------------

template <class IO>
void Xfer(IO& io, tanimation& a, int32_t code) {
  io.U32(a.FrameOffset); io.U8(a.FrameRate); io.U8(a.FrameSize);
  io.U16(a.StateId); io.I32(a.Speed); io.I32(a.Accel);
  if (code >= TR4) { io.I32(a.LateralSpeed); io.I32(a.LateralAccel); }
  io.U16(a.FrameStart); io.U16(a.FrameEnd); io.U16(a.NextAnimation);
  io.U16(a.NextFrame); io.U16(a.NumStateChanges); io.U16(a.StateChangeOffset);
  io.U16(a.NumAnimCommands); io.U16(a.AnimCommand);
}
template <class IO>
void Xfer(IO& io, tstate_change& s) {
  io.U16(s.StateId); io.U16(s.NumAnimDispatches); io.U16(s.AnimDispatch);
}
template <class IO>
void Xfer(IO& io, tanim_dispatch& d) {
  io.I16(d.Low); io.I16(d.High); io.I16(d.NextAnimation); io.I16(d.NextFrame);
}
template <class IO>
void Xfer(IO& io, tmoveable& m, int32_t code) {
  io.U32(m.ObjectId); io.U16(m.NumMeshes); io.U16(m.StartingMesh);
  io.U32(m.MeshTree); io.U32(m.FrameOffset); io.I16(m.Animation);
  if (code == TRC) io.U16(m.TrcExtra);
}
template <class IO>
void Xfer(IO& io, tstatic_mesh& s) {
  io.U32(s.Id); io.U16(s.Mesh);
  for (auto& v : s.VisibilityBox) io.I16(v);
  for (auto& v : s.CollisionBox) io.I16(v);
  io.U16(s.Flags);
}
template <class IO>
void Xfer(IO& io, tobject_texture& t, int32_t code) {
  io.U16(t.Attribute); io.U16(t.Tile);
  if (code >= TR4) io.U16(t.Flags);
  for (auto& c : t.Corners) {
    io.U8(c.XFraction); io.U8(c.XPixel); io.U8(c.YFraction); io.U8(c.YPixel);
  }
  if (code >= TR4) {
    io.U32(t.SourceU); io.U32(t.SourceV); io.U32(t.Width); io.U32(t.Height);
  }
  if (code == TRC) io.U16(t.TrcWord);
}
template <class IO>
void Xfer(IO& io, tsprite_texture& s) {
  io.U16(s.Tile); io.U8(s.X); io.U8(s.Y); io.U16(s.Width); io.U16(s.Height);
  io.U16(s.Left); io.U16(s.Top); io.U16(s.Right); io.U16(s.Bottom);
}
template <class IO>
void Xfer(IO& io, tsprite_sequence& s) {
  io.I32(s.ObjectId); io.I16(s.NegativeLength); io.I16(s.Offset);
}
template <class IO>
void Xfer(IO& io, tlevel_camera& c) {
  io.I32(c.X); io.I32(c.Y); io.I32(c.Z); io.U16(c.Room); io.U16(c.Flags);
}
template <class IO>
void Xfer(IO& io, tflyby_camera& c) {
  io.I32(c.X); io.I32(c.Y); io.I32(c.Z);
  io.I32(c.TargetX); io.I32(c.TargetY); io.I32(c.TargetZ);
  io.U8(c.Sequence); io.U8(c.Index); io.U16(c.Fov); io.I16(c.Roll);
  io.U16(c.Timer); io.U16(c.Speed); io.U16(c.Flags); io.I32(c.Room);
}
template <class IO>
void Xfer(IO& io, tsound_source& s) {
  io.I32(s.X); io.I32(s.Y); io.I32(s.Z); io.U16(s.SoundId); io.U16(s.Flags);
}
template <class IO>
void Xfer(IO& io, tlevel_box_world& b) {
  io.I32(b.ZMin); io.I32(b.ZMax); io.I32(b.XMin); io.I32(b.XMax);
  io.I16(b.Floor); io.I16(b.OverlapIndex);
}
template <class IO>
void Xfer(IO& io, tlevel_box& b) {
  io.U8(b.ZMin); io.U8(b.ZMax); io.U8(b.XMin); io.U8(b.XMax);
  io.I16(b.Floor); io.I16(b.OverlapIndex);
}
template <class IO>
void Xfer(IO& io, tlevel_item_tr1& i) {
  io.I16(i.ObjectId); io.I16(i.Room); io.I32(i.X); io.I32(i.Y); io.I32(i.Z);
  io.U16(i.Angle); io.U16(i.Intensity); io.U16(i.Flags);
}
template <class IO>
void Xfer(IO& io, tlevel_item& i) {
  io.I16(i.ObjectId); io.I16(i.Room); io.I32(i.X); io.I32(i.Y); io.I32(i.Z);
  io.U16(i.Angle); io.U16(i.Intensity1); io.U16(i.Intensity2); io.U16(i.Flags);
}
template <class IO>
void Xfer(IO& io, tai_object& a) {
  io.U16(a.ObjectId); io.U16(a.Room); io.I32(a.X); io.I32(a.Y); io.I32(a.Z);
  io.I16(a.Code); io.U16(a.Flags); io.I32(a.Angle);
}
template <class IO>
void Xfer(IO& io, tcinematic_frame& f) { io.Bytes(f.Bytes); }
template <class IO>
void Xfer(IO& io, tsound_detail& d) { io.Bytes(d.Bytes); }

// ---- sizes of the records in files ------------------------------------------------

inline constexpr std::size_t AnimationBytes(int32_t code) { return code >= TR4 ? 40 : 32; }
inline constexpr std::size_t MoveableBytes(int32_t code) { return code == TRC ? 20 : 18; }
inline constexpr std::size_t ObjectTextureBytes(int32_t code) {
  return code == TRC ? 40 : code == TR4 ? 38 : 20;
}
inline constexpr std::size_t SoundMapBytes(int32_t code) {
  return code <= TR1_TUB ? 512 : code == TRC ? 900 : 740;
}

// The room's total triangle count over all TRC layers.
uint32_t LayerTriangleTotal(const troom& room);

// One TRC room, from its "XELA" marker to its end. False when the room is
// damaged (counts above the room's capacities, data past its end); `why`
// (when given) then says why as a predicate of the room ("holds 60 lights,
// more than ..."), or is empty when the data ends inside the room.
bool ReadTrcRoom(TByteReader& r, troom& room, Ttrlevel& level, std::string* why = nullptr);
// Writes one TRC room as a single layer. False when a count exceeds the
// room's capacities.
bool WriteTrcRoom(TLevelBytes& w, troom& room);
