// Reads arbitrary bytes as the level data of a TR4 and of a TRC level (the
// TR4 level data chunk after inflation, the TRC level data block): the rooms
// and the level-wide tables, with no page chunks to inflate first.
#include <cstddef>
#include <cstdint>
#include <span>

#include "level/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  for (const int32_t code : {TR4, TRC}) {
    Ttrlevel level;
    LoadLevelData(level, std::span<const uint8_t>(data, size), code);
  }
  return 0;
}
