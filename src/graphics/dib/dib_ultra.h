// Memory drawing surfaces of the 2D views: a top-down device-independent
// bitmap in one of seven pixel formats, with a canvas to draw on.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/palette.h"

// The pixel formats of a surface.
enum TDIBUltraFormat : uint8_t {
  dibMono = 0,        // 1 bit, palette index
  dib16Colors = 1,    // 4 bits, palette index
  dib256Colors = 2,   // 8 bits, palette index
  dibRGB555 = 3,      // 16 bits, 0 RRRRR GGGGG BBBBB
  dibRGB565 = 4,      // 16 bits, RRRRR GGGGGG BBBBB (masks F800, 07E0, 001F)
  dibRGB24 = 5,       // bytes blue, green, red
  dibRGB32 = 6,       // bytes blue, green, red, reserved
};

inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_BITFIELDS = 3;

// The header that describes a surface's pixels.
struct TBitmapInfoHeader {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;  // negative: rows run top to bottom
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 0;
  uint32_t biCompression = BI_RGB;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

// Raised when a surface cannot be made.
class DIB_ERROR : public std::runtime_error {
 public:
  DIB_ERROR();
};

class TDIBUltra {
 public:
  // A width x height surface; formats 0 to 2 take the palette (its first
  // 2, 16 or 256 entries) or, without one, the format's default palette;
  // formats 3 to 6 ignore it. Raises DIB_ERROR when the surface cannot be
  // made (a side of 0 or less, or above 65535, or no memory for it).
  TDIBUltra(int32_t width, int32_t height, TDIBUltraFormat format, const TLogPalette* palette = nullptr);
  virtual ~TDIBUltra() = default;
  TDIBUltra(const TDIBUltra&) = delete;
  TDIBUltra& operator=(const TDIBUltra&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TDIBUltraFormat Format() const { return format_; }
  int BitsPerPixel() const { return bits_; }
  // Bytes per row, a multiple of 4; also counted in 16-bit words.
  int32_t Pitch() const { return pitch_; }
  int32_t PitchWords() const { return pitch_ / 2; }
  int32_t ImageSize() const { return static_cast<int32_t>(header_.biSizeImage); }
  const TBitmapInfoHeader& Header() const { return header_; }
  // Formats 0 to 2: the palette indices 0, 1, 2, ...; format 4: the three
  // colour masks; empty otherwise.
  const std::vector<uint32_t>& ColorTable() const { return color_table_; }
  // The logical palette of formats 0 to 2 (empty otherwise).
  std::span<const TPaletteEntry> Palette() const { return bitmap_.Palette(); }
  // The pixel memory: rows top first, Pitch() bytes each.
  std::span<uint8_t> Bits() { return bitmap_.Bits(); }
  std::span<const uint8_t> Bits() const { return bitmap_.Bits(); }
  TRect ClipRect() const { return clip_; }
  TColor BrushColor() const { return brush_color_; }
  bool Valid() const { return valid_; }

  TCanvas& Canvas() { return bitmap_.Canvas(); }
  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }

  // Copies width x height pixels from (source_x, source_y) of the surface to
  // (x, y) of the canvas. A negative source corner is moved to 0, the
  // destination moving and the size shrinking with it; whatever lies outside
  // the surface or the canvas is left out.
  void DrawTo(int32_t x, int32_t y, int32_t width, int32_t height, TCanvas& canvas, int32_t source_x,
              int32_t source_y) const;
  // Copies a rectangle of the surface to the same place on the canvas.
  void DrawTo(const TRect& rect, TCanvas& canvas) const;
  // Copies the whole source surface onto this one with its top left corner at
  // (x, y), clipped to this surface.
  void Draw(int32_t x, int32_t y, const TDIBUltra& source);
  // Fills the whole surface with the brush colour.
  void Clear();
  // A colour (00BBGGRR) as a pixel value of the surface's format.
  uint32_t ColorToPixel(TColor color) const;
  void SetBrushColor(TColor color);

 private:
  int32_t width_;
  int32_t height_;
  TDIBUltraFormat format_;
  int bits_;
  int32_t pitch_;
  TBitmapInfoHeader header_;
  std::vector<uint32_t> color_table_;
  TBitmap bitmap_;
  TRect clip_;
  TColor brush_color_ = clWhite;
  bool valid_ = false;
};
