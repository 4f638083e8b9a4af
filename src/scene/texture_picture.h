// The project's texture picture as texture pages: folded into one column 256
// pixels wide, rounded up to whole 256 x 256 pages, and put into the texture
// store from number 1 (a room face's `Texture` is its page + 1).
#pragma once

#include <string>

class TBitmap;
class tr_scene;

// The message shown for a picture of the wrong size.
inline constexpr const char* kTexturePictureSizeMessage =
    "Height must be 64 pixels or more, and Width must be 256 or 512 pixels!";

// The 16-bit page column of a picture 256 or 512 wide and at least 64 high;
// false (and `pages` untouched) for any other size.
bool TexturePicturePages(const TBitmap& picture, TBitmap& pages);

// Lets the texture store read picture files through the picture loader.
void InstallPictureLoader();

// Reads the picture file, puts its pages into the store from number 1 and
// sets the scene's RoomPageCount (and MeshTextureCount to 0). False with the
// reason in `error` when the file cannot be read or has the wrong size.
bool OpenTexturePicture(const std::string& fileName, tr_scene& scene, std::string& error);
