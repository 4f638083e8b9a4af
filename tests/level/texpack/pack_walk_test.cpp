// The packing walk on rectangle lists made in memory: the worked examples,
// the page limit, and a plain model of the row, gap and strip rules over
// many random lists with equal sizes (the list's sort decides their order).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "level/texpack/pack_walk.h"

namespace {

struct TAt {
  int32_t page = -1, x = 0, y = 0;  // y: row on the page
  bool operator==(const TAt&) const = default;
};

// Files boxes (tile 0) under their filing names, renames them by size and
// sorts, as both packers do before the walk.
std::unique_ptr<Tlistmem> SizeSorted(const std::vector<TTexBox>& boxes) {
  std::map<std::string, TTexBox> filed;
  for (const TTexBox& b : boxes) filed[RectKey(0, b.X0, b.Y0, b.X1, b.Y1)] = b;
  auto list = std::make_unique<Tlistmem>();
  for (const auto& [key, b] : filed) {
    const TexRect r = MakeTexRect(0, b);
    list->Add(SizeKey(r.Height, r.Width), std::make_unique<TexRect>(r));
  }
  list->Sort();
  return list;
}

TTexBox Box(int32_t x0, int32_t y0, int32_t w, int32_t h) {
  return {static_cast<uint8_t>(x0), static_cast<uint8_t>(y0), static_cast<uint8_t>(x0 + w - 1),
          static_cast<uint8_t>(y0 + h - 1)};
}

// Packs and gives each rectangle's place by its box, checking the callback
// agrees with the rectangle.
int32_t Pack(Tlistmem& list, std::map<std::string, TAt>& at, int32_t maxPages = 256, int32_t* added = nullptr) {
  int32_t pages_added = 0;
  const int32_t pages = PackTexRects(
      list, maxPages,
      [&](const TexRect& r, int32_t page, int32_t x, int32_t y) {
        EXPECT_EQ(r.Placed, 1);
        EXPECT_EQ(r.NewPage, page);
        EXPECT_EQ(r.NewX, x);
        EXPECT_EQ(r.NewY, y % 256);
        EXPECT_EQ(y / 256, page);
        at[RectKey(0, r.X0, r.Y0, r.X1, r.Y1)] = {page, x, y % 256};
      },
      [&] { ++pages_added; });
  if (added != nullptr) *added = pages_added;
  return pages;
}

std::string KeyOf(const TTexBox& b) { return RectKey(0, b.X0, b.Y0, b.X1, b.Y1); }

TEST(PackWalk, TheGapOfARowTakesASmallerOne) {
  const TTexBox a = Box(0, 0, 200, 64), b = Box(0, 64, 100, 64), c = Box(0, 128, 50, 64);
  auto list = SizeSorted({a, b, c});
  std::map<std::string, TAt> at;
  EXPECT_EQ(Pack(*list, at), 1);
  EXPECT_EQ(at[KeyOf(a)], (TAt{0, 0, 0}));
  EXPECT_EQ(at[KeyOf(c)], (TAt{0, 200, 0}));
  EXPECT_EQ(at[KeyOf(b)], (TAt{0, 0, 64}));
}

TEST(PackWalk, WholePagesTakeAPageEach) {
  auto list = SizeSorted({Box(0, 0, 256, 256), TTexBox{0, 0, 255, 255}, Box(0, 0, 10, 10)});
  std::map<std::string, TAt> at;
  int32_t added = 0;
  // Two distinct boxes: the whole page, then the small one on a page of its
  // own.
  EXPECT_EQ(Pack(*list, at, 256, &added), 2);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(at[KeyOf(Box(0, 0, 10, 10))], (TAt{1, 0, 0}));
}

TEST(PackWalk, AnEmptyListStillUsesOnePage) {
  Tlistmem list;
  std::map<std::string, TAt> at;
  EXPECT_EQ(Pack(list, at), 1);
  EXPECT_TRUE(at.empty());
}

TEST(PackWalk, StopsAtThePageLimit) {
  std::vector<TTexBox> boxes;
  for (int32_t i = 0; i < 5; ++i) boxes.push_back(Box(0, i, 256, 200));
  auto list = SizeSorted(boxes);
  std::map<std::string, TAt> at;
  EXPECT_EQ(Pack(*list, at, 3), 4);
  EXPECT_EQ(at.size(), 3u);
}

TEST(PackWalk, PlacementsFollowTheRowGapAndStripRulesExactly) {
  const int32_t widths[] = {8, 16, 16, 32, 48, 64, 100, 128, 200, 256};
  const int32_t heights[] = {4, 8, 16, 16, 32, 40, 64, 100, 130};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
    std::vector<TTexBox> boxes;
    for (int32_t i = 0; i < 300; ++i) {
      if (i > 0 && pick(8) == 0) {
        boxes.push_back(boxes[static_cast<std::size_t>(pick(i))]);  // the same box again
        continue;
      }
      const int32_t w = widths[pick(10)], h = heights[pick(9)];
      boxes.push_back(Box(pick(257 - w), pick(257 - h), w, h));
    }
    auto list = SizeSorted(boxes);

    // The plain model over the same order.
    std::vector<TexRect> order;
    for (int32_t i = 0; i < list->Count(); ++i) order.push_back(*list->DataAs<TexRect>(i));
    std::vector<TAt> model(order.size());
    auto place = [&](int32_t k, int32_t page, int32_t x, int32_t y) {
      model[static_cast<std::size_t>(k)] = {page, x, y % 256};
    };
    auto fill = [&](int32_t from, int32_t strip, int32_t page, int32_t y, int32_t x) {
      for (int32_t k = from; k >= 0; --k) {
        const TexRect& r = order[static_cast<std::size_t>(k)];
        if (model[static_cast<std::size_t>(k)].page < 0 && r.Height <= strip && r.Width + x <= 256) {
          place(k, page, x, y);
          x += r.Width;
        }
      }
    };
    int32_t cursor = static_cast<int32_t>(order.size()) - 1, page = 0, y = 0, used = 0;
    while (cursor >= 0) {
      int32_t x = 0;
      const int32_t h = order[static_cast<std::size_t>(cursor)].Height;
      while (cursor >= 0 && order[static_cast<std::size_t>(cursor)].Width + x <= 256) {
        if (model[static_cast<std::size_t>(cursor)].page < 0) {
          place(cursor, page, x, y);
          x += order[static_cast<std::size_t>(cursor)].Width;
        }
        --cursor;
      }
      if (cursor >= 0 && x < 256) fill(cursor, h, page, y, x);
      y += h;
      used += h;
      if (cursor >= 0 && order[static_cast<std::size_t>(cursor)].Height + used > 256) {
        fill(cursor, 256 - used, page, y, 0);
        ++page;
        y = 256 * page;
        used = 0;
      }
    }

    std::map<std::string, TAt> at;
    ASSERT_EQ(Pack(*list, at), page + 1) << "seed " << seed;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const TexRect& r = order[k];
      ASSERT_EQ(at[RectKey(0, r.X0, r.Y0, r.X1, r.Y1)], model[k]) << "seed " << seed << " rectangle " << k;
    }
  }
}

}  // namespace
