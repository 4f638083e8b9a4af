// PCX files.
#include <vector>

#include "platform/picture/reader.h"

namespace picture_detail {

// Parses the 128-byte header, unpacks every scan line, then builds the palette and sets each
// pixel. Any short read or unknown layout throws through the reader.
TBitmap ReadPcx(std::span<const uint8_t> data) {
  TPictureReader in(data, "PCX");
  if (in.U8() != 0x0A) in.Invalid("no PCX signature");
  const uint8_t version = in.U8();
  const uint8_t encoding = in.U8();
  const uint8_t bits = in.U8();
  const uint16_t x_min = in.U16();
  const uint16_t y_min = in.U16();
  const uint16_t x_max = in.U16();
  const uint16_t y_max = in.U16();
  in.Skip(4);  // resolution
  const auto header_palette = in.Bytes(48);
  in.Skip(1);
  const uint8_t planes = in.U8();
  const uint16_t bytes_per_line = in.U16();
  // Pixel data always starts at offset 128, whatever the rest of the header holds; Seek throws if
  // the file is shorter than that.
  in.Seek(128);

  if (encoding > 1) in.Invalid("unknown encoding");
  if (x_max < x_min || y_max < y_min) in.Invalid("empty image");
  // The bounds are inclusive: x_min 0 and x_max 639 give a width of 640.
  const int32_t width = x_max - x_min + 1;
  const int32_t height = y_max - y_min + 1;
  CheckPictureSize(width, height, "PCX");
  TPixelFormat format;
  if (bits == 8 && planes == 1) {
    format = pf8bit;
  } else if (bits == 8 && planes == 3) {
    format = pf24bit;
  } else if (bits == 1 && planes == 1) {
    format = pf1bit;
  } else if (bits == 1 && planes == 4) {
    format = pf4bit;
  } else {
    in.Invalid("unsupported bit count and plane count");
  }
  // Each plane line must hold width * bits bits, so a 1-bit picture 100 pixels wide needs
  // bytes_per_line of at least 13 (104 bits).
  if (std::size_t{bytes_per_line} * 8 < std::size_t(width) * bits) in.Invalid("scan lines too short");

  // Every scan line holds its planes one after the other; runs may cross
  // from one line into the next, so the whole image is unpacked at once.
  const std::size_t line_bytes = std::size_t{bytes_per_line} * planes;
  const std::size_t total = line_bytes * static_cast<std::size_t>(height);
  std::vector<uint8_t> image;
  if (encoding == 0) {
    const auto raw = in.Bytes(total);
    image.assign(raw.begin(), raw.end());
  } else {
    image.reserve(total);
    while (image.size() < total) {
      const uint8_t b = in.U8();
      // When both top bits are set, the byte is a run and its low six bits count copies of the
      // next byte: 0xC3 followed by 7 gives three 7s. Runs stop at total, so an overlong last run
      // cannot grow the image.
      if ((b & 0xC0u) == 0xC0u) {
        const uint8_t value = in.U8();
        for (uint32_t i = 0; i < (b & 0x3Fu) && image.size() < total; ++i) image.push_back(value);
      } else {
        image.push_back(b);
      }
    }
  }

  TBitmap bitmap(width, height, format);
  std::vector<TPaletteEntry> palette;
  if (format == pf8bit) {
    // The 256-colour table sits in the last 769 bytes, after the byte 12.
    // Version 5 files carry it; without it the file was cut short.
    if (version >= 5) {
      // The table must lie in bytes the reader has not yet consumed, so checking Remaining keeps
      // it from overlapping the pixel data just read.
      if (in.Remaining() < 769 || data[data.size() - 769] != 0x0C) in.Truncated();
      for (std::size_t i = 0; i < 256; ++i) {
        const uint8_t* e = data.data() + data.size() - 768 + 3 * i;
        palette.push_back(TPaletteEntry{e[0], e[1], e[2], 0});
      }
    } else {
      // Older 8-bit files get a grey ramp where index i is grey level i.
      for (std::size_t i = 0; i < 256; ++i) {
        const auto v = static_cast<uint8_t>(i);
        palette.push_back(TPaletteEntry{v, v, v, 0});
      }
    }
  } else if (format == pf4bit) {
    // header_palette is 48 bytes, 16 red-green-blue triples.
    for (std::size_t i = 0; i < 16; ++i)
      palette.push_back(TPaletteEntry{header_palette[3 * i], header_palette[3 * i + 1], header_palette[3 * i + 2], 0});
  } else if (format == pf1bit) {
    palette = {TPaletteEntry{0, 0, 0, 0}, TPaletteEntry{255, 255, 255, 0}};
  }
  if (!palette.empty()) bitmap.SetPaletteEntries(palette);

  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* line = image.data() + static_cast<std::size_t>(y) * line_bytes;
    for (int32_t x = 0; x < width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      uint32_t value = 0;
      if (format == pf8bit) {
        value = line[ux];
      } else if (format == pf24bit) {
        // The planes of a 24-bit line are red, green and then blue, each bytes_per_line long,
        // packed here as 0xRRGGBB.
        value = (uint32_t{line[ux]} << 16) | (uint32_t{line[bytes_per_line + ux]} << 8) |
                line[2 * std::size_t{bytes_per_line} + ux];
      } else {
        for (std::size_t p = 0; p < planes; ++p) {
          // Plane p supplies bit p of the index, with the leftmost pixel in each byte's top bit: x
          // = 10 reads byte 1 shifted right by 5.
          const uint32_t bit = (line[p * bytes_per_line + ux / 8] >> (7 - ux % 8)) & 1u;
          value |= bit << p;
        }
      }
      bitmap.SetPixelValue(x, y, value);
    }
  }
  return bitmap;
}

}  // namespace picture_detail
