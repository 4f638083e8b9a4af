/*
 * Keeps textures in a vector sorted by number. Each record holds its pixels, owned or borrowed
 * from the caller, alongside the device texture made from them, so textures can be remade after a
 * device reset or made when a device appears later. Every add path ends in AddRecord, which
 * replaces any record with the same number and makes the new one current. Select finds a record by
 * binary search and makes its texture on demand. Bitmaps are stretched to power-of-two sides and
 * stored as 16-bit R5G6B5; raw blocks keep the given 15, 16, 24 or 32-bit format.
 */
#include "graphics/texture_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/pixels.h"
#include "graphics/device.h"
#include "graphics/messages.h"
#include "platform/gdi/bitmap.h"
#include "platform/picture/picture.h"

Td3dTexture_buffer TextureStore;

namespace {

TPictureLoader& PictureLoader() {
  // An empty loader makes AddFile fall back to LoadPicture.
  static TPictureLoader loader;
  return loader;
}

// 15 bits maps to A1R5G5B5, which has one alpha bit; any bit count other than 15, 16, 24 or 32 is
// refused.
bool FormatOfBits(int32_t bits, d3d8::Format& format) {
  switch (bits) {
    case 15: format = d3d8::Format::A1R5G5B5; return true;
    case 16: format = d3d8::Format::R5G6B5; return true;
    case 24: format = d3d8::Format::R8G8B8; return true;
    case 32: format = d3d8::Format::A8R8G8B8; return true;
    default: return false;
  }
}

std::unique_ptr<d3d8::Texture> MakeTexture(int32_t width, int32_t height, d3d8::Format format) {
  // No device, or a side outside 1..65535, gives no texture.
  if (!D3DDevice || width < 1 || height < 1 || width > 65535 || height > 65535) return nullptr;
  return D3DDevice->CreateTexture(width, height, format);
}

}  // namespace

int32_t NextPowerOfTwo(int32_t length) {
  // Lengths outside 1..8192 come back unchanged so callers can reject them. Otherwise the result
  // is the smallest power of two from 2 up: 100 gives 128, and 1 gives 2.
  if (length < 1 || length > 8192) return length;
  int32_t side = 2;
  while (side < length) side *= 2;
  return side;
}

Td3dTexture_buffer::~Td3dTexture_buffer() { Destroy(); }

void Td3dTexture_buffer::SetPictureLoader(TPictureLoader loader) { PictureLoader() = std::move(loader); }

// The binary search relies on records_ staying in ascending Number order, which Insert keeps by
// inserting at this same position.
size_t Td3dTexture_buffer::LowerBound(int32_t number) const {
  auto it = std::lower_bound(records_.begin(), records_.end(), number,
                             [](const ttexture_record& r, int32_t n) { return r.Number < n; });
  return static_cast<size_t>(it - records_.begin());
}

const ttexture_record* Td3dTexture_buffer::Find(int32_t number) const {
  const size_t at = LowerBound(number);
  if (at < records_.size() && records_[at].Number == number) return &records_[at];
  return nullptr;
}

void Td3dTexture_buffer::Select(int32_t number) {
  const size_t at = LowerBound(number);
  // If a found record has no texture and a device exists, a texture is made now; if that fails,
  // current_ becomes nullptr while currentNumber_ still names the number.
  ttexture_record* record = at < records_.size() && records_[at].Number == number ? &records_[at] : nullptr;
  if (record && D3DDevice) MakeMissingTexture(*record);
  if (!record) {
    current_ = nullptr;
    currentNumber_ = -1;
    return;
  }
  current_ = record->Texture.get();
  currentNumber_ = number;
}

void Td3dTexture_buffer::Remove(int32_t number) {
  const size_t at = LowerBound(number);
  if (at >= records_.size() || records_[at].Number != number) return;
  // current_ is cleared so it never points at a freed texture; currentNumber_ keeps its value.
  if (current_ == records_[at].Texture.get()) current_ = nullptr;
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
}

