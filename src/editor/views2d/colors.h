// Colours of the 2D views (red in the low byte).
#pragma once

#include "platform/gdi/color.h"

namespace views2d {
inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kWhite = 0xFFFFFF;
inline constexpr TColor kRed = 0x0000FF;
inline constexpr TColor kYellow = 0x00FFFF;
inline constexpr TColor kLime = 0x00FF00;
inline constexpr TColor kAqua = 0xFFFF00;
inline constexpr TColor kGray = 0x808080;
inline constexpr TColor kSkyBlue = 0xF0CAA6;
}  // namespace views2d
