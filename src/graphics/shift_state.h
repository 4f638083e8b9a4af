// The keys and mouse buttons held during an input event, as the views and
// the editor's input road read them.
#pragma once

#include <cstdint>

enum TShiftFlag : uint32_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
};
using TShiftState = uint32_t;

// The button that went down or up in a mouse event.
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
