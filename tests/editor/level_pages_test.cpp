// The base level's texture pages as one 5-6-5 bitmap.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/pixels.h"
#include "level/draw/upload_pages.h"
#include "level/level.h"
#include "platform/gdi/bitmap.h"
#include "support/levels_dir.h"

namespace {

std::string Level(const char* name) { return RealLevelPath(name); }

// Texels are two bytes each, so texel x starts at byte 2 * x of the scan line. memcpy reads the
// word without assuming the row pointer is aligned for uint16_t.
uint16_t WordAt(const TBitmap& b, int x, int y)
{
  uint16_t w = 0;
  std::memcpy(&w, b.ScanLine(y) + 2 * x, 2);
  return w;
}

TEST(LevelPages, EightBitPagesGoThroughThePalette)
{
  Ttrlevel level;
  // The test is skipped, not failed, when the level file is absent from the levels folder.
  if (level.LoadFromFile(Level("tr1-test.phd")) != kLevelReadOk) GTEST_SKIP() << "no level file";
  const TBitmap b = LevelPagesBitmap(level);
  ASSERT_EQ(b.Width(), 256);
  // The pages are stacked vertically, each one 256 wide and 256 rows high.
  ASSERT_EQ(b.Height(), 256 * static_cast<int>(level.NumPages));
  // Every texel: the palette colour (six-bit values times 4) cut to 5-6-5;
  // colours near magenta become the transparent key itself.
  int keyed = 0;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < 256; ++x) {
      const uint8_t index = level.Pages8[static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)];
      // Palette entries are scaled by 4 and then cut to 5-6-5. For example, an entry of 63 becomes
      // 252, giving r5 = 31 and g6 = 63.
      const uint32_t r5 = (level.Palette[3 * index] * 4u) >> 3, g6 = (level.Palette[3 * index + 1] * 4u) >> 2,
                     b5 = (level.Palette[3 * index + 2] * 4u) >> 3;
      uint16_t expected = static_cast<uint16_t>((r5 << 11) | (g6 << 5) | b5);
      // IsMagentaLike is passed green at five bits, which is why g6 is shifted down once more.
      if (IsMagentaLike(r5, g6 >> 1, b5)) {
        expected = kMagenta565;
        ++keyed;
      }
      ASSERT_EQ(WordAt(b, x, y), expected) << x << "," << y;
    }
  }
  // At least one keyed texel shows the level really exercises the transparent-key path.
  EXPECT_GT(keyed, 0);
}

TEST(LevelPages, SixteenBitPagesAreConvertedTo565)
{
  Ttrlevel level;
  if (level.LoadFromFile(Level("tr3-test.tr2")) != kLevelReadOk) GTEST_SKIP() << "no level file";
  const TBitmap b = LevelPagesBitmap(level);
  ASSERT_EQ(b.Height(), 256 * static_cast<int>(level.NumPages));
  // Three texels are checked: the first, one in the middle, and the last texel of the last page.
  for (auto [x, y] : {std::pair{0, 0}, {100, 700}, {255, b.Height() - 1}}) {
    uint8_t word[2];
    std::memcpy(word, &level.Pages16[(static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)) * 2], 2);
    Buffer1555To565(word, 2);
    uint16_t expected = 0;
    std::memcpy(&expected, word, 2);
    EXPECT_EQ(WordAt(b, x, y), expected) << x << "," << y;
  }
}

TEST(LevelPages, PagesTheBuffersDoNotHoldWholeAreLeftOut)
{
  Ttrlevel level;
  level.VersionCode = TR4;
  level.NumPages = 3;
  // A 16-bit page takes 131072 bytes (256 × 256 × 2). Two whole pages plus 100 bytes give 512
  // rows, even though NumPages says 3.
  level.Pages16.assign(2 * 131072 + 100, 0);  // two whole pages and a bit
  EXPECT_EQ(LevelPagesBitmap(level).Height(), 512);
  level.Pages16.clear();
  EXPECT_EQ(LevelPagesBitmap(level).Height(), 0);
  level.VersionCode = TR1;
  // 65535 bytes is one short of a 256 × 256 eight-bit page, so no whole page exists and the bitmap
  // has no rows.
  level.Pages8.assign(65535, 0);
  EXPECT_EQ(LevelPagesBitmap(level).Height(), 0);
}

}  // namespace
