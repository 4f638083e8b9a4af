/*
 * Builds filing-list names as fixed-width decimal fields, padded on the left with spaces, so names
 * built the same way compare as strings in numeric order. RectKey joins five 4-character fields;
 * SizeKey joins two 5-character fields.
 */
#include "texgrind/texrecords.h"

#include <algorithm>

#include "foundation/listmem.h"

namespace {

// Appends NumToStrW(value, width) to the key.
void AppendField(std::string& key, int32_t value, int32_t width) {
  char digits[12];
  int32_t n = 0;
  if (value >= 0) {
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
  } else {
    // Negative values go straight to NumToStrW.
    key += NumToStrW(value, width);
    return;
  }
  // With width 4, value 7 gives "   7"; 12345 is wider, gets no padding and takes 5 characters.
  key.append(static_cast<std::size_t>(std::max(width - n, 0)), ' ');
  while (n > 0) key += digits[--n];
}

}  // namespace

std::string RectKey(int32_t tile, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::string key;
  key.reserve(20);
  AppendField(key, tile, 4);
  AppendField(key, x0, 4);
  AppendField(key, y0, 4);
  AppendField(key, x1, 4);
  AppendField(key, y1, 4);
  return key;
}

std::string IdKey(int32_t id) { return NumToStrW(id, 4); }

std::string SizeKey(int32_t height, int32_t width) {
  std::string key;
  key.reserve(10);
  AppendField(key, height, 5);
  AppendField(key, width, 5);
  return key;
}
