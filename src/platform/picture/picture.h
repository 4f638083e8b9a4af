// The picture loader: opens picture files into bitmaps, choosing the reader by
// the file's extension (case ignored).
//
//   bmp, dib, rle          Windows bitmaps: 1, 4, 8 bits with a colour table
//                          (RLE8/RLE4 too), 16 (5-5-5 or bit fields), 24, 32
//   tga, targa, vda, icb,  Targa: colour-mapped 8 bits, true colour 15/16, 24,
//   vst                    32, grey 8; plain or run-length packed
//   pcx, pcc               PCX: 8 bits with the 256-colour table, 24 bits in
//                          three planes, 1 bit, 16 colours in four planes
//   png                    through libpng
//   jpg, jpeg, jpe, jfif   through libjpeg
//   tif, tiff              through libtiff
//
// Indexed pictures arrive as 1-, 4- or 8-bit bitmaps with their palette, 5-5-5
// pictures as 15-bit bitmaps, 5-6-5 ones as 16-bit bitmaps, everything else as
// 24-bit bitmaps (32-bit ones with a fourth byte: the alpha of the picture, or
// 0). PNG and TIFF pictures with transparency are laid over black.
//
// Every reader checks every read against the end of the file: a truncated or
// damaged picture raises EPictureError, it is never read past its end.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/bitmap.h"

class EPictureError : public std::runtime_error {
 public:
  explicit EPictureError(const std::string& message) : std::runtime_error(message) {}
};

// The extensions the loader opens, lower case, without the dot.
const std::vector<std::string>& PictureExtensions();
// Whether the file name ends in one of them.
bool IsPictureFile(std::string_view file_name);

// Reads the picture file; raises EPictureError when the file cannot be read,
// its extension is unknown or its contents are not a valid picture.
TBitmap LoadPicture(const std::string& file_name);
// The same over a picture already in memory, the extension given without dot.
TBitmap LoadPictureFromMemory(std::span<const uint8_t> data, std::string_view extension);

// Pictures larger than this on either side, or with more pixels in all, are
// refused before anything is allocated.
inline constexpr int32_t kMaxPictureSide = 32768;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;
