// The mouse as the 2D views receive it from the window layer.
#pragma once

#include <cstdint>

#include "graphics/viewport.h"  // TShiftState and its flags

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