bool Td3dTexture_buffer::AddRecord(int32_t number, int32_t width, int32_t height, d3d8::Format format,
                                   std::vector<uint8_t> owned, const uint8_t* borrowed) {
  // Without a device the record keeps its pixels alone; its texture is made
  // when a device appears. A device that cannot make it is a failure.
  std::unique_ptr<d3d8::Texture> texture = MakeTexture(width, height, format);
  if (!texture && D3DDevice) return false;
  // Any old record with this number goes before the insert, so numbers stay unique.
  Remove(number);
  ttexture_record record;
  record.Number = number;
  // Without a borrowed pointer, Pixels points into Owned; that buffer travels with the record,
  // because moving a vector keeps its storage.
  record.Keep = borrowed == nullptr;
  record.Owned = std::move(owned);
  record.Pixels = record.Keep ? record.Owned.data() : borrowed;
  // Size and format are taken from the texture when one exists, otherwise from the requested
  // values.
  record.Width = static_cast<uint16_t>(texture ? texture->Width() : width);
  record.Height = static_cast<uint16_t>(texture ? texture->Height() : height);
  record.PixelFormat = texture ? texture->PixelFormat() : format;
  record.BytesPerPixel = static_cast<uint16_t>(d3d8::BytesPerPixel(record.PixelFormat));
  // The pixels must cover Width x Height x BytesPerPixel bytes in the record's format.
  if (texture) texture->Write(record.Pixels);
  record.Texture = std::move(texture);
  return Insert(std::move(record));
}

bool Td3dTexture_buffer::MakeMissingTexture(ttexture_record& record) {
  // A record that already has a texture is left alone; otherwise one is made and filled from the
  // kept pixels.
  if (record.Texture) return true;
  record.Texture = MakeTexture(record.Width, record.Height, record.PixelFormat);
  if (!record.Texture) return false;
  record.Texture->Write(record.Pixels);
  return true;
}

bool Td3dTexture_buffer::Insert(ttexture_record record) {
  const int32_t number = record.Number;
  const size_t at = LowerBound(number);
  // The inserted record becomes current, even when it has no texture yet.
  current_ = record.Texture.get();
  currentNumber_ = number;
  records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
  return true;
}

bool Td3dTexture_buffer::AddBitmap(int32_t number, const TBitmap& bitmap) {
  const int32_t width = NextPowerOfTwo(bitmap.Width());
  const int32_t height = NextPowerOfTwo(bitmap.Height());
  // NextPowerOfTwo returns lengths outside 1..8192 unchanged, so this check rejects them; an empty
  // bitmap gives 0 and fails here.
  if (width < 1 || height < 1 || width > 8192 || height > 8192) return false;
  TBitmap stretched(width, height, pf16bit);
  // Stretching rather than padding fills the whole texture: 100 by 60 becomes 128 by 64.
  stretched.Canvas().StretchDraw(Rect(0, 0, width, height), bitmap);
  // The buffer uses two bytes per pixel, matching the 16-bit R5G6B5 format.
  std::vector<uint8_t> block(static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
  BitmapToBuffer(stretched, static_cast<int32_t>(block.size()), block.data());

  return AddRecord(number, width, height, d3d8::Format::R5G6B5, std::move(block), nullptr);
}

bool Td3dTexture_buffer::AddFile(int32_t number, const std::string& fileName) {
  TBitmap picture;
  // If the installed loader leaves the bitmap empty, AddBitmap rejects it.
  if (PictureLoader()) {
    PictureLoader()(fileName, picture);
  } else {
    picture = LoadPicture(fileName);
  }
  return AddBitmap(number, picture);
}

bool Td3dTexture_buffer::AddRaw(int32_t number, int32_t width, int32_t height, const void* pixels,
                                bool keep, int32_t bits) {
  d3d8::Format format;
  if (!FormatOfBits(bits, format) || !pixels || width < 1 || height < 1 || width > 65535 ||
      height > 65535)
    return false;
  // With keep, width x height x bytes-per-pixel bytes are copied, so the caller may free its
  // buffer. Without keep, the record only borrows the pointer, which must stay valid for as long
  // as the record exists.
  if (keep) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) *
                         static_cast<size_t>(d3d8::BytesPerPixel(format));
    const auto* begin = static_cast<const uint8_t*>(pixels);
    // The copy goes through the vector overload, which checks the format and length again.
    return AddRaw(number, width, height, std::vector<uint8_t>(begin, begin + bytes), bits);
  }
  return AddRecord(number, width, height, format, {}, static_cast<const uint8_t*>(pixels));
}

