// Bounds-checked reading of a picture in memory, for the readers of the
// loader: a read past the end raises EPictureError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/picture/picture.h"

namespace picture_detail {

// A cursor over a byte span. Each read advances pos_ and throws "truncated" before going past the
// end, and multi-byte values are little-endian. Spans returned by Bytes point into the caller's
// data, so they stay usable only as long as that data does.
class TPictureReader {
 public:
  TPictureReader(std::span<const uint8_t> data, const char* format) : data_(data), format_(format) {}

  std::size_t Pos() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Remaining() const { return data_.size() - pos_; }

  void Seek(std::size_t pos) {
    // Seeking to exactly the end is allowed; only a read after it throws.
    if (pos > data_.size()) Truncated();
    pos_ = pos;
  }
  void Skip(std::size_t n) { Take(n); }
  uint8_t U8() { return *Take(1); }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    // Low byte first, so bytes 0x34 0x12 give 0x1234.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  std::span<const uint8_t> Bytes(std::size_t n) { return {Take(n), n}; }

  // format_ names the format in every message, for example "PCX picture is truncated".
  [[noreturn]] void Truncated() const { throw EPictureError(std::string(format_) + " picture is truncated"); }
  [[noreturn]] void Invalid(const std::string& why) const {
    throw EPictureError(std::string(format_) + " picture is not valid: " + why);
  }

 private:
  const uint8_t* Take(std::size_t n) {
    // Compared against Remaining rather than pos_ + n, so a huge n cannot wrap around and pass.
    if (n > Remaining()) Truncated();
    const uint8_t* p = data_.data() + pos_;
    pos_ += n;
    return p;
  }

  std::span<const uint8_t> data_;
  std::size_t pos_ = 0;
  const char* format_;
};

// Refuses sizes the loader does not take (zero, negative or too large).
void CheckPictureSize(int64_t width, int64_t height, const char* format);

TBitmap ReadBmp(std::span<const uint8_t> data);
TBitmap ReadTga(std::span<const uint8_t> data);
TBitmap ReadPcx(std::span<const uint8_t> data);
TBitmap ReadPng(std::span<const uint8_t> data);
TBitmap ReadJpeg(std::span<const uint8_t> data);
TBitmap ReadTiff(std::span<const uint8_t> data);

}  // namespace picture_detail
