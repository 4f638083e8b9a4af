// PNG files, through libpng's simplified reading interface (which checks the
// file against its end itself and reports errors without jumping).
#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/picture/reader.h"

namespace picture_detail {

namespace {

// Walks the chunks up to IEND, so that a file cut anywhere, even after its
// last image data, is refused.
void CheckChunks(std::span<const uint8_t> data) {
  TPictureReader in(data, "PNG");
  in.Skip(8);
  for (;;) {
    const auto length = in.Bytes(4);
    const auto type = in.Bytes(4);
    const uint32_t n = (uint32_t{length[0]} << 24) | (uint32_t{length[1]} << 16) | (uint32_t{length[2]} << 8) | length[3];
    in.Skip(std::size_t{n} + 4);
    if (std::memcmp(type.data(), "IEND", 4) == 0) return;
  }
}

}  // namespace

TBitmap ReadPng(std::span<const uint8_t> data) {
  // A file that does not begin as a PNG file does is no PNG picture at all,
  // whatever its length; one cut inside the signature is a truncated one.
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data.empty() || std::memcmp(data.data(), kSignature, std::min(data.size(), sizeof kSignature)) != 0)
    throw EPictureError("The file is not a PNG picture");
  CheckChunks(data);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
    throw EPictureError(std::string("PNG picture is not valid: ") + image.message);
  struct Guard {
    png_image* image;
    ~Guard() { png_image_free(image); }
  } guard{&image};
  CheckPictureSize(image.width, image.height, "PNG");
  // Transparent pictures are laid over black; the rest keep their colours.
  image.format = PNG_FORMAT_BGR;
  TBitmap bitmap(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), pf24bit);
  const png_color black = {0, 0, 0};
  const auto stride = static_cast<png_int_32>(bitmap.RowPitch());
  if (!png_image_finish_read(&image, &black, bitmap.Bits().data(), stride, nullptr))
    throw EPictureError(std::string("PNG picture is not valid: ") + image.message);
  return bitmap;
}

}  // namespace picture_detail