bool Td3dTexture_buffer::AddRaw(int32_t number, int32_t width, int32_t height,
                                std::vector<uint8_t>&& pixels, int32_t bits) {
  d3d8::Format format;
  if (!FormatOfBits(bits, format) || width < 1 || height < 1 || width > 65535 || height > 65535)
    return false;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) *
                       static_cast<size_t>(d3d8::BytesPerPixel(format));
  // A shorter buffer is refused; a longer one is kept whole.
  if (pixels.size() < bytes) return false;
  return AddRecord(number, width, height, format, std::move(pixels), nullptr);
}

void Td3dTexture_buffer::AddPages(const TBitmap& bitmap, int32_t firstNumber) {
  // Bitmaps that are not 16-bit are ignored without a message.
  if (bitmap.PixelFormat() != pf16bit) return;
  if (bitmap.Width() != 256) {
    GraphicsMessageBox("width have to be 256 pixels");
    return;
  }
  if (bitmap.Height() % 256 != 0) {
    GraphicsMessageBox("Height have to be multiple of 256 pixels");
    return;
  }
  // Each page is 256 rows of 512 bytes, 256 pixels at 2 bytes each; a 256 by 768 bitmap gives
  // pages firstNumber to firstNumber+2.
  constexpr size_t kPageBytes = 256 * 256 * 2;
  const int32_t pages = bitmap.Height() / 256;
  for (int32_t p = 0; p < pages; ++p) {
    std::vector<uint8_t> block(kPageBytes);
    for (int32_t row = 0; row < 256; ++row)
      std::memcpy(&block[static_cast<size_t>(row) * 512], bitmap.ScanLine(256 * p + row), 512);
    AddRaw(firstNumber + p, 256, 256, std::move(block), 16);
  }
}

bool Td3dTexture_buffer::RestoreAll(int32_t index) {
  // A negative index remakes every record and a valid index remakes only that record; an empty
  // store or an index past the end returns false.
  if (records_.empty() || index >= Count()) return false;
  const size_t first = index < 0 ? 0 : static_cast<size_t>(index);
  const size_t last = index < 0 ? records_.size() : first + 1;
  for (size_t i = first; i < last; ++i) {
    ttexture_record& record = records_[i];
    const bool wasCurrent = current_ == record.Texture.get();
    // The old texture is released before its replacement is made.
    record.Texture.reset();
    // Each texture comes back in the format it was made in.
    record.Texture = MakeTexture(record.Width, record.Height, record.PixelFormat);
    // current_ follows the remade texture. On failure the loop stops, leaving this record without
    // a texture and later records with their old textures.
    if (wasCurrent) current_ = record.Texture.get();
    if (!record.Texture) return false;
    record.Texture->Write(record.Pixels);
  }
  return true;
}

bool Td3dTexture_buffer::MakeMissingTextures() {
  bool made = true;
  // MakeMissingTexture is called before made is tested, so every record is tried even after a
  // failure; the result is false if any record failed.
  for (ttexture_record& record : records_) made = MakeMissingTexture(record) && made;
  return made;
}

bool Td3dTexture_buffer::Delete(int32_t number) {
  // Remove on its own is silent; this reports whether the number existed.
  if (!Find(number)) return false;
  Remove(number);
  return true;
}

bool Td3dTexture_buffer::CopyToBitmap(TBitmap& bitmap, int32_t number) const {
  const ttexture_record* record = Find(number);
  if (!record) return false;
  // Bytes per pixel picks the bitmap format: 3 gives 24-bit, 4 gives 32-bit, and anything else
  // gives 16-bit, which also covers 15-bit A1R5G5B5 records.
  TPixelFormat format = pf16bit;
  if (record->BytesPerPixel == 3) format = pf24bit;
  if (record->BytesPerPixel == 4) format = pf32bit;
  bitmap.SetPixelFormat(format);
  bitmap.SetSize(record->Width, record->Height);
  // The byte count is width x height x bytes per pixel; a 256 by 256 16-bit record gives 131072.
  const int64_t bytes = int64_t{record->Width} * record->Height * record->BytesPerPixel;
  BufferToBitmap(bitmap, static_cast<int32_t>(bytes), record->Pixels);
  return true;
}

void Td3dTexture_buffer::Destroy() {
  // Clearing the records frees every texture and owned buffer; currentNumber_ keeps its value.
  records_.clear();
  current_ = nullptr;
}
