// Little-endian record reading and writing over memory buffers.
//
// TByteReader never reads past its buffer: a read that does not fit sets the
// sticky failure flag, yields zeros (the destination of ReadBytes is zero
// filled) and leaves the position at the end. Callers check Ok() at the edge
// of a record or file. TByteWriter appends to a growing byte vector.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

class TByteReader {
 public:
  TByteReader() = default;
  explicit TByteReader(std::span<const uint8_t> data) : data_(data) {}
  TByteReader(const void* data, std::size_t size)
      : data_(static_cast<const uint8_t*>(data), size) {}

  bool Ok() const { return ok_; }
  bool Failed() const { return !ok_; }
  void Fail() { ok_ = false; }
  std::size_t Pos() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  std::span<const uint8_t> Data() const { return data_; }

  // Moves to an absolute offset; past the end fails and moves to the end.
  void Seek(std::size_t pos) {
    if (pos > data_.size()) {
      ok_ = false;
      pos_ = data_.size();
    } else {
      pos_ = pos;
    }
  }
  void Skip(std::size_t n) { Take(n); }
  // Whether n more bytes are there (does not fail).
  bool Has(std::size_t n) const { return ok_ && n <= Remaining(); }

  uint8_t ReadU8() { return Get<uint8_t>(); }
  int8_t ReadI8() { return static_cast<int8_t>(Get<uint8_t>()); }
  uint16_t ReadU16() { return Get<uint16_t>(); }
  int16_t ReadI16() { return static_cast<int16_t>(Get<uint16_t>()); }
  uint32_t ReadU32() { return Get<uint32_t>(); }
  int32_t ReadI32() { return static_cast<int32_t>(Get<uint32_t>()); }
  float ReadF32() { return std::bit_cast<float>(Get<uint32_t>()); }

  void ReadBytes(void* dest, std::size_t n) {
    const uint8_t* p = Take(n);
    if (n == 0) return;
    if (p != nullptr) {
      std::memcpy(dest, p, n);
    } else {
      std::memset(dest, 0, n);
    }
  }
  // A view of the next n bytes (empty on failure).
  std::span<const uint8_t> ReadSpan(std::size_t n) {
    const uint8_t* p = Take(n);
    return p != nullptr ? std::span<const uint8_t>(p, n) : std::span<const uint8_t>();
  }
  // Counts read from a file are checked against what is left before anything
  // is allocated: count x element size must fit in the remaining bytes.
  bool CanRead(uint64_t count, std::size_t element_size) {
    if (element_size != 0 && count > Remaining() / element_size) {
      ok_ = false;
      pos_ = data_.size();
      return false;
    }
    return ok_;
  }

 private:
  const uint8_t* Take(std::size_t n) {
    if (!ok_ || n > Remaining()) {
      ok_ = false;
      pos_ = data_.size();
      return nullptr;
    }
    const uint8_t* p = data_.data() + pos_;
    pos_ += n;
    return p;
  }
  template <class T>
  T Get() {
    const uint8_t* p = Take(sizeof(T));
    if (p == nullptr) return 0;
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | (static_cast<T>(p[i]) << (8 * i)));
    return v;
  }

  std::span<const uint8_t> data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class TByteWriter {
 public:
  TByteWriter() = default;
  explicit TByteWriter(std::size_t reserve) { bytes_.reserve(reserve); }

  void WriteU8(uint8_t v) { bytes_.push_back(v); }
  void WriteI8(int8_t v) { WriteU8(static_cast<uint8_t>(v)); }
  void WriteU16(uint16_t v) { Put(v); }
  void WriteI16(int16_t v) { Put(static_cast<uint16_t>(v)); }
  void WriteU32(uint32_t v) { Put(v); }
  void WriteI32(int32_t v) { Put(static_cast<uint32_t>(v)); }
  void WriteF32(float v) { Put(std::bit_cast<uint32_t>(v)); }
  void WriteBytes(const void* src, std::size_t n) {
    if (n == 0) return;
    const auto* p = static_cast<const uint8_t*>(src);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  void WriteBytes(std::span<const uint8_t> src) { bytes_.insert(bytes_.end(), src.begin(), src.end()); }
  void WriteZeros(std::size_t n) { bytes_.resize(bytes_.size() + n, 0); }

  // Overwrites bytes already written (a count or offset known later).
  void PatchU16(std::size_t at, uint16_t v) { PatchLE(at, v); }
  void PatchU32(std::size_t at, uint32_t v) { PatchLE(at, v); }
  void PatchI32(std::size_t at, int32_t v) { PatchLE(at, static_cast<uint32_t>(v)); }

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  template <class T>
  void Put(T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  template <class T>
  void PatchLE(std::size_t at, T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes_.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
  }

  std::vector<uint8_t> bytes_;
};
