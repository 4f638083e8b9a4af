// A count with its noun, in the singular for one: "1 byte", "7 bytes".
#pragma once

#include <cstdint>
#include <string>

inline std::string CountOf(uint64_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
