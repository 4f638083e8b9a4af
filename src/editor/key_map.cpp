/*
 * Turns a Qt key code into the virtual-key code that the key road compares against. Letters,
 * digits and F1 to F24 map by their offset from the first key of each run, so Qt::Key_C gives
 * LetterA + 2. The named keys map one by one, and any other key gives vk::None, which no branch of
 * the key road matches.
 */
#include "editor/key_map.h"

#include <Qt>

TKeyCode VirtualKeyOf(int qtKey)
{
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<TKeyCode>(vk::LetterA + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<TKeyCode>(vk::Digit0 + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<TKeyCode>(vk::F1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace:
      return vk::Back;
    case Qt::Key_Tab:
    // Backtab (Shift+Tab) folds into Tab, and the keypad's Enter folds into Return below.
    case Qt::Key_Backtab:
      return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::Return;
    case Qt::Key_Shift:
      return vk::Shift;
    case Qt::Key_Control:
      return vk::Control;
    case Qt::Key_Alt:
      return vk::Menu;
    case Qt::Key_Pause:
      return vk::Pause;
    case Qt::Key_CapsLock:
      return vk::Capital;
    case Qt::Key_Escape:
      return vk::Escape;
    case Qt::Key_Space:
      return vk::Space;
    case Qt::Key_PageUp:
      return vk::Prior;
    case Qt::Key_PageDown:
      return vk::Next;
    case Qt::Key_End:
      return vk::End;
    case Qt::Key_Home:
      return vk::Home;
    case Qt::Key_Left:
      return vk::Left;
    case Qt::Key_Up:
      return vk::Up;
    case Qt::Key_Right:
      return vk::Right;
    case Qt::Key_Down:
      return vk::Down;
    case Qt::Key_Insert:
      return vk::Insert;
    case Qt::Key_Delete:
      return vk::Delete;
    default:
      return vk::None;
  }
}
