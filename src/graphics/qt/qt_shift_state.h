// The held keys and buttons of a Qt input event as a TShiftState.
#pragma once

#include <Qt>

#include "graphics/shift_state.h"

inline TShiftState QtShiftState(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons = Qt::NoButton)
{
  TShiftState shift = 0;
  if (keys & Qt::ShiftModifier) shift |= ssShift;
  if (keys & Qt::ControlModifier) shift |= ssCtrl;
  if (keys & Qt::AltModifier) shift |= ssAlt;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}
