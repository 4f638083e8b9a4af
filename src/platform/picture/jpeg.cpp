// JPEG files, through libjpeg. The library reports errors through a jump
// back to DecodeJpeg, whose frame holds no object with a destructor; a file
// that ends early (which the library would fill with grey) is refused too.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/picture/reader.h"

namespace picture_detail {
namespace {

struct TJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool ended_early;
};

extern "C" void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

extern "C" void JpegMessage(j_common_ptr info, int level) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) error->ended_early = true;
}

// Decodes into the 24-bit bitmap, sized once the header is read. Answers
// nullptr on success, else the reason.
const char* DecodeJpeg(std::span<const uint8_t> data, TJpegError& error, TBitmap& bitmap) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegMessage;
  error.ended_early = false;
  error.message[0] = '\0';
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return error.message;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
    jpeg_destroy_decompress(&info);
    return "CMYK pictures are not supported";
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0 ||
      info.output_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
      info.output_height > static_cast<JDIMENSION>(kMaxPictureSide) ||
      int64_t{info.output_width} * info.output_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&info);
    return "unsupported size or colour layout";
  }
  bitmap.SetSize(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = bitmap.ScanLine(static_cast<int32_t>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
    if (error.ended_early) break;
  }
  if (!error.ended_early) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return error.ended_early ? "the file ends early" : nullptr;
}

}  // namespace

TBitmap ReadJpeg(std::span<const uint8_t> data) {
  if (data.empty()) throw EPictureError("JPEG picture is truncated");
  TJpegError error;
  TBitmap bitmap(0, 0, pf24bit);
  const char* failure = DecodeJpeg(data, error, bitmap);
  if (failure != nullptr) throw EPictureError(std::string("JPEG picture is not valid: ") + failure);
  // libjpeg gives red, green, blue; the bitmap keeps blue, green, red.
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) std::swap(row[3 * x], row[3 * x + 2]);
  }
  return bitmap;
}

}  // namespace picture_detail
