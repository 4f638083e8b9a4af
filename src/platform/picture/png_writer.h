// Writing a picture as an 8-bit RGB PNG file through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels (0xAARRGGBB, the top row first; alpha is not
// stored). False with a reason in `error` when the file cannot be written;
// no partial file is left behind then.
bool SavePngRgb(const std::string& fileName, int width, int height, const std::vector<uint32_t>& pixels,
                std::string& error);
