// The project's texture picture: read from its file, checked against the size
// rules, folded into one column of 256 x 256 pages and put into the texture
// store as texture numbers 1, 2, 3 ... The editor and the headless build load
// a picture through the same routine.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/bitmap.h"

class TSession;
class Td3dTexture_buffer;
struct tcuarto_list;

enum class TTextureFileStatus : uint8_t {
  Loaded,
  Unreadable,   // not a picture the loader can read
  WrongSize,    // not 256 or 512 wide, or under 64 high
  TooTall,      // its page column would pass the tallest surface
  NameTooLong,  // the project cannot keep the file's name
};

inline constexpr const char* kTextureSizeMessage =
    "Height must be 64 pixels or more, and Width must be 256 or 512 pixels!";
inline constexpr const char* kTextureTooTallMessage =
    "The texture picture is too tall: its pages would be more than 65280 pixels high!";
inline constexpr const char* kTextureNameTooLongMessage =
    "The texture file name is longer than 100 bytes and can not be kept in the project:";

// The tallest page column a surface can show (whole pages under 65536 rows).
inline constexpr int32_t kMaxTextureColumnHeight = 65280;

struct TTexturePicture {
  TTextureFileStatus Status = TTextureFileStatus::Unreadable;
  // What to tell the user when the picture was not taken (empty otherwise).
  std::string Message;
  // The page column: 16 bits per pixel (5-6-5), 256 wide, a multiple of 256
  // high; page p is rows 256 p .. 256 p + 255.
  TBitmap Column;
  int32_t PageCount = 0;
};

// Height of the page column a W x H picture gives, or 0 when the size rules
// refuse the picture (the column may still be too tall for a surface).
int64_t TextureColumnHeight(int32_t width, int32_t height);

// The page column of a picture already read: a 512-wide picture's right half
// goes under its left half (each half rounded up to whole 64-pixel rows unless
// the height is a multiple of 64), then the column is rounded up to whole
// pages. Rows the picture does not cover are black.
TTexturePicture FoldTexturePicture(const TBitmap& picture);

// Reads the file and folds it; changes nothing else.
TTexturePicture PrepareTexturePicture(const std::string& fileName);

// Where a loaded picture goes.
struct TTextureFileTarget {
  Td3dTexture_buffer& Store;
  tcuarto_list& Project;
  uint16_t& RoomPageCount;
  uint16_t& MeshTextureCount;
};

// Reads, checks and folds the picture; when it is taken, its pages become
// texture numbers 1.. in the store, RoomPageCount the number of pages,
// MeshTextureCount 0 (the object textures are packed again by the next build)
// and the project's TextureFile the file name. A refused or unreadable picture
// changes nothing and answers why.
TTexturePicture LoadTextureFile(const TTextureFileTarget& target, const std::string& fileName);
// The same for a session: its project, the texture store and its scene's
// RoomPageCount and MeshTextureCount; a picture taken becomes the one the
// session holds (TSession::HoldsTexturePicture), a refused one leaves the
// picture in use and the file it was read from.
TTexturePicture LoadTextureFile(TSession& session, const std::string& fileName);

// Lets the texture store read picture files through the picture loader (the
// headless tools; the editor installs its own).
void InstallPictureLoader();
