// The key codes the editor's key road works with: the virtual-key codes of
// the keys it reads (a letter's code is its capital's character code).
#pragma once

#include <cstdint>

using TKeyCode = uint16_t;

namespace vk {
constexpr TKeyCode Back = 0x08;
constexpr TKeyCode Tab = 0x09;
constexpr TKeyCode Return = 0x0D;
constexpr TKeyCode Shift = 0x10;
constexpr TKeyCode Control = 0x11;
constexpr TKeyCode Menu = 0x12;  // Alt
constexpr TKeyCode Pause = 0x13;
constexpr TKeyCode Capital = 0x14;
constexpr TKeyCode Escape = 0x1B;
constexpr TKeyCode Space = 0x20;
constexpr TKeyCode Prior = 0x21;  // Page Up
constexpr TKeyCode Next = 0x22;   // Page Down
constexpr TKeyCode End = 0x23;
constexpr TKeyCode Home = 0x24;
constexpr TKeyCode Left = 0x25;
constexpr TKeyCode Up = 0x26;
constexpr TKeyCode Right = 0x27;
constexpr TKeyCode Down = 0x28;
constexpr TKeyCode Insert = 0x2D;
constexpr TKeyCode Delete = 0x2E;
constexpr TKeyCode Digit0 = 0x30;  // '0'..'9' follow
constexpr TKeyCode LetterA = 0x41; // 'A'..'Z' follow
constexpr TKeyCode F1 = 0x70;      // F1..F24 follow
constexpr TKeyCode None = 0;       // a key the road does not know

constexpr TKeyCode Letter(char capital) { return static_cast<TKeyCode>(capital); }
}  // namespace vk
