#include "level/texpack/pack_walk.h"

namespace {

void Place(TexRect& rect, int32_t page, int32_t x, int32_t y, const TPlaceTexRect& place) {
  rect.NewPage = static_cast<uint8_t>(page);
  rect.NewX = static_cast<uint8_t>(x);
  rect.NewY = static_cast<uint8_t>(y % kPageSide);
  rect.Placed = 1;
  place(rect, page, x, y);
}

// Fills a strip `strip` rows high from column x with the entries from the
// cursor on (backwards) that are not placed and fit.
void FillStrip(Tlistmem& list, int32_t strip, int32_t page, int32_t y, int32_t x, const TPlaceTexRect& place) {
  while (!list.Eof() && x <= kPageSide) {
    auto* rect = static_cast<TexRect*>(list.CurrentData());
    if (!rect->Placed && rect->Height <= strip && rect->Width + x <= kPageSide) {
      Place(*rect, page, x, y, place);
      x += rect->Width;
    }
    list.Prior();
  }
}

}  // namespace

int32_t PackTexRects(Tlistmem& list, int32_t maxPages, const TPlaceTexRect& place, const TAddTexPage& addPage) {
  int32_t page = 0, y = 0, used = 0;
  list.Last();
  while (!list.Eof()) {
    auto* cur = static_cast<TexRect*>(list.CurrentData());
    int32_t x = 0;
    const int32_t h = cur->Height;
    // One row: the entries from the cursor on while they fit its width.
    while (cur->Width + x <= kPageSide) {
      if (!cur->Placed) {
        Place(*cur, page, x, y, place);
        x += cur->Width;
      }
      list.Prior();
      if (list.Eof()) break;
      cur = static_cast<TexRect*>(list.CurrentData());
    }
    if (!list.Eof() && x < kPageSide) {
      list.PushCursor();
      FillStrip(list, h, page, y, x, place);
      list.PopCursor();
    }
    y += h;
    used += h;
    if (!list.Eof() && cur->Height + used > kPageSide) {
      if (used <= kPageSide) {
        list.PushCursor();
        FillStrip(list, kPageSide - used, page, y, 0, place);
        list.PopCursor();
      }
      ++page;
      if (page >= maxPages) return maxPages + 1;
      y = kPageSide * page;
      used = 0;
      addPage();
    }
  }
  return page + 1;
}
