// Qt's key codes as the virtual-key codes the key road reads.
#pragma once

#include "editor/input/virtual_keys.h"

// The virtual-key code of a Qt::Key value (event->key()); vk::None for a key
// the road has no code for. Letters are their capitals whatever the Shift
// key; the keypad's Enter is Return.
TKeyCode VirtualKeyOf(int qtKey);
