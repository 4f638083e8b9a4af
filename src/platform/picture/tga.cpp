// Targa files.
#include <algorithm>
#include <vector>

#include "platform/picture/reader.h"
#include "platform/pixel/pixel.h"

namespace picture_detail {
namespace {

// A colour-map or pixel entry of the given depth as a colour.
TPaletteEntry EntryOf(const uint8_t* p, uint32_t bits) {
  // 15- and 16-bit entries are two little-endian bytes given to Rgb555To888. Deeper entries are
  // stored blue, green, red, and any fourth byte is dropped.
  if (bits == 15 || bits == 16) {
    const TRgb8 c = Rgb555To888(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    return TPaletteEntry{c.r, c.g, c.b, 0};
  }
  return TPaletteEntry{p[2], p[1], p[0], 0};
}

}  // namespace

// Reads the 18-byte header, checks the type and depth combinations, and loads the colour map. It
// then unpacks the pixels and places each one according to the origin bits of the descriptor.
TBitmap ReadTga(std::span<const uint8_t> data) {
  TPictureReader in(data, "Targa");
  const uint8_t id_length = in.U8();
  const uint8_t map_type = in.U8();
  const uint8_t image_type = in.U8();
  const uint16_t map_first = in.U16();
  const uint16_t map_length = in.U16();
  const uint8_t map_bits = in.U8();
  in.Skip(4);  // origin
  const uint16_t width = in.U16();
  const uint16_t height = in.U16();
  const uint8_t bits = in.U8();
  const uint8_t descriptor = in.U8();

  // Types 9 to 11 are the run-length forms of 1 to 3, so type 10 gives kind 2, packed. Types 0 and
  // 4 to 8 fall outside kinds 1 to 3 and are refused.
  const bool packed = image_type >= 9;
  const uint8_t kind = packed ? static_cast<uint8_t>(image_type - 8) : image_type;
  if (kind < 1 || kind > 3 || image_type > 11) in.Invalid("unsupported image type");
  if (map_type > 1) in.Invalid("unknown colour map type");
  if (kind == 1 && (map_type != 1 || bits != 8)) in.Invalid("colour-mapped pictures need 8-bit indices");
  if (kind == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32) in.Invalid("unsupported pixel depth");
  if (kind == 3 && bits != 8) in.Invalid("unsupported grey depth");
  CheckPictureSize(width, height, "Targa");
  // The image ID follows the header and is skipped unread.
  in.Skip(id_length);

  std::vector<TPaletteEntry> palette;
  if (map_type == 1) {
    if (map_bits != 15 && map_bits != 16 && map_bits != 24 && map_bits != 32)
      in.Invalid("unsupported colour map depth");
    // Entry sizes round up, so 15 bits take 2 bytes and 24 bits take 3. The map is consumed for
    // every kind, so the pixel data is read from after it.
    const std::size_t entry_bytes = (map_bits + 7u) / 8;
    const auto map = in.Bytes(entry_bytes * map_length);
    if (kind == 1) {
      palette.assign(256, TPaletteEntry{});
      // Entries are placed from map_first upward. Any that would land past index 255 are dropped,
      // and unset indices keep the default entry.
      for (std::size_t i = 0; i < map_length && map_first + i < 256; ++i)
        palette[map_first + i] = EntryOf(map.data() + i * entry_bytes, map_bits);
    }
  }

  TPixelFormat format = pf8bit;
  // 15- and 16-bit true colour both become 15-bit bitmaps.
  if (kind == 2) format = bits == 24 ? pf24bit : bits == 32 ? pf32bit : pf15bit;
  TBitmap bitmap(width, height, format);
  if (kind == 1) bitmap.SetPaletteEntries(palette);
  if (kind == 3) {
    palette.resize(256);
    for (std::size_t i = 0; i < 256; ++i) {
      const auto v = static_cast<uint8_t>(i);
      palette[i] = TPaletteEntry{v, v, v, 0};
    }
    bitmap.SetPaletteEntries(palette);
  }

  const std::size_t pixel_bytes = (bits + 7u) / 8;
  const std::size_t count = std::size_t{width} * height;
  // The pixels in file order, unpacked.
  std::vector<uint8_t> pixels;
  if (!packed) {
    const auto raw = in.Bytes(count * pixel_bytes);
    pixels.assign(raw.begin(), raw.end());
  } else {
    pixels.reserve(count * pixel_bytes);
    while (pixels.size() < count * pixel_bytes) {
      const uint8_t head = in.U8();
      // The low seven bits plus one give a run of 1 to 128 pixels, cut to the pixels still missing
      // so the last packet cannot overfill. With the high bit set, one value is repeated;
      // otherwise the run's values follow literally.
      const std::size_t run = std::min<std::size_t>((head & 0x7Fu) + 1u, count - pixels.size() / pixel_bytes);
      if (head & 0x80u) {
        const auto value = in.Bytes(pixel_bytes);
        for (std::size_t i = 0; i < run; ++i) pixels.insert(pixels.end(), value.begin(), value.end());
      } else {
        const auto values = in.Bytes(run * pixel_bytes);
        pixels.insert(pixels.end(), values.begin(), values.end());
      }
    }
  }

  const bool top_first = (descriptor & 0x20u) != 0;
  const bool right_first = (descriptor & 0x10u) != 0;
  for (uint32_t fy = 0; fy < height; ++fy) {
    // Without bit 5 the rows run bottom-up, so file row 0 lands at y = height - 1; bit 4 mirrors
    // the columns the same way.
    const auto y = static_cast<int32_t>(top_first ? fy : height - 1u - fy);
    for (uint32_t fx = 0; fx < width; ++fx) {
      const auto x = static_cast<int32_t>(right_first ? width - 1u - fx : fx);
      const uint8_t* p = pixels.data() + (std::size_t{fy} * width + fx) * pixel_bytes;
      uint32_t value = 0;
      // Pixel bytes are little-endian, so a 24-bit pixel stored as blue, green, red becomes
      // 0xRRGGBB.
      for (std::size_t i = 0; i < pixel_bytes; ++i) value |= uint32_t{p[i]} << (8 * i);
      if (format == pf15bit) value &= 0x7FFFu;  // bit 15 is the attribute bit
      bitmap.SetPixelValue(x, y, value);
    }
  }
  return bitmap;
}

}  // namespace picture_detail
