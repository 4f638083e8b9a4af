#include "level/build/floordata.h"

#include <algorithm>
#include <vector>

#include "level/build/sectors.h"

namespace {

bool IsOneWordFunction(uint8_t function) {
  return function == kFunctionDeath || function == kFunctionClimb || function == kFunctionMonkey ||
         function == kFunctionMinecartLeft || function == kFunctionMinecartRight;
}

constexpr uint16_t kActionCameraCode = 1;

uint16_t ActionCode(uint16_t word) { return static_cast<uint16_t>((word >> 10) & 0x1F); }

// Copies the list that starts at `start` into `out`, entry by entry, with the
// end bit taken off every entry's first word. Reading never goes past the
// array's end.
void CopyList(const Ttrlevel& level, uint32_t start, std::vector<uint16_t>& out) {
  const std::vector<uint16_t>& fd = level.FloorData;
  const uint32_t end = static_cast<uint32_t>(std::min<std::size_t>(level.NumFloorData, fd.size()));
  uint32_t pos = start;
  if (start == 0) return;
  while (pos < end) {
    const uint16_t first = fd[pos++];
    const bool last = (first & kFloorDataEndBit) != 0;
    out.push_back(static_cast<uint16_t>(first & ~kFloorDataEndBit));
    const auto function = static_cast<uint8_t>(first & 0xFF);
    if (!IsOneWordFunction(function)) {
      if (pos >= end) return;
      out.push_back(fd[pos++]);  // second word (the setup word of a trigger)
      if (function == kFunctionTrigger) {
        const auto type = static_cast<uint8_t>((first >> 8) & 0x7F);
        // Type 5 is written both with an item word (by scripts) and without
        // one (by the editor's triggers). An item word never has bit 15 set;
        // a word with it in that place is the last action word of an entry
        // without item word. With two or more action words both readings end
        // on the same word.
        bool itemWord = type >= 2 && type <= 5;
        if (type == 5 && pos < end && (fd[pos] & kFloorDataEndBit) != 0) itemWord = false;
        if (itemWord) {
          if (pos >= end) return;
          out.push_back(fd[pos++]);
        }
        while (pos < end) {
          const uint16_t action = fd[pos++];
          out.push_back(action);
          uint16_t closing = action;
          if (ActionCode(action) == kActionCameraCode) {
            if (pos >= end) return;
            closing = fd[pos++];
            out.push_back(closing);
          }
          if ((closing & kFloorDataEndBit) != 0) break;
        }
      }
    }
    if (last) return;
  }
}

}  // namespace

uint32_t FloorDataListLength(const Ttrlevel& level, uint32_t start) {
  std::vector<uint16_t> words;
  CopyList(level, start, words);
  return static_cast<uint32_t>(words.size());
}

uint8_t AppendFloorDataWords(Ttrlevel& level, int32_t room, int32_t column, int32_t row,
                             std::span<const uint16_t> words, uint8_t parity) {
  if (room < 1 || room > static_cast<int32_t>(level.Rooms.size())) return kFloorDataNoSector;
  troom_sector* sector = SectorAt(level.Rooms[static_cast<std::size_t>(room - 1)], column, row);
  if (sector == nullptr) return kFloorDataNoSector;
  if (words.empty()) return kFloorDataBadEntry;

  std::vector<uint16_t> list;
  CopyList(level, sector->FloorDataIndex, list);
  list.insert(list.end(), words.begin(), words.end());

  uint32_t start = level.NumFloorData;
  if ((parity == kParityOdd && start % 2 == 0) || (parity == kParityEven && start % 2 == 1)) ++start;
  if (start > 0xFFFF) return kFloorDataFull;

  level.SetFloorDataLength(start + static_cast<uint32_t>(list.size()));
  std::copy(list.begin(), list.end(), level.FloorData.begin() + start);
  sector->FloorDataIndex = static_cast<uint16_t>(start);
  return kFloorDataAppended;
}

uint8_t AppendFloorData(Ttrlevel& level, int32_t room, int32_t column, int32_t row, const uint8_t* bytes,
                        int32_t count, uint8_t parity) {
  if (count < 2 || count % 2 != 0 || bytes == nullptr) return kFloorDataBadEntry;
  std::vector<uint16_t> words(static_cast<std::size_t>(count / 2));
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return AppendFloorDataWords(level, room, column, row, words, parity);
}
