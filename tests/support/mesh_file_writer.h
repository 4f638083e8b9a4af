// Writes room-mesh files in the layout the mesh reader expects: the
// signature, the version code and the room count, then what the test puts
// in, record by record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/binio.h"
#include "level/build/meshfile.h"
#include "level/build/mesh_records.h"
#include "level/level.h"

class TMeshWriter {
 public:
  TMeshWriter(uint32_t version, uint16_t rooms) {
    w_.WriteU8(16);
    for (int i = 0; i < 16; ++i) w_.WriteU8(static_cast<uint8_t>(kMeshFileSignature[i]));
    w_.WriteU32(version);
    w_.WriteU16(rooms);
  }
  // A u16 count and the records.
  template <class T>
  void List(std::vector<T> items) {
    w_.WriteU16(static_cast<uint16_t>(items.size()));
    for (T& item : items) Xfer(io_, item);
  }
  void Ambient(uint8_t a, uint8_t b, uint8_t c, uint8_t flags) {
    w_.WriteU8(a);
    w_.WriteU8(b);
    w_.WriteU8(c);
    w_.WriteU8(flags);
  }
  void U16(uint16_t v) { w_.WriteU16(v); }
  // The zone entry count and the arrays, all of one length.
  void Zones(const std::vector<std::vector<uint16_t>>& arrays) {
    w_.WriteU32(static_cast<uint32_t>(arrays.front().size()));
    for (const auto& a : arrays) {
      for (uint16_t v : a) w_.WriteU16(v);
    }
  }
  std::vector<uint8_t> Bytes() const { return w_.Bytes(); }

 private:
  TByteWriter w_;
  TMeshOut io_{w_};
};

// A mesh file of one room for a level of the version code: four vertices of
// a square one sector wide (in the version's vertex form) and one face, a
// rectangle or a triangle, whose first corner and texture word are given; no
// lights and no zone entries.
inline std::vector<uint8_t> OneFaceMeshFile(int32_t code, bool triangle, uint16_t corner, uint16_t texture) {
  TMeshWriter f(static_cast<uint32_t>(code), 1);
  const std::array<int16_t, 4> x{1024, 2048, 2048, 1024}, z{1024, 1024, 2048, 2048};
  std::vector<troom_vertex> v8;
  std::vector<troom_vertex12> v12;
  std::vector<troom_vertex_trc> v28;
  for (std::size_t i = 0; i < 4; ++i) {
    v8.push_back({x[i], -256, z[i], 0x1000});
    v12.push_back({x[i], -256, z[i], 0x1000, 0x10, 0x4210});
    v28.push_back({static_cast<float>(x[i]), -256.0f, static_cast<float>(z[i]), 0, 0, 0, {128, 128, 128, 0}});
  }
  const uint16_t rectangles = triangle ? 0 : 1, triangles = triangle ? 1 : 0;
  if (code <= TR1_TUB) {
    f.List(v8);
  } else if (code <= TR4) {
    f.List(v12);
  } else {
    f.List(v28);
  }
  if (code == TRC) {
    f.List(std::vector<troom_rectangle_trc>(rectangles, {{corner, 1, 2, 3}, texture, 0}));
    f.List(std::vector<troom_triangle_trc>(triangles, {{corner, 1, 2}, texture, 0}));
  } else {
    f.List(std::vector<troom_rectangle>(rectangles, {{corner, 1, 2, 3}, texture}));
    f.List(std::vector<troom_triangle>(triangles, {{corner, 1, 2}, texture}));
  }
  f.Ambient(16, 16, 16, 0x40);
  if (code <= TR1_TUB) {
    f.List(std::vector<troom_light>{});
  } else if (code <= TR3) {
    f.List(std::vector<troom_light24>{});
  } else if (code == TR4) {
    f.List(std::vector<troom_light46>{});
  } else {
    f.List(std::vector<troom_light_trc>{});
    f.U16(0);  // weather
  }
  f.Zones(std::vector<std::vector<uint16_t>>(code >= TR2 ? 5 : 3));
  return f.Bytes();
}
