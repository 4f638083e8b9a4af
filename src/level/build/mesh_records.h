// Field-by-field transfer of the room records a mesh file carries, written
// once for both directions: TMeshIn reads from a bounds-checked reader, and
// TMeshOut writes (the tests and tools that make mesh files).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/binio.h"
#include "level/room.h"

class TMeshIn {
 public:
  explicit TMeshIn(TByteReader& reader) : r(reader) {}
  void U8(uint8_t& v) { v = r.ReadU8(); }
  void U16(uint16_t& v) { v = r.ReadU16(); }
  void I16(int16_t& v) { v = r.ReadI16(); }
  void U32(uint32_t& v) { v = r.ReadU32(); }
  void I32(int32_t& v) { v = r.ReadI32(); }
  void F32(float& v) { v = r.ReadF32(); }
  template <std::size_t N>
  void Bytes(std::array<uint8_t, N>& a) { r.ReadBytes(a.data(), N); }
  bool Ok() const { return r.Ok(); }

  TByteReader& r;
};

class TMeshOut {
 public:
  explicit TMeshOut(TByteWriter& writer) : w(writer) {}
  void U8(uint8_t v) { w.WriteU8(v); }
  void U16(uint16_t v) { w.WriteU16(v); }
  void I16(int16_t v) { w.WriteI16(v); }
  void U32(uint32_t v) { w.WriteU32(v); }
  void I32(int32_t v) { w.WriteI32(v); }
  void F32(float v) { w.WriteF32(v); }
  template <std::size_t N>
  void Bytes(const std::array<uint8_t, N>& a) {
    for (uint8_t b : a) w.WriteU8(b);
  }

  TByteWriter& w;
};

// Record sizes in a mesh file: vertices 8, 12 and 28 bytes, rectangles 10
// and 12, triangles 8 and 10, lights 18, 24, 46 and 88.
template <class IO>
void MeshXfer(IO& io, troom_vertex12& v) {
  io.I16(v.X); io.I16(v.Y); io.I16(v.Z); io.I16(v.Light);
  io.U16(v.Attributes); io.U16(v.Colour);
}
template <class IO>
void MeshXfer(IO& io, troom_vertex& v) {
  io.I16(v.X); io.I16(v.Y); io.I16(v.Z); io.I16(v.Light);
}
template <class IO>
void MeshXfer(IO& io, troom_vertex_trc& v) {
  io.F32(v.X); io.F32(v.Y); io.F32(v.Z);
  io.F32(v.NormalX); io.F32(v.NormalY); io.F32(v.NormalZ);
  io.Bytes(v.Colour);
}
template <class IO>
void MeshXfer(IO& io, troom_rectangle& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture);
}
template <class IO>
void MeshXfer(IO& io, troom_rectangle_trc& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture); io.U16(f.Extra);
}
template <class IO>
void MeshXfer(IO& io, troom_triangle& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture);
}
template <class IO>
void MeshXfer(IO& io, troom_triangle_trc& f) {
  for (auto& i : f.Vertices) io.U16(i);
  io.U16(f.Texture); io.U16(f.Extra);
}
template <class IO>
void MeshXfer(IO& io, troom_light& l) {
  io.I32(l.X); io.I32(l.Y); io.I32(l.Z); io.U16(l.Intensity); io.U32(l.Fade);
}
template <class IO>
void MeshXfer(IO& io, troom_light24& l) {
  io.I32(l.X); io.I32(l.Y); io.I32(l.Z);
  io.U16(l.Intensity1); io.U16(l.Intensity2); io.U32(l.Fade1); io.U32(l.Fade2);
}
template <class IO>
void MeshXfer(IO& io, troom_light46& l) {
  io.I32(l.X); io.I32(l.Y); io.I32(l.Z);
  io.U8(l.Red); io.U8(l.Green); io.U8(l.Blue); io.U8(l.LightType); io.U8(l.Spare);
  io.U8(l.Intensity);
  io.F32(l.In); io.F32(l.Out); io.F32(l.Length); io.F32(l.Cutoff);
  io.F32(l.DirectionX); io.F32(l.DirectionY); io.F32(l.DirectionZ);
}
template <class IO>
void MeshXfer(IO& io, troom_light_trc& l) {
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
