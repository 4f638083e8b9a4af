// Derives the forms that the level's version code writes from the oldest
// forms that the room, player-item and box steps of a build fill.
#pragma once

#include <array>
#include <cstdint>

#include "level/level.h"

// The 15-bit colour of red, green, blue bytes: each channel shifted right by
// 3, red highest.
uint16_t Colour15(uint8_t red, uint8_t green, uint8_t blue);

// Every room (12-byte vertices, ambient words, light mode, TR4 room colour),
// then every item (TR2 form from the TR1 form), then every box (sector form
// from the world form).
void ConvertBuiltData(Ttrlevel& level);

// The TRC data of every room: 28-byte vertices, the longer face forms, the
// room header values and its one layer header. A room without a layer header
// is given one.
void BuildTr5Layers(Ttrlevel& level);
