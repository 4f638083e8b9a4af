#include "platform/picture/png_writer.h"

#include <png.h>

#include <new>

#include "platform/file/safefile.h"

namespace {

// libpng's output: the encoded bytes go to the vector behind the io pointer.
// A failed growth ends the encoding through png_error once the exception is
// done with, so no C++ frame with live objects is jumped over.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto& out = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out.insert(out.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

// libpng reports errors through longjmp; the encoding below keeps no object
// with a destructor alive across the calls that may jump.
bool EncodeRows(std::vector<uint8_t>& out, int width, int height, const std::vector<uint8_t>& rgb, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng could not encode the picture";
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * stride));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SavePngRgb(const std::string& fileName, int width, int height, const std::vector<uint32_t>& pixels,
                std::string& error) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    error = "no picture to write";
    return false;
  }
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  std::vector<uint8_t> encoded;
  if (!EncodeRows(encoded, width, height, rgb, error)) return false;
  // Written whole under a temporary name and renamed over the file: a failed
  // write leaves an existing file as it was.
  return SafeReplaceFile(fileName, encoded, &error);
}
