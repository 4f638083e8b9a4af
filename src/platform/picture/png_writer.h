// Writing a picture as an 8-bit RGB PNG file through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height pixels (0xAARRGGBB, the top row first; alpha is not
// stored). The picture is encoded in memory and then put in place as a
// whole (SafeReplaceFile). False with a reason in `error` when the file
// cannot be written; no partial file is left behind then, an existing file
// stays as it was, and a target that is not a regular file is refused.
bool SavePngRgb(const std::string& fileName, int width, int height, const std::vector<uint32_t>& pixels,
                std::string& error);
