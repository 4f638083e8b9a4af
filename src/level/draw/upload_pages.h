// Puts a level's texture pages into the texture store.
#pragma once

#include <cstdint>

class Ttrlevel;
class Td3dTexture_buffer;
class TBitmap;

// The level's pages as one 16-bit (5-6-5) bitmap 256 pixels wide and 256
// high per page: below version code 3 from the 8-bit pages through the
// level's palette, from code 3 from the 1-5-5-5 pages. Pages the level's
// buffers do not hold whole are left out.
TBitmap LevelPagesBitmap(const Ttrlevel& level);

// Ttrlevel.UploadTexturePages: adds every page of the level to the store
// under consecutive numbers from `first` and returns the number of pages.
int32_t UploadTexturePages(const Ttrlevel& level, Td3dTexture_buffer& store, int32_t first);
