#include "scene/texture_file.h"

#include <exception>

#include "graphics/texture_store.h"
#include "platform/picture/picture.h"
#include "scene/project.h"
#include "scene/session.h"

namespace {

constexpr int32_t kPageSide = 256;

int64_t RoundUpToPages(int64_t height) {
  return height % kPageSide == 0 ? height : (height / kPageSide + 1) * kPageSide;
}

// Height of the folded column of a 512-wide picture before page rounding.
int64_t FoldedHeight(int64_t height) {
  if (height % kPageSide == 0 || height % 64 == 0) return 2 * height;
  return (height / 64 + 1) * 128;
}

TTexturePicture Refused(TTextureFileStatus status, std::string message) {
  TTexturePicture result;
  result.Status = status;
  result.Message = std::move(message);
  return result;
}

}  // namespace

int64_t TextureColumnHeight(int32_t width, int32_t height) {
  if ((width != 256 && width != 512) || height < 64) return 0;
  return RoundUpToPages(width == 512 ? FoldedHeight(height) : height);
}

TTexturePicture FoldTexturePicture(const TBitmap& picture) {
  const int32_t width = picture.Width();
  const int32_t height = picture.Height();
  const int64_t column = TextureColumnHeight(width, height);
  if (column == 0) return Refused(TTextureFileStatus::WrongSize, kTextureSizeMessage);
  // The surface that shows the column cannot pass 65535 rows; refuse before
  // anything is made.
  if (column > kMaxTextureColumnHeight) return Refused(TTextureFileStatus::TooTall, kTextureTooTallMessage);

  TTexturePicture result;
  TBitmap& bitmap = result.Column;
  bitmap = TBitmap(width, height, pf16bit);
  bitmap.Canvas().Draw(0, 0, picture);
  if (width == 512) {
    const auto folded = static_cast<int32_t>(FoldedHeight(height));
    bitmap.SetHeight(folded);
    const int32_t half = folded / 2;
    bitmap.Canvas().CopyRect(Rect(0, half, kPageSide, folded), bitmap.Canvas(), Rect(kPageSide, 0, 512, half));
    bitmap.SetWidth(kPageSide);
  }
  bitmap.SetHeight(static_cast<int32_t>(column));
  result.Status = TTextureFileStatus::Loaded;
  result.PageCount = static_cast<int32_t>(column / kPageSide);
  return result;
}

TTexturePicture PrepareTexturePicture(const std::string& fileName) {
  TBitmap picture;
  try {
    picture = LoadPicture(fileName);
  } catch (const EPictureError& e) {
    return Refused(TTextureFileStatus::Unreadable, e.what());
  }
  return FoldTexturePicture(picture);
}

TTexturePicture LoadTextureFile(const TTextureFileTarget& target, const std::string& fileName) {
  // The project keeps at most 100 bytes of the name; a cut name would
  // not be found again when the project is opened.
  if (fileName.size() > target.Project.TextureFile.Chars.size())
    return Refused(TTextureFileStatus::NameTooLong, std::string(kTextureNameTooLongMessage) + " " + fileName);
  TTexturePicture result = PrepareTexturePicture(fileName);
  if (result.Status != TTextureFileStatus::Loaded) return result;

  target.Store.AddPages(result.Column, 1);
  // Pages an earlier, taller picture left behind are dropped, so that faces
  // past the new last page show no stale picture.
  for (int32_t page = result.PageCount + 1; page <= target.RoomPageCount; ++page) target.Store.Delete(page);
  target.RoomPageCount = static_cast<uint16_t>(result.PageCount);
  target.MeshTextureCount = 0;
  target.Project.TextureFile.assign(fileName);
  return result;
}

TTexturePicture LoadTextureFile(TSession& session, const std::string& fileName) {
  const TFileIdentity source = FileIdentity(fileName);
  TTexturePicture result = LoadTextureFile(
      {TextureStore, session.Project, session.MainScene.RoomPageCount, session.MainScene.MeshTextureCount}, fileName);
  if (result.Status == TTextureFileStatus::Loaded) session.TexturePictureSource = source;
  return result;
}

void InstallPictureLoader() {
  Td3dTexture_buffer::SetPictureLoader([](const std::string& fileName, TBitmap& bitmap) { bitmap = LoadPicture(fileName); });
}
