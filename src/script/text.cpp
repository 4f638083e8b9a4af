/*
 * Small text helpers for the script reader, plus the parser that turns a parameter's text into a
 * 32-bit integer. FindText, CopyLeft and CopyMid count positions from 1, so RemoveAll passes one
 * function's result straight to another.
 */
#include "script/text.h"

#include <algorithm>

std::string CopyLeft(std::string_view s, int32_t n) {
  // The check comes before the cast, because a negative n cast to size_t would become huge and
  // copy the whole string.
  if (n < 1) return {};
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string CopyRight(std::string_view s, int32_t n) {
  if (n < 1) return {};
  const std::size_t count = std::min(s.size(), static_cast<std::size_t>(n));
  return std::string(s.substr(s.size() - count));
}

int32_t TextLength(std::string_view s) { return static_cast<int32_t>(s.size()); }

int32_t FindText(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  const std::size_t at = s.find(sub);
  // Adding 1 to find's offset makes it 1-based, so FindText("lo", "hello") is 4 and 0 stays free
  // to mean absent.
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

std::string CopyMid(std::string_view s, int32_t start, int32_t count) {
  // CopyMid("hello", 2, 3) starts at offset 1 and gives "ell".
  if (start < 1 || static_cast<std::size_t>(start) > s.size() || count < 0) return {};
  const std::size_t from = static_cast<std::size_t>(start - 1);
  if (count == 0) return std::string(s.substr(from));
  return std::string(s.substr(from, static_cast<std::size_t>(count)));
}

std::string RemoveAll(std::string_view s, std::string_view text) {
  if (text.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    const int32_t at = FindText(text, s);
    if (at == 0) {
      out += s;
      break;
    }
    out += CopyLeft(s, at - 1);
    // rest is what follows the match. For "abXXcd" less "XX", at is 3, "ab" is kept and rest is 6
    // - 2 - 2 = 2, which leaves "cd". Matches are removed left to right, without overlap.
    const std::size_t rest = s.size() - static_cast<std::size_t>(at - 1) - text.size();
    s = s.substr(s.size() - rest);
  }
  return out;
}

std::string TrimText(std::string_view s) {
  // Each byte up to ' ' (0x00 to 0x20) is trimmed. The unsigned cast keeps bytes from 0x80 up from
  // counting as blanks where char is signed.
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && static_cast<unsigned char>(s[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
  return std::string(s.substr(first, last - first));
}

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ScriptTextToInt(std::string_view text, int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int64_t magnitude = 0;
  if (!text.empty() && (text[0] == '$' || (text.size() > 1 && text[0] == '0' &&
                                           (text[1] == 'X' || text[1] == 'x')))) {
    text.remove_prefix(text[0] == '$' ? 1 : 2);
    // With at most eight digits, bits cannot overflow. "$FFFFFFFF" gives the pattern -1, and
    // "-$FFFFFFFF" gives 1.
    if (text.empty() || text.size() > 8) return false;
    uint32_t bits = 0;
    for (char c : text) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      bits = (bits << 4) | static_cast<uint32_t>(digit);
    }
    const auto pattern = static_cast<int32_t>(bits);
    // Negating the lowest value would leave 32 bits; it stays as it is.
    value = negative && pattern != INT32_MIN ? -pattern : pattern;
    return true;
  }
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // The bound allows INT32_MAX + 1, so "-2147483648" reaches INT32_MIN below, while an unsigned
    // "2147483648" is refused at the range check.
    if (magnitude > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) magnitude = -magnitude;
  if (magnitude > INT32_MAX || magnitude < INT32_MIN) return false;
  value = static_cast<int32_t>(magnitude);
  return true;
}
