// Comparing PNG pictures pixel by pixel, and writing a test picture (kept
// apart from the project's records, whose colour type differs from the
// picture classes').
#pragma once

#include <string>

// The number of pixels whose red, green or blue differ by more than
// `tolerance`; -1 with a reason in `error` when a picture cannot be read or
// the sizes differ.
int DifferingPixels(const std::string& picture, const std::string& golden, int tolerance, std::string& error);

// Width and height of a picture file; false when it cannot be read.
bool PictureSize(const std::string& picture, int& width, int& height);

// A 256 x 256 checker picture of 64-pixel squares in four colours.
bool WriteCheckerPicture(const std::string& fileName);
