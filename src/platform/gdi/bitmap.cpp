/*
 * Holds a bitmap as one byte vector of padded top-down rows, plus a palette for indexed formats,
 * and a canvas bound to this bitmap. Allocate is where size, format and pitch are set and the
 * pixels zeroed; the sized constructor, SetSize and SetPixelFormat all go through it. PixelValue
 * and SetPixelValue pack raw values per format, and ColorToPixel and PixelToColor map those values
 * to colours. Copies and moves take the other canvas's pen, brush and pen position, while the
 * canvas itself stays bound to its own bitmap.
 */
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/pixel/pixel.h"

namespace {

// Larger pictures than this are refused instead of exhausting memory.
constexpr std::size_t kMaxImageBytes = std::size_t{1} << 30;

// Rounds the row's bit count up to whole 32-bit words, in bytes. Width 10 at 24 bits is 240 bits,
// (240 + 31) / 32 = 8 words, 32 bytes.
std::size_t PitchFor(int32_t width, int bits) {
  return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

}  // namespace

int PixelFormatBits(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    // pf15bit uses a whole 16-bit word per pixel, as pf16bit does.
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pfDevice:
    case pf32bit: return 32;
  }
  return 32;
}

TBitmap::TBitmap() : canvas_(this) {}

TBitmap::TBitmap(int32_t width, int32_t height, TPixelFormat format) : canvas_(this) {
  if (format == pfDevice) format = pf32bit;
  format_ = format;
  // The palette is set before Allocate, which never touches it.
  if (Indexed()) {
    const auto defaults = DefaultPalette(BitsPerPixel());
    palette_.assign(defaults.begin(), defaults.end());
  }
  Allocate(width, height, format);
}

TBitmap::TBitmap(const TBitmap& other) : canvas_(this) { *this = other; }

TBitmap::TBitmap(TBitmap&& other) noexcept : canvas_(this) { *this = std::move(other); }

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    pitch_ = other.pitch_;
    pixels_ = other.pixels_;
    palette_ = other.palette_;
    TakeCanvasState(other);
  }
  return *this;
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this != &other) {
    // The moved-from bitmap is left 0 x 0, with no pixels or palette, but keeps its format.
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    format_ = other.format_;
    pitch_ = std::exchange(other.pitch_, 0);
    pixels_ = std::exchange(other.pixels_, {});
    palette_ = std::exchange(other.palette_, {});
    TakeCanvasState(other);
  }
  return *this;
}

void TBitmap::TakeCanvasState(const TBitmap& other) {
  canvas_.Pen = other.canvas_.Pen;
  canvas_.Brush = other.canvas_.Brush;
  canvas_.PenPos = other.canvas_.PenPos;
}

void TBitmap::Allocate(int32_t width, int32_t height, TPixelFormat format) {
  if (width < 0 || height < 0) throw EInvalidGraphicOperation("Invalid bitmap size");
  const std::size_t pitch = PitchFor(width, PixelFormatBits(format));
  // Dividing instead of multiplying keeps pitch * height from overflowing; anything over 1 GiB is
  // refused before a field is stored, so a failed Allocate leaves the bitmap as it was.
  if (height != 0 && pitch > kMaxImageBytes / static_cast<std::size_t>(height))
    throw EInvalidGraphicOperation("Out of system resources");
  width_ = width;
  height_ = height;
  format_ = format;
  pitch_ = pitch;
  pixels_.assign(pitch * static_cast<std::size_t>(height), 0);
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return;
  // Moving out empties this bitmap, so palette and canvas state are copied back. If Allocate
  // throws, moving old back restores the bitmap whole.
  TBitmap old(std::move(*this));
  palette_ = old.palette_;
  TakeCanvasState(old);
  try {
    Allocate(width, height, old.format_);
  } catch (...) {
    *this = std::move(old);
    throw;
  }
  const int32_t w = std::min(width, old.width_);
  const int32_t h = std::min(height, old.height_);
  // At 8 bits and more, each row's overlap is one byte run: shrinking a 24-bit bitmap from 10 to 6
  // wide copies 6 * 3 = 18 bytes per row. Pixels of 1 and 4 bits share bytes, so they are copied
  // one value at a time.
  if (BitsPerPixel() >= 8) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(BitsPerPixel() / 8);
    for (int32_t y = 0; y < h; ++y) std::memcpy(ScanLine(y), old.ScanLine(y), bytes);
  } else {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) SetPixelValue(x, y, old.PixelValue(x, y));
  }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pfDevice) format = pf32bit;
  if (format == format_) return;
  TBitmap converted;
  converted.format_ = format;
  // An indexed target keeps at most 2^bits of the old entries: going from 8 to 4 bits keeps the
  // first 16. A non-indexed source, or one with no palette, gets the default palette of the new
  // depth.
  if (PixelFormatBits(format) <= 8) {
    const std::size_t limit = std::size_t{1} << PixelFormatBits(format);
    if (Indexed() && !palette_.empty()) {
      converted.palette_.assign(palette_.begin(),
                                palette_.begin() + static_cast<std::ptrdiff_t>(std::min(limit, palette_.size())));
    } else {
      const auto defaults = DefaultPalette(PixelFormatBits(format));
      converted.palette_.assign(defaults.begin(), defaults.end());
    }
  }
  converted.Allocate(width_, height_, format);
  // Drawing this bitmap onto the converted one does the conversion. Only the data fields are then
  // taken back, so this canvas stays bound to this bitmap.
  converted.Canvas().Draw(0, 0, *this);
  width_ = converted.width_;
  height_ = converted.height_;
  format_ = converted.format_;
  pitch_ = converted.pitch_;
  pixels_ = std::move(converted.pixels_);
  palette_ = std::move(converted.palette_);
}

