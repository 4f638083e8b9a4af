/*
 * Builds small picture files in memory from a TTestImage grid, one writer per format and variant:
 * BMP, TGA and PCX are assembled byte by byte, while PNG, JPEG and TIFF go through libpng, libjpeg
 * and libtiff. U8, U16 and U32 append little-endian values to a TBytes vector. The header helpers
 * write the fixed fields, and then each writer appends its pixels in the row order and packing its
 * format expects. Indexed writers turn each colour into its palette position with IndexOf. TIFF is
 * written to a scratch file, which is read back and then removed.
 */
#include "picture_writers.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Keeps only the low 8 bits of v through the cast.
void U8(TBytes& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
// Low byte first, so 0x1234 is written as 0x34 then 0x12.
void U16(TBytes& out, uint32_t v) {
  U8(out, v & 0xFF);
  U8(out, (v >> 8) & 0xFF);
}
// Low half first, so 0x12345678 is written as the bytes 78 56 34 12.
void U32(TBytes& out, uint32_t v) {
  U16(out, v & 0xFFFF);
  U16(out, v >> 16);
}

// Gives the position of the first equal colour; a colour not in the palette gives palette.size()
// cut to 8 bits.
uint8_t IndexOf(const std::vector<TColor>& palette, TColor c) {
  return static_cast<uint8_t>(std::find(palette.begin(), palette.end(), c) - palette.begin());
}

// File header and 40-byte info header of a bitmap file.
void BmpHeaders(TBytes& out, const TTestImage& image, int32_t height_field, uint32_t bits, uint32_t compression,
                uint32_t colours, uint32_t extra_after_header, uint32_t pixel_bytes) {
  // Pixel data starts after the 14-byte file header, the 40-byte info header and any palette or
  // mask bytes; with a 4-colour palette that is 14 + 40 + 16 = 70.
  const uint32_t offset = 14 + 40 + extra_after_header;
  out.push_back('B');
  out.push_back('M');
  // The file size is the data offset plus the pixel bytes.
  U32(out, offset + pixel_bytes);
  U32(out, 0);
  U32(out, offset);
  U32(out, 40);
  U32(out, static_cast<uint32_t>(image.width));
  // A negative height marks rows stored top first; WriteBmp24 passes one when top_down is set.
  U32(out, static_cast<uint32_t>(height_field));
  U16(out, 1);
  U16(out, bits);
  U32(out, compression);
  U32(out, pixel_bytes);
  // Horizontal and vertical resolution in pixels per metre.
  U32(out, 2835);
  U32(out, 2835);
  // Colours used equals the palette length, or 0 when there is no palette; important colours is
  // also 0.
  U32(out, colours);
  U32(out, 0);
}

// Each entry takes 4 bytes (blue, green, red, zero), which is why callers pass 4 * palette.size()
// as the bytes after the header.
void BmpPalette(TBytes& out, const std::vector<TColor>& palette) {
  for (TColor c : palette) {
    U8(out, GetBValue(c));
    U8(out, GetGValue(c));
    U8(out, GetRValue(c));
    U8(out, 0);
  }
}

// Row bytes are rounded up to a multiple of 4; for width 5, 24 bits gives (120 + 31) / 32 * 4 =
// 16, 16 bits gives 12, and 4 or 1 bits gives 4.
uint32_t Stride(int32_t width, uint32_t bits) { return ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

TTestImage SmallImage() {
  const std::vector<TColor> p = SmallPalette();
  // 5 wide and 3 high, with pixels appended row by row from the top.
  TTestImage image{5, 3, {}};
  // The rows read 0 1 2 3 0 / 3 3 1 2 2 / 1 0 0 3 1, so equal neighbours exist for the run-length
  // writers.
  const int pattern[15] = {0, 1, 2, 3, 0, 3, 3, 1, 2, 2, 1, 0, 0, 3, 1};
  for (int i : pattern) image.pixels.push_back(p[static_cast<std::size_t>(i)]);
  return image;
}

std::vector<TColor> SmallPalette() { return {RGB(248, 0, 0), RGB(0, 128, 64), RGB(16, 24, 232), RGB(200, 200, 8)}; }

TBytes WriteBmp24(const TTestImage& image, bool top_down) {
  const uint32_t stride = Stride(image.width, 24);
  TBytes out;
  // Pixel bytes are stride times height; for SmallImage that is 16 * 3 = 48.
  BmpHeaders(out, image, top_down ? -image.height : image.height, 24, 0, 0, 0, stride * image.height);
  for (int32_t row = 0; row < image.height; ++row) {
    // With top_down the file rows follow image rows; otherwise the bottom image row is written
    // first.
    const int32_t y = top_down ? row : image.height - 1 - row;
    for (int32_t x = 0; x < image.width; ++x) {
      U8(out, GetBValue(image.At(x, y)));
      U8(out, GetGValue(image.At(x, y)));
      U8(out, GetRValue(image.At(x, y)));
    }
    // Fills from the 3 * width data bytes up to the stride; width 5 adds one zero byte.
    for (uint32_t i = static_cast<uint32_t>(image.width) * 3; i < stride; ++i) U8(out, 0);
  }
  return out;
}

TBytes WriteBmpIndexed(const TTestImage& image, const std::vector<TColor>& palette, uint32_t bits) {
  const uint32_t stride = Stride(image.width, bits);
  TBytes out;
  BmpHeaders(out, image, image.height, bits, 0, static_cast<uint32_t>(palette.size()),
             static_cast<uint32_t>(4 * palette.size()), stride * image.height);
  BmpPalette(out, palette);
  // Bottom row first, matching the positive height field.
  for (int32_t y = image.height - 1; y >= 0; --y) {
    // A zeroed row lets the indices be ORed in and leaves the padding zero.
    TBytes row(stride, 0);
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t index = IndexOf(palette, image.At(x, y));
      const uint32_t bit = static_cast<uint32_t>(x) * bits;
      // Pixels are packed from the high bits down; at 4 bits, x = 0 shifts by 4 (high nibble) and
      // x = 1 by 0, and at 1 bit, x = 3 lands at bit 4 of byte 0.
      row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (index << (8 - bits - bit % 8)));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

TBytes WriteBmp32Fields(const TTestImage& image) {
  const uint32_t stride = Stride(image.width, 32);
  TBytes out;
  // Compression 3 means bit fields, and the 12 extra bytes are the three masks written next.
  BmpHeaders(out, image, image.height, 32, 3, 0, 12, stride * image.height);
  // Red takes bits 20 to 29, green 10 to 19 and blue 0 to 9, leaving the top two bits unused.
  U32(out, 0x3FF00000);
  U32(out, 0x000FFC00);
  U32(out, 0x000003FF);
  // Widens 8 bits to 10 by repeating the top two bits below; 255 becomes 1020 | 3 = 1023 and 128
  // becomes 512 | 2 = 514.
  auto ten = [](uint32_t v) { return (v << 2) | (v >> 6); };
  // Four bytes per pixel already fill whole 32-bit rows, so no padding is written.
  for (int32_t y = image.height - 1; y >= 0; --y)
    for (int32_t x = 0; x < image.width; ++x) {
      const TColor c = image.At(x, y);
      U32(out, (ten(GetRValue(c)) << 20) | (ten(GetGValue(c)) << 10) | ten(GetBValue(c)));
    }
  return out;
}

TBytes WriteBmpRle(const TTestImage& image, const std::vector<TColor>& palette, uint32_t bits) {
  // Each row: runs of equal indices, then end of line; end of bitmap last.
  TBytes pixels;
  for (int32_t y = image.height - 1; y >= 0; --y) {
    int32_t x = 0;
    while (x < image.width) {
      int32_t run = 1;
      while (x + run < image.width && image.At(x + run, y) == image.At(x, y)) ++run;
      const uint32_t index = IndexOf(palette, image.At(x, y));
      U8(pixels, static_cast<uint32_t>(run));
      // Each run is a count followed by a value; at 4 bits both nibbles hold the index so every
      // pixel in the run gets it. The bottom row 1 0 0 3 1 becomes (1,1) (2,0) (1,3) (1,1).
      U8(pixels, bits == 4 ? (index << 4) | index : index);
      x += run;
    }
    // The pair 0, 0 ends a line.
    U8(pixels, 0);
    U8(pixels, 0);
  }
  // The pair 0, 1 ends the bitmap.
  U8(pixels, 0);
  U8(pixels, 1);
  TBytes out;
  // The header is written after encoding because the pixel byte count is only known then;
  // compression is 2 for 4 bits and 1 for 8 bits.
  BmpHeaders(out, image, image.height, bits, bits == 4 ? 2 : 1, static_cast<uint32_t>(palette.size()),
             static_cast<uint32_t>(4 * palette.size()), static_cast<uint32_t>(pixels.size()));
  BmpPalette(out, palette);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

TBytes WriteBmp16(const TTestImage& image, bool five_six_five) {
  const uint32_t stride = Stride(image.width, 16);
  TBytes out;
  // 5-6-5 needs bit fields (compression 3) with 12 mask bytes; compression 0 gives the 5-5-5
  // layout with no masks.
  BmpHeaders(out, image, image.height, 16, five_six_five ? 3 : 0, 0, five_six_five ? 12 : 0,
             stride * image.height);
  if (five_six_five) {
    U32(out, 0xF800);
    U32(out, 0x07E0);
    U32(out, 0x001F);
  }
  for (int32_t y = image.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const TColor c = image.At(x, y);
      // Keeps the top bits of each channel; RGB(248, 0, 0) gives 31 << 11 = 0xF800 in 5-6-5 and 31
      // << 10 = 0x7C00 in 5-5-5.
      const uint32_t w = five_six_five
                             ? ((GetRValue(c) >> 3u) << 11) | ((GetGValue(c) >> 2u) << 5) | (GetBValue(c) >> 3u)
                             : ((GetRValue(c) >> 3u) << 10) | ((GetGValue(c) >> 3u) << 5) | (GetBValue(c) >> 3u);
      U16(out, w);
    }
    // For width 5 the data is 10 bytes against a stride of 12, so two zero bytes are added.
    for (uint32_t i = static_cast<uint32_t>(image.width) * 2; i < stride; ++i) U8(out, 0);
  }
  return out;
}

namespace {
// Writes the 18-byte header: ID length, map type, image type, first map entry, map length, map
// entry bits (24 when mapped), the x and y origin, width, height, pixel depth and descriptor.
void TgaHeader(TBytes& out, const TTestImage& image, uint8_t type, bool mapped, uint32_t map_length,
               uint8_t bits, uint8_t descriptor) {
  U8(out, 0);
  U8(out, mapped ? 1 : 0);
  U8(out, type);
  U16(out, 0);
  U16(out, map_length);
  U8(out, mapped ? 24 : 0);
  U16(out, 0);
  U16(out, 0);
  U16(out, static_cast<uint32_t>(image.width));
  U16(out, static_cast<uint32_t>(image.height));
  U8(out, bits);
  U8(out, descriptor);
}
}  // namespace

TBytes WriteTga24(const TTestImage& image) {
  TBytes out;
  // Type 2 is uncompressed true colour.
  TgaHeader(out, image, 2, false, 0, 24, 0);  // bottom row first
  for (int32_t y = image.height - 1; y >= 0; --y)
    for (int32_t x = 0; x < image.width; ++x) {
      U8(out, GetBValue(image.At(x, y)));
      U8(out, GetGValue(image.At(x, y)));
      U8(out, GetRValue(image.At(x, y)));
    }
  return out;
}

TBytes WriteTga32Rle(const TTestImage& image) {
  TBytes out;
  // Type 10 is run-length true colour; in the descriptor, 0x20 puts the top row first and the low
  // four bits give the alpha bits.
  TgaHeader(out, image, 10, false, 0, 32, 0x28);  // top row first, 8 alpha bits
  // Runs may cross rows: the whole picture is one stream of pixels.
  const std::size_t n = image.pixels.size();
  std::size_t i = 0;
  auto put = [&](TColor c) {
    U8(out, GetBValue(c));
    U8(out, GetGValue(c));
    U8(out, GetRValue(c));
    // Every pixel is written fully opaque.
    U8(out, 255);
  };
  while (i < n) {
    std::size_t run = 1;
    while (i + run < n && run < 128 && image.pixels[i + run] == image.pixels[i]) ++run;
    if (run > 1) {
      // A run packet has its high bit set and run - 1 below it, followed by one pixel; in
      // SmallImage the 3, 3 at stream positions 5 and 6 gives 0x81.
      U8(out, 0x80u | static_cast<uint32_t>(run - 1));
      put(image.pixels[i]);
    } else {
      // A raw packet with count byte 0 carries exactly one pixel.
      U8(out, 0);
      put(image.pixels[i]);
    }
    i += run;
  }
  return out;
}

TBytes WriteTga8Mapped(const TTestImage& image, const std::vector<TColor>& palette) {
  TBytes out;
  // Type 1 with a map holds 8-bit indices into 24-bit BGR map entries, top row first.
  TgaHeader(out, image, 1, true, static_cast<uint32_t>(palette.size()), 8, 0x20);
  for (TColor c : palette) {
    U8(out, GetBValue(c));
    U8(out, GetGValue(c));
    U8(out, GetRValue(c));
  }
  // Pixels go out in stored order, which is top row first as the descriptor says.
  for (TColor c : image.pixels) U8(out, IndexOf(palette, c));
  return out;
}

namespace {
// Writes the 128-byte header: marker 0x0A, version 5, encoding 1, bits per plane, an inclusive
// window (hence the -1), 72 dpi, a 16-entry RGB palette, planes, bytes per line and palette info
// 1.
void PcxHeader(TBytes& out, const TTestImage& image, uint8_t planes, uint16_t bytes_per_line, uint8_t bits = 8,
               const std::vector<TColor>& sixteen = {}) {
  U8(out, 0x0A);
  U8(out, 5);
  U8(out, 1);
  U8(out, bits);
  U16(out, 0);
  U16(out, 0);
  U16(out, static_cast<uint32_t>(image.width - 1));
  U16(out, static_cast<uint32_t>(image.height - 1));
  U16(out, 72);
  U16(out, 72);
  for (std::size_t i = 0; i < 16; ++i) {
    // Entries missing from sixteen are filled with black.
    const TColor c = i < sixteen.size() ? sixteen[i] : clBlack;
    U8(out, GetRValue(c));
    U8(out, GetGValue(c));
    U8(out, GetBValue(c));
  }
  U8(out, 0);
  U8(out, planes);
  U16(out, bytes_per_line);
  U16(out, 1);
  while (out.size() < 128) U8(out, 0);
}

// Run-length packs one scan line: runs of 2 or more, and any byte of 192 and
// up, go as a count byte and a value.
void PcxPack(TBytes& out, const TBytes& line) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    // A lone byte of 0xC0 or more would read as a count byte, so it also gets a count of 1; a lone
    // 200 becomes C1 C8.
    if (run > 1 || line[i] >= 0xC0) U8(out, 0xC0u | static_cast<uint32_t>(run));
    U8(out, line[i]);
    i += run;
  }
}
}  // namespace

TBytes WritePcx8(const TTestImage& image, const std::vector<TColor>& palette) {
  // Bytes per line is rounded up to an even number, so width 5 gives 6.
  const auto bytes_per_line = static_cast<uint16_t>((image.width + 1) & ~1);
  TBytes out;
  PcxHeader(out, image, 1, bytes_per_line);
  for (int32_t y = 0; y < image.height; ++y) {
    TBytes line(bytes_per_line, 0);
    // Index 200 stands for palette entry 0, so that a packed literal is needed.
    for (int32_t x = 0; x < image.width; ++x) {
      const uint8_t index = IndexOf(palette, image.At(x, y));
      // Because 200 is at least 0xC0, every lone palette-0 pixel takes the prefixed form.
      line[static_cast<std::size_t>(x)] = index == 0 ? 200 : index;
    }
    PcxPack(out, line);
  }
  // The marker byte 0x0C is followed by 256 RGB entries after the pixel data.
  U8(out, 0x0C);
  for (int i = 0; i < 256; ++i) {
    const TColor c = i == 200 ? palette[0] : i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : clBlack;
    U8(out, GetRValue(c));
    U8(out, GetGValue(c));
    U8(out, GetBValue(c));
  }
  return out;
}

TBytes WritePcx24(const TTestImage& image) {
  const auto bytes_per_line = static_cast<uint16_t>((image.width + 1) & ~1);
  TBytes out;
  PcxHeader(out, image, 3, bytes_per_line);
  for (int32_t y = 0; y < image.height; ++y) {
    // The red, green and blue planes follow one another, each bytes_per_line long, and are packed
    // together as one line.
    TBytes line(3u * bytes_per_line, 0);
    for (int32_t x = 0; x < image.width; ++x) {
      const TColor c = image.At(x, y);
      line[static_cast<std::size_t>(x)] = GetRValue(c);
      line[bytes_per_line + static_cast<std::size_t>(x)] = GetGValue(c);
      line[2u * bytes_per_line + static_cast<std::size_t>(x)] = GetBValue(c);
    }
    PcxPack(out, line);
  }
  return out;
}

TBytes WritePcx4Planes(const TTestImage& image, const std::vector<TColor>& palette) {
  // One bit per pixel per plane, rounded up to 16 pixels; width 5 gives 2 bytes.
  const auto bytes_per_line = static_cast<uint16_t>(((image.width + 15) / 16) * 2);
  TBytes out;
  PcxHeader(out, image, 4, bytes_per_line, 1, palette);
  for (int32_t y = 0; y < image.height; ++y) {
    TBytes line(4u * bytes_per_line, 0);
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t index = IndexOf(palette, image.At(x, y));
      // Plane p holds bit p of the index, stored at bit 0x80 >> (x % 8) of byte x / 8; index 3
      // sets planes 0 and 1.
      for (uint32_t plane = 0; plane < 4; ++plane)
        if (index & (1u << plane))
          line[plane * bytes_per_line + static_cast<uint32_t>(x) / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
    PcxPack(out, line);
  }
  return out;
}

TBytes WriteTga16(const TTestImage& image) {
  TBytes out;
  // Type 2 with 16 bits per pixel, top row first.
  TgaHeader(out, image, 2, false, 0, 16, 0x20);
  for (TColor c : image.pixels)
    U16(out, 0x8000u | ((GetRValue(c) >> 3u) << 10) | ((GetGValue(c) >> 3u) << 5) | (GetBValue(c) >> 3u));
  return out;
}

TBytes WritePng(const TTestImage& image) {
  // Packs tightly as RGB, top row first, so a row stride of 0 lets libpng compute it from the
  // width.
  std::vector<uint8_t> rgb;
  for (TColor c : image.pixels) {
    rgb.push_back(GetRValue(c));
    rgb.push_back(GetGValue(c));
    rgb.push_back(GetBValue(c));
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call passes no buffer and only sets the size needed; the second call writes, and the
  // resize trims to the actual length.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("png size");
  TBytes out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("png write");
  out.resize(size);
  return out;
}

TBytes WriteJpeg(const TTestImage& image, int block) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  // Each test pixel becomes a block-by-block square.
  info.image_width = static_cast<JDIMENSION>(image.width * block);
  info.image_height = static_cast<JDIMENSION>(image.height * block);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Quality 100, with baseline tables forced.
  jpeg_set_quality(&info, 100, TRUE);
  // 1 x 1 sampling on every component keeps the colour channels from being subsampled.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(3u * info.image_width);
  while (info.next_scanline < info.image_height) {
    // The source row is the output scanline divided by block, and the source column is x / block
    // in the same way.
    const int32_t y = static_cast<int32_t>(info.next_scanline) / block;
    for (JDIMENSION x = 0; x < info.image_width; ++x) {
      const TColor c = image.At(static_cast<int32_t>(x) / block, y);
      row[3 * x] = GetRValue(c);
      row[3 * x + 1] = GetGValue(c);
      row[3 * x + 2] = GetBValue(c);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  TBytes out(buffer, buffer + size);
  // jpeg_mem_dest allocated the buffer with malloc, so it is released with free once copied.
  std::free(buffer);
  return out;
}

TBytes WriteTiff(const TTestImage& image, const std::string& scratch_file) {
  // Defaults to LZW compression with no scaling.
  return WriteTiff(image, scratch_file, COMPRESSION_LZW, 1);
}

TBytes WriteTiff(const TTestImage& image, const std::string& scratch_file, uint16_t compression, int block) {
  // libtiff writes to a path here, so the bytes come from reading the scratch file back
  // afterwards.
  TIFF* tiff = TIFFOpen(scratch_file.c_str(), "w");
  if (tiff == nullptr) throw std::runtime_error("tiff open");
  const auto width = static_cast<uint32_t>(image.width * block);
  const auto height = static_cast<uint32_t>(image.height * block);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  if (compression == COMPRESSION_JPEG) {
    // JPEG strips hold whole 8-row blocks.
    TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 100);
    // The whole image is placed in one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  } else {
    // All other schemes get one row per strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
  }
  std::vector<uint8_t> row(3u * width);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const TColor c = image.At(static_cast<int32_t>(x) / block, static_cast<int32_t>(y) / block);
      row[3u * x] = GetRValue(c);
      row[3u * x + 1] = GetGValue(c);
      row[3u * x + 2] = GetBValue(c);
    }
    // Sample 0 is used because the planar layout is contiguous; a negative result throws, leaving
    // the file open.
    if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) throw std::runtime_error("tiff write");
  }
  // Closing flushes the file before it is read.
  TIFFClose(tiff);
  std::ifstream in(scratch_file, std::ios::binary);
  TBytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(scratch_file.c_str());
  return out;
}
