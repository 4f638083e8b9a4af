// Windows bitmap files.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/picture/reader.h"

namespace picture_detail {
namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// Width and height are kept as 64 bits so that a negative height can be negated without overflow.
struct TBmpHeader {
  int64_t width = 0;
  int64_t height = 0;  // negative: rows stored top first
  uint32_t bits = 0;
  uint32_t compression = kRgb;
  uint32_t colors_used = 0;
  uint32_t masks[3] = {0, 0, 0};
  bool core = false;  // the old 12-byte header: 3-byte colour table entries
  // At most 256 entries, reordered to red, green and blue from the file's blue-green-red order.
  std::vector<TPaletteEntry> palette;
};

// One channel of a bit-field pixel, scaled to 8 bits.
class TChannel {
 public:
  // A zero mask marks an absent channel, which always reads as 0.
  TChannel(uint32_t mask, const TPictureReader& reader) : mask_(mask) {
    if (mask == 0) return;
    // Mask 0x07E0 gives shift 5 and bits 63.
    shift_ = std::countr_zero(mask);
    const uint32_t bits = mask >> shift_;
    // A contiguous run of ones plus one is a power of two, so the AND gives 0; bits 5 fails, since
    // 5 & 6 = 4.
    if ((bits & (bits + 1)) != 0) reader.Invalid("bit field mask is not contiguous");
    max_ = bits;
  }
  uint8_t operator()(uint32_t pixel) const {
    if (mask_ == 0) return 0;
    const uint64_t v = (pixel & mask_) >> shift_;
    // Scales 0 to max_ onto 0 to 255 with rounding; the 5-bit value 16 gives (16 * 255 + 15) / 31
    // = 132.
    return static_cast<uint8_t>((v * 255 + max_ / 2) / max_);
  }

 private:
  uint32_t mask_;
  int shift_ = 0;
  uint64_t max_ = 1;
};

// Picks the storage format. 5-5-5 and 5-6-5 masks keep 16-bit pixels as stored, and 32-bit stays
// 32-bit with no compression or the standard masks; any other masks are unpacked into 24-bit.
TPixelFormat FormatFor(const TBmpHeader& h) {
  switch (h.bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16:
      if (h.compression == kRgb || (h.masks[0] == 0x7C00 && h.masks[1] == 0x03E0 && h.masks[2] == 0x001F))
        return pf15bit;
      if (h.masks[0] == 0xF800 && h.masks[1] == 0x07E0 && h.masks[2] == 0x001F) return pf16bit;
      return pf24bit;
    case 24: return pf24bit;
    default:
      if (h.compression == kRgb || (h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF))
        return pf32bit;
      return pf24bit;
  }
}

TBmpHeader ReadHeader(TPictureReader& in) {
  // The next 8 bytes hold the file size and reserved fields, which are skipped.
  if (in.U8() != 'B' || in.U8() != 'M') in.Invalid("no BM signature");
  in.Skip(8);
  const uint32_t pixel_offset = in.U32();
  const uint32_t header_size = in.U32();
  TBmpHeader h;
  // The 12-byte core header has 16-bit fields; height is read as signed so that top-down core
  // bitmaps keep their order.
  if (header_size == 12) {
    h.core = true;
    h.width = in.U16();
    h.height = static_cast<int16_t>(in.U16());
    in.Skip(2);
    h.bits = in.U16();
  } else if (header_size == 40 || header_size == 52 || header_size == 56 || header_size == 108 ||
             header_size == 124) {
    h.width = in.I32();
    h.height = in.I32();
    in.Skip(2);
    h.bits = in.U16();
    h.compression = in.U32();
    in.Skip(12);
    h.colors_used = in.U32();
    in.Skip(4);
    // After a 40-byte header, masks follow only for bit-field compression; longer headers always
    // carry them.
    if (header_size > 40 || h.compression == kBitFields) {
      for (uint32_t& m : h.masks) m = in.U32();
    }
    // Moves to the colour table: 14 bytes of file header plus header_size.
    if (header_size > 40) in.Seek(14 + std::size_t{header_size});
  } else {
    in.Invalid("unknown header size");
  }
  const bool known = (h.compression == kRgb && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 ||
                                                h.bits == 24 || h.bits == 32)) ||
                     (h.compression == kRle8 && h.bits == 8) || (h.compression == kRle4 && h.bits == 4) ||
                     (h.compression == kBitFields && (h.bits == 16 || h.bits == 32));
  if (!known) in.Invalid("unsupported bit count or compression");
  // Uncompressed 16-bit pixels are 5-5-5, so the masks are set to match.
  if (h.compression == kRgb && h.bits == 16) {
    h.masks[0] = 0x7C00;
    h.masks[1] = 0x03E0;
    h.masks[2] = 0x001F;
  }
  if ((h.compression == kRle8 || h.compression == kRle4) && h.height < 0)
    in.Invalid("run-length bitmaps are stored bottom up");
  CheckPictureSize(h.width, h.height < 0 ? -h.height : h.height, "Bitmap");