uint8_t* TBitmap::ScanLine(int32_t y) {
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  return pixels_.data() + static_cast<std::size_t>(y) * pitch_;
}

const uint8_t* TBitmap::ScanLine(int32_t y) const {
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  return pixels_.data() + static_cast<std::size_t>(y) * pitch_;
}

void TBitmap::SetPalette(const HPALETTE& palette) {
  if (!palette) {
    palette_.clear();
    return;
  }
  SetPaletteEntries(palette->entries);
}

void TBitmap::SetPaletteEntries(std::span<const TPaletteEntry> entries) {
  const std::size_t limit = Indexed() ? (std::size_t{1} << BitsPerPixel()) : 256;
  palette_.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(std::min(limit, entries.size())));
}

uint32_t TBitmap::PixelValue(int32_t x, int32_t y) const {
  if (!Contains(x, y)) return 0;
  const uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * pitch_;
  const auto ux = static_cast<std::size_t>(x);
  switch (format_) {
    // Pixel 0 is the byte's top bit: x = 10 reads byte 1, bit 7 - 2 = 5.
    case pf1bit: return (row[ux >> 3] >> (7 - (ux & 7))) & 1u;
    case pf4bit: return (ux & 1) ? (row[ux >> 1] & 0x0Fu) : (row[ux >> 1] >> 4);
    case pf8bit: return row[ux];
    case pf15bit:
    case pf16bit: return uint32_t{row[2 * ux]} | (uint32_t{row[2 * ux + 1]} << 8);
    case pf24bit:
      return uint32_t{row[3 * ux]} | (uint32_t{row[3 * ux + 1]} << 8) | (uint32_t{row[3 * ux + 2]} << 16);
    case pfDevice:
    case pf32bit:
      return uint32_t{row[4 * ux]} | (uint32_t{row[4 * ux + 1]} << 8) | (uint32_t{row[4 * ux + 2]} << 16) |
             (uint32_t{row[4 * ux + 3]} << 24);
  }
  return 0;
}

void TBitmap::SetPixelValue(int32_t x, int32_t y, uint32_t value) {
  if (!Contains(x, y)) return;
  uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * pitch_;
  const auto ux = static_cast<std::size_t>(x);
  switch (format_) {
    case pf1bit: {
      // Only this pixel's bit changes; the seven other pixels in the byte keep theirs.
      const auto bit = static_cast<uint8_t>(0x80u >> (ux & 7));
      row[ux >> 3] = static_cast<uint8_t>((value & 1u) ? (row[ux >> 3] | bit) : (row[ux >> 3] & ~bit));
      break;
    }
    case pf4bit: {
      uint8_t& b = row[ux >> 1];
      b = (ux & 1) ? static_cast<uint8_t>((b & 0xF0u) | (value & 0x0Fu))
                   : static_cast<uint8_t>((b & 0x0Fu) | ((value & 0x0Fu) << 4));
      break;
    }
    case pf8bit: row[ux] = static_cast<uint8_t>(value); break;
    case pf15bit:
    case pf16bit:
      row[2 * ux] = static_cast<uint8_t>(value);
      row[2 * ux + 1] = static_cast<uint8_t>(value >> 8);
      break;
    case pf24bit:
      row[3 * ux] = static_cast<uint8_t>(value);
      row[3 * ux + 1] = static_cast<uint8_t>(value >> 8);
      row[3 * ux + 2] = static_cast<uint8_t>(value >> 16);
      break;
    case pfDevice:
    case pf32bit:
      // Low byte first, so 00RRGGBB is stored as blue, green, red, 0.
      for (std::size_t i = 0; i < 4; ++i) row[4 * ux + i] = static_cast<uint8_t>(value >> (8 * i));
      break;
  }
}

uint32_t TBitmap::ColorToPixel(TColor color) const {
  const uint8_t r = GetRValue(color);
  const uint8_t g = GetGValue(color);
  const uint8_t b = GetBValue(color);
  switch (format_) {
    case pf1bit:
    case pf4bit:
    case pf8bit: return NearestPaletteIndex(palette_, color);
    case pf15bit: return Rgb888To555(r, g, b);
    case pf16bit: return Rgb888To565(r, g, b);
    case pf24bit:
    case pfDevice:
    // For pf24bit, SetPixelValue stores only the three low bytes of this value.
    case pf32bit: return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  }
  return 0;
}

TColor TBitmap::PixelToColor(uint32_t value) const {
  switch (format_) {
    case pf1bit:
    case pf4bit:
    case pf8bit: {
      // With an empty palette every index reads as black.
      if (value >= palette_.size()) return clBlack;
      const TPaletteEntry& e = palette_[value];
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    case pf15bit: {
      const TRgb8 c = Rgb555To888(static_cast<uint16_t>(value));
      return RGB(c.r, c.g, c.b);
    }
    case pf16bit: {
      const TRgb8 c = Rgb565To888(static_cast<uint16_t>(value));
      return RGB(c.r, c.g, c.b);
    }
    case pf24bit:
    case pfDevice:
    case pf32bit:
      return RGB(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
  }
  return clBlack;
}
