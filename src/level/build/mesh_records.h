// Field-by-field transfer of the room records a mesh file carries: TMeshIn
// reads from a bounds-checked reader, and TMeshOut writes (the tests and
// tools that make mesh files).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/binio.h"
#include "level/codec_io.h"
#include "level/room.h"

// Reading goes through the level codec's own field reader.
using TMeshIn = TLevelIn;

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

// A mesh file carries room records in the level file's own layouts
// (vertices 8, 12 and 28 bytes, rectangles 10 and 12, triangles 8 and 10,
// lights 18, 24, 46 and 88): the codec's Xfer routines move them.
