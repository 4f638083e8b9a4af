/*
 * Maps file extensions to format readers and loads pictures from disk or from memory. LoadPicture
 * takes the lower-case extension from the name and refuses an unknown one before touching the
 * file. It then reads the whole file, up to 1 GiB, and hands the bytes to LoadPictureFromMemory,
 * which dispatches through the kFormats table to the matching reader. The same table feeds
 * PictureExtensions and IsPictureFile, and CheckPictureSize holds the size limits that the readers
 * share.
 */
#include "platform/picture/picture.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/file/safefile.h"
#include "platform/picture/reader.h"

namespace {

using Reader = TBitmap (*)(std::span<const uint8_t>);

struct TPictureFormat {
  const char* extension;
  Reader reader;
};

// Several extensions share one reader. Lookup is a linear scan that compares lower-case strings,
// so an entry is only found if its extension is written in lower case here.
constexpr TPictureFormat kFormats[] = {
    {"bmp", picture_detail::ReadBmp},   {"dib", picture_detail::ReadBmp},
    {"rle", picture_detail::ReadBmp},   {"tga", picture_detail::ReadTga},
    {"targa", picture_detail::ReadTga}, {"vda", picture_detail::ReadTga},
    {"icb", picture_detail::ReadTga},   {"vst", picture_detail::ReadTga},
    {"pcx", picture_detail::ReadPcx},   {"pcc", picture_detail::ReadPcx},
    {"png", picture_detail::ReadPng},   {"jpg", picture_detail::ReadJpeg},
    {"jpeg", picture_detail::ReadJpeg}, {"jpe", picture_detail::ReadJpeg},
    {"jfif", picture_detail::ReadJpeg}, {"tif", picture_detail::ReadTiff},
    {"tiff", picture_detail::ReadTiff},
};

// Whole picture files above this size are refused unread.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{1} << 30;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string ExtensionOf(std::string_view file_name) {
  const std::size_t slash = file_name.find_last_of("/\\");
  const std::size_t dot = file_name.rfind('.');
  // A dot inside a directory name does not count: "dir.v2/readme" gives "", which matches no
  // format. "a.PNG" gives "png", and "file." gives "".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return Lower(file_name.substr(dot + 1));
}

const TPictureFormat* FindFormat(std::string_view extension) {
  // Lowered here as well because LoadPictureFromMemory receives the extension straight from its
  // caller, for example "JPG".
  const std::string lower = Lower(extension);
  for (const TPictureFormat& f : kFormats)
    if (lower == f.extension) return &f;
  return nullptr;
}

}  // namespace

namespace picture_detail {

void CheckPictureSize(int64_t width, int64_t height, const char* format) {
  if (width <= 0 || height <= 0)
    throw EPictureError(std::string(format) + " picture is not valid: empty image");
  // Both sides are checked before the product, for example 8192 x 8192 = 2^26 passes while 8193 x
  // 8192 is refused as too large.
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
    throw EPictureError(std::string(format) + " picture is too large");
}

}  // namespace picture_detail

const std::vector<std::string>& PictureExtensions() {
  // Built on the first call, in table order.
  static const std::vector<std::string> extensions = [] {
    std::vector<std::string> list;
    for (const TPictureFormat& f : kFormats) list.emplace_back(f.extension);
    return list;
  }();
  return extensions;
}

bool IsPictureFile(std::string_view file_name) { return FindFormat(ExtensionOf(file_name)) != nullptr; }

TBitmap LoadPictureFromMemory(std::span<const uint8_t> data, std::string_view extension) {
  const TPictureFormat* format = FindFormat(extension);
  if (format == nullptr) throw EPictureError("Unknown picture file extension (." + std::string(extension) + ")");
  return format->reader(data);
}

TBitmap LoadPicture(const std::string& file_name) {
  const std::string extension = ExtensionOf(file_name);
  if (FindFormat(extension) == nullptr)
    throw EPictureError("Unknown picture file extension (." + extension + ")");
  std::unique_ptr<uint8_t[]> bytes;
  std::size_t size = 0;
  std::string error;
  // A nonzero answer means failure, and the reason is left in error.
  if (ReadWholeFileBlock(file_name, bytes, size, kMaxPictureFileBytes, &error) != 0) throw EPictureError(error);
  return LoadPictureFromMemory(std::span<const uint8_t>(bytes.get(), size), extension);
}
