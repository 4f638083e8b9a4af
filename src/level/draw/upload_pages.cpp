/*
 * Turns a level's texture pages into one 16-bit bitmap, 256 pixels per page stacked vertically,
 * and hands it to the texture store as consecutive pages.
 */
#include "level/draw/upload_pages.h"

#include <algorithm>
#include <cstring>

#include "foundation/pixels.h"
#include "foundation/vgapalette.h"
#include "graphics/texture_store.h"
#include "level/level.h"
#include "platform/gdi/bitmap.h"

namespace {

constexpr std::size_t kPage8Bytes = 256 * 256;
constexpr std::size_t kPage16Bytes = 256 * 256 * 2;

}  // namespace

TBitmap LevelPagesBitmap(const Ttrlevel& level)
{
  // Codes 1-2 copy each 256-byte row of the 8-bit pages into an indexed bitmap with the level's
  // palette, then convert it to 16 bits.
  if (level.VersionCode < TR2) {
    const auto pages = static_cast<int32_t>(
        std::min<std::size_t>(level.NumPages, level.Pages8.size() / kPage8Bytes));
    if (pages <= 0) return TBitmap(256, 0, pf16bit);
    TBitmap indexed(256, 256 * pages, pf8bit);
    HPALETTE palette;
    MakeVgaPalette(std::span<const uint8_t, 768>(level.Palette), palette);
    indexed.SetPalette(palette);
    for (int32_t y = 0; y < 256 * pages; ++y)
      std::memcpy(indexed.ScanLine(y), &level.Pages8[static_cast<std::size_t>(y) * 256], 256);
    indexed.SetPixelFormat(pf16bit);
    return indexed;
  }
  const auto pages = static_cast<int32_t>(
      std::min<std::size_t>(level.NumPages, level.Pages16.size() / kPage16Bytes));
  TBitmap bitmap(256, 256 * std::max(pages, 0), pf16bit);
  if (pages <= 0) return bitmap;
  BufferToBitmap(bitmap, static_cast<int32_t>(static_cast<std::size_t>(pages) * kPage16Bytes),
                 level.Pages16.data());
  Bitmap1555To565(bitmap);
  return bitmap;
}

int32_t UploadTexturePages(const Ttrlevel& level, Td3dTexture_buffer& store, int32_t first)
{
  const TBitmap bitmap = LevelPagesBitmap(level);
  // The count comes back from the bitmap's height, so no pages add nothing and return 0.
  const int32_t pages = bitmap.Height() / 256;
  if (pages > 0) store.AddPages(bitmap, first);
  return pages;
}
