// The numbered textures of every 3D view, each with a copy of its pixels so
// that all can be made again on a new device and read back by the build.
// Without a device the store keeps the pixel records alone; their device
// textures are made when a device appears (RestoreAll, or Select).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"

class TBitmap;

struct ttexture_record {
  int32_t Number = 0;
  std::unique_ptr<d3d8::Texture> Texture;
  // The kept pixels: rows top to bottom, each Width x BytesPerPixel bytes.
  // With Keep the store owns them (Owned); otherwise they are the caller's.
  const uint8_t* Pixels = nullptr;
  std::vector<uint8_t> Owned;
  bool Keep = false;
  uint16_t Width = 0;
  uint16_t Height = 0;
  uint16_t BytesPerPixel = 0;
  d3d8::Format PixelFormat = d3d8::Format::R5G6B5;
};

// Reads a picture file into a bitmap; throws when the file cannot be read.
// The default is the platform's picture loader.
using TPictureLoader = std::function<void(const std::string& fileName, TBitmap& bitmap)>;

class Td3dTexture_buffer {
 public:
  Td3dTexture_buffer() = default;
  virtual ~Td3dTexture_buffer();
  Td3dTexture_buffer(const Td3dTexture_buffer&) = delete;
  Td3dTexture_buffer& operator=(const Td3dTexture_buffer&) = delete;

  // Makes the texture current; an absent number leaves none, number -1.
  void Select(int32_t number);
  d3d8::Texture* CurrentTexture() const { return current_; }
  int32_t CurrentNumber() const { return currentNumber_; }

  // From a bitmap stretched to power-of-two sides, as 16-bit 5-6-5.
  bool AddBitmap(int32_t number, const TBitmap& bitmap);
  // The same from a picture file read by the picture loader (or the one a
  // caller installed); the loader's error (EPictureError) reaches the caller.
  bool AddFile(int32_t number, const std::string& fileName);
  // From raw pixels of 15, 16, 24 or 32 bits (other values: false, nothing
  // changed). With keep the store keeps its own copy; without, the block stays
  // the caller's and must outlive the texture.
  bool AddRaw(int32_t number, int32_t width, int32_t height, const void* pixels, bool keep, int32_t bits);
  // The same, handing the kept block over.
  bool AddRaw(int32_t number, int32_t width, int32_t height, std::vector<uint8_t>&& pixels, int32_t bits);
  // Cuts a 16-bit bitmap 256 wide and a multiple of 256 high into pages.
  void AddPages(const TBitmap& bitmap, int32_t firstNumber);
  // Makes the textures of every record (index < 0) or of the index-th one
  // again from their kept pixels.
  bool RestoreAll(int32_t index);
  // Makes the textures of the records kept without one (added while there
  // was no device); false when the device cannot make one of them.
  bool MakeMissingTextures();
  bool Delete(int32_t number);
  bool CopyToBitmap(TBitmap& bitmap, int32_t number) const;
  // Releases every texture and kept block.
  void Destroy();

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  const ttexture_record* Find(int32_t number) const;

  // An empty loader restores the default.
  static void SetPictureLoader(TPictureLoader loader);

 private:
  size_t LowerBound(int32_t number) const;
  void Remove(int32_t number);
  bool Insert(ttexture_record record);
  // Writes the pixels (owned, or the caller's when borrowed is set) into the
  // texture and adds its record.
  bool AddRecord(int32_t number, int32_t width, int32_t height, d3d8::Format format,
                 std::vector<uint8_t> owned, const uint8_t* borrowed);
  // Makes the device texture of a record kept without one; false when the
  // device cannot.
  bool MakeMissingTexture(ttexture_record& record);

  std::vector<ttexture_record> records_;  // in number order
  d3d8::Texture* current_ = nullptr;
  int32_t currentNumber_ = 0;
};

extern Td3dTexture_buffer TextureStore;

// The smallest power of two from 2 to 8192 not below the length; a length
// below 1 or above 8192 is returned unchanged.
int32_t NextPowerOfTwo(int32_t length);
