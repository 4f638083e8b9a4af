// The run-time message catalogue: the English keys a language file can
// translate, in the order the hidden list ListBox3 holds them.
#pragma once

#include <array>

inline constexpr int kMessageCatalogSize = 99;
extern const std::array<const char*, kMessageCatalogSize> kMessageCatalog;
