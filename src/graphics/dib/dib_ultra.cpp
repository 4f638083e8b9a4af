/*
 * Creates a surface's pixels as a bitmap of the matching pixel format, and keeps a header and
 * colour table that describe them. Copying and filling go through the bitmap's canvas. The
 * constructor validates and creates the bitmap first, turning its failures into DIB_ERROR, then
 * reads pitch and image size back from it.
 */
#include "graphics/dib/dib_ultra.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

TPixelFormat PixelFormatOf(TDIBUltraFormat format) {
  switch (format) {
    case dibMono: return pf1bit;
    case dib16Colors: return pf4bit;
    case dib256Colors: return pf8bit;
    case dibRGB555: return pf15bit;
    case dibRGB565: return pf16bit;
    case dibRGB24: return pf24bit;
    case dibRGB32: return pf32bit;
  }
  // A format outside the seven gives 16 bits here; MakeSection rejects it afterwards.
  return pf16bit;
}

// The section's pixels, or DIB_ERROR when they cannot be had.
TBitmap MakeSection(int32_t width, int32_t height, TDIBUltraFormat format) {
  // Checked before any allocation. Both bitmap failures below also become DIB_ERROR, so callers
  // catch one type.
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || format > dibRGB32) throw DIB_ERROR();
  try {
    return TBitmap(width, height, PixelFormatOf(format));
  } catch (const EInvalidGraphicOperation&) {
    throw DIB_ERROR();
  } catch (const std::bad_alloc&) {
    throw DIB_ERROR();
  }
}

}  // namespace

DIB_ERROR::DIB_ERROR()
    : std::runtime_error("DIB ERROR :\rCan NOT create DIB ? ? !\rImpossible de cr\u00e9er une image tampon ? ? !") {}

TDIBUltra::TDIBUltra(int32_t width, int32_t height, TDIBUltraFormat format, const TLogPalette* palette)
    : width_(width),
      height_(height),
      format_(format),
      bits_(PixelFormatBits(PixelFormatOf(format))),
      pitch_(0),
      bitmap_(MakeSection(width, height, format)),
      clip_(Rect(0, 0, width - 1, height - 1)) {
  // Pitch and image size come from the bitmap, so they follow its row alignment.
  pitch_ = static_cast<int32_t>(bitmap_.RowPitch());
  header_.biWidth = width;
  header_.biHeight = -height;
  header_.biBitCount = static_cast<uint16_t>(bits_);
  // Only 565 needs masks; 555 is the layout BI_RGB implies at 16 bits.
  header_.biCompression = format == dibRGB565 ? BI_BITFIELDS : BI_RGB;
  header_.biSizeImage = static_cast<uint32_t>(bitmap_.ImageSize());
  if (bits_ <= 8) {
    // 1, 4 or 8 bits give 2, 16 or 256 entries. A longer palette is cut to that many; a shorter
    // one sets only its own entries.
    const std::size_t size = std::size_t{1} << bits_;
    if (palette != nullptr && !palette->palPalEntry.empty()) {
      bitmap_.SetPaletteEntries(std::span<const TPaletteEntry>(palette->palPalEntry)
                                    .first(std::min(size, palette->palPalEntry.size())));
    }
    // The section is made with palette indices: one entry for every index
    // of the format, whatever the size of the palette.
    for (std::size_t i = 0; i < size; ++i) color_table_.push_back(static_cast<uint32_t>(i));
  } else if (format == dibRGB565) {
    color_table_ = {0xF800, 0x07E0, 0x001F};
  }
  bitmap_.Canvas().Brush.Color = brush_color_;
  valid_ = true;
}

void TDIBUltra::DrawTo(int32_t x, int32_t y, int32_t width, int32_t height, TCanvas& canvas, int32_t source_x,
                       int32_t source_y) const {
  if (!valid_) return;
  // For example, x 10, width 20 and source_x -5 become x 15, width 15 and source_x 0.
  if (source_x < 0) {
    x -= source_x;
    width += source_x;
    source_x = 0;
  }
  if (source_y < 0) {
    y -= source_y;
    height += source_y;
    source_y = 0;
  }
  if (width <= 0 || height <= 0) return;
  // Nothing beyond the surface can be copied: the size shrinks to what it has.
  width = static_cast<int32_t>(std::min<int64_t>(width, int64_t{width_} - source_x));
  height = static_cast<int32_t>(std::min<int64_t>(height, int64_t{height_} - source_y));
  if (width <= 0 || height <= 0) return;
  // Right and bottom are clamped to INT32_MAX. The source rectangle is sized by the clamped right
  // - x, so both rectangles stay the same size.
  const auto right = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, INT32_MAX));
  const auto bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, INT32_MAX));
  canvas.CopyRect(Rect(x, y, right, bottom), bitmap_.Canvas(),
                  Rect(source_x, source_y, source_x + (right - x), source_y + (bottom - y)));
}

void TDIBUltra::DrawTo(const TRect& rect, TCanvas& canvas) const {
  DrawTo(rect.Left, rect.Top, rect.Width(), rect.Height(), canvas, rect.Left, rect.Top);
}

void TDIBUltra::Draw(int32_t x, int32_t y, const TDIBUltra& source) { bitmap_.Canvas().Draw(x, y, source.bitmap_); }

void TDIBUltra::Clear() { bitmap_.Canvas().FillRectSolid(Rect(0, 0, width_, height_), brush_color_); }

// The top byte is dropped so only 00BBGGRR is converted.
uint32_t TDIBUltra::ColorToPixel(TColor color) const { return bitmap_.ColorToPixel(color & 0x00FFFFFF); }

void TDIBUltra::SetBrushColor(TColor color) {
  // An unchanged colour returns early without touching the canvas brush.
  if (color == brush_color_) return;
  brush_color_ = color;
  bitmap_.Canvas().Brush.Color = color;
}