  // The colour table follows the header (and its masks).
  if (h.bits <= 8) {
    // A colours-used of 0 means the full 2^bits table; larger tables are read whole, but only 256
    // entries are kept.
    const uint32_t table = h.colors_used != 0 ? h.colors_used : (1u << h.bits);
    const std::size_t entry = h.core ? 3 : 4;
    // Checked before the loop, so an oversized colors_used fails as truncated instead of reading
    // entry by entry.
    if (uint64_t{table} * entry > in.Remaining()) in.Truncated();
    for (uint32_t i = 0; i < table; ++i) {
      const auto e = in.Bytes(entry);
      if (i < 256) h.palette.push_back(TPaletteEntry{e[2], e[1], e[0], 0});
    }
  }
  if (pixel_offset != 0) in.Seek(pixel_offset);
  return h;
}

// Each pair (count, value) repeats value count times. Count 0 starts an escape: 0 ends a row, 1
// ends the bitmap, 2 moves by a delta, and 3 or more starts a literal run of that many pixels.
void ReadRle(TPictureReader& in, TBitmap& bitmap, bool four_bit) {
  int64_t x = 0;
  int64_t row = 0;  // counted from the bottom
  const int64_t height = bitmap.Height();
  auto put = [&](uint32_t index) {
    // Pixels beyond the bitmap are dropped but still advance x.
    if (x < bitmap.Width() && row < height)
      bitmap.SetPixelValue(static_cast<int32_t>(x), static_cast<int32_t>(height - 1 - row), index);
    ++x;
  };
  for (;;) {
    const uint8_t count = in.U8();
    const uint8_t value = in.U8();
    if (count > 0) {
      // In 4-bit runs the value's two nibbles alternate, high first; count 5 with 0x12 gives 1, 2,
      // 1, 2, 1.
      for (uint32_t i = 0; i < count; ++i) put(four_bit ? ((i % 2 == 0) ? (value >> 4) : (value & 0x0F)) : value);
    } else if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      x += in.U8();
      row += in.U8();
    } else {
      const std::size_t bytes = four_bit ? (value + 1u) / 2 : value;
      const auto run = in.Bytes(bytes);
      for (uint32_t i = 0; i < value; ++i) put(four_bit ? ((i % 2 == 0) ? (run[i / 2] >> 4) : (run[i / 2] & 0x0F)) : run[i]);
      // Literal runs are padded to an even number of bytes.
      if (bytes % 2 != 0) in.Skip(1);
    }
  }
}

}  // namespace

TBitmap ReadBmp(std::span<const uint8_t> data) {
  TPictureReader in(data, "Bitmap");
  const TBmpHeader h = ReadHeader(in);
  const auto width = static_cast<int32_t>(h.width);
  const auto height = static_cast<int32_t>(h.height < 0 ? -h.height : h.height);
  const TPixelFormat format = FormatFor(h);
  TBitmap bitmap(width, height, format);
  if (h.bits <= 8) bitmap.SetPaletteEntries(h.palette);
  if (h.compression == kRle8 || h.compression == kRle4) {
    ReadRle(in, bitmap, h.compression == kRle4);
    return bitmap;
  }

  // Rows are padded to 4 bytes; width 3 at 24 bits gives 9 bytes of pixels and a stride of 12.
  const std::size_t stride = ((static_cast<std::size_t>(width) * h.bits + 31) / 32) * 4;
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * h.bits + 7) / 8;
  // Dividing instead of multiplying keeps the check from overflowing for large heights.
  if (in.Remaining() / stride < static_cast<std::size_t>(height)) in.Truncated();
  const std::size_t start = in.Pos();
  // Rows whose file layout matches the bitmap's storage are copied byte for byte.
  const bool direct = format == pf1bit || format == pf4bit || format == pf8bit ||
                      (h.bits == 16 && (format == pf15bit || format == pf16bit)) || h.bits == 24 ||
                      (h.bits == 32 && format == pf32bit);
  if (direct) {
    for (int32_t y = 0; y < height; ++y) {
      // Bottom-up files store the last row first.
      const int32_t stored = h.height < 0 ? y : height - 1 - y;
      std::memcpy(bitmap.ScanLine(y), data.data() + start + static_cast<std::size_t>(stored) * stride, row_bytes);
    }
    return bitmap;
  }
  // Other bit fields: each channel scaled to 8 bits.
  const TChannel red(h.masks[0], in);
  const TChannel green(h.masks[1], in);
  const TChannel blue(h.masks[2], in);
  const std::size_t bytes = h.bits / 8;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t stored = h.height < 0 ? y : height - 1 - y;
    const uint8_t* src = data.data() + start + static_cast<std::size_t>(stored) * stride;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      // Pixel bytes are little-endian.
      for (std::size_t i = 0; i < bytes; ++i) pixel |= uint32_t{src[static_cast<std::size_t>(x) * bytes + i]} << (8 * i);
      // Stored as 0xRRGGBB in the 24-bit bitmap that FormatFor chose.
      bitmap.SetPixelValue(x, y, (uint32_t{red(pixel)} << 16) | (uint32_t{green(pixel)} << 8) | blue(pixel));
    }
  }
  return bitmap;
}

}  // namespace picture_detail
