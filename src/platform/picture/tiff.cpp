// TIFF files, through libtiff reading from memory: every read and seek of the
// library goes through TMemoryTiff, which never leaves the buffer.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/picture/reader.h"

namespace picture_detail {
namespace {

// The in-memory file that libtiff reads through. pos is the offset of the next read and may equal
// the data size.
struct TMemoryTiff {
  std::span<const uint8_t> data;
  uint64_t pos = 0;
};

// Near the end, a read copies only what remains and answers 0 once pos reaches the end, never
// copying past the span.
tmsize_t TiffRead(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<TMemoryTiff*>(handle);
  if (size <= 0 || file->pos >= file->data.size()) return 0;
  const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(size), file->data.size() - file->pos);
  std::memcpy(buffer, file->data.data() + file->pos, n);
  file->pos += n;
  return static_cast<tmsize_t>(n);
}

// The picture is opened for reading only, so writes report nothing written.
tmsize_t TiffWrite(thandle_t, void*, tmsize_t) { return 0; }

// Any whence other than SEEK_CUR or SEEK_END counts from the start. A target that wraps around or
// lies past the end answers -1 and leaves pos unchanged; landing exactly on the end is allowed.
toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<TMemoryTiff*>(handle);
  uint64_t base = 0;
  if (whence == SEEK_CUR) base = file->pos;
  if (whence == SEEK_END) base = file->data.size();
  const uint64_t target = base + offset;
  if (target < base || target > file->data.size()) return static_cast<toff_t>(-1);
  file->pos = target;
  return target;
}

int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t handle) { return static_cast<TMemoryTiff*>(handle)->data.size(); }
// Answering 0 offers no mapped view, so libtiff reads through TiffRead.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

// libtiff reports through process-wide handlers; the loader keeps the last
// message of the running thread instead of printing it.
thread_local std::string last_tiff_error;

void TiffError(const char* module, const char* format, va_list args) {
  char text[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Messages longer than the buffer are cut to 511 characters.
  std::vsnprintf(text, sizeof text, format, args);
#pragma GCC diagnostic pop
  last_tiff_error = std::string(module != nullptr ? module : "") + (module != nullptr ? ": " : "") + text;
}

// Warnings are discarded.
void TiffWarning(const char*, const char*, va_list) {}

// Closes the handle on every exit after a successful open, including the throws below.
struct TTiffCloser {
  TIFF* tiff;
  ~TTiffCloser() { TIFFClose(tiff); }
};

}  // namespace

TBitmap ReadTiff(std::span<const uint8_t> data) {
  // The handlers are process-wide and are installed once, on the first call; a function-local
  // static is initialised only once even when first calls run concurrently.
  static const bool handlers_set = [] {
    TIFFSetErrorHandler(TiffError);
    TIFFSetWarningHandler(TiffWarning);
    return true;
  }();
  (void)handlers_set;
  // Cleared so that only errors raised for this picture count.
  last_tiff_error.clear();

  TMemoryTiff file{data, 0};
  TIFF* tiff = TIFFClientOpen("picture", "rm", &file, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                              TiffMap, TiffUnmap);
  // A failed open answers null, and the reason is whatever TiffError last recorded.
  if (tiff == nullptr) throw EPictureError("TIFF picture is not valid: " + last_tiff_error);
  TTiffCloser closer{tiff};
  uint32_t width = 0;
  uint32_t height = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  // If a tag is missing its value stays 0, and CheckPictureSize refuses the picture as empty.
  CheckPictureSize(width, height, "TIFF");
  char reason[1024];
  if (!TIFFRGBAImageOK(tiff, reason)) throw EPictureError(std::string("TIFF picture is not valid: ") + reason);
  std::vector<uint32_t> rgba(std::size_t{width} * height);
  // Any error reported while reading fails the load, even when the call itself answers success.
  if (!TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 1) ||
      !last_tiff_error.empty())
    throw EPictureError("TIFF picture is not valid: " + last_tiff_error);
  // Pixels come as A, B, G, R from the high byte, with any transparency
  // already laid over black.
  TBitmap bitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), pf24bit);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = rgba[std::size_t{y} * width + x];
      bitmap.SetPixelValue(static_cast<int32_t>(x), static_cast<int32_t>(y),
                           (TIFFGetR(p) << 16) | (TIFFGetG(p) << 8) | TIFFGetB(p));
    }
  }
  return bitmap;
}

}  // namespace picture_detail
