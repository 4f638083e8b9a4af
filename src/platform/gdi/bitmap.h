// In-memory bitmaps: top-down rows, each padded to a multiple of 4 bytes, in
// the pixel formats of the editor and the repacker.
//
//   pf1bit, pf4bit, pf8bit  palette indices (1 and 4 bit: first pixel in the
//                           high bits of a byte)
//   pf15bit                 16-bit words 0RRRRRGGGGGBBBBB
//   pf16bit                 16-bit words RRRRRGGGGGGBBBBB (5-6-5)
//   pf24bit                 bytes blue, green, red
//   pf32bit                 bytes blue, green, red, reserved (value 00RRGGBB)
//
// 16-bit words are little-endian in memory. A 16-bit bitmap may also hold
// 1-5-5-5 game texels as raw words; the routines that draw it read them as
// 5-6-5. New pixels (a new bitmap, a bitmap that grows) are 0, that is black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/color.h"
#include "platform/gdi/palette.h"

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// Bits per pixel of a format; pfDevice stands for the 32-bit format.
int PixelFormatBits(TPixelFormat format);

// Raised by the bitmap for a request it refuses (a scan line past the height,
// a negative size).
class EInvalidGraphicOperation : public std::runtime_error {
 public:
  explicit EInvalidGraphicOperation(const std::string& message) : std::runtime_error(message) {}
};

class TBitmap {
 public:
  // An empty 32-bit bitmap (0 x 0).
  TBitmap();
  TBitmap(int32_t width, int32_t height, TPixelFormat format);
  TBitmap(const TBitmap& other);
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(const TBitmap& other);
  TBitmap& operator=(TBitmap&& other) noexcept;
  ~TBitmap() = default;

  // Copies size, format, palette, pixels and the canvas's pen and brush.
  void Assign(const TBitmap& other) { *this = other; }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TPixelFormat PixelFormat() const { return format_; }
  int BitsPerPixel() const { return PixelFormatBits(format_); }
  bool Indexed() const { return BitsPerPixel() <= 8; }

  // Size changes keep the pixels of the overlapping area; new pixels are 0.
  void SetWidth(int32_t width) { SetSize(width, height_); }
  void SetHeight(int32_t height) { SetSize(width_, height); }
  void SetSize(int32_t width, int32_t height);
  // Converts the pixels to the new format (pfDevice: 32 bits). An indexed
  // format without a palette gets the default palette of its depth.
  void SetPixelFormat(TPixelFormat format);

  // Bytes per row: width x bits per pixel rounded up to whole 32-bit words.
  std::size_t RowPitch() const { return pitch_; }
  std::size_t ImageSize() const { return pixels_.size(); }
  // Row y from the top; a row outside 0..height - 1 raises
  // EInvalidGraphicOperation("Scan line index out of range").
  uint8_t* ScanLine(int32_t y);
  const uint8_t* ScanLine(int32_t y) const;
  // All rows, top first (RowPitch() x Height() bytes).
  std::span<uint8_t> Bits() { return pixels_; }
  std::span<const uint8_t> Bits() const { return pixels_; }

  // The colour table of an indexed bitmap (empty for the other formats).
  // Giving a palette copies its entries (at most 2^bits of them); the handle
  // stays the caller's. The format's other indices show black.
  void SetPalette(const HPALETTE& palette);
  void SetPaletteEntries(std::span<const TPaletteEntry> entries);
  std::span<const TPaletteEntry> Palette() const { return palette_; }

  // Raw pixel values; reads outside the bitmap answer 0, writes outside it are
  // dropped.
  uint32_t PixelValue(int32_t x, int32_t y) const;
  void SetPixelValue(int32_t x, int32_t y, uint32_t value);
  bool Contains(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // A colour in this bitmap's format: indexed formats take the nearest palette
  // entry; 15 and 16 bits keep the upper bits of each channel; 24 and 32 bits
  // give 00RRGGBB.
  uint32_t ColorToPixel(TColor color) const;
  // A pixel value as a colour: indexed formats through the palette (an index
  // past it is black); 5- and 6-bit channels widened by bit replication.
  TColor PixelToColor(uint32_t value) const;

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

 private:
  void Allocate(int32_t width, int32_t height, TPixelFormat format);
  void TakeCanvasState(const TBitmap& other);

  int32_t width_ = 0;
  int32_t height_ = 0;
  TPixelFormat format_ = pf32bit;
  std::size_t pitch_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<TPaletteEntry> palette_;
  TCanvas canvas_;
};
