// The level data of a TR4 or TRC file read on its own: the rooms through the
// sample indices, as the file reader parses them once it has reached them
// (for TR4 the level data chunk after inflation, for TRC the block after its
// two size words). Lets tests and the fuzzer reach that parse without the
// page chunks in front of it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/level.h"

// The version word a level read this way is given ("TR4" and a zero byte).
inline constexpr uint32_t kLevelDataWord = 0x00345254u;

// Reads `data` as the level data of a level of `code` (TR4 or TRC). Returns
// kLevelReadOk or kLevelDamaged, kLevelNotALevel for any other code. As with
// a file, any result but kLevelReadOk leaves the level not loaded; the pages
// and samples stay empty.
uint8_t LoadLevelData(Ttrlevel& level, std::span<const uint8_t> data, int32_t code);

// Copies the level data out of the bytes of a whole TR4 or TRC file (the
// TR4 chunk inflated to its stated size). False when the file is too short
// or the chunk damaged, or the code is another; out is then empty.
bool ExtractLevelData(std::span<const uint8_t> file, int32_t code, std::vector<uint8_t>& out);
