/*
 * Loads a picture and turns it into texture pages. TexturePicturePages folds a 512-wide picture
 * into one 256-wide 16-bit column and pads it to whole 256-row pages. OpenTexturePicture adds that
 * column to the texture store from page 1 and sets the scene's page count from its height.
 */
#include "scene/texture_picture.h"

#include <cstring>
#include <exception>

#include "graphics/texture_store.h"
#include "platform/gdi/bitmap.h"
#include "platform/picture/picture.h"
#include "scene/scene.h"

bool TexturePicturePages(const TBitmap& picture, TBitmap& pages) {
  const int32_t W = picture.Width();
  int32_t H = picture.Height();
  if ((W != 256 && W != 512) || H < 64) return false;
  TBitmap column(picture);
  column.SetPixelFormat(pf16bit);
  if (W == 512) {
    if (H % 256 == 0 || H % 64 == 0) {
      H = 2 * H;
    } else {
      // Other heights first round up to whole 64-row bands, e.g. 100 rows: (1 + 1) x 128 = 256.
      H = (H / 64 + 1) * 128;
    }
    column.SetHeight(H);
    for (int32_t y = 0; y < H / 2; ++y) {
      // Each top row's right 256 pixels (512 bytes at 16 bits) land on the matching row of the
      // bottom half.
      std::memcpy(column.ScanLine(H / 2 + y), column.ScanLine(y) + 256 * 2, 256 * 2);
    }
    column.SetWidth(256);
  }
  if (H % 256 != 0) column.SetHeight((H / 256 + 1) * 256);
  pages = std::move(column);
  return true;
}

void InstallPictureLoader() {
  Td3dTexture_buffer::SetPictureLoader([](const std::string& fileName, TBitmap& bitmap) { bitmap = LoadPicture(fileName); });
}

bool OpenTexturePicture(const std::string& fileName, tr_scene& scene, std::string& error) {
  TBitmap picture;
  try {
    picture = LoadPicture(fileName);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  TBitmap pages;
  if (!TexturePicturePages(picture, pages)) {
    error = kTexturePictureSizeMessage;
    return false;
  }
  TextureStore.AddPages(pages, 1);
  scene.RoomPageCount = static_cast<uint16_t>(pages.Height() / 256);
  scene.MeshTextureCount = 0;
  return true;
}
