// The packing walk both texture packers share: rectangles sorted by height
// and width are laid into 256 x 256 pages in rows, tallest first, each row's
// gap and the strip below a page's last row filled with the tallest that
// still fit. The caller moves the pixels and adds the pages.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/listmem.h"
#include "level/texpack/texrects.h"

// Called for each rectangle as it is placed at column x and row y of the
// page set (y = 256 x page + the row on the page); the rectangle already
// holds its new page, x, y (row on its page) and its placed mark.
using TPlaceTexRect = std::function<void(const TexRect& rect, int32_t page, int32_t x, int32_t y)>;
// Called when the walk starts a new page after the first.
using TAddTexPage = std::function<void()>;

// Walks `list` (TexRect blocks, sorted by SizeKey, none placed) from its
// last entry. Returns the number of pages used; a walk that would start page
// number maxPages stops there and returns maxPages + 1.
int32_t PackTexRects(Tlistmem& list, int32_t maxPages, const TPlaceTexRect& place, const TAddTexPage& addPage);
