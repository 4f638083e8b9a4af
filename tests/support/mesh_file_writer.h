// Writes room-mesh files in the layout the mesh reader expects: the
// signature, the version code and the room count, then what the test puts
// in, record by record.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/binio.h"
#include "level/build/meshfile.h"
#include "level/build/mesh_records.h"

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
