// Small text routines of the script reader. Positions are 1-based, as the
// script's own messages count them; "blank" means a space or a tab.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The first n characters (all of them when n is larger; none when n < 1).
std::string CopyLeft(std::string_view s, int32_t n);
// The last n characters.
std::string CopyRight(std::string_view s, int32_t n);
int32_t TextLength(std::string_view s);
// The 1-based position of `sub` in `s`; 0 when it is absent or empty.
int32_t FindText(std::string_view sub, std::string_view s);
// `count` characters from the 1-based `start`; count 0 means to the end.
std::string CopyMid(std::string_view s, int32_t start, int32_t count);
// `s` with every occurrence of `text` removed.
std::string RemoveAll(std::string_view s, std::string_view text);
// `s` without the characters up to and including a space (control
// characters and blanks) at both ends.
std::string TrimText(std::string_view s);
// `s` with a..z turned into A..Z; every other byte is kept.
std::string UpperText(std::string_view s);

// The whole-number conversion of a parameter: an optional sign followed by
// decimal digits, or by "$" or "0X" and up to eight hexadecimal digits (taken
// as a 32-bit pattern). Decimal values must lie within 32 bits. False when
// the text is none of these.
bool ScriptTextToInt(std::string_view text, int32_t& value);
