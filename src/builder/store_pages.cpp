/*
 * Copies a store texture into a bitmap and reads each 16-bit pixel into a flat vector, with row y
 * starting at y * 256.
 */
#include "builder/store_pages.h"

#include "graphics/texture_store.h"
#include "platform/gdi/bitmap.h"

bool StorePage565(const Td3dTexture_buffer& store, int32_t number, std::vector<uint16_t>& texels) {
  constexpr int32_t kSide = 256;
  TBitmap page;
  if (!store.CopyToBitmap(page, number) || page.Width() != kSide || page.Height() != kSide ||
      page.BitsPerPixel() != 16) {
    return false;
  }
  texels.resize(static_cast<std::size_t>(kSide) * kSide);
  for (int32_t y = 0; y < kSide; ++y) {
    const uint8_t* line = page.ScanLine(y);
    for (int32_t x = 0; x < kSide; ++x) {
      // Pixels are little-endian: bytes 0x1F, 0xF8 give 0xF81F.
      texels[static_cast<std::size_t>(y * kSide + x)] = static_cast<uint16_t>(line[2 * x] | (line[2 * x + 1] << 8));
    }
  }
  return true;
}
