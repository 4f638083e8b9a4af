// The arrow keys on a placed ornament or item: height, or the offsets with
// Shift (x, z) and Ctrl (y); the placement values follow, so that the next
// object is placed alike. An unsigned height stays at 0 and above.
#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

#include "editor/objects/object_editor.h"

template <class T>
void TObjectEditor::AdjustPlaced(T& o, TKeyCode key, bool shift, bool ctrl)
{
  using THeight = decltype(o.Height);
  const int up = key == vk::Up ? 1 : key == vk::Down ? -1 : 0;
  if (!shift && !ctrl) {
    const int height = o.Height + up;
    o.Height = static_cast<THeight>(std::is_unsigned_v<THeight> ? std::max(height, 0) : height);
    panel_.Placement.Height = o.Height;
    panel_.Placement.AdjustY = o.AdjustY;
  } else if (shift && !ctrl) {
    o.AdjustZ = static_cast<int16_t>(o.AdjustZ + up);
    o.AdjustX = static_cast<int16_t>(o.AdjustX + (key == vk::Right ? 1 : key == vk::Left ? -1 : 0));
    ShowAdjustment(o.AdjustX, o.AdjustY, o.AdjustZ);
    panel_.Placement.AdjustX = o.AdjustX;
    panel_.Placement.AdjustZ = o.AdjustZ;
  } else if (ctrl && !shift) {
    o.AdjustY = static_cast<int16_t>(o.AdjustY + up);
    ShowAdjustment(o.AdjustX, o.AdjustY, o.AdjustZ);
    panel_.Placement.AdjustY = o.AdjustY;
  }
}
